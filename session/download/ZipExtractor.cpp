#include "ZipExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
bool currentEntry(unzFile zip, std::string& name, bool& isLink, uint64_t& declaredSize) {
    unz_file_info info;
    char buffer[kNameBuffer];
    if (unzGetCurrentFileInfo(zip, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.size_filename >= sizeof buffer) {
        CCLogLevel(LogLevel::Warning, "zip entry refused: a name of %lu bytes", info.size_filename);
        return false;
    }
    name.assign(buffer, info.size_filename);
    declaredSize = info.uncompressed_size;
    mode_t mode = mode_t(info.external_fa >> 16);
    isLink = (info.version >> 8) == kUnixHost && S_ISLNK(mode);
    return true;
}

// Every entry is looked at before any is written, so a hostile archive writes nothing: its
// names, its count and the sizes it declares.
bool listSafeEntries(unzFile zip, std::vector<std::string>& names, const ZipExtractor::Limits& limits) {
    int rc = unzGoToFirstFile(zip);
    uint64_t declared = 0;
    while (rc == UNZ_OK) {
        std::string name;
        bool isLink = false;
        uint64_t size = 0;
        if (!currentEntry(zip, name, isLink, size)) return false;
        if (isLink || !ZipExtractor::isSafeEntryName(name) || (limits.allowName && !limits.allowName(name))) {
            CCLogLevel(LogLevel::Warning, "zip entry refused: %s", name.c_str());
            return false;
        }
        declared += size;
        if (names.size() >= limits.mostEntries || declared > limits.mostBytes) {
            CCLogLevel(LogLevel::Warning, "zip refused: more than %zu entries or %llu bytes", limits.mostEntries,
                       (unsigned long long)limits.mostBytes);
            return false;
        }
        names.push_back(name);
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

bool makeParent(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() || makeDirectory(parent);
}

bool syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Written and synced, so that what is later moved into place is on the disk. Every byte counts
// against what is left of the archive's allowance, which an entry declaring less cannot pass.
bool writeCurrent(unzFile zip, const std::string& path, uint64_t& bytesLeft) {
    if (!makeParent(path) || unzOpenCurrentFile(zip) != UNZ_OK) return false;
    FILE* out = std::fopen(path.c_str(), "wb");
    bool ok = out != nullptr;
    std::vector<char> chunk(kChunk);
    while (ok) {
        int n = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (uint64_t(n) > bytesLeft) {
            CCLogLevel(LogLevel::Warning, "zip refused: it unpacks to more than it may");
            ok = false;
            break;
        }
        bytesLeft -= uint64_t(n);
        ok = std::fwrite(chunk.data(), 1, size_t(n), out) == size_t(n);
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;  // also the entry's CRC check
    if (out) {
        if (std::fflush(out) != 0 || ::fsync(fileno(out)) != 0) ok = false;
        if (std::fclose(out) != 0) ok = false;
    }
    return ok;
}

// The side folder lies inside the output folder (one file system, so moving in is a rename)
// and is named after the archive; one left by an unpack that never finished is cleared first.
std::string sideFolderFor(const std::string& zipPath, const std::string& outDir) {
    return outDir + "." + std::filesystem::path(zipPath).filename().string() + ".unpack/";
}

bool unpackAll(unzFile zip, const std::vector<std::string>& names, const std::string& side,
               const ZipExtractor::EntryCheck& check, uint64_t bytesLeft) {
    bool ok = unzGoToFirstFile(zip) == UNZ_OK;
    for (size_t i = 0; ok && i < names.size(); ++i) {
        const std::string& name = names[i];
        if (i > 0) ok = unzGoToNextFile(zip) == UNZ_OK;
        if (!ok) break;
        if (name.back() == '/') {
            ok = makeDirectory(side + name);
            continue;
        }
        ok = writeCurrent(zip, side + name, bytesLeft);
        if (ok && check && !check(name, side + name)) {
            CCLogLevel(LogLevel::Warning, "zip entry refused by its check: %s", name.c_str());
            ok = false;
        }
    }
    return ok;
}

// Folders are made and files renamed over the ones in place, in archive order; then the
// output folder is synced so that the renames last.
bool moveIn(const std::vector<std::string>& names, const std::string& side, const std::string& outDir) {
    bool ok = true;
    for (size_t i = 0; ok && i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.back() == '/')
            ok = makeDirectory(outDir + name);
        else
            ok = makeParent(outDir + name) && std::rename((side + name).c_str(), (outDir + name).c_str()) == 0;
        if (!ok) CCLogLevel(LogLevel::Warning, "zip entry cannot be moved into place: %s", name.c_str());
    }
    return syncPath(outDir, O_RDONLY | O_DIRECTORY) && ok;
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

bool ZipExtractor::extract(const std::string& zipPath, const std::string& outDir, const EntryCheck& check,
                           const Limits& limits) {
    unzFile zip = unzOpen(zipPath.c_str());
    if (!zip) return false;
    unz_global_info global;
    std::vector<std::string> names;
    bool ok = unzGetGlobalInfo(zip, &global) == UNZ_OK && listSafeEntries(zip, names, limits);
    if (ok && !names.empty()) {
        const std::string side = sideFolderFor(zipPath, outDir);
        std::error_code ec;
        std::filesystem::remove_all(side, ec);
        ok = makeDirectory(side) && unpackAll(zip, names, side, check, limits.mostBytes) && moveIn(names, side, outDir);
        std::filesystem::remove_all(side, ec);
    }
    unzClose(zip);
    return ok;
}
