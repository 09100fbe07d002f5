/*
 * Lists the connection's user tables and lets one be opened. refreshTables reads them into the
 * shared OpenDatabase and copies the names into the list widget; selectedTable goes the other way,
 * from the selected name back to the definition. The Open button and a double click on an entry
 * both end in onOpenClicked, which only moves the wizard on; the choice itself stays in the list's
 * selection.
 */
#include "formsmith/wizard/tables_page.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "formsmith/odbc/field_types.h"
#include "formsmith/wizard/center_form.h"
#include "formsmith/wizard/connect_steps.h"
#include "formsmith/wizard/open_database.h"
#include "formsmith/wizard/trace.h"
#include "formsmith/wizard/wizard_page_host.h"
#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/twips.h"

namespace velquin::formsmith {
namespace {

constexpr int kListWidth = 4200;
constexpr int kButtonGap = 90;

}  // namespace

TablesPage::TablesPage(WizardPageHost& host, OpenDatabase& database)
    : host_(host),
      database_(database),
      tableListLabel_(new QLabel("Tables:", this)),
      tableList_(new QListWidget(this)),
      openButton_(new QPushButton("&Open", this)) {
  setObjectName("TablesPage");
  tableListLabel_->setObjectName("TableListLabel");
  tableList_->setObjectName("cTableList");
  SetDesignMinimumTwips(tableList_, kListWidth);
  openButton_->setObjectName("OpenButton");
  openButton_->setEnabled(false);
  tableListLabel_->installEventFilter(this);
  host_.installStatusHelp(tableList_);
  host_.installStatusHelp(openButton_);

  // The list takes the room; Open stands level with its top, Help and Exit
  // at its foot.
  auto* pageButtons = new QHBoxLayout;
  // A box in a grid whose rows and columns are spaced apart differently
  // takes no spacing of its own: Help and Exit would touch.
  pageButtons->setSpacing(TwipsToPixels(kButtonGap));
  host_.addPageButtons(this, kTabTables, pageButtons);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(TwipsToPixels(600), 10, 12, 10);
  grid->setHorizontalSpacing(20);
  grid->addWidget(tableListLabel_, 0, 0);
  // The list spans both rows beside it, and row 2 takes the spare height, which keeps Open at the
  // top and the page buttons at the foot.
  grid->addWidget(tableList_, 1, 0, 2, 1);
  grid->addWidget(openButton_, 1, 1, Qt::AlignTop | Qt::AlignRight);
  grid->addLayout(pageButtons, 2, 1, Qt::AlignBottom);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(2, 1);

  // Needed beside currentRowChanged, which is not sent when the row clicked is already the current
  // one.
  connect(tableList_, &QListWidget::itemClicked, this, [this] { openButton_->setEnabled(true); });
  // Losing the selection leaves Open as it is: it then says "No Table Selected".
  connect(tableList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) openButton_->setEnabled(true);
  });
  connect(tableList_, &QListWidget::itemDoubleClicked, this, &TablesPage::onOpenClicked);
  connect(openButton_, &QPushButton::clicked, this, &TablesPage::onOpenClicked);
}

bool TablesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tableListLabel_ && event->type() == QEvent::MouseButtonDblClick) {
    TraceScope trace("onTableListLabelDoubleClicked");
    refreshTables();
    // The double click ends here and does not reach the label.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TablesPage::refreshTables() {
  TraceScope trace("refreshTables");
  host_.setStatus("Getting Table List", true);
  {
    BusyPointer busy;
    const odbc::Status listed = database_.connection.Tables(database_.tables);
    // Cleared on failure too, so no names from an earlier read stay in view.
    tableList_->clear();
    if (!listed) {
      TellGeneralError(host_.ui(), listed.Error());
      host_.state().connected = false;
    } else {
      for (const odbc::TableDefinition& table : database_.tables) {
        // System tables are left out of the list only; database_.tables keeps them, so a row
        // number is not an index into that vector.
        if ((table.attributes & odbc::kSystemObjectMask) == 0) {
          tableList_->addItem(ToQString(table.name));
        }
      }
    }
  }
  host_.setStatus("", false);
}

// Finds the definition by name. The pointer leads into database_.tables, so it must not be kept
// across a refreshTables call, which fills that vector again.
const odbc::TableDefinition* TablesPage::selectedTable() const {
  const QListWidgetItem* item = tableList_->currentItem();
  // A current item need not be selected, so both are checked.
  if (!item || !item->isSelected()) return nullptr;
  const std::string name = FromQString(item->text());
  for (const odbc::TableDefinition& table : database_.tables) {
    if (table.name == name && (table.attributes & odbc::kSystemObjectMask) == 0) return &table;
  }
  return nullptr;
}

// Row -1 leaves no current item. The currentRowChanged handler ignores it, so Open keeps its
// state.
void TablesPage::clearSelection() {
  tableList_->setCurrentRow(-1);
  tableList_->clearSelection();
}

// Empties the widget only; database_.tables is not touched, but selectedTable returns nullptr as
// there is no current item.
void TablesPage::clearList() {
  tableList_->clear();
  tableListLabel_->setText("Tables:");
}

void TablesPage::onOpenClicked() {
  TraceScope trace("onOpenClicked");
  // Can happen with Open enabled, since neither a refresh nor a cleared selection disables the
  // button.
  if (!selectedTable()) {
    host_.ui().tell("No Table Selected", kProgramTitle, MessageIcon::Exclamation);
    return;
  }
  {
    // The table's type is known from the list; with ODBC a stored query
    // never needs opening on its own.
    BusyPointer busy;
  }
  host_.setStatus("", false);
  host_.changeFlagState(kTabTables, true);
  host_.switchToTab(kTabFields);
}

}  // namespace velquin::formsmith
