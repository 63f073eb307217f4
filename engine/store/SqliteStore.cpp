#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 1000;
constexpr int kMaxSetAsideCopies = 1000;
const char* const kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::filesystem::path& path) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + s + "'" at -O3.
  std::string q = "'";
  q += path.string();
  q += '\'';
  return q;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path out = path;
  out += suffix;
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string ColumnText(sqlite3_stmt& statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(&statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(&statement, column)))
              : std::string();
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

using QueryStatement = std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)>;

void Finalize(sqlite3_stmt* statement) { sqlite3_finalize(statement); }

// A query that runs once during open.
struct Query {
  QueryStatement statement{nullptr, &Finalize};
  int rc = SQLITE_OK;

  Query(sqlite3& db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(&db, sql, -1, &raw, nullptr);
    statement.reset(raw);
  }
  // True while there is a row; rc holds the error once it returns false.
  bool Step() {
    if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return rc == SQLITE_ROW;
  }
  bool Failed() const { return rc != SQLITE_OK && rc != SQLITE_ROW; }
};

// Only SQLite's own verdict that the file's bytes are bad counts as damage. A full disk, a
// read-only file or folder, a lock held by another copy of the game, missing permissions or an
// I/O error are about where the file lives, not what it holds: the file must stay untouched, or
// the next start with space again would find the progress gone.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::symlink_status(path, ec));
}

std::string ErrorText(sqlite3& db, int rc) {
  const char* message = sqlite3_errmsg(&db);
  return message && message[0] ? message : sqlite3_errstr(rc);
}

// The store table as this game creates it: two columns, key the primary key. `rc` is SQLite's
// error when the columns could not be read at all.
bool HasOurColumns(sqlite3& db, std::string& problem, int& rc) {
  Query columns(db, "PRAGMA table_info(store)");
  int count = 0;
  bool keyOk = false;
  bool valueOk = false;
  while (columns.Step()) {
    ++count;
    const std::string name = ColumnText(*columns.statement, 1);
    const std::string type = Lower(ColumnText(*columns.statement, 2));
    const int pk = sqlite3_column_int(columns.statement.get(), 5);
    if (name == "key" && type == "text" && pk == 1) keyOk = true;
    if (name == "value" && type == "integer" && pk == 0) valueOk = true;
  }
  if (columns.Failed()) {
    problem = ErrorText(db, columns.rc);
    rc = columns.rc;
    return false;
  }
  if (count != 2 || !keyOk || !valueOk) {
    problem = "its store table has the wrong columns";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file,
                                               std::function<void()> afterCommit) {
  auto store = std::make_unique<SqliteStore>(OpenKey{}, file);
  store->afterCommit_ = std::move(afterCommit);
  return store;
}

SqliteStore::SqliteStore(OpenKey, const std::filesystem::path& file) : file_(file) {
  OpenOrRecover();
}

SqliteStore::~SqliteStore() {
  // The last try, as the game closes.
  const size_t waiting = pending_.size();
  if (waiting > 0 && !WritePending(kBusyTimeoutMs)) {
    Log::error("store: " + std::to_string(waiting) + " change(s) could not be saved to " +
               Quoted(file_) + " before the game closed");
  }
  Close();
}

void SqliteStore::Close() {
  upsert_.reset();
  deleteOne_.reset();
  deleteAll_.reset();
  db_.reset();
}

void SqliteStore::OpenOrRecover() {
  if (file_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
  }
  std::string problem;
  const OpenResult result = TryOpen(problem, kBusyTimeoutMs);
  if (result == OpenResult::Ok) return;

  const std::string lost = "; progress this run will not be kept";
  if (result == OpenResult::Unusable) {
    // The file stays as it is; whatever could be read from it stays readable for this run, and
    // changes wait for the file (this warning stands for their first failed try).
    Close();
    if (!valuesRead_ && Exists(file_)) ReadUntouched();
    Log::warning("store: progress file " + Quoted(file_) + " can't be used (" + problem +
                 "); changes are kept and saved once it can be");
    writeFailing_ = true;
    return;
  }

  Close();
  values_.clear();
  const std::string damaged =
      "store: progress file " + Quoted(file_) + " is damaged (" + problem + ")";
  std::filesystem::path movedTo;
  std::string moveProblem;
  if (!SetAside(movedTo, moveProblem)) {
    Log::error(damaged + " and could not be set aside (" + moveProblem + ")" + lost);
    return;
  }
  std::string freshProblem;
  if (TryOpen(freshProblem, kBusyTimeoutMs) == OpenResult::Ok) {
    Log::error(damaged + "; set aside as " + Quoted(movedTo) + ", starting with fresh progress");
    return;
  }
  Close();
  values_.clear();
  Log::error(damaged + "; set aside as " + Quoted(movedTo) + ", but no fresh file could be made (" +
             freshProblem + ")" + lost);
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& problem, int busyTimeoutMs) {
  const bool existed = Exists(file_);
  const OpenResult onDamage = existed ? OpenResult::Damaged : OpenResult::Unusable;
  // A folder where the file belongs can never be opened, whatever the disk's state: it goes
  // aside like a damaged file (a rename keeps all it holds).
  if (IsDirectory(file_)) {
    problem = "a folder is in its place";
    return OpenResult::Damaged;
  }
  sqlite3* raw = nullptr;
  const int openRc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (openRc != SQLITE_OK) {
    problem = db ? ErrorText(*db, openRc) : sqlite3_errstr(openRc);
    return IsDamage(openRc) ? onDamage : OpenResult::Unusable;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), busyTimeoutMs);
  // Until the file proves to be ours, closing must not merge its -wal into it: a damaged file is
  // set aside exactly as it was found.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  auto fail = [&](int rc) {
    problem = ErrorText(*db, rc);
    return IsDamage(rc) ? onDamage : OpenResult::Unusable;
  };

  // Only reads until the file is known to be ours: a healthy file that merely can't be written
  // must never be set aside.
  {
    // The full check, not quick_check: only it finds keys out of order, which would let a write
    // add a second row for a key instead of replacing it. The file is small; this takes a moment.
    Query check(*db, "PRAGMA integrity_check(1)");
    if (check.Step() && ColumnText(*check.statement, 0) != "ok") {
      problem = "failed its check: " + ColumnText(*check.statement, 0);
      return onDamage;
    }
    if (check.Failed()) return fail(check.rc);
  }
  bool hasStoreTable = false;
  int tableCount = 0;
  {
    // The tables as SQLite itself reads the schema (it goes by the CREATE text, not the type
    // column, and names are case-blind): a file SQLite can use is read, never passed over.
    Query tables(*db, "SELECT name FROM pragma_table_list WHERE schema = 'main'");
    while (tables.Step()) {
      const std::string name = Lower(ColumnText(*tables.statement, 0));
      if (name.rfind("sqlite_", 0) == 0) continue;
      ++tableCount;
      if (name == "store") hasStoreTable = true;
    }
    if (tables.Failed()) return fail(tables.rc);
  }
  if (!hasStoreTable && tableCount > 0) {
    problem = "it holds other tables and no store table";
    return onDamage;
  }
  if (hasStoreTable) {
    int columnsRc = SQLITE_OK;
    if (!HasOurColumns(*db, problem, columnsRc))
      return columnsRc == SQLITE_OK || IsDamage(columnsRc) ? onDamage : OpenResult::Unusable;
    std::map<std::string, int> loaded;
    int skipped = 0;
    Query rows(*db, "SELECT key, value FROM store");
    while (rows.Step()) {
      sqlite3_stmt& row = *rows.statement;
      const sqlite3_int64 value = sqlite3_column_int64(&row, 1);
      if (sqlite3_column_type(&row, 0) != SQLITE_TEXT ||
          sqlite3_column_type(&row, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
        ++skipped;
        continue;
      }
      loaded[ColumnText(row, 0)] = static_cast<int>(value);
    }
    if (rows.Failed()) return fail(rows.rc);
    values_ = std::move(loaded);
    valuesRead_ = true;
    if (skipped > 0) {
      Log::warning("store: progress file " + Quoted(file_) + " has " + std::to_string(skipped) +
                   " entries that are not whole numbers; they read as unset");
    }
  }

  if (!hasStoreTable) valuesRead_ = true;
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    problem = "the file is read-only";
    return OpenResult::Unusable;
  }
  // See the header for why WAL with synchronous=FULL. Where WAL isn't available the default
  // journal with synchronous=FULL still commits every write before returning.
  const char* setup =
      "PRAGMA journal_mode = WAL;"
      "PRAGMA synchronous = FULL;"
      "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
      " WITHOUT ROWID;";
  if (const int rc = sqlite3_exec(db.get(), setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return fail(rc);
  }

  const auto prepare = [&](const char* sql, StatementPtr& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc;
  };
  StatementPtr upsert;
  StatementPtr deleteOne;
  StatementPtr deleteAll;
  for (const auto& [sql, out] : {std::pair<const char*, StatementPtr*>{
                                     "INSERT INTO store (key, value) VALUES (?1, ?2)"
                                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                     &upsert},
                                 {"DELETE FROM store WHERE key = ?1", &deleteOne},
                                 {"DELETE FROM store", &deleteAll}}) {
    if (const int rc = prepare(sql, *out); rc != SQLITE_OK) return fail(rc);
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db_ = std::move(db);
  upsert_ = std::move(upsert);
  deleteOne_ = std::move(deleteOne);
  deleteAll_ = std::move(deleteAll);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  return OpenResult::Ok;
}

// The store's rows read straight from the main file, with no locks, no log and nothing written
// beside it: for a file that can't be opened the normal way (a full disk can't make the shared
// memory file a logged file needs). Writes a killed run left in the log are not seen, but the log
// stays for the next start.
void SqliteStore::ReadUntouched() {
  std::string uri = "file:";
  for (const char c : file_.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* const kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return;
  std::map<std::string, int> loaded;
  Query rows(*db, "SELECT key, value FROM store");
  while (rows.Step()) {
    sqlite3_stmt& row = *rows.statement;
    const sqlite3_int64 value = sqlite3_column_int64(&row, 1);
    if (sqlite3_column_type(&row, 0) == SQLITE_TEXT &&
        sqlite3_column_type(&row, 1) == SQLITE_INTEGER && value >= INT_MIN && value <= INT_MAX)
      loaded[ColumnText(row, 0)] = static_cast<int>(value);
  }
  if (!rows.Failed()) values_ = std::move(loaded);
}

bool SqliteStore::SetAside(std::filesystem::path& movedTo, std::string& problem) const {
  for (int n = 1; n <= kMaxSetAsideCopies; ++n) {
    const std::filesystem::path candidate = WithSuffix(file_, ".damaged-" + std::to_string(n));
    bool taken = Exists(candidate);
    for (const char* suffix : kSidecarSuffixes)
      taken = taken || Exists(WithSuffix(candidate, suffix));
    if (taken) continue;

    std::error_code ec;
    std::filesystem::rename(file_, candidate, ec);
    if (ec) {
      problem = ec.message();
      return false;
    }
    // The -wal holds the damaged copy's last writes and must stay with it. One that can't be
    // moved is removed rather than left for the fresh file to trip over.
    for (const char* suffix : kSidecarSuffixes) {
      const std::filesystem::path sidecar = WithSuffix(file_, suffix);
      if (!Exists(sidecar)) continue;
      std::filesystem::rename(sidecar, WithSuffix(candidate, suffix), ec);
      if (ec) std::filesystem::remove(sidecar, ec);
    }
    movedTo = candidate;
    return true;
  }
  problem = "too many damaged copies already";
  return false;
}

std::string SqliteStore::Describe(const PendingWrite& change) {
  switch (change.kind) {
    case PendingWrite::Kind::Set:
      return "'" + change.key + "'";
    case PendingWrite::Kind::Delete:
      return "the removal of '" + change.key + "'";
    case PendingWrite::Kind::DeleteAll:
      break;
  }
  return "the removal of all progress";
}

void SqliteStore::Write(PendingWrite change) {
  // Only each key's last change needs to reach the file; a removal of everything makes every
  // change before it moot.
  if (change.kind == PendingWrite::Kind::DeleteAll) {
    pending_.clear();
  } else {
    std::erase_if(pending_, [&](const PendingWrite& w) {
      return w.kind != PendingWrite::Kind::DeleteAll && w.key == change.key;
    });
  }
  pending_.push_back(std::move(change));
  // Once a try has failed, later ones never wait on a lock: a frame does not stall for each.
  WritePending(writeFailing_ ? 0 : kBusyTimeoutMs);
}

bool SqliteStore::WritePending(int busyTimeoutMs) {
  if (pending_.empty()) return true;
  std::string error;
  bool written = false;
  if (db_ || Reopen(busyTimeoutMs, error)) {
    sqlite3_busy_timeout(db_.get(), busyTimeoutMs);
    written = RunPending(error);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  }
  if (!written) {
    // One line per run of failures: a full disk would otherwise log every write.
    if (!writeFailing_) {
      Log::warning("store: could not save " + Describe(pending_.back()) + " to " + Quoted(file_) +
                   " (" + error + "); keeping it and trying again");
    }
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) {
    Log::info("store: " + std::to_string(pending_.size()) + " waiting change(s) saved to " +
              Quoted(file_));
  }
  writeFailing_ = false;
  pending_.clear();
  if (afterCommit_) afterCommit_();
  return true;
}

bool SqliteStore::Reopen(int busyTimeoutMs, std::string& error) {
  if (file_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
  }
  // A file found damaged now stays where it is until the next start: it is only set aside there.
  const OpenResult result = TryOpen(error, busyTimeoutMs);
  // What the file holds now, with this run's changes on top.
  ApplyPendingToValues();
  if (result == OpenResult::Ok) return true;
  Close();
  return false;
}

void SqliteStore::ApplyPendingToValues() {
  for (const PendingWrite& w : pending_) {
    switch (w.kind) {
      case PendingWrite::Kind::Set:
        values_.insert_or_assign(w.key, w.value);
        break;
      case PendingWrite::Kind::Delete:
        values_.erase(w.key);
        break;
      case PendingWrite::Kind::DeleteAll:
        values_.clear();
        break;
    }
  }
}

// All waiting changes in order, in one transaction: the file has all of them or none.
bool SqliteStore::RunPending(std::string& error) {
  sqlite3& db = *db_;
  const auto rollback = [&] {
    if (!sqlite3_get_autocommit(&db)) sqlite3_exec(&db, "ROLLBACK", nullptr, nullptr, nullptr);
  };
  if (const int rc = sqlite3_exec(&db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    error = ErrorText(db, rc);
    rollback();
    return false;
  }
  for (const PendingWrite& w : pending_) {
    sqlite3_stmt* statement = deleteAll_.get();
    if (w.kind == PendingWrite::Kind::Set) {
      statement = upsert_.get();
      sqlite3_bind_int(statement, 2, w.value);
    } else if (w.kind == PendingWrite::Kind::Delete) {
      statement = deleteOne_.get();
    }
    if (w.kind != PendingWrite::Kind::DeleteAll)
      sqlite3_bind_text(statement, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = ErrorText(db, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
      rollback();
      return false;
    }
  }
  if (const int rc = sqlite3_exec(&db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    error = ErrorText(db, rc);
    rollback();
    return false;
  }
  return true;
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SqliteStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::map<std::string, int> SqliteStore::All() const { return values_; }

void SqliteStore::SetInt(const std::string& key, int value) {
  const auto it = values_.find(key);
  // Same value already in the file: skip the commit (and its fsync).
  if (it != values_.end() && it->second == value && pending_.empty()) return;
  values_.insert_or_assign(key, value);
  Write({PendingWrite::Kind::Set, key, value});
}

void SqliteStore::DeleteKey(const std::string& key) {
  // A file never opened may hold keys memory does not know.
  if (values_.erase(key) == 0 && pending_.empty() && db_) return;
  Write({PendingWrite::Kind::Delete, key, 0});
}

void SqliteStore::DeleteAll() {
  values_.clear();
  Write({PendingWrite::Kind::DeleteAll, {}, 0});
}

}  // namespace engine
