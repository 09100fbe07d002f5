#pragma once
// The layout board: a scrolled viewport ("Picture1"), and inside it the grey
// board carrying the heading, the sub-heading, one field box per selected
// field, the instructions and the submit button. Every position is kept in
// twips, relative to the board's top left corner; the widgets only show them.

#include <QAbstractScrollArea>
#include <map>
#include <string>
#include <vector>

#include "formsmith/writers/form_spec.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace velquin {
class UserInteraction;
}

namespace velquin::formsmith {

class BoardDrag;

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where field box i stands and the label it carries.
struct FieldPlace {
  int top = 0;
  int left = 0;
  std::string tag;
};

// The scroll bars count in twips of the board: their maxima are the board's
// width and height, and a value v puts the board's edge at -v.
class LayoutBoard : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit LayoutBoard(UserInteraction& ui, QWidget* parent = nullptr);
  ~LayoutBoard() override;

  // Shows the headings and, unless the layout is built, places every field
  // box and the submit button in their initial places.
  void initLayoutTab(const FormSpec& spec);
  // Puts every box back in its initial place.
  void restoreLayout(const FormSpec& spec);
  // Another tab became current: with two or more fields the arrangement is
  // dropped and the next visit builds it again.
  void leaveLayoutTab();
  // The Fields tab was chosen: the next visit builds the layout again, the
  // boxes stay until then.
  void forgetLayout() { layoutBuilt_ = false; }
  // The layout step was cleared: boxes and button go.
  void removeLayoutControls();
  // The custom step was cleared: the heading, sub-heading and instruction
  // labels are emptied and moved to the top.
  void clearCustomTexts();

  // A drop of control at point (twips on the board); a point outside the
  // board moves nothing. True when the control was moved.
  bool dropOnBoard(QWidget* control, QPoint boardTwips);

  bool layoutBuilt() const { return layoutBuilt_; }
  bool layoutControlsLoaded() const { return layoutControlsLoaded_; }
  int numFields() const { return numFields_; }
  std::vector<FieldPlace> fieldPlaces() const;

  TwipsRect placeOf(const QWidget* control) const;
  QWidget* blackBoard() const { return board_; }
  QWidget* fieldBox(int i) const;
  QWidget* submitButton() const;

 signals:
  // The arrangement counts as changed (the layout step is done).
  void layoutChanged();
  // The pointer is over the board: the tool tip goes.
  void pointerOverBoard();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The design's viewport, where the window has room for it.
  QSize viewportSizeHint() const override;

 private:
  void place(QWidget* control, const TwipsRect& rect);
  void setBoardSize(int width, int height);
  void setScrollMaxima();
  void centreHeadings();
  void showHeadings(const FormSpec& spec);
  int startRow(const FormSpec& spec) const;
  // The width of the viewport, in twips.
  int visibleBoardWidth() const;
  QLineEdit* createFieldBox(int index);
  int textWidth(const QLabel* label) const;
  int lineHeight(const QLabel* label) const;

  UserInteraction& ui_;
  QWidget* board_;
  QScrollBar* hScroll_;
  QScrollBar* vScroll_;
  QLabel* headingBox_;
  QLabel* subHeadingBox_;
  QLabel* instructionsBox_;
  std::vector<QLineEdit*> fieldBoxes_;  // element 0 is the template, reused
  std::vector<std::string> tags_;       // the label of each field box
  QPushButton* actionTemplate_;
  QPushButton* action_ = nullptr;  // element 1
  BoardDrag* drag_;
  std::map<const QWidget*, TwipsRect> places_;
  TwipsRect boardPlace_{0, 0, 0, 0};
  bool layoutBuilt_ = false;
  bool layoutControlsLoaded_ = false;
  int numFields_ = 0;
};

}  // namespace velquin::formsmith
