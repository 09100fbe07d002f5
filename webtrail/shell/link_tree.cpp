/*
 * Joins the tree view, its separate scroll bar and three columns of markers into one control over
 * outline rows that the caller owns. Changes in the model or the view come in as signals, upon
 * which the bar's range and value and the markers are worked out anew from the rows. While rows
 * are still arriving, marker placing is put off until the model's next refresh. The control also
 * fills the detail labels for a node, and these calls may yield to the event loop first, so state
 * is checked after the yield.
 */
#include "webtrail/shell/link_tree.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <vector>

#include "platform/qt/qt_text.h"
#include "platform/qt/value_label.h"
#include "platform/twips.h"
#include "webtrail/desktop/icons/webtrail_icons.h"
#include "webtrail/shell/link_tree_markers.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"

namespace velquin::webtrail {

namespace {

// Left edges of the marker columns in the tree's parent, in twips.
constexpr int kMarkerColumnTwips[3] = {200, 600, 1000};
// These numbers index the left edges, the column widgets, the marker pictures and the lists built
// in placeMarkers, so all four must keep the same order.
constexpr int kBrokenColumn = 0;
constexpr int kRemoteColumn = 1;
constexpr int kEditorColumn = 2;

}  // namespace

// The rows, table and map are held by reference and must outlive the LinkTree.
struct LinkTree::Parts {
  Parts(OutlineRows& r, const LinkTable& t, const ExtensionMap& m) : rows(r), table(t), map(m) {}

  OutlineRows& rows;
  const LinkTable& table;
  const ExtensionMap& map;
  LinkTreeModel* model = nullptr;
  // The view, the bar and the columns are children of the caller's widget, which may delete them
  // before this object goes; a QPointer then turns null instead of dangling.
  QPointer<LinkTreeView> view;
  QPointer<QScrollBar> bar;
  std::array<QPointer<LinkTreeMarkerColumn>, 3> columns;
  LinkDetailLabels labels;
  UserInteraction* ui = nullptr;
  std::function<bool()> stopRequested;
  std::function<std::string(int32_t)> notes;
  // Set by drawTreeMarkers and cleared by hideTreeMarkers; placeMarkers reads it to choose between
  // filling the columns and emptying them.
  bool markersShown = false;
  // Counts ShowNodeDetail's calls, so that one can tell a later one ran.
  uint64_t detailCalls = 0;
  // Disabling the tree moved the focus away from it, to this widget (null
  // when to none): once enabled again, the tree takes it back unless the
  // focus has gone elsewhere since.
  bool focusLostToDisable = false;
  QPointer<QWidget> focusTakenBy;
  bool showBroken = true;
  std::array<QIcon, 3> builtInTreePictures;
  std::array<QIcon, 3> markerPictures;
  // Mapped icon files, loaded once each until the next DrawTreeMarkers.
  QHash<QString, QIcon> mappedIcons;

  // Without a callback the answer is no, so work goes on to its end.
  bool stopAsked() const { return stopRequested && stopRequested(); }
  // Other calls on this object can run during the yield, so whatever was read before it may be out
  // of date afterwards.
  void pump() const {
    if (ui) ui->yield();
  }
};

LinkTree::LinkTree(OutlineRows& rows, const LinkTable& table, const ExtensionMap& map,
                   QWidget* parent)
    : parts_(std::make_unique<Parts>(rows, table, map)) {
  Parts& p = *parts_;
  p.model = new LinkTreeModel(rows, this);
  p.model->setRowDescriber([this](int row) { return rowDescription(row); });
  p.view = new LinkTreeView(parent);
  p.view->setFont(defaultTreeFont());
  p.view->setLinkTreeModel(p.model);
  p.bar = new QScrollBar(Qt::Vertical, parent);
  p.bar->setObjectName(QStringLiteral("vscLinkTree"));
  p.bar->setAccessibleName(tr("Link tree scroll bar"));
  p.bar->setRange(0, 0);
  p.bar->hide();
  const QString names[3] = {QStringLiteral("imgBroken"), QStringLiteral("imgLocRem"),
                            QStringLiteral("imgEditor")};
  const QString accessible[3] = {tr("Broken link markers"), tr("Remote link markers"),
                                 tr("Editor mapping markers")};
  for (int i = 0; i < 3; ++i) {
    p.columns[static_cast<size_t>(i)] = new LinkTreeMarkerColumn(names[i], accessible[i], parent);
  }

  p.builtInTreePictures = {LoadIcon(WebtrailIcon::TreeClosed), LoadIcon(WebtrailIcon::TreeOpen),
                           LoadIcon(WebtrailIcon::TreeLeaf)};
  p.markerPictures = {LoadIcon(WebtrailIcon::MarkBroken), LoadIcon(WebtrailIcon::MarkRemote),
                      LoadIcon(WebtrailIcon::MarkEditor)};
  p.view->setTreePictures(p.builtInTreePictures);

  // The range comes first, because fewer rows can move the top of the page, and the markers are
  // placed by that page.
  connect(p.model, &LinkTreeModel::refreshed, this, [this] {
    syncScrollBar();
    placeMarkers();
  });
  connect(p.model, &LinkTreeModel::expandedChanged, this, &LinkTree::onExpandedChanged);
  // The view and the bar set each other. This ends by itself, since a QScrollBar emits
  // valueChanged only when its value really changes.
  connect(p.view, &LinkTreeView::topVisibleRowChanged, this, [this](int top) {
    parts_->bar->setValue(top);
    placeMarkers();
  });
  // The columns are laid out again too, as their width follows the row height.
  connect(p.view, &LinkTreeView::pageChanged, this, [this] {
    syncScrollBar();
    placeColumns();
    placeMarkers();
  });
  connect(p.bar, &QScrollBar::valueChanged, this, [this](int value) {
    parts_->view->setTopVisibleRow(value);
    placeMarkers();
  });
  // The selected row is read from the outline, so the signal carries an outline row, not the
  // view's index, which counts visible rows.
  connect(p.view, &QAbstractItemView::clicked, this,
          [this] { emit rowClicked(parts_->rows.SelectedRow()); });
  connect(p.view, &QAbstractItemView::doubleClicked, this,
          [this] { emit rowDoubleClicked(parts_->rows.SelectedRow()); });
  // Activating a row by key is reported as a double click, so listeners need one handler for both.
  connect(p.view, &LinkTreeView::activatedByKey, this,
          [this] { emit rowDoubleClicked(parts_->rows.SelectedRow()); });
  connect(p.view, &LinkTreeView::navigationKeyPressed, this, &LinkTree::navigationKeyPressed);
  connect(p.view, &LinkTreeView::rightButtonPressed, this,
          [this] { emit rightButtonPressed(parts_->rows.SelectedRow()); });
  p.view->installEventFilter(this);
  // Gives the columns their first place; later ones follow from the events seen by the filter.
  placeColumns();
}

LinkTree::~LinkTree() = default;

LinkTreeView* LinkTree::tree() const { return parts_->view; }
QScrollBar* LinkTree::scrollBar() const { return parts_->bar; }
LinkTreeModel* LinkTree::model() const { return parts_->model; }

// Null for a column outside 0 to 2, and also once the column widget has been deleted.
LinkTreeMarkerColumn* LinkTree::markerColumn(int column) const {
  return column >= 0 && column < 3 ? parts_->columns[static_cast<size_t>(column)].data() : nullptr;
}

// The pointer is kept, not owned: ui must live as long as it is set here. Null turns the yielding
// off.
void LinkTree::setEventPump(UserInteraction* ui, std::function<bool()> stopRequested) {
  parts_->ui = ui;
  parts_->stopRequested = std::move(stopRequested);
}

QFont LinkTree::defaultTreeFont() { return QGuiApplication::font(); }

QFont LinkTree::treeFont() const { return parts_->view->font(); }

void LinkTree::applyTreeFont(const QFont& font) {
  // A font without a family name is taken as no choice, and the present font stays.
  if (font.family().isEmpty()) return;
  parts_->view->setFont(font);
}

void LinkTree::setTreeStyle(const TreeStyleOptions& options) {
  if (const std::optional<OutlineStyle> style = ChosenTreeStyle(options)) {
    parts_->rows.SetStyle(*style);
  }
}

void LinkTree::setTreePictures(const TreePictureFiles& files) {
  std::array<QIcon, 3> pictures;
  for (size_t i = 0; i < 3; ++i) {
    pictures[i] = IconFromFile(files[i]);
    // Each picture falls back by itself, so one unreadable file leaves the other two chosen
    // pictures in use. The order is closed, open, leaf, as in the built-in set.
    if (pictures[i].isNull()) pictures[i] = parts_->builtInTreePictures[i];
  }
  parts_->view->setTreePictures(pictures);
}

int LinkTree::rowHeight() const { return parts_->view->rowHeight(); }
int LinkTree::rowsPerPage() const { return parts_->view->rowsPerPage(); }

void LinkTree::setTreeScrollBar() {
  Parts& p = *parts_;
  // The yield comes before the question, so that a stop asked for in the meantime is seen and the
  // refresh is skipped.
  p.pump();
  if (p.stopAsked()) return;
  p.model->refreshIfDue();
  syncScrollBar();
}

void LinkTree::syncScrollBar() {
  Parts& p = *parts_;
  const TreeScrollRange range = TreeScrollBarRange(p.model->rowCount(), p.view->rowsPerPage());
  // Must come before setValue, which clamps to the range. Narrowing the range can itself change
  // the value and so scroll the view, which is why the top row is read only afterwards.
  p.bar->setRange(0, range.maximum);
  p.bar->setSingleStep(range.smallStep);
  // A tree lower than one row has 0 rows per page; the step is kept at 1 or more so that paging
  // still moves.
  p.bar->setPageStep(std::max(1, range.largeStep));
  p.bar->setValue(p.view->topVisibleRow());
  p.bar->setVisible(range.shown);
}

void LinkTree::setScrollValueFromSelection() {
  Parts& p = *parts_;
  // Positions count visible rows, so a due refresh has to run before the selection is looked up.
  p.model->refreshIfDue();
  syncScrollBar();
  const int position = p.model->visibleRowOf(p.rows.SelectedRow());
  // A selection that is not among the visible rows has no position, and the bar stays where
  // syncScrollBar put it.
  if (position < 0) return;
  p.bar->setValue(ScrollValueForSelection(position, p.model->rowCount(), p.view->rowsPerPage()));
}

void LinkTree::drawTreeMarkers(bool showBroken) {
  Parts& p = *parts_;
  p.markersShown = true;
  p.showBroken = showBroken;
  // Emptied before the markers are placed, so that mapped icon files are read again.
  p.mappedIcons.clear();
  // With rows still arriving, the next reset places them.
  if (p.model->refreshIfDue()) placeMarkers();
}

void LinkTree::hideTreeMarkers() {
  parts_->markersShown = false;
  // Takes effect even while rows are arriving: placeMarkers waits only when markers are to be
  // shown, and here it passes empty lists to the columns.
  placeMarkers();
}

void LinkTree::placeColumns() {
  Parts& p = *parts_;
  const int size = MarkerSize(p.view->rowHeight(), TwipsToPixels(kMarkerMaxTwips));
  const QRect viewport = p.view->viewport()->geometry();
  // The columns are siblings of the view, so the viewport's offset within the view is added to the
  // view's own position to line them up with the rows.
  const int top = p.view->y() + viewport.y();
  for (size_t i = 0; i < 3; ++i) {
    LinkTreeMarkerColumn* column = p.columns[i];
    if (!column) continue;
    column->setGeometry(TwipsToPixels(kMarkerColumnTwips[i]), top, size, viewport.height());
    // isHidden() tells whether the tree itself was hidden. Asking isVisible() instead would also
    // hide the columns when only the window is not shown yet.
    column->setVisible(!p.view->isHidden());
  }
}

void LinkTree::placeMarkers() {
  Parts& p = *parts_;
  // Rows still arriving: finding the page now would cost a pass over them
  // all; the next reset places the markers.
  if (p.markersShown && p.model->isPending()) return;
  std::array<std::vector<LinkTreeMarkerColumn::Marker>, 3> markers;
  const int size = MarkerSize(p.view->rowHeight(), TwipsToPixels(kMarkerMaxTwips));
  if (p.markersShown) {
    for (int row : p.view->shownOutlineRows()) {
      const int node = p.rows.Node(row);
      // A row without a record in the table gets no markers; indexing the table with its node
      // would go out of range.
      if (node < 0 || node > p.table.HighestNode()) continue;
      const LinkRecord& record = p.table[node];
      const QRect rect = p.view->outlineRowRect(row);
      // Centres the marker in its row: a row 31 high starting at 62 with a marker of 27 gives 62 +
      // 4 / 2 = 64.
      const int top = rect.top() + (rect.height() - size) / 2;
      const RowMarks marks = MarksOfNode(record, p.map, p.showBroken);
      if (marks.broken) {
        markers[kBrokenColumn].push_back({row, top, p.markerPictures[kBrokenColumn]});
      }
      if (marks.remote) {
        markers[kRemoteColumn].push_back({row, top, p.markerPictures[kRemoteColumn]});
      }
      // Unlike the other two columns, the picture here depends on the record, through the icon
      // mapped to its name.
      if (marks.editor) markers[kEditorColumn].push_back({row, top, mappedIcon(record)});
    }
  }
  // Empty lists are handed over as well, which is what removes the markers of the page shown
  // before.
  for (size_t i = 0; i < 3; ++i) {
    if (p.columns[i]) p.columns[i]->setMarkers(std::move(markers[i]), size);
  }
}

// Called by the model for each description it needs. It gives, for example, "level 2, broken,
// remote", and leaves out what does not apply. The marks are told even while the marker columns
// are hidden, since markersShown is not asked.
QString LinkTree::rowDescription(int row) const {
  const Parts& p = *parts_;
  QStringList words{tr("level %1").arg(p.rows.Indent(row))};
  const int node = p.rows.Node(row);
  if (node < 0 || node > p.table.HighestNode()) return words.join(", ");
  const LinkRecord& record = p.table[node];
  // The markers beside the row, as words.
  const RowMarks marks = MarksOfNode(record, p.map, p.showBroken);
  if (marks.broken) words << tr("broken");
  if (marks.remote) words << tr("remote");
  if (marks.editor) words << tr("editor: %1").arg(ToQString(GetEditorForFile(p.map, record.Name)));
  return words.join(", ");
}

QIcon LinkTree::mappedIcon(const LinkRecord& node) {
  Parts& p = *parts_;
  const QString file = ToQString(GetIconForNode(p.map, node.Name));
  // Keyed by file, so nodes mapped to the same icon share one picture. A null picture is stored
  // too, and a file that gives none is not tried again for every row.
  auto found = p.mappedIcons.find(file);
  if (found == p.mappedIcons.end()) {
    found = p.mappedIcons.insert(file, EditorMarkPicture(FromQString(file)));
  }
  return found.value();
}

void LinkTree::onExpandedChanged(int row) {
  Parts& p = *parts_;
  // The model has already changed the row's state when it signals, so this reads the new state.
  if (p.rows.Expanded(row)) {
    ShowExpandedPicture(p.rows, row);
    emit rowExpanded(row);
    return;
  }
  ShowCollapsedPictures(p.rows, row);
  // A selection hidden by the collapse moves up to the collapsed row.
  const int selected = p.rows.SelectedRow();
  // SubtreeEnd is one past the last row of the subtree. With row 1 collapsed and its subtree
  // ending before 5, a selection at 3 moves to 1, while one at 1 or 5 stays. This is done before
  // rowCollapsed, so listeners find the new selection.
  if (selected > row && selected < p.rows.SubtreeEnd(row)) p.rows.SetSelectedRow(row);
  emit rowCollapsed(row);
}

void LinkTree::setDetailLabels(const LinkDetailLabels& labels) {
  parts_->labels = labels;
  // The picture label is left out, as it shows a pixmap and no text.
  for (QLabel* label : {labels.name, labels.size, labels.created, labels.editor, labels.location,
                        labels.linkTree, labels.viewPanel}) {
    // Names such as "<default>" are text, never markup.
    if (label) label->setTextFormat(Qt::PlainText);
  }
}

namespace {

// A null label is skipped, so a window may leave out labels it does not have.
void SetLabel(QLabel* label, const std::string& text) {
  if (label) label->setText(ToQString(text));
}

void SetPathLabel(QLabel* label, const std::string& path) {
  if (label) ShowPath(label, ToQString(path));
}

// The location line breaks after a "/" only, never inside a folder's name;
// the other lines (a remote link's result) break where text does, and also
// after the "/" of a URL. A screen reader hears the lines without the marks.
void SetLocationLabel(QLabel* label, const std::string& text) {
  if (!label) return;
  const QString plain = ToQString(text);
  const QString kLocation = QStringLiteral("Location: ");
  QStringList lines = plain.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.startsWith(kLocation)) {
      // The prefix is cut off and put back, so that the break marks go into the path alone.
      line = kLocation + PathBreaks(line.mid(kLocation.size()));
    } else {
      // U+200B is the zero-width space: invisible, but a line may break at it.
      line.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    }
  }
  label->setText(lines.join(QLatin1Char('\n')));
  label->setAccessibleName(plain);
}

}  // namespace

void LinkTree::showNodeDetail(int32_t node, const DetailChoices& choices,
                              const TreeStyleOptions& style, const QString& viewFileTitle) {
  Parts& p = *parts_;
  // Each call takes a number and compares it after the yield. If call 5 yields and call 6 runs
  // meanwhile, the counter stands at 6 and call 5 returns without touching the labels.
  const uint64_t call = ++p.detailCalls;
  p.pump();
  // A detail asked for during the yield (the next key of a quick run) is
  // the one to show; this older one would overwrite it.
  if (call != p.detailCalls) return;
  // The node is checked here, after the yield, because the table may have changed during it.
  if (p.stopAsked() || node < 0 || node > p.table.HighestNode()) return;
  const LinkRecord& record = p.table[node];
  const NodeDetailText detail = NodeDetail(record, p.map, choices);
  const LinkDetailLabels& labels = p.labels;
  SetLabel(labels.name, detail.name);
  SetLabel(labels.size, detail.size);
  SetLabel(labels.created, detail.created);
  SetPathLabel(labels.editor, detail.editor);
  if (labels.picture) {
    const QIcon icon = IconFromFile(detail.iconFile);
    if (icon.isNull()) {
      // Without an icon the old picture is removed, or it would seem to belong to this node.
      labels.picture->clear();
    } else {
      labels.picture->setPixmap(icon.pixmap(labels.picture->size()));
    }
  }
  showLocationDetail(node, choices.location);
  setTreeStyle(style);
  SetLabel(labels.linkTree,
           LinkTreePosition(record.Level, p.rows.SelectedRow(), p.rows.RowCount()));
  // An empty title leaves the panel's present text alone.
  if (!viewFileTitle.isEmpty() && labels.viewPanel) {
    labels.viewPanel->setText(QStringLiteral("View: ") + viewFileTitle);
  }
}

void LinkTree::showLocationDetail(int32_t node, bool showLocation) {
  Parts& p = *parts_;
  if (node < 0 || node > p.table.HighestNode()) return;
  // Without the location only the note is shown, and with neither the label becomes empty.
  std::string text = showLocation ? LocationDetail(p.table[node]) : std::string();
  if (const std::string note = p.notes ? p.notes(node) : std::string(); !note.empty()) {
    // The note starts on a line of its own, as SetLocationLabel treats each line by how it begins.
    // A text that already ends in a line break gets no second one.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += note;
  }
  SetLocationLabel(p.labels.location, text);
}

void LinkTree::setNodeNotes(std::function<std::string(int32_t)> notes) {
  // An empty function is allowed and means that no node has a note.
  parts_->notes = std::move(notes);
}

void LinkTree::resetView() {
  Parts& p = *parts_;
  p.rows.Clear();
  const LinkDetailLabels& labels = p.labels;
  // The position label and the view panel's title are not in this list and keep their text.
  for (QLabel* label :
       {labels.name, labels.size, labels.created, labels.editor, labels.location, labels.picture}) {
    if (label) label->clear();
  }
  hideTreeMarkers();
}

bool LinkTree::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parts_->view) {
    switch (event->type()) {
      case QEvent::FocusOut:
        // When the focus leaves an enabled tree, the user or the program moved it. Only a tree
        // found disabled here lost it to being disabled, and only that is to be undone later.
        if (!parts_->view->isEnabled()) parts_->focusLostToDisable = true;
        break;
      case QEvent::EnabledChange:
        // A disabled tree belongs to a busy window: rows arrive by the
        // thousand and are shown a few times a second; once enabled, at once.
        parts_->model->setBusy(!parts_->view->isEnabled());
        if (parts_->view->isEnabled()) parts_->model->refresh();
        followFocusThroughDisable();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        // The columns are separate widgets beside the tree, so nothing moves, resizes or hides
        // them along with it unless it is done here.
        placeColumns();
        placeMarkers();
        break;
      default: break;
    }
  }
  // The events are only watched: the view still gets them.
  return QObject::eventFilter(watched, event);
}

// Runs at both changes of the enabled state, and needs the FocusOut to have set the flag before.
// On disabling it notes which widget has the focus; on enabling it compares that with the present
// one.
void LinkTree::followFocusThroughDisable() {
  Parts& p = *parts_;
  if (!p.focusLostToDisable) return;
  QWidget* focus = p.view->window()->focusWidget();
  if (!p.view->isEnabled()) {
    p.focusTakenBy = focus;
    return;
  }
  p.focusLostToDisable = false;
  // Equal also when both are null: nothing took the focus, and nothing has it now. A different
  // widget means the focus moved on in the meantime, and it is left there.
  if (focus == p.focusTakenBy.data()) p.view->setFocus(Qt::OtherFocusReason);
  p.focusTakenBy = nullptr;
}

}  // namespace velquin::webtrail
