#pragma once
// Reads a text file line by line: a line ends at CR LF, at LF or at a lone
// CR, and the ending is not part of it.
// Bytes pass through as they are. Read in large pieces, so that big files
// (snapshots of huge trees) read fast.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velquin {

class TextLineReader {
 public:
  TextLineReader() = default;
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // 0 when the file is open for reading, else the error code to show (53,
  // 76 when its directory is missing, 70, ...). A directory is refused.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // True when no byte is left to read, also after a read failure.
  bool AtEnd();
  // The next line without its ending; false at the end or on a read failure.
  bool ReadLine(std::string& line);
  // The same line as a view, valid until the next read: into the read piece
  // when the line lies within it, so that nothing is copied.
  bool ReadLineView(std::string_view& line);
  // Appends the next line to text with its ending as the file has it (none
  // for a last line without one); false at the end or on a read failure.
  bool AppendLineWithEnding(std::string& text);
  // The error code of the first read failure, 0 when none.
  int Error() const { return error_; }
  // How many lines have been read since Open: the number of the last one.
  int64_t LineNumber() const { return lineNumber_; }
  // A line of more than bytes bytes (its ending aside) ends the reading with
  // kErrLineTooLong, LineNumber() being its number, so that memory stays
  // bounded whatever the file holds; 0, the default, takes any line.
  void SetLongestLine(size_t bytes) { longestLine_ = bytes; }
  // Only the lines that end within the first bytes bytes of the file are
  // read; a file that goes on past them ends the reading with
  // kErrFileTooLarge, LineNumber() being the line that passes them, so that
  // a file without an end (/dev/urandom, a pipe) ends. 0, the default,
  // reads any file to its end.
  void SetMostBytes(uint64_t bytes) { mostBytes_ = bytes; }

 private:
  bool Fill();
  // Fill where a line would begin.
  bool FillAtLineStart();
  bool TakeLine(std::string& text, bool withEnding);
  // False, with the error set, when a line of length bytes is too long.
  bool LineFits(size_t length);
  // The index of the first CR or LF from pos_ on, or len_ when there is none.
  size_t LineEnd();

  int fd_ = -1;
  int error_ = 0;
  int64_t lineNumber_ = 0;
  size_t longestLine_ = 0;
  uint64_t mostBytes_ = 0;
  uint64_t bytesRead_ = 0;
  bool pastMost_ = false;  // the file holds more than mostBytes_: the read piece is cut there
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t len_ = 0;
  size_t lf_ = 0;  // the next LF of the piece (len_ when none), once known
  bool lfKnown_ = false;
  std::string spill_;  // a line of ReadLineView that runs on into the next piece
};

}  // namespace velquin
