#pragma once
// Zip archives made for a test: entries with their bytes, plain files or links made on Unix.
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

struct ZipEntry {
    std::string name;
    std::string data;
    bool link = false;
};

// Writes the archive at path and answers its bytes; entries are stored as they are unless a
// compression level from 1 to 9 squeezes them.
inline std::string makeZip(const std::string& path, const std::vector<ZipEntry>& entries, int level = 0) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        // Made on Unix, so the mode in the high half of the external attributes counts.
        info.external_fa = uLong(e.link ? (S_IFLNK | 0777) : (S_IFREG | 0644)) << 16;
        zipOpenNewFileInZip4(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level ? Z_DEFLATED : 0,
                             level, 0, -MAX_WBITS,
                             DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0);
        zipWriteInFileInZip(zip, e.data.data(), unsigned(e.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace apptest
