#include "formsmith/writers/form_saver.h"

#include <cerrno>
#include <optional>

#include "formsmith/writers/form_description_writer.h"
#include "formsmith/writers/html_form_writer.h"
#include "platform/atomic_file.h"
#include "platform/error_codes.h"

namespace velquin::formsmith {
namespace {

std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The save ends here: the status line and a message say why.
bool NotSaved(const std::string& why, UserInteraction& ui, MessageIcon icon = MessageIcon::None) {
  ui.setStatus("Not saved. " + why);
  ui.tell(why, kProgramTitle, icon);
  return false;
}

bool NotSaved(int err, const std::string& path, UserInteraction& ui) {
  return NotSaved(ErrorCodeText(ErrorCodeForPath(err, path)), ui);
}

}  // namespace

// "/srv/forms/order.htm" gives "order.htm" and "/srv/forms/". Without a slash the directory is
// empty, so a gateway copy gets a relative path just as the document does.
ChosenFile SplitChosenPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {path, path, ""};
  return {path, path.substr(slash + 1), path.substr(0, slash + 1)};
}

bool SaveFormToDisk(const FormSpec& spec, const std::string& chosenPath,
                    const GatewayLocation& gateway, const std::string& descriptionPath,
                    UserInteraction& ui) {
  ChosenFile chosen = SplitChosenPath(chosenPath);

  // The description tells the gateway what the form on the site posts, so
  // it goes into its file only when the form and its gateway copy are made
  // beside their files; they follow it into place. A failure before that
  // leaves all three as they were.
  DescriptionUpdate description(spec, chosen.fileName, descriptionPath);
  if (!description.Prepared()) {
    return NotSaved(description.Prepared().message, ui, MessageIcon::Exclamation);
  }

  std::string gatewayName = GatewayProgramName(chosen.fileName, spec.passwordRequired);
  std::optional<GatewayCopy> copy;
  const std::string copyPath = chosen.directory + gatewayName;
  if (spec.passwordRequired) {
    if (gateway.sourcePath.empty()) {
      return NotSaved("Cannot Find Relay.exe in " + WithoutTrailingSlash(gateway.programDirectory) +
                          "/ Directory",
                      ui);
    }
    copy.emplace(gateway.sourcePath, copyPath);
    if (copy->Error() != 0) return NotSaved(copy->Error(), copyPath, ui);
  }

  AtomicFileWriter document(chosen.path);
  if (!document.IsOpen() || !document.Write(HtmlFormDocument(spec, chosen.fileName, gatewayName))) {
    return NotSaved(document.Error() ? document.Error() : EIO, chosen.path, ui);
  }

  if (DescriptionOutcome written = description.Commit(); !written) {
    return NotSaved(written.message, ui, MessageIcon::Exclamation);
  }
  if (copy) {
    if (int err = copy->Commit(); err != 0) return NotSaved(err, copyPath, ui);
  }
  if (!document.Commit())
    return NotSaved(document.Error() ? document.Error() : EIO, chosen.path, ui);
  return true;
}

}  // namespace velquin::formsmith
