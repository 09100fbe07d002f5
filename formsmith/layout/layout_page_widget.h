#pragma once
// What the wizard's Layout page holds: the tool strip, the tool tip label
// and the layout board; it saves the form, shows its source and restores the
// layout. The wizard hands it the form's inputs through a FormSpec source
// and calls the tab operations below.

#include <QWidget>
#include <functional>
#include <string>

#include "formsmith/layout/save_as_dialog.h"
#include "formsmith/writers/form_spec.h"

class QLabel;

namespace velquin {
class UserInteraction;
}

namespace velquin::formsmith {

class LayoutBoard;
class LayoutToolStrip;

class LayoutPageWidget : public QWidget {
  Q_OBJECT
 public:
  explicit LayoutPageWidget(UserInteraction& ui, QWidget* parent = nullptr);

  // The selection, action, texts and connection as they are now; read when
  // the layout is built and at every save. Positions are filled in here.
  void setFormSource(std::function<FormSpec()> source) { source_ = std::move(source); }
  // The save dialog; the window system's file dialog unless replaced.
  void setSaveFilePrompt(SaveFilePrompt prompt) { prompt_ = std::move(prompt); }

  // The Layout tab became current (also when it already was).
  void enterLayoutTab();
  // Another tab became current.
  void leaveLayoutTab();
  // The Fields tab was chosen (LayoutBuilt = false).
  void forgetLayout();
  // The layout step was cleared.
  void removeLayoutControls();
  // The custom step was cleared.
  void clearCustomTexts();

  // The tool buttons: 0, 1 and 2.
  bool saveToDisk();
  void viewHtmlSource();
  void restoreFormLayout();

  bool layoutBuilt() const;
  bool layoutControlsLoaded() const;
  int numFields() const;
  // The path chosen at the last save ("" when none or cancelled), and its
  // file name alone.
  const std::string& savedFilePath() const { return savedFilePath_; }
  std::string savedFileName() const;

  LayoutBoard* board() const { return board_; }
  LayoutToolStrip* toolStrip() const { return strip_; }

 signals:
  // The arrangement changed: the layout step is done, the form changed.
  void layoutChanged();
  // The document was written: nothing is left unsaved.
  void formSaved();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showToolTip(int index);
  void hideToolTip();
  FormSpec currentSpec() const;

  UserInteraction& ui_;
  std::function<FormSpec()> source_;
  SaveFilePrompt prompt_;
  LayoutToolStrip* strip_;
  LayoutBoard* board_;
  QLabel* toolTip_;
  std::string savedFilePath_;
  int statusHeldBy_ = -1;  // the tool button whose help waits for the pointer to leave
};

}  // namespace velquin::formsmith
