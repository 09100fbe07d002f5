/*
 * Draws a form's headings, field boxes, instructions and submit button on a board that scrolls
 * inside a viewport. Places are kept in twips in places_, and place() alone turns them into
 * pixels, so a place can be read back without rounding. initLayoutTab() builds the controls from a
 * FormSpec once; BoardDrag then reports drops to dropOnBoard(), and fieldPlaces() hands the result
 * out. Leaving the tab may remove the controls again, and the next initLayoutTab() builds them
 * afresh.
 */
#include "formsmith/layout/layout_board.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "formsmith/layout/board_drag.h"
#include "formsmith/layout/layout_constants.h"
#include "platform/qt/value_label.h"
#include "platform/twips.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {
namespace {

// Tag of the one box that exists before a form is laid out; initLayoutTab() overwrites it with the
// first field's label.
constexpr const char* kDummyTag = "Dummy Field";
// In twips, as the scroll bars count twips and not pixels.
constexpr int kScrollStep = 150;
constexpr double kBoardPointSize = 9;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

// Centred on the viewport; a heading wider than it starts at the board's
// edge, where the scroll bar reaches all of it.
int CentredLeft(int viewportWidth, int width) { return std::max((viewportWidth - width) / 2, 0); }

// Shows the form's own text: a screen reader hears it, with caption as the
// description.
QLabel* BoardLabel(QWidget* board, const char* name, const char* caption, double pointSize,
                   bool bold) {
  auto* label = new QLabel(board);
  label->setObjectName(name);
  // An empty label still has its caption as its description.
  ShowAsValue(label, caption);
  QFont font = label->font();
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// A length of 0 (Memo, Binary) would give a box nobody can see or drag: it
// is shown as wide as a browser shows an input without a size.
int FieldBoxWidth(const std::string& lengthText) {
  // atoi gives 0 for an empty text or one that is no number, so these get the default width too. A
  // length of 12 gives 12 * kTwipsPerCharacter.
  int characters = std::atoi(lengthText.c_str());
  return (characters > 0 ? characters : kDefaultInputCharacters) * kTwipsPerCharacter;
}

void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
  // Without this a plain child widget would not paint its palette's background.
  widget->setAutoFillBackground(true);
}

}  // namespace

LayoutBoard::LayoutBoard(UserInteraction& ui, QWidget* parent)
    : QAbstractScrollArea(parent),
      ui_(ui),
      board_(new QWidget(viewport())),
      hScroll_(horizontalScrollBar()),
      vScroll_(verticalScrollBar()) {
  setObjectName("LayoutBoard");
  setFrameShape(QFrame::NoFrame);
  // Both bars stay visible, so the viewport does not change its size when the board's size
  // changes.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setObjectName("Picture1");
  board_->setObjectName("BlackBoard");
  hScroll_->setObjectName("HScroll1");
  vScroll_->setObjectName("VScroll1");
  viewport()->setBackgroundRole(QPalette::Window);
  Colour(viewport(), QPalette::Window, QColor(128, 128, 128));
  Colour(board_, QPalette::Window, QColor(192, 192, 192));
  // The board shows the form at its design's scale: its boxes and button
  // keep one size of the desktop's face whatever the desktop's size, so
  // that they stay inside the rows the form's twips give them.
  QFont boardFont = board_->font();
  boardFont.setPointSizeF(kBoardPointSize);
  board_->setFont(boardFont);
  // Move events then arrive without a button held, which eventFilter() needs to report the
  // pointer.
  board_->setMouseTracking(true);
  board_->installEventFilter(this);

  headingBox_ = BoardLabel(board_, "HeadingBox", "Heading", 18, true);
  subHeadingBox_ = BoardLabel(board_, "SubHeadingBox", "Sub Heading", 13.5, true);
  instructionsBox_ = BoardLabel(board_, "InstrucBox", "Instructions", kBoardPointSize, false);
  instructionsBox_->setWordWrap(true);
  instructionsBox_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // Must exist before the first createFieldBox(), which attaches the box to it.
  drag_ = new BoardDrag(this);
  // fieldBoxes_ and tags_ run in parallel: the tag at i belongs to the box at i, so both grow and
  // shrink together. Box 0 stays for the life of the board and is hidden when there is no field.
  fieldBoxes_.push_back(createFieldBox(0));
  tags_.push_back(kDummyTag);
  actionTemplate_ = new QPushButton(board_);
  actionTemplate_->setObjectName("cmdAction(0)");
  actionTemplate_->hide();
  actionTemplate_->setEnabled(false);

  for (QScrollBar* bar : {hScroll_, vScroll_}) bar->setSingleStep(kScrollStep);
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) {
    // Scrolling moves the board the other way: at a value of 300 its left edge lies 300 twips left
    // of the viewport's.
    boardPlace_.left = -v;
    place(board_, boardPlace_);
  });
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) {
    boardPlace_.top = -v;
    place(board_, boardPlace_);
  });
  setBoardSize(kBoardWidth, kBoardHeight);
  // Room for the viewport and, beside and below it, for the scroll bars.
  resize(TwipsToPixels(kViewportWidth) + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
         TwipsToPixels(kViewportHeight) + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

LayoutBoard::~LayoutBoard() = default;

// The box stands for a field and takes no input: it is read-only and without focus, so that the
// mouse only drags it. It stays hidden until it has a place.
QLineEdit* LayoutBoard::createFieldBox(int index) {
  auto* box = new QLineEdit(board_);
  box->setObjectName(QString("FieldBox(%1)").arg(index));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setCursor(Qt::OpenHandCursor);
  box->hide();
  drag_->attach(box);
  return box;
}

void LayoutBoard::place(QWidget* control, const TwipsRect& rect) {
  // Keeps the height asked for, not the one shown, so that a later font change starts from the
  // form's own measure.
  places_[control] = rect;
  int height = TwipsToPixels(rect.height);
  // A field box or the button is shown as high as its text needs at a large
  // font; its place on the form is its top left corner alone.
  if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control))
    height = std::max(height, control->minimumSizeHint().height());
  control->setGeometry(TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
                       height);
}

// A control that has not been placed gives a rectangle of zeros, which the callers fill in as they
// need.
TwipsRect LayoutBoard::placeOf(const QWidget* control) const {
  auto it = places_.find(control);
  return it == places_.end() ? TwipsRect{} : it->second;
}

// Changes the size and keeps the scrolled position; the ranges of the bars follow it.
void LayoutBoard::setBoardSize(int width, int height) {
  boardPlace_.width = width;
  boardPlace_.height = height;
  place(board_, boardPlace_);
  setScrollMaxima();
}

void LayoutBoard::setScrollMaxima() {
  // The range is the length of the board and a page is the viewport, both in twips.
  hScroll_->setRange(0, boardPlace_.width);
  vScroll_->setRange(0, boardPlace_.height);
  hScroll_->setPageStep(PixelsToTwips(viewport()->width()));
  vScroll_->setPageStep(PixelsToTwips(viewport()->height()));
}

int LayoutBoard::textWidth(const QLabel* label) const {
  // Two pixels are added to the measured text as a margin.
  return PixelsToTwips(QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2);
}

int LayoutBoard::lineHeight(const QLabel* label) const {
  return PixelsToTwips(QFontMetrics(label->font()).height());
}

int LayoutBoard::visibleBoardWidth() const {
  // From the board's own width: the viewport is placed only when the board
  // is first shown.
  return PixelsToTwips(std::max(width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0));
}

void LayoutBoard::centreHeadings() {
  // The places are in twips, so the viewport's width is converted before the two are compared.
  const int viewportWidth = PixelsToTwips(viewport()->width());
  for (QLabel* label : {headingBox_, subHeadingBox_}) {
    // An empty heading keeps its place; showHeadings() does not centre it either.
    if (label->text().isEmpty()) continue;
    TwipsRect rect = placeOf(label);
    rect.left = CentredLeft(viewportWidth, rect.width);
    place(label, rect);
  }
}

// Sets both texts and sizes each label to its text. The heading comes first, since the sub heading
// stands below its measured height.
void LayoutBoard::showHeadings(const FormSpec& spec) {
  const int viewportWidth = PixelsToTwips(viewport()->width());
  TwipsRect head = placeOf(headingBox_);
  headingBox_->setText(Text(spec.heading));
  head.top = kHeadingTop;
  head.width = textWidth(headingBox_);
  head.height = lineHeight(headingBox_);
  // The width must be known by now: a heading of 2000 twips in a viewport of 6000 starts at 2000.
  if (!spec.heading.empty()) head.left = CentredLeft(viewportWidth, head.width);
  place(headingBox_, head);
  headingBox_->setVisible(true);

  TwipsRect sub = placeOf(subHeadingBox_);
  subHeadingBox_->setText(Text(spec.subHeading));
  sub.width = textWidth(subHeadingBox_);
  sub.height = lineHeight(subHeadingBox_);
  if (!spec.subHeading.empty()) {
    sub.top = head.top + head.height + kHeadingGap;
    sub.left = CentredLeft(viewportWidth, sub.width);
  }
  place(subHeadingBox_, sub);
  subHeadingBox_->setVisible(true);
}

int LayoutBoard::startRow(const FormSpec& spec) const {
  int y = kHeadingTop;
  if (!spec.heading.empty()) {
    TwipsRect head = placeOf(headingBox_);
    y = head.top + head.height + kRowStep;
  }
  if (!spec.subHeading.empty()) {
    TwipsRect sub = placeOf(subHeadingBox_);
    y = y + sub.top + sub.height;
  }
  return y;
}

// The headings are brought up to date at each call, but the rest is built only while layoutBuilt_
// is false. Calling it again therefore keeps the places the user has dragged boxes to.
void LayoutBoard::initLayoutTab(const FormSpec& spec) {
  showHeadings(spec);
  int y = startRow(spec);
  if (layoutBuilt_) return;

  numFields_ = static_cast<int>(spec.fields.size());
  // Drops boxes left from a form with more fields, but keeps box 0 even when there are none.
  while (static_cast<int>(fieldBoxes_.size()) > std::max(numFields_, 1)) {
    // places_ is keyed by address, and a later widget could be given the same one, so the entry
    // goes before the box does.
    places_.erase(fieldBoxes_.back());
    delete fieldBoxes_.back();
    fieldBoxes_.pop_back();
    tags_.pop_back();
  }
  if (numFields_ == 0) fieldBoxes_[0]->hide();

  // A long text column (a title of 60 characters) would run past the right
  // edge of the visible board; the box only shows where the field goes, the
  // form keeps the field's own length.
  const int widest = std::max(visibleBoardWidth() - kFieldLeft - kTwipsPerCharacter,
                              kDefaultInputCharacters * kTwipsPerCharacter);
  // One step above the first row, so that without fields the instructions land on that row itself.
  int lastTop = y - kRowStep;
  int lastLeft = kFieldLeft;
  for (int i = 0; i < numFields_; ++i) {
    // Box 0 is already there, so a form with three fields makes two more the first time.
    if (i >= static_cast<int>(fieldBoxes_.size())) {
      fieldBoxes_.push_back(createFieldBox(i));
      tags_.emplace_back();
    }
    const FormField& field = spec.fields[i];
    QLineEdit* box = fieldBoxes_[i];
    tags_[i] = field.boxLabel;
    box->setPlaceholderText(Text(field.boxLabel));
    box->setToolTip(Text(field.boxLabel));
    place(box, {kFieldLeft, y, std::min(FieldBoxWidth(field.lengthText), widest), kFieldBoxHeight});
    box->show();
    box->setEnabled(true);
    lastTop = y;
    lastLeft = kFieldLeft;
    y += kRowStep;
  }

  instructionsBox_->setText(Text(spec.instructions));
  TwipsRect instr{0, lastTop + kRowStep, kInstructionsWidth, 0};
  // heightForWidth() measures the wrapped text at the fixed width. An empty text gets the height
  // of one line.
  instr.height = spec.instructions.empty()
                     ? lineHeight(instructionsBox_)
                     : PixelsToTwips(instructionsBox_->heightForWidth(TwipsToPixels(instr.width)));
  place(instructionsBox_, instr);
  instructionsBox_->show();

  // The button is made once and used again by later layouts, until removeLayoutControls() deletes
  // it.
  if (!action_) {
    action_ = new QPushButton(board_);
    action_->setObjectName("cmdAction(1)");
    action_->setFocusPolicy(Qt::NoFocus);
    action_->setCursor(Qt::OpenHandCursor);
    drag_->attach(action_);
  }
  action_->setText(Text(spec.actionName));
  // Starts below the instructions, lower by a fixed amount for each of their lines, and grows
  // wider if the action's name needs it.
  TwipsRect button{lastLeft,
                   instr.top + kRowStep + spec.instructionLines * kTwipsPerInstructionLine,
                   std::max(kSubmitButtonWidth, PixelsToTwips(action_->sizeHint().width())),
                   kSubmitButtonHeight};
  place(action_, button);
  action_->show();
  action_->setEnabled(true);

  // Never shorter than its content, or the lowest boxes could not be reached.
  const int byFieldCount = 1000 + numFields_ * 1000 / 25;
  const int contentBottom = std::max(button.top + button.height, instr.top + instr.height);
  setBoardSize(boardPlace_.width, std::max(byFieldCount, contentBottom + kBoardMargin));

  // Set before the signal, so that a listener asking for fieldPlaces() gets the new places.
  layoutControlsLoaded_ = true;
  layoutBuilt_ = true;
  emit layoutChanged();
}

// Clearing the flag makes initLayoutTab() place the controls anew, which discards what was
// dragged.
void LayoutBoard::restoreLayout(const FormSpec& spec) {
  layoutBuilt_ = false;
  initLayoutTab(spec);
}

void LayoutBoard::leaveLayoutTab() {
  // With one field or none the controls are kept, and so is a place the user has given them.
  if (layoutBuilt_ && numFields_ > 1) {
    removeLayoutControls();
  }
  board_->update();
}

void LayoutBoard::removeLayoutControls() {
  layoutBuilt_ = false;
  // Nothing has been laid out since the last removal, so there is nothing to delete.
  if (!layoutControlsLoaded_) return;
  while (fieldBoxes_.size() > 1) {
    places_.erase(fieldBoxes_.back());
    // Deleting a box also ends a drag of it, since BoardDrag listens for its destruction.
    delete fieldBoxes_.back();
    fieldBoxes_.pop_back();
    tags_.pop_back();
  }
  fieldBoxes_[0]->hide();
  if (action_) {
    places_.erase(action_);
    delete action_;
    // submitButton() then gives null, and the next layout makes a new button.
    action_ = nullptr;
  }
  layoutControlsLoaded_ = false;
}

void LayoutBoard::clearCustomTexts() {
  for (QLabel* label : {headingBox_, subHeadingBox_, instructionsBox_}) {
    label->clear();
    TwipsRect rect = placeOf(label);
    rect.top = 0;
    // The headings are centred by their left edge, which goes back to 0; the instructions keep
    // theirs.
    if (label != instructionsBox_) rect.left = 0;
    place(label, rect);
  }
}

// Moves the control's top left corner to a point given in twips on the board. A control that is
// not a field box or the button, or a point off the board, changes nothing and gives false. The
// right and bottom edges count as off: on a board 9000 wide, 8999 is the last column.
bool LayoutBoard::dropOnBoard(QWidget* control, QPoint at) {
  const bool ours = control == action_ ||
                    std::find(fieldBoxes_.begin(), fieldBoxes_.end(), control) != fieldBoxes_.end();
  if (!ours || at.x() < 0 || at.y() < 0 || at.x() >= boardPlace_.width ||
      at.y() >= boardPlace_.height)
    return false;
  // Width and height stay as they were; only the corner moves.
  TwipsRect rect = placeOf(control);
  rect.left = at.x();
  rect.top = at.y();
  place(control, rect);
  emit layoutChanged();
  board_->update();
  return true;
}

std::vector<FieldPlace> LayoutBoard::fieldPlaces() const {
  std::vector<FieldPlace> places;
  // After removeLayoutControls() box 0 still exists but stands for no field, so the list is empty.
  if (!layoutControlsLoaded_) return places;
  for (int i = 0; i < numFields_ && i < static_cast<int>(fieldBoxes_.size()); ++i) {
    TwipsRect rect = placeOf(fieldBoxes_[i]);
    // Top comes before left here, and the tag is the label the field had when the layout was
    // built.
    places.push_back({rect.top, rect.left, tags_[i]});
  }
  return places;
}

// An index out of range gives null, which callers must expect.
QWidget* LayoutBoard::fieldBox(int i) const {
  return i >= 0 && i < static_cast<int>(fieldBoxes_.size()) ? fieldBoxes_[i] : nullptr;
}

QWidget* LayoutBoard::submitButton() const { return action_; }

void LayoutBoard::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The headings depend on the viewport's width, the page steps on both its sides. The boxes stay
  // where they are, as their places belong to the form.
  centreHeadings();
  setScrollMaxima();
}

void LayoutBoard::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // The boxes' shown heights follow the font.
  for (QLineEdit* box : fieldBoxes_) {
    // Box 0 has no place before the first layout; placing it then would record a rectangle of
    // zeros.
    if (places_.count(box)) place(box, placeOf(box));
  }
  if (action_) place(action_, placeOf(action_));
}

QSize LayoutBoard::viewportSizeHint() const {
  return QSize(TwipsToPixels(kViewportWidth), TwipsToPixels(kViewportHeight));
}

bool LayoutBoard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == board_ && event->type() == QEvent::MouseMove) {
    // Moves over a field box do not come this way, as the filter watches the board itself.
    ui_.setStatus("Position fields.");
    emit pointerOverBoard();
  }
  // The wheel moves the board as its scroll bars do (sideways with Shift).
  if (watched == board_ && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // A touchpad may report both directions at once; the larger one decides.
    const bool sideways = wheel->modifiers() & Qt::ShiftModifier ||
                          std::abs(wheel->angleDelta().x()) > std::abs(wheel->angleDelta().y());
    QApplication::sendEvent(sideways ? hScroll_ : vScroll_, event);
    // The event is used up here, or the scroll area could scroll a second time.
    return true;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace velquin::formsmith
