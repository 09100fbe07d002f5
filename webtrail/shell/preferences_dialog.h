#pragma once
// frmView, "Preferences": the view preferences the window and the engine
// read (ViewPreferences). Each time it is shown its controls take the
// preferences as they stand, and that copy is what Cancel goes back to; OK
// writes the controls into the preferences and tells the window, which
// applies them. The tree's font changes only on OK.

#include <QDialog>
#include <QFont>

#include "platform/user_interaction.h"
#include "webtrail/shell/settings_file_dialogs.h"
#include "webtrail/shell/view_preferences.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velquin {
class SpinButton;
}

namespace velquin::webtrail {

// The largest link limit the preferences take.
inline constexpr int32_t kMostLinkLimit = 2147483637;

class MappingsDialog;
class WebtrailHelp;

inline constexpr const char* kPreferencesTitle = "Preferences";
inline constexpr const char* kTimeOutMessage =
    "The Link Time Out is a whole number of seconds, at least 1.";

class PreferencesDialog : public QDialog {
  Q_OBJECT
 public:
  PreferencesDialog(ViewPreferences& preferences, UserInteraction& ui, QWidget* parent = nullptr);
  ~PreferencesDialog() override;

  // "&Edit Mapping..." shows this dialog, placed at this one's corner.
  void setMappingsDialog(MappingsDialog* mappings) { mappings_ = mappings; }
  void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }
  void setHelpFile(const std::string& helpFile);

  // "Preferences", or "View Preferences [title]" once a view file was opened.
  static QString captionFor(const ViewPreferences& preferences);

  // The font the dialog holds: the tree's until another one is chosen.
  const QFont& chosenFont() const { return font_; }

 signals:
  // OK wrote the controls into the preferences.
  void applied();

 public slots:
  // The close box and Escape answer as Cancel does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void onFontSelectionClicked();
  void onSpinUp();
  void onSpinDown();
  void onEditMappingClicked();
  void onOkClicked();
  void onCancelClicked();
  void onHelpClicked();

 private:
  void buildControls();
  // Puts the preferences (the copy taken at show) into the controls.
  void showValues(const ViewPreferences& values);
  void showFont(const QFont& font);
  void setTimeOut(long seconds);

  ViewPreferences& preferences_;
  UserInteraction& ui_;
  ViewPreferences copy_;
  QFont font_;
  FontChooser chooseFont_ = ChooseFontWithDialog;
  MappingsDialog* mappings_ = nullptr;
  std::unique_ptr<WebtrailHelp> help_;

  QCheckBox* showNameCheckBox_;
  QCheckBox* showFileSizeCheckBox_;
  QCheckBox* showFileCreatedCheckBox_;
  QCheckBox* showEditorMappingCheckBox_;
  QCheckBox* showLocationCheckBox_;
  QCheckBox* markBrokenCheckBox_;
  QRadioButton* localLinksOption_;
  QRadioButton* remoteLinksOption_;
  QRadioButton* textOnlyOption_;
  QRadioButton* treeLinesOption_;
  QRadioButton* treePicturesOption_;
  QLabel* fontNameLabel_;
  QLabel* fontSizeLabel_;
  QLineEdit* timeOutEdit_;
  SpinButton* timeOutSpin_;
  QSpinBox* linkLimitBox_;
  QPushButton* okButton_;
};

// The QFont of a tree font, and back.
QFont ToQFont(const TreeFont& font);
TreeFont FromQFont(const QFont& font);

}  // namespace velquin::webtrail
