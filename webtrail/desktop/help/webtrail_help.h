#pragma once
// Webtrail's help: the HTML help file srvmain.html in the help window,
// opened at its contents, at its keyword index (the search), or at the topic
// of a partial keyword.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/help_window.h"
#include "platform/user_interaction.h"

class QWidget;

namespace velquin::webtrail {

inline constexpr const char* kHelpFileName = "srvmain.html";
// Anchors of the contents and of the keyword index.
inline constexpr const char* kHelpContentsAnchor = "contents";
inline constexpr const char* kHelpSearchAnchor = "search";

struct HelpKeyword {
  const char* keyword;
  const char* anchor;
};

// Every keyword of the help file's index with the anchor of its topic.
const std::vector<HelpKeyword>& HelpKeywords();

// The anchor of the topic for a partial keyword, as a keyword lookup finds
// it: the keyword equal to it, else the first that begins with it (both
// without regard to case). Empty text, or text that begins no keyword, gives
// the keyword index.
std::string HelpAnchorFor(const std::string& partialKeyword);

// The help file beside the program, else in the installed data folder; when
// neither exists, the path beside the program (so the message names it).
std::string WebtrailHelpFile();

// The help window of one Webtrail window, made on first use. A missing help
// file is told through ui under the title "Webtrail".
class WebtrailHelp {
 public:
  WebtrailHelp(UserInteraction& ui, QWidget* parent, std::string helpFile = WebtrailHelpFile());
  ~WebtrailHelp();

  bool showContents();
  bool showSearch();
  bool showKeyword(const std::string& partialKeyword);

  // Null until help was first shown.
  HelpWindow* window() const { return window_; }
  const std::string& helpFile() const { return helpFile_; }

 private:
  bool showAt(const std::string& anchor);

  UserInteraction& ui_;
  QWidget* parent_;
  std::string helpFile_;
  QPointer<HelpWindow> window_;            // a child of parent_ when there is one
  std::unique_ptr<HelpWindow> ownWindow_;  // else owned here
};

}  // namespace velquin::webtrail
