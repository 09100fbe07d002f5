#include "formsmith/gateway/form_description.h"

#include <gtest/gtest.h>

#include "formsmith/writers/form_description_writer.h"
#include "platform/testing/temp_dir.h"

namespace velquin::formsmith::gateway {
namespace {

FormSpec ProductsForm() {
  FormSpec spec;
  spec.fields = {{"code", "Code no", "Code no", "12", 750, 2160},
                 {"title", "Title", "Title", "60", 1200, 2160}};
  spec.actionName = "Change";
  spec.tableName = "products";
  spec.connection = {true, "DSN=Shop;Database=/srv/shop.db;PWD=s3;", "Shop", "", ""};
  return spec;
}

class FormDescriptionTest : public ::testing::Test {
 protected:
  std::string Ini() const { return dir_.Path() + "wizard.ini"; }
  velquin::testing::TempDir dir_;
};

TEST_F(FormDescriptionTest, ReadsWhatTheWriterWrote) {
  ASSERT_TRUE(WriteFormDescription(ProductsForm(), "PRODUCTS.HTM", Ini()));
  for (const char* posted : {"PRODUCTS.HTM", "products.htm", "PRODUCTS.HTM  "}) {
    auto found = FindFormDescription(Ini(), posted);
    ASSERT_TRUE(std::holds_alternative<FormDescription>(found)) << posted;
    const FormDescription& form = std::get<FormDescription>(found);
    ASSERT_EQ(2u, form.fields.size());
    EXPECT_EQ("code", form.fields[0].column);
    EXPECT_EQ("Code no", form.fields[0].label);
    EXPECT_EQ("title", form.fields[1].column);
    EXPECT_EQ("DSN=Shop;Database=/srv/shop.db;PWD=s3;", form.connection);
    EXPECT_EQ(FormAction::Change, form.action);
    EXPECT_EQ("PRODUCTS", form.tableName);
    EXPECT_FALSE(form.secure);
  }
  FormSpec secure = ProductsForm();
  secure.passwordRequired = true;
  ASSERT_TRUE(WriteFormDescription(secure, "PRIVATE.HTM", Ini()));
  EXPECT_TRUE(std::get<FormDescription>(FindFormDescription(Ini(), "PRIVATE.HTM")).secure);
}

TEST_F(FormDescriptionTest, OnlyTheCountedFieldsOfASectionSavedAgainWithFewer) {
  FormSpec spec = ProductsForm();
  ASSERT_TRUE(WriteFormDescription(spec, "PRODUCTS.HTM", Ini()));
  spec.fields.pop_back();
  ASSERT_TRUE(WriteFormDescription(spec, "PRODUCTS.HTM", Ini()));
  const auto found = FindFormDescription(Ini(), "PRODUCTS.HTM");
  ASSERT_EQ(1u, std::get<FormDescription>(found).fields.size());
}

TEST_F(FormDescriptionTest, AnUnknownFormOrAnUnreadableFileIsRefused) {
  auto missing = FindFormDescription(Ini(), "PRODUCTS.HTM");
  ASSERT_TRUE(std::holds_alternative<GatewayAnswer>(missing));
  EXPECT_EQ(500, std::get<GatewayAnswer>(missing).status);
  EXPECT_EQ(std::string::npos, std::get<GatewayAnswer>(missing).message.find(dir_.Path()))
      << "the page does not name the server's files";

  ASSERT_TRUE(WriteFormDescription(ProductsForm(), "PRODUCTS.HTM", Ini()));
  auto unknown = FindFormDescription(Ini(), "OTHER.HTM");
  ASSERT_TRUE(std::holds_alternative<GatewayAnswer>(unknown));
  EXPECT_EQ(404, std::get<GatewayAnswer>(unknown).status);
  EXPECT_EQ("No form named \"OTHER.HTM\" is described in the gateway's form descriptions.",
            std::get<GatewayAnswer>(unknown).message);
}

TEST_F(FormDescriptionTest, ADescriptionWithoutAKeyItNeedsIsRefused) {
  struct Case {
    const char* section;
    const char* message;
  };
  const std::string complete =
      "Numfields= 1\nUI_Field_ 0_Name=Code\nField_ 0_Name=code\nConnection=DSN=x\n"
      "dbAction=Add\nTableName=T\nSECURE=FALSE\n";
  // The complete section without the line of key.
  auto without = [&](const std::string& key) {
    std::string text = "\n" + complete;
    const size_t at = text.find("\n" + key) + 1;
    return text.erase(at, text.find('\n', at) + 1 - at).substr(1);
  };
  dir_.Write("wizard.ini", "[NOCOUNT]\n" + without("Numfields") + "[NOCOLUMN]\n" +
                               without("Field_ 0") + "[NOCONNECTION]\n" + without("Connection") +
                               "[NOTABLE]\n" + without("TableName") + "[BADACTION]\n" +
                               without("dbAction") + "dbAction=Remove\n" + "[NOSECURE]\n" +
                               without("SECURE"));
  const Case cases[] = {
      {"NOCOUNT", "field count (Numfields)"},
      {"NOCOLUMN", "column name for field 0 (Field_ 0_Name)"},
      {"NOCONNECTION", "connect string (Connection)"},
      {"NOTABLE", "table (TableName)"},
      {"BADACTION", "action (dbAction: Add, Change, Delete or Find)"},
  };
  for (const Case& c : cases) {
    auto found = FindFormDescription(Ini(), c.section);
    ASSERT_TRUE(std::holds_alternative<GatewayAnswer>(found)) << c.section;
    EXPECT_EQ(500, std::get<GatewayAnswer>(found).status);
    EXPECT_EQ(
        "The description of the form \"" + std::string(c.section) + "\" has no " + c.message + ".",
        std::get<GatewayAnswer>(found).message);
  }
  auto noSecure = FindFormDescription(Ini(), "NOSECURE");
  ASSERT_TRUE(std::holds_alternative<FormDescription>(noSecure));
  EXPECT_TRUE(std::get<FormDescription>(noSecure).secure) << "only FALSE opens a form";
}

TEST(FormName, IsAFileNameWithoutPathOrSectionCharacters) {
  for (const char* name : {"ORDERS.HTM", "my form.html", "$DATA.htm", "caf\xc3\xa9.htm", "..x"}) {
    EXPECT_TRUE(IsAcceptableFormName(name)) << name;
  }
  for (const std::string& name :
       {std::string(""), std::string("../ORDERS.HTM"), std::string("forms/ORDERS.HTM"),
        std::string("C:\\ORDERS.HTM"), std::string("A]B"), std::string("[A"), std::string("A\r\nB"),
        std::string("A\0B", 3), std::string("A\tB")}) {
    EXPECT_FALSE(IsAcceptableFormName(name)) << name;
  }
}

}  // namespace
}  // namespace velquin::formsmith::gateway
