/*
 * Tests WriteFormDescription(), which stores a form as one section of an ini file, named after the
 * form's file. The tests start from ShopOrders(), change the part in question, save into a
 * temporary folder and compare either the raw bytes or what the read_ini.py script prints. Several
 * save twice, since what an update keeps and what it replaces is much of the contract. The last
 * two deal with saves that must not take partial effect: one killed midway, one refused for its
 * content.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "formsmith/writers/form_description_writer.h"
#include "platform/testing/interrupted_saves.h"
#include "platform/testing/temp_dir.h"
#include "python_check.h"
#include "test_field.h"

namespace velquin::formsmith {
namespace {

FormField Field(std::string name, std::string label) {
  return testing::TestField(name, label, "10");
}

// Table name, user ID and password are in lower case so that upper case in the file can only come
// from the writer.
FormSpec ShopOrders() {
  FormSpec spec;
  spec.fields = {Field("ID", "Order No"), Field("QTY", "QTY")};
  spec.actionName = "Add";
  spec.tableName = "orders";
  spec.connection = {true, "DSN=Shop;Database=/srv/shop.db;", "Shop", "clerk", "s3cret"};
  return spec;
}

class DescriptionWriter : public ::testing::Test {
 protected:
  // The mask belongs to the whole process and limits the mode of new files, so it is fixed for the
  // test and put back in TearDown().
  void SetUp() override { oldMask_ = ::umask(022); }
  void TearDown() override { ::umask(oldMask_); }
  std::string Ini() const { return dir_.Path() + "wizard.ini"; }
  // The script drops blanks around values, so the raw "Numfields= 2" comes back as "Numfields=2".
  std::string ReadBack() const { return testing::RunPythonCheck("read_ini.py", Ini()); }

  velquin::testing::TempDir dir_;
  mode_t oldMask_ = 0;
};

TEST_F(DescriptionWriter, WritesTheKeysInOrder) {
  ASSERT_TRUE(WriteFormDescription(ShopOrders(), "ORDERS.HTM", Ini()));
  EXPECT_EQ(dir_.Read("wizard.ini"),
            "[ORDERS.HTM]\n"
            "Numfields= 2\n"
            "UI_Field_ 0_Name=Order No\n"
            "UI_Field_ 1_Name=QTY\n"
            "Field_ 0_Name=ID\n"
            "Field_ 1_Name=QTY\n"
            "Connection=DSN=Shop;Database=/srv/shop.db;\n"
            "dbAction=Add\n"
            "TableName=ORDERS\n"
            "UID=CLERK\n"
            "PWD=S3CRET\n"
            "SECURE=FALSE\n"
            "DSN=SHOP\n");
  EXPECT_EQ(ReadBack(),
            "[ORDERS.HTM]\n"
            "Numfields=2\n"
            "UI_Field_ 0_Name=Order No\n"
            "UI_Field_ 1_Name=QTY\n"
            "Field_ 0_Name=ID\n"
            "Field_ 1_Name=QTY\n"
            "Connection=DSN=Shop;Database=/srv/shop.db;\n"
            "dbAction=Add\n"
            "TableName=ORDERS\n"
            "UID=CLERK\n"
            "PWD=S3CRET\n"
            "SECURE=FALSE\n"
            "DSN=SHOP\n");
}

// Eleven fields are the fewest whose last index, 10, has two digits.
TEST_F(DescriptionWriter, ElevenFieldsGiveDistinctNineAndTen) {
  FormSpec spec = ShopOrders();
  spec.fields.clear();
  for (int i = 0; i < 11; ++i)
    spec.fields.push_back(Field("C" + std::to_string(i), "L" + std::to_string(i)));
  ASSERT_TRUE(WriteFormDescription(spec, "WIDE.HTM", Ini()));
  std::string text = ReadBack();
  EXPECT_NE(text.find("\nNumfields=11\n"), std::string::npos);
  // The blank before the index stays with two digits: 9 gives "UI_Field_ 9_Name" and 10 gives
  // "UI_Field_ 10_Name".
  EXPECT_NE(text.find("\nUI_Field_ 9_Name=L9\nUI_Field_ 10_Name=L10\n"), std::string::npos);
  EXPECT_NE(text.find("\nField_ 9_Name=C9\nField_ 10_Name=C10\n"), std::string::npos);
}

TEST_F(DescriptionWriter, BlanksEmptyPasswordUpperCaseAndSecure) {
  FormSpec spec = ShopOrders();
  spec.fields = {Field("NAME  ", "Name   "), Field("CITY", "  City")};
  // An empty password still gets its key, written as "PWD=" with nothing after it.
  spec.connection.password = "";
  spec.connection.dataSource = "shop";
  spec.connection.userId = "clerk  ";
  spec.connection.connectString = "DSN=shop;  ";
  spec.tableName = "order lines ";
  spec.passwordRequired = true;
  ASSERT_TRUE(WriteFormDescription(spec, "Orders.htm  ", Ini()));
  // Blanks are checked in the raw text because the script strips them: trailing ones are gone from
  // the file, but the two before "City" are kept there and vanish only in the read-back.
  std::string raw = dir_.Read("wizard.ini");
  EXPECT_NE(raw.find("\nUI_Field_ 0_Name=Name\n"), std::string::npos) << raw;
  EXPECT_NE(raw.find("\nUI_Field_ 1_Name=  City\n"), std::string::npos) << raw;
  EXPECT_NE(raw.find("\nField_ 0_Name=NAME\n"), std::string::npos) << raw;
  EXPECT_EQ(ReadBack(),
            "[Orders.htm]\n"
            "Numfields=2\n"
            "UI_Field_ 0_Name=Name\n"
            "UI_Field_ 1_Name=City\n"
            "Field_ 0_Name=NAME\n"
            "Field_ 1_Name=CITY\n"
            "Connection=DSN=shop;\n"
            "dbAction=Add\n"
            "TableName=ORDER LINES\n"
            "UID=CLERK\n"
            "PWD=\n"
            "SECURE=TRUE\n"
            "DSN=SHOP\n");
}

// Saving merges by key. The second save overwrites indexes 0 and 1 and leaves 2 and 3 from the
// first, so Numfields, now 2, is what tells the current fields from the leftovers.
TEST_F(DescriptionWriter, SavingAgainWithFewerFieldsKeepsTheOldKeys) {
  FormSpec spec = ShopOrders();
  spec.fields = {Field("A", "A"), Field("B", "B"), Field("C", "C"), Field("D", "D")};
  ASSERT_TRUE(WriteFormDescription(spec, "ORDERS.HTM", Ini()));
  spec.fields = {Field("X", "X"), Field("Y", "Y")};
  spec.actionName = "Find";
  ASSERT_TRUE(WriteFormDescription(spec, "ORDERS.HTM", Ini()));
  EXPECT_EQ(ReadBack(),
            "[ORDERS.HTM]\n"
            "Numfields=2\n"
            "UI_Field_ 0_Name=X\n"
            "UI_Field_ 1_Name=Y\n"
            "UI_Field_ 2_Name=C\n"
            "UI_Field_ 3_Name=D\n"
            "Field_ 0_Name=X\n"
            "Field_ 1_Name=Y\n"
            "Field_ 2_Name=C\n"
            "Field_ 3_Name=D\n"
            "Connection=DSN=Shop;Database=/srv/shop.db;\n"
            "dbAction=Find\n"
            "TableName=ORDERS\n"
            "UID=CLERK\n"
            "PWD=S3CRET\n"
            "SECURE=FALSE\n"
            "DSN=SHOP\n");
}

TEST_F(DescriptionWriter, OtherFormsKeepTheirSections) {
  ASSERT_TRUE(WriteFormDescription(ShopOrders(), "ORDERS.HTM", Ini()));
  FormSpec other = ShopOrders();
  other.fields = {Field("Z", "Zone")};
  ASSERT_TRUE(WriteFormDescription(other, "ZONES.HTM", Ini()));
  std::string text = ReadBack();
  EXPECT_NE(text.find("[ORDERS.HTM]\nNumfields=2\n"), std::string::npos);
  EXPECT_NE(text.find("[ZONES.HTM]\nNumfields=1\nUI_Field_ 0_Name=Zone\n"), std::string::npos);
}

TEST_F(DescriptionWriter, NothingWithoutAConnection) {
  FormSpec spec = ShopOrders();
  spec.connection.connected = false;
  // Having nothing to write counts as success, so the outcome is true although no file appears.
  EXPECT_TRUE(WriteFormDescription(spec, "ORDERS.HTM", Ini()));
  struct stat st;
  EXPECT_NE(::stat(Ini().c_str(), &st), 0);
}

TEST_F(DescriptionWriter, NewFileIsForOwnerAndGroupExistingKeepsItsMode) {
  ASSERT_TRUE(WriteFormDescription(ShopOrders(), "ORDERS.HTM", Ini()));
  struct stat st;
  ASSERT_EQ(::stat(Ini().c_str(), &st), 0);
  // The mask of 022 would let 0644 through, so it is the writer that shuts out others.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ASSERT_EQ(::chmod(Ini().c_str(), 0660), 0);
  ASSERT_TRUE(WriteFormDescription(ShopOrders(), "AGAIN.HTM", Ini()));
  ASSERT_EQ(::stat(Ini().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(DescriptionWriter, UnwritableFolderIsReported) {
  const std::string path = dir_.Path() + "missing/wizard.ini";
  DescriptionOutcome outcome = WriteFormDescription(ShopOrders(), "ORDERS.HTM", path);
  EXPECT_FALSE(outcome);
  EXPECT_EQ("The form description could not be written to " + path + ".", outcome.message);
}

// A save of 20 fields over a section of 20 others, killed at random moments:
// wizard.ini holds the whole old description or the whole new one.
TEST_F(DescriptionWriter, AKilledSaveLeavesTheOldSectionOrTheNewOne) {
  // Both versions fill the same keys, indexes 0 to 19. With different counts, keys left by the
  // longer one would give a third content that matches neither reference.
  auto saveVersion = [this](int version) {
    FormSpec spec = ShopOrders();
    spec.fields.clear();
    const std::string mark = version == 0 ? "OLD" : "NEW";
    for (int i = 0; i < 20; ++i)
      spec.fields.push_back(Field(mark + std::to_string(i), mark + " label " + std::to_string(i)));
    spec.tableName = mark == "OLD" ? "orders" : "order_lines";
    WriteFormDescription(spec, "ORDERS.HTM", Ini());
  };
  saveVersion(0);
  const std::string oldFile = dir_.Read("wizard.ini");
  saveVersion(1);
  const std::string newFile = dir_.Read("wizard.ini");
  // If the two were equal, the comparison below could not tell old from new.
  ASSERT_NE(oldFile, newFile);
  for (const std::string& seen :
       velquin::testing::ContentsAfterKilledSaves(Ini(), saveVersion, 20, 30000)) {
    EXPECT_TRUE(seen == oldFile || seen == newFile) << seen;
  }
}

TEST_F(DescriptionWriter, NamesThatWouldAddLinesAreRefusedBeforeAnyWrite) {
  ASSERT_TRUE(WriteFormDescription(ShopOrders(), "ORDERS.HTM", Ini()));
  const std::string before = dir_.Read("wizard.ini");
  // Written as it is, this value would end its own line and add a PWD key and a section for
  // another form.
  const std::string kInjected = "x\r\nPWD=STOLEN\r\n[other.htm]\r\nConnection=DSN=evil";
  // The message shows breaks as backslash and letter, which keeps it on one line.
  const std::string kShown = "x\\r\\nPWD=STOLEN\\r\\n[other.htm]\\r\\nConnection=DSN=evil";
  struct Case {
    std::function<void(FormSpec&, std::string& fileName)> plant;
    std::string named;  // how the message names it
  };
  // Messages quote the value in the form it would be written in, hence the upper case for table,
  // data source and user ID; the escapes are added afterwards, as their small r and n show.
  // Password and connect string are named but not quoted. The user ID is built with a length of 7,
  // "clerk", NUL and "x", because a plain literal would end at the NUL.
  const Case cases[] = {
      {[&](FormSpec& s, std::string&) { s.fields[1].name = kInjected; },
       "the column name \"" + kShown + "\""},
      {[&](FormSpec& s, std::string&) { s.fields[0].label = "Order\nNo"; },
       "the field label \"Order\\nNo\""},
      {[&](FormSpec& s, std::string&) { s.tableName = kInjected; },
       "the table name \"X\\r\\nPWD=STOLEN\\r\\n[OTHER.HTM]\\r\\nCONNECTION=DSN=EVIL\""},
      {[&](FormSpec& s, std::string&) { s.connection.dataSource = "Shop\rDSN=evil"; },
       "the data source name \"SHOP\\rDSN=EVIL\""},
      {[&](FormSpec& s, std::string&) { s.connection.userId = std::string("clerk\0x", 7); },
       "the user ID \"CLERK\\0X\""},
      {[&](FormSpec& s, std::string&) { s.connection.password = "s3cret\r\nSECURE=FALSE"; },
       "the password"},
      {[&](FormSpec& s, std::string&) { s.connection.connectString = "DSN=Shop;PWD=s3cret\n"; },
       "the connect string"},
      {[&](FormSpec&, std::string& name) { name = "ORDERS.HTM]\r\n[other.htm"; },
       "the file name \"ORDERS.HTM]\\r\\n[other.htm\" holds \"]\", a line break or NUL"},
      {[&](FormSpec&, std::string& name) { name = "OR]DERS.HTM"; },
       "the file name \"OR]DERS.HTM\" holds \"]\", a line break or NUL"},
  };
  for (const Case& c : cases) {
    FormSpec spec = ShopOrders();
    // A third field would change Numfields and add keys, so even a partial write would differ from
    // the contents read before.
    spec.fields.push_back(Field("NOTE", "Note"));
    std::string fileName = "ORDERS.HTM";
    c.plant(spec, fileName);
    DescriptionOutcome outcome = WriteFormDescription(spec, fileName, Ini());
    EXPECT_FALSE(outcome.written) << c.named;
    std::string expected = "The form description could not be written to " + Ini() + ": " + c.named;
    // The file name cases carry their own ending, as "]" is also refused there: it would close the
    // section header early.
    if (c.named.find(" holds ") == std::string::npos) expected += " holds a line break or NUL";
    EXPECT_EQ(expected + ".", outcome.message);
    EXPECT_EQ(outcome.message.find("s3cret"), std::string::npos) << "the password is never shown";
    EXPECT_EQ(before, dir_.Read("wizard.ini")) << "nothing is written for the form: " << c.named;
  }
}

}  // namespace
}  // namespace velquin::formsmith
