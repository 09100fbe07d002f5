/*
 * Turns a keyword, whole or partial, into an anchor of the HTML help file and shows that place in
 * a help window. The lookup works on a fixed keyword table and falls back to the search anchor
 * when nothing matches. Contents, search and keyword requests all end in showAt, which makes the
 * window on first use and reuses it afterwards.
 */
#include "webtrail/desktop/help/webtrail_help.h"

#include "platform/directories.h"
#include "platform/text_case.h"

namespace velquin::webtrail {

const std::vector<HelpKeyword>& HelpKeywords() {
  // The order matters to HelpAnchorFor: among keywords with the same beginning, the first listed
  // wins.
  static const std::vector<HelpKeyword> kEywords = {
      {"Velquin Webtrail", "webtrail"},
      {"Broken Links", "broken-links"},
      {"Change Reference", "change-links"},
      {"Changing Links between HTML Documents", "change-links"},
      {"Changing Webtrail File Editors", "file-editors"},
      {"Customizing Webtrail View Preferences", "view-preferences"},
      {"Data Directory", "data-directory"},
      {"Editor/Icon Mappings", "file-editors"},
      {"Find Broken Links", "broken-links"},
      {"Link Detail", "link-detail"},
      {"Link Tree", "link-tree"},
      {"Mapped Editor", "invoke-editor"},
      {"Markers", "link-tree"},
      {"Preferences", "view-preferences"},
      {"Printer Setup", "printing"},
      {"Printing", "printing"},
      {"Remote Links", "remote-links"},
      {"Repair Broken Links", "broken-links"},
      {"Search the Link Tree", "search-tree"},
      {"Snapshots", "snapshots"},
      {"Stop", "stop"},
      {"Tree Pictures", "tree-pictures"},
      {"View Files", "view-files"},
  };
  return kEywords;
}

std::string HelpAnchorFor(const std::string& partialKeyword) {
  if (partialKeyword.empty()) return kHelpSearchAnchor;
  for (const HelpKeyword& entry : HelpKeywords())
    if (EqualsIgnoringCase(entry.keyword, partialKeyword)) return entry.anchor;
  const std::string wanted = ToLowerAscii(partialKeyword);
  // "link" gives "link-detail", because "Link Detail" stands before "Link Tree". Text longer than
  // a keyword never matches it.
  for (const HelpKeyword& entry : HelpKeywords())
    if (ToLowerAscii(entry.keyword).compare(0, wanted.size(), wanted) == 0) return entry.anchor;
  return kHelpSearchAnchor;
}

std::string WebtrailHelpFile() {
  const std::string found = FindProgramResource(kHelpFileName);
  return found.empty() ? ProgramDirectory() + kHelpFileName : found;
}

WebtrailHelp::WebtrailHelp(UserInteraction& ui, QWidget* parent, std::string helpFile)
    : ui_(ui), parent_(parent), helpFile_(std::move(helpFile)) {}

WebtrailHelp::~WebtrailHelp() = default;

bool WebtrailHelp::showContents() { return showAt(kHelpContentsAnchor); }

bool WebtrailHelp::showSearch() { return showAt(kHelpSearchAnchor); }

bool WebtrailHelp::showKeyword(const std::string& partialKeyword) {
  return showAt(HelpAnchorFor(partialKeyword));
}

bool WebtrailHelp::showAt(const std::string& anchor) {
  // The QPointer turns null when Qt deletes the window, for instance together with its parent, so
  // the next call makes a new one instead of using a dead pointer.
  if (!window_) {
    if (parent_) {
      window_ = new HelpWindow(parent_);
    } else {
      ownWindow_ = std::make_unique<HelpWindow>();
      window_ = ownWindow_.get();
    }
  }
  return window_->showHelp(helpFile_, anchor, ui_, "Webtrail");
}

}  // namespace velquin::webtrail
