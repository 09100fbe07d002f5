/*
 * Shows the view preferences in a modal dialog, lets them be edited there and stores them in one
 * go. Values go through showValues into the controls and come back in onOkClicked, which checks
 * the time-out before it writes anything. Three objects carry the state: preferences_, shared with
 * the owner by reference; copy_, the snapshot for Cancel; and font_, the chosen font, which no
 * control can hold. buildControls has to run before anything touches the control pointers, which
 * have no value until then.
 */
#include "webtrail/shell/preferences_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <climits>

#include "platform/qt/design_minimum.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/spin_button.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/value_label.h"
#include "platform/qt/window_placement.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/shell/mappings_dialog.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kHelpKeyword = "Customizing Webtrail View Preferences";

// A frame whose controls stand one below the other.
QGroupBox* MakeFrame(QWidget* parent, const char* caption, QLayout* layout = new QVBoxLayout) {
  auto* frame = new QGroupBox(caption, parent);
  // The default layout argument is evaluated at each call, so each frame that uses it gets a
  // QVBoxLayout of its own; setLayout makes the frame its owner.
  frame->setLayout(layout);
  return frame;
}

template <typename Control>
Control* MakeControl(QWidget* frame, const char* name, const char* caption) {
  auto* control = new Control(caption, frame);
  control->setObjectName(name);
  if (frame->layout()) frame->layout()->addWidget(control);
  return control;
}

// Unlike MakeControl it puts the label in no layout: its callers use rows and grids, and place it
// themselves.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

// The number at the start of the box's text; 0 when it starts with none.
long LeadingNumber(const QString& text) {
  long value = 0;
  for (QChar c : text) {
    // Text such as 12a gives 12, and an empty box gives 0, a value that OK refuses.
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
    // Held to INT_MAX, so that onOkClicked can cast the result to int and onSpinUp can tell when
    // it has reached the top.
    if (value > INT_MAX) return INT_MAX;
  }
  return value;
}

}  // namespace

QFont ToQFont(const TreeFont& font) {
  QFont qfont(ToQString(font.name));
  if (font.pointSize > 0) qfont.setPointSizeF(font.pointSize);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikeout);
  return qfont;
}

TreeFont FromQFont(const QFont& qfont) {
  TreeFont font;
  font.name = FromQString(qfont.family());
  // pointSizeF is -1 for a font sized in pixels; ToQFont leaves that out again and the default
  // size stands in.
  font.pointSize = qfont.pointSizeF();
  font.bold = qfont.bold();
  font.italic = qfont.italic();
  font.underline = qfont.underline();
  font.strikeout = qfont.strikeOut();
  return font;
}

PreferencesDialog::PreferencesDialog(ViewPreferences& preferences, UserInteraction& ui,
                                     QWidget* parent)
    : QDialog(parent), preferences_(preferences), ui_(ui) {
  setObjectName("frmView");
  setWindowTitle(kPreferencesTitle);
  setModal(true);
  buildControls();
  // Activating the layout made in buildControls gives the dialog its size now, before it is moved
  // and KeepOnScreen looks at where it lies.
  layout()->activate();
  move(TwipsToPixels(2200), TwipsToPixels(3200));
  KeepOnScreen(this);
  copy_ = preferences_;
  showValues(copy_);
}

// Defined here because destroying help_ needs the full WebtrailHelp type, which the header merely
// declares.
PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::setHelpFile(const std::string& helpFile) {
  help_ = std::make_unique<WebtrailHelp>(ui_, this, helpFile);
}

QString PreferencesDialog::captionFor(const ViewPreferences& preferences) {
  if (preferences.viewFileTitle.empty()) return kPreferencesTitle;
  return "View Preferences [" + ToQString(preferences.viewFileTitle) + "]";
}

void PreferencesDialog::buildControls() {
  // Radio buttons with the same parent exclude one another, so the frame as parent keeps the
  // traversal choice apart from the tree style choice. Giving both sets one parent would merge
  // them into a single choice.
  QGroupBox* traversal = MakeFrame(this, "Link Traversal");
  localLinksOption_ = MakeControl<QRadioButton>(traversal, "optLocal", "&Local");
  remoteLinksOption_ = MakeControl<QRadioButton>(traversal, "optRemote", "&Remote");

  QGroupBox* style = MakeFrame(this, "Link Tree Style");
  textOnlyOption_ = MakeControl<QRadioButton>(style, "optSimple", "&Text Only");
  treeLinesOption_ = MakeControl<QRadioButton>(style, "optTreeLines", "L&ines");
  treePicturesOption_ = MakeControl<QRadioButton>(style, "optPictures", "&Pictures");

  auto* timeOutRow = new QHBoxLayout;
  QGroupBox* timeOut = MakeFrame(this, "Link Time Out", timeOutRow);
  timeOutEdit_ = new QLineEdit(timeOut);
  timeOutEdit_->setObjectName("txtTimeOut");
  timeOutEdit_->setAccessibleName("Link Time Out");
  // Whole seconds only; a 0 may be typed (OK refuses it, the spin raises it).
  timeOutEdit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), timeOutEdit_));
  // Room for six digits and a margin; longer numbers, up to the nine digits that may be typed,
  // scroll inside the box.
  timeOutEdit_->setMaximumWidth(timeOutEdit_->fontMetrics().horizontalAdvance("000000") + 12);
  timeOutSpin_ = new SpinButton(timeOut);
  timeOutSpin_->setObjectName("spiTimeOut");
  timeOutSpin_->setAccessibleName("Link Time Out");
  timeOutSpin_->setFixedSize(TwipsSize(255, 375));
  auto* seconds = MakeLabel(timeOut, "lblTimeOutSeconds", "seconds");
  timeOutRow->addWidget(timeOutEdit_);
  timeOutRow->addWidget(timeOutSpin_);
  timeOutRow->addWidget(seconds);
  timeOutRow->addStretch(1);

  QGroupBox* details = MakeFrame(this, "Show Details");
  showNameCheckBox_ = MakeControl<QCheckBox>(details, "chkName", "&Name");
  showFileSizeCheckBox_ = MakeControl<QCheckBox>(details, "chkFileSize", "File &Size");
  showFileCreatedCheckBox_ = MakeControl<QCheckBox>(details, "chkFileCreated", "File Cre&ated");
  showEditorMappingCheckBox_ =
      MakeControl<QCheckBox>(details, "chkEditorMapping", "Editor &Mapping");
  showLocationCheckBox_ = MakeControl<QCheckBox>(details, "chkLocation", "L&ocation");
  // The frame spans three rows of the dialog's grid, so the stretch takes the spare height below
  // the check boxes. The cast holds because MakeFrame gave this frame its default QVBoxLayout.
  static_cast<QBoxLayout*>(details->layout())->addStretch(1);

  QGroupBox* broken = MakeFrame(this, "Broken Links");
  markBrokenCheckBox_ = MakeControl<QCheckBox>(broken, "chkBrokenFlag", "In&dicate on map");

  auto* limitRow = new QHBoxLayout;
  QGroupBox* limit = MakeFrame(this, "Link Limit", limitRow);
  linkLimitBox_ = new QSpinBox(limit);
  linkLimitBox_->setObjectName("spiLinkLimit");
  linkLimitBox_->setAccessibleName("Link Limit");
  linkLimitBox_->setRange(0, kMostLinkLimit);
  linkLimitBox_->setSpecialValueText("None");
  linkLimitBox_->setGroupSeparatorShown(true);
  auto* limitLabel = MakeLabel(limit, "lblLinkLimitLinks", "links (0: none)");
  limitLabel->setBuddy(linkLimitBox_);
  limitRow->addWidget(linkLimitBox_, 1);
  limitRow->addWidget(limitLabel);

  QGroupBox* editors = MakeFrame(this, "Editors/Icons");
  auto* editMappingButton = MakeControl<QPushButton>(editors, "cmdEditorMap", "&Edit Mapping...");
  editors->layout()->setAlignment(editMappingButton, Qt::AlignHCenter);

  auto* fontGrid = new QGridLayout;
  QGroupBox* font = MakeFrame(this, "Link Tree Font", fontGrid);
  fontGrid->addWidget(MakeLabel(font, "lblFontName1", "Name:"), 0, 0);
  fontNameLabel_ = MakeLabel(font, "lblFontName2", "");
  ShowAsValue(fontNameLabel_, "Font name");
  SetDesignMinimumTwips(fontNameLabel_, 2175);
  fontGrid->addWidget(fontNameLabel_, 1, 0);
  fontGrid->addWidget(MakeLabel(font, "lblFontSize1", "Size:"), 0, 1);
  fontSizeLabel_ = MakeLabel(font, "lblFontSize2", "");
  ShowAsValue(fontSizeLabel_, "Font size");
  fontGrid->addWidget(fontSizeLabel_, 1, 1);
  auto* fontSelectionButton = new QPushButton("&Font Selection...", font);
  fontSelectionButton->setObjectName("cmdFontSelection");
  fontGrid->addWidget(fontSelectionButton, 0, 2, 2, 1, Qt::AlignVCenter);
  fontGrid->setColumnStretch(0, 1);

  okButton_ = new QPushButton("&OK", this);
  okButton_->setObjectName("cmdViewOK");
  okButton_->setDefault(true);
  auto* cancelButton = new QPushButton("&Cancel", this);
  cancelButton->setObjectName("cmdViewCancel");
  auto* helpButton = new QPushButton("&Help", this);
  helpButton->setObjectName("cmdViewHelp");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {okButton_, cancelButton, helpButton}) {
    SetDesignMinimumTwips(button, 975, 495);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);

  // The frames in the design's places; the dialog takes what they need.
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setContentsMargins(TwipsMargins(240, 120, 240, 240));
  grid->setSpacing(TwipsToPixels(105));
  grid->addWidget(traversal, 0, 0);
  grid->addWidget(style, 0, 1);
  grid->addWidget(timeOut, 0, 2);
  grid->addWidget(details, 1, 0, 3, 1);
  grid->addWidget(broken, 1, 1, 1, 2);
  grid->addWidget(editors, 2, 1, 1, 2);
  grid->addWidget(limit, 3, 1, 1, 2);
  grid->addWidget(font, 4, 0, 1, 3);
  grid->addLayout(buttons, 5, 0, 1, 3);

  connect(fontSelectionButton, &QPushButton::clicked, this,
          &PreferencesDialog::onFontSelectionClicked);
  connect(timeOutSpin_, &SpinButton::spinUp, this, &PreferencesDialog::onSpinUp);
  connect(timeOutSpin_, &SpinButton::spinDown, this, &PreferencesDialog::onSpinDown);
  connect(editMappingButton, &QPushButton::clicked, this, &PreferencesDialog::onEditMappingClicked);
  // Goes to a slot of this class and not to accept(), so a refused time-out can keep the dialog
  // open.
  connect(okButton_, &QPushButton::clicked, this, &PreferencesDialog::onOkClicked);
  connect(cancelButton, &QPushButton::clicked, this, &PreferencesDialog::onCancelClicked);
  connect(helpButton, &QPushButton::clicked, this, &PreferencesDialog::onHelpClicked);
}

void PreferencesDialog::showValues(const ViewPreferences& values) {
  setWindowTitle(captionFor(values));
  showNameCheckBox_->setChecked(values.showName);
  showFileSizeCheckBox_->setChecked(values.showFileSize);
  showFileCreatedCheckBox_->setChecked(values.showFileCreated);
  showEditorMappingCheckBox_->setChecked(values.editorMapping);
  showLocationCheckBox_->setChecked(values.showLocation);
  markBrokenCheckBox_->setChecked(values.showBrokenFlag);
  // Qt ignores setChecked(false) on the checked button of an exclusive group. Going from Local to
  // Remote, the first call therefore does nothing and the second switches both; the style buttons
  // below rely on the same rule.
  localLinksOption_->setChecked(values.localOnly);
  remoteLinksOption_->setChecked(!values.localOnly);
  textOnlyOption_->setChecked(values.treeStyle == OutlineStyle::TextOnly);
  treeLinesOption_->setChecked(values.treeStyle == OutlineStyle::LinesAndText);
  treePicturesOption_->setChecked(values.treeStyle == OutlineStyle::LinesPicturesAndText);
  // setText passes by the validator, so a stored 0 is shown as it is and OK refuses it until it is
  // raised.
  timeOutEdit_->setText(QString::number(values.linkTimeOutSeconds));
  // The box holds the value to its range: a negative limit becomes 0, shown as None, and OK would
  // then store the 0.
  linkLimitBox_->setValue(values.linkLimit);
  showFont(ToQFont(values.treeFont));
}

void PreferencesDialog::showFont(const QFont& font) {
  font_ = font;
  fontNameLabel_->setText(font.family());
  fontSizeLabel_->setText(QString::number(font.pointSizeF()));
}

void PreferencesDialog::showEvent(QShowEvent* event) {
  // The copy Cancel returns to: the preferences as they stand now (a view
  // file or the mode menu may have changed them since the last time).
  copy_ = preferences_;
  showValues(copy_);
  QDialog::showEvent(event);
  // The same dialog can be shown again and again, so the focus is put back on OK at each showing.
  okButton_->setFocus();
}

void PreferencesDialog::onFontSelectionClicked() {
  if (std::optional<QFont> chosen = chooseFont_(this, font_)) showFont(*chosen);
}

void PreferencesDialog::setTimeOut(long seconds) {
  timeOutEdit_->setText(QString::number(seconds));
}

void PreferencesDialog::onSpinUp() {
  const long seconds = LeadingNumber(timeOutEdit_->text());
  // The top is tested before the 1 is added, so the sum cannot overflow where long is as narrow as
  // int. An empty box counts as 0 and goes to 1.
  setTimeOut(seconds >= INT_MAX ? INT_MAX : seconds + 1);
}

void PreferencesDialog::onSpinDown() {
  const long seconds = LeadingNumber(timeOutEdit_->text()) - 1;
  // Both 1 and 0 end at 1, and so does an empty box, which comes to -1 before the floor.
  setTimeOut(seconds < 1 ? 1 : seconds);
}

void PreferencesDialog::onEditMappingClicked() {
  if (!mappings_) return;
  mappings_->move(pos());
  // exec() blocks until that dialog closes. What it changed stays even when this one is then
  // cancelled, as copy_ goes back into the controls and not into the preferences.
  mappings_->exec();
}

void PreferencesDialog::onOkClicked() {
  const long seconds = LeadingNumber(timeOutEdit_->text());
  // Returns before the first assignment below, so a refused time-out leaves the preferences wholly
  // unchanged. The text is selected so that the next entry replaces it.
  if (timeOutEdit_->text().isEmpty() || seconds < 1) {
    ui_.tell(kTimeOutMessage, kPreferencesTitle, MessageIcon::Exclamation);
    timeOutEdit_->setFocus();
    timeOutEdit_->selectAll();
    return;
  }
  // Written field by field: assigning a whole ViewPreferences built from copy_ could undo what the
  // mappings dialog did to the same preferences while this one was open.
  preferences_.showName = showNameCheckBox_->isChecked();
  preferences_.showFileSize = showFileSizeCheckBox_->isChecked();
  preferences_.showFileCreated = showFileCreatedCheckBox_->isChecked();
  preferences_.editorMapping = showEditorMappingCheckBox_->isChecked();
  preferences_.showLocation = showLocationCheckBox_->isChecked();
  preferences_.showBrokenFlag = markBrokenCheckBox_->isChecked();
  preferences_.localOnly = localLinksOption_->isChecked();
  preferences_.treeStyle = textOnlyOption_->isChecked()    ? OutlineStyle::TextOnly
                           : treeLinesOption_->isChecked() ? OutlineStyle::LinesAndText
                                                           : OutlineStyle::LinesPicturesAndText;
  preferences_.linkTimeOutSeconds = static_cast<int>(seconds);
  preferences_.linkLimit = linkLimitBox_->value();
  preferences_.treeFont = FromQFont(font_);
  // The dialog is hidden first and the signal sent after; a directly connected receiver still runs
  // before exec() returns to its caller.
  accept();
  emit applied();
}

void PreferencesDialog::onCancelClicked() {
  // This dialog writes to preferences_ only in onOkClicked, so putting the controls and font_ back
  // is enough.
  showValues(copy_);
  // Must name QDialog: the reject() below calls this slot, and a plain reject() would call itself
  // without end.
  QDialog::reject();
}

void PreferencesDialog::reject() { onCancelClicked(); }

void PreferencesDialog::onHelpClicked() {
  if (!help_) setHelpFile(WebtrailHelpFile());
  help_->showKeyword(kHelpKeyword);
}

}  // namespace velquin::webtrail
