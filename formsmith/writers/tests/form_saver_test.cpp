#include "formsmith/writers/form_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formsmith/writers/html_form_writer.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "test_field.h"

namespace velquin::formsmith {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

const char kRelayFixture[] = "#!/bin/sh\necho fixture gateway\n";

FormSpec DataForm(bool password) {
  FormSpec spec;
  spec.fields = {testing::TestField("ID", "Id", " 16", 750, 2160)};
  spec.actionName = "Find";
  spec.passwordRequired = password;
  spec.tableName = "data";
  spec.connection = {true, "DSN=Shop;", "Shop", "", ""};
  return spec;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class FormSaver : public ::testing::Test {
 protected:
  void SetUp() override {
    relay_ = programDir_.write("Relay.exe", kRelayFixture);
    ::chmod(relay_.c_str(), 0755);
  }
  GatewayLocation gateway() const { return {relay_, programDir_.path()}; }
  std::string ini() const { return settings_.path() + "wizard.ini"; }

  TempDir programDir_, site_, settings_;
  std::string relay_;
  ScriptedInteraction ui_;
};

TEST_F(FormSaver, SplitsTheChosenPath) {
  ChosenFile chosen = SplitChosenPath("/srv/www/forms/ORDERS.HTM");
  EXPECT_EQ(chosen.fileName, "ORDERS.HTM");
  EXPECT_EQ(chosen.directory, "/srv/www/forms/");
}

TEST_F(FormSaver, PasswordFormGetsItsPrivateGateway) {
  std::string doc = site_.path() + "DATA.HTM";
  // An older copy without execute bits is replaced and made runnable.
  site_.write("$DATA.exe", "old");
  ::chmod((site_.path() + "$DATA.exe").c_str(), 0644);

  ASSERT_TRUE(SaveFormToDisk(DataForm(true), doc, gateway(), ini(), ui_));
  EXPECT_EQ(site_.read("$DATA.exe"), kRelayFixture);
  EXPECT_EQ(ModeOf(site_.path() + "$DATA.exe"), 0755u);
  EXPECT_EQ(site_.read("DATA.HTM"), HtmlFormDocument(DataForm(true), "DATA.HTM", "$DATA.exe"));
  EXPECT_NE(site_.read("DATA.HTM").find("ACTION=\"/SCRIPTS/ODBC/$DATA.exe?Backend.exe\""),
            std::string::npos);
  EXPECT_NE(settings_.read("wizard.ini").find("[DATA.HTM]\n"), std::string::npos);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(FormSaver, OpenFormUsesTheSharedGatewayAndCopiesNothing) {
  ASSERT_TRUE(SaveFormToDisk(DataForm(false), site_.path() + "DATA.HTM", gateway(), ini(), ui_));
  EXPECT_NE(site_.read("DATA.HTM").find("ACTION=\"/SCRIPTS/ODBC/Relay.exe?Backend.exe\""),
            std::string::npos);
  EXPECT_EQ(ModeOf(site_.path() + "$DATA.exe"), 0u);
  EXPECT_EQ(ModeOf(site_.path() + "Relay.exe"), 0u);
}

TEST_F(FormSaver, MissingGatewayStopsBeforeTheDocument) {
  site_.write("DATA.HTM", "the form saved before");
  ui_.acknowledge("Cannot Find Relay.exe in /opt/forms/ Directory");
  EXPECT_FALSE(
      SaveFormToDisk(DataForm(true), site_.path() + "DATA.HTM", {"", "/opt/forms/"}, ini(), ui_));
  EXPECT_EQ(ui_.prompts.at(0).title, "Velquin Formsmith");
  EXPECT_EQ(ui_.lastStatus(), "Not saved. Cannot Find Relay.exe in /opt/forms/ Directory");
  EXPECT_EQ(site_.read("DATA.HTM"), "the form saved before");
  // The description was written first.
  EXPECT_NE(settings_.read("wizard.ini").find("SECURE=TRUE\n"), std::string::npos);
}

TEST_F(FormSaver, FailedWriteIsToldAndLeavesNoPartialDocument) {
  ui_.acknowledge("Path not found");
  EXPECT_FALSE(
      SaveFormToDisk(DataForm(false), site_.path() + "gone/DATA.HTM", gateway(), ini(), ui_));
  EXPECT_EQ(ModeOf(site_.path() + "gone"), 0u);
}

TEST_F(FormSaver, UnwritableDescriptionStopsTheSaveBeforeAnythingIsWritten) {
  std::string badIni = settings_.path() + "missing/wizard.ini";
  const std::string why = "The form description could not be written to " + badIni + ".";
  ui_.acknowledge(why);
  EXPECT_FALSE(SaveFormToDisk(DataForm(true), site_.path() + "DATA.HTM", gateway(), badIni, ui_));
  EXPECT_EQ(ui_.lastStatus(), "Not saved. " + why);
  EXPECT_EQ(ModeOf(site_.path() + "DATA.HTM"), 0u);
  EXPECT_EQ(ModeOf(site_.path() + "$DATA.exe"), 0u);
}

TEST_F(FormSaver, AColumnNameThatWouldAddLinesStopsTheSaveAndKeepsTheLastOne) {
  // The form saved before, with its description.
  ASSERT_TRUE(SaveFormToDisk(DataForm(true), site_.path() + "DATA.HTM", gateway(), ini(), ui_));
  const std::string document = site_.read("DATA.HTM");
  const std::string description = settings_.read("wizard.ini");
  const std::string gatewayCopy = site_.read("$DATA.exe");
  programDir_.write("Relay.exe", "a newer gateway");

  FormSpec spec = DataForm(true);
  spec.fields.push_back(testing::TestField("x\r\nPWD=STOLEN\r\n[other.htm]\r\nConnection=DSN=evil",
                                           "Evil", "50", 1200, 2160));
  const std::string why =
      "The form description could not be written to " + ini() +
      ": the column name \"x\\r\\nPWD=STOLEN\\r\\n[other.htm]\\r\\nConnection=DSN=evil\""
      " holds a line break or NUL.";
  ui_.acknowledge(why);
  EXPECT_FALSE(SaveFormToDisk(spec, site_.path() + "DATA.HTM", gateway(), ini(), ui_));
  EXPECT_EQ(ui_.prompts.at(0).title, "Velquin Formsmith");
  EXPECT_EQ(ui_.lastStatus(), "Not saved. " + why);
  EXPECT_EQ(settings_.read("wizard.ini"), description);
  EXPECT_EQ(site_.read("DATA.HTM"), document);
  EXPECT_EQ(site_.read("$DATA.exe"), gatewayCopy);
}

}  // namespace
}  // namespace velquin::formsmith
