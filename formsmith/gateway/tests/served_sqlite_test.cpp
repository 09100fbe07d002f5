// Saved forms on the bundled sample database, submitted through nginx and
// fcgiwrap to the built gateway.

#include <gtest/gtest.h>

#include "formsmith/gateway/tests/served_fixture.h"
#include "platform/atomic_file.h"

namespace velquin::formsmith::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Tests that need a request no saved form would send post to this address themselves instead of
// calling Submit.
constexpr const char* kGateway = "/SCRIPTS/ODBC/Relay.exe?Backend.exe";

// Each test works on its own copy of the sample database, reached under the data source name
// "Formsmith Sample". Tests change it through submitted forms or directly by its path, and read it
// back with QueryRows.
class ServedSqlite : public ServedFormsTest {
 protected:
  void SetUp() override {
    ServedFormsTest::SetUp();
    // The base SetUp may have stopped at a fatal failure, which does not by itself stop this
    // function.
    if (HasFatalFailure()) return;
    // A copy of the sample, so that the build's own stays as made.
    std::string sample;
    ASSERT_TRUE(ReadFileBytes(FORMSMITH_SAMPLE_DB, sample));
    database_ = sandbox_.Path() + "sample.db";
    // ReplaceFileContents reports success as 0.
    ASSERT_EQ(0, ReplaceFileContents(database_, sample));
    // The table has no primary key, on which the refusal of a Delete form for it depends.
    ExecuteSql("DRIVER=SQLite3;Database=" + database_, {"CREATE TABLE notes (body TEXT)"});
    sandbox_.AddUserDataSource("Formsmith Sample", {"Driver=SQLite3", "Database=" + database_});
  }

  // With password set, the form also gets a gateway copy of its own, "$" and the form's name with
  // .exe, which the password tests post through.
  void SaveProductsForm(const std::string& fileName, const std::string& action,
                        bool password = false) {
    SaveForm(fileName, "Formsmith Sample", {}, "products",
             {{"code", "Code"}, {"title", "Title"}, {"price", "Price"}}, action, password);
  }
  // Ordered by code, not by time of adding: CUP-02 and KEY-1 sort before LAMP-01 and so are row 0
  // once added.
  Rows Products() {
    return QueryRows("Formsmith Sample", {},
                     "SELECT code, title, price FROM products ORDER BY code");
  }

  // Full path of the copy, set by SetUp; tests that need other tables or many rows run their SQL
  // on it directly.
  std::string database_;
};

// The steps build on each other: the row that Add stores is the one found, changed and deleted
// after it, and the counts in the titles follow from that.
TEST_F(ServedSqlite, EachActionOfASavedFormDoesWhatItSays) {
  SaveProductsForm("ADD.HTM", "Add");
  SaveProductsForm("FIND.HTM", "Find");
  SaveProductsForm("CHANGE.HTM", "Change");
  SaveProductsForm("DELETE.HTM", "Delete");

  HttpReply added = Submit("ADD.HTM", {{"code", "CUP-02"}, {"title", "Tea cup"}, {"price", "4.5"}});
  EXPECT_EQ(200, added.status) << added.body;
  EXPECT_EQ("1 row added to PRODUCTS", TitleOf(added));
  EXPECT_NE(std::string::npos, added.headers.find("Content-Type: text/html; charset=utf-8"));
  // The new row comes first because of the order by code; the three others are the sample's own.
  EXPECT_EQ((Rows{{"CUP-02", "Tea cup", "4.5"},
                  {"LAMP-01", "Desk lamp", "24.9"},
                  {"MUG-07", "Stoneware mug", "8.5"},
                  {"PEN-12", "Fountain pen", "31.0"}}),
            Products());

  HttpReply found = Submit("FIND.HTM", {{"title", "Tea cup"}});
  EXPECT_EQ(200, found.status);
  EXPECT_EQ("1 row found in PRODUCTS", TitleOf(found));
  EXPECT_NE(std::string::npos,
            found.body.find("<tr><th>Code</th><th>Title</th><th>Price</th></tr>\n"
                            "<tr><td>CUP-02</td><td>Tea cup</td><td>4.5</td></tr>"))
      << found.body;
  // With no field filled in there is no condition, so the three sample rows and the new one are
  // found.
  HttpReply all = Submit("FIND.HTM", {});
  EXPECT_EQ("4 rows found in PRODUCTS", TitleOf(all));
  HttpReply none = Submit("FIND.HTM", {{"code", "NONE"}});
  // A search without a match is still a success; a Delete without a match, at the end of this
  // test, is a 404.
  EXPECT_EQ(200, none.status);
  EXPECT_EQ("No row found in PRODUCTS", TitleOf(none));

  // The code names the row and the price is the new value; the title is not posted and must
  // survive.
  HttpReply changed = Submit("CHANGE.HTM", {{"code", "CUP-02"}, {"price", "5.25"}});
  EXPECT_EQ(200, changed.status) << changed.body;
  EXPECT_EQ("1 row changed in PRODUCTS", TitleOf(changed));
  EXPECT_EQ((std::vector<std::string>{"CUP-02", "Tea cup", "5.25"}), Products()[0])
      << "an empty field is left as it was";

  HttpReply deleted = Submit("DELETE.HTM", {{"code", "CUP-02"}});
  EXPECT_EQ(200, deleted.status) << deleted.body;
  EXPECT_EQ("1 row deleted from PRODUCTS", TitleOf(deleted));
  EXPECT_EQ(3u, Products().size());
  // The same post a second time finds its row gone, and the message names the key column and the
  // value looked for.
  HttpReply again = Submit("DELETE.HTM", {{"code", "CUP-02"}});
  EXPECT_EQ(404, again.status);
  EXPECT_EQ("No row of PRODUCTS has code = \"CUP-02\".", MessageOf(again));
}

// The limit is 100 rows, so 105 notes are enough to go past it; the title then counts the rows
// shown, not those in the table.
TEST_F(ServedSqlite, FindShowsAtMostTheLimit) {
  SaveForm("NOTES.HTM", "Formsmith Sample", {}, "notes", {{"body", "Note"}}, "Find");
  std::vector<std::string> inserts;
  for (int i = 0; i < 105; ++i)
    inserts.push_back("INSERT INTO notes VALUES ('n" + std::to_string(i) + "')");
  ExecuteSql("DRIVER=SQLite3;Database=" + database_, inserts);
  HttpReply found = Submit("NOTES.HTM", {});
  EXPECT_EQ(200, found.status);
  EXPECT_EQ("100 rows found in NOTES", TitleOf(found));
  EXPECT_EQ("Only the first 100 rows are shown; fill in more fields to find fewer.",
            MessageOf(found));
  // The form has one column, so the number of cells is the number of rows shown.
  size_t cells = 0;
  // Stepping one past each hit keeps the search from finding the same cell again.
  for (size_t at = 0; (at = found.body.find("<td>", at)) != std::string::npos; ++at) ++cells;
  EXPECT_EQ(100u, cells);
}

// Each refusal has its status and says why; the database is as it was.
TEST_F(ServedSqlite, RefusalsChangeNothing) {
  SaveProductsForm("ADD.HTM", "Add");
  SaveProductsForm("CHANGE.HTM", "Change");
  SaveProductsForm("SECRET.HTM", "Add", true);
  // A Delete form on a table without a primary key: no column could name the row.
  SaveForm("NOTES.HTM", "Formsmith Sample", {}, "notes", {{"body", "Note"}}, "Delete");
  // The table has a key, "code", but this form leaves it out, so a Change cannot tell which row is
  // meant.
  SaveForm("NOKEY.HTM", "Formsmith Sample", {}, "products", {{"title", "Title"}}, "Change");
  // Taken before the requests below are sent, to compare with at the end.
  const Rows before = Products();
  const int port = Site().Port();
  // A complete post for a new row. Many cases add one flaw to it, so that the flaw alone can be
  // the reason for the refusal.
  const std::string add = "FORMNAME=ADD.HTM&code=X-1&title=Thing";
  // The reply is part of the case, so the requests run while the array is being filled, before the
  // first check. An empty title means that the page's title is not compared.
  struct Case {
    const char* what;
    HttpReply reply;
    int status;
    std::string title;
  };
  // The order matters: the checks after the loop pick cases 0, 16 and 20 by number. In the form
  // names %2F is a slash, %5D a closing bracket and %0D%0A a line break, characters that could
  // lead out of a folder or of a section of an ini file. The large post has 8,388,608 bytes of x
  // on top of the usual fields. X-3 comes without a title, which the table requires, while a price
  // may be missing.
  const Case cases[] = {
      {"a GET", SendRequest(port, std::string("GET ") + kGateway + " HTTP/1.0\r\n\r\n"), 405,
       "This address takes forms"},
      {"a PUT",
       SendRequest(port,
                   std::string("PUT ") + kGateway + " HTTP/1.0\r\nContent-Length: 3\r\n\r\nx=1"),
       405, "This address takes forms"},
      {"no length",
       SendRequest(port, std::string("POST ") + kGateway +
                             " HTTP/1.0\r\nContent-Type: application/x-www-form-urlencoded"
                             "\r\n\r\n" +
                             add),
       411, ""},
      {"another type", Post(port, kGateway, add, "text/plain"), 415, "Not a form's post"},
      {"no type", Post(port, kGateway, add, ""), 415, "Not a form's post"},
      {"too large", Post(port, kGateway, add + "&x=" + std::string(8 * 1024 * 1024, 'x')), 413,
       "The post is too large"},
      {"broken encoding", Post(port, kGateway, add + "%2"), 400, "Not a form's post"},
      {"no form name", Post(port, kGateway, "code=X-1&title=Thing"), 400, "Which form?"},
      {"an empty form name", Post(port, kGateway, "FORMNAME=&code=X-1"), 400, "Which form?"},
      {"two form names", Post(port, kGateway, add + "&FORMNAME=ADD.HTM"), 400, "Which form?"},
      {"an unknown form", Post(port, kGateway, "FORMNAME=OTHER.HTM&code=X-1"), 404, "No such form"},
      {"a path", Post(port, kGateway, "FORMNAME=..%2FADD.HTM&code=X-1"), 400, "No such form"},
      {"a section's bracket", Post(port, kGateway, "FORMNAME=ADD.HTM%5D&code=X-1"), 400,
       "No such form"},
      {"a line break", Post(port, kGateway, "FORMNAME=ADD.HTM%0D%0A%5BCHANGE.HTM&code=X-1"), 400,
       "No such form"},
      {"a field not on the form", Post(port, kGateway, add + "&weight=2"), 400,
       "Not a field of this form"},
      {"a field twice", Post(port, kGateway, add + "&code=X-2"), 400, "A field posted twice"},
      {"a NUL", Post(port, kGateway, "FORMNAME=ADD.HTM&code=X%001&title=Thing"), 400,
       "A value the database cannot keep"},
      {"nothing filled in", Post(port, kGateway, "FORMNAME=ADD.HTM&code=&title="), 400,
       "Nothing to add"},
      {"a password form without a user",
       Post(port, kGateway, "FORMNAME=SECRET.HTM&code=X-1&title=Thing"), 403,
       "This form needs a signed-in user"},
      {"its copy without a user",
       Post(port, "/SCRIPTS/ODBC/$SECRET.exe?Backend.exe",
            "FORMNAME=SECRET.HTM&code=X-1&title=Thing"),
       401, ""},
      {"a change without its key", Post(port, kGateway, "FORMNAME=CHANGE.HTM&code=&price=1"), 400,
       "Which row?"},
      {"a change of nothing", Post(port, kGateway, "FORMNAME=CHANGE.HTM&code=LAMP-01"), 400,
       "Nothing to change"},
      {"a key not on the form", Post(port, kGateway, "FORMNAME=NOKEY.HTM&title=Lamp"), 500,
       "The form cannot name a row"},
      {"a table without a key", Post(port, kGateway, "FORMNAME=NOTES.HTM&body=x"), 500,
       "The form cannot name a row"},
      {"a duplicate key", Post(port, kGateway, "FORMNAME=ADD.HTM&code=LAMP-01&title=Again"), 409,
       "The database refused the row"},
      {"a missing value the table needs", Post(port, kGateway, "FORMNAME=ADD.HTM&code=X-3"), 409,
       "The database refused the row"},
  };
  for (const Case& c : cases) {
    // The text of the case is printed on failure, since the status alone would not tell which
    // request it was.
    EXPECT_EQ(c.status, c.reply.status) << c.what << "\n" << c.reply.body;
    if (!c.title.empty()) {
      EXPECT_EQ(c.title, TitleOf(c.reply)) << c.what;
    }
  }
  // HTTP asks a 405 reply to list the methods that are allowed.
  EXPECT_NE(std::string::npos, cases[0].reply.headers.find("Allow: POST"));
  EXPECT_NE(std::string::npos, MessageOf(cases[0].reply).find("database gateway of the forms"));
  // Case 16 is the NUL; the message speaks of "Code", the label on the form, not of the column
  // "code".
  EXPECT_EQ("The field \"Code\" holds a NUL character, which the database cannot keep as text.",
            MessageOf(cases[16].reply));
  // Case 20 is the change that leaves its key empty.
  EXPECT_EQ("Fill in \"Code\": it names the row to change.", MessageOf(cases[20].reply));
  EXPECT_EQ(before, Products());
  // The notes table started empty, so a single row here would mean that a refused post had been
  // stored.
  EXPECT_TRUE(QueryRows("Formsmith Sample", {}, "SELECT body FROM notes").empty());
}

// The private copy of a password form runs for the site's signed-in user.
TEST_F(ServedSqlite, APasswordFormWorksThroughItsProtectedCopy) {
  SaveProductsForm("SECRET.HTM", "Add", true);
  std::string copy;
  // Saving the form must have put the copy into the site's folder; the read fails if it did not.
  ASSERT_TRUE(ReadFileBytes(Site().SiteFolder() + "$SECRET.exe", copy));
  const HttpReply added =
      Submit("SECRET.HTM", {{"code", "KEY-1"}, {"title", "Key ring"}}, /*signIn=*/true);
  EXPECT_EQ(200, added.status) << added.body;
  EXPECT_EQ("1 row added to PRODUCTS", TitleOf(added));
  // No price was posted, so the column is NULL, which QueryRows gives as the text "NULL".
  EXPECT_EQ((std::vector<std::string>{"KEY-1", "Key ring", "NULL"}), Products()[0]);
  // Asked for by its place in the site's folder and not under /SCRIPTS/ODBC/, the copy must look
  // as if it did not exist.
  const HttpReply sent = SendRequest(Site().Port(), "GET /$SECRET.exe HTTP/1.0\r\n\r\n");
  EXPECT_EQ(404, sent.status) << "a copy is never sent as a file";
}

// Each password form's copy is protected on its own: a user the site lets
// through one copy reaches no other password form with it.
TEST_F(ServedSqlite, APasswordFormAnswersOnlyThroughItsOwnCopy) {
  SaveProductsForm("SECRET.HTM", "Add", true);
  SaveProductsForm("VAULT.HTM", "Find", true);
  const Rows before = Products();
  // Each copy is asked for the other's form, so both directions are tried.
  const struct {
    const char* copy;
    const char* formName;
  } crossings[] = {{"$VAULT.exe", "SECRET.HTM"}, {"$SECRET.exe", "VAULT.HTM"}};
  for (const auto& c : crossings) {
    // The user is signed in, so the refusal has to come from the mismatch of copy and form and not
    // from a missing login.
    const HttpReply reply =
        Post(Site().Port(), std::string("/SCRIPTS/ODBC/") + c.copy + "?Backend.exe",
             "FORMNAME=" + std::string(c.formName) + "&code=KEY-2&title=Stolen",
             "application/x-www-form-urlencoded", /*signIn=*/true);
    EXPECT_EQ(403, reply.status) << c.copy << " " << c.formName << "\n" << reply.body;
    EXPECT_EQ("This form has a gateway of its own", TitleOf(reply)) << c.copy;
    // VAULT.HTM is a Find form, so a wrong answer would show rows; SECRET.HTM is an Add form,
    // whose wrong answer would show in the comparison of the table below.
    EXPECT_EQ(std::string::npos, reply.body.find("<table>")) << "no row is shown";
  }
  EXPECT_EQ(before, Products());
  // Through its own copy the form does answer, which shows that the refusals above are not just a
  // form that fails altogether.
  const HttpReply own = Submit("VAULT.HTM", {{"code", "LAMP-01"}}, /*signIn=*/true);
  EXPECT_EQ("1 row found in PRODUCTS", TitleOf(own)) << own.body;
}

// wizard.ini keeps no blanks at the ends of a name (a section, a column), a
// form posts its names as they are: the gateway finds them all the same.
TEST_F(ServedSqlite, NamesWithBlanksAtTheirEndsFindTheirSectionAndColumns) {
  // The blanks are part of the column names: "code " ends with one and " note" begins with one.
  ExecuteSql("DRIVER=SQLite3;Database=" + database_,
             {"CREATE TABLE padded (\"code \" TEXT PRIMARY KEY, \" note\" TEXT)"});
  // The form's name begins with a blank as well, so the section has to be found under a name that
  // differs from the posted one.
  SaveForm(" PADDED.HTM", "Formsmith Sample", {}, "padded", {{"code ", "Code"}, {" note", "Note"}},
           "Add");
  const HttpReply added = Submit(" PADDED.HTM", {{"code ", "P-1"}, {" note", "blank ends"}});
  EXPECT_EQ(200, added.status) << added.body;
  EXPECT_EQ("1 row added to PADDED", TitleOf(added));
  // The quoted names keep their blanks, so this reads the very columns that the form was meant to
  // fill.
  EXPECT_EQ((Rows{{"P-1", "blank ends"}}),
            QueryRows("Formsmith Sample", {}, "SELECT \"code \", \" note\" FROM padded"));
}

// Values that would break SQL, markup or the page go in as they are and come
// back exactly: stored byte for byte, shown escaped.
TEST_F(ServedSqlite, HostileValuesAreStoredAndShownExactly) {
  // One form stores a note and the other finds it by its whole text, so each value travels both
  // into an INSERT and into a condition.
  SaveForm("NOTEADD.HTM", "Formsmith Sample", {}, "notes", {{"body", "Note"}}, "Add");
  SaveForm("NOTEFIND.HTM", "Formsmith Sample", {}, "notes", {{"body", "Note"}}, "Find");
  struct Case {
    std::string value;
    std::string shown;  // how the page shows it
  };
  // Quotes and angle brackets are shown as entities and valid UTF-8 as it is. The bytes E9 and FF
  // are not valid UTF-8 there; SQLite stores them all the same, and the page shows each as a
  // marked \xE9 or \xFF.
  const Case cases[] = {
      {"it's \"quoted\"", "it&#39;s &quot;quoted&quot;"},
      {"'); DROP TABLE products; --", "&#39;); DROP TABLE products; --"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
      {"latin \xe9\xff",
       "latin <span class=\"byte\">\\xE9</span><span class=\"byte\">\\xFF</span>"},
      {"two\r\nlines", "two\r\nlines"},
      {std::string(1 << 20, 'm'), std::string(1 << 20, 'm')},
  };
  for (const Case& c : cases) {
    const HttpReply added = Submit("NOTEADD.HTM", {{"body", c.value}});
    // Messages quote 40 characters at most, since the last value is 1,048,576 bytes long.
    ASSERT_EQ(200, added.status) << c.value.substr(0, 40) << added.body;
    const HttpReply found = Submit("NOTEFIND.HTM", {{"body", c.value}});
    ASSERT_EQ(200, found.status) << c.value.substr(0, 40);
    // The values differ from one another, so an exact match finds one row.
    EXPECT_EQ("1 row found in NOTES", TitleOf(found)) << c.value.substr(0, 40);
    EXPECT_NE(std::string::npos, found.body.find("<td>" + c.shown + "</td>"))
        << c.value.substr(0, 40);
  }
  // An empty search lists the stored notes together, the script among them, and no raw tag may
  // appear.
  EXPECT_EQ(std::string::npos, Submit("NOTEFIND.HTM", {}).body.find("<script>"));
  const Rows stored = QueryRows("Formsmith Sample", {}, "SELECT body FROM notes");
  ASSERT_EQ(std::size(cases), stored.size());
  // SQLite walks this table by rowid, so the rows come in the order of the cases.
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(cases[i].value, stored[i][0]) << i;
  EXPECT_EQ(3u, Products().size()) << "no statement ran from a value";
}

}  // namespace
}  // namespace velquin::formsmith::testing
