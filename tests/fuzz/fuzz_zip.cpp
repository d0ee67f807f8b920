// An update archive as the download brings it: unpacked into a folder of its own under the
// update's limits, half of the inputs also under its names (the database and the resource
// folders). Whatever it holds, nothing may land outside that folder or those names, no more bytes
// than allowed may be written, and a refused archive may leave no file.
#include <filesystem>

#include "app/login/CheckUpdateLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "session/download/ZipExtractor.h"

namespace fs = std::filesystem;

QOR_FUZZ_TARGET(zip) {
    const fs::path base = qorfuzz::writableDir();
    const fs::path out = base / "unpacked";
    const std::string resources = qorfuzz::resourceDir();
    fs::create_directories(fs::path(resources) / "Map");
    fs::remove_all(base);
    fs::create_directories(out);
    qorfuzz::writeFile((base / "update.zip").string(), qorfuzz::text(data, size));
    ZipExtractor::Limits limits;
    limits.mostBytes = 1 << 20;
    limits.mostEntries = 64;
    // Half the inputs (by their length) also go through the update's list of names.
    const bool named = size % 2 == 1;
    if (named)
        limits.allowName = [resources](const std::string& name) {
            return CheckUpdateLayer::isAllowedPackageEntry(name, resources);
        };
    const bool unpacked = ZipExtractor::extract(
        (base / "update.zip").string(), out.string() + "/",
        [](const std::string& name, const std::string&) { return name.size() % 7 != 3; }, limits);
    for (const auto& entry : fs::directory_iterator(base)) {
        const std::string name = entry.path().filename().string();
        if (name != "unpacked" && name != "update.zip") __builtin_trap();  // written outside its folder
    }
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        if (!unpacked) __builtin_trap();  // a refused archive left a file
        if (named && name != "qor.db" && name != "Map") __builtin_trap();  // outside the allowed names
    }
    for (const auto& entry : fs::recursive_directory_iterator(out))
        if (entry.is_regular_file()) bytes += entry.file_size();
    if (bytes > limits.mostBytes) __builtin_trap();
    fs::remove_all(base);
}
