#include "formsmith/writers/form_saver.h"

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

ChosenFile SplitChosenPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {path, path, ""};
  return {path, path.substr(slash + 1), path.substr(0, slash + 1)};
}

bool SaveFormToDisk(const FormSpec& spec, const std::string& chosenPath,
                    const GatewayLocation& gateway, const std::string& descriptionPath,
                    UserInteraction& ui) {
  ChosenFile chosen = SplitChosenPath(chosenPath);

  // A form without its description does nothing: when the description is
  // refused or cannot be written, neither the gateway copy nor the document
  // is written.
  if (DescriptionOutcome description = WriteFormDescription(spec, chosen.fileName, descriptionPath);
      !description) {
    return NotSaved(description.message, ui, MessageIcon::Exclamation);
  }

  std::string gatewayName = GatewayProgramName(chosen.fileName, spec.passwordRequired);
  if (spec.passwordRequired) {
    if (gateway.sourcePath.empty()) {
      return NotSaved("Cannot Find Relay.exe in " + WithoutTrailingSlash(gateway.programDirectory) +
                          "/ Directory",
                      ui);
    }
    const std::string copy = chosen.directory + gatewayName;
    if (int err = CopyGatewayProgram(gateway.sourcePath, copy); err != 0) {
      return NotSaved(err, copy, ui);
    }
  }

  if (int err =
          ReplaceFileContents(chosen.path, HtmlFormDocument(spec, chosen.fileName, gatewayName));
      err != 0) {
    return NotSaved(err, chosen.path, ui);
  }
  return true;
}

}  // namespace velquin::formsmith
