// One saved form submitted by headless Chromium, as a user submits it: the
// browser loads the form from the site, its fields are filled in, its
// button pressed, and the answer page read back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "formsmith/gateway/tests/served_fixture.h"
#include "platform/atomic_file.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_dir.h"

namespace velquin::formsmith::testing {
namespace {

std::string ProgramOnPath(const std::string& name) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A page of the site that shows the form in a frame, fills in the text
// boxes named in values, presses its button, and puts the answer page's
// title and text into its own body for --dump-dom.
std::string SubmittingPage(const std::string& form, const std::string& fills) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>\n"
         "<div id=\"answer\">no answer</div>\n<script>\n"
         "const frame = document.createElement('iframe');\nlet step = 0;\n"
         "frame.onload = () => {\n  const page = frame.contentDocument;\n"
         "  if (step++ === 0) {\n    const fill = (name, value) => { "
         "page.getElementsByName(name)[0].value = value; };\n" +
         fills +
         "    page.querySelector('input[type=submit]').click();\n  } else {\n"
         "    document.getElementById('answer').textContent =\n"
         "        page.querySelector('h1').textContent + ' / ' + page.title;\n  }\n};\n"
         "frame.src = '" +
         form + "';\ndocument.body.appendChild(frame);\n</script></body></html>\n";
}

using ServedBrowser = ServedFormsTest;

TEST_F(ServedBrowser, ChromiumSubmitsASavedForm) {
  const std::string chromium = ProgramOnPath("chromium");
  ASSERT_FALSE(chromium.empty()) << "chromium is not on PATH (scripts/setup.sh --tests)";
  std::string sample;
  ASSERT_TRUE(ReadFileBytes(FORMSMITH_SAMPLE_DB, sample));
  const std::string database = sandbox_.Path() + "browser.db";
  ASSERT_EQ(0, ReplaceFileContents(database, sample));
  sandbox_.AddUserDataSource("Browser Shop", {"Driver=SQLite3", "Database=" + database});
  SaveForm("BROWSER.HTM", "Browser Shop", {}, "products",
           {{"code", "Code"}, {"title", "Title"}, {"price", "Price"}}, "Add");
  ASSERT_EQ(0, ReplaceFileContents(Site().SiteFolder() + "submit-browser.html",
                                   SubmittingPage("/BROWSER.HTM",
                                                  "    fill('code', 'LAMP-09');\n"
                                                  "    fill('title', 'Lampe \u00e0 pied <b>');\n"
                                                  "    fill('price', '89.5');\n")));

  velquin::testing::TempDir profile;
  std::vector<std::string> argv = {chromium,
                                   "--headless",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.Path(),
                                   "--virtual-time-budget=15000",
                                   "--dump-dom"};
  if (::geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("http://127.0.0.1:" + std::to_string(Site().Port()) + "/submit-browser.html");
  const velquin::testing::ProgramRun run = velquin::testing::RunProgram(argv);
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos,
            run.out.find("<div id=\"answer\">1 row added to PRODUCTS / Velquin Formsmith: 1 row "
                         "added to PRODUCTS</div>"))
      << run.out;
  EXPECT_EQ(
      (std::vector<std::vector<std::string>>{{"Lampe \u00e0 pied <b>", "89.5"}}),
      QueryRows("Browser Shop", {}, "SELECT title, price FROM products WHERE code = 'LAMP-09'"));
}

}  // namespace
}  // namespace velquin::formsmith::testing
