// An update archive as the download brings it: unpacked into a folder of its own; whatever it
// holds, nothing may land outside that folder, and a refused archive may leave no file.
#include <filesystem>

#include "session/download/ZipExtractor.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

QOR_FUZZ_TARGET(zip) {
    const fs::path base = qorfuzz::writableDir();
    const fs::path out = base / "unpacked";
    fs::remove_all(base);
    fs::create_directories(out);
    qorfuzz::writeFile((base / "update.zip").string(), qorfuzz::text(data, size));
    ZipExtractor::extract((base / "update.zip").string(), out.string() + "/",
                          [](const std::string& name, const std::string&) { return name.size() % 7 != 3; });
    for (const auto& entry : fs::directory_iterator(base)) {
        const std::string name = entry.path().filename().string();
        if (name != "unpacked" && name != "update.zip") __builtin_trap();  // written outside its folder
    }
    fs::remove_all(base);
}
