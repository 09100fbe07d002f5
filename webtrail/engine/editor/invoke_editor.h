#pragma once
// InvokeEditor: starts the program mapped to a node's file type on the
// node's document. Broken links, mail links and (while remote access is off)
// remote links are refused; a remote document is fetched first. The program
// gets the document path as one argument of its own, never through a shell.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/tree/link_table.h"

namespace velquin::webtrail {

class LinkTraversal;

enum class EditorOutcome { Started, Refused, NotStarted };

// Starts a program from its argument vector; true when it was started.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;

struct EditorRequest {
  const LinkTable& table;
  const ExtensionMap& map;
  // Fetches remote documents (FetchRemoteFile).
  LinkTraversal& traversal;
  // The Remote option of the preferences: remote links may be opened.
  bool remoteAccessAllowed = false;
};

// Every refusal is one message box titled "Webtrail" with the stop icon,
// except a remote link while remote access is off: that only sets the
// status line and beeps.
EditorOutcome InvokeEditor(int32_t node, const EditorRequest& request, UserInteraction& ui,
                           const ProgramStarter& start);

// The message shown when the mapped program cannot be started.
std::string EditorNotStartedMessage(const std::string& command);

}  // namespace velquin::webtrail
