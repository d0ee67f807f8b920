// The client's process entry point: headless, it starts the game through the application
// delegate, runs it for a number of seconds of game time (or a script of lifecycle events), and
// ends through the director, as the game does when its last scene goes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/platform/AppController.h"
#include "app/platform/AppDelegate.h"
#include "app/platform/HeadlessScript.h"
#include "cocos2d.h"

USING_NS_CC;

namespace {

struct Options {
    std::string resources;
    std::string writable;
    bool placeholders = false;
    bool realtime = false;
    double seconds = 3;
    std::string script;
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool hasValue = i + 1 < argc;
        if (!strcmp(a, "--resources") && hasValue) {
            o.resources = argv[++i];
        } else if (!strcmp(a, "--writable") && hasValue) {
            o.writable = argv[++i];
        } else if (!strcmp(a, "--seconds") && hasValue) {
            o.seconds = std::max(0.0, atof(argv[++i]));
        } else if (!strcmp(a, "--placeholders")) {
            o.placeholders = true;
        } else if (!strcmp(a, "--script") && hasValue) {
            o.script = argv[++i];
        } else if (!strcmp(a, "--realtime")) {
            o.realtime = true;
        }
        // Other options belong to later parts of the client and are ignored here.
    }
    return o;
}

// The one engine application of the process.
AppDelegate s_sharedApplication;

// Tells the summary that the game's teardown ran.
class CloseWatcher : public CCObject {
public:
    bool closed = false;
    void onGameClose(CCObject*) { closed = true; }
};

}  // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!options.resources.empty()) files->setResourceRoot(options.resources);
    if (!options.writable.empty()) files->setWritablePath(options.writable);
    CCTextureCache::setPlaceholdersEnabled(options.placeholders);

    HeadlessScript script;
    if (!options.script.empty()) {
        std::string text, error;
        if (!files->getFileString(options.script, text) || !script.parse(text, &error)) {
            std::fprintf(stderr, "qor client: script %s: %s\n", options.script.c_str(),
                         error.empty() ? "cannot be read" : error.c_str());
            return 2;
        }
    } else {
        script.parse("wait " + std::to_string(options.seconds), nullptr);
    }

    CCDirector* director = CCDirector::sharedDirector();
    if (!options.realtime) director->setClock(CCFixedClock::create());
    AppController::sharedController()->didFinishLaunching(1024, 768);
    script.run(options.realtime);

    unsigned ran = director->getTotalFrames();
    CloseWatcher watcher;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &watcher, callfuncO_selector(CloseWatcher::onGameClose), "OnGameClose", nullptr);
    director->end();
    director->mainLoop();
    AppController::purge();
    CCPoolManager::purgePoolManager();
    std::printf("qor client: ran %u frames, %s, exited cleanly\n", ran,
                watcher.closed ? "game closed" : "game not closed");
    return 0;
}
