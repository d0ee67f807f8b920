#include "app/download/ZipExtractor.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "cocos2d.h"

using namespace cocos2d;

namespace {
constexpr size_t kNameBuffer = 512;
constexpr size_t kChunk = 8192;
constexpr unsigned kUnixHost = 3;  // "version made by" high byte of archives made on Unix

// Names up to 511 bytes fit the buffer with their terminator; minizip terminates only a name
// shorter than the buffer, so a longer one is refused rather than read past its end or cut.
bool currentEntry(unzFile zip, std::string& name, bool& isLink) {
    unz_file_info info;
    char buffer[kNameBuffer];
    if (unzGetCurrentFileInfo(zip, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.size_filename >= sizeof buffer) {
        CCLogLevel(LogLevel::Warning, "zip entry refused: a name of %lu bytes", info.size_filename);
        return false;
    }
    name.assign(buffer, info.size_filename);
    mode_t mode = mode_t(info.external_fa >> 16);
    isLink = (info.version >> 8) == kUnixHost && S_ISLNK(mode);
    return true;
}

// Every entry is looked at before any is written, so a hostile archive writes nothing.
bool allEntriesSafe(unzFile zip) {
    int rc = unzGoToFirstFile(zip);
    while (rc == UNZ_OK) {
        std::string name;
        bool isLink = false;
        if (!currentEntry(zip, name, isLink)) return false;
        if (isLink || !ZipExtractor::isSafeEntryName(name)) {
            CCLogLevel(LogLevel::Warning, "zip entry refused: %s", name.c_str());
            return false;
        }
        rc = unzGoToNextFile(zip);
    }
    return rc == UNZ_END_OF_LIST_OF_FILE;
}

bool makeDirectory(const std::string& path) {
    mode_t old = umask(0);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    umask(old);
    return std::filesystem::is_directory(path);
}

bool extractCurrent(unzFile zip, const std::string& name, const std::string& path,
                    const ZipExtractor::EntryCheck& check) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::string part = path + ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    bool ok = out != nullptr;
    std::vector<char> chunk(kChunk);
    while (ok) {
        int n = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = std::fwrite(chunk.data(), 1, size_t(n), out) == size_t(n);
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;  // also the entry's CRC check
    if (out && (std::fflush(out) != 0 || std::fclose(out) != 0)) ok = false;
    if (ok && check && !check(name, part)) {
        CCLogLevel(LogLevel::Warning, "zip entry refused by its check: %s", name.c_str());
        ok = false;
    }
    if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(part.c_str());
    return ok;
}
}  // namespace

bool ZipExtractor::isSafeEntryName(const std::string& name) {
    // A NUL would end the path the file is written to before the name that was checked ends.
    if (name.empty() || name[0] == '/' || name.find_first_of(std::string("\\:\0", 3)) != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool ZipExtractor::extract(const std::string& zipPath, const std::string& outDir, const EntryCheck& check) {
    unzFile zip = unzOpen(zipPath.c_str());
    if (!zip) return false;
    unz_global_info global;
    bool ok = unzGetGlobalInfo(zip, &global) == UNZ_OK && allEntriesSafe(zip);
    if (ok && global.number_entry > 0) {
        ok = unzGoToFirstFile(zip) == UNZ_OK;
        while (ok) {
            std::string name;
            bool isLink = false;
            if (!currentEntry(zip, name, isLink)) {
                ok = false;
                break;
            }
            std::string path = outDir + name;
            ok = name.back() == '/' ? makeDirectory(path) : extractCurrent(zip, name, path, check);
            if (!ok) break;
            int rc = unzGoToNextFile(zip);
            if (rc == UNZ_END_OF_LIST_OF_FILE) break;
            ok = rc == UNZ_OK;
        }
    }
    unzClose(zip);
    return ok;
}
