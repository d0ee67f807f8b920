#pragma once
// The device's store of session secrets: a file in the writable directory that only the user may
// read (mode 0600), replaced whole on every write so a crash leaves the old or the new content.
// The user defaults are readable by anything that backs the folder up, so secrets never go there.
#include <string>

class CGameCredentialStore {
public:
    // The file's name inside the writable directory.
    static const char* fileName();
    // False when the file cannot be written; the old content then stays.
    static bool setValue(const std::string& key, const std::string& value);
    // Empty when the key or the file is missing or the file is unreadable.
    static std::string getValue(const std::string& key);
};
