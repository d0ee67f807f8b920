#pragma once
// One fuzz target per file: QOR_FUZZ_TARGET(name) { ... } is the body run on each input
// (data, size). Built as a libFuzzer binary (QOR_FUZZ_ENTRY) it is the process's entry; in the
// ordinary test build it registers under its name, and test_fuzz_corpus replays every file of
// tests/fuzz/corpus/<name>/ through the same body.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace qorfuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

// The registered targets by name (the corpus replay's list).
std::map<std::string, Entry>& targets();
bool registerTarget(const char* name, Entry entry);

}  // namespace qorfuzz

#ifdef QOR_FUZZ_ENTRY
#define QOR_FUZZ_TARGET(name)                                                     \
    static void qorFuzzBody(const uint8_t* data, size_t size);                    \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {     \
        qorFuzzBody(data, size);                                                  \
        return 0;                                                                 \
    }                                                                             \
    static void qorFuzzBody(const uint8_t* data, size_t size)
#else
#define QOR_FUZZ_TARGET(name)                                                     \
    static void qorFuzzBody(const uint8_t* data, size_t size);                    \
    static const bool qorFuzzRegistered = qorfuzz::registerTarget(#name, qorFuzzBody); \
    static void qorFuzzBody(const uint8_t* data, size_t size)
#endif
