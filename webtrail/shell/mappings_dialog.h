#pragma once
// frmEditor, "Editor/Icon Mapping": the editor and icon of each file
// extension (the ExtensionMap, changed at once by Add/Change and Remove)
// and the three tree pictures (the preferences' picture files, which the
// tree takes when the dialog closes).

#include <QDialog>
#include <array>
#include <memory>

#include "platform/user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/shell/settings_file_dialogs.h"
#include "webtrail/shell/view_preferences.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velquin::webtrail {

class WebtrailHelp;

inline constexpr const char* kMappingsTitle = "Editor/Icon Mapping";
inline constexpr const char* kNoEditorsMessage =
    "No Editors were detected via File Manager Associations";
inline constexpr const char* kRemoveTitle = "Remove Mapping";
inline constexpr const char* kNothingToRemoveMessage = "Nothing to Remove!";
inline constexpr const char* kMappingTableFullMessage =
    "The Editor Mapping is full: it holds at most 101 extensions. Remove one before adding "
    "another.";
// Followed by why (WhyNotStorable) and a full stop.
inline constexpr const char* kUnstorableMappingMessage =
    "A mapping cannot be saved with a comma in its extension or editor, a semicolon in its "
    "icon path, a blank at the start of its extension, or a line break: ";
inline constexpr const char* kNoExtensionMessage = "Enter the Extension to map, such as htm.";

std::string RemoveQuestion(const std::string& extension);
std::string ApplyChangesQuestion(const std::string& extension);

// The tree pictures' kinds, in the order of the preferences' picture files.
enum class TreePictureKind { Closed = 0, Open = 1, Leaf = 2 };

class MappingsDialog : public QDialog {
  Q_OBJECT
 public:
  MappingsDialog(ExtensionMap& map, ViewPreferences& preferences, UserInteraction& ui,
                 QWidget* parent = nullptr);
  ~MappingsDialog() override;

  void setFilePrompt(FileDialogPrompt prompt) { chooseFile_ = std::move(prompt); }
  void setHelpFile(const std::string& helpFile);

  // Set by the browse buttons, cleared by Add/Change: Close then asks.
  bool editPending() const { return editPending_; }

  // FillEditorMapList: one line per row in use, "extension\ticon name\teditor".
  void fillEditorMapList();

 signals:
  // Close: the tree takes its pictures, the detail is shown again and the
  // settings count as changed.
  void closedAfterEditing();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void onMappingSelected(int line);
  void onBrowseTreePictureClicked();
  void onBrowseEditorsClicked();
  void onBrowseEditorIconClicked();
  void onAddChangeClicked();
  void onRemoveClicked();
  void onDoneClicked();
  void onHelpClicked();
  void onPictureKindChosen(int index);

 private:
  struct PictureRow {
    QLabel* label;
    QLabel* picture;
    QFrame* shape;
  };
  QWidget* buildMappingControls();
  QWidget* buildPictureControls();
  void selectPictureKind(TreePictureKind kind);
  void loadTreePictures();
  // Add/Change; false when the row was refused.
  bool addOrChange();

  ExtensionMap& map_;
  ViewPreferences& preferences_;
  UserInteraction& ui_;
  FileDialogPrompt chooseFile_ = ShowFileDialog;
  std::unique_ptr<WebtrailHelp> help_;
  bool editPending_ = false;
  TreePictureKind kind_ = TreePictureKind::Closed;

  QListWidget* mappingList_;
  QLineEdit* extensionEdit_;
  QLineEdit* editorProgramEdit_;
  QLineEdit* mappedIconEdit_;
  QLabel* editorProgramLabel_;
  QLabel* mappedIconLabel_;
  QLabel* mappedIconPicture_;
  QPushButton* addChangeButton_;
  std::array<PictureRow, 3> pictures_;
  QComboBox* treePictureKindBox_;
  QLineEdit* treePictureFileEdit_;
  QPushButton* browseButton_;
};

}  // namespace velquin::webtrail
