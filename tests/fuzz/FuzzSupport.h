#pragma once
// What the targets share: the input as text, a scratch resource root and writable folder of the
// process's own, a director on a fixed clock with a running scene, and the end of an input
// (autoreleased objects let go, so a leak shows as a leak).
#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {
class CCScene;
}
class StaticDataFixture;

namespace qorfuzz {

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// "<tmp>/qor_fuzz_<pid>/res/" and ".../rw/", made on first use and removed at exit; the file
// utilities are pointed at them on every call.
std::string resourceDir();
std::string writableDir();
void writeFile(const std::string& path, const std::string& bytes);

// A director with a 1024 x 768 view on a fixed 1/30 s clock, a running scene and a silent log;
// made once per process.
cocos2d::CCScene* runningScene();
void frames(int n);

// The client's services, the game's scene manager on the running scene, its HTTP settings pointed
// at a closed port of this machine, and every request of the process sent through a proxy there:
// no input can make the client reach another host.
void startGame();
// Takes every long-lived manager away as the game's own teardown does, and the HTTP client
// with its unanswered requests; then endInput().
void endGame();

// The battle tests' static data (tests/fixtures/battle/static.sql) as a database of its own,
// built on first use and kept for the process.
StaticDataFixture& battleStaticData();

// Releases what the input left in the autorelease pool.
void endInput();

}  // namespace qorfuzz
