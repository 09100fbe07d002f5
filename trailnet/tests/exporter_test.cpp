// trail32 on fixture configuration folders, and the pieces it reads with.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/desktop_associations.h"
#include "platform/directories.h"
#include "platform/testing/fifo_reader.h"
#include "platform/testing/file_kind.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"
#include "trailnet/exporter/server_roots.h"
#include "trailnet/tests/exporter_fixture.h"

namespace velquin::trailnet::exporter {
namespace {

using testing::ExporterFixture;
using testing::kExpectedInformation;
using velquin::testing::TempDir;
using Strings = std::vector<std::string>;

// Five roots come out, in the order of the text. A quoted semicolon belongs to the path, and a
// backslash before a blank keeps the blank. Left out are the commented root, one with a variable,
// one with two arguments, and lines where "root" is only part of a variable's name or an argument
// of another directive.
TEST(NginxRootsIn, RootDirectivesWithQuotesCommentsAndRelativePaths) {
  EXPECT_EQ(
      (Strings{"/var/www/html", "/srv/site docs", "/usr/share/nginx/html", "/srv/a;b", "/srv/x y"}),
      NginxRootsIn("server {\n"
                   "  listen 80; root /var/www/html;  # the main site\n"
                   "  # root /commented/out;\n"
                   "  location /docs { root \"/srv/site docs\"; }\n"
                   "  location ~ \\.php$ { root $document_root/php; }\n"
                   "  location /rel{root html;}\n"
                   "  location /q { root '/srv/a;b'; }\n"
                   "  location /e { root /srv/x\\ y; }\n"
                   "  location /two { root /a /b; }\n"
                   "  set $root /not/a/root;\n"
                   "  proxy_set_header root /not/either;\n"
                   "}\n"));
}

// The relative "htdocs" is taken from /etc/apache2/, and a backslash at the end of a line joins
// the next one to it. A path with ${...} is left out, as is DocumentRootX, since the directive's
// name must match whole.
TEST(ApacheDocumentRootsIn, DirectiveWithoutRegardToCaseQuotedOrBare) {
  EXPECT_EQ((Strings{"/var/www/html", "/srv/apache site", "/etc/apache2/htdocs", "/srv/joined"}),
            ApacheDocumentRootsIn("<VirtualHost *:80>\n"
                                  "\tDocumentRoot /var/www/html\r\n"
                                  "  documentroot \"/srv/apache site\"\n"
                                  "  # DocumentRoot /commented\n"
                                  "  DocumentRoot htdocs\n"
                                  "  DocumentRoot ${APACHE_ROOT}\n"
                                  "  DocumentRootX /no\n"
                                  "  DocumentRoot \\\n   /srv/joined\n"
                                  "</VirtualHost>\n"));
}

// Codes such as %U or %i vanish with the blank they leave behind, while "%%" becomes one "%": "app
// %i %c %k --pct=100%%" gives "app --pct=100%". Quotes stay, as the command still needs them
// around a path with blanks, and an Exec of nothing but a code gives an empty command.
TEST(CommandFromExec, FieldCodesRemovedAndBlanksSqueezed) {
  struct Case {
    const char* exec;
    const char* command;
  };
  for (const Case& c : {
           Case{"gedit %U", "gedit"},
           Case{"my-editor --new %f --x", "my-editor --new --x"},
           Case{"\"/opt/My Viewer/view\" %F", "\"/opt/My Viewer/view\""},
           Case{"app %i %c %k --pct=100%%", "app --pct=100%"},
           Case{"plain", "plain"},
           Case{"%U", ""},
       }) {
    EXPECT_EQ(c.command, CommandFromExec(c.exec)) << c.exec;
  }
}

TEST(AssociatedApplications, DefaultsThenAddedThenCacheLessTheRemoved) {
  ExporterFixture fixture;
  fixture.dir.Write("data/applications/term.desktop",
                    "[Desktop Entry]\nExec=vi %f\nTerminal=true\n");
  // Replaces the fixture's own cache, so that text/html has a second source that names
  // editor.desktop again.
  fixture.dir.Write("data/applications/mimeinfo.cache",
                    "[MIME Cache]\ntext/html=term.desktop;editor.desktop;\n"
                    "image/jpeg=painter.desktop;\n");
  DesktopFolders folders;
  // These folders end with "/", unlike the values in the fixture's Environment().
  folders.configHome = fixture.dir.Path() + "config/";
  folders.dataHome = fixture.dir.Path() + "no-data/";
  folders.dataDirs = {fixture.dir.Path() + "data/"};
  // Marks terminal programs in the id, so one comparison checks order, duplicates and the terminal
  // flag.
  auto ids = [&](const char* mimeType) {
    Strings found;
    for (const DesktopEntry& entry : AssociatedApplications(mimeType, folders))
      found.push_back(entry.id + (entry.terminal ? " (terminal)" : ""));
    return found;
  };
  // missing.desktop has no file and is passed over, editor.desktop comes from the defaults, and
  // the cache adds term.desktop; its second mention of editor.desktop adds nothing.
  EXPECT_EQ((Strings{"editor.desktop", "term.desktop (terminal)"}), ids("text/html"));
  EXPECT_EQ((Strings{}), ids("image/jpeg"));  // removed by the more important file
  EXPECT_EQ((Strings{"kde-tool.desktop"}), ids("image/gif"));
  EXPECT_EQ((Strings{}), ids("application/x-none"));
  std::vector<DesktopEntry> png = AssociatedApplications("image/png", folders);
  ASSERT_EQ(1u, png.size());
  EXPECT_EQ("\"/opt/My Viewer/view\" %f", png[0].exec);  // escapes undone, codes kept
  EXPECT_EQ(fixture.dir.Path() + "data/applications/viewer.desktop", png[0].path);
}

// Runs program with exactly these arguments and environment; its exit status.
int RunProgram(const Strings& argv, const Strings& environment) {
  return velquin::testing::RunProgram(argv, velquin::testing::RunAs::ThisUser, environment).status;
}

// The program under test is taken from the folder of this test program, not from PATH.
std::string Trail32() { return ProgramDirectory() + "trail32"; }

TEST(Trail32, WritesTheServersRootsTheUsersListAndTheDefaultApplications) {
  ExporterFixture fixture;
  std::string output = fixture.dir.Path() + "out dir/trailnet.txt";
  ASSERT_TRUE(MakeDirectories(fixture.dir.Path() + "out dir"));
  // An earlier file must be replaced whole; anything kept of it would show in the comparison.
  fixture.dir.Write("out dir/trailnet.txt", "old contents\n");
  EXPECT_EQ(0, RunProgram({Trail32(), output}, fixture.Environment()));
  EXPECT_EQ(kExpectedInformation, fixture.dir.Read("out dir/trailnet.txt"));
}

TEST(Trail32, MissingSourcesGiveFewerLinesAndABadCallFails) {
  TempDir dir;
  std::string output = dir.Path() + "trailnet.txt";
  // XDG_CONFIG_HOME and XDG_DATA_HOME are not set, so their standard defaults lie under HOME, the
  // empty temporary folder, and the real user's associations stay out.
  Strings nothing = {"HOME=" + dir.Path(),
                     "TRAIL32_NGINX_SITES=" + dir.Path() + "none",
                     "TRAIL32_NGINX_CONFD=" + dir.Path() + "none",
                     "TRAIL32_APACHE_SITES=" + dir.Path() + "none",
                     "VELQUIN_SETTINGS_DIR=" + dir.Path() + "none",
                     "XDG_DATA_DIRS=" + dir.Path() + "none",
                     "XDG_CONFIG_DIRS=" + dir.Path() + "none"};
  EXPECT_EQ(0, RunProgram({Trail32(), output}, nothing));
  EXPECT_EQ("", dir.Read("trailnet.txt"));
  // Having nothing to report is still success, and the file must exist even without a line in it.
  struct stat st;
  EXPECT_EQ(0, ::stat(output.c_str(), &st));

  // Status 2 means a wrong number of arguments, status 1 an output that could not be written.
  EXPECT_EQ(2, RunProgram({Trail32()}, nothing));
  EXPECT_EQ(2, RunProgram({Trail32(), "a", "b"}, nothing));
  EXPECT_EQ(1, RunProgram({Trail32(), dir.Path() + "no/such/folder/trailnet.txt"}, nothing));
}

// An argument that starts with "-" is not taken as an output name, not even "-" alone. Usage that
// was asked for goes to standard output with status 0; otherwise it goes to standard error with
// status 2, and the other stream stays empty.
TEST(Trail32, OptionsPrintTheUsageAndWriteNoFile) {
  struct Case {
    const char* argument;
    int status;
    bool onStandardOutput;
  } cases[] = {{"--help", 0, true},
               {"-h", 0, true},
               {"-x", 2, false},
               {"--output=trailnet.txt", 2, false},
               {"-", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ::unlink(c.argument);
    velquin::testing::ProgramRun run = velquin::testing::RunProgram({Trail32(), c.argument});
    EXPECT_EQ(c.status, run.status);
    const std::string& usage = c.onStandardOutput ? run.out : run.err;
    // Position 0 means the usage comes first, with no message before it.
    EXPECT_EQ(0u, usage.find("usage: trail32 OUTPUT-FILE\n")) << usage;
    EXPECT_EQ("", c.onStandardOutput ? run.err : run.out);
    // Not in the folder it ran in, which is this test's.
    EXPECT_NE(0, ::access(c.argument, F_OK));
  }
}

// Writing a new file and renaming it over the output would turn a device or fifo into a regular
// file, so the kind is checked after each run as well as the status.
TEST(Trail32, DevicesAndFifosAreWrittenInPlace) {
  using velquin::testing::RunAs;
  ExporterFixture fixture;
  ::chmod(fixture.dir.Path().c_str(), 0755);  // the unprivileged user reads it too
  // Both users are tried because the rights differ: a user who may write in /dev could replace the
  // device node itself, while an unprivileged one can only open it.
  for (RunAs as : {RunAs::ThisUser, RunAs::UnprivilegedUser}) {
    SCOPED_TRACE(as == RunAs::ThisUser ? "this user" : "unprivileged user");
    velquin::testing::ProgramRun run =
        velquin::testing::RunProgram({Trail32(), "/dev/null"}, as, fixture.Environment());
    EXPECT_EQ(0, run.status) << run.err;
    ASSERT_EQ(S_IFCHR, velquin::testing::FileKind("/dev/null"));

    // The fifo is made anew in each round under the same name, which is why the round ends by
    // unlinking it.
    velquin::testing::FifoReader fifo(fixture.dir.Path() + "trailnet.txt");
    // The mode set next, 0622, lets other users write to the fifo, as the unprivileged round
    // needs.
    ASSERT_FALSE(fifo.Path().empty());
    ::chmod(fifo.Path().c_str(), 0622);
    run = velquin::testing::RunProgram({Trail32(), fifo.Path()}, as, fixture.Environment());
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(kExpectedInformation, fifo.Received());
    EXPECT_EQ(S_IFIFO, velquin::testing::FileKind(fifo.Path()));
    ::unlink(fifo.Path().c_str());
  }
  // /dev/full can be opened, but writes to it fail with ENOSPC. The exporter must notice this,
  // return 1 and name both the path and the system's reason.
  velquin::testing::ProgramRun full = velquin::testing::RunProgram(
      {Trail32(), "/dev/full"}, RunAs::ThisUser, fixture.Environment());
  EXPECT_EQ(1, full.status);
  EXPECT_EQ("trail32: cannot write /dev/full: No space left on device\n", full.err);
}

}  // namespace
}  // namespace velquin::trailnet::exporter
