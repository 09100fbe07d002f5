/*
 * Connects the window's settings and broken-link commands to the dialogs, the view files and the
 * search. PlugSettingsCommands hands out functions that share one SettingsWindows, which makes the
 * dialogs at first use. A view travels as one ViewSettings value: CurrentViewSettings gathers it
 * from the window for saving, and ApplyViewSettings spreads a loaded one over the window. Neither
 * LoadViewFile nor ApplyViewSettings calls setLevelMode, so whoever loads a view has to do it
 * afterwards, as both callers here do.
 */
#include "webtrail/shell/settings_commands.h"

#include <QLabel>
#include <QPointer>
#include <memory>

#include "platform/directories.h"
#include "platform/path_parts.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/twips_geometry.h"
#include "platform/qt/window_placement.h"
#include "webtrail/dialogs/find_broken_steps.h"
#include "webtrail/engine/broken/broken_links.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/main_window.h"
#include "webtrail/shell/mappings_dialog.h"
#include "webtrail/shell/preferences_dialog.h"
#include "webtrail/shell/window_place.h"

namespace velquin::webtrail {
namespace {

// frmView and frmEditor, made with the window's preferences and mappings at
// the first command that needs them.
class SettingsWindows {
 public:
  PreferencesDialog& preferences(MainWindow& window) {
    make(window);
    return *preferences_;
  }
  MappingsDialog& mappings(MainWindow& window) {
    make(window);
    return *mappings_;
  }
  FindBrokenSteps& steps(MainWindow& window) {
    if (!steps_)
      steps_ = std::make_unique<FindBrokenSteps>(window.returnFromFindCheckBox(), &window);
    return *steps_;
  }

 private:
  void make(MainWindow& window);

  // The dialogs are children of the window, which deletes them; a QPointer then turns null instead
  // of dangling.
  QPointer<PreferencesDialog> preferences_;
  QPointer<MappingsDialog> mappings_;
  std::unique_ptr<FindBrokenSteps> steps_;
};

int32_t SelectedNode(MainWindow& window) {
  const int32_t row = window.rows().SelectedRow();
  // -1 stands for no usable selection, including a selected row beyond the rows there are.
  return row >= 0 && row < window.rows().RowCount() ? window.rows().Node(row) : -1;
}

// The tree takes the preferences' font when it names one.
void ApplyTreeFont(MainWindow& window) {
  const TreeFont& font = window.preferences().treeFont;
  if (!font.name.empty()) window.linkTree().applyTreeFont(ToQFont(font));
}

// pnlDetail: "View: " and the title of the view file.
void ShowViewFile(MainWindow& window, const std::string& title) {
  // Found by object name; with no label of that name this does nothing and gives no error.
  if (auto* panel = window.findChild<QLabel*>("pnlDetail"))
    panel->setText("View: " + ToQString(title));
}

// OK in frmView: detail and style, font and mode as the dialog left them.
void OnPreferencesApplied(MainWindow& window) {
  window.table().SetMaxLinks(window.preferences().linkLimit);
  // Without rows there is no detail to renew; the new limit, font and mode still apply.
  if (window.rows().RowCount() > 0) window.showNodeDetail(SelectedNode(window));
  ApplyTreeFont(window);
  window.setLevelMode(window.preferences().localOnly);
  window.noteSettingsChanged();
}

// Close in frmEditor: the tree's pictures and the detail with its mapped icon.
void OnMappingsClosed(MainWindow& window) {
  window.linkTree().setTreePictures(window.preferences().treePictures);
  if (window.table().HighestNode() >= 0) window.showNodeDetail(SelectedNode(window));
  window.noteSettingsChanged();
}

void SettingsWindows::make(MainWindow& window) {
  // Both dialogs are made together, so testing one is enough.
  if (preferences_) return;
  const std::string& helpFile = window.services().helpFile;
  // The mappings dialog comes first, as the preferences dialog is handed its pointer.
  mappings_ =
      new MappingsDialog(window.extensionMap(), window.preferences(), window.port(), &window);
  mappings_->setFilePrompt(window.services().fileDialogs);
  preferences_ = new PreferencesDialog(window.preferences(), window.port(), &window);
  preferences_->setMappingsDialog(mappings_);
  if (!helpFile.empty()) {
    mappings_->setHelpFile(helpFile);
    preferences_->setHelpFile(helpFile);
  }
  // The window is the context of the connection, so Qt drops it with the window that the lambda
  // refers to.
  QObject::connect(preferences_, &PreferencesDialog::applied, &window,
                   [&window] { OnPreferencesApplied(window); });
  QObject::connect(mappings_, &MappingsDialog::closedAfterEditing, &window,
                   [&window] { OnMappingsClosed(window); });
}

void RunBrokenLinkSearch(MainWindow& window, SettingsWindows& windows, BrokenLinkMode mode) {
  // The steps object is kept between runs; its two callbacks are set anew at each run.
  FindBrokenSteps& steps = windows.steps(window);
  // A row the search selects is shown as a click shows it.
  steps.onRowSelected = [&window](int32_t row) {
    if (window.treeShown()) window.showNodeDetail(window.rows().Node(row));
  };
  steps.onNodeRepaired = [&window](int32_t node) { window.showNodeDetail(node); };
  FindBrokenLinks(mode, window.rows(), window.table(), steps, window.port());
}

ViewFileSources SourcesFor(MainWindow& window) {
  const std::string& mappingsFile = window.services().mappingsFile;
  return {window.port(), mappingsFile.empty() ? MappingsFilePath() : mappingsFile,
          ProgramDirectory()};
}

void RestoreSettings(MainWindow& window) {
  const std::string file = window.services().fileDialogs(&window, OpenViewRequest());
  if (file.empty()) return;
  LoadViewFile(window, file);
  const std::string title = LastPathComponent(file);
  // Set after the load, because ApplyViewSettings replaces the preferences whole and would
  // overwrite a title set earlier.
  window.preferences().viewFileTitle = title;
  if (!title.empty()) ShowViewFile(window, title);
  window.refreshTree();
  if (window.table().HighestNode() != 0) window.showNodeDetail(SelectedNode(window));
  // The mode panel follows the file whatever the tree holds: expansions take
  // their mode from it.
  window.setLevelMode(window.preferences().localOnly);
  ApplyTreeFont(window);
}

// A view that could not be written is told, so that nobody trusts a file
// that holds the old settings or none.
bool SaveViewOrTell(MainWindow& window, const std::string& file) {
  const ViewSave save = SaveViewSettings(file, CurrentViewSettings(window));
  if (save) return true;
  window.port().tell(ViewNotSavedMessage(ResolveSettingsPath(file), save.refusedKey),
                     kViewNotSavedTitle, MessageIcon::Exclamation);
  return false;
}

void SaveSettings(MainWindow& window) {
  const std::string file = window.services().fileDialogs(&window, SaveViewRequest());
  if (!file.empty()) SaveViewOrTell(window, file);
}

}  // namespace

std::string ViewNotSavedMessage(const std::string& file, const std::string& refusedKey) {
  std::string message = "The view settings could not be saved to " + file + ".";
  // Without a refused key the message ends after the file name; with one it also says which value
  // stopped the save.
  if (!refusedKey.empty()) {
    message += " The value of " + refusedKey +
               " cannot be held in a view file (a line break, a NUL, or a separator of a "
               "mapping in one of its fields), so nothing was written.";
  }
  return message;
}

ViewSettings CurrentViewSettings(MainWindow& window) {
  ViewSettings settings;
  // The limit goes into the window part too, which is where ApplyViewSettings reads it from.
  settings.window.maxLinks = window.preferences().linkLimit;
  // Width and height leave out the window frame while pos() includes it, which matches resize()
  // and move() in ApplyViewSettings, so saving and loading measure alike.
  settings.window.width = PixelsToTwips(window.width());
  settings.window.height = PixelsToTwips(window.height());
  settings.window.top = PixelsToTwips(window.pos().y());
  settings.window.left = PixelsToTwips(window.pos().x());
  settings.preferences = window.preferences();
  settings.map = window.extensionMap();
  return settings;
}

void ApplyViewSettings(MainWindow& window, const ViewSettings& settings) {
  window.table().SetMaxLinks(settings.window.maxLinks);
  const QRect area = FreeScreenArea(&window);
  // The minimum handed over is the larger, in each direction, of the layout's hint and the set
  // minimum.
  const QRect place = MainWindowPlace(
      settings.window, window.minimumSizeHint().expandedTo(window.minimumSize()), area);
  window.resize(place.size());
  window.move(place.topLeft());
  window.preferences() = settings.preferences;
  // The view file keeps the limit in its Main section; the preferences show it.
  window.preferences().linkLimit = settings.window.maxLinks;
  window.extensionMap() = settings.map;
  ApplyTreeFont(window);
  window.linkTree().setTreePictures(settings.preferences.treePictures);
}

void LoadViewFile(MainWindow& window, const std::string& file) {
  // Loading starts from the current settings, so a value that the load does not set keeps what the
  // window has now.
  ViewSettings settings = CurrentViewSettings(window);
  LoadViewSettings(file, settings, SourcesFor(window));
  ApplyViewSettings(window, settings);
}

void PlugSettingsCommands(PluggedCommands& commands) {
  // Shared by the functions that capture it, so what one command made, the next one reuses.
  auto windows = std::make_shared<SettingsWindows>();
  commands.preferences = [windows](MainWindow& window) {
    PreferencesDialog& dialog = windows->preferences(window);
    // Placed anew at each call, a little in from the window's corner; this overrides the place
    // chosen in the dialog's constructor.
    dialog.move(window.pos() + QPoint(TwipsToPixels(350), TwipsToPixels(350)));
    dialog.exec();
  };
  commands.mappings = [windows](MainWindow& window) { windows->mappings(window).exec(); };
  commands.restoreSettings = RestoreSettings;
  commands.saveSettings = SaveSettings;
  commands.loadDefaultView = [](MainWindow& window) {
    // Unlike RestoreSettings, this sets no title and does not refresh the tree.
    LoadViewFile(window, kDefaultViewFile);
    window.setLevelMode(window.preferences().localOnly);
  };
  commands.saveView = SaveViewOrTell;
  commands.findBroken = [windows](MainWindow& window) {
    RunBrokenLinkSearch(window, *windows, BrokenLinkMode::Find);
  };
  commands.repairBroken = [windows](MainWindow& window) {
    RunBrokenLinkSearch(window, *windows, BrokenLinkMode::Repair);
  };
}

}  // namespace velquin::webtrail
