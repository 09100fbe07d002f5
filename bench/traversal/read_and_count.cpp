// The cost of reading a tree's documents and nothing more, as a bound for
// the check: every HTML document under TREE (a name ending in .htm or .html,
// a regular file or a link to one) is read() once through a buffer and its
// "<" are counted. The documents are shared out over as many threads as the
// process has cores (its affinity mask), or JOBS.
//   read_and_count TREE [JOBS]
// Prints the documents, their bytes and the "<" counted.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/system_resources.h"
#include "platform/text_case.h"

namespace {

bool NamesDocument(const char* name) {
  const std::string_view text(name);
  return velquin::EndsWithIgnoringCase(text, ".htm") ||
         velquin::EndsWithIgnoringCase(text, ".html");
}

// The documents below dir, depth first, in the order the folders list them.
void FindDocuments(const std::string& dir, std::vector<std::string>& documents) {
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (entry->d_name[0] == '.') continue;
    std::string path = dir + "/" + entry->d_name;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (entry->d_type != DT_LNK) FindDocuments(path, documents);
    } else if (S_ISREG(info.st_mode) && NamesDocument(entry->d_name)) {
      documents.push_back(std::move(path));
    }
  }
  ::closedir(listing);
}

struct Counted {
  uint64_t bytes = 0;
  uint64_t opens = 0;
};

Counted ReadAndCount(const std::string& path, std::vector<char>& buffer) {
  Counted counted;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return counted;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    counted.bytes += static_cast<uint64_t>(got);
    counted.opens += static_cast<uint64_t>(std::count(buffer.data(), buffer.data() + got, '<'));
  }
  ::close(fd);
  return counted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: read_and_count TREE [JOBS]\n");
    return 2;
  }
  const int jobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : velquin::UsableCores();
  std::vector<std::string> documents;
  std::string tree = argv[1];
  while (tree.size() > 1 && tree.back() == '/') tree.pop_back();
  FindDocuments(tree, documents);

  std::atomic<size_t> next{0};
  std::atomic<uint64_t> bytes{0}, opens{0};
  auto work = [&] {
    std::vector<char> buffer(256 * 1024);
    Counted mine;
    for (size_t k = next++; k < documents.size(); k = next++) {
      const Counted one = ReadAndCount(documents[k], buffer);
      mine.bytes += one.bytes;
      mine.opens += one.opens;
    }
    bytes += mine.bytes;
    opens += mine.opens;
  };
  std::vector<std::thread> threads;
  for (int k = 1; k < jobs; ++k) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  std::printf("%zu documents, %llu bytes, %llu \"<\" on %d threads\n", documents.size(),
              static_cast<unsigned long long>(bytes.load()),
              static_cast<unsigned long long>(opens.load()), jobs);
  return 0;
}
