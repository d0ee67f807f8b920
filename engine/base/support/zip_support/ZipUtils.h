#pragma once
#include <cstddef>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class ZipUtils {
public:
    // Inflates zlib or gzip data (the header decides). Answers false for anything that is not a
    // complete stream, or that would grow beyond maxSize bytes (a guard against hostile input).
    static bool inflate(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out,
                        size_t maxSize = 64u << 20);
    static bool isGZipBuffer(const unsigned char* in, size_t inLength) {
        return inLength >= 2 && in[0] == 0x1f && in[1] == 0x8b;
    }

    // The engine's form: *out gets a new[] buffer the caller deletes; answers its length, or 0.
    static int ccInflateMemory(unsigned char* in, unsigned int inLength, unsigned char** out);
};

NS_CC_END
