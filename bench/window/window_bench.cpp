// The link tree on a window: what showing it adds to a traversal, and how
// long its actions take on a large tree.
//   window_bench [--sites-dir DIR] [--runs N] SIZE...
//                                                 generated sites of SIZE link nodes, each
//                                                 measured N times (medians after the runs)
//   window_bench --site DIR ROOT [--mappings FILE] [--max-links N] [--hold SECONDS]
//                                                 one site in the tree, left on screen
// Each measured run is a process of its own, timed by traversal_bench --run:
// the headless check, the traversal in a window without the tree, and the
// traversal with the tree shown, which then times the tree's actions.
// Run it under a display (Xvfb) or with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/traversal/generated_site.h"
#include "platform/directories.h"
#include "platform/qt/qt_user_interaction.h"
#include "webtrail/engine/mappings/mappings.h"
#include "webtrail/engine/traversal/traversal.h"
#include "webtrail/engine/tree/link_table.h"
#include "webtrail/engine/tree/outline_rows.h"
#include "webtrail/shell/link_tree.h"
#include "webtrail/shell/link_tree_model.h"
#include "webtrail/shell/link_tree_view.h"

namespace {

using namespace velquin;
using namespace velquin::webtrail;

// The window's port without its dialogs: a question gets No (go on), an
// input box its default text.
class UnattendedInteraction : public QtUserInteraction {
 public:
  using QtUserInteraction::QtUserInteraction;
  void setStatus(const std::string&) override {}
  Answer showMessage(const std::string&, const std::string&, MessageIcon, MessageButtons buttons,
                     int) override {
    return buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string& defaultText) override {
    return defaultText;
  }
};

// Serves only to give LinkTraversal the fetcher it takes: it returns 0 at once and leaves the
// output string as it was, so no run waits on a network.
class NoRemoteFetch : public RemoteFetcher {
 public:
  int GetRemoteFile(const std::string&, const std::string&, const std::string&,
                    std::string&) override {
    return 0;
  }
};

// What one child process does. main fills it from the words after --child or from --site, where
// the defaults hold for each option left out; the 1500 links are such a default, since CompareSite
// passes its own limit.
struct ChildOptions {
  bool withTree = false;
  std::string directory;
  std::string root;
  int32_t maxLinks = 1500;
  std::string mappings;
  int holdSeconds = 0;
};

// The window's detail labels, placed right of the tree.
struct DetailLabels {
  // The column starts at 160 and grows by 26 for a plain label and by 114 for location: name 160,
  // size 186, created 212, editor 238, location 264, picture 378, linkTree 404, view 430.
  explicit DetailLabels(QWidget* window) {
    int top = 160;
    for (QLabel* label : {&name, &size, &created, &editor, &location, &picture, &linkTree, &view}) {
      label->setParent(window);
      label->setGeometry(420, top, 300, label == &location ? 110 : 22);
      top += label == &location ? 114 : 26;
    }
    linkTree.setGeometry(94, 135, 320, 22);
    view.setText("View: default.lnk");
  }
  LinkDetailLabels Pointers() {
    return {&name, &size, &created, &editor, &location, &picture, &linkTree, &view};
  }
  // The labels are members and the window's children at once, so this object must go before the
  // window: a QWidget deletes the children it still has, and these were not made with new.
  QLabel name, size, created, editor, location, picture, linkTree, view;
};

// Runs an action and waits until the tree has taken it in and is painted.
double TimedMs(QWidget& window, LinkTree* tree, const std::function<void()>& action) {
  QElapsedTimer timer;
  timer.start();
  action();
  // The tree takes changes in through the event loop, so events are handled in slices of up to 5
  // ms until the model has nothing pending; without this wait the time would end before the work
  // did. A null tree skips it.
  if (tree) {
    while (tree->model()->isPending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // repaint draws at once, where update would only ask for a later paint, so the drawing falls
  // inside the measured time.
  window.repaint();
  QCoreApplication::processEvents();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// ReadActionLine takes these lines apart in the parent process, so the two leading spaces and the
// closing " ms" must stay. Without the flush, stdout into a pipe would hold them back until its
// buffer fills.
void Report(const char* what, double ms) {
  std::printf("  %-44s %9.2f ms\n", what, ms);
  std::fflush(stdout);
}

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
// The window's thread: where the tree does all its work, beside the
// traversal's own (its readers run on threads of their own).
double WindowThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// A user's pause between actions.
void Pause() {
  // The sleep handles no events; what falls due meanwhile is handled by the one pass after it,
  // before the next action's clock starts.
  QThread::msleep(300);
  QCoreApplication::processEvents();
}

// Runs one traversal in a window, prints its figures and, with the tree, goes on to time the
// actions. The order of the locals matters: QApplication must come before any widget, and
// destruction in reverse takes labels and tree down before the window and before the rows, table
// and map the tree was built on.
int RunChild(const ChildOptions& options, int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Webtrail");
  window.resize(760, 620);
  UnattendedInteraction ui(&window);

  LinkTable table;
  table.SetMaxLinks(options.maxLinks);
  OutlineRows rows;
  ExtensionMap map;
  if (!options.mappings.empty())
    ReadMappings(MappingsSection::Applications, map, ui, options.mappings);
  NoRemoteFetch fetcher;
  LinkTraversal traversal(ui, table, rows, fetcher);
  traversal.SetDataDirectory(options.directory);

  std::unique_ptr<LinkTree> tree;
  std::unique_ptr<DetailLabels> labels;
  if (options.withTree) {
    tree = std::make_unique<LinkTree>(rows, table, map, &window);
    labels = std::make_unique<DetailLabels>(&window);
    tree->setDetailLabels(labels->Pointers());
    tree->tree()->setGeometry(94, 160, 300, 440);
    tree->scrollBar()->setGeometry(94 + 300 - 17, 160, 17, 440);
    tree->tree()->setEnabled(false);  // as the window has it during a traversal
  }
  // The window is shown and its first events handled before the clocks start, so that neither
  // counts as traversal time.
  window.show();
  QCoreApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  const double cpuBefore = ProcessCpuSeconds();
  // This clock belongs to the thread that reads it, so both readings must be taken here, on the
  // window's thread.
  const double threadBefore = WindowThreadCpuSeconds();
  traversal.TraverseLinks(options.root, TraversalMode::Local);
  // RunMeasured picks the figures out of this line by the words "traversal", "s cpu" and " rows,
  // ", so a change of wording here needs one there.
  std::printf("  %-44s %9.3f s %9.3f s cpu, %d rows, %.3f s cpu in the window's thread\n",
              "traversal", timer.nsecsElapsed() / 1e9, ProcessCpuSeconds() - cpuBefore,
              rows.RowCount(), WindowThreadCpuSeconds() - threadBefore);
  std::fflush(stdout);
  if (!tree) return 0;
  // This line has an action's form too, so ReadActionLine collects it with the timed actions and
  // it gets a median of its own.
  std::printf("  %-44s %9.2f ms\n", "the tree's resets and drawing in the traversal",
              static_cast<double>(tree->model()->spentNanoseconds()) / 1e6);

  LinkTreeView* view = tree->tree();
  QScrollBar* bar = tree->scrollBar();
  const DetailChoices details;
  const TreeStyleOptions style;
  auto showDetail = [&] {
    tree->showNodeDetail(rows.Node(rows.SelectedRow()), details, style, {});
  };

  Report("tree shown with markers and root detail", TimedMs(window, tree.get(), [&] {
           view->setEnabled(true);
           tree->model()->refresh();
           tree->setTreeScrollBar();
           tree->drawTreeMarkers(true);
           showDetail();
         }));
  Pause();
  Report("scroll down a page (scroll bar)",
         TimedMs(window, tree.get(), [&] { bar->setValue(bar->value() + bar->pageStep()); }));
  Pause();
  // The click goes to the viewport, where a scroll area gets its mouse events, and to the middle
  // of the fourth shown row; at(3) needs at least four rows on screen.
  Report("select a row with the mouse, detail shown", TimedMs(window, tree.get(), [&] {
           QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                             view->outlineRowRect(view->shownOutlineRows().at(3)).center());
           showDetail();
         }));
  Pause();
  view->setFocus();
  Report("key Page Down, value rule and detail", TimedMs(window, tree.get(), [&] {
           QTest::keyClick(view, Qt::Key_PageDown);
           showDetail();
           tree->setScrollValueFromSelection();
         }));
  Pause();
  Report("scroll to the last page",
         TimedMs(window, tree.get(), [&] { bar->setValue(bar->maximum()); }));
  Pause();
  // The row of the first level with the largest subtree.
  int firstLevel = 0;
  // SubtreeEnd gives the row just past a subtree, which is the next row of the same level: if row
  // 1 ends at 5, the loop goes from 1 to 5 and skips 2 to 4.
  for (int row = 1; row < rows.RowCount(); row = rows.SubtreeEnd(row)) {
    // 0 means that no row is chosen yet. Of equal subtrees the first stays; a root without
    // children leaves 0, and the keys below then act on the root.
    if (firstLevel == 0 || rows.SubtreeEnd(row) - row > rows.SubtreeEnd(firstLevel) - firstLevel) {
      firstLevel = row;
    }
  }
  bar->setValue(0);
  // The row is selected outside the timed action, since the keys act on the selected row; Pause
  // lets the view take the change in.
  rows.SetSelectedRow(firstLevel);
  Pause();
  const int subtree = rows.SubtreeEnd(firstLevel) - firstLevel - 1;
  std::printf("  (row %d holds %d rows below it)\n", firstLevel, subtree);
  // An expand or collapse by key, as the window follows it.
  auto toggleByKey = [&](Qt::Key key) {
    // The scroll bar and markers are brought up to date inside the measured time, because a toggle
    // can change which rows are shown.
    return TimedMs(window, tree.get(), [&] {
      QTest::keyClick(view, key);
      tree->setTreeScrollBar();
      tree->drawTreeMarkers(true);
    });
  };
  Report("collapse a first-level row (key Left)", toggleByKey(Qt::Key_Left));
  Pause();
  Report("expand it again (key Right)", toggleByKey(Qt::Key_Right));
  Pause();
  rows.SetSelectedRow(0);
  Pause();
  Report("collapse the root (every row below it)", toggleByKey(Qt::Key_Left));
  Pause();
  Report("expand the root", toggleByKey(Qt::Key_Right));
  Pause();
  // Reload: the traversal again, now with the tree shown and followed on
  // every expand as the window follows it.
  QObject::connect(tree.get(), &LinkTree::rowExpanded, tree.get(), [&] {
    // Connected only now: toggleByKey makes these two calls itself, and an earlier connection
    // could have had them done twice in a timed expand.
    tree->setTreeScrollBar();
    tree->drawTreeMarkers(true);
  });
  view->setEnabled(false);
  tree->hideTreeMarkers();
  timer.restart();
  const double cpuAgain = ProcessCpuSeconds();
  traversal.TraverseLinks(options.root, TraversalMode::Local);
  // RunMeasured leaves this line out of its figures: after "traversal" it expects a number and
  // finds "again", and the line does not end in " ms".
  std::printf("  %-44s %9.3f s %9.3f s cpu\n", "traversal again with the tree shown",
              timer.nsecsElapsed() / 1e9, ProcessCpuSeconds() - cpuAgain);
  Report("tree shown again", TimedMs(window, tree.get(), [&] {
           view->setEnabled(true);
           tree->setTreeScrollBar();
           tree->drawTreeMarkers(true);
           showDetail();
         }));
  if (options.holdSeconds > 0) {
    QElapsedTimer held;
    held.start();
    // The hold ends by the clock alone, 5 giving 5000 ms. Handling events keeps the window drawn,
    // and the short sleep keeps the loop from taking a whole core.
    while (held.elapsed() < options.holdSeconds * 1000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(20);
    }
  }
  return 0;
}

// Figures of one process, read from its output. A figure whose line never came stays 0, which
// CompareSite and AddedPercent take as not measured.
struct Measured {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMB = 0;
  double traversalSeconds = 0;  // as the child timed its traversal alone
  double traversalCpuSeconds = 0;
  double traversalThreadCpuSeconds = 0;  // the window's thread alone
  // The tree's timed actions, in the order they ran.
  std::vector<std::pair<std::string, double>> actionMs;
};

// The action and its time from a child's line "  <action>  <ms> ms".
bool ReadActionLine(const char* line, std::string& action, double& ms) {
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // The length test comes first, so that the subtraction of 3 cannot wrap around and each compare
  // starts inside the text.
  if (text.size() < 4 || text.compare(0, 2, "  ") != 0 ||
      text.compare(text.size() - 3, 3, " ms") != 0) {
    return false;
  }
  // For "  expand the root 12.34 ms", numberEnd is 23, numberStart 18 and nameEnd 16.
  const size_t numberEnd = text.size() - 3;
  const size_t numberStart = text.find_last_of(' ', numberEnd - 1) + 1;
  if (std::sscanf(text.c_str() + numberStart, "%lf", &ms) != 1) return false;
  const size_t nameEnd = text.find_last_not_of(' ', numberStart - 1);
  // From index 2 through nameEnd there are nameEnd - 1 characters, 15 in the example: "expand the
  // root".
  action = text.substr(2, nameEnd - 1);
  return true;
}

// Runs a command under traversal_bench --run, passing its lines on; the
// figures come from the timing line.
Measured RunMeasured(const std::string& label, const std::vector<std::string>& command) {
  std::string line = "'" + ProgramDirectory() + "traversal_bench' --run '" + label + "' --";
  // popen hands the line to a shell, so each word is quoted: an empty mappings word still arrives
  // as an argument. Without it main would count five words after the program name and not
  // recognise the --child form.
  for (const std::string& word : command) line += " '" + word + "'";
  Measured measured;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return measured;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::fputs(buffer, stdout);
    // Each line is tried against this pattern; sscanf sets a field only when the text before it
    // matched, so other lines leave the figures alone.
    std::sscanf(buffer, "  traversal %lf s %lf s cpu", &measured.traversalSeconds,
                &measured.traversalCpuSeconds);
    if (const char* thread = std::strstr(buffer, " rows, ")) {
      std::sscanf(thread, " rows, %lf s cpu in the window's thread",
                  &measured.traversalThreadCpuSeconds);
    }
    std::string action;
    double ms = 0;
    if (ReadActionLine(buffer, action, ms)) measured.actionMs.emplace_back(action, ms);
    // The summary of the whole run begins with the label itself, while the child's figures begin
    // with two spaces.
    if (std::strncmp(buffer, label.c_str(), label.size()) == 0) {
      std::sscanf(buffer + label.size(), " %lf s wall %lf s cpu %lf MB peak", &measured.wallSeconds,
                  &measured.cpuSeconds, &measured.peakMB);
    }
  }
  ::pclose(pipe);
  std::fflush(stdout);
  return measured;
}

struct SiteRun {
  Measured check, plain, tree;
};

// Percent that b adds to a.
double AddedPercent(double a, double b) { return a > 0 ? 100 * (b / a - 1) : 0; }

// Runs the three variants one after another, each as its own process, so that none takes time from
// another and each has its own peak memory.
SiteRun CompareSite(const std::string& self, const std::string& directory, const std::string& root,
                    long maxLinks, const std::string& mappings) {
  std::vector<std::string> checkCommand = {
      ProgramDirectory() + "webtrail", "--check", directory, root, "--max-links",
      std::to_string(maxLinks)};
  std::vector<std::string> child = {
      self, "--child", "", directory, root, std::to_string(maxLinks), mappings};
  const Measured check = RunMeasured("webtrail --check", checkCommand);
  child[2] = "plain";
  const Measured plain = RunMeasured("window without the tree", child);
  child[2] = "tree";
  const Measured tree = RunMeasured("window with the tree", child);
  // The tree's run goes on with its timed actions and pauses: its
  // traversal is compared by the time the child measured around it.
  if (plain.traversalCpuSeconds > 0 && plain.peakMB > 0 && check.peakMB > 0) {
    std::printf(
        "the tree adds %+.1f %% to the traversal's time (%+.1f %% cpu, %+.1f %% in the "
        "window's thread), %+.1f %% to the peak memory of the window without it (%+.1f %% "
        "to the headless check's)\n",
        AddedPercent(plain.traversalSeconds, tree.traversalSeconds),
        AddedPercent(plain.traversalCpuSeconds, tree.traversalCpuSeconds),
        AddedPercent(plain.traversalThreadCpuSeconds, tree.traversalThreadCpuSeconds),
        AddedPercent(plain.peakMB, tree.peakMB), AddedPercent(check.peakMB, tree.peakMB));
  }
  return {check, plain, tree};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  // The middle of the sorted values, or the mean of the two middle ones: 1, 3, 10 give 3 and 1, 3,
  // 5, 9 give 4.
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Medians over the runs of one site: each figure on its own, and the
// tree's share taken run by run, so that a slow moment of the machine
// counts in one run only.
void ReportMedians(const std::vector<SiteRun>& runs) {
  auto median = [&runs](const std::function<double(const SiteRun&)>& figure) {
    std::vector<double> values;
    for (const SiteRun& run : runs) values.push_back(figure(run));
    return Median(values);
  };
  std::printf("medians of %zu runs:\n", runs.size());
  std::printf("  %-44s %9.3f s %9.3f s cpu %8.1f MB peak\n", "webtrail --check",
              median([](const SiteRun& r) { return r.check.wallSeconds; }),
              median([](const SiteRun& r) { return r.check.cpuSeconds; }),
              median([](const SiteRun& r) { return r.check.peakMB; }));
  std::printf("  %-44s %9.3f s %9.3f s cpu %8.1f MB peak, %.3f s cpu in the window's thread\n",
              "traversal, window without the tree",
              median([](const SiteRun& r) { return r.plain.traversalSeconds; }),
              median([](const SiteRun& r) { return r.plain.traversalCpuSeconds; }),
              median([](const SiteRun& r) { return r.plain.peakMB; }),
              median([](const SiteRun& r) { return r.plain.traversalThreadCpuSeconds; }));
  std::printf("  %-44s %9.3f s %9.3f s cpu %8.1f MB peak, %.3f s cpu in the window's thread\n",
              "traversal, window with the tree",
              median([](const SiteRun& r) { return r.tree.traversalSeconds; }),
              median([](const SiteRun& r) { return r.tree.traversalCpuSeconds; }),
              median([](const SiteRun& r) { return r.tree.peakMB; }),
              median([](const SiteRun& r) { return r.tree.traversalThreadCpuSeconds; }));
  // The first run names the actions and sets their order, so runs must not be empty; main calls
  // this only for two runs or more. An action that some run did not report has its median over the
  // other runs.
  for (const auto& [action, first] : runs.front().tree.actionMs) {
    std::vector<double> values;
    double longest = 0;
    for (const SiteRun& run : runs) {
      for (const auto& [name, ms] : run.tree.actionMs) {
        if (name != action) continue;
        values.push_back(ms);
        longest = std::max(longest, ms);
      }
    }
    std::printf("  %-44s %9.2f ms (longest %.2f ms)\n", action.c_str(), Median(values), longest);
  }
  std::printf(
      "the tree adds %+.1f %% to the traversal's time (%+.1f %% cpu, %+.1f %% in the "
      "window's thread), %+.1f %% to the peak memory of the window without it (%+.1f %% to "
      "the headless check's)\n",
      median([](const SiteRun& r) {
        // The base comes first: 2.0 s without and 2.2 s with the tree give +10 %.
        return AddedPercent(r.plain.traversalSeconds, r.tree.traversalSeconds);
      }),
      median([](const SiteRun& r) {
        return AddedPercent(r.plain.traversalCpuSeconds, r.tree.traversalCpuSeconds);
      }),
      median([](const SiteRun& r) {
        return AddedPercent(r.plain.traversalThreadCpuSeconds, r.tree.traversalThreadCpuSeconds);
      }),
      median([](const SiteRun& r) { return AddedPercent(r.plain.peakMB, r.tree.peakMB); }),
      median([](const SiteRun& r) { return AddedPercent(r.check.peakMB, r.tree.peakMB); }));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The form in which CompareSite starts this program again: mode, directory, root, link limit and
  // mappings, with a hold time as an optional seventh word.
  if (args.size() >= 6 && args[0] == "--child") {
    ChildOptions options;
    options.withTree = args[1] == "tree";
    options.directory = args[2];
    options.root = args[3];
    options.maxLinks = std::stoi(args[4]);
    options.mappings = args[5];
    if (args.size() >= 7) options.holdSeconds = std::stoi(args[6]);
    return RunChild(options, argc, argv);
  }
  const std::string self = ProgramDirectory() + "window_bench";
  if (args.size() >= 3 && args[0] == "--site") {
    ChildOptions options;
    options.withTree = true;
    options.directory = args[1];
    if (options.directory.back() != '/') options.directory += '/';
    options.root = args[2];
    for (size_t i = 3; i + 1 < args.size(); i += 2) {
      if (args[i] == "--mappings") options.mappings = args[i + 1];
      if (args[i] == "--hold") options.holdSeconds = std::stoi(args[i + 1]);
      if (args[i] == "--max-links") options.maxLinks = std::stoi(args[i + 1]);
    }
    return RunChild(options, argc, argv);
  }
  std::string sitesDir = SystemTempDirectory() + "webtrail-bench-sites/";
  int runCount = 1;
  // Pairs are taken off the front until another word stands there; what is left are the sizes.
  while (args.size() >= 2 && (args[0] == "--sites-dir" || args[0] == "--runs")) {
    if (args[0] == "--runs") {
      runCount = std::max(1, std::stoi(args[1]));
    } else {
      sitesDir = args[1];
      if (sitesDir.back() != '/') sitesDir += '/';
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) args = {"1000000"};
  for (const std::string& size : args) {
    const long nodes = std::stol(size);
    const std::string dir = sitesDir + size + "/";
    const std::string root = bench::GenerateSite(dir, nodes);
    std::printf("site of ~%ld link nodes: %s\n", nodes, dir.c_str());
    std::vector<SiteRun> runs;
    for (int run = 0; run < runCount; ++run) {
      if (runCount > 1) std::printf("run %d of %d\n", run + 1, runCount);
      // The generated count is only near the size asked for, so the limit leaves 1000 links of
      // room: 1001000 for 1000000.
      runs.push_back(CompareSite(self, dir, root, nodes + 1000, ""));
    }
    if (runCount > 1) ReportMedians(runs);
  }
  return 0;
}
