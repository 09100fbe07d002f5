#include "formsmith/layout/layout_page_widget.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "formsmith/layout/layout_board.h"
#include "formsmith/layout/layout_constants.h"
#include "formsmith/layout/layout_tool_strip.h"
#include "formsmith/writers/form_saver.h"
#include "formsmith/writers/formsmith_settings.h"
#include "formsmith/writers/gateway_copy.h"
#include "formsmith/writers/view_source.h"
#include "platform/twips.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

LayoutPageWidget::LayoutPageWidget(UserInteraction& ui, QWidget* parent)
    : QWidget(parent),
      ui_(ui),
      prompt_(FileDialogPrompt(this)),
      strip_(new LayoutToolStrip(this)),
      board_(new LayoutBoard(ui, this)),
      toolTip_(new QLabel(this)) {
  setObjectName("LayoutPageWidget");
  toolTip_->setObjectName("ToolTip");
  toolTip_->setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid black; }");
  QFont font("Arial");
  font.setPointSizeF(8.25);
  toolTip_->setFont(font);
  toolTip_->hide();

  connect(strip_, &LayoutToolStrip::toolClicked, this, [this](int index) {
    switch (index) {
      case 0: saveToDisk(); break;
      case 1: viewHtmlSource(); break;
      case 2: restoreFormLayout(); break;
    }
  });
  connect(strip_, &LayoutToolStrip::pointerOverButton, this, &LayoutPageWidget::showToolTip);
  // The Help and Exit buttons stand over the strip's row but are not part of
  // it: leaving a tool button for them must take the tip away too.
  connect(strip_, &LayoutToolStrip::pointerLeftButton, this, [this] {
    hideToolTip();
    statusHeldBy_ = -1;
  });
  connect(strip_, &LayoutToolStrip::pointerOverStrip, this, [this] {
    hideToolTip();
    ui_.setStatus("");
  });
  connect(board_, &LayoutBoard::pointerOverBoard, this, &LayoutPageWidget::hideToolTip);
  connect(board_, &LayoutBoard::layoutChanged, this, &LayoutPageWidget::layoutChanged);
  board_->viewport()->installEventFilter(this);

  // The strip above, the board taking the rest; the tool tip floats over both.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(strip_);
  column->addWidget(board_, 1);
  resize(board_->width(), TwipsToPixels(kToolStripHeight) + board_->height());
}

void LayoutPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  toolTip_->raise();
}

bool LayoutPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == board_->viewport() && event->type() == QEvent::MouseButtonPress) hideToolTip();
  return QWidget::eventFilter(watched, event);
}

void LayoutPageWidget::showToolTip(int index) {
  // After a save with the pointer on button 0, statusHeldBy_ is 0 and the "Saved" message stays;
  // button 1 would still show its help.
  if (index != statusHeldBy_) ui_.setStatus(ToolButtonHelp(index));
  toolTip_->setText(QString(" %1 ").arg(ToolButtonTag(index)));
  toolTip_->adjustSize();
  // The tip's top, 705 twips, lies below the strip's 675, so the tip covers part of the board and
  // has to be raised above it.
  toolTip_->move(TwipsToPixels(ToolButtonLeft(index)), TwipsToPixels(kToolTipTop));
  toolTip_->raise();
  toolTip_->show();
}

void LayoutPageWidget::hideToolTip() { toolTip_->hide(); }

// Until a source is set, callers get an empty form rather than a failing call.
FormSpec LayoutPageWidget::currentSpec() const { return source_ ? source_() : FormSpec(); }

void LayoutPageWidget::enterLayoutTab() { board_->initLayoutTab(currentSpec()); }
void LayoutPageWidget::leaveLayoutTab() { board_->leaveLayoutTab(); }
void LayoutPageWidget::forgetLayout() { board_->forgetLayout(); }
void LayoutPageWidget::removeLayoutControls() { board_->removeLayoutControls(); }
void LayoutPageWidget::clearCustomTexts() { board_->clearCustomTexts(); }
void LayoutPageWidget::restoreFormLayout() { board_->restoreLayout(currentSpec()); }

bool LayoutPageWidget::saveToDisk() {
  std::string startDirectory = savedFilePath_.empty() ? QDir::homePath().toStdString()
                                                      : SplitChosenPath(savedFilePath_).directory;
  savedFilePath_ = ChooseSaveFile(prompt_, ui_, startDirectory);
  if (savedFilePath_.empty()) return false;

  // The board decides where each field stands and what label it shows.
  FormSpec spec = currentSpec();
  std::vector<FieldPlace> places = board_->fieldPlaces();
  spec.fields.resize(std::min(spec.fields.size(), places.size()));
  for (size_t i = 0; i < spec.fields.size(); ++i) {
    spec.fields[i].top = places[i].top;
    spec.fields[i].left = places[i].left;
    spec.fields[i].boxLabel = places[i].tag;
  }
  const bool saved =
      SaveFormToDisk(spec, savedFilePath_, FindGateway(), DescriptionFilePath(), ui_);
  // Nothing else on the page shows whether the document was written; the
  // button's own help, which the pointer resting on it would bring back when
  // the dialog goes, waits until the pointer has left it.
  if (saved) ui_.setStatus("Saved " + savedFilePath_);
  if (strip_->button(0)->underMouse()) statusHeldBy_ = 0;
  if (saved) emit formSaved();
  return saved;
}

void LayoutPageWidget::viewHtmlSource() { formsmith::ViewHtmlSource(savedFilePath_, ui_); }

bool LayoutPageWidget::layoutBuilt() const { return board_->layoutBuilt(); }
bool LayoutPageWidget::layoutControlsLoaded() const { return board_->layoutControlsLoaded(); }
int LayoutPageWidget::numFields() const { return board_->numFields(); }

std::string LayoutPageWidget::savedFileName() const {
  return SplitChosenPath(savedFilePath_).fileName;
}

}  // namespace velquin::formsmith
