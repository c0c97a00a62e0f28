/*
 * Passes SQLite's file calls on to the VFS that was the default before, and can act out a power
 * loss at a chosen sync or deletion. While armed, each write and truncation of a named file is
 * recorded by path before it is passed on, and a sync folds the record into that file's synced
 * image. When the chosen point comes, the images are written back over the files and later calls
 * that would change or read them fail. All of this lives in one State for the process, which has
 * no lock, so arming, the database work and disarming belong on one thread.
 */
#include "company/CrashVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <new>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace crash_vfs {

namespace {

// Changes are kept in call order, because the later of two overlapping writes must win when they
// are replayed. The bytes are a copy, since SQLite's buffer is good only during the call.
struct Change {
    bool truncate;
    sqlite3_int64 offset;  // the new size of a truncation
    std::string bytes;
};

// A file as the disk is sure to hold it (at its last sync) and what was written since.
struct FileState {
    // Starts as the file's content before its first recorded change and moves forward only in
    // xSync.
    std::string synced;
    std::vector<Change> since;
};

struct State {
    // Also tells whether install() has run: it is null until then.
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    bool armed = false;
    bool crashed = false;
    int points = 0;
    int crashAt = 0;
    Loss loss = Loss::AllUnsynced;
    std::mt19937 random;
    int opened = 0;
    // A map does not move its elements on insertion, so the pointer that tracked() returns stays
    // good until the entry is erased or the map is cleared.
    std::map<std::string, FileState> files;  // by full path, while armed
};

State& state() {
    // SQLite keeps pointers to the vfs and methods members, so they need this static lifetime.
    static State s;
    return s;
}

// SQLite allocates this block by szOsFile and runs no constructor. So base must come first for the
// casts in of() to hold, and path is a plain pointer that vfsOpen creates and xClose deletes.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;  // empty for SQLite's nameless temporary files, which no crash keeps
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real; }

// Reads with system calls, past the VFS, so nothing here is counted or recorded. A file that
// cannot be opened reads as empty.
std::string readWhole(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

void writeWhole(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return;
    // Setting the length first cuts off a tail that the image no longer has. The loop is needed
    // because pwrite may take fewer bytes than it was offered.
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0) {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
}

void apply(std::string& image, const Change& change) {
    if (change.truncate) {
        image.resize(static_cast<size_t>(change.offset));
        return;
    }
    // A write past the end fills the gap with zeros: 4 bytes at offset 10 in a 6-byte image make
    // it 14 long, with bytes 6 to 9 zero. Such gaps arise when a random loss drops an earlier
    // write.
    const size_t end = static_cast<size_t>(change.offset) + change.bytes.size();
    if (image.size() < end)
        image.resize(end);
    std::memcpy(image.data() + change.offset, change.bytes.data(), change.bytes.size());
}

// The state of a file the armed change is about to alter: until then the disk holds it as synced.
FileState* tracked(sqlite3_file* f) {
    State& s = state();
    if (!s.armed || of(f)->path->empty())
        return nullptr;
    // The first call for a path reads the file as its synced image, so callers must call this
    // before they pass their change on.
    auto it = s.files.find(*of(f)->path);
    if (it == s.files.end())
        it = s.files.emplace(*of(f)->path, FileState{readWhole(*of(f)->path), {}}).first;
    return &it->second;
}

void powerLoss() {
    State& s = state();
    s.crashed = true;
    // Each image starts from the last sync. In the random mode an even number keeps a change, so a
    // later write can survive an earlier one that is lost. The map goes by path order, so the same
    // seed over the same changes gives the same result.
    for (const auto& [path, file] : s.files) {
        std::string image = file.synced;
        for (const Change& change : file.since)
            if (s.loss == Loss::RandomUnsynced && s.random() % 2 == 0)
                apply(image, change);
        writeWhole(path, image);
    }
}

// True when this sync point is the one to stop at (the power goes before it happens).
bool stopsHere() {
    // With crashAt 3, points 1 and 2 pass and the third restores the files and returns true. Later
    // points also return true but are no longer counted, so disarm() then gives 3. The count is
    // raised before the comparison, which is why a crashAt of 0 never matches.
    State& s = state();
    if (!s.armed || s.crashed)
        return s.crashed;
    if (++s.points != s.crashAt)
        return false;
    powerLoss();
    return true;
}

// ---- the file methods ----

int xClose(sqlite3_file* f) {
    // Closing still works after the crash, so the dying connection gives back its real handles.
    // The memory of the block itself is SQLite's.
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    delete of(f)->path;
    return rc;
}

int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (state().crashed)
        return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (state().crashed)
        return SQLITE_IOERR_WRITE;
    // Recorded before the real write; afterwards the synced image would already contain the new
    // bytes.
    if (FileState* file = tracked(f))
        file->since.push_back({false, offset, std::string(static_cast<const char*>(buffer), static_cast<size_t>(amount))});
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (state().crashed)
        return SQLITE_IOERR_TRUNCATE;
    if (FileState* file = tracked(f))
        file->since.push_back({true, size, {}});
    return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file* f, int flags) {
    // Asked before the record is folded in, so the writes this sync was to secure still count as
    // unsynced.
    if (stopsHere())
        return SQLITE_IOERR_FSYNC;
    (void)flags;  // what the disk holds is the VFS's own record; asking the disk would only be slow
    if (FileState* file = tracked(f)) {
        for (const Change& change : file->since)
            apply(file->synced, change);
        file->since.clear();
    }
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (state().crashed)
        return SQLITE_IOERR_FSTAT;
    return real(f)->pMethods->xFileSize(real(f), size);
}

// Locks are passed on even after the crash, so that the dying connection can release what it holds
// and others can open the restored files.
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }

int xFileControl(sqlite3_file* f, int op, void* arg) {
    // A size hint can change the length of the file, which would spoil the restored image. Other
    // controls still go through.
    if (state().crashed && op == SQLITE_FCNTL_SIZE_HINT)
        return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return real(f)->pMethods->xUnfetch(real(f), offset, p); }

// ---- the VFS methods ----

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = state();
    File* file = of(f);
    // SQLite calls xClose only on a file with methods, so every early return below leaves this
    // null.
    file->base.pMethods = nullptr;
    if (s.crashed)
        return SQLITE_CANTOPEN;
    // The base VFS's own file object sits directly behind this struct, in the room that szOsFile
    // reserves.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    const int rc = s.base->xOpen(s.base, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite closes a file whose opening failed only when it has methods.
        if (file->real->pMethods)
            file->real->pMethods->xClose(file->real);
        return rc;
    }
    // An empty path makes tracked() return null, so nameless and delete-on-close files are neither
    // recorded nor restored.
    const bool kept = name && !(flags & SQLITE_OPEN_DELETEONCLOSE);
    file->path = new std::string(kept ? name : "");
    file->base.pMethods = &s.methods;
    ++s.opened;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    State& s = state();
    // Stopping comes before the deletion, so a journal about to be removed is still there after
    // the crash.
    if (stopsHere())
        return SQLITE_IOERR_DELETE;
    (void)syncDir;
    // The deletion counts as lasting at once: its record is erased too, or a later power loss
    // would bring the file back.
    const int rc = s.base->xDelete(s.base, name, 0);
    if (s.armed)
        s.files.erase(name);
    return rc;
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    // Like the calls below, this hands the base VFS its own pointer, not the wrapper's, because
    // its methods may rely on their own data in it.
    return state().base->xAccess(state().base, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().base->xFullPathname(state().base, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return state().base->xDlOpen(state().base, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { state().base->xDlError(state().base, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return state().base->xDlSym(state().base, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) { state().base->xDlClose(state().base, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return state().base->xRandomness(state().base, size, out); }
int vfsSleep(sqlite3_vfs*, int microseconds) { return state().base->xSleep(state().base, microseconds); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return state().base->xCurrentTime(state().base, out); }
int vfsGetLastError(sqlite3_vfs*, int size, char* out) { return state().base->xGetLastError(state().base, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return state().base->xCurrentTimeInt64(state().base, out); }

}  // namespace

bool install() {
    State& s = state();
    if (s.base)
        return sqlite3_vfs_find(nullptr) == &s.vfs;
    // Taken before registering; afterwards the default would be this VFS and each call would lead
    // back to itself.
    s.base = sqlite3_vfs_find(nullptr);
    if (!s.base)
        return false;
    // Version 3 tells SQLite that the shared-memory and fetch methods are present.
    s.methods = {3,      xClose,      xRead,       xWrite,      xTruncate, xSync,
                 xFileSize, xLock,    xUnlock,     xCheckReservedLock, xFileControl, xSectorSize,
                 xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};
    s.vfs.iVersion = 2;
    // Room for the wrapper and the base VFS's file in one block, as vfsOpen lays them out.
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.base->szOsFile;
    s.vfs.mxPathname = s.base->mxPathname;
    s.vfs.zName = "haibun-crash";
    s.vfs.xOpen = vfsOpen;
    s.vfs.xDelete = vfsDelete;
    s.vfs.xAccess = vfsAccess;
    s.vfs.xFullPathname = vfsFullPathname;
    s.vfs.xDlOpen = vfsDlOpen;
    s.vfs.xDlError = vfsDlError;
    s.vfs.xDlSym = vfsDlSym;
    s.vfs.xDlClose = vfsDlClose;
    s.vfs.xRandomness = vfsRandomness;
    s.vfs.xSleep = vfsSleep;
    s.vfs.xCurrentTime = vfsCurrentTime;
    s.vfs.xGetLastError = vfsGetLastError;
    s.vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    return sqlite3_vfs_register(&s.vfs, 1) == SQLITE_OK && sqlite3_vfs_find(nullptr) == &s.vfs;
}

int filesOpened() { return state().opened; }

void arm(int crashAt, Loss loss, unsigned seed) {
    State& s = state();
    s.armed = true;
    s.crashed = false;
    s.points = 0;
    s.crashAt = crashAt;
    s.loss = loss;
    s.random.seed(seed);
    // Files are looked up by path at each change, so connections opened before arming are recorded
    // too. Whatever they had written by then counts as synced.
    s.files.clear();
}

bool crashed() { return state().crashed; }

int disarm() {
    State& s = state();
    s.armed = false;
    // This clears the answer of crashed(), so ask that first. A run armed with 0 returns how many
    // points a change has, which is the range for crashAt.
    s.crashed = false;
    s.files.clear();
    return s.points;
}

}  // namespace crash_vfs
