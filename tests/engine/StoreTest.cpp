/*
 * Checks that saved progress survives what can happen to its file: a normal reopen, a killed
 * process, damaged contents and a place that cannot be written. Most tests open a SqliteStore on a
 * path in a fresh temporary directory, change it, then open a second store on that path to see
 * what reached the file. The recorded log is part of the result, so tests clear it before the step
 * they measure and count its lines after. Damage is expected to move the file aside and start
 * empty, while a fault of the disk must leave the file alone and keep play going in memory. The
 * end covers retries driven by the engine, the choice of data directory and the commit hook.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/WebSkip.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the X characters, so it needs a string it may change. If
    // it fails, path_ stays empty and SetUp stops the test.
    std::string pattern = (fs::temp_directory_path() / "inkfall-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    // The overload with an error code is used because a destructor must not throw. The check for
    // an empty path keeps a failed setup from removing anything.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Gives an empty string for a missing file and for a directory, so callers need not check first.
std::string ReadBytes(const fs::path& file) {
  if (!fs::is_regular_file(file)) return {};
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Works on the file through its own connection, past the store, and creates the database if there
// is none. A failed ASSERT returns only from this helper, so callers that go on must look at
// HasFatalFailure.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the connection is closed before the
  // result is asserted so that a failure does not leave it open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Runs `action` on a store in a child process that then dies by SIGKILL: nothing gets closed,
// flushed or checkpointed on the way out.
void KillAfter(const fs::path& file, const std::function<void(Store&)>& action) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteStore::Open(file);
    action(*store);
    raise(SIGKILL);
    // Reached only if the signal did not end the child. It leaves without running the test
    // framework's exit work, and the parent then reports the wrong status.
    _exit(1);
  }
  int status = 0;
  // Waiting makes sure the child is gone before the test opens the same file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that ended in another way, such as a crash inside the action, must not pass for the
  // intended kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests read the recorded log lines, so echoing is off, and clearing removes what an
    // earlier test left.
    Log::SetEcho(false);
    Log::Clear();
    ASSERT_FALSE(temp_.path().empty());
    // Neither directory exists yet, so opening the store has to create both.
    file_ = temp_.path() / "data" / "nested" / "progress.sqlite";
  }
  // The name expected for the nth file set aside: for 1 it is the store's full path followed by
  // ".damaged-1".
  fs::path Aside(int n) const { return fs::path(file_.string() + ".damaged-" + std::to_string(n)); }
  // A new store on the same file shows what was really written, not what another store object
  // remembers.
  std::unique_ptr<SqliteStore> Reopen() { return SqliteStore::Open(file_); }

  TempDir temp_;
  fs::path file_;
};

// The memory store stands in for the file store in other tests, so both must keep the same rules.
struct StoreKind {
  const char* name;
  // Gets the path of the test's file, which the memory kind ignores.
  std::function<std::unique_ptr<Store>(const fs::path&)> make;
};

// GoogleTest finds this by its name and argument type and prints the case name in place of raw
// bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class StoreContractTest : public StoreFileTest, public ::testing::WithParamInterface<StoreKind> {};

TEST_P(StoreContractTest, ReadsWritesAndDeletes) {
  auto store = GetParam().make(file_);
  EXPECT_EQ(store->GetInt("never.written"), 0);
  EXPECT_EQ(store->GetInt("never.written", 7), 7);
  EXPECT_FALSE(store->HasKey("never.written"));
  EXPECT_TRUE(store->All().empty());

  store->SetInt("b", 2);
  store->SetInt("a", 1);
  store->SetInt("zero", 0);
  store->SetInt("a", -5);
  // The fallback of 99 shows whether the value was stored: it would come back if the key counted
  // as unset.
  EXPECT_EQ(store->GetInt("a", 99), -5);
  // A stored 0 is a real value, not "unset".
  EXPECT_TRUE(store->HasKey("zero"));
  EXPECT_EQ(store->GetInt("zero", 99), 0);
  EXPECT_EQ(store->All(), (std::map<std::string, int>{{"a", -5}, {"b", 2}, {"zero", 0}}));

  store->DeleteKey("b");
  // Removing an unknown key is allowed and logs nothing, which the last check of this test
  // confirms.
  store->DeleteKey("not.there");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("b", 3), 3);

  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  store->SetInt("after", 1);
  EXPECT_EQ(store->GetInt("after"), 1);
  EXPECT_TRUE(Log::Lines().empty());
}

// The last argument turns the case name into the test name, so a failure says which kind of store
// broke the rules.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreContractTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
                      StoreKind{"Sqlite", [](const fs::path& f) { return SqliteStore::Open(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, FreshStoreCreatesItsFileAndDirectories) {
  auto store = SqliteStore::Open(file_);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(fs::is_regular_file(file_));
  EXPECT_TRUE(store->All().empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(StoreFileTest, WritesAndDeletesSurviveReopen) {
  // The length is given because the constructor would otherwise stop at the NUL. "nul", the NUL
  // and "inside" make 3 + 1 + 6 = 10 characters.
  const std::string withNul("nul\0inside", 10);
  {
    // The inner scope closes the store before the next one opens the file.
    auto store = SqliteStore::Open(file_);
    store->SetInt("level.1.stars", 3);
    store->SetInt("level.2.stars", 1);
    store->SetInt("level.2.stars", 2);
    // Quotes and SQL inside a key must come back as plain text. The next keys add non-ASCII
    // letters, an empty key and both ends of the int range.
    store->SetInt("it's \"quoted\"; DROP TABLE store;--", -1);
    store->SetInt("ключ ünïcode", INT_MAX);
    store->SetInt("", INT_MIN);
    store->SetInt(withNul, 42);
    store->SetInt("gone", 9);
    store->DeleteKey("gone");
  }
  const std::map<std::string, int> expected{
      {"level.1.stars", 3},      {"level.2.stars", 2}, {"it's \"quoted\"; DROP TABLE store;--", -1},
      {"ключ ünïcode", INT_MAX}, {"", INT_MIN},        {withNul, 42}};
  {
    auto store = Reopen();
    EXPECT_EQ(store->All(), expected);
    EXPECT_TRUE(store->HasKey(withNul));
    // This would be true if the key were cut off at its NUL on the way to the file.
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_FALSE(store->HasKey("gone"));
    store->DeleteAll();
  }
  {
    auto store = Reopen();
    EXPECT_TRUE(store->All().empty());
    store->SetInt("after.reset", 1);
  }
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"after.reset", 1}}));
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(StoreFileTest, WritesSurviveSigkill) {
  INKFALL_SKIP_UNDER_NODE("a killed child process needs fork");
  {
    // These two values are closed in the normal way, so the killed child has something to
    // overwrite and something to delete.
    auto store = SqliteStore::Open(file_);
    store->SetInt("kept", 1);
    store->SetInt("deleted", 2);
  }
  KillAfter(file_, [](Store& store) {
    store.SetInt("kept", 10);
    store.DeleteKey("deleted");
    store.SetInt("new", 3);
  });
  // An ASSERT inside KillAfter ends only that helper, so the test has to stop itself here.
  if (HasFatalFailure()) return;
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"kept", 10}, {"new", 3}}));
  EXPECT_TRUE(Log::Lines().empty());

  KillAfter(file_, [](Store& store) { store.DeleteAll(); });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Reopen()->All().empty());
}

struct Damage {
  const char* name;
  // Leaves something unusable at `file`.
  std::function<void(const fs::path& file)> make;
  // Whether the set-aside copy must hold the same bytes (a directory has none).
  bool keepsBytes = true;
};

// As with the store kinds, failures show the case name.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public StoreFileTest, public ::testing::WithParamInterface<Damage> {};

// A real store with enough keys to span several pages, all merged into the main file.
void MakeFullStore(const fs::path& file) {
  // Opening creates the table, and the temporary store closes again at the end of the statement.
  // The SQL then adds 300 rows with i from 0 to 299; "level.150.stars" for example gets 150 % 4 =
  // 2.
  SqliteStore::Open(file);
  RunSql(file,
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)"
         " INSERT INTO store SELECT 'level.' || i || '.stars', i % 4 FROM n;");
}

// Binary contents are compared without printing them.
bool SameBytes(const fs::path& file, const std::string& bytes) { return ReadBytes(file) == bytes; }

TEST_P(DamagedFileTest, IsSetAsideWithOneLogLineAndPlayGoesOn) {
  // The cases write straight to the file, without a store that would create the directories for
  // them.
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  if (HasFatalFailure()) return;
  // Must be read before the store opens, because opening moves the file away. For the directory
  // case it is empty and not compared.
  const std::string before = ReadBytes(file_);
  Log::Clear();

  {
    auto store = SqliteStore::Open(file_);
    ASSERT_EQ(Log::Lines().size(), 1u);
    const LogLine& line = Log::Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    // The line must name both the damaged file and the place it was moved to, so that a player can
    // find the old data.
    EXPECT_NE(line.text.find(file_.string() + "' is damaged"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(Aside(1).string()), std::string::npos) << line.text;
    EXPECT_TRUE(fs::exists(Aside(1)));
    if (GetParam().keepsBytes) {
      EXPECT_TRUE(SameBytes(Aside(1), before));
    }

    EXPECT_TRUE(store->IsPersistent());
    // Nothing is carried over, even where part of the old rows might still be readable.
    EXPECT_TRUE(store->All().empty());
    store->SetInt("fresh", 5);
  }
  Log::Clear();
  // The replacement is a normal store: its value is there and opening it again reports nothing.
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"fresh", 5}}));
  EXPECT_TRUE(Log::Lines().empty());
}

// The cases run from files that are no database, through databases cut short or overwritten, to
// sound databases with the wrong tables, and end with a directory. For that one the byte
// comparison is turned off.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFileTest,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& f) {
                 // The bytes look random but come from a fixed formula, so every run tests the
                 // same file.
                 std::string bytes(8192, '\0');
                 for (size_t i = 0; i < bytes.size(); ++i)
                   bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
                 WriteBytes(f, bytes);
               }},
        Damage{"TextFile", [](const fs::path& f) { WriteBytes(f, "level.1.stars = 3\n"); }},
        Damage{"TruncatedHeader",
               [](const fs::path& f) {
                 MakeFullStore(f);
                 // SQLite's file header takes 100 bytes, so 60 leaves not even that complete.
                 fs::resize_file(f, 60);
               }},
        Damage{"TruncatedPages",
               [](const fs::path& f) {
                 MakeFullStore(f);
                 // The header survives, but it describes more pages than the file still has.
                 fs::resize_file(f, fs::file_size(f) / 2);
               }},
        Damage{"ScribbledPage",
               [](const fs::path& f) {
                 MakeFullStore(f);
                 std::string bytes = ReadBytes(f);
                 // With pages of 4096 bytes this spares the first page and the first 8 bytes of
                 // the second, and overwrites the rest of the second up to byte 8191.
                 for (size_t i = 4096 + 8; i < 8192; ++i) bytes[i] = static_cast<char>(i * 7);
                 WriteBytes(f, bytes);
               }},
        Damage{"KeysOutOfOrder",
               [](const fs::path& f) {
                 MakeFullStore(f);
                 std::string bytes = ReadBytes(f);
                 // "level." is 6 characters long, so offset 6 is the number, and "level.150.stars"
                 // becomes "level.000.stars". The length stays the same, which leaves the page
                 // layout intact and only the sort order wrong.
                 const size_t at = bytes.find("level.150.stars");
                 ASSERT_NE(at, std::string::npos);
                 bytes.replace(at + 6, 3, "000");
                 WriteBytes(f, bytes);
               }},
        Damage{"WrongColumns",
               [](const fs::path& f) {
                 // A sound database with a table of the right name but other columns must not be
                 // taken for a store.
                 RunSql(f,
                        "CREATE TABLE store (key TEXT, value TEXT, extra BLOB);"
                        "INSERT INTO store VALUES ('a', 'b', NULL);");
               }},
        Damage{"SomeOtherDatabase",
               [](const fs::path& f) { RunSql(f, "CREATE TABLE scores (who TEXT, points INT);"); }},
        Damage{"DirectoryInItsPlace",
               [](const fs::path& f) { fs::create_directories(f / "inside"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, EachDamagedCopyGetsItsOwnName) {
  fs::create_directories(file_.parent_path());
  WriteBytes(file_, "first damaged file");
  // This open moves the first file aside and starts a new store, which closes at the end of the
  // statement. The next line can then replace a file that is no longer in use.
  SqliteStore::Open(file_)->SetInt("between", 1);
  WriteBytes(file_, "second damaged file");
  Log::Clear();

  EXPECT_TRUE(SqliteStore::Open(file_)->All().empty());
  EXPECT_TRUE(SameBytes(Aside(1), "first damaged file"));
  EXPECT_TRUE(SameBytes(Aside(2), "second damaged file"));
  // The log was cleared after the first file was handled, so this single line belongs to the
  // second.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].text.find(Aside(2).string()), std::string::npos);
}

// A killed run leaves its unmerged writes in the -wal file beside the store. If the store itself
// is then found damaged, the set-aside copy must keep that log, untouched, under its new name.
TEST_F(StoreFileTest, DamagedStoreTakesItsWriteLogAlong) {
  INKFALL_SKIP_UNDER_NODE("a killed child process needs fork");
  fs::create_directories(file_.parent_path());
  MakeFullStore(file_);
  // The value exists only in the write log, since the killed child had no chance to merge it.
  KillAfter(file_, [](Store& store) { store.SetInt("level.0.stars", 9); });
  if (HasFatalFailure()) return;
  const fs::path wal = file_.string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  // Taken before the store opens, as the log is expected to move together with its file.
  const std::string walBytes = ReadBytes(wal);
  // Keep the header page, scribble over the rest of the main file.
  std::string bytes = ReadBytes(file_);
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  WriteBytes(file_, bytes);
  Log::Clear();

  {
    auto store = SqliteStore::Open(file_);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->All().empty());
    store->SetInt("fresh", 1);
  }
  // The suffix goes after the new name because SQLite looks for a log at the database's path plus
  // "-wal".
  EXPECT_TRUE(SameBytes(Aside(1).string() + "-wal", walBytes));
  EXPECT_EQ(Log::Lines().size(), 1u);
  // "level.0.stars" must not come back: the old log may not be applied to the new file.
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"fresh", 1}}));
}

TEST_F(StoreFileTest, EntriesThatAreNotWholeNumbersReadAsUnset) {
  fs::create_directories(file_.parent_path());
  // The table has the columns a store expects, so only the values are at fault. SQLite keeps
  // 'abc', 1.5 and the blob as they are in an INTEGER column, and 1099511627776 is a whole number
  // too large for an int.
  RunSql(file_,
         "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
         "INSERT INTO store VALUES ('good', 7), ('text', 'abc'), ('real', 1.5),"
         " ('too.big', 1099511627776), ('blob', x'01');");
  {
    auto store = SqliteStore::Open(file_);
    EXPECT_EQ(store->All(), (std::map<std::string, int>{{"good", 7}}));
    EXPECT_EQ(store->GetInt("too.big"), 0);
    // Four entries are unusable, yet they share one warning.
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
    // The rest of the player's progress is fine: the file stays where it is.
    EXPECT_FALSE(fs::exists(Aside(1)));
    // Writing to such a key replaces the bad entry, so it reads normally after the reopen.
    store->SetInt("text", 3);
  }
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"good", 7}, {"text", 3}}));
}

TEST_F(StoreFileTest, NoUsablePlaceFallsBackToMemory) {
  // A regular file where the data directory should be: nothing can be created below it.
  WriteBytes(temp_.path() / "data", "not a directory");
  auto store = SqliteStore::Open(file_);
  // Opening still gives a working store, only one that will not outlive the run.
  EXPECT_FALSE(store->IsPersistent());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(Log::Lines()[0].text.find(file_.string()), std::string::npos) << Log::Lines()[0].text;

  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("b");
  EXPECT_EQ(store->All(), (std::map<std::string, int>{{"a", 1}}));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  // Changes made in memory add no further lines to the one from opening.
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(ReadBytes(temp_.path() / "data"), "not a directory");
}

// Where the file lives goes wrong, not what it holds: the file must stay exactly as it is, play
// goes on in memory with one warning, and the next start with the problem gone finds every value.
struct FaultCase {
  const char* name;
  testing::FileFault fault;
  // Whether the values already stored can still be read while the fault lasts.
  bool readable;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// Runs each fault against a file that already holds good values.
class StoreFaultTest : public StoreFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StoreFaultTest, KeepsTheFileAndPlaysOnInMemory) {
  const std::map<std::string, int> saved{{"level.1.stars", 3}, {"level.2.stars", 2}, {"sound", 0}};
  {
    auto store = SqliteStore::Open(file_);
    for (const auto& [k, v] : saved) store->SetInt(k, v);
  }
  // Read after the store has closed, so that later differences can come only from the run with the
  // fault.
  const std::string before = ReadBytes(file_);
  ASSERT_FALSE(before.empty());
  Log::Clear();
  {
    // Declared before the store, so the failing file layer is still there when the store closes.
    testing::FailingVfs vfs;
    vfs.Set(GetParam().fault);
    auto store = SqliteStore::Open(file_);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning) << Log::Lines()[0].text;
    // A fault of the disk must not be reported as damage, since that would move good progress
    // away.
    EXPECT_EQ(Log::Lines()[0].text.find("damaged"), std::string::npos) << Log::Lines()[0].text;
    if (GetParam().readable) {
      EXPECT_EQ(store->All(), saved);
    }
    // The fault lasts until this store is closed, so the value lives only in memory and is absent
    // from the reopened file.
    store->SetInt("level.3.stars", 1);
    EXPECT_EQ(store->GetInt("level.3.stars"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(Aside(1)));
  EXPECT_TRUE(SameBytes(file_, before));
  Log::Clear();
  EXPECT_EQ(Reopen()->All(), saved);
  EXPECT_TRUE(Log::Lines().empty());
}

// The last column is false for IoError and NoPermission, where the old values cannot be read while
// the fault lasts and so are not compared.
INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultTest,
    ::testing::Values(FaultCase{"DiskFull", testing::FileFault::DiskFull, true},
                      FaultCase{"IoError", testing::FileFault::IoError, false},
                      FaultCase{"ReadOnly", testing::FileFault::ReadOnly, true},
                      FaultCase{"Locked", testing::FileFault::Locked, true},
                      FaultCase{"NoPermission", testing::FileFault::NoPermission, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Here no file exists when the fault strikes, so there are no old values to protect.
TEST_F(StoreFileTest, FirstStartOnAFullDiskLeavesNothingAside) {
  {
    testing::FailingVfs vfs;
    vfs.Set(testing::FileFault::DiskFull);
    auto store = SqliteStore::Open(file_);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  }
  EXPECT_FALSE(fs::exists(Aside(1)));
  Log::Clear();
  auto store = Reopen();
  // Whatever the failed start left behind must not count as damage: the next start opens normally
  // and logs nothing.
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(Log::Lines().empty());
}

// The disk fills up during play: the write is kept for this run, one line says so, and what was
// saved before stays saved.
TEST_F(StoreFileTest, DiskFillingUpMidRunKeepsWhatWasSaved) {
  // Put in place without a fault before the store opens, because a SQLite connection keeps the
  // file layer it was opened with.
  testing::FailingVfs vfs;
  auto store = SqliteStore::Open(file_);
  store->SetInt("level.1.stars", 3);
  vfs.Set(testing::FileFault::DiskFull);
  store->SetInt("level.2.stars", 2);
  store->SetInt("level.3.stars", 1);
  EXPECT_EQ(store->GetInt("level.2.stars"), 2);
  // Two writes failed, but only the first is reported.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].text.find("could not save"), std::string::npos);
  vfs.Set(testing::FileFault::None);
  store.reset();
  EXPECT_FALSE(fs::exists(Aside(1)));
  EXPECT_EQ(Reopen()->GetInt("level.1.stars"), 3);
}

// The file can't be written for a while, then can again: the changes made meanwhile wait and
// the first try after the fault writes them all, in order, each key's last value winning. One
// warning when the writes start to wait, one line when they are written.
struct PendingCase {
  const char* name;
  testing::FileFault fault;
  bool atOpen;  // the fault is there when the store opens, else it comes during play
};

void PrintTo(const PendingCase& c, std::ostream* out) { *out << c.name; }

// Each case runs the same changes, with the fault either present at opening or arriving later.
class PendingWriteTest : public StoreFileTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingWriteTest, WaitingChangesReachTheFileOnceTheFaultIsGone) {
  {
    auto store = Reopen();
    store->SetInt("a", 1);
    store->SetInt("gone", 1);
  }
  Log::Clear();
  testing::FailingVfs vfs;
  // Declared after the file layer, so it is destroyed first if the test stops early.
  std::unique_ptr<SqliteStore> store;
  // Only one of the two opens runs: before the fault is set for a case during play, after it for a
  // case at opening.
  if (!GetParam().atOpen) store = Reopen();
  vfs.Set(GetParam().fault);
  if (GetParam().atOpen) store = Reopen();
  // The file holds a = 1 and gone = 1. These four changes end in a = 2 and b = 3 without gone.
  // They touch both saved keys, so the expected map is the same even when the old values could not
  // be read.
  store->SetInt("b", 1);
  store->SetInt("a", 2);
  store->DeleteKey("gone");
  store->SetInt("b", 3);
  // Failed retries must keep the changes and stay silent, which the single log line checked below
  // proves.
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(store->RetryPending());
  const std::map<std::string, int> after{{"a", 2}, {"b", 3}};
  EXPECT_TRUE(store->HasPending());
  EXPECT_EQ(store->All(), after);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning) << Log::Lines()[0].text;

  vfs.Set(testing::FileFault::None);
  EXPECT_TRUE(store->RetryPending());
  EXPECT_FALSE(store->HasPending());
  // A store that opened under the fault also becomes persistent once its changes are written.
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->All(), after);
  ASSERT_EQ(Log::Lines().size(), 2u);
  EXPECT_EQ(Log::Lines()[1].level, LogLevel::Info) << Log::Lines()[1].text;
  store->SetInt("c", 4);  // written at once again, with nothing to say
  EXPECT_EQ(Log::Lines().size(), 2u);
  store.reset();
  EXPECT_FALSE(fs::exists(Aside(1)));
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"a", 2}, {"b", 3}, {"c", 4}}));
}

// Each fault but NoPermission is tried both ways; that one appears only at opening.
INSTANTIATE_TEST_SUITE_P(
    Faults, PendingWriteTest,
    ::testing::Values(PendingCase{"DiskFull", testing::FileFault::DiskFull, false},
                      PendingCase{"DiskFullAtOpen", testing::FileFault::DiskFull, true},
                      PendingCase{"IoError", testing::FileFault::IoError, false},
                      PendingCase{"IoErrorAtOpen", testing::FileFault::IoError, true},
                      PendingCase{"ReadOnly", testing::FileFault::ReadOnly, false},
                      PendingCase{"ReadOnlyAtOpen", testing::FileFault::ReadOnly, true},
                      PendingCase{"Locked", testing::FileFault::Locked, false},
                      PendingCase{"LockedAtOpen", testing::FileFault::Locked, true},
                      PendingCase{"NoPermissionAtOpen", testing::FileFault::NoPermission, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The waiting changes keep their order: what came after a removal of everything survives it.
TEST_F(StoreFileTest, WaitingChangesKeepTheirOrderAroundARemovalOfEverything) {
  testing::FailingVfs vfs;
  auto store = Reopen();
  store->SetInt("old", 1);
  vfs.Set(testing::FileFault::DiskFull);
  // In order, the removal takes "old" from the file and "before" from the waiting changes, and
  // "after" is set later. Writing the removal last would lose "after" as well.
  store->SetInt("before", 2);
  store->DeleteAll();
  store->SetInt("after", 3);
  store->DeleteKey("never.set");
  vfs.Set(testing::FileFault::None);
  EXPECT_TRUE(store->RetryPending());
  store.reset();
  EXPECT_EQ(Reopen()->All(), (std::map<std::string, int>{{"after", 3}}));
}

// Waiting changes are tried again at the next write, at a scene change, every few seconds and
// as the game closes; what reached the file is read back by a second store beside the first.
TEST_F(StoreFileTest, WaitingChangesAreTriedAgainAtEveryChance) {
  // What the file holds once the waiting changes are written: a was saved as 1 and then changed to
  // 3, and b was set to 2.
  const std::map<std::string, int> waited{{"a", 3}, {"b", 2}};
  const struct {
    const char* when;
    std::function<void(Engine&)> chance;
    std::map<std::string, int> saved;  // empty: read after the game closed
  } cases[] = {
      {"the next write",
       [](Engine& e) { e.store().SetInt("c", 4); },
       {{"a", 3}, {"b", 2}, {"c", 4}}},
      {"a scene change",
       [](Engine& e) {
         // A scene without objects is enough, since only the change of scene matters.
         e.LoadSceneJson(Json{{"objects", Json::array()}}, "Next", "next.json");
       },
       waited},
      {"every few seconds",
       [](Engine& e) { e.RunFrames(static_cast<int>(Engine::kStoreRetrySeconds * 60.0f) + 1); },
       waited},
      {"the game closing", [](Engine&) {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    // Removes the file of the case before, which would already hold the expected values.
    fs::remove_all(temp_.path() / "data");
    // Declared before the engine, so it outlives the store that the engine owns.
    testing::FailingVfs vfs;
    auto engine = std::make_unique<Engine>(EngineConfig{});
    engine->SetStore(SqliteStore::Open(file_));
    engine->store().SetInt("a", 1);
    vfs.Set(testing::FileFault::DiskFull);
    engine->store().SetInt("b", 2);
    engine->store().SetInt("a", 3);
    EXPECT_TRUE(engine->store().HasPending());
    vfs.Set(testing::FileFault::None);
    c.chance(*engine);
    // For the cases with a chance during play the file is read while the engine still runs, so
    // closing cannot be what wrote the changes.
    if (!c.saved.empty()) {
      EXPECT_FALSE(engine->store().HasPending());
      EXPECT_EQ(Reopen()->All(), c.saved);
    }
    // Closing is the last chance, and in the final case the only one.
    engine.reset();
    if (c.saved.empty()) {
      EXPECT_EQ(Reopen()->All(), waited);
    }
  }
}

// The environment belongs to the whole process, so the variables are saved before each test and
// put back after it.
class DataDirTest : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"INKFALL_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // An optional keeps an unset variable apart from an empty one, and the copy stays valid when
      // the variable is changed later.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Relies on saved_ having the same order as kNames.
    for (size_t i = 0; i < saved_.size(); ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataDirTest, FollowsTheEnvironment) {
  struct Case {
    std::optional<std::string> inkfall, xdg, home;
    fs::path expected;
  };
  // The first variable is used as it stands, while the other two get a subdirectory added. An
  // empty value counts as unset, and a relative XDG_DATA_HOME is passed over in favour of HOME.
  const Case cases[] = {
      {"/games/ink", "/xdg", "/home/p", "/games/ink"},
      {"", "/xdg", "/home/p", "/xdg/inkfall"},
      {std::nullopt, "/xdg", "/home/p", "/xdg/inkfall"},
      {std::nullopt, "", "/home/p", "/home/p/.local/share/inkfall"},
      {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/inkfall"},
      {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/inkfall"},
  };
  for (const Case& c : cases) {
    // All three are set in each round, so no value from the row before or from the real
    // environment gets in.
    Set("INKFALL_DATA_DIR", c.inkfall);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), c.expected)
        << c.inkfall.value_or("(unset)") << " " << c.xdg.value_or("(unset)");
  }
  EXPECT_EQ(ProgressFile("/games/ink"), fs::path("/games/ink/progress.sqlite"));
}

// The browser build makes each commit durable from this hook: it must see every write that
// reached the file, and nothing that did not.
TEST_F(StoreFileTest, AfterCommitRunsOncePerWriteThatReachedTheFile) {
  int commits = 0;
  // The hook refers to the counter, which is declared first so that it outlives the store.
  auto store = SqliteStore::Open(file_, [&] { ++commits; });
  // Creating the new file is not reported as a write.
  EXPECT_EQ(commits, 0);
  store->SetInt("2", 1);
  store->SetInt("Star1", 3);
  EXPECT_EQ(commits, 2);
  store->SetInt("2", 1);          // same value: no write
  store->DeleteKey("never.set");  // nothing to remove
  EXPECT_EQ(commits, 2);
  store->DeleteKey("Star1");
  // "2" is still stored at this point, so there is something to remove. With the single delete
  // before it, the count goes from 2 to 4.
  store->DeleteAll();
  EXPECT_EQ(commits, 4);
}

}  // namespace
}  // namespace engine
