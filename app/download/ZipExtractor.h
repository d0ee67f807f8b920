#pragma once
// Unpacks a zip archive into a folder. Entry names that would land outside the folder (absolute,
// "..", backslashes) and link entries refuse the whole archive before anything is written; each
// file is written beside its place and renamed over it, so a failed unpack tears no file.
#include <functional>
#include <string>

namespace ZipExtractor {
// Looks at an entry written beside its place (entry name, written path) before it replaces
// the file there; false refuses it and the file already there stays.
using EntryCheck = std::function<bool(const std::string& name, const std::string& writtenPath)>;
// outDir ends with '/'. False on any failure; files finished before it stay.
bool extract(const std::string& zipPath, const std::string& outDir, const EntryCheck& check = nullptr);
// True for a name that stays inside the output folder.
bool isSafeEntryName(const std::string& name);
}  // namespace ZipExtractor
