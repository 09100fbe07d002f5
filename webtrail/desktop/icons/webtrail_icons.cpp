#include "webtrail/desktop/icons/webtrail_icons.h"

#include <QImageReader>
#include <QPixmap>

#include "platform/qt/qt_text.h"

// The resources live in this static library; Qt needs to be told of them.
static void InitWebtrailIconResources() {
  static const bool kDone = [] {
    Q_INIT_RESOURCE(webtrail_icons);
    return true;
  }();
  (void)kDone;
}

namespace velquin::webtrail {
namespace {

struct IconEntry {
  WebtrailIcon icon;
  const char* file;
  int designSize;
  // The icon theme's name for the same command, where the freedesktop icon
  // names have one.
  const char* themeName;
};

constexpr IconEntry kIcons[] = {
    {WebtrailIcon::Snapshot, "snapshot.svg", 24, "camera-photo"},
    {WebtrailIcon::Print, "print.svg", 24, "document-print"},
    {WebtrailIcon::RunEditor, "run-editor.svg", 24, "accessories-text-editor"},
    {WebtrailIcon::FindBroken, "find-broken.svg", 24, "edit-find"},
    {WebtrailIcon::Preferences, "preferences.svg", 24, "preferences-system"},
    {WebtrailIcon::Reload, "reload.svg", 24, "view-refresh"},
    {WebtrailIcon::Stop, "stop.svg", 16, "process-stop"},
    {WebtrailIcon::MarkBroken, "mark-broken.svg", 16, nullptr},
    {WebtrailIcon::MarkRemote, "mark-remote.svg", 16, nullptr},
    {WebtrailIcon::MarkEditor, "mark-editor.svg", 16, nullptr},
    {WebtrailIcon::TreeClosed, "tree-closed.svg", 16, nullptr},
    {WebtrailIcon::TreeOpen, "tree-open.svg", 16, nullptr},
    {WebtrailIcon::TreeLeaf, "tree-leaf.svg", 16, nullptr},
    {WebtrailIcon::Program, "webtrail.svg", 32, nullptr},
    {WebtrailIcon::Recall, "recall.svg", 16, nullptr},
};

constexpr const char* kSmallProgramIcon = ":/webtrail/icons/webtrail-16.svg";

const IconEntry& EntryFor(WebtrailIcon icon) {
  for (const IconEntry& entry : kIcons)
    if (entry.icon == icon) return entry;
  return kIcons[0];
}

// Drawn once at each size: the small drawing at 16 pixels, the large one
// from 24 up (at 32 it is sharp, so a doubled 16 takes it too).
QIcon ProgramIcon() {
  QIcon small(kSmallProgramIcon);
  QIcon large(IconPath(WebtrailIcon::Program));
  QIcon icon;
  icon.addPixmap(small.pixmap(16, 16));
  for (int size : {24, 32, 48, 64, 128, 256}) icon.addPixmap(large.pixmap(size, size));
  return icon;
}

}  // namespace

QString IconPath(WebtrailIcon icon) {
  InitWebtrailIconResources();
  return QString(":/webtrail/icons/") + EntryFor(icon).file;
}

int IconDesignSize(WebtrailIcon icon) { return EntryFor(icon).designSize; }

QIcon LoadIcon(WebtrailIcon icon) {
  if (icon == WebtrailIcon::Program) {
    InitWebtrailIconResources();
    return ProgramIcon();
  }
  return QIcon(IconPath(icon));
}

QIcon ThemedIcon(WebtrailIcon icon) {
  const char* name = EntryFor(icon).themeName;
  return name ? QIcon::fromTheme(QString::fromLatin1(name), LoadIcon(icon)) : LoadIcon(icon);
}

QIcon IconFromFile(const std::string& path) {
  if (path.empty()) return {};
  const QString file = ToQString(path);
  if (!QImageReader(file).canRead()) return {};
  return QIcon(file);
}

QIcon EditorMarkPicture(const std::string& iconFile) {
  QIcon icon = IconFromFile(iconFile);
  return icon.isNull() ? LoadIcon(WebtrailIcon::MarkEditor) : icon;
}

}  // namespace velquin::webtrail
