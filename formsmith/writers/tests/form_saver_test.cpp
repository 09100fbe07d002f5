/*
 * Tests SaveFormToDisk(), which can write three things: the HTML document, a private gateway copy
 * beside it for a password form, and a section of the description file. The fixture keeps program,
 * site and settings in separate temporary folders, so each result can be checked by itself, while
 * ScriptedInteraction records the prompts and status texts. Successful saves are compared with
 * HtmlFormDocument() or searched for the expected action. The failing ones share one rule:
 * whichever part fails, earlier results stay as they were and the user is told why.
 */
#include "formsmith/writers/form_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "formsmith/writers/html_form_writer.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "test_field.h"

namespace velquin::formsmith {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

const char kRelayFixture[] = "#!/bin/sh\necho fixture gateway\n";

// The argument decides whether the form requires a password, and with it the private gateway; the
// connection's own password stays empty.
FormSpec DataForm(bool password) {
  FormSpec spec;
  spec.fields = {testing::TestField("ID", "Id", " 16", 750, 2160)};
  spec.actionName = "Find";
  spec.passwordRequired = password;
  spec.tableName = "data";
  spec.connection = {true, "DSN=Shop;", "Shop", "", ""};
  return spec;
}

// 0 stands for a path that cannot be examined, and the tests use it as "does not exist".
mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The order in which a folder is listed is unspecified, so the names are sorted to make them
// comparable with a fixed list.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FormSaver : public ::testing::Test {
 protected:
  // The source needs its execute bits, because GatewayCopy takes the copy's from there.
  void SetUp() override {
    relay_ = programDir_.Write("Relay.exe", kRelayFixture);
    ::chmod(relay_.c_str(), 0755);
  }
  GatewayLocation Gateway() const { return {relay_, programDir_.Path()}; }
  std::string Ini() const { return settings_.Path() + "wizard.ini"; }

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
  std::string doc = site_.Path() + "DATA.HTM";
  // An older copy without execute bits is replaced and made runnable.
  site_.Write("$DATA.exe", "old");
  ::chmod((site_.Path() + "$DATA.exe").c_str(), 0644);

  ASSERT_TRUE(SaveFormToDisk(DataForm(true), doc, Gateway(), Ini(), ui_));
  EXPECT_EQ(site_.Read("$DATA.exe"), kRelayFixture);
  // 0644 from the older copy joined with the source's execute bits 0111 gives 0755.
  EXPECT_EQ(ModeOf(site_.Path() + "$DATA.exe"), 0755u);
  EXPECT_EQ(site_.Read("DATA.HTM"), HtmlFormDocument(DataForm(true), "DATA.HTM", "$DATA.exe"));
  EXPECT_NE(site_.Read("DATA.HTM").find("ACTION=\"/SCRIPTS/ODBC/$DATA.exe?Backend.exe\""),
            std::string::npos);
  EXPECT_NE(settings_.Read("wizard.ini").find("[DATA.HTM]\n"), std::string::npos);
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(FormSaver, OpenFormUsesTheSharedGatewayAndCopiesNothing) {
  ASSERT_TRUE(SaveFormToDisk(DataForm(false), site_.Path() + "DATA.HTM", Gateway(), Ini(), ui_));
  EXPECT_NE(site_.Read("DATA.HTM").find("ACTION=\"/SCRIPTS/ODBC/Relay.exe?Backend.exe\""),
            std::string::npos);
  // Neither a private copy nor the shared program itself may turn up in the site folder.
  EXPECT_EQ(ModeOf(site_.Path() + "$DATA.exe"), 0u);
  EXPECT_EQ(ModeOf(site_.Path() + "Relay.exe"), 0u);
}

TEST_F(FormSaver, WithoutAConnectionTheDocumentIsWrittenWithoutADescription) {
  FormSpec spec = DataForm(false);
  spec.connection.connected = false;
  ASSERT_TRUE(SaveFormToDisk(spec, site_.Path() + "DATA.HTM", Gateway(), Ini(), ui_));
  EXPECT_EQ(site_.Read("DATA.HTM"), HtmlFormDocument(spec, "DATA.HTM", "Relay.exe"));
  // Without a connection there is nothing to describe, so not even an empty wizard.ini is made.
  EXPECT_EQ(ModeOf(Ini()), 0u);
}

TEST_F(FormSaver, MissingGatewayStopsBeforeTheDocument) {
  // An earlier document is put there to show that the gateway is looked for before the document is
  // replaced.
  site_.Write("DATA.HTM", "the form saved before");
  ui_.Acknowledge("Cannot Find Relay.exe in /opt/forms/ Directory");
  EXPECT_FALSE(
      SaveFormToDisk(DataForm(true), site_.Path() + "DATA.HTM", {"", "/opt/forms/"}, Ini(), ui_));
  EXPECT_EQ(ui_.prompts.at(0).title, "Velquin Formsmith");
  EXPECT_EQ(ui_.LastStatus(), "Not saved. Cannot Find Relay.exe in /opt/forms/ Directory");
  EXPECT_EQ(site_.Read("DATA.HTM"), "the form saved before");
  EXPECT_EQ(ModeOf(Ini()), 0u) << "no description without its form";
}

TEST_F(FormSaver, FailedWriteIsToldAndLeavesNoPartialDocument) {
  ui_.Acknowledge("Path not found");
  EXPECT_FALSE(
      SaveFormToDisk(DataForm(false), site_.Path() + "gone/DATA.HTM", Gateway(), Ini(), ui_));
  EXPECT_EQ(ModeOf(site_.Path() + "gone"), 0u);
}

TEST_F(FormSaver, UnwritableDescriptionStopsTheSaveBeforeAnythingIsWritten) {
  std::string badIni = settings_.Path() + "missing/wizard.ini";
  const std::string why = "The form description could not be written to " + badIni + ".";
  ui_.Acknowledge(why);
  // Gateway and site are both usable here, so the two absent files show that a failing description
  // holds them back.
  EXPECT_FALSE(SaveFormToDisk(DataForm(true), site_.Path() + "DATA.HTM", Gateway(), badIni, ui_));
  EXPECT_EQ(ui_.LastStatus(), "Not saved. " + why);
  EXPECT_EQ(ModeOf(site_.Path() + "DATA.HTM"), 0u);
  EXPECT_EQ(ModeOf(site_.Path() + "$DATA.exe"), 0u);
}

// A save that fails at any part leaves the form saved before and its
// description as they were: the description never tells of fields that the
// form on the site does not have.
TEST_F(FormSaver, AFailedPartLeavesTheFormAndItsDescriptionAsSavedBefore) {
  ASSERT_TRUE(SaveFormToDisk(DataForm(true), site_.Path() + "DATA.HTM", Gateway(), Ini(), ui_));
  const std::string description = settings_.Read("wizard.ini");
  const std::string document = site_.Read("DATA.HTM");
  // A folder under the target's name cannot be replaced by a file. Unlike cleared permission bits,
  // this also stops a save run as root.
  TempDir copyBlocked, documentBlocked;
  ASSERT_EQ(0, ::mkdir((copyBlocked.Path() + "$DATA.exe").c_str(), 0755));
  ASSERT_EQ(0, ::mkdir((documentBlocked.Path() + "DATA.HTM").c_str(), 0755));
  struct Case {
    const char* what;
    std::string path;
    GatewayLocation gateway;
    bool password;
  };
  // Each case breaks a single part. The password flag is set just where the gateway copy is the
  // part that fails, since a form without it copies nothing.
  const Case cases[] = {
      {"no gateway to copy", site_.Path() + "DATA.HTM", {"", "/opt/forms/"}, true},
      {"a missing folder", site_.Path() + "gone/DATA.HTM", Gateway(), false},
      {"a gateway copy that cannot be written", copyBlocked.Path() + "DATA.HTM", Gateway(), true},
      {"a document that cannot be written", documentBlocked.Path() + "DATA.HTM", Gateway(), false},
  };
  for (const Case& c : cases) {
    FormSpec spec = DataForm(c.password);
    // The second field makes the new document and description differ from the saved ones; without
    // it an unwanted write would go unnoticed.
    spec.fields.push_back(testing::TestField("QTY", "Qty", "10", 1200, 2160));
    // A new one for each case, so that the status read below belongs to this save.
    ScriptedInteraction ui;
    ui.Reply(Answer::Ok);
    EXPECT_FALSE(SaveFormToDisk(spec, c.path, c.gateway, Ini(), ui)) << c.what;
    EXPECT_EQ(0u, ui.LastStatus().find("Not saved. ")) << c.what << ": " << ui.LastStatus();
    EXPECT_EQ(settings_.Read("wizard.ini"), description) << c.what;
    EXPECT_EQ(site_.Read("DATA.HTM"), document) << c.what;
  }
  EXPECT_EQ(ModeOf(copyBlocked.Path() + "DATA.HTM"), 0u) << "no form without its gateway";
  // Nor a new copy left behind.
  EXPECT_EQ(NamesIn(site_.Path()), (std::vector<std::string>{"$DATA.exe", "DATA.HTM"}));
  EXPECT_EQ(NamesIn(copyBlocked.Path()), std::vector<std::string>{"$DATA.exe"});
  EXPECT_EQ(NamesIn(documentBlocked.Path()), std::vector<std::string>{"DATA.HTM"});
}

TEST_F(FormSaver, AColumnNameThatWouldAddLinesStopsTheSaveAndKeepsTheLastOne) {
  // The form saved before, with its description.
  ASSERT_TRUE(SaveFormToDisk(DataForm(true), site_.Path() + "DATA.HTM", Gateway(), Ini(), ui_));
  const std::string document = site_.Read("DATA.HTM");
  const std::string description = settings_.Read("wizard.ini");
  const std::string gatewayCopy = site_.Read("$DATA.exe");
  // The source now differs from the copy on the site, so refreshing the copy in a refused save
  // would show.
  programDir_.Write("Relay.exe", "a newer gateway");

  FormSpec spec = DataForm(true);
  spec.fields.push_back(testing::TestField("x\r\nPWD=STOLEN\r\n[other.htm]\r\nConnection=DSN=evil",
                                           "Evil", "50", 1200, 2160));
  // The refusal comes from the description, yet it has to hold back the document and the gateway
  // copy too. Its text reaches the prompt unchanged and the status behind "Not saved. ".
  const std::string why =
      "The form description could not be written to " + Ini() +
      ": the column name \"x\\r\\nPWD=STOLEN\\r\\n[other.htm]\\r\\nConnection=DSN=evil\""
      " holds a line break or NUL.";
  ui_.Acknowledge(why);
  EXPECT_FALSE(SaveFormToDisk(spec, site_.Path() + "DATA.HTM", Gateway(), Ini(), ui_));
  EXPECT_EQ(ui_.prompts.at(0).title, "Velquin Formsmith");
  EXPECT_EQ(ui_.LastStatus(), "Not saved. " + why);
  EXPECT_EQ(settings_.Read("wizard.ini"), description);
  EXPECT_EQ(site_.Read("DATA.HTM"), document);
  EXPECT_EQ(site_.Read("$DATA.exe"), gatewayCopy);
}

}  // namespace
}  // namespace velquin::formsmith
