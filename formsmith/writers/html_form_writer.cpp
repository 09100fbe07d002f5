/*
 * Composes the HTML text of a form and names the gateway program it posts to. HtmlFormDocument()
 * collects everything in one string: its line() helper ends each piece with CRLF, while the banner
 * and the field rows arrive as finished blocks and are appended directly. The gateway name is
 * passed in; the document does not work it out from the file name.
 */
#include "formsmith/writers/html_form_writer.h"

#include "formsmith/writers/field_rows.h"
#include "formsmith/writers/form_text.h"

namespace velquin::formsmith {
namespace {

constexpr size_t kBannerWidth = 54;  // "<!" + 51 characters + ">"
constexpr size_t kPrivateNameLength = 8;

// A banner line: "<!" + text, filled with blanks to the frame, then ">".
std::string BannerLine(const std::string& text) {
  std::string line = "<!" + text;
  // One place is kept for the closing bracket. The test also protects the unsigned subtraction,
  // which would wrap to a huge count for a longer text; such a line simply runs past the frame.
  if (line.size() < kBannerWidth - 1) line.append(kBannerWidth - 1 - line.size(), ' ');
  return line + ">";
}

std::string Banner() {
  const std::string rule = "<!" + std::string(kBannerWidth - 3, '=') + ">";
  const std::string empty = BannerLine("");
  std::string banner;
  for (const std::string& line : {
           rule,
           BannerLine("  Velquin Formsmith, the HTML form generator."),
           BannerLine("  Copyright (c) Velquin. All rights reserved."),
           rule,
           empty,
           BannerLine("  This form was created by Velquin Formsmith."),
           empty,
           BannerLine("  For additional information about Velquin(tm)"),
           BannerLine("  you can stop by our homepage which is located"),
           BannerLine("  at: http://www.velquin.example/"),
           rule,
       }) {
    banner += line + "\r\n";
  }
  return banner;
}

}  // namespace

std::string GatewayProgramName(const std::string& fileName, bool passwordRequired) {
  if (!passwordRequired) return kGatewayProgram;
  std::string base = TrimTrailingBlanks(fileName);
  // Without a dot find() gives npos, and substr() then keeps the whole name.
  base = base.substr(0, base.find('.'));
  // The "$" counts as one of the eight characters, leaving seven for the name.
  std::string name = ("$" + base).substr(0, kPrivateNameLength);
  return name + ".exe";
}

std::string HtmlFormDocument(const FormSpec& spec, const std::string& fileName,
                             const std::string& gatewayName) {
  const std::string q = "\"";
  std::string doc;
  auto line = [&doc](const std::string& text) { doc += text + "\r\n"; };

  line("<HTML>");
  line("<FORM METHOD=POST ACTION=" + q + "/SCRIPTS/ODBC/" + AttributeText(gatewayName) +
       "?Backend.exe" + q + ">");
  doc += Banner();
  line("<HEAD>");
  line("<TITLE>" + spec.title + "</TITLE>");
  line("</HEAD>");
  line("<INPUT TYPE=" + q + "HIDDEN" + q + " NAME=" + q + "FORMNAME" + q + "VALUE=" + q +
       AttributeText(fileName) + q + ">");
  line("<CENTER>");
  line("<H1>" + spec.heading + "</H1>");
  line("<H2>" + spec.subHeading + "</H2>");
  line("<HR>");
  line("</CENTER>");
  line("<P>");
  line("<PRE>");
  // The rows bring their line ends and close the preformatted block opened above.
  doc += FieldRowLines(spec.fields);
  line("      <P>");
  line("<PRE>");
  line("<CENTER>");
  line(WithCrLf(spec.instructions));
  line("</PRE>");
  line("<P><INPUT TYPE=" + q + "submit" + q + " VALUE=" + q + "  " + spec.actionName + "  " + q +
       ">");
  line("</CENTER>");
  line("</FORM>");
  line("</HTML>");
  return doc;
}

}  // namespace velquin::formsmith
