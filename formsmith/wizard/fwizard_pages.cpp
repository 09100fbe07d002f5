// The window's controls: the menu, the index tab with its six pages and the
// status line.

#include <QAction>
#include <QCoreApplication>
#include <QScrollBar>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "formsmith/wizard/fwizard.h"
#include "formsmith/wizard/wizard_steps.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// Counted in QString's UTF-16 units, so a character outside the basic plane takes two. It is
// enforced in the textChanged handler, as QPlainTextEdit has no length limit of its own.
constexpr int kMaxInstructions = 200;

// The parent owns the label. Without a name it gets no object name and cannot be looked up by one.
QLabel* Caption(const char* text, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(name);
  return label;
}

// Builds a read-only grid without headers that starts with a single row; the column widths are
// left to the caller.
QTableWidget* Grid(const char* name, int columns, QWidget* parent) {
  auto* grid = new QTableWidget(1, columns, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // Lowered because the style's own minimum section size could otherwise keep the rows taller than
  // the size set next.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setDefaultSectionSize(TwipsToPixels(245) - 1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setWordWrap(false);
  return grid;
}

}  // namespace

// Creates every page before connecting any signal. The handlers reach across pages, and the first
// addTab already changes the current tab, which must not reach IndexTab_Click while the later
// pages' controls are still null.
void fWizard::buildWindow() {
  setObjectName("fWizard");
  setWindowTitle(kStudioTitle);
  // CustomizeWindowHint turns off the default buttons, so only those named here appear; there is
  // no maximize button, which suits the fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont font = this->font();
  font.setPointSizeF(8.25);
  setFont(font);

  QMenu* about = menuBar()->addMenu("&About");
  about->setObjectName("mnuAbout");
  QAction* aboutItem = about->addAction("&About Velquin Formsmith Studio...");
  aboutItem->setObjectName("mnuAboutItem");
  connect(aboutItem, &QAction::triggered, this, &fWizard::ShowAbout);

  auto* main = new QWidget(this);
  main->setObjectName("Main");
  auto* layout = new QVBoxLayout(main);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  indexTab_ = new QTabWidget(main);
  indexTab_->setObjectName("IndexTab");
  // Must yield a caption for each kTab constant, since the list is indexed without a check. The
  // pages are added in the constants' order because the tab index serves as the step number
  // throughout the class.
  const QStringList captions = QString(kTabCaptions).split('|');
  indexTab_->addTab(buildDataSourcePage(), captions[kTabDataSource]);
  indexTab_->addTab(buildTablesPage(), captions[kTabTables]);
  indexTab_->addTab(buildFieldsPage(), captions[kTabFields]);
  indexTab_->addTab(buildActionPage(), captions[kTabActions]);
  indexTab_->addTab(buildCustomPage(), captions[kTabCustom]);
  indexTab_->addTab(buildLayoutPage(), captions[kTabLayout]);
  layout->addWidget(indexTab_, 1);

  statusLine_ = new QLabel(main);
  statusLine_->setObjectName("cMSG");
  statusLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusLine_->setFixedHeight(TwipsToPixels(390));
  statusLine_->setIndent(4);
  layout->addWidget(statusLine_);
  setCentralWidget(main);

  // The window's outer size includes the frame and caption of about 28 pixels.
  setFixedSize(TwipsToPixels(8460), TwipsToPixels(6315) - 28);
  connectPageSignals();
}

// Creates the Help and Exit pair of one page. The index becomes part of the object names, by which
// placeLayoutPageButtons finds the Layout page's pair. With a null layout the buttons are created
// but not positioned.
void fWizard::addPageButtons(QWidget* page, int index, QBoxLayout* layout) {
  auto* help = new QPushButton("&Help", page);
  help->setObjectName(QString("IDC_BUTTON_HELP(%1)").arg(index));
  auto* exit = new QPushButton("&Exit", page);
  exit->setObjectName(QString("IDC_BUTTON_EXIT(%1)").arg(index));
  connect(help, &QPushButton::clicked, this, [this] {
    // As the F1 key, handled before the click returns.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers directly and does not take ownership, so an event on the stack is enough;
    // keyPressEvent then opens the help.
    QCoreApplication::sendEvent(this, &f1);
  });
  connect(exit, &QPushButton::clicked, this, &fWizard::IDC_BUTTON_EXIT_Click);
  InstallStatusHelp(help);
  InstallStatusHelp(exit);
  if (layout) {
    layout->addWidget(help);
    layout->addWidget(exit);
  }
}

QWidget* fWizard::buildDataSourcePage() {
  auto* page = new QWidget;
  page->setObjectName("DataSrcPage");
  cDBName_ = new QComboBox(page);
  cDBName_->setObjectName("cDBName");
  cDBName_->setEditable(true);
  // A typed name does not enter the list by itself; connectFailed inserts it once it has been
  // registered.
  cDBName_->setInsertPolicy(QComboBox::NoInsert);
  cDataBase_ = new QLineEdit(page);
  cDataBase_->setObjectName("cDataBase");
  cUserName_ = new QLineEdit(page);
  cUserName_->setObjectName("cUserName");
  cPassword_ = new QLineEdit(page);
  cPassword_->setObjectName("cPassword");
  cPassword_->setEchoMode(QLineEdit::Password);
  // The number is a character code: 42 is the asterisk.
  cPassword_->setStyleSheet("lineedit-password-character: 42");
  okayButton_ = new QPushButton("&Connect", page);
  okayButton_->setObjectName("OkayButton");
  // editTextChanged enables it as soon as the name is not empty.
  okayButton_->setEnabled(false);
  okayButton_->setDefault(true);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setVerticalSpacing(TwipsToPixels(180));
  form->addRow(Caption("Source/ Server:", page), cDBName_);
  form->addRow(Caption("DataBase:", page), cDataBase_);
  form->addRow(Caption("User ID:", page), cUserName_);
  form->addRow(Caption("Password:", page), cPassword_);
  for (QWidget* field : {static_cast<QWidget*>(cDBName_), static_cast<QWidget*>(cDataBase_),
                         static_cast<QWidget*>(cUserName_), static_cast<QWidget*>(cPassword_)}) {
    field->setFixedWidth(TwipsToPixels(4800));
    InstallStatusHelp(field);
  }
  // The text part of an editable combo box is a child widget with events of its own, so a filter
  // on the combo box alone would miss them. lineEdit() exists only because setEditable was called
  // above.
  InstallStatusHelp(cDBName_->lineEdit());
  InstallStatusHelp(okayButton_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okayButton_);
  addPageButtons(page, kTabDataSource, buttons);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(TwipsToPixels(600), TwipsToPixels(450), 12, 10);
  column->addLayout(form);
  column->addStretch();
  column->addLayout(buttons);
  return page;
}

QWidget* fWizard::buildTablesPage() {
  auto* page = new QWidget;
  page->setObjectName("TablesPage");
  tableListLabel_ = Caption("Tables:", page, "TableListLabel");
  cTableList_ = new QListWidget(page);
  cTableList_->setObjectName("cTableList");
  cTableList_->setFixedWidth(TwipsToPixels(4200));
  openButton_ = new QPushButton("&Open", page);
  openButton_->setObjectName("OpenButton");
  openButton_->setEnabled(false);
  // A QLabel has no click signal, so eventFilter catches the double-click on it that reloads the
  // tables.
  tableListLabel_->installEventFilter(this);
  InstallStatusHelp(cTableList_);
  InstallStatusHelp(openButton_);

  auto* buttons = new QVBoxLayout;
  // Moves Open down by the label's height, so that it starts about level with the list and not
  // with the caption above it.
  buttons->addSpacing(tableListLabel_->sizeHint().height());
  buttons->addWidget(openButton_);
  buttons->addStretch();
  auto* pageButtons = new QHBoxLayout;
  addPageButtons(page, kTabTables, pageButtons);
  buttons->addLayout(pageButtons);
  auto* list = new QVBoxLayout;
  list->addWidget(tableListLabel_);
  list->addWidget(cTableList_, 1);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(TwipsToPixels(600), 10, 12, 10);
  row->addLayout(list);
  row->addSpacing(20);
  row->addLayout(buttons, 1);
  return page;
}

QWidget* fWizard::buildFieldsPage() {
  auto* page = new QWidget;
  page->setObjectName("FieldsPage");
  cTableName_ = Caption("", page, "cTableName");
  QFont bold = cTableName_->font();
  bold.setBold(true);
  cTableName_->setFont(bold);
  cFields_ = Grid("cFields", 3, page);
  cIndexes_ = Grid("cIndexes", 4, page);
  const int fieldWidths[] = {2700, 1800, 700};
  const int indexWidths[] = {1000, 2250, 650, 700};
  int width = 0;
  // Each column is converted before adding, so that rounding matches columns converted one by one.
  // The field columns come to 2700 + 1800 + 700 = 5200 twips and the index columns to 4600; the
  // scroll bar's width and 2 pixels are added so that a vertical bar need not cover the last
  // column.
  for (int c = 0; c < 3; ++c) width += TwipsToPixels(fieldWidths[c]);
  cFields_->setFixedWidth(width + cFields_->verticalScrollBar()->sizeHint().width() + 2);
  // Room for twelve rows of 245 twips, 2940 in all; the index grid below gets four rows, 980
  // twips, plus 2 pixels.
  cFields_->setFixedHeight(TwipsToPixels(12 * 245));
  width = 0;
  for (int c = 0; c < 4; ++c) width += TwipsToPixels(indexWidths[c]);
  cIndexes_->setFixedWidth(width + cIndexes_->verticalScrollBar()->sizeHint().width() + 2);
  cIndexes_->setFixedHeight(TwipsToPixels(4 * 245) + 2);
  lstUserFieldNames_ = new QListWidget(page);
  lstUserFieldNames_->setObjectName("lstUserFieldNames");
  lstFieldsToUse_ = new QListWidget(page);
  lstFieldsToUse_->setObjectName("lstFieldsToUse");
  // This list and lstFieldSize_ are in no layout. The explicit hide keeps them invisible when the
  // page is shown, as Qt then shows only children that were not hidden by a call.
  lstFieldsToUse_->hide();
  lstFieldSize_ = new QListWidget(page);
  lstFieldSize_->setObjectName("lstFieldSize");
  lstFieldSize_->hide();
  cmdChange_ = new QPushButton("&Change", page);
  cmdChange_->setObjectName("cmdChange");
  cmdChange_->setEnabled(false);
  cmdDelete_ = new QPushButton("&Delete", page);
  cmdDelete_->setObjectName("cmdDelete");
  cmdDelete_->setEnabled(false);
  for (QWidget* control : {static_cast<QWidget*>(cFields_), static_cast<QWidget*>(cIndexes_),
                           static_cast<QWidget*>(lstUserFieldNames_),
                           static_cast<QWidget*>(cmdChange_), static_cast<QWidget*>(cmdDelete_)}) {
    InstallStatusHelp(control);
  }

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Caption("Table Name:", page, "TableNameLabel"));
  nameRow->addWidget(cTableName_, 1);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addLayout(nameRow);
  left->addWidget(cFields_);
  left->addWidget(cIndexes_);
  left->addStretch();
  auto* changeRow = new QHBoxLayout;
  changeRow->addWidget(cmdChange_);
  changeRow->addWidget(cmdDelete_);
  auto* pageButtons = new QHBoxLayout;
  addPageButtons(page, kTabFields, pageButtons);
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  right->addWidget(Caption("Selected Fields:", page, "Label5"));
  right->addWidget(lstUserFieldNames_, 1);
  right->addLayout(changeRow);
  right->addSpacing(8);
  right->addLayout(pageButtons);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(6, 6, 6, 6);
  row->addLayout(left);
  row->addLayout(right, 1);
  return page;
}

// The loop number ties everything together: it picks the caption from kActionNames, is the
// button's id in the group and is what ActionButton_Click receives. Reordering the names therefore
// changes what each index means.
QWidget* fWizard::buildActionPage() {
  auto* page = new QWidget;
  page->setObjectName("ActionPage");
  auto* frame = new QGroupBox("Select a Database Action", page);
  frame->setObjectName("Frame3D1");
  actionGroup_ = new QButtonGroup(this);
  auto* options = new QVBoxLayout(frame);
  for (int i = 0; i < 4; ++i) {
    actionButtons_[i] = new QRadioButton(kActionNames[i], frame);
    actionButtons_[i]->setObjectName(QString("ActionButton(%1)").arg(i));
    actionGroup_->addButton(actionButtons_[i], i);
    options->addWidget(actionButtons_[i]);
    InstallStatusHelp(actionButtons_[i]);
  }
  options->addSpacing(10);
  pwdRequired_ = new QCheckBox("  Form Requires Password", frame);
  pwdRequired_->setObjectName("PWD_Required");
  options->addWidget(pwdRequired_);
  InstallStatusHelp(pwdRequired_);
  frame->setFixedWidth(TwipsToPixels(4500));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addPageButtons(page, kTabActions, buttons);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(TwipsToPixels(600), TwipsToPixels(300), 12, 10);
  column->addWidget(frame, 0, Qt::AlignLeft);
  column->addStretch();
  column->addLayout(buttons);
  return page;
}

// The boxes built here are the source of the custom texts: connectPageSignals copies each edit
// into state_, and clearCustomTexts empties the state by emptying the boxes.
QWidget* fWizard::buildCustomPage() {
  auto* page = new QWidget;
  page->setObjectName("CustomPage");
  title_ = new QLineEdit(page);
  title_->setObjectName("Title");
  heading_ = new QLineEdit(page);
  heading_->setObjectName("Heading");
  subHeading_ = new QLineEdit(page);
  subHeading_->setObjectName("SubHeading");
  instructions_ = new QPlainTextEdit(page);
  instructions_->setObjectName("Instructions");
  instructions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  instructions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Long lines are not wrapped, so the line breaks seen are the ones in the text.
  instructions_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control and does not type a tab character.
  instructions_->setTabChangesFocus(true);
  // Needed for counting Return and Enter. InstallStatusHelp below installs the same filter again,
  // but Qt keeps one entry per filter object, so a key press is still counted once.
  instructions_->installEventFilter(this);
  // The page has a filter as well, so pointing at the blank space between the boxes also looks up
  // a help text.
  InstallStatusHelp(page);
  for (QWidget* text : {static_cast<QWidget*>(title_), static_cast<QWidget*>(heading_),
                        static_cast<QWidget*>(subHeading_), static_cast<QWidget*>(instructions_)}) {
    InstallStatusHelp(text);
  }

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(Caption("Title:", page), title_);
  form->addRow(Caption("Heading:", page), heading_);
  form->addRow(Caption("Sub Heading:", page), subHeading_);
  form->addRow(Caption("Instructions:", page), instructions_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addPageButtons(page, kTabCustom, buttons);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(TwipsToPixels(300), 10, 12, 10);
  column->addLayout(form, 1);
  column->addLayout(buttons);
  return page;
}

QWidget* fWizard::buildLayoutPage() {
  // The board, its tool strip and its tool buttons come into this page; the
  // Help and Exit buttons stand at the right end of the tool strip's row.
  layoutPage_ = new QWidget;
  layoutPage_->setObjectName("LayoutPage");
  // No layout is given because these two are placed by hand on Resize and Show. They must exist
  // before the filter below is installed, since placeLayoutPageButtons uses both without a null
  // check.
  addPageButtons(layoutPage_, kTabLayout, nullptr);
  layoutPage_->installEventFilter(this);
  return layoutPage_;
}

// Gives both buttons the larger of their two sizes and sets them from the right edge. On a page
// 560 pixels wide with buttons 75 by 23, Exit starts at 560 - 75 - 6 = 479 and Help at 479 - 75 -
// 6 = 398. With a strip of 42 pixels the top is (42 - 23) / 2 + 2 = 11, the division dropping its
// remainder.
void fWizard::placeLayoutPageButtons() {
  auto* help = layoutPage_->findChild<QPushButton*>(QString("IDC_BUTTON_HELP(%1)").arg(kTabLayout));
  auto* exit = layoutPage_->findChild<QPushButton*>(QString("IDC_BUTTON_EXIT(%1)").arg(kTabLayout));
  const QSize size = exit->sizeHint().expandedTo(help->sizeHint());
  const int top = (TwipsToPixels(630) - size.height()) / 2 + 2;
  exit->setGeometry(layoutPage_->width() - size.width() - 6, top, size.width(), size.height());
  help->setGeometry(exit->x() - size.width() - 6, top, size.width(), size.height());
  // Keeps the pair above widgets that were put into the page later and might overlap it.
  help->raise();
  exit->raise();
}

// Runs once, after all pages exist. Most handlers here keep state_ equal to the widgets, so code
// that changes a box need not write the matching state as well, unless it blocks the signals.
void fWizard::connectPageSignals() {
  connect(indexTab_, &QTabWidget::currentChanged, this, &fWizard::onCurrentTabChanged);
  // DataSource
  connect(cDBName_, qOverload<int>(&QComboBox::activated), this, [this] { cDBName_Click(); });
  // Fires for typed, picked and programmatically set text alike, whereas activated above answers
  // the user's choice and loads the remembered entries.
  connect(cDBName_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    okayButton_->setEnabled(!text.isEmpty());
    state_.DataSourceText = FromQString(text);
    SetStatus("Select a Data Source.", false);
  });
  // UserText and PasswordText follow each keystroke; ConnectUser and ConnectPassword change only
  // when Connect is pressed.
  connect(cUserName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state_.UserText = FromQString(text); });
  connect(cPassword_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state_.PasswordText = FromQString(text); });
  connect(okayButton_, &QPushButton::clicked, this, &fWizard::OkayButton_Click);
  // Tables
  connect(cTableList_, &QListWidget::itemClicked, this, [this] { openButton_->setEnabled(true); });
  // Losing the selection leaves Open as it is: it then says "No Table Selected".
  connect(cTableList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) openButton_->setEnabled(true);
  });
  connect(cTableList_, &QListWidget::itemDoubleClicked, this, [this] { OpenButton_Click(); });
  connect(openButton_, &QPushButton::clicked, this, &fWizard::OpenButton_Click);
  // Fields
  connect(cFields_, &QTableWidget::cellClicked, this, &fWizard::cFields_Click);
  connect(lstUserFieldNames_, &QListWidget::itemClicked, this, [this] { lstUserFieldNames_Click(); });
  connect(lstUserFieldNames_, &QListWidget::itemDoubleClicked, this, [this] {
    lstUserFieldNames_Click();
    // Change is called only with a current row, after the click handler has run for it.
    if (lstUserFieldNames_->currentRow() >= 0) cmdChange_Click();
  });
  connect(cmdChange_, &QPushButton::clicked, this, &fWizard::cmdChange_Click);
  connect(cmdDelete_, &QPushButton::clicked, this, &fWizard::cmdDelete_Click);
  // Actions
  for (int i = 0; i < 4; ++i) {
    // clicked is not emitted by setChecked, so clearActions can uncheck the buttons without
    // starting an action. The index is captured by value because the loop variable is gone when
    // the signal arrives.
    connect(actionButtons_[i], &QRadioButton::clicked, this, [this, i] { ActionButton_Click(i); });
  }
  // Unlike clicked, toggled also reports changes made by code, but only when the state really
  // changes.
  connect(pwdRequired_, &QCheckBox::toggled, this, [this](bool on) { state_.PWD_Required = on; });
  // Custom
  auto keep = [this](QLineEdit* box, std::string WizardState::*text) {
    // The member pointer is captured by value, as the parameters of keep end with the call while
    // the connection lives on.
    connect(box, &QLineEdit::textChanged, this,
            [this, text](const QString& value) { state_.*text = FromQString(value); });
  };
  keep(title_, &WizardState::Title);
  keep(heading_, &WizardState::Heading);
  keep(subHeading_, &WizardState::SubHeading);
  connect(instructions_, &QPlainTextEdit::textChanged, this, [this] {
    QString text = instructions_->toPlainText();
    // setPlainText fires textChanged again before it returns. With 205 characters pasted, the
    // outer run cuts them to 200, the nested run finds 200 within the limit and stores it, and the
    // outer run returns without storing. The cursor goes to the end because setPlainText puts it
    // at the start.
    if (text.size() > kMaxInstructions) {
      text.truncate(kMaxInstructions);
      instructions_->setPlainText(text);
      instructions_->moveCursor(QTextCursor::End);
      return;
    }
    state_.Instructions = FromQString(text);
    // The counter rises with key presses in eventFilter and does not fall when lines are deleted,
    // so an empty box is the point where it starts over.
    if (text.isEmpty()) state_.InstructionLines = 0;
  });
}

}  // namespace velquin::formsmith
