#pragma once
// What the targets share: the input as text, a scratch resource root and writable folder of the
// process's own, a director on a fixed clock with a running scene, and the end of an input
// (autoreleased objects let go, so a leak shows as a leak).
#include <cstddef>
#include <cstdint>
#include <string>

#include "cocos2d.h"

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
// at a closed port of this machine, the chat and tracking connections pointed there too, and
// every request of the process sent through a proxy there: no input can make the client reach
// another host.
void startGame();
// Takes every long-lived manager away as the game's own teardown does, and the HTTP client
// with its unanswered requests; then endInput().
void endGame();

// The battle tests' static data (tests/fixtures/battle/static.sql) as a database of its own,
// built on first use and kept for the process.
StaticDataFixture& battleStaticData();

// The sample static data (data/static_data.sql) as the game's open database, with its
// constants loaded as at start-up; built on first use and kept for the process.
void useSampleData();
// A fixture reply of the local game server (tests/peers/game-server/fixtures/NAME.json), as its
// text ("" when it is missing) and parsed (null then).
std::string fixtureText(const char* name);
cocos2d::CCDictionary* fixtureReply(const char* name);
// The player can pay for anything: coins, gems and corps coins aplenty.
void wealthyPlayer();

// Hands a reply body to a handler as the HTTP client hands it over: through the HTTP manager's
// central handling (the reply codes, the return to login, the update box) into the selector.
// Without success the body is the transport's error text.
void deliver(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector, const std::string& body, bool succeed);

// One reply handler of a screen or a manager: what builds its target (a screen on the running
// scene, or a manager, in the state its request leaves it, the request sent as the game sends it)
// and the selector that takes the reply. The requests sent while the target is built are dropped
// unanswered: the input stands in for their reply.
struct ReplyHandler {
    cocos2d::CCObject* (*target)();
    cocos2d::SEL_CallFuncO selector;
};
// The first byte chooses the handler (and now and then a transport failure), the rest is the
// reply; it is delivered on a running game over the sample data, followed by a few frames, and
// then the screen is taken away and the game torn down.
void replyIntoHandler(const ReplyHandler* handlers, size_t count, const uint8_t* data, size_t size);
template <size_t N>
void replyIntoHandler(const ReplyHandler (&handlers)[N], const uint8_t* data, size_t size) {
    replyIntoHandler(handlers, N, data, size);
}
// Adds a screen to the running scene and returns it (null stays null).
template <typename Node>
Node* onScene(Node* node) {
    if (node) runningScene()->addChild(node);
    return node;
}

// Releases what the input left in the autorelease pool.
void endInput();

}  // namespace qorfuzz
