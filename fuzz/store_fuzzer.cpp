// The progress file: any bytes in its place must open (set aside when damaged, kept otherwise),
// take writes and keep them across a reopen, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the run, removed when the fuzzer exits.
class Folder {
 public:
  Folder() {
    // Memory-backed where there is one: every commit is an fsync.
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "inkfall-store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& TheFolder() {
  static const Folder folder;
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  Log::SetEcho(false);
  Log::Clear();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(TheFolder(), ec))
    fs::remove_all(entry.path(), ec);
  const fs::path file = TheFolder() / "progress.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = SqliteStore::Open(file);
    const auto all = store->All();
    if (!all.empty()) store->SetInt(all.begin()->first, 1);
    store->SetInt("fuzz.written", 7);
    store->DeleteKey("level.1.stars");
    // Only what reached the file must be there at the next start.
    if (!store->IsPersistent() || store->HasPending()) return 0;
  }
  auto again = SqliteStore::Open(file);
  if (again->GetInt("fuzz.written") != 7) __builtin_trap();
  return 0;
}
