#pragma once
#include <string>

// Writes a new database file from SQL text, plain or in codec form: the build's sample static
// data, the packaging tool and test fixtures. The game itself never writes a database.
class CGameDatabaseWriter {
public:
    // Replaces any file at path. An empty key writes a plain file, any other key the codec form.
    // On failure no file is left behind and error (when given) gets SQLite's message.
    static bool writeFromSql(const std::string& path, const std::string& sql, const std::string& key,
                             std::string* error = nullptr);
};
