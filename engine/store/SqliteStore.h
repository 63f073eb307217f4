#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's progress in one SQLite file: table `store (key TEXT PRIMARY KEY, value INTEGER)`.
//
// Every write is its own transaction, committed before the call returns. The file runs in WAL
// mode with synchronous=FULL: a commit is one append plus fsync of the log, so it survives the
// game being killed and also the machine losing power. Writes are rare (a level done, a setting
// changed) and a write of the value already stored is skipped, so the fsync costs nothing per
// frame.
//
// Reads come from an in-memory copy loaded at open, since game code asks every frame.
//
// A file SQLite finds damaged (corrupt, not a database, failing its check, not our table) is
// renamed to `<name>.damaged-<n>` next to it, one error line says so, and play goes on with a
// fresh file. Anything else that stops the file from being used (a full disk, a read-only file or
// folder, a lock, missing permissions, an I/O error) leaves it untouched: one warning, and the
// store keeps values in memory for this run only (IsPersistent() is false), with whatever could
// be read from the file.
class SqliteStore : public Store {
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  // Never fails: creates parent directories, recovers from a damaged file, falls back to memory.
  // afterCommit runs after every write that reached the file (where the file system itself is
  // not durable, as in the browser, it makes the commit last).
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                           std::function<void()> afterCommit = {});

  SqliteStore(OpenKey, const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::map<std::string, int> All() const override;

  const std::filesystem::path& File() const { return file_; }
  // False when writes only last until the game quits.
  bool IsPersistent() const { return db_ != nullptr; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
  using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  enum class OpenResult { Ok, Damaged, Unusable };

  void OpenOrRecover();
  OpenResult TryOpen(std::string& problem);
  bool SetAside(std::filesystem::path& movedTo, std::string& problem) const;
  void ReadUntouched();
  void Close();
  // Runs a prepared write; logs the first failure of a run of failures.
  void RunWrite(sqlite3_stmt& statement, const std::string& what);

  std::filesystem::path file_;
  std::map<std::string, int> values_;
  bool writeFailing_ = false;
  std::function<void()> afterCommit_;
  bool valuesRead_ = false;
  // Statements are declared after the connection so they are finalized before it closes.
  DbPtr db_;
  StatementPtr upsert_;
  StatementPtr deleteOne_;
  StatementPtr deleteAll_;
};

}  // namespace engine
