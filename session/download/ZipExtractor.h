#pragma once
// Unpacks a zip archive into a folder. Entry names that would land outside the folder (absolute,
// "..", backslashes) and link entries refuse the whole archive before anything is written. The
// entries are unpacked into a side folder first and moved in only once every one of them has
// passed its CRC and its check, so a failed unpack changes nothing in the folder.
#include <cstdint>
#include <functional>
#include <string>

namespace ZipExtractor {
// What an archive may hold. An entry whose name the filter refuses, more entries or more
// unpacked bytes than allowed refuse the whole archive; the bytes are counted as they are
// written, whatever sizes the archive declares.
struct Limits {
    static constexpr uint64_t kDefaultMostBytes = 128ull << 20;
    static constexpr size_t kDefaultMostEntries = 20000;
    uint64_t mostBytes = kDefaultMostBytes;
    size_t mostEntries = kDefaultMostEntries;
    // Null allows every safe name.
    std::function<bool(const std::string& name)> allowName;
};
// Looks at an unpacked entry in the side folder (entry name, written path) before anything is
// moved in; false refuses the archive and every file already in place stays.
using EntryCheck = std::function<bool(const std::string& name, const std::string& writtenPath)>;
// outDir ends with '/'. False on any failure.
bool extract(const std::string& zipPath, const std::string& outDir, const EntryCheck& check = nullptr,
             const Limits& limits = Limits());
// True for a name that stays inside the output folder.
bool isSafeEntryName(const std::string& name);
}  // namespace ZipExtractor
