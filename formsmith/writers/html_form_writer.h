#pragma once
// The HTML form document: a form that posts to the web server's database
// gateway, with the comment banner, the hidden form name, the field rows in
// the board's arrangement, the instructions and the submit button.

#include <string>

#include "formsmith/writers/form_spec.h"

namespace velquin::formsmith {

constexpr const char* kGatewayProgram = "Relay.exe";

// "Relay.exe", or for a form that requires a password a private name made
// from the file name: ORDERS.HTM gives $ORDERS.exe, ABCDEFGH.HTM $ABCDEFG.exe.
std::string GatewayProgramName(const std::string& fileName, bool passwordRequired);

// The whole document; fileName is the chosen file without its directory.
std::string HtmlFormDocument(const FormSpec& spec, const std::string& fileName,
                             const std::string& gatewayName);

}  // namespace velquin::formsmith
