/*
 * Wraps the platform's default SQLite VFS so that database bytes are complemented on their way to
 * and from disk. For main databases and rollback journals, cfOpen builds a CodecFile in the slot
 * SQLite allocates, with the base layer's file right behind it. Reads and writes then pass through
 * transform while the owning main file's codecOn is set; the other file operations are forwarded.
 * Registration has to come before a connection is opened by the VFS name, and the key call before
 * its first page is read, because earlier reads arrive untransformed.
 */
#include "CGameDatabaseCodec.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

const char kVfsName[] = "qor-codec";
const unsigned char kHeaderText[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                       'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// SQLite keeps a pointer to this structure once it is registered, so it has static lifetime.
sqlite3_vfs s_vfs;
sqlite3_vfs* s_base = nullptr;
// Stays SQLITE_ERROR when there is no default VFS to wrap.
int s_registerResult = SQLITE_ERROR;
std::once_flag s_registerOnce;

// Our file object; the base layer's file follows it in the same allocation.
struct CodecFile {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, and asCodec casts that same
    // address to CodecFile.
    sqlite3_file head;
    // Null for a journal whose main file is not one of ours; its bytes then pass through
    // unchanged.
    CodecFile* owner;  // the main database this file belongs to (itself for the main file)
    bool codecOn;      // read on the owner only
    std::vector<unsigned char> scratch;

    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    bool active() const { return owner && owner->codecOn; }
};
static_assert(sizeof(CodecFile) % 8 == 0, "the base file must stay aligned");

CodecFile* asCodec(sqlite3_file* f) {
    return reinterpret_cast<CodecFile*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
    return asCodec(f)->real();
}

int cfClose(sqlite3_file* f) {
    CodecFile* cf = asCodec(f);
    int rc = cf->real()->pMethods ? cf->real()->pMethods->xClose(cf->real()) : SQLITE_OK;
    // SQLite releases the slot as raw memory, so the destructor is run here by hand to free
    // scratch.
    cf->~CodecFile();
    return rc;
}

int cfRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
    sqlite3_file* r = real(f);
    int rc = r->pMethods->xRead(r, buf, amt, off);
    // The flag is looked up on every read, so a key given after the open still takes effect, for
    // the journal as well.
    if (!asCodec(f)->active()) return rc;
    if (rc == SQLITE_OK) {
        CGameDatabaseCodec::transform(buf, size_t(amt));
    } else if (rc == SQLITE_IOERR_SHORT_READ) {
        // The base layer zero-fills past the end; only the bytes that came from the file turn.
        sqlite3_int64 size = 0;
        // Reading 100 bytes at offset 0 of a 40-byte file turns 40 bytes and leaves the 60 filled
        // zeros alone; turned, they would reach SQLite as 0xFF. At or past the end of the file
        // nothing is turned.
        if (r->pMethods->xFileSize(r, &size) == SQLITE_OK && size > off) {
            sqlite3_int64 got = size - off < amt ? size - off : amt;
            CGameDatabaseCodec::transform(buf, size_t(got));
        }
    }
    return rc;
}

int cfWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
    CodecFile* cf = asCodec(f);
    sqlite3_file* r = cf->real();
    if (!cf->active()) return r->pMethods->xWrite(r, buf, amt, off);
    try {
        // The caller's buffer is const and still in use by SQLite, so a copy is transformed. The
        // copy's storage only grows and is reused by later writes. An allocation failure becomes a
        // result code because an exception must not unwind through SQLite's C code.
        if (cf->scratch.size() < size_t(amt)) cf->scratch.resize(size_t(amt));
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
    std::memcpy(cf->scratch.data(), buf, size_t(amt));
    CGameDatabaseCodec::transform(cf->scratch.data(), size_t(amt));
    return r->pMethods->xWrite(r, cf->scratch.data(), amt, off);
}

// The transform keeps lengths and offsets, so sizes go to the base layer as they are.
int cfTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int cfSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int cfFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int cfLock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xLock(real(f), lock);
}
int cfUnlock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xUnlock(real(f), lock);
}
int cfCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int cfFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int cfSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int cfDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1 methods: no shared memory and no memory mapping, so every byte of the database
// and its journal passes through read and write above (a write-ahead log cannot be used).
const sqlite3_io_methods s_methods = {1,
                                      cfClose,
                                      cfRead,
                                      cfWrite,
                                      cfTruncate,
                                      cfSync,
                                      cfFileSize,
                                      cfLock,
                                      cfUnlock,
                                      cfCheckReservedLock,
                                      cfFileControl,
                                      cfSectorSize,
                                      cfDeviceCharacteristics,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};

int cfOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    const bool mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    if (!mainDb && !journal) {
        // Temporary and statement files never hold database pages of the file: the base layer
        // takes the whole slot.
        return s_base->xOpen(s_base, name, f, flags, outFlags);
    }
    // The slot is raw memory, and the vector inside needs a real construction.
    CodecFile* cf = new (f) CodecFile();
    cf->head.pMethods = nullptr;
    cf->owner = nullptr;
    cf->codecOn = false;
    // Cleared first so that, after a failed open, a non-null value shows that the base layer left
    // a file that must still be closed.
    cf->real()->pMethods = nullptr;
    int rc = s_base->xOpen(s_base, name, cf->real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        if (cf->real()->pMethods) cf->real()->pMethods->xClose(cf->real());
        cf->~CodecFile();
        // A null method table tells SQLite not to call xClose on this slot, whose object is
        // already destroyed.
        f->pMethods = nullptr;
        return rc;
    }
    if (mainDb) {
        cf->owner = cf;
    } else if (name) {
        sqlite3_file* mainFile = sqlite3_database_file_object(name);
        // The method table proves the main file is a CodecFile before the cast. The journal shares
        // the owner's flag instead of keeping its own.
        if (mainFile && mainFile->pMethods == &s_methods) cf->owner = asCodec(mainFile);
    }
    cf->head.pMethods = &s_methods;
    return SQLITE_OK;
}

CodecFile* mainCodecFile(sqlite3* db, int iDb) {
    if (!db) return nullptr;
    const char* schema = sqlite3_db_name(db, iDb);
    if (!schema) return nullptr;
    sqlite3_file* f = nullptr;
    // SQLite answers this request with the file object it opened, which is our wrapper and not the
    // base layer's file. A database opened through another VFS fails the table check below and
    // gives null.
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f) return nullptr;
    return f->pMethods == &s_methods ? asCodec(f) : nullptr;
}

}  // namespace

int CGameDatabaseCodec::registerCodec() {
    std::call_once(s_registerOnce, [] {
        s_base = sqlite3_vfs_find(nullptr);
        if (!s_base) return;
        // The copy brings along the base layer's other functions, such as deleting files and
        // checking access; only the open is replaced.
        s_vfs = *s_base;
        // SQLite allocates this many bytes per file, which makes room for both objects.
        s_vfs.szOsFile = int(sizeof(CodecFile)) + s_base->szOsFile;
        s_vfs.zName = kVfsName;
        s_vfs.pNext = nullptr;
        s_vfs.xOpen = cfOpen;
        s_registerResult = sqlite3_vfs_register(&s_vfs, 0);
    });
    return s_registerResult;
}

const char* CGameDatabaseCodec::vfsName() {
    return kVfsName;
}

int CGameDatabaseCodec::key(sqlite3* db, const void* pKey, int nKey) {
    return attach(db, 0, pKey, nKey);
}

int CGameDatabaseCodec::attach(sqlite3* db, int iDb, const void* pKey, int nKey) {
    // Succeeds before the connection is looked at, and leaves a codec that is already on as it is.
    if (!pKey || nKey <= 0) return SQLITE_OK;
    CodecFile* cf = mainCodecFile(db, iDb);
    if (!cf) return SQLITE_ERROR;
    cf->codecOn = true;
    return SQLITE_OK;
}

bool CGameDatabaseCodec::isActive(sqlite3* db) {
    CodecFile* cf = mainCodecFile(db, 0);
    return cf && cf->codecOn;
}

// Works on any alignment, since memcpy moves the words, and on any byte order, since each bit is
// flipped on its own. For 19 bytes, two words are turned and then three single bytes; 0x53 becomes
// 0xAC, and a second pass restores it.
void CGameDatabaseCodec::transform(void* data, size_t length) {
    auto* p = static_cast<unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        w = ~w;
        std::memcpy(p + i, &w, 8);
    }
    for (; i < length; ++i) p[i] = static_cast<unsigned char>(~p[i]);
}

// Compares all 16 bytes, the closing zero included; a null or shorter buffer answers false.
bool CGameDatabaseCodec::isPlainHeader(const unsigned char* head, size_t length) {
    return head && length >= sizeof(kHeaderText) && std::memcmp(head, kHeaderText, sizeof(kHeaderText)) == 0;
}

bool CGameDatabaseCodec::isCodecHeader(const unsigned char* head, size_t length) {
    if (!head || length < sizeof(kHeaderText)) return false;
    for (size_t i = 0; i < sizeof(kHeaderText); ++i) {
        if (static_cast<unsigned char>(~head[i]) != kHeaderText[i]) return false;
    }
    return true;
}
