#include "webtrail/shell/preferences_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <climits>

#include "platform/qt/qt_text.h"
#include "platform/qt/spin_button.h"
#include "platform/qt/twips_geometry.h"
#include "webtrail/desktop/help/webtrail_help.h"
#include "webtrail/shell/mappings_dialog.h"

namespace velquin::webtrail {
namespace {

constexpr const char* kHelpKeyword = "Customizing Webtrail View Preferences";

QGroupBox* MakeFrame(QWidget* parent, const char* caption, int left, int top, int width,
                     int height) {
  auto* frame = new QGroupBox(caption, parent);
  PlaceInTwips(frame, left, top, width, height);
  return frame;
}

template <typename Control>
Control* MakeControl(QWidget* frame, const char* name, const char* caption, int left, int top,
                     int width, int height = 255) {
  auto* control = new Control(caption, frame);
  control->setObjectName(name);
  PlaceInTwips(control, left, top, width, height);
  return control;
}

QLabel* MakeLabel(QWidget* frame, const char* name, const QString& caption, int left, int top,
                  int width = 855) {
  auto* label = new QLabel(caption, frame);
  label->setObjectName(name);
  PlaceInTwips(label, left, top, width, 255);
  return label;
}

// The number at the start of the box's text; 0 when it starts with none.
long LeadingNumber(const QString& text) {
  long value = 0;
  for (QChar c : text) {
    if (!c.isDigit()) break;
    value = value * 10 + c.digitValue();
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
  setGeometry(TwipsToPixels(2200), TwipsToPixels(3200), TwipsToPixels(6100),
              TwipsToPixels(6200) - TwipsToPixels(450));
  setFixedSize(size());
  copy_ = preferences_;
  showValues(copy_);
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::setHelpFile(const std::string& helpFile) {
  help_ = std::make_unique<WebtrailHelp>(ui_, this, helpFile);
}

QString PreferencesDialog::captionFor(const ViewPreferences& preferences) {
  if (preferences.viewFileTitle.empty()) return kPreferencesTitle;
  return "View Preferences [" + ToQString(preferences.viewFileTitle) + "]";
}

void PreferencesDialog::buildControls() {
  QGroupBox* traversal = MakeFrame(this, "Link Traversal", 240, 120, 1455, 1335);
  localLinksOption_ = MakeControl<QRadioButton>(traversal, "optLocal", "&Local", 240, 480, 1095);
  remoteLinksOption_ = MakeControl<QRadioButton>(traversal, "optRemote", "&Remote", 240, 840, 1095);

  QGroupBox* style = MakeFrame(this, "Link Tree Style", 1800, 120, 1935, 1335);
  textOnlyOption_ = MakeControl<QRadioButton>(style, "optSimple", "&Text Only", 360, 360, 1455);
  treeLinesOption_ = MakeControl<QRadioButton>(style, "optTreeLines", "L&ines", 360, 660, 1455);
  treePicturesOption_ =
      MakeControl<QRadioButton>(style, "optPictures", "&Pictures", 360, 960, 1455);

  QGroupBox* timeOut = MakeFrame(this, "Link Time Out", 3840, 120, 1815, 1335);
  timeOutEdit_ = new QLineEdit(timeOut);
  timeOutEdit_->setObjectName("txtTimeOut");
  timeOutEdit_->setAccessibleName("Link Time Out");
  // Whole seconds only; a 0 may be typed (OK refuses it, the spin raises it).
  timeOutEdit_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), timeOutEdit_));
  PlaceInTwips(timeOutEdit_, 240, 600, 495, 285);
  timeOutSpin_ = new SpinButton(timeOut);
  timeOutSpin_->setObjectName("spiTimeOut");
  timeOutSpin_->setAccessibleName("Link Time Out");
  PlaceInTwips(timeOutSpin_, 720, 555, 255, 375);
  MakeLabel(timeOut, "lblTimeOutSeconds", "seconds", 960, 600, 795);

  QGroupBox* details = MakeFrame(this, "Show Details", 240, 1560, 2295, 2295);
  showNameCheckBox_ = MakeControl<QCheckBox>(details, "chkName", "&Name", 360, 360, 1815);
  showFileSizeCheckBox_ =
      MakeControl<QCheckBox>(details, "chkFileSize", "File &Size", 360, 720, 1815);
  showFileCreatedCheckBox_ =
      MakeControl<QCheckBox>(details, "chkFileCreated", "File Cre&ated", 360, 1080, 1815);
  showEditorMappingCheckBox_ =
      MakeControl<QCheckBox>(details, "chkEditorMapping", "Editor &Mapping", 360, 1440, 1815);
  showLocationCheckBox_ =
      MakeControl<QCheckBox>(details, "chkLocation", "L&ocation", 360, 1800, 1815);

  QGroupBox* broken = MakeFrame(this, "Broken Links", 2640, 1560, 3015, 1095);
  markBrokenCheckBox_ =
      MakeControl<QCheckBox>(broken, "chkBrokenFlag", "In&dicate on map", 600, 480, 2175);

  QGroupBox* editors = MakeFrame(this, "Editors/Icons", 2640, 2760, 3015, 1095);
  auto* editMappingButton =
      MakeControl<QPushButton>(editors, "cmdEditorMap", "&Edit Mapping...", 720, 480, 1455, 375);

  QGroupBox* font = MakeFrame(this, "Link Tree Font", 240, 3960, 5415, 975);
  MakeLabel(font, "lblFontName1", "Name:", 240, 240);
  fontNameLabel_ = MakeLabel(font, "lblFontName2", "", 240, 480, 2175);
  MakeLabel(font, "lblFontSize1", "Size:", 2640, 240);
  fontSizeLabel_ = MakeLabel(font, "lblFontSize2", "", 2640, 480);
  auto* fontSelectionButton = MakeControl<QPushButton>(font, "cmdFontSelection",
                                                       "&Font Selection...", 3600, 360, 1575, 375);

  okButton_ = MakeControl<QPushButton>(this, "cmdViewOK", "&OK", 1440, 5040, 855, 495);
  okButton_->setDefault(true);
  auto* cancelButton =
      MakeControl<QPushButton>(this, "cmdViewCancel", "&Cancel", 2520, 5040, 975, 495);
  auto* helpButton = MakeControl<QPushButton>(this, "cmdViewHelp", "&Help", 3720, 5040, 975, 495);

  connect(fontSelectionButton, &QPushButton::clicked, this,
          &PreferencesDialog::onFontSelectionClicked);
  connect(timeOutSpin_, &SpinButton::spinUp, this, &PreferencesDialog::onSpinUp);
  connect(timeOutSpin_, &SpinButton::spinDown, this, &PreferencesDialog::onSpinDown);
  connect(editMappingButton, &QPushButton::clicked, this, &PreferencesDialog::onEditMappingClicked);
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
  localLinksOption_->setChecked(values.localOnly);
  remoteLinksOption_->setChecked(!values.localOnly);
  textOnlyOption_->setChecked(values.treeStyle == OutlineStyle::TextOnly);
  treeLinesOption_->setChecked(values.treeStyle == OutlineStyle::LinesAndText);
  treePicturesOption_->setChecked(values.treeStyle == OutlineStyle::LinesPicturesAndText);
  timeOutEdit_->setText(QString::number(values.linkTimeOutSeconds));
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
  setTimeOut(seconds >= INT_MAX ? INT_MAX : seconds + 1);
}

void PreferencesDialog::onSpinDown() {
  const long seconds = LeadingNumber(timeOutEdit_->text()) - 1;
  setTimeOut(seconds < 1 ? 1 : seconds);
}

void PreferencesDialog::onEditMappingClicked() {
  if (!mappings_) return;
  mappings_->move(pos());
  mappings_->exec();
}

void PreferencesDialog::onOkClicked() {
  const long seconds = LeadingNumber(timeOutEdit_->text());
  if (timeOutEdit_->text().isEmpty() || seconds < 1) {
    ui_.tell(kTimeOutMessage, kPreferencesTitle, MessageIcon::Exclamation);
    timeOutEdit_->setFocus();
    timeOutEdit_->selectAll();
    return;
  }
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
  preferences_.treeFont = FromQFont(font_);
  accept();
  emit applied();
}

void PreferencesDialog::onCancelClicked() {
  showValues(copy_);
  QDialog::reject();
}

void PreferencesDialog::reject() { onCancelClicked(); }

void PreferencesDialog::onHelpClicked() {
  if (!help_) setHelpFile(WebtrailHelpFile());
  help_->showKeyword(kHelpKeyword);
}

}  // namespace velquin::webtrail
