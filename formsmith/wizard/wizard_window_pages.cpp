// The window's controls: the menu, the index tab with its six pages and the
// status line.

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "formsmith/wizard/field_grid_columns.h"
#include "formsmith/wizard/wizard_steps.h"
#include "formsmith/wizard/wizard_window.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

// Creates the wizard's controls and ties them to state_ and to the handlers of each step.
// buildWindow calls one builder per page; each returns a page without a parent, which the index
// tab then owns, and leaves the controls needed later in members. connectPageSignals has to run
// after all builders, because it uses those members. From then on most entries flow straight from
// a control's change signal into state_, while buttons, lists and grids call the step's own
// methods. Object names matter too: placeLayoutPageButtons finds its buttons by them.
constexpr int kMaxInstructions = 200;

QLabel* Caption(const char* text, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  if (name) label->setObjectName(name);
  return label;
}

// Makes a read-only grid with one row and no visible headers, in which a single cell can be
// selected. The column widths are left to the caller.
QTableWidget* Grid(const char* name, int columns, QWidget* parent) {
  auto* grid = new QTableWidget(1, columns, parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // The style's own minimum row height could be larger than the default set next and would then
  // win, so it is lowered first. At 15 twips to a pixel a row is 16 - 1 = 15 pixels high.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setDefaultSectionSize(TwipsToPixels(245) - 1);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setWordWrap(false);
  return grid;
}

}  // namespace

void WizardWindow::buildWindow() {
  setObjectName("fWizard");
  setWindowTitle(kStudioTitle);
  // CustomizeWindowHint turns off the default title bar buttons, so only the listed ones appear.
  // There is no maximize button, which suits the fixed size set below.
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
  connect(aboutItem, &QAction::triggered, this, &WizardWindow::showAbout);

  auto* main = new QWidget(this);
  main->setObjectName("Main");
  auto* layout = new QVBoxLayout(main);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  indexTab_ = new QTabWidget(main);
  indexTab_->setObjectName("IndexTab");
  // The caption text must have a part for each kTab constant. addTab numbers pages in the order of
  // the calls, while other code names them by these constants, so a page added or moved here needs
  // its constant, its caption and its call at the same position.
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
  // Connected last for a second reason: the first addTab on an empty tab widget already emits
  // currentChanged, and onTabChosen should not run while the pages are still being made.
  connectPageSignals();
}

// Gives a page its own Help and Exit buttons, with the page's index in their object names so that
// the pairs can be told apart. They are children of the page, which deletes them.
void WizardWindow::addPageButtons(QWidget* page, int index, QBoxLayout* layout) {
  auto* help = new QPushButton("&Help", page);
  help->setObjectName(QString("IDC_BUTTON_HELP(%1)").arg(index));
  auto* exit = new QPushButton("&Exit", page);
  exit->setObjectName(QString("IDC_BUTTON_EXIT(%1)").arg(index));
  connect(help, &QPushButton::clicked, this, [this] {
    // As the F1 key, handled before the click returns.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    // A posted event would have to be allocated and would be handled only later.
    QCoreApplication::sendEvent(this, &f1);
  });
  connect(exit, &QPushButton::clicked, this, &WizardWindow::onExitClicked);
  installStatusHelp(help);
  installStatusHelp(exit);
  // The Layout page passes null, and placeLayoutPageButtons sets the position of its buttons
  // instead.
  if (layout) {
    layout->addWidget(help);
    layout->addWidget(exit);
  }
}

QWidget* WizardWindow::buildDataSourcePage() {
  auto* page = new QWidget;
  page->setObjectName("DataSrcPage");
  dataSourceBox_ = new QComboBox(page);
  dataSourceBox_->setObjectName("cDBName");
  dataSourceBox_->setEditable(true);
  // Pressing Enter in the box must not add the typed text to the list; items come only from
  // loadDataSources and from a successful registration.
  dataSourceBox_->setInsertPolicy(QComboBox::NoInsert);
  databaseBox_ = new QLineEdit(page);
  databaseBox_->setObjectName("cDataBase");
  userBox_ = new QLineEdit(page);
  userBox_->setObjectName("cUserName");
  passwordBox_ = new QLineEdit(page);
  passwordBox_->setObjectName("cPassword");
  passwordBox_->setEchoMode(QLineEdit::Password);
  // The property takes a character code, and 42 is the asterisk.
  passwordBox_->setStyleSheet("lineedit-password-character: 42");
  connectButton_ = new QPushButton("&Connect", page);
  connectButton_->setObjectName("OkayButton");
  // Off until the box has text; the editTextChanged handler and onDataSourceChosen switch it.
  connectButton_->setEnabled(false);
  connectButton_->setDefault(true);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setVerticalSpacing(TwipsToPixels(180));
  form->addRow(Caption("Source/ Server:", page), dataSourceBox_);
  form->addRow(Caption("DataBase:", page), databaseBox_);
  form->addRow(Caption("User ID:", page), userBox_);
  form->addRow(Caption("Password:", page), passwordBox_);
  // The casts give the braced list one element type, without which the loop would not compile.
  for (QWidget* field : {static_cast<QWidget*>(dataSourceBox_), static_cast<QWidget*>(databaseBox_),
                         static_cast<QWidget*>(userBox_), static_cast<QWidget*>(passwordBox_)}) {
    field->setFixedWidth(TwipsToPixels(4800));
    installStatusHelp(field);
  }
  // An editable combo box holds a line edit of its own, which receives the mouse and key events
  // over the text, so the filter on the box alone would miss them.
  installStatusHelp(dataSourceBox_->lineEdit());
  installStatusHelp(connectButton_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(connectButton_);
  addPageButtons(page, kTabDataSource, buttons);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(TwipsToPixels(600), TwipsToPixels(450), 12, 10);
  column->addLayout(form);
  column->addStretch();
  column->addLayout(buttons);
  return page;
}

QWidget* WizardWindow::buildTablesPage() {
  auto* page = new QWidget;
  page->setObjectName("TablesPage");
  tableListLabel_ = Caption("Tables:", page, "TableListLabel");
  tableList_ = new QListWidget(page);
  tableList_->setObjectName("cTableList");
  tableList_->setFixedWidth(TwipsToPixels(4200));
  openButton_ = new QPushButton("&Open", page);
  openButton_->setObjectName("OpenButton");
  openButton_->setEnabled(false);
  // Events of this label pass through the window's own eventFilter, apart from the status help.
  tableListLabel_->installEventFilter(this);
  installStatusHelp(tableList_);
  installStatusHelp(openButton_);

  auto* buttons = new QVBoxLayout;
  // An empty space as high as the caption puts the Open button level with the top of the list
  // rather than with its caption.
  buttons->addSpacing(tableListLabel_->sizeHint().height());
  buttons->addWidget(openButton_);
  buttons->addStretch();
  auto* pageButtons = new QHBoxLayout;
  addPageButtons(page, kTabTables, pageButtons);
  buttons->addLayout(pageButtons);
  auto* list = new QVBoxLayout;
  list->addWidget(tableListLabel_);
  list->addWidget(tableList_, 1);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(TwipsToPixels(600), 10, 12, 10);
  row->addLayout(list);
  row->addSpacing(20);
  row->addLayout(buttons, 1);
  return page;
}

QWidget* WizardWindow::buildFieldsPage() {
  auto* page = new QWidget;
  page->setObjectName("FieldsPage");
  tableNameText_ = Caption("", page, "cTableName");
  QFont bold = tableNameText_->font();
  bold.setBold(true);
  tableNameText_->setFont(bold);
  fieldGrid_ = Grid("cFields", 3, page);
  indexGrid_ = Grid("cIndexes", 4, page);
  // Room for the vertical scroll bar, which the field grid shows from the
  // thirteenth row on.
  const int gridWidth =
      TwipsToPixels(GridColumnsTwips()) + fieldGrid_->verticalScrollBar()->sizeHint().width() + 2;
  fieldGrid_->setFixedWidth(gridWidth);
  // At 15 twips to a pixel this is 196 pixels. Twelve rows of 15 take 180, but a thirteenth makes
  // 195, more than a one-pixel frame leaves free, hence the scroll bar. A change to the row height
  // in Grid has to be matched here.
  fieldGrid_->setFixedHeight(TwipsToPixels(12 * 245));
  indexGrid_->setFixedWidth(gridWidth);
  // At least the header and three indexes; below a short field grid it
  // takes the rest of the column, so that more indexes need no scrolling.
  indexGrid_->setMinimumHeight(TwipsToPixels(4 * 245) + 2);
  fieldLabelList_ = new QListWidget(page);
  fieldLabelList_->setObjectName("lstUserFieldNames");
  fieldNameList_ = new QListWidget(page);
  fieldNameList_->setObjectName("lstFieldsToUse");
  // This list and fieldLengthList_ go into no layout and stay hidden, so the user sees only
  // fieldLabelList_, while the two can still hold entries.
  fieldNameList_->hide();
  fieldLengthList_ = new QListWidget(page);
  fieldLengthList_->setObjectName("lstFieldSize");
  fieldLengthList_->hide();
  changeButton_ = new QPushButton("&Change", page);
  changeButton_->setObjectName("cmdChange");
  changeButton_->setEnabled(false);
  deleteButton_ = new QPushButton("&Delete", page);
  deleteButton_->setObjectName("cmdDelete");
  deleteButton_->setEnabled(false);
  for (QWidget* control :
       {static_cast<QWidget*>(fieldGrid_), static_cast<QWidget*>(indexGrid_),
        static_cast<QWidget*>(fieldLabelList_), static_cast<QWidget*>(changeButton_),
        static_cast<QWidget*>(deleteButton_)}) {
    installStatusHelp(control);
  }

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Caption("Table Name:", page, "TableNameLabel"));
  nameRow->addWidget(tableNameText_, 1);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addLayout(nameRow);
  left->addWidget(fieldGrid_);
  left->addWidget(indexGrid_, 1);
  auto* changeRow = new QHBoxLayout;
  changeRow->addWidget(changeButton_);
  changeRow->addWidget(deleteButton_);
  auto* pageButtons = new QHBoxLayout;
  addPageButtons(page, kTabFields, pageButtons);
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  right->addWidget(Caption("Selected Fields:", page, "Label5"));
  right->addWidget(fieldLabelList_, 1);
  right->addLayout(changeRow);
  right->addSpacing(8);
  right->addLayout(pageButtons);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(6, 6, 6, 6);
  row->addLayout(left);
  row->addLayout(right, 1);
  return page;
}

QWidget* WizardWindow::buildActionPage() {
  auto* page = new QWidget;
  page->setObjectName("ActionPage");
  auto* frame = new QGroupBox("Select a Database Action", page);
  frame->setObjectName("Frame3D1");
  actionGroup_ = new QButtonGroup(this);
  auto* options = new QVBoxLayout(frame);
  for (int i = 0; i < 4; ++i) {
    actionButtons_[i] = new QRadioButton(kActionNames[i], frame);
    actionButtons_[i]->setObjectName(QString("ActionButton(%1)").arg(i));
    // The button's id, its place in actionButtons_ and the number passed to onActionChosen are all
    // the index in kActionNames, so reordering the names changes what each number means.
    actionGroup_->addButton(actionButtons_[i], i);
    options->addWidget(actionButtons_[i]);
    installStatusHelp(actionButtons_[i]);
  }
  options->addSpacing(10);
  passwordRequiredBox_ = new QCheckBox("  Form Requires Password", frame);
  passwordRequiredBox_->setObjectName("PWD_Required");
  options->addWidget(passwordRequiredBox_);
  installStatusHelp(passwordRequiredBox_);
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

QWidget* WizardWindow::buildCustomPage() {
  auto* page = new QWidget;
  page->setObjectName("CustomPage");
  titleBox_ = new QLineEdit(page);
  titleBox_->setObjectName("Title");
  headingBox_ = new QLineEdit(page);
  headingBox_->setObjectName("Heading");
  subHeadingBox_ = new QLineEdit(page);
  subHeadingBox_->setObjectName("SubHeading");
  instructionsBox_ = new QPlainTextEdit(page);
  instructionsBox_->setObjectName("Instructions");
  instructionsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  instructionsBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  instructionsBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control, as in the line edits above, instead of putting a tab
  // character into the text.
  instructionsBox_->setTabChangesFocus(true);
  instructionsBox_->installEventFilter(this);
  installStatusHelp(page);
  for (QWidget* text :
       {static_cast<QWidget*>(titleBox_), static_cast<QWidget*>(headingBox_),
        static_cast<QWidget*>(subHeadingBox_), static_cast<QWidget*>(instructionsBox_)}) {
    installStatusHelp(text);
  }

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(Caption("Title:", page), titleBox_);
  form->addRow(Caption("Heading:", page), headingBox_);
  form->addRow(Caption("Sub Heading:", page), subHeadingBox_);
  form->addRow(Caption("Instructions:", page), instructionsBox_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addPageButtons(page, kTabCustom, buttons);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(TwipsToPixels(300), 10, 12, 10);
  column->addLayout(form, 1);
  column->addLayout(buttons);
  return page;
}

QWidget* WizardWindow::buildLayoutPage() {
  // The board, its tool strip and its tool buttons come into this page; the
  // Help and Exit buttons stand at the right end of the tool strip's row.
  layoutPage_ = new QWidget;
  layoutPage_->setObjectName("LayoutPage");
  // The page gets no layout, so the two buttons keep the geometry they are given until
  // placeLayoutPageButtons is called.
  addPageButtons(layoutPage_, kTabLayout, nullptr);
  layoutPage_->installEventFilter(this);
  return layoutPage_;
}

// Puts Exit at the right edge and Help to its left, both as large as the larger of the two.
// Nothing here follows a resize, so it has to be called again when the page's width changes. The
// names must match those made in addPageButtons, as the results are used without a null check.
void WizardWindow::placeLayoutPageButtons() {
  auto* help = layoutPage_->findChild<QPushButton*>(QString("IDC_BUTTON_HELP(%1)").arg(kTabLayout));
  auto* exit = layoutPage_->findChild<QPushButton*>(QString("IDC_BUTTON_EXIT(%1)").arg(kTabLayout));
  const QSize size = exit->sizeHint().expandedTo(help->sizeHint());
  // Centres the buttons in a row 630 twips high, two pixels down. At 15 twips to a pixel the row
  // is 42, so a button 24 high starts at (42 - 24) / 2 + 2 = 11. On a page 550 wide with buttons
  // 80 wide, Exit starts at 464 and Help at 378.
  const int top = (TwipsToPixels(630) - size.height()) / 2 + 2;
  exit->setGeometry(layoutPage_->width() - size.width() - 6, top, size.width(), size.height());
  help->setGeometry(exit->x() - size.width() - 6, top, size.width(), size.height());
  // Controls added to the page later are stacked above earlier ones and could cover the buttons.
  help->raise();
  exit->raise();
}

// The choice of signal matters. activated comes only from the user, so when onConnectClicked
// writes the source name back, onDataSourceChosen does not run and clear the other boxes.
// editTextChanged and textChanged also fire for changes made by the program, which keeps state_
// equal to what the boxes show.
void WizardWindow::connectPageSignals() {
  connect(indexTab_, &QTabWidget::currentChanged, this, &WizardWindow::onTabChosen);
  // DataSource
  connect(dataSourceBox_, qOverload<int>(&QComboBox::activated), this,
          [this] { onDataSourceChosen(); });
  connect(dataSourceBox_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    connectButton_->setEnabled(!text.isEmpty());
    state_.dataSourceText = FromQString(text);
    setStatus("Select a Data Source.", false);
  });
  // userText and passwordText follow each edit, while connectUser and connectPassword change only
  // when a connection is tried.
  connect(userBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state_.userText = FromQString(text); });
  connect(passwordBox_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state_.passwordText = FromQString(text); });
  connect(connectButton_, &QPushButton::clicked, this, &WizardWindow::onConnectClicked);
  // Tables
  connect(tableList_, &QListWidget::itemClicked, this, [this] { openButton_->setEnabled(true); });
  // Losing the selection leaves Open as it is: it then says "No Table Selected".
  connect(tableList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // This covers the arrow keys, which give no itemClicked. The connection above covers a click
    // on the row that is already current, for which this signal stays silent.
    if (row >= 0) openButton_->setEnabled(true);
  });
  connect(tableList_, &QListWidget::itemDoubleClicked, this, [this] { onOpenClicked(); });
  connect(openButton_, &QPushButton::clicked, this, &WizardWindow::onOpenClicked);
  // Fields
  connect(fieldGrid_, &QTableWidget::cellClicked, this, &WizardWindow::onFieldCellClicked);
  connect(fieldLabelList_, &QListWidget::itemClicked, this, [this] { onSelectedFieldsClicked(); });
  connect(fieldLabelList_, &QListWidget::itemDoubleClicked, this, [this] {
    // The click handler runs first, so that onChangeClicked finds the selection handled as after a
    // single click; without a current row there is nothing to change.
    onSelectedFieldsClicked();
    if (fieldLabelList_->currentRow() >= 0) onChangeClicked();
  });
  connect(changeButton_, &QPushButton::clicked, this, &WizardWindow::onChangeClicked);
  connect(deleteButton_, &QPushButton::clicked, this, &WizardWindow::onDeleteClicked);
  // Actions
  for (int i = 0; i < 4; ++i) {
    // clicked is not emitted by setChecked, so only the user's choice reaches onActionChosen,
    // whereas the password box below uses toggled and reports both. i is captured by value because
    // the lambda outlives the loop.
    connect(actionButtons_[i], &QRadioButton::clicked, this, [this, i] { onActionChosen(i); });
  }
  connect(passwordRequiredBox_, &QCheckBox::toggled, this,
          [this](bool on) { state_.passwordRequired = on; });
  // Custom
  auto keep = [this](QLineEdit* box, std::string WizardState::*text) {
    // The member pointer is copied into the lambda, which runs long after keep has returned. One
    // helper thus serves three boxes, each writing its own field of state_.
    connect(box, &QLineEdit::textChanged, this,
            [this, text](const QString& value) { state_.*text = FromQString(value); });
  };
  keep(titleBox_, &WizardState::title);
  keep(headingBox_, &WizardState::heading);
  keep(subHeadingBox_, &WizardState::subHeading);
  connect(instructionsBox_, &QPlainTextEdit::textChanged, this, [this] {
    QString text = instructionsBox_->toPlainText();
    // setPlainText emits textChanged again, so this handler runs a second time inside the call.
    // With 205 characters pasted, the outer run cuts them to 200, the inner one stores those 200,
    // and the outer one returns without storing. The cursor is moved because setPlainText puts it
    // at the start, which would disturb further typing.
    if (text.size() > kMaxInstructions) {
      text.truncate(kMaxInstructions);
      instructionsBox_->setPlainText(text);
      instructionsBox_->moveCursor(QTextCursor::End);
      return;
    }
    state_.instructions = FromQString(text);
    // Only an empty text resets the line count here; other edits leave it as it was.
    if (text.isEmpty()) state_.instructionLines = 0;
  });
}

}  // namespace velquin::formsmith
