/*
 * Tests the form document at three levels: the full text byte for byte, the field rows alone
 * through RowsOf() and FieldItem(), and the form as the parse_form.py script reads it.
 * OrdersForm() is the base for the documents. ExpectedOrdersDocument() holds its complete text
 * with just the action line left open, so that different gateway names are checked against one
 * text. The row tests work by position, turning the top and left of the fields into lines, order
 * and indent.
 */
#include "formsmith/writers/html_form_writer.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "formsmith/writers/field_rows.h"
#include "platform/testing/temp_dir.h"
#include "python_check.h"
#include "test_field.h"

namespace velquin::formsmith {
namespace {

std::string CrLfLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

FormField Field(std::string name, std::string boxLabel, std::string length, int top, int left) {
  return testing::TestField(name, boxLabel, length, top, left);
}

FormSpec OrdersForm() {
  FormSpec spec;
  // The tops are 450 apart, and boxes share a line up to 400 below its highest one, so each field
  // gets its own. The blank in " 16" is carried into the written length.
  spec.fields = {Field("ID", "Order no", " 16", 750, 2160), Field("QTY", "Qty", "10", 1200, 2160)};
  spec.actionName = "Add";
  spec.title = "Orders";
  spec.heading = "New Order";
  spec.subHeading = "Shop";
  spec.instructions = "Fill in both fields.\nThen press Add.";
  spec.instructionLines = 1;
  spec.tableName = "orders";
  return spec;
}

// "Qty" is five characters shorter than "Order no" and gets five blanks, which puts the colons
// under each other.
std::string ExpectedOrdersDocument(const char* actionLine) {
  return CrLfLines({
      "<HTML>",
      actionLine,
      "<!===================================================>",
      "<!  Velquin Formsmith, the HTML form generator.      >",
      "<!  Copyright (c) Velquin. All rights reserved.      >",
      "<!===================================================>",
      "<!                                                   >",
      "<!  This form was created by Velquin Formsmith.      >",
      "<!                                                   >",
      "<!  For additional information about Velquin(tm)     >",
      "<!  you can stop by our homepage which is located    >",
      "<!  at: http://www.velquin.example/                  >",
      "<!===================================================>",
      "<HEAD>",
      "<TITLE>Orders</TITLE>",
      "</HEAD>",
      "<INPUT TYPE=\"HIDDEN\" NAME=\"FORMNAME\"VALUE=\"ORDERS.HTM\">",
      "<CENTER>",
      "<H1>New Order</H1>",
      "<H2>Shop</H2>",
      "<HR>",
      "</CENTER>",
      "<P>",
      "<PRE>",
      "",
      "<P>Order no:  <INPUT TYPE=\"TEXT\" NAME=\"ID\" MAXLENGTH= 16 SIZE= 16 > ",
      "<P>     Qty:  <INPUT TYPE=\"TEXT\" NAME=\"QTY\" MAXLENGTH=10 SIZE=10 > </PRE>",
      "      <P>",
      "<PRE>",
      "<CENTER>",
      "Fill in both fields.",
      "Then press Add.",
      "</PRE>",
      "<P><INPUT TYPE=\"submit\" VALUE=\"  Add  \">",
      "</CENTER>",
      "</FORM>",
      "</HTML>",
  });
}

TEST(HtmlFormWriter, WritesTheWholeDocumentByteForByte) {
  EXPECT_EQ(
      HtmlFormDocument(OrdersForm(), "ORDERS.HTM", "Relay.exe"),
      ExpectedOrdersDocument("<FORM METHOD=POST ACTION=\"/SCRIPTS/ODBC/Relay.exe?Backend.exe\">"));
}

TEST(HtmlFormWriter, CommentFrameLinesAreFiftyFourCharacters) {
  std::string doc = HtmlFormDocument(OrdersForm(), "ORDERS.HTM", "Relay.exe");
  size_t start = 0;
  for (int lineNo = 1; lineNo <= 13; ++lineNo) {
    size_t end = doc.find("\r\n", start);
    std::string line = doc.substr(start, end - start);
    if (lineNo >= 3) {
      EXPECT_EQ(line.size(), 54u) << "line " << lineNo << ": " << line;
      EXPECT_EQ(line.substr(0, 2), "<!");
      EXPECT_EQ(line.back(), '>');
    }
    start = end + 2;
  }
}

TEST(HtmlFormWriter, EmptyTitleAndInstructionsKeepTheirLines) {
  FormSpec spec = OrdersForm();
  spec.title.clear();
  spec.heading.clear();
  spec.subHeading.clear();
  spec.instructions.clear();
  std::string doc = HtmlFormDocument(spec, "ORDERS.HTM", "Relay.exe");
  EXPECT_NE(doc.find("\r\n<TITLE></TITLE>\r\n"), std::string::npos);
  EXPECT_NE(doc.find("\r\n<H1></H1>\r\n<H2></H2>\r\n"), std::string::npos);
  EXPECT_NE(doc.find("\r\n<CENTER>\r\n\r\n</PRE>\r\n"), std::string::npos);
}

TEST(HtmlFormWriter, DataFormActionFollowsThePasswordBox) {
  // The form name and the gateway name come from different files here: the document takes the
  // gateway name as given and does not derive it from its own file name.
  EXPECT_EQ(
      HtmlFormDocument(OrdersForm(), "ORDERS.HTM", GatewayProgramName("DATA.HTM", true)),
      ExpectedOrdersDocument("<FORM METHOD=POST ACTION=\"/SCRIPTS/ODBC/$DATA.exe?Backend.exe\">"));
  EXPECT_EQ(
      HtmlFormDocument(OrdersForm(), "ORDERS.HTM", GatewayProgramName("DATA.HTM", false)),
      ExpectedOrdersDocument("<FORM METHOD=POST ACTION=\"/SCRIPTS/ODBC/Relay.exe?Backend.exe\">"));
}

TEST(HtmlFormWriter, PrivateGatewayNames) {
  // The blanks after "DATA.HTM" leave no trace, as everything from the first dot on is dropped;
  // "a.b.htm" keeps only "a" for the same reason.
  struct Case {
    const char* fileName;
    bool password;
    const char* expected;
  } cases[] = {
      {"ORDERS.HTM", true, "$ORDERS.exe"}, {"ABCDEFGH.HTM", true, "$ABCDEFG.exe"},
      {"DATA.HTM  ", true, "$DATA.exe"},   {"NOEXT", true, "$NOEXT.exe"},
      {"a.b.htm", true, "$a.exe"},         {"ORDERS.HTM", false, "Relay.exe"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GatewayProgramName(c.fileName, c.password), c.expected) << c.fileName;
}

// The <PRE> block of the field rows, from the empty line after "<PRE>".
std::string RowsOf(const std::vector<FormField>& fields) {
  FormSpec spec = OrdersForm();
  spec.fields = fields;
  std::string doc = HtmlFormDocument(spec, "ORDERS.HTM", "Relay.exe");
  // 7 is the tag's five characters plus CRLF. find() takes the first such line, as a second one
  // follows the rows.
  size_t begin = doc.find("<PRE>\r\n") + 7;
  size_t end = doc.find("      <P>\r\n");
  return doc.substr(begin, end - begin);
}

// A macro, so that its pieces join with the neighbouring literals into one string; the arguments
// must be literals too.
#define ITEM(label, name, length) \
  label ":  <INPUT TYPE=\"TEXT\" NAME=\"" name "\" MAXLENGTH=" length " SIZE=" length " > "

// A line starts at its highest box and takes boxes up to 400 below it, measured from that box and
// not from the previous one: tops 100 and 450 share a line, but 800 starts the next, although it
// is just 350 below 450.
TEST(FieldRows, ArrangementBecomesLines) {
  struct Case {
    const char* what;
    // "Be" at 2160 comes before "Alpha" at 4000 although it is listed later, because these two go
    // by left. In the case of exactly 400 the top decides, and "High" comes first in spite of its
    // left of 3000. Ignoring case puts "abc" before "Zed", where plain character codes would do
    // the opposite.
    std::vector<FormField> fields;
    // The first label of a line is indented to the width of the longest label in the form: with
    // five characters as the longest, "Be" gets 5 - 2 = 3 blanks.
    std::string expected;
  } cases[] = {
      {"tops 100 and 300 share a line, 520 starts the next",
       {Field("A", "Alpha", "5", 300, 4000), Field("B", "Be", "5", 100, 2160),
        Field("C", "Gamma", "5", 520, 2160)},
       "\r\n<P>   " ITEM("Be", "B", "5")
           ITEM("Alpha", "A", "5") "\r\n<P>" ITEM("Gamma", "C", "5") "</PRE>\r\n"},
      {"rows are anchored at their highest box",
       {Field("A", "A", "5", 100, 2160), Field("B", "B", "5", 450, 2160),
        Field("C", "C", "5", 800, 2160)},
       "\r\n<P>" ITEM("A", "A", "5")
           ITEM("B", "B", "5") "\r\n<P>" ITEM("C", "C", "5") "</PRE>\r\n"},
      {"rows exactly 400 apart are ordered apart but written on one line",
       {Field("LOW", "Low", "5", 500, 100), Field("HIGH", "High", "5", 100, 3000)},
       "\r\n<P>" ITEM("High", "HIGH", "5") ITEM("Low", "LOW", "5") "</PRE>\r\n"},
      {"equal top and left: by label length, then by item text ignoring case",
       {Field("X", "Zed", "5", 750, 2160), Field("Y", "Bb", "5", 750, 2160),
        Field("Z", "abc", "5", 750, 2160)},
       "\r\n<P> " ITEM("Bb", "Y", "5") ITEM("abc", "Z", "5") ITEM("Zed", "X", "5") "</PRE>\r\n"},
      {"a single field has no indent",
       {Field("ID", "Order no", " 16", 750, 2160)},
       "\r\n<P>" ITEM("Order no", "ID", " 16") "</PRE>\r\n"},
      {"a renamed label shows while NAME stays the column",
       {Field("CUST_NAME", "Customer", "40", 750, 2160)},
       "\r\n<P>" ITEM("Customer", "CUST_NAME", "40") "</PRE>\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(RowsOf(c.fields), c.expected) << c.what;
}

TEST(FieldRows, LengthZeroLeavesMaxLengthOut) {
  // " 0" counts as zero in spite of its blank. Written out, a maximum of 0 would let the user type
  // nothing, so just SIZE remains.
  EXPECT_EQ(FieldItem(Field("NOTES", "Notes", " 0", 0, 0)),
            "Notes:  <INPUT TYPE=\"TEXT\" NAME=\"NOTES\" SIZE= 0 > ");
  EXPECT_EQ(FieldItem(Field("N", "N", " 16", 0, 0)),
            "N:  <INPUT TYPE=\"TEXT\" NAME=\"N\" MAXLENGTH= 16 SIZE= 16 > ");
}

TEST(FieldRows, NamesCannotLeaveTheirAttribute) {
  // An unescaped quote would end the attribute and let the rest of the name act as markup.
  EXPECT_EQ(FieldItem(Field("a\"b<c&d", "L", "5", 0, 0)),
            "L:  <INPUT TYPE=\"TEXT\" NAME=\"a&quot;b&lt;c&amp;d\" MAXLENGTH=5 SIZE=5 > ");
  std::string doc = HtmlFormDocument(OrdersForm(), "my\"form&.htm", "Relay.exe");
  EXPECT_NE(doc.find("NAME=\"FORMNAME\"VALUE=\"my&quot;form&amp;.htm\">"), std::string::npos);
  EXPECT_NE(RowsOf({Field("Order_No-1 x", "L", "5", 0, 0)}).find("NAME=\"Order_No-1 x\" "),
            std::string::npos);
}

TEST(FieldRows, LabelsAreTextBetweenTags) {
  // An ampersand is escaped even where the label already looks like a reference, so that a browser
  // shows the label as typed. The literal with the two UTF-8 bytes is split because the compiler
  // would take the following "e" as another hex digit.
  struct Case {
    const char* label;
    const char* written;
  } cases[] = {
      {"Customer", "Customer"},
      {"<script>alert(1)</script>", "&lt;script>alert(1)&lt;/script>"},
      {"Fish & Chips", "Fish &amp; Chips"},
      {"&amp;", "&amp;amp;"},
      {"Size \"XL\" > M", "Size \"XL\" > M"},  // quotes and ">" open nothing here
      {"Stra\xc3\x9f"
       "e",
       "Stra\xc3\x9f"
       "e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldItem(Field("F", c.label, "5", 0, 0)),
              std::string(c.written) + ":  <INPUT TYPE=\"TEXT\" NAME=\"F\" MAXLENGTH=5 SIZE=5 > ")
        << c.label;
  }
  // The colons line up by the characters a browser shows, not by the
  // references written: "<b>" is three characters, one less than "Name".
  EXPECT_EQ(RowsOf({Field("A", "<b>", "5", 100, 2160), Field("B", "Name", "5", 600, 2160)}),
            "\r\n<P> " ITEM("&lt;b>", "A", "5") "\r\n<P>" ITEM("Name", "B", "5") "</PRE>\r\n");
}

TEST(HtmlFormWriter, AHostileColumnLabelOpensNoElement) {
  velquin::testing::TempDir dir;
  FormSpec spec = OrdersForm();
  spec.fields = {Field("<script>alert(1)</script>", "<script>alert(1)</script>", "10", 750, 2160),
                 Field("B", "<img src=x onerror=alert(2)>&copy", "10", 1200, 2160)};
  std::string path = dir.Write("X.HTM", HtmlFormDocument(spec, "X.HTM", "Relay.exe"));
  // The columns are type, name, value and maximum length, with None for an absent attribute. The
  // name comes back just as given, so the parser has undone the escapes.
  EXPECT_EQ(testing::RunPythonCheck("parse_form.py", path),
            "form POST /SCRIPTS/ODBC/Relay.exe?Backend.exe\n"
            "input HIDDEN|FORMNAME|X.HTM|None\n"
            "input TEXT|<script>alert(1)</script>|None|10\n"
            "input TEXT|B|None|10\n"
            "input submit|None|  Add  |None\n");
}

TEST(HtmlFormWriter, StandardParserFindsTheForm) {
  velquin::testing::TempDir dir;
  FormSpec spec = OrdersForm();
  spec.fields.push_back(Field("NOTES", "Notes", " 0", 1650, 2160));
  spec.fields.push_back(Field("odd\"<&", "Odd", "3", 1650, 5000));
  std::string path = dir.Write(
      "DATA.HTM", HtmlFormDocument(spec, "DATA.HTM", GatewayProgramName("DATA.HTM", true)));
  // " 16" is read as 16, the blank before an unquoted value being skipped, and the length 0 of
  // NOTES shows as None.
  EXPECT_EQ(testing::RunPythonCheck("parse_form.py", path),
            "form POST /SCRIPTS/ODBC/$DATA.exe?Backend.exe\n"
            "input HIDDEN|FORMNAME|DATA.HTM|None\n"
            "input TEXT|ID|None|16\n"
            "input TEXT|QTY|None|10\n"
            "input TEXT|NOTES|None|None\n"
            "input TEXT|odd\"<&|None|3\n"
            "input submit|None|  Add  |None\n");
}

}  // namespace
}  // namespace velquin::formsmith
