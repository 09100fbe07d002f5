// Printing the link tree and lines of text into PDF files, read back with
// pdftotext and pdftoppm, and the ways printing can fail.
#include "webtrail/desktop/printing/link_tree_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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
#include "platform/testing/pdf_text.h"
#include "platform/testing/scripted_interaction.h"
#include "platform/testing/temp_dir.h"

namespace velquin::webtrail {
namespace {

using velquin::testing::ScriptedInteraction;
using velquin::testing::TempDir;

// A fixed time handed to each tree print, so the expected "Viewed at" line can be built with
// GeneralDateText from the same value and does not depend on when the test runs.
constexpr std::time_t kPrintedAt = 1700000000;

// Runs a poppler tool; its standard output, or a failure of the test.
std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // waitForFinished also gives false when the program could not be started, so a missing tool ends
  // up here as well as one that crashes, exits with an error or takes more than 30 seconds.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                  << process.readAllStandardError().toStdString();
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with an
    // empty text.
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

// pdftotext's text, or a failure of the test.
std::string PdfText(const std::string& pdf, const std::vector<std::string>& options = {}) {
  const velquin::testing::ProgramRun run = velquin::testing::ReadPdfText(pdf, options);
  if (run.status != 0) {
    ADD_FAILURE() << "pdftotext failed (poppler-utils installed?): " << run.err;
    return {};
  }
  return run.out;
}

// The text of all pages as one list, cut at line feeds and without the empty lines, so a test can
// compare what was printed whatever the spacing. pdftotext ends each page with a form feed, which
// therefore stands before the first line of the next page: "a\n\fb\n\f" gives "a" and "b".
std::vector<std::string> PdfLines(const std::string& pdf) {
  std::vector<std::string> lines;
  std::string text = PdfText(pdf);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a line feed runs to the end of the text; at then becomes size + 1 and
    // the loop ends.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.front() == '\f') line.erase(0, 1);  // a new page
    if (!line.empty()) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Reads the count from the "Pages:" line of pdfinfo. Without such a line it is -1, which fails the
// tests' checks for more than one page.
int PdfPages(const std::string& pdf) {
  const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  QRegularExpressionMatch m =
      QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromStdString(info));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A printed word and its place. At 72 dots per inch a point is a pixel, so the box can be used
// directly as coordinates in the picture that PdfPage gives.
struct Word {
  QString text;
  QRectF box;  // in points from the page's top left
};

// With -bbox pdftotext writes one word element for each word with its corners in points; -f and -l
// set to the same number keep it to one page. The text is taken as it stands in that markup, so
// entities such as &amp; are not turned back.
std::vector<Word> PdfWords(const std::string& pdf, int page = 1) {
  const QString number = QString::number(page);
  const QString html = QString::fromStdString(
      PdfText(pdf, {"-bbox", "-f", number.toStdString(), "-l", number.toStdString()}));
  std::vector<Word> words;
  const QRegularExpression word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    // QRectF wants width and height where the markup gives the right and bottom edges, hence the
    // subtractions: xMin 72 and xMax 100 make a width of 28.
    words.push_back({m.captured(5),
                     QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
  }
  return words;
}

// The first word that equals text as a whole. The pointer leads into words, so that vector must
// outlive it and must not grow meanwhile. Since pdftotext parts words at blanks, only a name
// without blanks can be found.
const Word* FindWord(const std::vector<Word>& words, const QString& text) {
  for (const Word& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// The page of a PDF (of fewer than ten pages) as a picture at 72 dots per
// inch, where a pixel is a point.
QImage PdfPage(const std::string& pdf, const std::string& stem, int page = 1) {
  const QString number = QString::number(page);
  // pdftoppm names its picture stem-number.png and pads the number to the width of the page count.
  // In a PDF of ten pages the first would be stem-01.png, which the name built below would miss,
  // giving a null image.
  RunTool("pdftoppm", {"-r", "72", "-f", number, "-l", number, "-png", QString::fromStdString(pdf),
                       QString::fromStdString(stem)});
  return QImage(QString::fromStdString(stem + "-") + number + ".png");
}

// Ink on the segment, give or take a pixel.
bool InkBetween(const QImage& page, QPointF from, QPointF to) {
  // Looks at 21 points of the segment, each with its eight neighbours, and is content with a
  // single dark pixel. True therefore does not mean an unbroken line. On segments longer than
  // about 60 pixels the points lie more than three pixels apart and ink between them can be
  // missed. All points must lie inside the picture.
  const int steps = 20;
  for (int i = 0; i <= steps; ++i) {
    const QPointF p = from + (to - from) * i / steps;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (qGray(page.pixel(qRound(p.x()) + dx, qRound(p.y()) + dy)) < 128) return true;
  }
  return false;
}

// Where the short line before a word begins: ink runs left from the word
// along its middle to there.
double ShortLineStart(const QImage& page, const QRectF& word) {
  // Two walks to the left along the word's middle: the first crosses the white gap up to the line,
  // the second follows the line and steps over gaps of one pixel. With ink in columns 40 to 50 and
  // a word beginning at 55, x goes from 54 to 50 and then to 40.
  const int y = qRound(word.center().y());
  int x = qRound(word.left()) - 1;
  // Takes the rows just above and below as well, as the line need not lie exactly on the rounded
  // middle of the word's box.
  auto ink = [&](int at) {
    for (int dy = -1; dy <= 1; ++dy)
      if (qGray(page.pixel(at, y + dy)) < 128) return true;
    return false;
  };
  while (x > 0 && !ink(x)) --x;  // the gap between the line and the text
  while (x > 0 && (ink(x - 1) || ink(x - 2))) --x;
  // The leftmost column of the line, which is where the vertical line of that level stands; 0 when
  // no ink was met at all.
  return x;
}

// Gives each test the same tree of seven rows, kept twice: as outline rows with indent and open
// state, and as table nodes with name, place and validation. Row i always belongs to node i, so a
// test can change table_[2] to affect the row of guide.htm. The tests print it through a
// PrinterChoice without a default printer, so no real printer is touched.
class LinkTreePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_.Reset();  // node 0, the root
    table_[0].Name = "index.html";
    table_[0].Location = "/srv/site/";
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
    // Only part2.htm is closed with a row beneath it, so hidden.htm counts as an object but not as
    // a visible one: 7 objects, 6 visible. The other false entries have no children and hide
    // nothing.
    const Row design[] = {{"index.html", 0, true},    {"[about.htm]", 1, false},
                          {"[guide.htm]", 1, true},   {"[part1.htm]", 2, false},
                          {"[part2.htm]", 2, false},  {"[hidden.htm]", 3, false},
                          {"[contact.htm]", 1, false}};
    for (const Row& r : design) {
      const int32_t row = rows_.AddRow(r.text);
      rows_.SetIndent(row, r.indent);
      rows_.SetExpanded(row, r.expanded);
      // Rows and nodes are added in the same order, so the row number serves as the node number
      // too; the check on AddNode below holds this.
      rows_.SetNode(row, row);
      // Reset has already made node 0, so only the later rows need a node of their own, with room
      // asked for before each one is added.
      if (row > 0) {
        EXPECT_EQ(TableRoom::Free, table_.EnsureCapacity(row));
        EXPECT_EQ(row, table_.AddNode());
        std::string name = r.text;
        // Takes off the brackets of the row's text: "[about.htm]" has 11 characters, and the 9
        // from position 1 on are "about.htm".
        table_[row].Name = name.substr(1, name.size() - 2);
        table_[row].Location = "/docs/";
        table_[row].Host = "example.org";
        table_[row].Protocol = "http";
        table_[row].Validated = Validation::Valid;
      }
    }
  }

  // A choice with no default printer, which makes a print without a chosen file ask the user. The
  // question for the file records the path offered in suggestedPdf_ and answers with pdfAnswer,
  // where an empty one stands for Cancel. The lambda holds the fixture, so the choice must not
  // outlive the test.
  std::unique_ptr<PrinterChoice> NoPrinter(std::string pdfAnswer = "") {
    return std::make_unique<PrinterChoice>(
        [] { return QString(); },
        [this, pdfAnswer](QWidget*, const std::string& suggested) {
          suggestedPdf_ = suggested;
          return pdfAnswer;
        });
  }

  TempDir dir_;
  ScriptedInteraction ui_;
  LinkTable table_;
  OutlineRows rows_;
  ExtensionMap map_;
  // Built from map_, which must therefore be declared before it. Rows added to map_ later have to
  // show in these marks too, as the marker test fills the map only in its body. True asks for the
  // broken markers.
  PrintedMarks marks_{map_, true};
  std::string suggestedPdf_;
};

TEST_F(LinkTreePrintTest, HeaderAndVisibleRowsOnThePdfChosenInSetup) {
  // An empty default printer name leaves the chosen PDF file as the only place this print can go
  // to.
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir_.Path() + "tree.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows_, table_, marks_, printers, ui_, kPrintedAt));

  // Four header lines, then the visible rows in tree order. hidden.htm is missing here because its
  // parent is closed, yet it is part of the 7 objects.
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
            ui_.statuses);
  // A print to a chosen file that works asks and tells nothing.
  EXPECT_TRUE(ui_.prompts.empty());
}

// The lines join rows as the window's tree draws them: a row's line goes
// on down while siblings follow, past its own children, and an ancestor's
// line runs through the rows of its subtree to the sibling that follows it.
TEST_F(LinkTreePrintTest, TreeLinesRunOnToTheSiblingsThatFollow) {
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir_.Path() + "tree.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows_, table_, marks_, printers, ui_, kPrintedAt));

  // The words give the place of each row, the picture below gives the ink. Both measure from the
  // page's top left in the same unit, so lines can be looked for relative to the words.
  const std::vector<Word> words = PdfWords(pdf);
  const Word* root = FindWord(words, "index.html");
  const Word* about = FindWord(words, "[about.htm]");
  const Word* guide = FindWord(words, "[guide.htm]");
  const Word* part1 = FindWord(words, "[part1.htm]");
  const Word* part2 = FindWord(words, "[part2.htm]");
  const Word* contact = FindWord(words, "[contact.htm]");
  ASSERT_TRUE(root && about && guide && part1 && part2 && contact);
  // The width of one tree level on paper. All later distances are compared with it, so the test
  // does not depend on the font's size.
  const double indent = about->box.left() - root->box.left();
  EXPECT_GT(indent, 5.0);
  EXPECT_NEAR(about->box.left(), guide->box.left(), 0.5);
  EXPECT_NEAR(about->box.left(), contact->box.left(), 0.5);
  EXPECT_NEAR(indent, part1->box.left() - guide->box.left(), 0.5) << "four columns a level";

  const QImage page = PdfPage(pdf, dir_.Path() + "page");
  ASSERT_FALSE(page.isNull());
  // Each row's short line; level 1 and 2 stand at the left ends of theirs.
  for (const Word* row : {root, about, guide, part1, part2, contact}) {
    const double middle = row->box.center().y();
    EXPECT_TRUE(InkBetween(page, {row->box.left() - 5, middle}, {row->box.left() - 1, middle}))
        << "short line before " << row->text.toStdString();
  }
  // The left ends of the short lines tell in which column the vertical line of each level must
  // stand; one level further must lie one indent further to the right.
  const double level1 = ShortLineStart(page, about->box);
  const double level2 = ShortLineStart(page, part1->box);
  EXPECT_NEAR(level1 + indent, level2, 1.5);
  EXPECT_GT(about->box.left() - level1, 2.0);

  auto middle = [](const Word* w) { return w->box.center().y(); };
  // Level 1: about.htm to guide.htm, and guide.htm on past its children to
  // contact.htm, which ends it.
  EXPECT_TRUE(InkBetween(page, {level1, middle(about)}, {level1, middle(guide)}));
  // Begins two pixels below the middle so that the short line of guide.htm itself is not taken for
  // the line going down.
  EXPECT_TRUE(InkBetween(page, {level1, middle(guide) + 2}, {level1, middle(part1)}));
  // InkBetween is content with ink anywhere on a segment, so each height is asked for by itself.
  // As a point also counts its neighbours, a break of three pixels or more is found.
  for (double y = middle(guide) + 1; y < middle(contact); y += 1.0) {
    EXPECT_TRUE(InkBetween(page, {level1, y}, {level1, y})) << "level 1 broken at y " << y;
  }
  // contact.htm is the last of its level, so nothing may go on below its middle. The 3 pixels keep
  // clear of its short line and of the one pixel that InkBetween allows on each side.
  EXPECT_FALSE(
      InkBetween(page, {level1, middle(contact) + 3}, {level1, contact->box.bottom() + 4}));
  // Level 2: part1.htm to part2.htm, which has no sibling after it.
  EXPECT_TRUE(InkBetween(page, {level2, middle(part1)}, {level2, middle(part2)}));
  // The stretch from below part2.htm to just above contact.htm, where the line of level 2 must
  // have ended while that of level 1 still runs.
  EXPECT_FALSE(InkBetween(page, {level2, middle(part2) + 3}, {level2, contact->box.top() - 1}));
  // The root has no line from above.
  const double level0 = ShortLineStart(page, root->box);
  EXPECT_FALSE(InkBetween(page, {level0, root->box.top()}, {level0, middle(root) - 3}));
}

TEST_F(LinkTreePrintTest, TextOnlyTreesPrintNoLines) {
  rows_.SetStyle(OutlineStyle::TextOnly);
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir_.Path() + "text.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows_, table_, marks_, printers, ui_, kPrintedAt));
  const std::vector<Word> words = PdfWords(pdf);
  const Word* about = FindWord(words, "[about.htm]");
  const Word* guide = FindWord(words, "[guide.htm]");
  ASSERT_TRUE(about && guide);
  const QImage page = PdfPage(pdf, dir_.Path() + "page");
  const double middle = about->box.center().y();
  // The same places where the tree with lines has ink: first the stretch of the short line before
  // the text, then a vertical from this row to the next.
  EXPECT_FALSE(InkBetween(page, {about->box.left() - 12, middle}, {about->box.left() - 2, middle}));
  EXPECT_FALSE(InkBetween(page, {about->box.left() - 8, middle},
                          {about->box.left() - 8, guide->box.center().y()}));
}

// The markers stand in three columns before the tree, in the window's
// pictures: broken (red), remote (blue) and the mapped editor (yellow).
TEST_F(LinkTreePrintTest, MarkersStandBeforeTheirRows) {
  // The root and contact.htm are given neither protocol nor host, so no remote marker is expected
  // for them; the other rows keep example.org from SetUp.
  table_[0].Protocol.clear();
  table_[0].Host.clear();
  table_[2].Validated = Validation::Broken;  // guide.htm
  // Only the node's name changes, while the printed row still reads "[contact.htm]", which is what
  // the row is looked up by below. The new extension matches the "gif" row added to the map, so
  // this row gets the editor marker beside the broken one.
  table_[6].Name = "contact.gif";
  table_[6].Protocol.clear();
  table_[6].Host.clear();
  table_[6].Validated = Validation::Broken;
  ASSERT_TRUE(map_.AddRow({"gif", "/usr/bin/display", ""}));
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir_.Path() + "marks.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows_, table_, marks_, printers, ui_, kPrintedAt));
  const std::vector<Word> words = PdfWords(pdf);
  const Word* root = FindWord(words, "index.html");
  ASSERT_NE(nullptr, root);
  const QImage page = PdfPage(pdf, dir_.Path() + "page");
  ASSERT_FALSE(page.isNull());

  // The marker colours in the row's band before the tree, left to right.
  auto marksOf = [&](const char* text) {
    const Word* row = FindWord(words, text);
    EXPECT_NE(nullptr, row) << text;
    std::string found;
    if (!row) return found;
    for (int x = 0; x < qRound(root->box.left()) - 2; ++x) {
      for (int y = qRound(row->box.top()); y <= qRound(row->box.bottom()); ++y) {
        const QColor c = page.pixelColor(x, y);
        char mark = 0;
        // The limits leave out black text and white paper. White, with 255 in all three parts,
        // fails the first test by its green, the second by its red and the third by its blue.
        if (c.red() > 150 && c.green() < 100 && c.blue() < 100) mark = 'B';
        if (c.blue() > 150 && c.red() < 120) mark = 'R';
        if (c.red() > 200 && c.green() > 170 && c.blue() < 140) mark = 'E';
        if (mark && found.find(mark) == std::string::npos) found += mark;
      }
    }
    return found;
  };
  EXPECT_EQ("", marksOf("index.html"));
  EXPECT_EQ("R", marksOf("[about.htm]"));
  EXPECT_EQ("BR", marksOf("[guide.htm]"));
  EXPECT_EQ("R", marksOf("[part1.htm]"));
  EXPECT_EQ("BE", marksOf("[contact.htm]"));

  // Without broken markers in the preferences, none is printed.
  const std::string quiet = dir_.Path() + "quiet.pdf";
  // Choosing another file replaces the earlier choice, so the same PrinterChoice can print again
  // without overwriting the first PDF.
  printers.choosePdfFile(quiet);
  PrintedMarks withoutBroken{map_, false};
  ASSERT_TRUE(PrintLinkTree(rows_, table_, withoutBroken, printers, ui_, kPrintedAt));
  const QImage quietPage = PdfPage(quiet, dir_.Path() + "quiet");
  int red = 0;
  // Searches the full height of the page this time, up to the tree's left edge as measured in the
  // first print, so that a red marker beside any row would be counted.
  for (int x = 0; x < qRound(root->box.left()) - 2; ++x)
    for (int y = 0; y < quietPage.height(); ++y) {
      const QColor c = quietPage.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
    }
  EXPECT_EQ(0, red);
}

// A tree longer than a page goes on over the next pages as it stands: every
// row once and in order, the next page carrying on the lines of the rows
// above it, and each row's markers beside it on its own page.
TEST(LinkTreePrint, ATreeLongerThanAPageGoesOnOverTheNextPages) {
  LinkTable table;
  OutlineRows rows;
  table.Reset();
  table[0].Name = "index.html";
  table[0].Location = "/srv/site/";
  // The three empty entries only hold the places of the header lines that are not compared here;
  // the comparison below begins at index 4, the first row of the tree.
  std::vector<std::string> expected = {"Link Tree /srv/site/index.html", "", "", ""};
  // Adds one row to the outline, the expected lines and the table together, keeping row and node
  // numbers equal. The root returns early because Reset has made its node and its name is set
  // above.
  auto add = [&](const std::string& name, int indent) {
    const int32_t row = rows.AddRow(name);
    rows.SetIndent(row, indent);
    rows.SetExpanded(row, true);
    rows.SetNode(row, row);
    expected.push_back(name);
    if (row == 0) return;
    EXPECT_EQ(TableRoom::Free, table.EnsureCapacity(row));
    EXPECT_EQ(row, table.AddNode());
    table[row].Name = name;
    table[row].Location = "/srv/site/";
    // The pages' own links are broken: a marker on every row of level 2.
    table[row].Validated = indent == 2 ? Validation::Broken : Validation::Valid;
  };
  add("index.html", 0);
  for (int i = 0; i < 40; ++i) {
    add("page" + std::to_string(i) + ".htm", 1);
    for (int j = 0; j < 2; ++j)
      add("gone" + std::to_string(i) + "_" + std::to_string(j) + ".htm", 2);
  }
  TempDir dir;
  ScriptedInteraction ui;
  ExtensionMap map;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.Path() + "long.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(rows, table, PrintedMarks{map, true}, printers, ui, kPrintedAt));
  const int pages = PdfPages(pdf);
  ASSERT_GT(pages, 1);
  // PdfPage finds its picture only while page numbers have one digit.
  ASSERT_LT(pages, 10);

  std::vector<std::string> printed = PdfLines(pdf);
  // Stops here when a row is missing or printed twice, as the loop below would otherwise compare
  // shifted lines or read past the end.
  ASSERT_EQ(expected.size(), printed.size());
  for (size_t i = 4; i < expected.size(); ++i) EXPECT_EQ(expected[i], printed[i]) << "line " << i;

  // Page 2 begins inside the tree: the line of level 1 runs from its top.
  const std::vector<Word> words = PdfWords(pdf, 2);
  ASSERT_FALSE(words.empty());
  const QImage page = PdfPage(pdf, dir.Path() + "page", 2);
  ASSERT_FALSE(page.isNull());
  // The first row of each level on page 2. Where the page breaks depends on the font, so either
  // kind of row may stand at the top.
  const Word* level1 = nullptr;
  const Word* level2 = nullptr;
  for (const Word& w : words) {
    if (!level1 && w.text.startsWith("page")) level1 = &w;
    if (!level2 && w.text.startsWith("gone")) level2 = &w;
  }
  ASSERT_TRUE(level1 && level2);
  const double x = ShortLineStart(page, level1->box);
  // The higher of the two rows is the first on the page. Its top edge is where the line carried
  // over from page 1 must already be seen, even when that row is itself of level 2.
  const double top = std::min(level1->box.top(), level2->box.top());
  EXPECT_TRUE(InkBetween(page, {x, top + 1}, {x, top + 1}))
      << "the line of level 1 reaches the top of the page";
  int red = 0;
  // Counts red only within the height of one level 2 row on this page, so a marker printed on the
  // wrong page or beside another row would not do.
  for (int px = 0; px < qRound(level1->box.left()) - 2; ++px)
    for (int y = qRound(level2->box.top()); y <= qRound(level2->box.bottom()); ++y) {
      const QColor c = page.pixelColor(px, y);
      if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
    }
  EXPECT_GT(red, 0) << "the broken marker beside " << level2->text.toStdString();
}

TEST_F(LinkTreePrintTest, NoPrinterIsToldAndNothingPrintedWhenThePdfIsDeclined) {
  auto printers = NoPrinter();
  // The replies are given in the order the user is asked: first the message that there is no
  // printer, then the offer of a file, here declined.
  ui_.Reply(Answer::Ok, NoDefaultPrinterMessage()).Reply(Answer::No, kPrintToPdfQuestion);
  EXPECT_FALSE(PrintLinkTree(rows_, table_, marks_, *printers, ui_, kPrintedAt));
  ASSERT_EQ(2u, ui_.prompts.size());
  EXPECT_EQ("No default printer\n\nUse Print Manager to install and select a default printer ",
            ui_.prompts[0].text);
  EXPECT_EQ("Print Link Tree", ui_.prompts[0].title);
  EXPECT_EQ(MessageIcon::Exclamation, ui_.prompts[0].icon);
  EXPECT_EQ(MessageButtons::Ok, ui_.prompts[0].buttons);
  EXPECT_EQ("Print Link Tree", ui_.prompts[1].title);
  EXPECT_EQ(MessageButtons::YesNo, ui_.prompts[1].buttons);
  // The closing "Done" status must not appear when nothing was printed.
  EXPECT_EQ(std::vector<std::string>{"Printing Link Tree..."}, ui_.statuses);
  EXPECT_TRUE(suggestedPdf_.empty()) << "no file was asked for";
}

TEST_F(LinkTreePrintTest, NoPrinterButAPdfFileInstead) {
  const std::string pdf = dir_.Path() + "instead.pdf";
  auto printers = NoPrinter(pdf);
  ui_.Reply(Answer::Ok, NoDefaultPrinterMessage()).Reply(Answer::Yes, kPrintToPdfQuestion);
  ASSERT_TRUE(PrintLinkTree(rows_, table_, marks_, *printers, ui_, kPrintedAt));
  // Only the end of the path is compared here, as the folder first offered is the user's home.
  EXPECT_NE(std::string::npos, suggestedPdf_.find("/Webtrail Link Tree.pdf")) << suggestedPdf_;
  const std::vector<std::string> lines = PdfLines(pdf);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("Link Tree /srv/site/index.html", lines.front());
  EXPECT_EQ("[contact.htm]", lines.back());
  EXPECT_EQ("Done Printing Link Tree...", ui_.LastStatus());
  EXPECT_FALSE(printers->hasChoice()) << "the file was for this print only";

  // Cancelling the file question prints nothing.
  auto cancelling = NoPrinter("");
  // The same two prompts again; this time the offer is accepted but the question for the file
  // comes back empty.
  ui_.Reply(Answer::Ok, NoDefaultPrinterMessage()).Reply(Answer::Yes, kPrintToPdfQuestion);
  EXPECT_FALSE(PrintLinkTree(rows_, table_, marks_, *cancelling, ui_, kPrintedAt));
}

// The file offered for the next print-out lies beside the last one.
TEST_F(LinkTreePrintTest, ThePdfFileOfferedNextLiesBesideTheLastOne) {
  std::vector<std::string> offered;
  std::vector<std::string> answers = {dir_.Path() + "prints/first.pdf", ""};
  // Writing a file into it makes sure the folder prints is there before the first PDF goes into
  // it.
  dir_.Write("prints/keep", "");
  PrinterChoice printers([] { return QString(); },
                         [&](QWidget*, const std::string& suggested) {
                           offered.push_back(suggested);
                           // Taken as a copy before the erase, which would leave a reference to
                           // the front element pointing at something else.
                           std::string answer = answers.front();
                           answers.erase(answers.begin());
                           return answer;
                         });
  for (int i = 0; i < 2; ++i)
    ui_.Reply(Answer::Ok, NoDefaultPrinterMessage()).Reply(Answer::Yes, kPrintToPdfQuestion);
  ASSERT_TRUE(PrintLinkTree(rows_, table_, marks_, printers, ui_, kPrintedAt));
  // The second question is cancelled, so this print gives false, but the path it offered has been
  // recorded and is what the test is after.
  EXPECT_FALSE(PrintLinkTree(rows_, table_, marks_, printers, ui_, kPrintedAt));
  ASSERT_EQ(2u, offered.size());
  // Before any file was given the home folder is offered; afterwards the folder of first.pdf, with
  // the name again made from the document and not from the file chosen before.
  EXPECT_EQ(QDir::homePath().toStdString() + "/Webtrail Link Tree.pdf", offered[0]);
  EXPECT_EQ(dir_.Path() + "prints/Webtrail Link Tree.pdf", offered[1]);
}

TEST_F(LinkTreePrintTest, PrintersThatCannotBeUsed) {
  // Each case makes its own choice or names a default printer, and lists the messages expected in
  // order. A chosen file that cannot be written brings only its error, while a default printer
  // that is not there is handled like having none, with the offer of a file.
  struct Case {
    const char* name;
    std::function<void(PrinterChoice&)> choose;
    QString defaultPrinter;
    std::vector<std::string> messages;
  };
  const std::string missingDir = dir_.Path() + "no/such/dir/tree.pdf";
  dir_.Write("locked/keep", "");
  const Case cases[] = {
      {"a file in a missing folder",
       [&](PrinterChoice& p) { p.choosePdfFile(missingDir); },
       "",
       {"76: Path not found"}},
      {"a folder in place of the file",
       [&](PrinterChoice& p) { p.choosePdfFile(dir_.Path() + "locked"); },
       "",
       {"75: Path/File access error"}},
      {"a default printer that is not there",
       [](PrinterChoice&) {},
       "NoSuchPrinter4711",
       {NoDefaultPrinterMessage(), kPrintToPdfQuestion}},
  };
  for (const Case& c : cases) {
    // New for each case, so neither a choice nor an unused reply carries over into the next one.
    ScriptedInteraction told;
    PrinterChoice printers([&] { return c.defaultPrinter; },
                           [](QWidget*, const std::string&) { return std::string(); });
    c.choose(printers);
    for (const std::string& message : c.messages)
      told.Reply(message == kPrintToPdfQuestion ? Answer::No : Answer::Ok, message);
    EXPECT_FALSE(PrintLinkTree(rows_, table_, marks_, printers, told, kPrintedAt)) << c.name;
    for (const auto& prompt : told.prompts) {
      EXPECT_EQ("Print Link Tree", prompt.title) << c.name;
      // The offer of a PDF file is a Yes/No question, so the exclamation icon is asked for only on
      // the plain messages.
      if (prompt.buttons == MessageButtons::Ok) {
        EXPECT_EQ(MessageIcon::Exclamation, prompt.icon) << c.name;
      }
    }
  }
}

TEST_F(LinkTreePrintTest, AnEmptyTreePrintsItsHeaderOnly) {
  // A table without even a root: the title line then has no path after "Link Tree", both counts
  // are 0, and the print still succeeds.
  LinkTable empty;
  OutlineRows none;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir_.Path() + "empty.pdf";
  printers.choosePdfFile(pdf);
  ASSERT_TRUE(PrintLinkTree(none, empty, marks_, printers, ui_, kPrintedAt));
  EXPECT_EQ(
      (std::vector<std::string>{"Link Tree", "Viewed at " + GeneralDateText(kPrintedAt),
                                "Total Number of Objects: 0", "Total Number Visible Objects: 0"}),
      PdfLines(pdf));
}

TEST(PrintTextLines, LinesInOrderOverSeveralPages) {
  TempDir dir;
  ScriptedInteraction ui;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.Path() + "lines.pdf";
  printers.choosePdfFile(pdf);
  EXPECT_EQ(pdf, printers.chosenPdfFile());
  std::vector<std::string> lines = {"Snapshot of Link Tree saved as /tmp/a.snp Saved: today"};
  for (int i = 1; i <= 150; ++i) lines.push_back(" . . [page" + std::to_string(i) + ".htm]");
  // The same letter in both encodings: two bytes in UTF-8, the single byte E9 in Latin-1. The lone
  // byte is no valid UTF-8, which is how the two can be told apart.
  lines.push_back("caf\xc3\xa9 in UTF-8");
  lines.push_back("caf\xe9 in Latin-1");
  ASSERT_TRUE(PrintTextLines(printers, lines, ui, "Webtrail Snapshot"));
  EXPECT_GT(PdfPages(pdf), 1);
  std::vector<std::string> printed = PdfLines(pdf);
  // 1 heading, 150 numbered lines and 2 accented ones make 153, so no line may be lost or doubled
  // where a page breaks.
  ASSERT_EQ(lines.size(), printed.size());
  EXPECT_EQ(lines.front(), printed.front());
  EXPECT_EQ(". . [page150.htm]", printed[150]);
  EXPECT_EQ("caf\xc3\xa9 in UTF-8", printed[printed.size() - 2]);
  EXPECT_EQ("caf\xc3\xa9 in Latin-1", printed.back()) << "bytes that are no UTF-8 are Latin-1";
  EXPECT_TRUE(ui.prompts.empty());
}

// The printer's font draws "ff", "ffi", "fl" and the like as one glyph, which
// pdftotext writes as a ligature (U+FB00...): a test that looks for a printed
// temporary path whose random name holds "ff" read it back changed.
TEST(PrintTextLines, LettersDrawnAsOneGlyphReadBackAsThoseLetters) {
  TempDir dir;
  ScriptedInteraction ui;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.Path() + "letters.pdf";
  printers.choosePdfFile(pdf);
  // The last line already holds U+FB00 as a character, and is expected back as "ff" just like the
  // letters that only the font joins.
  const std::vector<std::string> lines = {"/tmp/tree-staff/index.htm", "office affluent",
                                          "fjord flow fifty", "sta\xEF\xAC\x80 as written"};
  ASSERT_TRUE(PrintTextLines(printers, lines, ui, "Webtrail Snapshot"));
  const std::vector<std::string> expected = {"/tmp/tree-staff/index.htm", "office affluent",
                                             "fjord flow fifty", "staff as written"};
  EXPECT_EQ(expected, PdfLines(pdf));
  // Checks the helper directly on characters that the printed lines may not yield, among them
  // U+FB05 and U+FB06, which both become "st".
  EXPECT_EQ("/tmp/staff ffi ffl st st",
            velquin::testing::WithoutLigatures("/tmp/sta\xEF\xAC\x80 \xEF\xAC\x83 \xEF\xAC\x84 "
                                               "\xEF\xAC\x85 \xEF\xAC\x86"));
}

TEST(PrintTextLines, ALineWiderThanThePageGoesOnOverTheNextLines) {
  TempDir dir;
  ScriptedInteraction ui;
  PrinterChoice printers([] { return QString(); });
  const std::string pdf = dir.Path() + "wide.pdf";
  printers.choosePdfFile(pdf);
  std::string wide = "Older:";
  // The line comes to 546 characters without a single blank, so it can be carried on only by
  // breaking inside a word.
  for (int i = 1; i <= 60; ++i) wide += "/folder" + std::to_string(i);
  wide += "/site.snp";
  ASSERT_TRUE(PrintTextLines(printers, {"before", wide, "after"}, ui, "Webtrail Snapshot"));
  const std::vector<std::string> printed = PdfLines(pdf);
  // Five or more printed lines: "before", "after" and at least three pieces of the wide line
  // between them.
  ASSERT_GT(printed.size(), 4u) << "the wide line takes more than one printed line";
  EXPECT_EQ("before", printed.front());
  EXPECT_EQ("after", printed.back());
  std::string joined;
  // Puts the pieces together without the first and the last line. Any character dropped, repeated
  // or added at a break would make the result differ from wide.
  for (size_t i = 1; i + 1 < printed.size(); ++i) joined += printed[i];
  EXPECT_EQ(wide, joined) << "nothing of it is cut off";
}

TEST(PdfFileQuestion, ANameTypedWithoutItsExtensionGetsPdf) {
  TempDir dir;
  PrinterChoice printers([] { return QString(); });
  QWidget window;
  printers.setParentWindow(&window);
  ScriptedInteraction ui;
  ui.Reply(Answer::Ok, NoDefaultPrinterMessage()).Reply(Answer::Yes, kPrintToPdfQuestion);
  QString suggested;
  // The timer must be set before startJob, which does not return while the modal file dialog is
  // open. The dialog's own event loop then runs this lambda, which plays the user.
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("dlgPdfFile", dialog->objectName());
    // Read before the folder is changed, as this is still the file the dialog offers on its own.
    suggested = dialog->selectedFiles().value(0);
    // The user goes to the folder and types a name without ".pdf".
    dialog->setDirectory(QString::fromStdString(dir.Path()));
    // The name of the text field inside Qt's own file dialog; a dialog drawn by the system would
    // have no such child.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nullptr, name);
    name->setText("tree");
    // accept is protected in QFileDialog, so it is called by name through the meta object. It
    // closes the dialog as its button would and lets startJob go on.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  std::unique_ptr<PrintJob> job = printers.startJob(ui, "Webtrail Link Tree");
  ASSERT_NE(nullptr, job);
  // Ends the job before the file is looked for, as the PDF is complete only when the printing to
  // it is over.
  job.reset();
  EXPECT_TRUE(suggested.endsWith("/Webtrail Link Tree.pdf")) << suggested.toStdString();
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.Path() + "tree.pdf")));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.Path() + "tree")));
}

TEST(PrinterSetup, CancelChangesNothing) {
  TempDir dir;
  PrinterChoice printers([] { return QString(); });
  QWidget window;
  printers.setParentWindow(&window);
  // Sets up the closing of the next dialog, so it has to be called before each runSetupDialog,
  // which blocks until the dialog is gone.
  auto cancelDialog = [] {
    QTimer::singleShot(50, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        EXPECT_EQ("dlgPrinterSetup", dialog->objectName());
        EXPECT_EQ("Printer Setup", dialog->windowTitle());
        bool okButton = false;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
          okButton = okButton || button->text() == "&OK";
        EXPECT_TRUE(okButton) << "the dialog chooses, it does not print";
        // Closing a QDialog's window counts as rejecting it, the same as Cancel.
        dialog->close();
      }
    });
  };
  cancelDialog();
  printers.runSetupDialog();
  EXPECT_FALSE(printers.hasChoice());

  // The second round begins with a choice already made: Cancel must keep it, just as it made none
  // in the first round.
  printers.choosePdfFile(dir.Path() + "kept.pdf");
  cancelDialog();
  printers.runSetupDialog();
  EXPECT_EQ(dir.Path() + "kept.pdf", printers.chosenPdfFile());
}

}  // namespace
}  // namespace velquin::webtrail
