#pragma once
// Starting other programs: always with an argument vector, never through a
// shell, and without waiting for them.

#include <string>
#include <vector>

namespace velquin {

// Starts argv[0] (looked up on PATH when it has no "/") with its standard
// input on /dev/null, detached from this process so that no zombie is left
// when it ends. True when the program was started.
bool StartDetached(const std::vector<std::string>& argv);

// Splits a command into words as a shell does (blanks separate words; single
// quotes, double quotes and backslashes quote), without any expansion.
std::vector<std::string> SplitCommandWords(const std::string& command);

// The argument vector that opens document with a configured command: a
// command that names an existing program as a whole is that program (blanks
// in its path included); otherwise it is split into words. The document is
// always one argument of its own, at the end, written "./-name" when it is a
// relative name that starts with "-". Empty when the command names no
// program (blank, or an empty quoted word).
std::vector<std::string> CommandWithDocument(const std::string& command,
                                             const std::string& document);

// The full path of a program: name itself when it holds a "/", else the first
// executable found on PATH; empty when none.
std::string FindProgramOnPath(const std::string& name);

}  // namespace velquin
