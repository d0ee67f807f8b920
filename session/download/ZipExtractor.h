#pragma once
// Unpacks a zip archive into a folder. Entry names that would land outside the folder (absolute,
// "..", backslashes) and link entries refuse the whole archive before anything is written. The
// entries are unpacked into a side folder first and moved in only once every one of them has
// passed its CRC and its check, so a failed unpack changes nothing in the folder.
#include <functional>
#include <string>

namespace ZipExtractor {
// Looks at an unpacked entry in the side folder (entry name, written path) before anything is
// moved in; false refuses the archive and every file already in place stays.
using EntryCheck = std::function<bool(const std::string& name, const std::string& writtenPath)>;
// outDir ends with '/'. False on any failure.
bool extract(const std::string& zipPath, const std::string& outDir, const EntryCheck& check = nullptr);
// True for a name that stays inside the output folder.
bool isSafeEntryName(const std::string& name);
}  // namespace ZipExtractor
