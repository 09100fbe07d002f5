#pragma once
// Saving a form to the chosen file: the description in "wizard.ini", the
// private gateway copy for a password form, then the HTML document, written
// as a new copy renamed over the file so that a failed save leaves the old
// document whole.

#include <string>

#include "formsmith/titles.h"
#include "formsmith/writers/form_spec.h"
#include "formsmith/writers/gateway_copy.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

struct ChosenFile {
  std::string path;       // full path
  std::string fileName;   // without directory
  std::string directory;  // up to and including the last "/"
};
ChosenFile SplitChosenPath(const std::string& path);

// True when the document was written. A failure ends the save at once and
// is told through ui with the program title, and on the status line after
// "Not saved. ". The description, the gateway copy and the document are
// each made first and put in place last: when the description is refused,
// the gateway is missing or any part cannot be made, nothing at all is
// written.
bool SaveFormToDisk(const FormSpec& spec, const std::string& chosenPath,
                    const GatewayLocation& gateway, const std::string& descriptionPath,
                    UserInteraction& ui);

}  // namespace velquin::formsmith
