// Take Picture and Recall Picture: the snapshot written from a traversed
// tree, its picture in the recall window, and the window's Print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/date_text.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_user_interaction.h"
#include "platform/testing/find_control.h"
#include "platform/testing/modal_window.h"
#include "platform/testing/pdf_text.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"
#include "platform/twips.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/recall_picture.h"
#include "webtrail/dialogs/recall_window.h"
#include "webtrail/dialogs/snapshot_recall.h"
#include "webtrail/dialogs/take_snapshot.h"
#include "webtrail/dialogs/tests/no_fetcher.h"
#include "webtrail/dialogs/tests/scripted_file_dialog.h"
#include "webtrail/engine/snapshots/snapshot_recall.h"
#include "webtrail/engine/traversal/traversal.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::Control;
using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;
using velquin::testing::WhenModalShown;

// Text after the last ending counts as a line only if there is some: "a\r\nb\r\n" gives two lines,
// "a\r\nb" also two, and an empty text none.
std::vector<std::string> SplitLines(const std::string& text, const std::string& ending) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(ending, at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + ending.size();
  }
  return lines;
}

// Builds one snapshot record of eleven lines, each ended by CR LF, in the form that TakeSnapshot
// writes. Protocol, Host and Editor stay empty and Parsed is 0, so tests vary just the fields that
// the picture depends on.
std::string Block(const std::string& location, const std::string& name, int parent, int level,
                  int size, const std::string& created, int validated) {
  // Numbers have a place for the sign in front and a blank behind: 0 becomes " 0 " and -1 becomes
  // "-1 ".
  auto number = [](int n) { return (n >= 0 ? " " : "") + std::to_string(n) + " "; };
  return "Protocol=\r\nHost=\r\nLocation=" + location + "\r\nName=" + name +
         "\r\nParent=" + number(parent) + "\r\nLevel=" + number(level) +
         "\r\nSize=" + number(size) + "\r\nCreated=" + created +
         "\r\nEditor=\r\nValidated=" + number(validated) + "\r\nParsed= 0 \r\n";
}

// Holds a link tree and the two commands that work on it. The tree is empty until Traverse() fills
// table_ and rows_; recall tests can do without it, because they write their snapshot files by
// hand with Block().
class SnapshotCommandsTest : public ::testing::Test {
 protected:
  // Gives three rows: index.htm, a.htm and b.gif. The image is not written to the folder, so its
  // link is broken. The statuses of the traversal are cleared so that a test compares just those
  // of the command it runs.
  void Traverse() {
    tmp_.Write("www/index.htm", "<a href=\"a.htm\">a</a> <img src=\"b.gif\">");
    tmp_.Write("www/a.htm", "no links");
    traversal_.SetDataDirectory(tmp_.Path() + "www/");
    traversal_.TraverseLinks("index.htm", TraversalMode::Local);
    ui_.statuses.clear();
  }
  // The path is queued behind answers that are still waiting, so files_.answers must be empty here
  // for the dialog to return this path. The window still belongs to recall_, and a later close
  // makes the pointer invalid.
  RecallWindow* Recall(const std::string& path) {
    files_.answers.push_back(path);
    recall_.recallSnapshot(RecallMode::Display);
    return recall_.window();
  }

  TempDir tmp_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  ExtensionMap map_;
  NoFetcher fetcher_;
  // Works on the table, rows and fetcher declared above, which must therefore be constructed first
  // and destroyed last.
  LinkTraversal traversal_{ui_, table_, rows_, fetcher_};
  ScriptedFileDialog files_;
  PrinterChoice printers_{[] { return QString(); }};
  // The function from files_.Prompt() holds the address of files_, so files_ is declared earlier
  // and must outlive this member.
  SnapshotRecall recall_{ui_, printers_, nullptr, files_.Prompt()};
};

// Without Traverse() there are no rows. The message must come before the file dialog, which the
// empty request list shows.
TEST_F(SnapshotCommandsTest, TakePictureNeedsATree) {
  ui_.Acknowledge("Must Load a Link Tree first by selecting a Root URL");
  TakeSnapshot(nullptr, table_, rows_, map_, ui_, files_.Prompt());
  EXPECT_EQ("Snapshot", ui_.prompts.back().title);
  EXPECT_EQ(MessageButtons::Ok, ui_.prompts.back().buttons);
  EXPECT_TRUE(files_.requests.empty());
}

// Each row is saved as eleven lines, so three rows make 3 * 11 = 33.
TEST_F(SnapshotCommandsTest, ThreeRowsGiveThirtyThreeLines) {
  Traverse();
  ASSERT_EQ(3, rows_.RowCount());
  const std::string path = tmp_.Path() + "tree.SNP";
  files_.answers = {path};
  TakeSnapshot(nullptr, table_, rows_, map_, ui_, files_.Prompt());
  ASSERT_EQ(1u, files_.requests.size());
  EXPECT_EQ(FileDialogRequest::Kind::Save, files_.requests[0].kind);
  EXPECT_EQ("Take Picture", files_.requests[0].title);
  EXPECT_EQ("Snapshots (*.SNP)|*.SNP|All Files(*.*)|*.*", files_.requests[0].filterList);
  EXPECT_EQ(
      (std::vector<std::string>{"Saving Picture of Link Tree in " + path + "...", "Done Saving"}),
      ui_.statuses);
  const std::string text = tmp_.Read("tree.SNP");
  // The last line must be ended too. SplitLines would give the same count without that ending, so
  // it is tested separately.
  ASSERT_EQ("\r\n", text.substr(text.size() - 2));
  const std::vector<std::string> lines = SplitLines(text, "\r\n");
  ASSERT_EQ(33u, lines.size());
  const char* keys[] = {"Protocol", "Host",    "Location", "Name",      "Parent", "Level",
                        "Size",     "Created", "Editor",   "Validated", "Parsed"};
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(std::string(keys[i % 11]) + "=", lines[i].substr(0, lines[i].find('=') + 1)) << i;
  EXPECT_EQ("Name=index.htm", lines[3]);
  // The root has no parent, which is stored as -1, and the minus sign takes the place of the blank
  // that stands before 0 in the next line.
  EXPECT_EQ("Parent=-1 ", lines[4]);
  EXPECT_EQ("Level= 0 ", lines[5]);
  EXPECT_EQ("Name=a.htm", lines[14]);
  EXPECT_EQ("Name=b.gif", lines[25]);
  EXPECT_EQ("Validated= 1 ", lines[31]) << "b.gif does not exist";
}

TEST_F(SnapshotCommandsTest, TakePictureCancelledOrFailingKeepsWhatStood) {
  Traverse();
  // An empty answer cancels the dialog. No status may appear, since saving has not begun.
  files_.answers = {""};
  TakeSnapshot(nullptr, table_, rows_, map_, ui_, files_.Prompt());
  EXPECT_TRUE(ui_.statuses.empty());

  // The folder "gone" does not exist, so the file cannot be created. The status set before the
  // attempt stays, and "Done Saving" must not follow it.
  const std::string path = tmp_.Path() + "gone/tree.snp";
  files_.answers = {path};
  ui_.Reply(Answer::Ok, "ERROR 76: Path not found (" + path + ")");
  TakeSnapshot(nullptr, table_, rows_, map_, ui_, files_.Prompt());
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts.back().icon);
  EXPECT_EQ("Saving Picture of Link Tree in " + path + "...", ui_.LastStatus());
}

TEST_F(SnapshotCommandsTest, EmptySnapshotShowsTheHeaderOnly) {
  const std::string path = tmp_.Write("empty.snp", "");
  RecallWindow* window = Recall(path);
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(FileDialogRequest::Kind::Open, files_.requests[0].kind);
  EXPECT_EQ("Recall Snapshot of Link Tree", files_.requests[0].title);
  EXPECT_EQ("Views(*.SNP)|*.SNP|All Files(*.*)|*.*", files_.requests[0].filterList);
  EXPECT_EQ((std::vector<std::string>{"Recalling Picture of Link Tree...", "Recalled Picture"}),
            ui_.statuses);
  // The file is written during the test, so the date in the expected header is read back from the
  // file instead of being a fixed text.
  std::time_t saved = 0;
  ASSERT_FALSE(SnapshotSavedTime(path, saved));
  EXPECT_EQ(
      (std::vector<std::string>{
          "Snapshot of Link Tree saved as " + path + " Saved: " + GeneralDateText(saved), ""}),
      window->snapshotPicture()->lines());
  EXPECT_EQ("frmRecall", window->objectName());
  EXPECT_EQ("Recall SnapShot", window->windowTitle());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(15000, window->snapshotPicture()->widthTwips());
  EXPECT_EQ(5535, window->snapshotPicture()->heightTwips());
  QScrollBar* across = Control<QScrollBar>(*window, "HScroll1");
  QScrollBar* down = Control<QScrollBar>(*window, "VScroll1");
  ASSERT_TRUE(across && down);
  EXPECT_TRUE(across->isEnabled());
  // The range is the width of the sheet less the visible part, plus one: 15000 - 7335 + 1 = 7666.
  // Down the page the sheet is as tall as its view, so the same sum gives 1 and the bar is
  // disabled.
  EXPECT_EQ(7666, across->maximum());
  EXPECT_FALSE(down->isEnabled());
  EXPECT_EQ(1, down->maximum());
  EXPECT_EQ(7335, across->pageStep());
  EXPECT_EQ(10, down->singleStep());

  // The header is drawn in the first line; below it the sheet is white.
  const QImage sheet = window->snapshotPicture()->grab().toImage();
  const int line = window->snapshotPicture()->fontMetrics().height();
  // Counts the pixels darker than mid-grey over the full width, from row top up to but not
  // including row bottom.
  auto darkPixels = [&sheet](int top, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < sheet.width(); ++x) dark += qGray(sheet.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(darkPixels(0, line), 50);
  EXPECT_EQ(0, darkPixels(line + 2, sheet.height()));

  // The bar counts in twips and the widget moves in pixels: 1500 twips at 15 to the pixel shift
  // the sheet 100 pixels to the left.
  across->setValue(1500);
  EXPECT_EQ(-100, window->snapshotPicture()->x());
}

TEST_F(SnapshotCommandsTest, RecordPicturesOfEachKind) {
  // The four records differ in what the picture must treat differently: a root with size and date,
  // a deep row without either, a row named "<default>", and a broken link.
  const std::string path =
      tmp_.Write("kinds.snp", Block("/srv/www/", "index.htm", -1, 0, 1234, "today", -1) +
                                  Block("/srv/www/a/b/", "deep.htm", 2, 3, 0, "", -1) +
                                  Block("/srv/www/sub/", "<default>", 0, 1, 55, "x", 0) +
                                  Block("/srv/www/", "gone.htm", 0, 1, 0, "", 1));
  RecallWindow* window = Recall(path);
  const std::vector<std::string>& lines = window->snapshotPicture()->lines();
  ASSERT_EQ(6u, lines.size());
  EXPECT_EQ("", lines[1]) << "an empty line under the header";
  // A row reads as one " ." for each level, then location and name, then size and date. Level 3
  // gives " . . .", a size of 0 is left out, "<default>" shows the location alone, and Validated 1
  // puts *BROKEN* in place of size and date.
  EXPECT_EQ("/srv/www/index.htm 1234  today", lines[2]);
  EXPECT_EQ(" . . ./srv/www/a/b/deep.htm ", lines[3]);
  EXPECT_EQ(" ./srv/www/sub/ 55  x", lines[4]);
  EXPECT_EQ(" ./srv/www/gone.htm *BROKEN*", lines[5]);
}

TEST_F(SnapshotCommandsTest, LongSnapshotGrowsSoThatEveryLineCanBeReached) {
  // Eighty rows are more than the first height of 5535 twips holds, and the row with i == 40 has a
  // folder name of 300 letters to pass the first width as well.
  std::string blocks;
  for (int i = 0; i < 80; ++i)
    blocks +=
        Block("/srv/www/" + std::string(i == 40 ? 300 : 1, 'd') + "/", "p.htm", 0, 2, 0, "", -1);
  RecallWindow* window = Recall(tmp_.Write("long.snp", blocks));
  const RecallPicture& picture = *window->snapshotPicture();
  EXPECT_EQ(82u, picture.lines().size());
  // There must be room for one more line below the drawing position, or the last row would be cut
  // off.
  EXPECT_GE(picture.heightTwips(), picture.currentY() + picture.lineHeightTwips());
  // Growing from 5535 by hundreds leaves the last two digits at 35, whatever the number of steps.
  EXPECT_EQ(0, picture.heightTwips() % 100 - 5535 % 100) << "grown in steps of 100";
  EXPECT_GT(picture.widthTwips(), 15000) << "the long line fits";
  QScrollBar* down = Control<QScrollBar>(*window, "VScroll1");
  ASSERT_NE(nullptr, down);
  EXPECT_TRUE(down->isEnabled());
  EXPECT_EQ(picture.heightTwips() - 5535 + 1, down->maximum());
  // With the bar at its end the lower edge of the sheet must have come up into the frame; one
  // pixel is allowed for rounding between twips and pixels.
  down->setValue(down->maximum());
  EXPECT_LE(picture.geometry().bottom(), Control<QFrame>(*window, "picBorder")->height() + 1);
}

// A window is at most QWIDGETSIZE_MAX pixels tall: rows below that could
// never be scrolled to. A font this large makes a few hundred rows pass it.
TEST_F(SnapshotCommandsTest, MoreRowsThanThePictureHoldsShowThoseItHoldsAndAreTold) {
  // This first recall just provides a picture whose font can be changed. The reference is used
  // again after the second recall, so the window and its picture must be the same ones then.
  const std::string one = tmp_.Write("one.snp", Block("/srv/www/", "index.htm", -1, 0, 0, "", -1));
  RecallPicture& picture = *Recall(one)->snapshotPicture();
  QFont huge = picture.font();
  // At 16000 pixels a line, the limit of 16,777,215 pixels is reached after about 1048 rows. The
  // true line height depends on the font, so the test asks only for a value between 100 and 2000.
  huge.setPixelSize(16000);
  picture.setFont(huge);
  const int most = picture.mostLines();
  ASSERT_GT(most, 100);
  ASSERT_LT(most, 2000);
  std::string blocks = Block("/srv/www/", "index.htm", -1, 0, 0, "", -1);
  // With the root this makes most + 11 records, more than the picture can take.
  for (int i = 0; i < most + 10; ++i) blocks += Block("/srv/www/", "p.htm", 0, 1, 0, "", -1);
  const std::string path = tmp_.Write("many.snp", blocks);
  // The rows held: those that leave the header, the empty line under it and
  // a line of room below.
  const int64_t stopLine = (most - 3) * 11;
  ui_.Reply(Answer::Ok, "ERROR 1003: More rows than the picture holds (line " +
                            std::to_string(stopLine) + " of " + path + ")");
  Recall(path);
  // The rows held plus the header and the empty line under it: (most - 3) + 2 = most - 1.
  EXPECT_EQ(static_cast<size_t>(most - 1), picture.lines().size());
  // Its pixels are those of its twips: the sheet is taller than 22,369,621
  // twips, whose pixels overflowed a 32-bit product.
  const int rows = static_cast<int>(picture.lines().size());
  const int linePixels = picture.fontMetrics().height();
  EXPECT_GE(picture.height(), rows * linePixels) << "every row can be seen";
  // Line i starts at i times the line height, counted from 0, so the last of the rows has rows - 1
  // lines above it.
  EXPECT_EQ((rows - 1) * linePixels, picture.lineRect(rows - 1).top());
  EXPECT_LE(picture.lineRect(rows - 1).bottom(), picture.height());
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
}

TEST_F(SnapshotCommandsTest, BadFileIsToldAndWhatWasDrawnStays) {
  std::string text = Block("/srv/www/", "index.htm", -1, 0, 10, "", -1) +
                     Block("/srv/www/", "next.htm", 0, 1, 10, "", -1);
  text.replace(text.rfind("Parsed= 0 "), 10, "Parsed=yes");
  const std::string path = tmp_.Write("bad.snp", text);
  ui_.Reply(Answer::Ok, "ERROR 13: Type mismatch (line 22 of " + path + ")");
  RecallWindow* window = Recall(path);
  EXPECT_EQ("Webtrail", ui_.prompts.back().title);
  EXPECT_EQ(MessageIcon::None, ui_.prompts.back().icon);
  EXPECT_EQ("Recalling Picture of Link Tree...", ui_.LastStatus());
  // Header, empty line and the first record. The second record is not drawn, as it fails on its
  // last line.
  EXPECT_EQ(3u, window->snapshotPicture()->lines().size());

  // Cancelling the next recall leaves the window as it was.
  files_.answers = {""};
  recall_.recallSnapshot(RecallMode::Display);
  EXPECT_EQ(window, recall_.window());
  EXPECT_EQ(3u, window->snapshotPicture()->lines().size());
  EXPECT_EQ(path, recall_.recalledFile());
}

TEST_F(SnapshotCommandsTest, PrintPrintsTheRecalledFileNotTheNewOne) {
  Traverse();
  const std::string recalled =
      tmp_.Write("recalled.snp", Block("/srv/old/", "old.htm", -1, 0, 77, "then", -1) +
                                     Block("/srv/old/", "lost.htm", 0, 1, 0, "", 1));
  RecallWindow* window = Recall(recalled);
  // Saving another snapshot after the recall must not change what Print uses. The new file holds
  // index.htm from Traverse(), a name that the recalled file lacks, which tells the two apart in
  // the printed text.
  files_.answers = {tmp_.Path() + "new.snp"};
  TakeSnapshot(nullptr, table_, rows_, map_, ui_, files_.Prompt());

  const std::string pdf = tmp_.Path() + "printed.pdf";
  // Sends the printout to a file whose text can be read back, so that no printer is needed.
  printers_.choosePdfFile(pdf);
  Control<QPushButton>(*window, "cmdPrint")->click();
  const testing::ProgramRun run = testing::ReadPdfText(pdf, {"-layout"});
  ASSERT_EQ(0, run.status) << run.err;
  // The header names the file, and a long name goes on over the next printed line.
  std::string printed = run.out;
  std::erase(printed, '\n');
  EXPECT_NE(std::string::npos, printed.find("Snapshot of Link Tree saved as " + recalled))
      << run.out;
  EXPECT_NE(std::string::npos, run.out.find("/srv/old/old.htm 77 then"))
      << run.out;  // blanks run together
  EXPECT_NE(std::string::npos, run.out.find("./srv/old/lost.htm *BROKEN*")) << run.out;
  EXPECT_EQ(std::string::npos, run.out.find("index.htm")) << "the new snapshot is not printed";

  // The recalled file is read again for each print.
  std::remove(recalled.c_str());
  // The reply is scripted before the click because the message comes up while the click is still
  // being handled.
  ui_.Reply(Answer::Ok, "ERROR 53: File not found (" + recalled + ")");
  Control<QPushButton>(*window, "cmdPrint")->click();
}

TEST_F(SnapshotCommandsTest, PrintWithoutAPrinterIsTold) {
  RecallWindow* window =
      Recall(tmp_.Write("one.snp", Block("/srv/www/", "a.htm", -1, 0, 5, "", -1)));
  const size_t drawn = window->snapshotPicture()->lines().size();
  // The replies are used in this order: OK for the message about the missing printer, then No to
  // the question that follows it.
  ui_.Reply(Answer::Ok,
            "No default printer\n\nUse Print Manager to install and select a default printer ")
      .Reply(Answer::No);  // no PDF file instead
  Control<QPushButton>(*window, "cmdPrint")->click();
  EXPECT_EQ("Print Link Tree", ui_.prompts[0].title);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts[0].icon);
  EXPECT_EQ(drawn, window->snapshotPicture()->lines().size()) << "the window stays as it was";
}

// The recall window stands in front while it is drawn and printed: a
// message of the main window made the window manager lift the main window
// over it, and the message the user was to read went behind the picture.
TEST(RecallWindowMessages, StandOverTheRecallWindowAndThenBelongToTheMainWindowAgain) {
  TempDir tmp;
  QWidget main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  // A real interaction instead of the scripted one, since the test is about the parent of the
  // message boxes that Qt shows.
  QtUserInteraction ui(&main);
  ScriptedFileDialog files;
  QWidget* pdfDialogOwner = nullptr;
  // The second function stands in for the PDF file dialog: it notes the parent it is given and
  // then cancels, so nothing is printed.
  PrinterChoice printers{[] { return QString(); },
                         [&](QWidget* parent, const std::string&) {
                           pdfDialogOwner = parent;
                           return std::string();  // cancelled
                         }};
  printers.setParentWindow(&main);
  SnapshotRecall recall(ui, printers, &main, files.Prompt());
  std::string badText = Block("/srv/www/", "a.htm", -1, 0, 5, "", -1);
  badText.replace(badText.rfind("Parsed= 0 "), 10, "Parsed=yes");
  const std::string bad = tmp.Write("bad.snp", badText);
  const std::string good = tmp.Write("one.snp", Block("/srv/www/", "a.htm", -1, 0, 5, "", -1));

  struct Box {
    QWidget* owner = nullptr;
    QString text;
  };
  std::vector<Box> boxes;
  // Answers each box with Yes where it has one, else OK.
  auto answer = [&](int count) {
    // Prepares one handler for each box expected. This must happen before the command runs,
    // because a modal box holds the command up until it is answered. Owner and text are noted
    // before the click closes the box.
    for (int i = 0; i < count; ++i) {
      WhenModalShown("", [&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(nullptr, box);
        boxes.push_back({box->parentWidget(), box->text()});
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes ? yes : box->buttons().back())->click();
      });
    }
  };

  files.answers = {bad};
  answer(1);
  recall.recallSnapshot(RecallMode::Display);
  ASSERT_NE(nullptr, recall.window());
  ASSERT_EQ(1u, boxes.size());
  // The interaction was made for the main window, yet the box must belong to the recall window
  // while that is being drawn.
  EXPECT_EQ(recall.window(), boxes[0].owner) << FromQString(boxes[0].text);
  EXPECT_TRUE(boxes[0].text.startsWith("ERROR 13: Type mismatch")) << FromQString(boxes[0].text);

  files.answers = {good};
  recall.recallSnapshot(RecallMode::Display);
  // Prepared only after the good file has been recalled, as that recall shows no box. The two
  // boxes are the missing printer and the question about a PDF file, which make three with the
  // earlier one.
  answer(2);
  Control<QPushButton>(*recall.window(), "cmdPrint")->click();
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ("No default printer\n\nUse Print Manager to install and select a default printer ",
            FromQString(boxes[1].text));
  EXPECT_EQ(FromQString(boxes[2].text), kPrintToPdfQuestion);
  EXPECT_EQ(recall.window(), boxes[1].owner);
  EXPECT_EQ(recall.window(), boxes[2].owner);
  EXPECT_EQ(recall.window(), pdfDialogOwner) << "the PDF file dialog too";
  // Once the command is done, the main window's boxes are its own again.
  EXPECT_EQ(&main, MessageOwner(&main));
}

TEST_F(SnapshotCommandsTest, ClosingDiscardsThePicture) {
  std::string blocks;
  // Forty rows make the sheet grow, so that a new window can be told from the old one by its
  // height.
  for (int i = 0; i < 40; ++i) blocks += Block("/srv/www/", "p.htm", 0, 1, 0, "", -1);
  RecallWindow* window = Recall(tmp_.Write("forty.snp", blocks));
  EXPECT_GT(window->snapshotPicture()->heightTwips(), 5535);
  Control<QPushButton>(*window, "Command1")->click();
  QApplication::processEvents();
  // Qt does not deliver deferred deletions in a plain processEvents() call made outside an event
  // loop, so they are sent here by name. After this the old window pointer must not be used.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(nullptr, recall_.window());
  window = Recall(tmp_.Write("empty.snp", ""));
  // A sheet that had been kept would still have its grown height; a new one starts again at 5535
  // twips.
  EXPECT_EQ(5535, window->snapshotPicture()->heightTwips());
}

}  // namespace
}  // namespace velquin::webtrail
