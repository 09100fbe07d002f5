/*
 * Puts the page's Help and Exit buttons at its top right by setting their geometry, since the
 * constructor has the host add them without a layout. Each resize and each show works their places
 * out again. The buttons are looked up by name among the page's direct children, so once they have
 * another parent the placing does nothing.
 */
#include "formsmith/wizard/layout_page_frame.h"

#include <QPushButton>

#include "formsmith/wizard/wizard_page_host.h"
#include "platform/twips.h"

namespace velquin::formsmith {

LayoutPageFrame::LayoutPageFrame(WizardPageHost& host) {
  setObjectName("LayoutPage");
  host.addPageButtons(this, kTabLayout, nullptr);
}

void LayoutPageFrame::resizeEvent(QResizeEvent* event) {
  placePageButtons();
  QWidget::resizeEvent(event);
}

void LayoutPageFrame::showEvent(QShowEvent* event) {
  placePageButtons();
  QWidget::showEvent(event);
}

void LayoutPageFrame::placePageButtons() {
  // Once the board's tool strip has taken them, its layout places them.
  auto* help = findChild<QPushButton*>(QString("IDC_BUTTON_HELP(%1)").arg(kTabLayout),
                                       Qt::FindDirectChildrenOnly);
  auto* exit = findChild<QPushButton*>(QString("IDC_BUTTON_EXIT(%1)").arg(kTabLayout),
                                       Qt::FindDirectChildrenOnly);
  if (!help || !exit) return;
  const QSize size = exit->sizeHint().expandedTo(help->sizeHint());
  // Centred on the tool strip's row of 630 twips.
  const int top = (TwipsToPixels(630) - size.height()) / 2 + 2;
  // Exit is placed first and Help is measured from it: with buttons 80 pixels wide on a page of
  // 800, Exit starts at 714 and Help at 628.
  exit->setGeometry(width() - size.width() - 6, top, size.width(), size.height());
  help->setGeometry(exit->x() - size.width() - 6, top, size.width(), size.height());
  help->raise();
  exit->raise();
}

}  // namespace velquin::formsmith
