/*
 * Checks how ChooseSaveFile turns the answers of a prompt into a path, with scripted answers and
 * once with the real file dialog.
 */
#include "formsmith/layout/save_as_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"

namespace velquin::formsmith {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// The position is kept inside the lambda, hence mutable. Once the answers run out it returns "",
// so repeated asking ends as a cancel.
SaveFilePrompt Typing(std::vector<std::string> answers) {
  return [answers, next = size_t{0}](const std::string&) mutable {
    return next < answers.size() ? answers[next++] : std::string();
  };
}

TEST(SaveAsDialog, AddsHtmWhenNoExtensionIsTyped) {
  TempDir dir;
  ScriptedInteraction ui;
  EXPECT_EQ(ChooseSaveFile(Typing({dir.Path() + "ORDERS"}), ui, dir.Path()),
            dir.Path() + "ORDERS.htm");
  EXPECT_EQ(ChooseSaveFile(Typing({dir.Path() + "orders.html"}), ui, dir.Path()),
            dir.Path() + "orders.html");
  EXPECT_EQ(ChooseSaveFile(Typing({""}), ui, dir.Path()), "");
}

TEST(SaveAsDialog, AsksBeforeReplacing) {
  TempDir dir;
  dir.Write("ORDERS.htm", "old");
  ScriptedInteraction ui;
  ui.Reply(Answer::No, "ORDERS.htm already exists.\nDo you want to replace it?");
  // ORDERS becomes ORDERS.htm, which exists; after No the prompt is asked again and gives NEW.
  EXPECT_EQ(ChooseSaveFile(Typing({dir.Path() + "ORDERS", dir.Path() + "NEW"}), ui, dir.Path()),
            dir.Path() + "NEW.htm");
  EXPECT_EQ(ui.prompts.at(0).title, "Save As");
  EXPECT_EQ(ui.prompts.at(0).buttons, MessageButtons::YesNo);

  ui.Reply(Answer::Yes, "ORDERS.htm already exists.\nDo you want to replace it?");
  EXPECT_EQ(ChooseSaveFile(Typing({dir.Path() + "ORDERS.htm"}), ui, dir.Path()),
            dir.Path() + "ORDERS.htm");
}

TEST(SaveAsDialog, FileDialogShowsHtmlFilesAndGivesTheTypedName) {
  TempDir dir;
  ScriptedInteraction ui;
  QStringList filters;
  // The modal dialog blocks the call below, so this is queued first and runs inside the dialog's
  // own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    dialog->selectFile("form");
    // QFileDialog makes accept() protected, so it is called through QDialog; being virtual, it
    // still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(ChooseSaveFile(FileDialogPrompt(nullptr), ui, dir.Path()), dir.Path() + "form.htm");
  EXPECT_EQ(filters, QStringList{"HTML Files (*.htm *.html)"});
}

}  // namespace
}  // namespace velquin::formsmith
