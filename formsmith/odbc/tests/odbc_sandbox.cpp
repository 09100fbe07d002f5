/*
 * Gives database tests private ODBC settings, a way to run setup SQL, and a temporary PostgreSQL
 * server. The settings directory is shared by the whole program and named in the environment
 * before the driver manager is first called; each sandbox then resets its files. Later additions
 * append a section to a file and make the driver manager read it again. The server is set up step
 * by step in its constructor, which records the first failure as text instead of throwing, and its
 * destructor stops it only if it started.
 */
#include "formsmith/odbc/tests/odbc_sandbox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <odbcinst.h>
#include <pwd.h>
#include <spawn.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/testing/loopback_port.h"

extern char** environ;

namespace velquin::formsmith::testing {
namespace {

// A file that cannot be opened yields an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The driver manager keeps what it read from its settings files until the
// installer writes one; a write to a scratch file makes it read the files
// that a test changed behind its back.
void MarkChanged(const std::string& file) {
  // Keeping everything up to the last slash puts the scratch file beside the changed one:
  // ".../home/.odbc.ini" leads to ".../home/scratch.ini".
  const std::string scratch = file.substr(0, file.rfind('/') + 1) + "scratch.ini";
  SQLWritePrivateProfileString("scratch", "written", "1", scratch.c_str());
}

void AppendSection(const std::string& file, const std::string& name,
                   const std::vector<std::string>& lines) {
  {
    // The inner block closes the stream, so the section is on disk before MarkChanged makes the
    // driver manager read again. Append mode keeps the sections added earlier.
    std::ofstream out(file, std::ios::app);
    out << "[" << name << "]\n";
    for (const std::string& line : lines) out << line << "\n";
    out << "\n";
  }
  MarkChanged(file);
}

std::string Diagnostic(SQLSMALLINT type, SQLHANDLE handle) {
  // A SQLSTATE has five characters plus the closing NUL. The zeroed buffers leave both parts empty
  // if there is no record to fetch.
  SQLCHAR state[6] = {0}, text[1024] = {0};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
  return std::string(reinterpret_cast<char*>(state)) + " " + reinterpret_cast<char*>(text);
}

}  // namespace

// The configuration directory of the test program, made and named in the
// environment at first use.
const velquin::testing::TempDir& ConfigurationDirectory() {
  static velquin::testing::TempDir dir;
  // The static initialiser runs the lambda once, after dir exists. Any code that calls the driver
  // manager must come through here first, or the manager settles on the real user's files.
  static bool named = [] {
    setenv("HOME", (dir.Path() + "home").c_str(), 1);
    setenv("ODBCINI", (dir.Path() + "home/.odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", (dir.Path() + "sys").c_str(), 1);
    return true;
  }();
  (void)named;
  return dir;
}

OdbcSandbox::OdbcSandbox() {
  const auto& config = ConfigurationDirectory();
  config.Write("home/.odbc.ini", "");
  config.Write("sys/odbc.ini", "");
  // The drivers installed on this machine, under their usual names.
  config.Write("sys/odbcinst.ini", ReadAll("/etc/odbcinst.ini"));
  // All three files were rewritten directly, so sections cached from an earlier sandbox would
  // otherwise remain visible.
  for (const char* file : {"home/.odbc.ini", "sys/odbc.ini", "sys/odbcinst.ini"}) {
    MarkChanged(config.Path() + file);
  }
}

OdbcSandbox::~OdbcSandbox() = default;

std::string OdbcSandbox::UserIni() const {
  return ConfigurationDirectory().Path() + "home/.odbc.ini";
}
std::string OdbcSandbox::SystemIni() const {
  return ConfigurationDirectory().Path() + "sys/odbc.ini";
}

std::string OdbcSandbox::UserIniText() const { return ReadAll(UserIni()); }

void OdbcSandbox::AddUserDataSource(const std::string& name,
                                    const std::vector<std::string>& lines) const {
  AppendSection(UserIni(), name, lines);
}

void OdbcSandbox::AddSystemDataSource(const std::string& name,
                                      const std::vector<std::string>& lines) const {
  AppendSection(SystemIni(), name, lines);
}

std::string OdbcSandbox::CreateSqliteDatabase(const std::string& fileName,
                                              const std::vector<std::string>& statements) const {
  // The file name is relative to this sandbox's directory. If the database already exists, the
  // statements run against it, so a test can add tables to one made earlier.
  const std::string file = dir_.Path() + fileName;
  ExecuteSql("DRIVER=SQLite3;Database=" + file, statements);
  return file;
}

void ExecuteSql(const std::string& connectString, const std::vector<std::string>& statements) {
  SQLHENV env = SQL_NULL_HANDLE;
  SQLHDBC dbc = SQL_NULL_HANDLE;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  // The ODBC version has to be set before a connection handle is allocated from the environment;
  // the driver manager rejects the allocation otherwise.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  SQLRETURN rc = SQLDriverConnect(
      dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectString.c_str())), SQL_NTS,
      nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    // ADD_FAILURE marks the test as failed but does not leave the function, so the handles below
    // are still freed.
    ADD_FAILURE() << "cannot connect for setup: " << Diagnostic(SQL_HANDLE_DBC, dbc);
  } else {
    for (const std::string& sql : statements) {
      SQLHSTMT statement = SQL_NULL_HANDLE;
      SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement);
      rc = SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                         SQL_NTS);
      // SQL_NO_DATA is what an update or delete that touches no row may return, so it does not
      // count as a failure. After a real failure the remaining statements still run.
      if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        ADD_FAILURE() << "setup statement failed: " << sql << ": "
                      << Diagnostic(SQL_HANDLE_STMT, statement);
      }
      // The diagnostic belongs to the statement handle, so it must be read before this point.
      SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    SQLDisconnect(dbc);
  }
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// Returns -1 if the program cannot be spawned or waited for, or if a signal ended it; otherwise
// its own exit code, such as 3 for exit(3). The vector must begin with the program name.
int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // The pointers borrow the strings of argv, and posix_spawnp finds the end of the list by this
  // null.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With /dev/null as standard input, a program that asks a question gets end of file instead of
  // hanging the tests.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PostgresCluster::PostgresCluster() {
  bin_ = "/usr/lib/postgresql/15/bin/";
  if (access((bin_ + "initdb").c_str(), X_OK) != 0) {
    failure_ = "PostgreSQL 15 is not installed (" + bin_ + "initdb)";
    return;
  }
  // The server refuses to run as root: then it runs as the postgres user,
  // which must reach the cluster's directory.
  if (geteuid() == 0) {
    struct passwd* server = getpwnam("postgres");
    if (server == nullptr) {
      failure_ = "no postgres user to run the server as";
      return;
    }
    // The server user needs to pass through this directory but cannot create files in it, so
    // everything it writes to is made here and handed over with chown.
    chmod(dir_.Path().c_str(), 0755);
    dir_.Write("pwfile", std::string(kPassword) + "\n");
    for (const char* sub : {"data", "socket"}) {
      // PostgreSQL refuses a data directory that is open to other users; initdb accepts an
      // existing one if it is empty.
      mkdir((dir_.Path() + sub).c_str(), 0700);
      chown((dir_.Path() + sub).c_str(), server->pw_uid, server->pw_gid);
    }
    chown((dir_.Path() + "pwfile").c_str(), server->pw_uid, server->pw_gid);
    dir_.Write("server.log", "");
    chown((dir_.Path() + "server.log").c_str(), server->pw_uid, server->pw_gid);
  } else {
    dir_.Write("pwfile", std::string(kPassword) + "\n");
    // Without root the same user runs everything, so initdb can create the data directory itself.
    mkdir((dir_.Path() + "socket").c_str(), 0700);
  }
  const std::string data = dir_.Path() + "data";
  // With scram-sha-256 the server checks passwords on local connections too, which the tests of
  // refused logins depend on. UTF8 makes it reject malformed text.
  if (RunProgram(AsServerUser({bin_ + "initdb", "-D", data, "-U", kUser, "-A", "scram-sha-256",
                               "--pwfile=" + dir_.Path() + "pwfile", "-E", "UTF8", "--no-sync",
                               "--no-instructions"})) != 0) {
    failure_ = "initdb failed";
    return;
  }
  port_ = velquin::testing::FreeLoopbackPort();
  // The socket goes into the cluster's own directory instead of the system-wide one. Turning fsync
  // off saves time, and losing the data in a crash does not matter here.
  const std::string options = "-p " + std::to_string(port_) + " -k " + dir_.Path() + "socket" +
                              " -c listen_addresses=127.0.0.1 -c fsync=off";
  // The -w option waits up to 60 seconds for the server to accept connections, so a caller can
  // connect as soon as the constructor returns.
  if (RunProgram(AsServerUser({bin_ + "pg_ctl", "-D", data, "-o", options, "-l",
                               dir_.Path() + "server.log", "-w", "-t", "60", "start"})) != 0) {
    failure_ = "pg_ctl start failed: " + ReadAll(dir_.Path() + "server.log");
    return;
  }
  started_ = true;
}

PostgresCluster::~PostgresCluster() {
  if (started_) {
    // This runs before the members are destroyed, so dir_ still exists while the server stops.
    // Immediate mode skips the final checkpoint, since the data is not needed again.
    RunProgram(AsServerUser(
        {bin_ + "pg_ctl", "-D", dir_.Path() + "data", "-m", "immediate", "-w", "stop"}));
  }
}

std::vector<std::string> PostgresCluster::AsServerUser(std::vector<std::string> argv) const {
  if (geteuid() != 0) return argv;
  // Under root, {"pg_ctl", "start"} becomes {"runuser", "-u", "postgres", "--", "pg_ctl",
  // "start"}. The "--" keeps runuser from taking the program's options as its own.
  std::vector<std::string> wrapped = {"runuser", "-u", "postgres", "--"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

std::string PostgresCluster::DriverConnectString() const {
  return "DRIVER={PostgreSQL ANSI};Servername=127.0.0.1;Port=" + std::to_string(port_) +
         ";Database=postgres;UID=" + kUser + ";PWD=" + kPassword;
}

std::vector<std::string> PostgresCluster::DataSourceLines() const {
  return {"Driver=PostgreSQL ANSI", "Servername=127.0.0.1", "Port=" + std::to_string(port_),
          "Database=postgres"};
}

PostgresCluster& SharedPostgresCluster() {
  // A failed start is not retried: later callers get the same object, with Started() false and the
  // reason in Failure().
  static PostgresCluster cluster;  // stopped when the test program ends
  return cluster;
}

}  // namespace velquin::formsmith::testing
