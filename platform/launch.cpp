#include "platform/launch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace velquin {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgramOnPath(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The loop also runs when start equals the size, so a trailing ":" still counts as an empty
  // entry: "/bin:" tries "/bin", then ".".
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry is the current directory.
    std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Looking the program up before the fork reports a missing one without creating a process, and
  // posix_spawn, which does not search PATH, needs the path.
  std::string program = FindProgramOnPath(argv[0]);
  if (program.empty()) return false;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The intermediate child spawns the program and exits at once; the program
  // is then re-parented to init, which reaps it. The pipe carries back
  // whether the spawn worked.
  int report[2];
  // O_CLOEXEC keeps both pipe ends out of the started program.
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t middle = ::fork();
  if (middle < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (middle == 0) {
    ::close(report[0]);
    ::setsid();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program gets no input from the caller's terminal, but its output and error streams are
    // inherited.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child;
    int rc = ::posix_spawn(&child, program.c_str(), &actions, nullptr, args.data(), environ);
    char ok = rc == 0 ? 1 : 0;
    ssize_t ignored = ::write(report[1], &ok, 1);
    (void)ignored;
    ::_exit(0);
  }
  ::close(report[1]);
  // The parent's write end is closed by now, so if the child dies without reporting, read returns
  // 0 instead of waiting forever, and the start counts as failed.
  char ok = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &ok, 1);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  int status;
  // The intermediate child must be reaped here or it would remain as a zombie. The wait is short,
  // as it does not wait for the program.
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  return n == 1 && ok == 1;
}

std::vector<std::string> SplitCommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < command.size(); ++i) {
    char c = command[i];
    if (quote == '\'') {
      if (c == '\'')
        quote = 0;
      else
        word += c;
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else if (c == '\\' && i + 1 < command.size() &&
                 (command[i + 1] == '"' || command[i + 1] == '\\' || command[i + 1] == '$' ||
                  command[i + 1] == '`')) {
        word += command[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      inWord = true;
      if (c == '\'' || c == '"')
        quote = c;
      else if (c == '\\' && i + 1 < command.size())
        word += command[++i];
      else
        word += c;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<std::string> CommandWithDocument(const std::string& command,
                                             const std::string& document) {
  std::vector<std::string> argv;
  std::string whole = command;
  while (!whole.empty() && (whole.back() == ' ' || whole.back() == '\t')) whole.pop_back();
  while (!whole.empty() && (whole.front() == ' ' || whole.front() == '\t')) whole.erase(0, 1);
  // A command that is itself the path of an executable file is not split, so "/opt/My App/run"
  // works without quotes.
  if (!whole.empty() && IsExecutableFile(whole))
    argv.push_back(whole);
  else
    argv = SplitCommandWords(command);
  // With no program named, the document itself would be run.
  if (argv.empty() || argv.front().empty()) return {};
  // A relative name starting with "-" would be read as an option.
  argv.push_back(!document.empty() && document.front() == '-' ? "./" + document : document);
  return argv;
}

}  // namespace velquin
