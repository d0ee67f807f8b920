// Replays the decoder fuzz target's committed corpus: every input must pass without a trap,
// a sanitizer report or a leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(PomeloFuzzCorpus, EveryInputIsHandled) {
    std::filesystem::path dir = std::filesystem::path(QOR_SOURCE_DIR) / "tests/pomelo/fuzz/corpus";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++count;
    }
    EXPECT_GT(count, 20u);
}
