#pragma once
// Makes numbered pieces of bytes on worker threads and hands them on in
// number order, so that a long output is formatted in parallel while it is
// still written from one place, front to back. Only a few finished pieces
// wait at a time.

#include <cstddef>
#include <functional>
#include <string>

namespace velquin {

// Appends piece number index to out, which comes empty; 0, or an error code
// that ends the run.
using MakePiece = std::function<int(size_t index, std::string& out)>;
// Takes the next piece in order; 0, or an error code that ends the run.
using TakePiece = std::function<int(const std::string& piece)>;

// Makes pieces 0 to count - 1 with make on up to mostThreads threads, no
// more than the cores this process may use (on the caller's alone when that is 1 or
// there are fewer than two pieces), and
// passes each to take on the caller's thread, in order. Returns 0, or the
// code that ended the run: of the first piece in order that failed to be
// made or taken. No piece after that one is taken. When the threads cannot
// all be started, the pieces are made again on the caller's thread, so make
// may see a piece more than once.
int MakePiecesInOrder(size_t count, int mostThreads, const MakePiece& make, const TakePiece& take);

}  // namespace velquin
