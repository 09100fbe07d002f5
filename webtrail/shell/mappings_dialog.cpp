/*
 * Lets the user edit which editor program and icon go with each file extension, and which three
 * pictures the link tree draws. The mapping side goes from the map through fillEditorMapList into
 * the list, from the chosen line through onMappingSelected into the text boxes, and back into the
 * map through addOrChange. The picture side turns on kind_, which selectPictureKind sets and the
 * picture browse reads. Edits are written as they are made, so closing has nothing to commit
 * except a browsed editor or icon that editPending_ still marks. The list's line numbers are used
 * as row numbers of the map, so the list has to be refilled after each change to the map.
 */
#include "webtrail/shell/mappings_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/window_placement.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/engine/mappings/mapping_edits.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kHelpKeyword = "Changing Webtrail File Editors";
// The kind tables, pictures_, the combo box entries and preferences_.treePictures are indexed by
// the same number, which is also cast to TreePictureKind. Their order, closed, open, leaf, has to
// stay the same everywhere.
constexpr const char* kKindNames[] = {"Link Closed", "Link Open", "Link Leaf"};
constexpr const char* kKindControls[][3] = {{"lblLinkClosed", "picLinkClosed", "shpLinkClosed"},
                                            {"lblLinkOpen", "picLinkOpen", "shpLinkOpen"},
                                            {"lblLinkLeaf", "picLinkLeaf", "shpLinkLeaf"}};
constexpr WebtrailIcon kBuiltInPictures[] = {WebtrailIcon::TreeClosed, WebtrailIcon::TreeOpen,
                                             WebtrailIcon::TreeLeaf};

// Where the list's three fields start, from the list's left edge: below
// the column labels "Ext", "Icon" and "Associated Editor/Application".
constexpr int kTabStopsTwips[] = {0, 840, 2280};

// Draws a line "a\tb\tc" of the mapping list in three columns.
class TabColumnsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Works on a copy because initStyleOption fills in the text and the text is then removed. The
    // fields have to be split off before that, or nothing would be left to draw.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QStringList fields = plain.text.split('\t');
    // The item's background, selection and focus, without its text.
    plain.text.clear();
    // An option may come without a widget, so the application's style stands in for the widget's
    // own.
    QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    // The pen set below must not leak into the next item painted with the same painter, hence the
    // save and restore pair.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    for (int i = 0; i < fields.size() && i < 3; ++i) {
      // Each field is kept two pixels clear of its column's edges. The second one runs from 840
      // twips plus 2 pixels to 2280 twips minus 2 pixels; the third has no next stop and runs to
      // the item's right edge.
      QRect cell = option.rect.adjusted(TwipsToPixels(kTabStopsTwips[i]) + 2, 0, 0, 0);
      if (i < 2) cell.setRight(option.rect.left() + TwipsToPixels(kTabStopsTwips[i + 1]) - 2);
      painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(fields[i], Qt::ElideRight, cell.width()));
    }
    painter->restore();
  }
};

// The picture of a file, scaled into size; a null pixmap when the file is
// missing or not a picture.
QPixmap PictureOfFile(const std::string& file, QSize size) {
  if (file.empty()) return {};
  QPixmap picture(ToQString(file));
  if (picture.isNull()) return {};
  // Keeps the proportions, so the result can be smaller than the box in one direction: a 64 by 32
  // picture put into 40 by 40 becomes 40 by 20. The labels centre it.
  return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

// At least the design's width, in twips.
QLineEdit* MakeTextBox(QWidget* parent, const char* name, const char* accessibleName, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAccessibleName(accessibleName);
  SetDesignMinimumTwips(box, width);
  return box;
}

// A path shown from its start, where the folders that tell it apart are.
void ShowPath(QLineEdit* box, const std::string& path) {
  box->setText(ToQString(path));
  // Has to follow setText, which leaves the cursor at the end and so scrolls a long path to its
  // tail.
  box->setCursorPosition(0);
}

// At least the design's size, in twips.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int width,
                        int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // In a QDialog push buttons are auto-default unless told otherwise, and Enter in a text box
  // would then press one of them.
  button->setAutoDefault(false);
  SetDesignMinimumTwips(button, width, height);
  return button;
}

}  // namespace

std::string RemoveQuestion(const std::string& extension) {
  return "Really Delete entry for '" + extension + "' mapping ?";
}

std::string ApplyChangesQuestion(const std::string& extension) {
  return "Apply Changes for '" + extension + "' to the Editor Mapping ?";
}

MappingsDialog::MappingsDialog(ExtensionMap& map, ViewPreferences& preferences, UserInteraction& ui,
                               QWidget* parent)
    : QDialog(parent), map_(map), preferences_(preferences), ui_(ui) {
  setObjectName("frmEditor");
  setWindowTitle(kMappingsTitle);
  setModal(true);
  auto* frames = new QHBoxLayout;
  // The stretch factors are used as a ratio: 5175 to 3015 gives the mappings about 63 percent of
  // the width and the pictures about 37.
  frames->addWidget(buildMappingControls(), 5175);
  frames->addWidget(buildPictureControls(), 3015);
  auto* closeButton = MakeButton(this, "cmdDone", "&Close", 1095, 495);
  auto* helpButton = MakeButton(this, "cmdHelp", "&Help", 1095, 495);
  connect(closeButton, &QPushButton::clicked, this, &MappingsDialog::onDoneClicked);
  connect(helpButton, &QPushButton::clicked, this, &MappingsDialog::onHelpClicked);
  auto* buttons = new QHBoxLayout;
  // Equal stretches at both ends keep the pair of buttons centred; the spare width is shared 2640
  // to 825 to 2640.
  buttons->addStretch(2640);
  buttons->addWidget(closeButton);
  buttons->addStretch(825);
  buttons->addWidget(helpButton);
  buttons->addStretch(2640);
  // The two frames side by side, the mappings' list taking what a larger
  // dialog gives; the buttons below.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(TwipsMargins(120, 120, 105, 120));
  column->addLayout(frames, 1);
  column->addLayout(buttons);
  // Takes the larger value in each direction, so a font that needs more room than the design size
  // widens or heightens the dialog instead of cutting its contents.
  resize(TwipsSize(8520, 6255).expandedTo(sizeHint()));
  KeepOnScreen(this);
  layout()->activate();

  loadTreePictures();
  // This call enables Browse Icon as a side effect, so the line that disables it must come
  // afterwards.
  selectPictureKind(TreePictureKind::Closed);
  // Browse Icon for a tree picture waits until a kind is picked.
  browseButton_->setEnabled(false);
}

// Defined here because destroying help_ needs the full definition of WebtrailHelp, which this file
// includes.
MappingsDialog::~MappingsDialog() = default;

// Replaces any help object made before. When nobody calls this, onHelpClicked does so with the
// default file on first use.
void MappingsDialog::setHelpFile(const std::string& helpFile) {
  help_ = std::make_unique<WebtrailHelp>(ui_, this, helpFile);
}

QWidget* MappingsDialog::buildMappingControls() {
  auto* frame = new QGroupBox("Change Editor Mappings", this);
  QLabel* selectLabel = MakeLabel(frame, "lblSelectMapping", "Select a Mapping:");
  // The column captions stand over the list's columns.
  auto* captions = new QHBoxLayout;
  captions->setSpacing(0);
  const char* captionNames[] = {"lblMapExt", "lblMapIcon", "lblMapAssociated"};
  const char* captionTexts[] = {"Ext", "Icon", "Associated Editor/Application"};
  for (int i = 0; i < 3; ++i) {
    QLabel* caption = MakeLabel(frame, captionNames[i], captionTexts[i]);
    // The fixed widths are the distances between tab stops, 840 and 2280 - 840 = 1440 twips, so
    // the captions line up with the columns the delegate paints. The last caption takes the rest.
    if (i < 2) caption->setFixedWidth(TwipsToPixels(kTabStopsTwips[i + 1] - kTabStopsTwips[i]));
    // Matches the two pixels by which the delegate insets each field.
    caption->setIndent(2);
    captions->addWidget(caption, i == 2 ? 1 : 0);
  }
  mappingList_ = new QListWidget(frame);
  mappingList_->setObjectName("lstEditorMap");
  mappingList_->setAccessibleName("Select a Mapping");
  mappingList_->setItemDelegate(new TabColumnsDelegate(mappingList_));
  // Long fields are cut with "..." in their column instead.
  mappingList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mappingList_->setMinimumSize(TwipsSize(4935, 1200));
  // The captions' text starts where the fields' does, inside the list's frame.
  captions->setContentsMargins(mappingList_->frameWidth(), 0, 0, 0);

  addChangeButton_ = MakeButton(frame, "cmdAddChange", "Add/Change", 1215, 855);
  auto* removeButton = MakeButton(frame, "cmdDelete", "Remove", 1095, 855);
  auto* listButtons = new QHBoxLayout;
  listButtons->addStretch(1080);
  listButtons->addWidget(addChangeButton_);
  listButtons->addStretch(345);
  listButtons->addWidget(removeButton);
  listButtons->addStretch(1200);

  QLabel* extensionLabel = MakeLabel(frame, "lblExtension", "Extension:");
  extensionEdit_ = MakeTextBox(frame, "txtExtension", "Extension", 855);
  editorProgramLabel_ = MakeLabel(frame, "lblEditor", "Editor:");
  editorProgramEdit_ = MakeTextBox(frame, "txtEditor", "Editor", 2295);
  auto* browseEditorsButton = MakeButton(frame, "cmdBrowseEditors", "Browse &Editors", 1455, 375);
  mappedIconLabel_ = MakeLabel(frame, "lblIconMap", "Icon:");
  mappedIconEdit_ = MakeTextBox(frame, "txtIconMap", "Icon", 2655);
  mappedIconPicture_ = new QLabel(frame);
  mappedIconPicture_->setObjectName("picIconMap");
  mappedIconPicture_->setAccessibleName("Mapped icon");
  mappedIconPicture_->setAlignment(Qt::AlignCenter);
  mappedIconPicture_->setFixedSize(TwipsSize(615, 495));
  auto* browseEditorIconButton =
      MakeButton(frame, "cmdBrowseEditorIcon", "&Browse Icon", 1455, 375);
  extensionLabel->setBuddy(extensionEdit_);
  editorProgramLabel_->setBuddy(editorProgramEdit_);
  mappedIconLabel_->setBuddy(mappedIconEdit_);

  auto* fields = new QGridLayout;
  fields->addWidget(extensionLabel, 0, 0);
  fields->addWidget(editorProgramLabel_, 0, 1);
  fields->addWidget(extensionEdit_, 1, 0);
  fields->addWidget(editorProgramEdit_, 1, 1);
  fields->addWidget(browseEditorsButton, 1, 2);
  fields->addWidget(mappedIconLabel_, 2, 0, 1, 2);
  auto* iconRow = new QHBoxLayout;
  iconRow->addWidget(mappedIconEdit_, 1);
  iconRow->addWidget(mappedIconPicture_);
  fields->addLayout(iconRow, 3, 0, 1, 2);
  fields->addWidget(browseEditorIconButton, 3, 2);
  fields->setColumnStretch(1, 1);

  auto* column = new QVBoxLayout(frame);
  column->addWidget(selectLabel);
  column->addLayout(captions);
  column->addWidget(mappingList_, 1);
  column->addLayout(listButtons);
  column->addLayout(fields);

  // This signal also comes from setCurrentRow calls in code, not just from the user, and carries
  // -1 when no line is current.
  connect(mappingList_, &QListWidget::currentRowChanged, this, &MappingsDialog::onMappingSelected);
  connect(addChangeButton_, &QPushButton::clicked, this, &MappingsDialog::onAddChangeClicked);
  connect(removeButton, &QPushButton::clicked, this, &MappingsDialog::onRemoveClicked);
  connect(browseEditorsButton, &QPushButton::clicked, this,
          &MappingsDialog::onBrowseEditorsClicked);
  connect(browseEditorIconButton, &QPushButton::clicked, this,
          &MappingsDialog::onBrowseEditorIconClicked);
  return frame;
}

QWidget* MappingsDialog::buildPictureControls() {
  auto* frame = new QGroupBox("Change Tree Picture Icons", this);
  auto* column = new QVBoxLayout(frame);
  column->addWidget(MakeLabel(frame, "lblSelectIcon", "Select an Icon:"));
  // One row for each kind. The loop index picks the names and later the kind, so pictures_ may not
  // have more rows than the kind tables.
  for (size_t kind = 0; kind < pictures_.size(); ++kind) {
    PictureRow& row = pictures_[kind];
    // The picture in its box; the frame around it shows the kind chosen.
    auto* place = new QWidget(frame);
    place->setFixedSize(TwipsSize(615, 615));
    // The place has no layout; both children are positioned by hand. The frame is created first so
    // that the picture lies on top of it.
    row.shape = new QFrame(place);
    row.shape->setObjectName(kKindControls[kind][2]);
    row.shape->setFrameShape(QFrame::Box);
    row.shape->setLineWidth(2);
    row.shape->setGeometry(place->rect());
    row.picture = new QLabel(place);
    row.picture->setObjectName(kKindControls[kind][1]);
    row.picture->setAccessibleName(kKindNames[kind]);
    row.picture->setAlignment(Qt::AlignCenter);
    // Centres the picture in its place: 60 + 495 + 60 twips make the 615 of the surrounding box.
    // The size is fixed here, so loadTreePictures can scale to it before the dialog is first
    // shown.
    row.picture->setGeometry(
        QRect(QPoint(0, 0), TwipsSize(495, 495)).translated(TwipsToPixels(60), TwipsToPixels(60)));
    row.label = MakeLabel(frame, kKindControls[kind][0], kKindNames[kind]);
    // A QLabel has no clicked signal, so presses on the caption and the picture reach the dialog
    // through eventFilter.
    row.label->installEventFilter(this);
    row.picture->installEventFilter(this);
    auto* line = new QHBoxLayout;
    line->addSpacing(TwipsToPixels(300));
    line->addWidget(place);
    line->addSpacing(TwipsToPixels(165));
    line->addWidget(row.label, 1);
    column->addLayout(line);
  }
  treePictureKindBox_ = new QComboBox(frame);
  treePictureKindBox_->setObjectName("cbxLinkIcon");
  treePictureKindBox_->setAccessibleName("Tree picture");
  for (const char* name : kKindNames) treePictureKindBox_->addItem(name);
  SetDesignMinimumTwips(treePictureKindBox_, 1935);
  column->addWidget(treePictureKindBox_, 0, Qt::AlignHCenter);
  QLabel* iconLabel = MakeLabel(frame, "lblIconTree", "Icon:");
  treePictureFileEdit_ = MakeTextBox(frame, "txtIconTree", "Tree picture file", 2655);
  treePictureFileEdit_->setReadOnly(true);
  iconLabel->setBuddy(treePictureFileEdit_);
  browseButton_ = MakeButton(frame, "cmdBrowse", "Browse &Icon", 1455, 375);
  column->addStretch(1);
  column->addWidget(iconLabel);
  column->addWidget(treePictureFileEdit_);
  column->addWidget(browseButton_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  // The activated signal comes only from the user's choice, so the setCurrentIndex in
  // selectPictureKind does not call back here. It also comes when the entry already shown is
  // picked again, which is how Link Closed can be chosen at the start, while Browse Icon is still
  // disabled.
  connect(treePictureKindBox_, &QComboBox::activated, this, &MappingsDialog::onPictureKindChosen);
  connect(browseButton_, &QPushButton::clicked, this, &MappingsDialog::onBrowseTreePictureClicked);
  return frame;
}

// A press on a kind's label or picture selects that kind and is consumed; other events go on to
// QDialog.
bool MappingsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (size_t kind = 0; kind < pictures_.size(); ++kind) {
      if (watched == pictures_[kind].label || watched == pictures_[kind].picture) {
        selectPictureKind(static_cast<TreePictureKind>(kind));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void MappingsDialog::onPictureKindChosen(int index) {
  if (index >= 0 && index < 3) selectPictureKind(static_cast<TreePictureKind>(index));
}

// The one place that changes the chosen kind. It keeps kind_, the combo box, the visible frame and
// the file name in step, so callers should not set any of these separately.
void MappingsDialog::selectPictureKind(TreePictureKind kind) {
  kind_ = kind;
  const int index = static_cast<int>(kind);
  browseButton_->setEnabled(true);
  treePictureKindBox_->setCurrentIndex(index);
  for (int other = 0; other < 3; ++other) pictures_[other].shape->setVisible(other == index);
  treePictureFileEdit_->setText(ToQString(preferences_.treePictures[index]));
}

// The fallback changes only what is drawn: the preference keeps its file name, and the text box
// goes on showing it.
void MappingsDialog::loadTreePictures() {
  for (size_t kind = 0; kind < pictures_.size(); ++kind) {
    QLabel* box = pictures_[kind].picture;
    QPixmap picture = PictureOfFile(preferences_.treePictures[kind], box->size());
    // A missing or unreadable picture keeps the built-in one.
    if (picture.isNull()) picture = LoadIcon(kBuiltInPictures[kind]).pixmap(box->size());
    box->setPixmap(picture);
  }
}

// Rebuilds the list from the map and lets the extension in the text box decide which line is
// selected.
void MappingsDialog::fillEditorMapList() {
  const EditorMapList list = ListEditorMappings(map_, FromQString(extensionEdit_->text()));
  // Without the blocker, clearing and selecting would run onMappingSelected and overwrite the text
  // boxes, including the extension the user has typed.
  const QSignalBlocker quiet(mappingList_);
  mappingList_->clear();
  // The tabs are what TabColumnsDelegate splits on; the order of the fields is the order of the
  // columns.
  for (const EditorMapEntry& entry : list.entries) {
    mappingList_->addItem(ToQString(entry.extension) + '\t' + ToQString(entry.iconName) + '\t' +
                          ToQString(entry.application));
  }
  if (list.selected >= 0) mappingList_->setCurrentRow(list.selected);
}

// Runs each time the dialog is shown, not just once after construction, so everything that may
// have changed outside is read again here.
void MappingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A view file may have named other pictures since the last time.
  loadTreePictures();
  treePictureFileEdit_->setText(ToQString(preferences_.treePictures[static_cast<size_t>(kind_)]));
  fillEditorMapList();
  // With no mappings there is no row 0 to load, so the text boxes are left as they are.
  if (map_.MapCount() == 0) {
    ui_.tell(kNoEditorsMessage, "Webtrail");
    return;
  }
  // Through the selection's own handler even when line 0 was chosen already.
  mappingList_->setCurrentRow(0);
  onMappingSelected(0);
}

// The range check takes care of the -1 that the list sends when it has no current line, and of any
// line the map has no row for.
void MappingsDialog::onMappingSelected(int line) {
  if (line < 0 || line >= map_.MapCount()) return;
  const ExtensionMapping& row = map_.Row(line);
  extensionEdit_->setText(ToQString(row.Extension));
  ShowPath(editorProgramEdit_, row.Application);
  ShowPath(mappedIconEdit_, row.IconFile);
  editorProgramLabel_->setText("Editor:  ");
  mappedIconLabel_->setText("Icon:  ");
  // A missing or unreadable icon gives a null pixmap, which blanks the box; unlike the tree
  // pictures, there is no built-in picture to fall back on.
  mappedIconPicture_->setPixmap(PictureOfFile(row.IconFile, mappedIconPicture_->size()));
}

// The choice goes straight into the preferences, with no Add/Change step and no question at
// closing. An empty name changes nothing.
void MappingsDialog::onBrowseTreePictureClicked() {
  const std::string chosen = chooseFile_(this, GetIconRequest());
  if (chosen.empty()) return;
  preferences_.treePictures[static_cast<size_t>(kind_)] = chosen;
  loadTreePictures();
  treePictureFileEdit_->setText(ToQString(chosen));
}

void MappingsDialog::onBrowseEditorsClicked() {
  const std::string chosen = chooseFile_(this, GetEditorRequest());
  if (chosen.empty()) return;
  // Only the text box changes here; the map gets the new editor through addOrChange. Hence the
  // focus on Add/Change, where Space applies it, and the pending flag, which makes onDoneClicked
  // ask.
  ShowPath(editorProgramEdit_, chosen);
  addChangeButton_->setFocus();
  editPending_ = true;
}

void MappingsDialog::onBrowseEditorIconClicked() {
  const std::string chosen = chooseFile_(this, GetIconRequest());
  if (chosen.empty()) return;
  mappedIconPicture_->setPixmap(PictureOfFile(chosen, mappedIconPicture_->size()));
  ShowPath(mappedIconEdit_, chosen);
  addChangeButton_->setFocus();
  editPending_ = true;
}

// Stores the contents of the three text boxes in the map. Returns true only when they were stored;
// onDoneClicked relies on false to keep the dialog open.
bool MappingsDialog::addOrChange() {
  const ExtensionMapping mapping{FromQString(extensionEdit_->text()),
                                 FromQString(editorProgramEdit_->text()),
                                 FromQString(mappedIconEdit_->text())};
  if (mapping.Extension.empty()) {
    ui_.tell(kNoExtensionMessage, kMappingsTitle, MessageIcon::Exclamation);
    extensionEdit_->setFocus();
    return false;
  }
  // Both refusals return before the list is refilled and before editPending_ is cleared, so the
  // text stays in the boxes and a pending edit is still asked about at closing.
  switch (AddOrChangeMapping(map_, mapping)) {
    case MappingEdit::Changed:
    case MappingEdit::Added: break;
    case MappingEdit::TableFull:
      ui_.tell(kMappingTableFullMessage, kMappingsTitle, MessageIcon::Exclamation);
      return false;
    case MappingEdit::Unstorable:
      ui_.tell(kUnstorableMappingMessage + WhyNotStorable(mapping) + ".", kMappingsTitle,
               MessageIcon::Exclamation);
      return false;
  }
  fillEditorMapList();
  editPending_ = false;
  const QString extension = extensionEdit_->text();
  for (int line = 0; line < mappingList_->count(); ++line) {
    if (mappingList_->item(line)->text().startsWith(extension, Qt::CaseInsensitive)) {
      mappingList_->setCurrentRow(line);
      // The refill may have made this line current with signals blocked, and setCurrentRow reports
      // only a change, so the boxes are reloaded from the stored row by a direct call.
      onMappingSelected(line);
      break;
    }
  }
  return true;
}

void MappingsDialog::onAddChangeClicked() { addOrChange(); }

void MappingsDialog::onRemoveClicked() {
  if (map_.MapCount() <= 0) {
    ui_.tell(kNothingToRemoveMessage, kRemoveTitle);
    return;
  }
  // What is removed is the extension in the text box, which the user may have typed over, not the
  // line selected in the list. The question names it for that reason.
  const std::string extension = FromQString(extensionEdit_->text());
  if (!ui_.ask(RemoveQuestion(extension), kRemoveTitle, MessageIcon::Question, 1)) return;
  // Remembered before the refill, which rebuilds the list and its selection.
  const int line = mappingList_->currentRow();
  RemoveMapping(map_, extension);
  fillEditorMapList();
  if (line >= 0 && line < mappingList_->count()) {
    mappingList_->setCurrentRow(line);
    onMappingSelected(line);
  }
}

// The common way out for the Close button and for reject. The question is asked only while a
// browsed editor or icon is pending; a yes whose edit is refused leaves the dialog open.
void MappingsDialog::onDoneClicked() {
  if (editPending_ && ui_.ask(ApplyChangesQuestion(FromQString(extensionEdit_->text())),
                              kMappingsTitle, MessageIcon::Question, 1)) {
    // A refused edit stays in the boxes, to be mended or browsed again,
    // instead of going with the window.
    if (!addOrChange()) return;
  }
  accept();
  // Sent after accept, so receivers run when the dialog is already hidden.
  emit closedAfterEditing();
}

// Escape and the window's own close button end in QDialog's reject. Sending them through
// onDoneClicked means that a pending edit is asked about there too, and that the dialog still ends
// with accept and the signal.
void MappingsDialog::reject() { onDoneClicked(); }

void MappingsDialog::onHelpClicked() {
  if (!help_) setHelpFile(WebtrailHelpFile());
  help_->showKeyword(kHelpKeyword);
}

}  // namespace velquin::webtrail
