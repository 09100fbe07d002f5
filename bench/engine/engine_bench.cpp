// Speed of the link tree core: link extraction from large generated
// documents, rows added in traversal order, and duplicate search.
// Run by hand: engine_bench [megabytes [extraction|rows|duplicates]]

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "platform/user_interaction.h"
#include "webtrail/engine/html/stream_link_reader.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace {

using velquin::Answer;
using velquin::MessageButtons;
using velquin::MessageIcon;
using namespace velquin::webtrail;
using Clock = std::chrono::steady_clock;

class QuietUser : public velquin::UserInteraction {
 public:
  void setStatus(const std::string&) override {}
  void yield() override { ++yields; }
  Answer showMessage(const std::string&, const std::string&, MessageIcon, MessageButtons,
                     int) override {
    return Answer::No;
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  long yields = 0;
};

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Markup with a tag every few bytes: anchors, images, and tags without links.
std::string TagDenseBlock(int seed) {
  std::string block;
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(seed * 50 + i);
    block += "<tr><td class=c><a href=\"dir" + std::to_string(i % 7) + "/page" + n +
             ".htm\">Page " + n + "</a></td><td><img src=img/p" + n +
             ".gif alt=\"p\" width=16></td></tr>\n";
  }
  return block;
}

// Long paragraphs of prose with a link now and then.
std::string TextHeavyBlock(int seed) {
  std::string block = "<p>";
  const std::string words =
      "The quick survey of the site found the pages in good order, and the "
      "maintainer went on with the next directory of documents to be checked. ";
  for (int i = 0; i < 40; ++i) block += words;
  block += "See <a href=\"notes/n" + std::to_string(seed) + ".htm\">the notes</a>.</p>\n";
  return block;
}

std::string WriteDocument(const std::string& path, size_t bytes, std::string (*block)(int)) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  size_t written = 0;
  for (int seed = 0; written < bytes; ++seed) {
    const std::string piece = block(seed);
    out << piece;
    written += piece.size();
  }
  return path;
}

void BenchExtraction(const char* label, const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  const double megabytes = static_cast<double>(info.st_size) / (1024.0 * 1024.0);

  QuietUser user;
  bool stop = false;
  StreamLinkReader reader(user, stop);
  const Clock::time_point start = Clock::now();
  if (reader.Open(path) != 0) {
    std::printf("%s: cannot open %s\n", label, path.c_str());
    return;
  }
  // As traversal reads: the link's parts, without its normalised tag.
  LinkPartViews link;
  long links = 0;
  while (reader.FindNextLinkParts(path, link)) ++links;
  reader.Close();
  const double seconds = Seconds(start);
  std::printf(
      "extraction %-11s %7.1f MB in %6.3f s: %7.1f MB/s, %10.0f links/s (%ld links, %ld yields)\n",
      label, megabytes, seconds, megabytes / seconds, links / seconds, links, user.yields);
}

// Level by level, as traversal adds them: each pass walks the rows from the
// top and adds the children of every row of the current level directly
// below it.
void BenchRows(int32_t total, int32_t fanout) {
  OutlineRows rows;
  const Clock::time_point start = Clock::now();
  rows.AddRow("root");
  rows.SetExpanded(0, true);
  int32_t next = 1;
  for (int32_t level = 0; next < total; ++level) {
    for (int32_t row = 0; row < rows.RowCount() && next < total; ++row) {
      if (rows.Indent(row) != level) continue;
      int32_t below = row;
      for (int32_t k = 0; k < fanout && next < total; ++k) {
        below = rows.AddRow("page" + std::to_string(next) + ".htm", below + 1);
        rows.SetNode(below, next++);
        rows.SetIndent(below, level + 1);
      }
      rows.SetExpanded(row, true);
    }
  }
  const double added = Seconds(start);

  const Clock::time_point shown = Clock::now();
  int32_t visible = 0;
  for (int32_t row = 0; row < rows.RowCount(); ++row) visible += rows.IsVisible(row) ? 1 : 0;
  const int32_t counted = rows.VisibleCount();
  const double walked = Seconds(shown);
  rows.SetExpanded(0, false);
  const Clock::time_point collapsed = Clock::now();
  const int32_t afterCollapse = rows.VisibleCount();
  const double recount = Seconds(collapsed);
  std::printf("rows: %d added in traversal order (fan-out %d) in %.3f s (%.0f rows/s)\n",
              rows.RowCount(), fanout, added, rows.RowCount() / added);
  std::printf(
      "rows: visibility of every row and the visible count (%d, %d) in %.3f s; "
      "after collapsing the root %d visible, counted in %.3f s\n",
      visible, counted, walked, afterCollapse, recount);
}

// A table for total nodes whose valid root lies in rootLocation.
void StartTable(LinkTable& table, int32_t total, const std::string& rootLocation) {
  table.SetMaxLinks(total + 20);
  table.Reset();
  table[0].Name = "index.htm";
  table[0].Location = rootLocation;
  table[0].Validated = Validation::Valid;
}

// Node n, stored as traversal stores a child.
LinkRecord& AddNode(LinkTable& table, int32_t n) {
  table.EnsureCapacity(n);
  table.AddNode();
  return table[n];
}

// Nodes in traversal order, each looked up before it is examined; about
// one in four is a repeated target, a few are broken.
void BenchDuplicates(int32_t total, const std::string& root) {
  std::vector<std::string> directories;
  for (int d = 0; d < 50; ++d) {
    const std::string dir = root + "d" + std::to_string(d) + "/";
    ::mkdir(dir.c_str(), 0755);
    directories.push_back(dir);
    directories.push_back(dir + "../d" + std::to_string(d) + "/");
  }
  LinkTable table;
  StartTable(table, total, directories[0]);
  const Clock::time_point start = Clock::now();
  long repeated = 0;
  for (int32_t n = 1; n < total; ++n) {
    LinkRecord& node = AddNode(table, n);
    node.Name = "page" + std::to_string((int64_t{n} * 7919) % (total * 3 / 4)) + ".htm";
    node.Location = directories[static_cast<size_t>(n) % directories.size()];
    node.Parent = n / 8;
    const int32_t d = table.FindDuplicate(n);
    if (d >= 0) {
      node.Validated = Validation::Valid;
      node.Reference = d;
      ++repeated;
    } else {
      node.Validated = n % 50 == 0 ? Validation::Broken : Validation::Valid;
    }
  }
  const double seconds = Seconds(start);
  std::printf("duplicates: %d nodes stored and looked up in %.3f s (%.0f nodes/s, %ld repeated)\n",
              total, seconds, total / seconds, repeated);
}

// One target reached alternately through its directory and through
// directories that are missing, with every node valid (as a directory removed
// under the traversal leaves them). The nodes without a directory wait for
// it; a lookup through the directory should not look them all up again.
void BenchWaiting(int32_t total, const std::string& root) {
  LinkTable table;
  StartTable(table, total, root);
  const Clock::time_point start = Clock::now();
  long found = 0;
  for (int32_t n = 1; n < total; ++n) {
    LinkRecord& node = AddNode(table, n);
    node.Name = "x.htm";
    node.Location = n % 2 == 1 ? root : root + "gone" + std::to_string(n % 10) + "/";
    if (table.FindDuplicate(n) >= 0) ++found;
    node.Validated = Validation::Valid;
  }
  const double seconds = Seconds(start);
  std::printf(
      "waiting: %d valid nodes, half without their directory, looked up in %.3f s "
      "(%.0f nodes/s, %ld found)\n",
      total, seconds, total / seconds, found);
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const std::string only = argc > 2 ? argv[2] : "";
  auto wanted = [&only](const char* part) { return only.empty() || only == part; };
  const std::string scratch = velquin::SystemTempDirectory() + "engine-bench-XXXXXX";
  std::vector<char> name(scratch.begin(), scratch.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = std::string(name.data()) + "/";

  if (wanted("extraction")) {
    const std::string dense = WriteDocument(dir + "dense.htm", megabytes << 20, TagDenseBlock);
    BenchExtraction("tag-dense", dense);
    std::remove(dense.c_str());
    const std::string text = WriteDocument(dir + "text.htm", megabytes << 20, TextHeavyBlock);
    BenchExtraction("text-heavy", text);
    std::remove(text.c_str());
  }
  if (wanted("rows")) {
    BenchRows(1000000, 10);
    BenchRows(1000000, 1000);
  }
  if (wanted("duplicates")) BenchDuplicates(1000000, dir);
  if (wanted("waiting")) {
    for (int32_t total : {2000, 4000, 8000}) BenchWaiting(total, dir);
  }

  for (int d = 0; d < 50; ++d) ::rmdir((dir + "d" + std::to_string(d)).c_str());
  ::rmdir(dir.c_str());
  return 0;
}
