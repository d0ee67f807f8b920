#pragma once
#include <cstdint>
#include <cstring>

// FNV-1a over the numbers that decide a battle; floats by their bit patterns, so two runs
// agree only when they are bit-identical.
namespace statehash {

constexpr uint64_t kOffset = 1469598103934665603ull;

inline uint64_t mix(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
inline uint64_t mix(uint64_t h, int v) {
    return mix(h, &v, sizeof v);
}
inline uint64_t mix(uint64_t h, bool v) {
    return mix(h, v ? 1 : 0);
}
inline uint64_t mix(uint64_t h, float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return mix(h, &b, sizeof b);
}
inline uint64_t mix(uint64_t h, double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return mix(h, &b, sizeof b);
}

}  // namespace statehash
