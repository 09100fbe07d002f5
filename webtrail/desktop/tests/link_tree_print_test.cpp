// Printing the link tree and lines of text into PDF files, read back with
// pdftotext and pdftoppm, and the ways printing can fail.
#include "webtrail/desktop/printing/link_tree_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include "platform/date_text.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

constexpr std::time_t kPrintedAt = 1700000000;

// Runs a poppler tool; its standard output, or a failure of the test.
std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                  << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

std::vector<std::string> PdfLines(const std::string& pdf) {
  std::vector<std::string> lines;
  std::string text = RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line != "\f") lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

int PdfPages(const std::string& pdf) {
  const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  QRegularExpressionMatch m =
      QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromStdString(info));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct Word {
  QString text;
  QRectF box;  // in points from the page's top left
};

std::vector<Word> PdfWords(const std::string& pdf) {
  const QString html = QString::fromStdString(
      RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf), "-"}));
  std::vector<Word> words;
  const QRegularExpression word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    words.push_back({m.captured(5),
                     QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
  }
  return words;
}

const Word* FindWord(const std::vector<Word>& words, const QString& text) {
  for (const Word& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

class LinkTreePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.Reset();  // node 0, the root
    table[0].Name = "index.html";
    table[0].Location = "/srv/site/";
    // index.html
    //   about.htm
    //   guide.htm        (open)
    //     part1.htm
    //     part2.htm      (closed)
    //       hidden.htm
    //   contact.htm
    struct Row {
      const char* text;
      int indent;
      bool expanded;
    };
    const Row design[] = {{"index.html", 0, true},    {"[about.htm]", 1, false},
                          {"[guide.htm]", 1, true},   {"[part1.htm]", 2, false},
                          {"[part2.htm]", 2, false},  {"[hidden.htm]", 3, false},
                          {"[contact.htm]", 1, false}};
    for (const Row& r : design) {
      const int32_t row = rows.AddRow(r.text);
      rows.SetIndent(row, r.indent);
      rows.SetExpanded(row, r.expanded);
      rows.SetNode(row, row);
    }
  }

  std::unique_ptr<PrinterChoice> noPrinter(std::string pdfAnswer = "") {
    return std::make_unique<PrinterChoice>(
        [] { return QString(); },
        [this, pdfAnswer](QWidget*, const std::string& suggested) {
          suggestedPdf = suggested;
          return pdfAnswer;
        });
  }

  TempDir dir;
  ScriptedInteraction ui;
  LinkTable table;
  OutlineRows rows;
  std::string suggestedPdf;
};

TEST_F(LinkTreePrintTest, HeaderAndVisibleRowsOnThePdfChosenInSetup) {
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.path() + "tree.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows, table, printers, ui, kPrintedAt));

  const std::vector<std::string> expected = {
      "Link Tree /srv/site/index.html",
      "Viewed at " + GeneralDateText(kPrintedAt),  // the leading blank is no ink
      "Total Number of Objects: 7",
      "Total Number Visible Objects: 6",
      "index.html",
      "[about.htm]",
      "[guide.htm]",
      "[part1.htm]",
      "[part2.htm]",
      "[contact.htm]",
  };
  EXPECT_EQ(expected, PdfLines(pdf));
  EXPECT_EQ((std::vector<std::string>{"Printing Link Tree...", "Done Printing Link Tree..."}),
            ui.statuses);
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(LinkTreePrintTest, RowsStandAtTheirIndentAfterTheirShortLines) {
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.path() + "tree.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows, table, printers, ui, kPrintedAt));

  const std::vector<Word> words = PdfWords(pdf);
  const Word* root = FindWord(words, "index.html");
  const Word* about = FindWord(words, "[about.htm]");
  const Word* guide = FindWord(words, "[guide.htm]");
  const Word* part1 = FindWord(words, "[part1.htm]");
  const Word* contact = FindWord(words, "[contact.htm]");
  ASSERT_TRUE(root && about && guide && part1 && contact);
  const double indent = about->box.left() - root->box.left();
  EXPECT_GT(indent, 5.0);
  EXPECT_NEAR(about->box.left(), guide->box.left(), 0.5);
  EXPECT_NEAR(about->box.left(), contact->box.left(), 0.5);
  EXPECT_NEAR(indent, part1->box.left() - guide->box.left(), 0.5) << "four columns a level";

  // At 72 dots per inch a pixel is a point: look for the ink of the lines.
  RunTool("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf),
                       QString::fromStdString(dir.path() + "page")});
  QImage page(QString::fromStdString(dir.path() + "page-1.png"));
  ASSERT_FALSE(page.isNull());
  // Ink on the segment, give or take a pixel.
  auto inkBetween = [&](QPointF from, QPointF to) {
    const int steps = 20;
    for (int i = 0; i <= steps; ++i) {
      const QPointF p = from + (to - from) * i / steps;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (qGray(page.pixel(qRound(p.x()) + dx, qRound(p.y()) + dy)) < 128) return true;
    }
    return false;
  };
  for (const Word* row : {root, about, guide, part1, contact}) {
    const double middle = row->box.center().y();
    EXPECT_TRUE(inkBetween({row->box.left() - 5, middle}, {row->box.left() - 1, middle}))
        << "short line before " << row->text.toStdString();
  }
  // The short lines start one "T" left of the text; the header starts at
  // the left edge, so that width is the root's distance from it.
  const Word* header = FindWord(words, "Link");
  ASSERT_NE(nullptr, header);
  const double w = root->box.left() - header->box.left();
  // about.htm's sibling follows: its line runs on down to guide.htm's.
  const double stem = about->box.left() - w;
  EXPECT_TRUE(inkBetween({stem, about->box.center().y()}, {stem, guide->box.center().y()}));
  // guide.htm is followed by its children: its line stops, and contact.htm's
  // own line starts at its row.
  EXPECT_FALSE(inkBetween({stem, guide->box.center().y() + 3}, {stem, contact->box.top() - 2}));
  // The root has no line from above.
  EXPECT_FALSE(inkBetween({root->box.left() - w, root->box.top()},
                          {root->box.left() - w, root->box.center().y() - 3}));
}

TEST_F(LinkTreePrintTest, NoPrinterIsToldAndNothingPrintedWhenThePdfIsDeclined) {
  auto printers = noPrinter();
  ui.answer(Answer::Ok, NoDefaultPrinterMessage()).answer(Answer::No, kPrintToPdfQuestion);
  EXPECT_FALSE(PrintLinkTree(rows, table, *printers, ui, kPrintedAt));
  ASSERT_EQ(2u, ui.prompts.size());
  EXPECT_EQ("No default printer\n\nUse Print Manager to install and select a default printer ",
            ui.prompts[0].text);
  EXPECT_EQ("Print Link Tree", ui.prompts[0].title);
  EXPECT_EQ(MessageIcon::Exclamation, ui.prompts[0].icon);
  EXPECT_EQ(MessageButtons::Ok, ui.prompts[0].buttons);
  EXPECT_EQ("Print Link Tree", ui.prompts[1].title);
  EXPECT_EQ(MessageButtons::YesNo, ui.prompts[1].buttons);
  EXPECT_EQ(std::vector<std::string>{"Printing Link Tree..."}, ui.statuses);
  EXPECT_TRUE(suggestedPdf.empty()) << "no file was asked for";
}

TEST_F(LinkTreePrintTest, NoPrinterButAPdfFileInstead) {
  const std::string pdf = dir.path() + "instead.pdf";
  auto printers = noPrinter(pdf);
  ui.answer(Answer::Ok, NoDefaultPrinterMessage()).answer(Answer::Yes, kPrintToPdfQuestion);
  ASSERT_TRUE(PrintLinkTree(rows, table, *printers, ui, kPrintedAt));
  EXPECT_NE(std::string::npos, suggestedPdf.find("/Webtrail Link Tree.pdf")) << suggestedPdf;
  const std::vector<std::string> lines = PdfLines(pdf);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("Link Tree /srv/site/index.html", lines.front());
  EXPECT_EQ("[contact.htm]", lines.back());
  EXPECT_EQ("Done Printing Link Tree...", ui.lastStatus());
  EXPECT_FALSE(printers->hasChoice()) << "the file was for this print only";

  // Cancelling the file question prints nothing.
  auto cancelling = noPrinter("");
  ui.answer(Answer::Ok, NoDefaultPrinterMessage()).answer(Answer::Yes, kPrintToPdfQuestion);
  EXPECT_FALSE(PrintLinkTree(rows, table, *cancelling, ui, kPrintedAt));
}

TEST_F(LinkTreePrintTest, PrintersThatCannotBeUsed) {
  struct Case {
    const char* name;
    std::function<void(PrinterChoice&)> choose;
    QString defaultPrinter;
    std::vector<std::string> messages;
  };
  const std::string missingDir = dir.path() + "no/such/dir/tree.pdf";
  dir.write("locked/keep", "");
  const Case cases[] = {
      {"a file in a missing folder",
       [&](PrinterChoice& p) { p.choosePdfFile(missingDir); },
       "",
       {"76: Path not found"}},
      {"a folder in place of the file",
       [&](PrinterChoice& p) { p.choosePdfFile(dir.path() + "locked"); },
       "",
       {"75: Path/File access error"}},
      {"a default printer that is not there",
       [](PrinterChoice&) {},
       "NoSuchPrinter4711",
       {NoDefaultPrinterMessage(), kPrintToPdfQuestion}},
  };
  for (const Case& c : cases) {
    ScriptedInteraction told;
    PrinterChoice printers([&] { return c.defaultPrinter; },
                           [](QWidget*, const std::string&) { return std::string(); });
    c.choose(printers);
    for (const std::string& message : c.messages)
      told.answer(message == kPrintToPdfQuestion ? Answer::No : Answer::Ok, message);
    EXPECT_FALSE(PrintLinkTree(rows, table, printers, told, kPrintedAt)) << c.name;
    for (const auto& prompt : told.prompts) {
      EXPECT_EQ("Print Link Tree", prompt.title) << c.name;
      if (prompt.buttons == MessageButtons::Ok) {
        EXPECT_EQ(MessageIcon::Exclamation, prompt.icon) << c.name;
      }
    }
  }
}

TEST_F(LinkTreePrintTest, AnEmptyTreePrintsItsHeaderOnly) {
  LinkTable empty;
  OutlineRows none;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.path() + "empty.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(none, empty, printers, ui, kPrintedAt));
  EXPECT_EQ(
      (std::vector<std::string>{"Link Tree", "Viewed at " + GeneralDateText(kPrintedAt),
                                "Total Number of Objects: 0", "Total Number Visible Objects: 0"}),
      PdfLines(pdf));
}

TEST(PrintTextLines, LinesInOrderOverSeveralPages) {
  TempDir dir;
  ScriptedInteraction ui;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.path() + "lines.pdf";
  printers.choosePdfFile(pdf);
  EXPECT_EQ(pdf, printers.chosenPdfFile());
  std::vector<std::string> lines = {"Snapshot of Link Tree saved as /tmp/a.snp Saved: today"};
  for (int i = 1; i <= 150; ++i) lines.push_back(" . . [page" + std::to_string(i) + ".htm]");
  lines.push_back("caf\xc3\xa9 in UTF-8");
  lines.push_back("caf\xe9 in Latin-1");
  ASSERT_TRUE(PrintTextLines(printers, lines, ui, "Webtrail Snapshot"));
  EXPECT_GT(PdfPages(pdf), 1);
  std::vector<std::string> printed = PdfLines(pdf);
  ASSERT_EQ(lines.size(), printed.size());
  EXPECT_EQ(lines.front(), printed.front());
  EXPECT_EQ(". . [page150.htm]", printed[150]);
  EXPECT_EQ("caf\xc3\xa9 in UTF-8", printed[printed.size() - 2]);
  EXPECT_EQ("caf\xc3\xa9 in Latin-1", printed.back()) << "bytes that are no UTF-8 are Latin-1";
  EXPECT_TRUE(ui.prompts.empty());
}

TEST(PrintTextLines, ALineWiderThanThePageGoesOnOverTheNextLines) {
  TempDir dir;
  ScriptedInteraction ui;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.path() + "wide.pdf";
  printers.choosePdfFile(pdf);
  std::string wide = "Older:";
  for (int i = 1; i <= 60; ++i) wide += "/folder" + std::to_string(i);
  wide += "/site.snp";
  ASSERT_TRUE(PrintTextLines(printers, {"before", wide, "after"}, ui, "Webtrail Snapshot"));
  const std::vector<std::string> printed = PdfLines(pdf);
  ASSERT_GT(printed.size(), 4u) << "the wide line takes more than one printed line";
  EXPECT_EQ("before", printed.front());
  EXPECT_EQ("after", printed.back());
  std::string joined;
  for (size_t i = 1; i + 1 < printed.size(); ++i) joined += printed[i];
  EXPECT_EQ(wide, joined) << "nothing of it is cut off";
}

TEST(PdfFileQuestion, ANameTypedWithoutItsExtensionGetsPdf) {
  TempDir dir;
  PrinterChoice printers([] { return QString(); });
  QWidget window;
  printers.setParentWindow(&window);
  ScriptedInteraction ui;
  ui.answer(Answer::Ok, NoDefaultPrinterMessage()).answer(Answer::Yes, kPrintToPdfQuestion);
  QString suggested;
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("dlgPdfFile", dialog->objectName());
    suggested = dialog->selectedFiles().value(0);
    // The user goes to the folder and types a name without ".pdf".
    dialog->setDirectory(QString::fromStdString(dir.path()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nullptr, name);
    name->setText("tree");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  std::unique_ptr<PrintJob> job = printers.startJob(ui, "Webtrail Link Tree");
  ASSERT_NE(nullptr, job);
  job.reset();
  EXPECT_TRUE(suggested.endsWith("/Webtrail Link Tree.pdf")) << suggested.toStdString();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.path() + "tree.pdf")));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path() + "tree")));
}

TEST(PrinterSetup, CancelChangesNothing) {
  TempDir dir;
  PrinterChoice printers([] { return QString(); });
  QWidget window;
  printers.setParentWindow(&window);
  auto cancelDialog = [] {
    QTimer::singleShot(50, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        EXPECT_EQ("dlgPrinterSetup", dialog->objectName());
        EXPECT_EQ("Printer Setup", dialog->windowTitle());
        bool okButton = false;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
          okButton = okButton || button->text() == "&OK";
        EXPECT_TRUE(okButton) << "the dialog chooses, it does not print";
        dialog->close();
      }
    });
  };
  cancelDialog();
  printers.runSetupDialog();
  EXPECT_FALSE(printers.hasChoice());

  printers.choosePdfFile(dir.path() + "kept.pdf");
  cancelDialog();
  printers.runSetupDialog();
  EXPECT_EQ(dir.path() + "kept.pdf", printers.chosenPdfFile());
}

}  // namespace
}  // namespace velquin::webtrail
