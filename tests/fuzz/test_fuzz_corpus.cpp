// Replays every fuzz target's committed corpus through the target's own body: each input must
// pass without a crash, a failed check or, in the sanitizer build, a report, and leave no thread
// of its own running: a sender, heartbeat or download that outlives its input writes into the
// next input's folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(QOR_SOURCE_DIR) / "tests/fuzz/corpus";

size_t threadCount() {
    size_t n = 0;
    for (auto it = fs::directory_iterator("/proc/self/task"); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

// The threads of the process once those that an input joined have left the task list (a joined
// thread may still be listed for a moment after its join returns).
size_t settledThreadCount(size_t expected) {
    size_t now = threadCount();
    for (int i = 0; i < 100 && now > expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        now = threadCount();
    }
    return now;
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : qorfuzz::targets()) names.push_back(name);
    return names;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryInputIsHandled) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kCorpus / GetParam()))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam();
    qorfuzz::Entry body = qorfuzz::targets().at(GetParam());
    const size_t threads = threadCount();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_EQ(threads, settledThreadCount(threads)) << "threads left running after the input";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

TEST(FuzzCorpusFolders, EachFolderBelongsToATarget) {
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(qorfuzz::targets().count(entry.path().filename().string()))
            << entry.path().filename() << " has no target";
    }
}

}  // namespace
