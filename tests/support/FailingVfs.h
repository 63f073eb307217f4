/*
 * Only the open call of the copied layer is replaced, so the other path-level functions stay the
 * real layer's own. Every file opened here carries a method table whose functions look up the
 * owner's current fault, then either return an SQLite error code or forward to the real file
 * stored right behind the wrapper. Because the fault is read on each call, a test can open a
 * database normally and break it halfway through. The object has to outlive the connections opened
 * through it, since their files point back to it.
 */
#pragma once
// A SQLite file layer for tests that fails on demand the way a full disk, a read-only file, a lock
// held elsewhere, missing permissions or a broken disk do, without root and without filling a real
// disk. While a FailingVfs exists it is SQLite's default layer, forwarding to the real one.
#include <sqlite3.h>

#include <cstring>

namespace engine::testing {

enum class FileFault {
  None,
  DiskFull,      // every write or growth: SQLITE_FULL, as on ENOSPC
  IoError,       // every read and write: an I/O error
  ReadOnly,      // files open read-only, new ones can't be made (read-only file or folder)
  Locked,        // another process holds the file's locks
  NoPermission,  // nothing may be opened
};

class FailingVfs {
 public:
  FailingVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    std::memcpy(&vfs_, real_, sizeof(vfs_));
    // A layer newer than version 3 may have members past the end of the struct copied here, so the
    // copy claims no more than 3.
    vfs_.iVersion = real_->iVersion < 3 ? real_->iVersion : 3;
    // SQLite allocates this many bytes per open file, so one block must hold the wrapper and the
    // real file after it. With a 16-byte File and a 120-byte real file it asks for 136.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.zName = "inkfall-failing";
    // The way back from the static Open to this object.
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingVfs() {
    // The real layer is registered again with the default flag so that it becomes the default
    // explicitly, whatever else is in SQLite's list.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite keeps the address of vfs_ while it is registered, so the object can't be copied.
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  // Takes effect on files already open as well, except for NoPermission, which only Open checks:
  // files opened earlier go on working under it.
  void Set(FileFault fault) { fault_ = fault; }
  FileFault fault() const { return fault_; }

 private:
  // SQLite sees only a sqlite3_file pointer and F casts it back, so base has to remain the first
  // member.
  struct File {
    sqlite3_file base;
    FailingVfs* owner;
    // The real file starts at the first byte after this struct, in the extra space szOsFile
    // reserved.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File& F(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static FileFault FaultOf(sqlite3_file* f) { return F(f).owner->fault_; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                  int* outFlags) {
    auto* self = static_cast<FailingVfs*>(vfs->pAppData);
    File& f = F(file);
    // SQLite calls xClose even after a failed open if pMethods is set. Leaving it null makes the
    // early error returns below end without a close on a real file that was never opened.
    f.base.pMethods = nullptr;
    f.owner = self;
    switch (self->fault_) {
      case FileFault::NoPermission:
        return SQLITE_CANTOPEN;
      case FileFault::ReadOnly:
        // An existing file asked for with read-write and create is opened read-only instead, while
        // a missing one fails because it would have to be created. Requests that are read-only to
        // begin with pass unchanged.
        if (flags & SQLITE_OPEN_READWRITE) {
          int exists = 0;
          self->real_->xAccess(self->real_, name, SQLITE_ACCESS_EXISTS, &exists);
          if (!exists) return SQLITE_CANTOPEN;
          flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        break;
      default:
        break;
    }
    // The real open gets real_ rather than vfs, because pAppData in the copy now holds this object
    // instead of the real layer's own data.
    const int rc = self->real_->xOpen(self->real_, name, f.real(), flags, outFlags);
    // Depends on the real file's methods and not on rc: if a failed real open still set them,
    // SQLite has to call Close to release that file.
    if (f.real()->pMethods) f.base.pMethods = &kMethods;
    return rc;
  }

  // Closes the real file only; the memory around both belongs to SQLite.
  static int Close(sqlite3_file* f) { return F(f).real()->pMethods->xClose(F(f).real()); }
  static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (FaultOf(f) == FileFault::IoError) return SQLITE_IOERR_READ;
    return F(f).real()->pMethods->xRead(F(f).real(), buffer, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Locked is not refused here, since SQLite meets that fault earlier, when it asks for the
    // lock.
    switch (FaultOf(f)) {
      case FileFault::DiskFull:
        return SQLITE_FULL;
      case FileFault::IoError:
        return SQLITE_IOERR_WRITE;
      case FileFault::ReadOnly:
        return SQLITE_READONLY;
      default:
        return F(f).real()->pMethods->xWrite(F(f).real(), buffer, amount, offset);
    }
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (FaultOf(f) == FileFault::DiskFull) return SQLITE_FULL;
    if (FaultOf(f) == FileFault::IoError) return SQLITE_IOERR_TRUNCATE;
    return F(f).real()->pMethods->xTruncate(F(f).real(), size);
  }
  static int Sync(sqlite3_file* f, int flags) {
    // A full disk doesn't fail the sync: it has already shown itself in Write.
    if (FaultOf(f) == FileFault::IoError) return SQLITE_IOERR_FSYNC;
    return F(f).real()->pMethods->xSync(F(f).real(), flags);
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return F(f).real()->pMethods->xFileSize(F(f).real(), size);
  }
  static int Lock(sqlite3_file* f, int level) {
    // Every level is refused, the shared one included, so a reader that needs a new file lock is
    // turned away too. Unlock has no such check, which lets locks taken before the fault be
    // released.
    if (FaultOf(f) == FileFault::Locked) return SQLITE_BUSY;
    return F(f).real()->pMethods->xLock(F(f).real(), level);
  }
  static int Unlock(sqlite3_file* f, int level) {
    return F(f).real()->pMethods->xUnlock(F(f).real(), level);
  }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    // The query itself succeeds, so the result is SQLITE_OK and the foreign lock is reported
    // through out.
    if (FaultOf(f) == FileFault::Locked) {
      *out = 1;
      return SQLITE_OK;
    }
    return F(f).real()->pMethods->xCheckReservedLock(F(f).real(), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return F(f).real()->pMethods->xFileControl(F(f).real(), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return F(f).real()->pMethods->xSectorSize(F(f).real()); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return F(f).real()->pMethods->xDeviceCharacteristics(F(f).real());
  }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // These are the shared-memory calls of write-ahead logging. The read-only case has a code of
    // its own, which lets SQLite tell an index it can't set up from a failing disk.
    switch (FaultOf(f)) {
      case FileFault::DiskFull:
      case FileFault::IoError:
        return SQLITE_IOERR_SHMSIZE;
      case FileFault::ReadOnly:
        return SQLITE_READONLY_CANTINIT;
      default:
        return F(f).real()->pMethods->xShmMap(F(f).real(), region, size, extend, out);
    }
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Another copy writing holds the log's write lock (slot 0); readers of the log still get in,
    // as they do beside a real writer.
    if (FaultOf(f) == FileFault::Locked && (flags & SQLITE_SHM_EXCLUSIVE) && offset == 0)
      return SQLITE_BUSY;
    return F(f).real()->pMethods->xShmLock(F(f).real(), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { F(f).real()->pMethods->xShmBarrier(F(f).real()); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return F(f).real()->pMethods->xShmUnmap(F(f).real(), deleteFlag);
  }
  // No memory-mapped reads: every read goes through Read, where the faults are.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null pointer with SQLITE_OK means "not mapped", and SQLite then falls back to xRead.
    return SQLITE_OK;
  }
  // Nothing to release, as Fetch never hands out a mapping.
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  // Filled by position, so the order must match sqlite3_io_methods. Version 3 announces both the
  // shared-memory calls, which came with version 2, and the Fetch pair; with a lower number SQLite
  // would ignore the later entries.
  static constexpr sqlite3_io_methods kMethods = {3,
                                                  &Close,
                                                  &Read,
                                                  &Write,
                                                  &Truncate,
                                                  &Sync,
                                                  &FileSize,
                                                  &Lock,
                                                  &Unlock,
                                                  &CheckReservedLock,
                                                  &FileControl,
                                                  &SectorSize,
                                                  &DeviceCharacteristics,
                                                  &ShmMap,
                                                  &ShmLock,
                                                  &ShmBarrier,
                                                  &ShmUnmap,
                                                  &Fetch,
                                                  &Unfetch};

  sqlite3_vfs vfs_{};
  // Borrowed from SQLite, which had it as the default when this object was built; never freed
  // here.
  sqlite3_vfs* real_ = nullptr;
  FileFault fault_ = FileFault::None;
};

}  // namespace engine::testing
