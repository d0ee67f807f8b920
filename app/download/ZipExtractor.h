#pragma once
// Unpacks a zip archive into a folder. Entry names that would land outside the folder (absolute,
// "..", backslashes) and link entries refuse the whole archive before anything is written; each
// file is written beside its place and renamed over it, so a failed unpack tears no file.
#include <string>

namespace ZipExtractor {
// outDir ends with '/'. False on any failure; files finished before it stay.
bool extract(const std::string& zipPath, const std::string& outDir);
// True for a name that stays inside the output folder.
bool isSafeEntryName(const std::string& name);
}  // namespace ZipExtractor
