/*
 * Unpacks zlib or gzip data held in memory, one chunk at a time, into a growing vector;
 * ccInflateMemory wraps this with the default size limit and hands the bytes over in a heap
 * buffer.
 */
#include "support/zip_support/ZipUtils.h"

#include <zlib.h>

#include <cstring>

NS_CC_BEGIN

bool ZipUtils::inflate(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out,
                       size_t maxSize) {
    out.clear();
    if (!in || inLength == 0) return false;
    z_stream zs{};
    // 15 + 32: a zlib or gzip header, detected automatically.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<unsigned char*>(in);
    zs.avail_in = uInt(inLength);
    unsigned char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        size_t produced = sizeof chunk - zs.avail_out;
        // Tested before appending, so out never grows past maxSize, not even by one chunk.
        if (out.size() + produced > maxSize) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) rc = Z_BUF_ERROR;  // truncated stream
    }
    // Every way out of the loop passes here, so zlib's internal state is freed on failure too.
    inflateEnd(&zs);
    // Bytes unpacked before an error are dropped; the caller sees a whole result or none.
    if (rc != Z_STREAM_END) out.clear();
    return rc == Z_STREAM_END;
}

int ZipUtils::ccInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out) {
    *out = nullptr;
    std::vector<unsigned char> bytes;
    // A valid stream that unpacks to nothing also answers 0, just like a failure.
    if (!inflate(in, inLength, bytes) || bytes.empty()) return 0;
    *out = new unsigned char[bytes.size()];
    std::memcpy(*out, bytes.data(), bytes.size());
    return int(bytes.size());
}

NS_CC_END
