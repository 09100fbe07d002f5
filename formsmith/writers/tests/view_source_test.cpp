/*
 * Checks which program is chosen to open a saved document, and with which arguments, by really
 * starting one. The fixture gives each test a temporary tree for settings, desktop files and PATH,
 * with a shell script in it that plays the editor and writes its arguments to a file. A test names
 * that script in a setting, a desktop entry, a variable or a PATH link, then calls ViewHtmlSource.
 * The editor is not waited for, so RecordedArguments polls for the script's file.
 */
#include "formsmith/writers/view_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>

#include "formsmith/writers/desktop_text_editor.h"
#include "formsmith/writers/formsmith_settings.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"

namespace velquin::formsmith {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// Points the settings directory and every XDG folder into a temporary tree.
class ViewSource : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"VELQUIN_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
          "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP", "VISUAL", "EDITOR", "PATH"}) {
      const char* old = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so that TearDown can unset
      // it again instead of leaving it empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv("VELQUIN_SETTINGS_DIR", (root_.Path() + "settings").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_.Path() + "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root_.Path() + "etc-xdg").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_.Path() + "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_.Path() + "share").c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "Test", 1);
    // Nothing of this machine's: no editor alternative, no terminal, no
    // editor named by the user.
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    setenv("PATH", (root_.Path() + "path").c_str(), 1);
    ::mkdir((root_.Path() + "path").c_str(), 0755);
    // The arguments go to args.tmp first and are renamed to args, so a reader that sees args sees
    // all of it. PATH leads only to the test's own folder, hence the full path of mv. The space in
    // the script's name puts quoting to the test.
    recorder_ =
        root_.Write("bin/record editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + root_.Path() +
                                             "args.tmp'\n/bin/mv '" + root_.Path() + "args.tmp' '" +
                                             root_.Path() + "args'\n");
    ::chmod(recorder_.c_str(), 0755);
    // The space in the folder name would show a document split in two as two recorded lines.
    document_ = root_.Write("site/My Forms/ORDERS.HTM", "<HTML>\r\n");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  // What the recording editor was started with, one argument a line.
  std::string RecordedArguments() {
    std::string path = root_.Path() + "args";
    // Waits up to 200 times 20 ms, about 4 seconds; after that the text returned equals no
    // expected arguments, so the test fails instead of hanging.
    for (int i = 0; i < 200; ++i) {
      if (::access(path.c_str(), F_OK) == 0) return root_.Read("args");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(editor not started)";
  }

  void WriteDesktopEntry(const std::string& dir, const std::string& id, const std::string& body) {
    root_.Write(dir + "/applications/" + id,
                "[Desktop Entry]\nType=Application\nName=Editor\n" + body);
  }

  TempDir root_;
  std::string recorder_, document_;
  std::map<std::string, std::optional<std::string>> saved_;
  ScriptedInteraction ui_;
};

TEST_F(ViewSource, NothingSavedYet) {
  ui_.Acknowledge("You need to save the current form before you can view its HTML source.");
  EXPECT_FALSE(ViewHtmlSource("", ui_));
  EXPECT_EQ(ui_.prompts.at(0).title, "Velquin Formsmith Studio");
  EXPECT_EQ(ui_.prompts.at(0).icon, MessageIcon::Stop);
}

TEST_F(ViewSource, SettingNamesTheEditorAndTheDocumentIsOneArgument) {
  // The path stands unquoted although it holds a space, so the whole setting has to be taken as
  // the program.
  root_.Write("settings/formsmith.ini", "[Settings]\nTextEditor=" + recorder_ + "\n");
  EXPECT_TRUE(ViewHtmlSource(document_, ui_));
  EXPECT_EQ(RecordedArguments(), document_ + "\n");
}

TEST_F(ViewSource, SettingMayCarryArgumentsOfItsOwn) {
  root_.Write("settings/formsmith.ini",
              "[Settings]\nTextEditor=\"" + recorder_ + "\" --readonly\n");
  EXPECT_TRUE(ViewHtmlSource(document_, ui_));
  EXPECT_EQ(RecordedArguments(), "--readonly\n" + document_ + "\n");
}

TEST_F(ViewSource, DesktopDefaultForPlainText) {
  WriteDesktopEntry("share", "term-editor.desktop", "Terminal=true\nExec=/bin/true %f\n");
  WriteDesktopEntry("share", "recorder.desktop", "Exec=\"" + recorder_ + "\" --new-window %F\n");
  // The candidates are tried in order: missing.desktop has no file and term-editor.desktop asks
  // for a terminal, so the third one is taken. The list's prefix is the desktop name Test from
  // SetUp in lower case.
  root_.Write(
      "config/test-mimeapps.list",
      "[Default Applications]\ntext/plain=missing.desktop;term-editor.desktop;recorder.desktop;\n");
  root_.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=other.desktop\n");
  // The field code %F is dropped from the command; the document is added later, by
  // TextEditorCommand.
  ASSERT_EQ(DesktopTextEditorCommand(), (std::vector<std::string>{recorder_, "--new-window"}));
  EXPECT_TRUE(ViewHtmlSource(document_, ui_));
  EXPECT_EQ(RecordedArguments(), "--new-window\n" + document_ + "\n");
}

TEST_F(ViewSource, DesktopCacheWhenNoDefaultIsSet) {
  WriteDesktopEntry("data", "recorder.desktop", "Exec=\"" + recorder_ + "\" %U\n");
  // The cache lies in share while the entry it names lies in data, so the name has to be looked up
  // across the data folders.
  root_.Write("share/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=recorder.desktop;\n");
  EXPECT_EQ(DesktopTextEditorCommand(), (std::vector<std::string>{recorder_}));
}

TEST_F(ViewSource, WithoutADesktopDefaultTheEnvironmentNamesTheEditor) {
  const std::string path = root_.Path() + "path/";
  // A wrong choice shows in the recorded arguments: /bin/false records nothing, and in the second
  // case the editor link would record the document without -n. In the last case the recorder plays
  // the terminal, so it sees -e and the editor's name before the document.
  struct Case {
    const char* what;
    std::optional<std::string> visual, editor;
    bool editorAlternative;  // "editor" on PATH
    bool terminal;           // "x-terminal-emulator" on PATH
    std::string arguments;   // as the recorder saw them
  } cases[] = {
      {"VISUAL", recorder_, "/bin/false", false, false, document_ + "\n"},
      {"EDITOR with an argument", std::nullopt, "'" + recorder_ + "' -n", true, false,
       "-n\n" + document_ + "\n"},
      {"an empty VISUAL counts as none", "", recorder_, false, false, document_ + "\n"},
      {"VISUAL names no program", "no-such-visual", recorder_, false, false, document_ + "\n"},
      {"the editor alternative", std::nullopt, std::nullopt, true, false, document_ + "\n"},
      {"in the terminal", std::nullopt, "/bin/true", false, true,
       "-e\n/bin/true\n" + document_ + "\n"},
  };
  for (const Case& c : cases) {
    // What the case before left is removed first; an old args file would be read at once as this
    // case's result.
    SCOPED_TRACE(c.what);
    ::unlink((root_.Path() + "args").c_str());
    ::unlink((path + "editor").c_str());
    ::unlink((path + "x-terminal-emulator").c_str());
    if (c.visual)
      setenv("VISUAL", c.visual->c_str(), 1);
    else
      unsetenv("VISUAL");
    if (c.editor)
      setenv("EDITOR", c.editor->c_str(), 1);
    else
      unsetenv("EDITOR");
    if (c.editorAlternative) {
      // The script holds its output paths in full, so it records to the same file when started
      // through a link.
      ASSERT_EQ(0, ::symlink(recorder_.c_str(), (path + "editor").c_str()));
    }
    if (c.terminal) {
      ASSERT_EQ(0, ::symlink(recorder_.c_str(), (path + "x-terminal-emulator").c_str()));
    }
    EXPECT_TRUE(ViewHtmlSource(document_, ui_));
    EXPECT_EQ(RecordedArguments(), c.arguments);
  }
  EXPECT_TRUE(ui_.prompts.empty());
}

TEST_F(ViewSource, TheDesktopDefaultComesBeforeTheEnvironment) {
  WriteDesktopEntry("data", "recorder.desktop", "Exec=\"" + recorder_ + "\" --from-desktop %f\n");
  root_.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=recorder.desktop\n");
  // If this were chosen, nothing would be recorded and the wait would run out.
  setenv("VISUAL", "/bin/false", 1);
  EXPECT_TRUE(ViewHtmlSource(document_, ui_));
  EXPECT_EQ(RecordedArguments(), "--from-desktop\n" + document_ + "\n");
}

TEST_F(ViewSource, NoEditorKnownIsTold) {
  // SetUp alone leaves no editor to find: no setting, no desktop entry, no variable and an empty
  // PATH folder.
  ui_.Acknowledge(
      "No text editor is known for plain text. Name one as TextEditor in the "
      "[Settings] section of " +
      root_.Path() + "settings/formsmith.ini.");
  EXPECT_FALSE(ViewHtmlSource(document_, ui_));
}

TEST_F(ViewSource, EditorThatCannotStartIsTold) {
  // A name is set here, so the command has two elements and passes the check for a known editor;
  // the failure comes from starting it.
  root_.Write("settings/formsmith.ini", "[Settings]\nTextEditor=no-such-editor-here\n");
  ui_.Acknowledge("Cannot start the text editor no-such-editor-here.");
  EXPECT_FALSE(ViewHtmlSource(document_, ui_));
}

TEST_F(ViewSource, DescriptionFolderIsASetting) {
  EXPECT_EQ(DescriptionFilePath(), root_.Path() + "settings/wizard.ini");
  root_.Write("settings/formsmith.ini", "[Settings]\nDescriptionFolder=/srv/gateway\n");
  EXPECT_EQ(DescriptionFilePath(), "/srv/gateway/wizard.ini");
  // The folder the web server names for the gateway comes first.
  setenv("VELQUIN_WIZARD_DIR", "/srv/forms", 1);
  EXPECT_EQ(DescriptionFilePath(), "/srv/forms/wizard.ini");
  // SetUp does not save this variable, so TearDown would not remove it. EXPECT_EQ goes on after a
  // failure, so this line is still reached.
  unsetenv("VELQUIN_WIZARD_DIR");
}

}  // namespace
}  // namespace velquin::formsmith
