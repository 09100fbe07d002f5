#pragma once
// Steps through the broken local links of the tree, one row at a time, and
// in "Repair" mode gives each one the user confirms a placeholder document,
// so that the link resolves and the author can fill the page in later. Each
// step is put to the user through BrokenLinkSteps; messages and the status
// line go through the user-interaction port.

#include <cstdint>
#include <string>

#include "platform/user_interaction.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"

namespace velquin::webtrail {

enum class BrokenLinkMode { Find, Repair };

// The placeholder document: seven lines ended by CR LF, and no closing
// HTML line.
inline constexpr const char* kPlaceholderDocument =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>Placeholder file</TITLE>\r\n"
    "</HEAD>\r\n"
    "<BODY>\r\n"
    "<HR>\r\n"
    "</BODY>\r\n";

inline constexpr const char* kNoBrokenLinksMessage = "No Broken Links Were Found";
inline constexpr const char* kFindBrokenTitle = "Find Broken Links";
inline constexpr const char* kExternalEditorMessage =
    "An External Editor is Required to Repair this Link.  Invoke the Mapped Editor to Repair.";
inline constexpr const char* kRepairedStatus = "Broken Link Repaired!";
inline constexpr const char* kFoundExistingStatus =
    "Broken Link Resolved: its file exists now and was left as it is";

// One broken link as it is put to the user.
struct BrokenLinkStep {
  int32_t row = -1;
  std::string linkText;  // the row's text
  // The last broken row of the tree: "Last Broken Link Found:" instead of
  // "Broken Link Found:", and "Start Find at Top" shown and cleared; else
  // "Start Find at Top" is hidden and keeps its value.
  bool lastBrokenLink = false;
  std::string goOnText;  // the text of the command that goes on
  bool findEnabled = true;
};

struct BrokenLinkAnswer {
  bool goOn = false;        // the user went on rather than cancelled
  bool startAtTop = false;  // "Start Find at Top" ticked
};

// The step dialog implements it, in Qt's style.
// NOLINTBEGIN(readability-identifier-naming)
class BrokenLinkSteps {
 public:
  virtual ~BrokenLinkSteps() = default;
  // Shows one step and waits for the user's answer.
  virtual BrokenLinkAnswer showStep(const BrokenLinkStep& step) = 0;
  // The search reached row: it becomes the current row.
  virtual void rowSelected(int32_t /*row*/) {}
  // A repair changed node: its detail is shown again.
  virtual void nodeRepaired(int32_t /*node*/) {}
};
// NOLINTEND(readability-identifier-naming)

// A local link (no Protocol) whose target was not found.
bool IsBrokenLink(const LinkRecord& node);

// The text of the command that goes on: "Find Next", "Repair" or
// "Repair and Find Next".
std::string GoOnText(BrokenLinkMode mode, bool lastBrokenLink);

struct BrokenLinkSearch {
  bool anyBroken = false;  // false: the "none found" message was shown
  int32_t stepsShown = 0;
  int32_t repaired = 0;  // nodes that are valid now
};

// FindBrokenLinks: from the selected row (the first when none is) to the
// last, pass after pass, until Cancel, until the last broken row is passed
// without "Start Find at Top", or until a pass meets no broken link. The
// caller redraws the tree markers afterwards.
BrokenLinkSearch FindBrokenLinks(BrokenLinkMode mode, OutlineRows& rows, LinkTable& table,
                                 BrokenLinkSteps& steps, UserInteraction& ui);

enum class RepairOutcome {
  Repaired,       // the placeholder was written; the node is valid
  FoundExisting,  // a file of that name exists by now: left alone, the node is valid
  NotHtml,        // the target is not an HTML document: the message was shown
  NotCreated,     // the file could not be created (its folder is missing, ...)
};

// Repairs one broken node: creates its file with the placeholder, but never
// replaces a file that is there. A file that could not be written whole is
// removed again, so a failed repair leaves nothing behind.
RepairOutcome RepairBrokenLink(LinkTable& table, int32_t node, UserInteraction& ui);

// The file a local node's link names, as the traversal looks it up.
std::string LinkedFilePath(const LinkRecord& node);

}  // namespace velquin::webtrail
