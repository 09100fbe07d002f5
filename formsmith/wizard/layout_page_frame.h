#pragma once
// The Layout page (objectName "LayoutPage"): an empty page that the layout
// board fills (LayoutPageAdapter), whose tool strip then takes the page's
// Help and Exit buttons at its right end; until then they stand at the top
// right.

#include <QWidget>

namespace velquin::formsmith {

class WizardPageHost;

class LayoutPageFrame : public QWidget {
  Q_OBJECT
 public:
  explicit LayoutPageFrame(WizardPageHost& host);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void placePageButtons();
};

}  // namespace velquin::formsmith
