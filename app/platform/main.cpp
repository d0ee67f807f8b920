// The client's process entry point: headless, it runs the root scene for a number of seconds
// of game time and ends through the director, as the game does when its last scene goes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "cocos2d.h"

USING_NS_CC;

namespace {

struct Options {
    std::string resources;
    std::string writable;
    bool placeholders = false;
    bool realtime = false;
    double seconds = 3;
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
        } else if (!strcmp(a, "--realtime")) {
            o.realtime = true;
        }
        // Other options belong to later parts of the client and are ignored here.
    }
    return o;
}

// The first scene until the game's own start-up takes its place.
CCScene* createRootScene() {
    CCScene* scene = CCScene::create();
    CCLayerColor* background = CCLayerColor::create(ccc4(0, 0, 0, 255));
    scene->addChild(background);
    CCNodeRGBA* marker = CCNodeRGBA::create();
    marker->setPosition(ccp(100, 384));
    marker->runAction(CCRepeatForever::create(CCSequence::create(
        CCMoveBy::create(1.0f, ccp(824, 0)), CCMoveBy::create(1.0f, ccp(-824, 0)), nullptr)));
    background->addChild(marker);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parseOptions(argc, argv);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!options.resources.empty()) files->setResourceRoot(options.resources);
    if (!options.writable.empty()) files->setWritablePath(options.writable);
    CCTextureCache::setPlaceholdersEnabled(options.placeholders);

    CCDirector* director = CCDirector::sharedDirector();
    if (!options.realtime) director->setClock(CCFixedClock::create());
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(1024, 768);
    view->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(createRootScene());

    const double interval = director->getAnimationInterval();
    const unsigned frames = unsigned(options.seconds / interval + 0.5);
    auto next = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < frames; ++i) {
        director->mainLoop();
        if (options.realtime) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(interval));
            std::this_thread::sleep_until(next);
        }
    }
    unsigned ran = director->getTotalFrames();
    director->end();
    director->mainLoop();
    CCPoolManager::purgePoolManager();
    std::printf("qor client: ran %u frames, exited cleanly\n", ran);
    return 0;
}
