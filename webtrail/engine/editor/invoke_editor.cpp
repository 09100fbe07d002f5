#include "webtrail/engine/editor/invoke_editor.h"

#include "platform/launch.h"
#include "platform/text_case.h"
#include "platform/text_edges.h"
#include "webtrail/engine/local/local_lookup.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kTitle = "Webtrail";

EditorOutcome Refuse(UserInteraction& ui, const std::string& message) {
  ui.showMessage(message, kTitle, MessageIcon::Stop, MessageButtons::Ok);
  return EditorOutcome::Refused;
}

}  // namespace

std::string EditorNotStartedMessage(const std::string& command) {
  return "Cannot start the Editor \"" + command + "\"";
}

EditorOutcome InvokeEditor(int32_t node, const EditorRequest& request, UserInteraction& ui,
                           const ProgramStarter& start) {
  if (node < 0 || node > request.table.HighestNode()) return EditorOutcome::Refused;
  const LinkRecord& link = request.table[node];
  if (link.Validated == Validation::Broken)
    return Refuse(ui, "Link is Broken - Repair before Invoking Editor");
  if (ContainsIgnoringCase(link.Name, "mailto:"))
    return Refuse(ui, "Cannot Invoke Editor for a Mailto address");

  std::string path;
  if (!link.Protocol.empty()) {
    if (!request.remoteAccessAllowed) {
      ui.setStatus("Activate Remote Link Access to Traverse a Remote Link");
      ui.beep();
      return EditorOutcome::Refused;
    }
    path = request.traversal.FetchRemoteFile(node);
    if (path.empty()) return Refuse(ui, "Error Getting Remote File");
  } else {
    // The file as traversal found it: "<default>" is the directory's
    // default document, and escapes in the name are decoded.
    const std::string directory = WithSlash(link.Location);
    LocalLookup found = LookUpLocalFile(directory, link.Name, request.traversal.DefaultDocuments());
    path = found.result == LocalLookup::Result::Found ? found.file : directory + link.Name;
  }

  const std::string application = GetEditorForFile(request.map, path);
  if (application.empty()) return Refuse(ui, "No Association for this File");
  if (!start(CommandWithDocument(application, path))) {
    // The program runs on its own and its result is not waited for; one
    // that cannot be started at all is told, not passed over in silence.
    ui.showMessage(EditorNotStartedMessage(application), kTitle, MessageIcon::Stop,
                   MessageButtons::Ok);
    return EditorOutcome::NotStarted;
  }
  return EditorOutcome::Started;
}

}  // namespace velquin::webtrail
