#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
// fresh file. Anything else that stops the file from being used or written (a full disk, a
// read-only file or folder, a lock, missing permissions, an I/O error) leaves it untouched: one
// warning, the values stay readable in memory and the writes wait, in order, each key's last
// value winning. They are tried again at the next write, at RetryPending (the engine calls it at
// every scene change and every few seconds while writes wait) and when the store closes; the
// first try that gets through writes them all in one transaction and says so in one line.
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
  bool RetryPending() override { return WritePending(0); }
  bool HasPending() const override { return !pending_.empty(); }

  const std::filesystem::path& File() const { return file_; }
  // False while the file could not be opened (writes wait for it).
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

  // A change made in memory that has not reached the file yet.
  struct PendingWrite {
    enum class Kind { Set, Delete, DeleteAll } kind;
    std::string key;
    int value = 0;
  };

  void OpenOrRecover();
  OpenResult TryOpen(std::string& problem, int busyTimeoutMs);
  bool SetAside(std::filesystem::path& movedTo, std::string& problem) const;
  void ReadUntouched();
  void Close();
  // Queues a change, dropping an earlier one of the same key, and tries to write.
  void Write(PendingWrite change);
  // Every waiting change in one transaction, waiting up to busyTimeoutMs on a lock; reopens the
  // file first where it could not be opened. Logs the first failure of a run of failures and
  // the write that ends it.
  bool WritePending(int busyTimeoutMs);
  bool Reopen(int busyTimeoutMs, std::string& error);
  bool RunPending(std::string& error);
  void ApplyPendingToValues();
  static std::string Describe(const PendingWrite& change);

  std::filesystem::path file_;
  std::map<std::string, int> values_;
  std::vector<PendingWrite> pending_;
  bool writeFailing_ = false;  // the last try failed, and said so
  std::function<void()> afterCommit_;
  bool valuesRead_ = false;
  // Statements are declared after the connection so they are finalized before it closes.
  DbPtr db_;
  StatementPtr upsert_;
  StatementPtr deleteOne_;
  StatementPtr deleteAll_;
};

}  // namespace engine
