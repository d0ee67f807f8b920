#pragma once
#include <cstddef>

struct sqlite3;

// The page codec of the static-data database. A file in codec form holds the bitwise complement
// of every byte SQLite works with, page 1 and its header included, and so does its rollback
// journal. The transform runs in a file-system layer of our own beneath SQLite: connections that
// may need the codec open through vfsName(), and the key call switches it on for the main
// database. The key's value does not enter the transform; only its presence counts.
class CGameDatabaseCodec {
public:
    // Registers the codec's file-system layer once (not as the default one); later calls do
    // nothing. Answers SQLite's result code of the registration.
    static int registerCodec();
    static const char* vfsName();

    // The key call: attaches the codec to the main database of a connection opened through
    // vfsName(). A non-empty key switches the codec on; no key installs nothing and succeeds.
    static int key(sqlite3* db, const void* pKey, int nKey);
    // The same for database index iDb of the connection (0 main). An unkeyed attached database
    // stays plain whatever the main one is.
    static int attach(sqlite3* db, int iDb, const void* pKey, int nKey);
    // Whether the codec is on for the connection's main database.
    static bool isActive(sqlite3* db);

    // Complements every byte in place; encoding and decoding are this same operation.
    static void transform(void* data, size_t length);

    // Whether the first bytes of a file are SQLite's header text in codec form.
    static bool isCodecHeader(const unsigned char* head, size_t length);
    static bool isPlainHeader(const unsigned char* head, size_t length);
};
