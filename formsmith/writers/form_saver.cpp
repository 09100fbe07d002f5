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

void TellError(int err, const std::string& path, UserInteraction& ui) {
  ui.tell(ErrorCodeText(ErrorCodeForPath(err, path)), kProgramTitle);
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

  if (DescriptionOutcome description = WriteFormDescription(spec, chosen.fileName, descriptionPath);
      !description) {
    ui.tell(description.message, kProgramTitle, MessageIcon::Exclamation);
  }

  std::string gatewayName = GatewayProgramName(chosen.fileName, spec.passwordRequired);
  if (spec.passwordRequired) {
    if (gateway.sourcePath.empty()) {
      ui.tell("Cannot Find Relay.exe in " + WithoutTrailingSlash(gateway.programDirectory) +
                  "/ Directory",
              kProgramTitle);
      return false;
    }
    const std::string copy = chosen.directory + gatewayName;
    if (int err = CopyGatewayProgram(gateway.sourcePath, copy); err != 0) {
      TellError(err, copy, ui);
      return false;
    }
  }

  if (int err =
          ReplaceFileContents(chosen.path, HtmlFormDocument(spec, chosen.fileName, gatewayName));
      err != 0) {
    TellError(err, chosen.path, ui);
    return false;
  }
  return true;
}

}  // namespace velquin::formsmith
