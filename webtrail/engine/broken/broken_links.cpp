/*
 * Steps through the outline rows with broken links and, in repair mode, puts a placeholder
 * document where a local page is absent. FindBrokenLinks selects a row, hands it to the caller's
 * steps object and waits for the answer; in repair mode it then passes the row's node to
 * RepairBrokenLink. Rows lead to node numbers, which index the link table that search and repair
 * share. A repair writes size, date and validation back to that table, so a later pass no longer
 * meets the row as broken.
 */
#include "webtrail/engine/broken/broken_links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

#include "platform/date_text.h"
#include "platform/text_edges.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/mappings/mappings.h"

namespace velquin::webtrail {
namespace {

// Find steps through every broken link, the remote ones a remote check found
// too; Repair only through the local ones, which it can write.
bool IsBrokenRow(BrokenLinkMode mode, const OutlineRows& rows, const LinkTable& table,
                 int32_t row) {
  // The number is checked before it is used as an index, so a row without a node in the table
  // counts as not broken.
  const int32_t node = rows.Node(row);
  if (node < 0 || node > table.HighestNode()) return false;
  const LinkRecord& record = table[node];
  return mode == BrokenLinkMode::Find ? record.Validated == Validation::Broken
                                      : IsBrokenLink(record);
}

int32_t LastBrokenRow(BrokenLinkMode mode, const OutlineRows& rows, const LinkTable& table) {
  for (int32_t row = rows.RowCount() - 1; row >= 0; --row)
    if (IsBrokenRow(mode, rows, table, row)) return row;
  return -1;
}

void MarkValid(LinkTable& table, int32_t n, const struct stat& st) {
  LinkRecord& node = table[n];
  // Size has 32 bits, so a larger file is held at the maximum: 3,000,000,000 bytes are recorded as
  // 2,147,483,647.
  node.Size = static_cast<int32_t>(st.st_size > INT32_MAX ? INT32_MAX : st.st_size);
  node.Created = GeneralDateText(st.st_mtime);
  node.Validated = Validation::Valid;
  table.NoteValidated(n);
}

// write() may take fewer bytes than offered, so the part written is dropped and the rest offered
// again: after 60 of 100 bytes, 40 remain. An interrupted call is repeated; other errors end the
// loop with part of the text possibly in the file.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Creates path with the placeholder unless something of that name is there
// (O_EXCL: a file written meanwhile, even a dangling link, is never
// replaced). Fills st with the new file's state.
enum class CreateResult { Created, Exists, Failed };
CreateResult CreatePlaceholder(const std::string& path, struct stat& st) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
  // fstat() asks the open descriptor, so the size and time are those of the file just created,
  // whatever its name leads to by now.
  const bool written = WriteAll(fd, kPlaceholderDocument) && ::fstat(fd, &st) == 0;
  // Closed on its own line so that it also happens after a failed write. An error reported only at
  // close counts as a failure too.
  const bool closed = ::close(fd) == 0;
  // Otherwise the file just created is removed again. Left behind, it would be taken for an
  // existing page at the next repair and its link marked valid.
  if (written && closed) return CreateResult::Created;
  ::unlink(path.c_str());
  return CreateResult::Failed;
}

}  // namespace

bool IsBrokenLink(const LinkRecord& node) {
  return node.Protocol.empty() && node.Validated == Validation::Broken;
}

std::string GoOnText(BrokenLinkMode mode, bool lastBrokenLink) {
  if (mode == BrokenLinkMode::Find) return "Find Next";
  return lastBrokenLink ? "Repair" : "Repair and Find Next";
}

// An empty result means that the location has no served directory; the caller must test for it
// before using the path.
std::string LinkedFilePath(const LinkRecord& node) {
  const std::optional<std::string> directory = ServedDirectory(WithSlash(node.Location));
  if (!directory) return {};
  return FileInServedDirectory(*directory, node.Name);
}

RepairOutcome RepairBrokenLink(LinkTable& table, int32_t n, UserInteraction& ui) {
  const LinkRecord& node = table[n];
  // A file of another kind is left to the user, since the placeholder is an HTML document. This is
  // decided before a path is worked out.
  if (!IsParsableFile(WithSlash(node.Location) + node.Name)) {
    ui.tell(kExternalEditorMessage, "Webtrail");
    return RepairOutcome::NotHtml;
  }
  const std::string path = LinkedFilePath(node);
  // Nothing is written, nor looked up, outside the site.
  if (path.empty() || (table.Served() && !table.Served()->Holds(path))) {
    return RepairOutcome::NotCreated;
  }
  struct stat st;
  switch (CreatePlaceholder(path, st)) {
    case CreateResult::Created:
      MarkValid(table, n, st);
      ui.setStatus(kRepairedStatus);
      return RepairOutcome::Repaired;
    case CreateResult::Exists:
      // Only a file counts, as it does for the traversal's lookup.
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return RepairOutcome::NotCreated;
      // st was filled by stat() just above, as CreatePlaceholder leaves it unset when the name
      // exists. A link that leads nowhere has already returned NotCreated there.
      MarkValid(table, n, st);
      ui.setStatus(kFoundExistingStatus);
      return RepairOutcome::FoundExisting;
    case CreateResult::Failed: break;
  }
  return RepairOutcome::NotCreated;
}

BrokenLinkSearch FindBrokenLinks(BrokenLinkMode mode, OutlineRows& rows, LinkTable& table,
                                 BrokenLinkSteps& steps, UserInteraction& ui) {
  BrokenLinkSearch search;
  // Found before the walk starts, because each step must tell whether its row is the last one.
  const int32_t last = LastBrokenRow(mode, rows, table);
  if (last < 0) {
    ui.tell(kNoBrokenLinksMessage, kFindBrokenTitle);
    return search;
  }
  search.anyBroken = true;

  // The walk starts at the selected row itself. With broken rows 2, 5 and 8 and row 5 selected, it
  // shows 5 and 8 and ends; if the start at the top is ticked at 8, the next pass shows 2, 5 and
  // 8.
  int32_t start = rows.SelectedRow() < 0 ? 0 : rows.SelectedRow();
  bool goOn = true;
  while (goOn) {
    bool found = false;
    const int32_t end = rows.RowCount();
    for (int32_t row = start; row < end && goOn; ++row) {
      if (!IsBrokenRow(mode, rows, table, row)) continue;
      found = true;
      rows.SetSelectedRow(row);
      steps.rowSelected(row);

      BrokenLinkStep step;
      step.row = row;
      step.linkText = rows.Text(row);
      step.lastBrokenLink = row == last;
      step.goOnText = GoOnText(mode, step.lastBrokenLink);
      // At the last broken link, Find goes on only once "Start Find at Top"
      // is ticked; Repair still repairs it.
      step.findEnabled = !step.lastBrokenLink || mode == BrokenLinkMode::Repair;
      const BrokenLinkAnswer answer = steps.showStep(step);
      ++search.stepsShown;
      if (!answer.goOn) {
        goOn = false;
        break;
      }
      if (mode == BrokenLinkMode::Repair) {
        const int32_t node = rows.Node(row);
        const RepairOutcome outcome = RepairBrokenLink(table, node, ui);
        // A page that already existed counts as repaired as well. After the other outcomes the
        // link stays broken, and a later pass shows it again.
        if (outcome == RepairOutcome::Repaired || outcome == RepairOutcome::FoundExisting) {
          ++search.repaired;
          steps.nodeRepaired(node);
        }
      }
      if (row == last && !answer.startAtTop) goOn = false;
      // Takes effect at the next pass; the current one goes on down from this row.
      if (answer.startAtTop) start = 0;
    }
    // A pass that met no broken row ends the search, which would otherwise repeat without a step
    // at which the user could stop it.
    if (goOn) goOn = found;
  }
  return search;
}

}  // namespace velquin::webtrail
