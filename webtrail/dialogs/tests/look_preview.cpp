// Shows one of the small windows, the picture sheet or the help window, for
// looking at them on a real display:
//   webtrail_look_preview find-broken | change-editor | about | icons | help [keyword]
//                         | printer-setup | no-printer
//                         | change | select-file | select-folder | check-link | data-directory
//                         | recall
//                           (these take a site folder holding index.htm and sub/page.htm)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/qt/qt_user_interaction.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/desktop/printing/printer_choice.h"
#include "webtrail/dialogs/about_box.h"
#include "webtrail/dialogs/change_editor_window.h"
#include "webtrail/dialogs/change_reference_dialog.h"
#include "webtrail/dialogs/change_selection_dialog.h"
#include "webtrail/dialogs/check_link_dialog.h"
#include "webtrail/dialogs/data_directory_dialog.h"
#include "webtrail/dialogs/find_broken_dialog.h"
#include "webtrail/dialogs/recall_window.h"

using namespace velquin::webtrail;

namespace {

// Every picture at 16, 24, 32 and 48 pixels, on grey and on white.
QWidget* IconSheet() {
  // The sheet has no parent, and its labels and layout belong to it. Each picture takes one row:
  // its file name in column 0, then the four sizes in columns 1 to 4.
  auto* sheet = new QWidget;
  sheet->setWindowTitle("Webtrail pictures");
  auto* grid = new QGridLayout(sheet);
  int row = 0;
  for (WebtrailIcon icon : kAllWebtrailIcons) {
    // Section -1 is the part after the last slash, so "a/b/c.png" shows as "c.png".
    grid->addWidget(new QLabel(IconPath(icon).section('/', -1)), row, 0);
    int column = 1;
    for (int size : {16, 24, 32, 48}) {
      auto* cell = new QLabel;
      cell->setPixmap(LoadIcon(icon).pixmap(size, size));
      cell->setAlignment(Qt::AlignCenter);
      // Every cell has the same size, so the columns line up; the largest picture, 48 pixels,
      // keeps 4 pixels free on each side.
      cell->setFixedSize(56, 56);
      // Odd columns are grey and even ones white, so 16 and 32 pixels stand on grey, 24 and 48 on
      // white.
      cell->setStyleSheet(column % 2 ? "background:#c0c0c0" : "background:#ffffff");
      grid->addWidget(cell, row, column++);
    }
    ++row;
  }
  return sheet;
}

}  // namespace

// Each branch builds one window and most fall through to the event loop at the end. Those windows
// are made with new or are static because a local one would be destroyed when its branch ends,
// before app.exec() could show it. The two printer branches return without reaching that loop.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* what = argc > 1 ? argv[1] : "";
  velquin::QtUserInteraction ui;
  QWidget mainWindow;
  mainWindow.setWindowTitle("Webtrail");
  mainWindow.setGeometry(40, 40, 640, 480);
  std::string site = argc > 2 ? argv[2] : "/srv/www";
  // The branches append names such as "index.htm" directly to site, so it has to end in a slash:
  // "/srv/www" becomes "/srv/www/".
  if (site.back() != '/') site += '/';

  if (std::strcmp(what, "find-broken") == 0) {
    // Shown first because the dialog places itself in the bottom right corner of this window.
    mainWindow.show();
    auto* flag = new QCheckBox("return from Find", &mainWindow);
    auto* dialog = new FindBrokenDialog(flag, &mainWindow);
    // The two captions lie in the same place, so one has to be hidden or they would be drawn over
    // each other.
    dialog->brokenCaptionLabel()->hide();
    dialog->brokenLinkLabel()->setText("[missing-page.htm]");
    dialog->goOnButton()->setText("Repair and Find Next");
    dialog->show();
  } else if (std::strcmp(what, "change-editor") == 0) {
    auto* window = new ChangeEditorWindow;
    window->setDocumentPath("/srv/www/docs/index.html");
    // The text is passed as raw bytes: \xc3\xa9 is an e with an acute accent in UTF-8, and the
    // lines end in CR LF.
    window->showBuffer(
        "<HTML>\r\n<HEAD><TITLE>Caf\xc3\xa9</TITLE></HEAD>\r\n<BODY>\r\n"
        "<A HREF=\"old/page.htm\">the page</A>\r\n</BODY>\r\n");
    window->show();
  } else if (std::strcmp(what, "about") == 0) {
    auto* box = new AboutBox;
    box->setWindowTitle("About Webtrail");
    box->setAppTitle("Velquin Webtrail Version 1.2");
    box->setProgramIcon(LoadIcon(WebtrailIcon::Program));
    box->setWindowIcon(LoadIcon(WebtrailIcon::Program));
    box->show();
  } else if (std::strcmp(what, "icons") == 0) {
    IconSheet()->show();
  } else if (std::strcmp(what, "help") == 0) {
    static WebtrailHelp help(ui, nullptr);
    // For this window the second argument is the keyword to look up, not a site folder.
    help.showKeyword(argc > 2 ? argv[2] : "Velquin Webtrail");
  } else if (std::strcmp(what, "printer-setup") == 0) {
    mainWindow.show();
    PrinterChoice printers;
    printers.setParentWindow(&mainWindow);
    printers.runSetupDialog();
    return 0;
  } else if (std::strcmp(what, "no-printer") == 0) {
    mainWindow.show();
    ui.setParentWindow(&mainWindow);
    PrinterChoice printers([] { return QString(); });
    printers.setParentWindow(&mainWindow);
    printers.startJob(ui, "Webtrail Link Tree");
    return 0;
  } else if (std::strcmp(what, "change") == 0) {
    mainWindow.show();
    // Static because the dialog is built on them and stays open after this branch has ended.
    static LinkTable table;
    static OutlineRows rows;
    // Builds the smallest tree with a link to change: node 0 is index.htm, whose parent -1 marks
    // the top, and node 1 is sub/page.htm below it. Node 0 can be filled right after Reset, but
    // node 1 needs AddNode first.
    table.Reset();
    table[0].Location = site;
    table[0].Name = "index.htm";
    table[0].Parent = -1;
    table.EnsureCapacity(1);
    table.AddNode();
    table[1].Location = site + "sub/";
    table[1].Name = "page.htm";
    table[1].Parent = 0;
    // AddRow returns the new row's number, and SetNode ties that row to its node in the table.
    // Here rows and nodes have the same numbers.
    rows.SetNode(rows.AddRow("index.htm"), 0);
    rows.SetNode(rows.AddRow("page.htm"), 1);
    auto* dialog = new ChangeReferenceDialog(ui, table, rows, &mainWindow);
    dialog->openFor(1, site);
  } else if (std::strcmp(what, "select-file") == 0 || std::strcmp(what, "select-folder") == 0) {
    const SelectionMode mode =
        std::strcmp(what, "select-file") == 0 ? SelectionMode::ByFile : SelectionMode::ByDirectory;
    auto* dialog = new ChangeSelectionDialog(
        ui, mode, "Changing Reference: \n" + site + "sub/page.htm To \n" + site + "new/page.htm",
        site);
    dialog->show();
  } else if (std::strcmp(what, "check-link") == 0) {
    // The four texts are, in order, the document holding the link, its tag, the present target and
    // the new one.
    auto* dialog = new CheckLinkDialog(ui, {site + "index.htm", "<A HREF=\"sub/page.htm\" >",
                                            site + "sub/page.htm", site + "new/page.htm"});
    dialog->show();
  } else if (std::strcmp(what, "recall") == 0) {
    auto* window = new RecallWindow;
    window->startPicture("Snapshot of Link Tree saved as " + site +
                         "site.snp Saved: 01/03/27 16:43");
    window->drawRecord(0, site + "index.htm 177  01/03/27 16:43:02");
    for (int i = 0; i < 40; ++i) {
      // One " ." for each level: i = 4 gives 4 % 3 = 1, so the text starts with " . ." and is
      // drawn at level 2. Levels run from 1 to 3 below the root record at 0.
      std::string levels;
      for (int level = 0; level <= i % 3; ++level) levels += " .";
      window->drawRecord(1 + i % 3,
                         levels + site + "page" + std::to_string(i) + ".htm 29  01/03/27 16:43:02");
    }
    // Comes after the last record, when the full extent of the 41 lines is known.
    window->setupRecallScrollBars();
    window->show();
  } else if (std::strcmp(what, "data-directory") == 0) {
    mainWindow.show();
    auto* entries = new QComboBox(&mainWindow);
    entries->addItem(QString::fromStdString(site));
    auto* dialog = new DataDirectoryDialog(ui, entries, {}, &mainWindow);
    dialog->startAt(site);
    dialog->show();
  } else {
    std::fprintf(
        stderr,
        "usage: %s find-broken|change-editor|about|icons|help [keyword]|printer-setup|"
        "no-printer|change|select-file|select-folder|check-link|data-directory|recall [site]\n",
        argv[0]);
    // Also reached when no argument is given, since what is then empty and matches no name.
    return 2;
  }
  return app.exec();
}
