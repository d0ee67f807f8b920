// The client's process entry point: headless, it starts the game through the application
// delegate, runs it for a number of seconds of game time (or a script of touches, text, waits,
// screenshots and lifecycle events), and ends through the director, as the game does when its
// last scene goes. Frames are drawn offscreen with OpenGL ES 2 unless --no-draw is given, only
// those its screenshots are taken of; with --window every frame is drawn and shown in a desktop
// window too, whose mouse and keyboard are the touches and the typed text, and whose closing ends
// the game. On the fixed clock a frame takes its real time only while a server has still to
// answer. Built as qor_battle_client (QOR_BATTLE_RUNNER) it also starts a battle file at launch
// (app/battle_runner); the game itself, qor_client, carries no battle files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/ClientServices.h"
#include "app/platform/AppController.h"
#include "app/platform/AppDelegate.h"
#include "app/platform/HeadlessScript.h"
#include "app/platform/PlayerStateLine.h"
#include "app/platform/RunnerPvpMatch.h"
#include "app/platform/RunnerSettings.h"
#include "cocos2d.h"
#include "device/MVSDKHelper.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "external/vxtrack_sdk/Classes/VXDTService.h"
#include "external/vxtrack_sdk/Classes/VXGameEntry.h"
#include "network/HttpPending.h"
#include "session/download/AssetsManager.h"
#include "platform/window/CCX11Window.h"
#include "ui/eye/PlayerEye.h"
#ifdef QOR_BATTLE_RUNNER
#include "app/battle_runner/RunnerBattle.h"
#endif

USING_NS_CC;

namespace {

const char* kUsage =
    "usage: qor_client [options]\n"
    "  --resources DIR     resource root\n"
    "  --writable DIR      writable directory\n"
    "  --placeholders      stand-in pictures for missing images\n"
    "  --settings FILE     key = value settings (server addresses, reply size limit, fonts, log level)\n"
    "  --log-level LEVEL   debug, info, warning, error or none\n"
    "  --script FILE       commands to run (see HeadlessScript.h); else --seconds of waiting\n"
#ifdef QOR_BATTLE_RUNNER
    "  --battle FILE       a battle file (as the golden battles) started as a replay at launch\n"
    "  --own-battle FILE   the same started as the player's own stage battle (its result is reported)\n"
#endif
    "  --pvp-match NAME    chooses the server list's first server (or the remembered one), checks the\n"
    "                      static data, logs in as the publisher account NAME (registering a role of\n"
    "                      that name when it has none), enters the chosen server's PvP server as that\n"
    "                      player and plays the match\n"
    "  --seconds N         how long to run without a script (default 3)\n"
    "  --realtime          frames take real time (default: fast-forward on a fixed clock)\n"
    "  --screenshots DIR   a screenshot every --shot-every seconds (default 1) and the last frame\n"
    "  --no-draw           no OpenGL drawing (no screenshots)\n"
    "  --frame WxH         the screen in pixels (default 1024x768); the design is scaled to it\n"
    "  --script-frame WxH  the frame the script's points were taken on (default: --frame's); on\n"
    "                      another a point keeps to its widget's edge (\"tap left|right X Y\", else\n"
    "                      the middle)\n"
    "  --window            plays in a desktop window (X11): the mouse touches, the keys type, closing\n"
    "                      it ends the game; without a script it runs until closed, in real time\n"
    "  --window-shots DIR  with every script screenshot, the window's own pixels under the same name\n"
    "  --player NAME       the publisher account the login stand-in answers with (default standin)\n"
    "  --eye-check MODE    at every screenshot, the player's-eye check of the running scene: report\n"
    "                      (prints each finding), fail (the run fails on one) or off; default\n"
    "                      $QOR_EYE_CHECK, else report\n"
    "  --eye-accepted FILE the node pairs the check accepts (SCREEN | NODE | OTHER | REASON lines)\n";

struct Options {
    std::string resources, writable, script, settings, logLevel, screenshots, battle, ownBattle, windowShots,
        pvpMatch, player, eyeCheck, eyeAccepted;
    bool placeholders = false, realtime = false, draw = true, help = false, window = false;
    int frameWidth = 1024, frameHeight = 768;
    int scriptWidth = 0, scriptHeight = 0;  // 0: the script's points are of the frame
    double seconds = 3, shotEvery = 1;
    std::string error;
};

// "1024x768": two whole numbers of pixels, neither zero nor beyond what a frame buffer takes.
bool parseFrame(const char* text, int& width, int& height) {
    int w = 0, h = 0, used = 0;
    if (std::sscanf(text, "%5dx%5d%n", &w, &h, &used) != 2 || text[used] != '\0') return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = w, height = h;
    return true;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    struct Text {
        const char* name;
        std::string Options::*field;
    };
    const Text texts[] = {{"--resources", &Options::resources}, {"--writable", &Options::writable},
                          {"--script", &Options::script},       {"--settings", &Options::settings},
                          {"--log-level", &Options::logLevel},  {"--screenshots", &Options::screenshots},
                          {"--battle", &Options::battle},       {"--own-battle", &Options::ownBattle},
                          {"--window-shots", &Options::windowShots}, {"--pvp-match", &Options::pvpMatch},
                          {"--player", &Options::player},       {"--eye-check", &Options::eyeCheck},
                          {"--eye-accepted", &Options::eyeAccepted}};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool hasValue = i + 1 < argc, known = false;
        for (const Text& t : texts)
            if (!strcmp(a, t.name) && hasValue) o.*t.field = argv[++i], known = true;
        if (known) continue;
        if (!strcmp(a, "--seconds") && hasValue) {
            o.seconds = std::max(0.0, atof(argv[++i]));
        } else if (!strcmp(a, "--shot-every") && hasValue) {
            o.shotEvery = atof(argv[++i]);
        } else if (!strcmp(a, "--placeholders")) {
            o.placeholders = true;
        } else if (!strcmp(a, "--realtime")) {
            o.realtime = true;
        } else if (!strcmp(a, "--no-draw")) {
            o.draw = false;
        } else if (!strcmp(a, "--window")) {
            o.window = true;
        } else if (!strcmp(a, "--frame") && hasValue) {
            if (!parseFrame(argv[++i], o.frameWidth, o.frameHeight))
                o.error = "--frame needs WIDTHxHEIGHT, each from 1 to 8192 pixels";
        } else if (!strcmp(a, "--script-frame") && hasValue) {
            if (!parseFrame(argv[++i], o.scriptWidth, o.scriptHeight))
                o.error = "--script-frame needs WIDTHxHEIGHT, each from 1 to 8192 pixels";
        } else if (!strcmp(a, "--help") || !strcmp(a, "-h")) {
            o.help = true;
        }
        // Other options belong to later parts of the client and are ignored here.
    }
    if (!(o.shotEvery > 0)) o.error = "--shot-every needs a positive number of seconds";
    if (o.window && !o.draw) o.error = "--window draws: it does not go with --no-draw";
    if (!o.windowShots.empty() && !o.window) o.error = "--window-shots needs --window";
#ifndef QOR_BATTLE_RUNNER
    if (!o.battle.empty() || !o.ownBattle.empty())
        o.error = "battle files play in qor_battle_client, the client built with the battle runner";
#endif
    if (o.eyeCheck.empty()) {
        const char* mode = std::getenv("QOR_EYE_CHECK");
        o.eyeCheck = mode && *mode ? mode : "report";
    }
    if (o.eyeCheck != "report" && o.eyeCheck != "fail" && o.eyeCheck != "off")
        o.error = "--eye-check (or QOR_EYE_CHECK) is report, fail or off";
    int level = 0;
    if (!o.logLevel.empty() && !RunnerSettings::logLevelFromName(o.logLevel, &level))
        o.error = "unknown log level '" + o.logLevel + "'";
    return o;
}

bool readFile(const std::string& path, std::string& text) {
    return CCFileUtils::sharedFileUtils()->getFileString(path, text);
}

// The window's pixels as the desktop shows them, beside the drawn frame of the same name.
bool saveWindowShot(CCPlatformWindow* window, const std::string& directory, const std::string& shotPath) {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    if (!window->readScreen(pixels, width, height)) return false;
    std::string path = directory + "/" + std::filesystem::path(shotPath).filename().string();
    CCImage image;
    return image.initWithImageData(pixels.data(), int(pixels.size()), CCImage::kFmtRawData, width, height) &&
           image.saveToFileWithFormat(path.c_str(), CCImage::kFmtPng, true);
}

// The player's-eye check at each screenshot: every finding printed once (the first shot that shows
// it named after it) and counted.
class EyeRun {
public:
    bool on = false;
    eye::PlayerEye eye;

    void checkShot(const std::string& shot) {
        CCGLRenderer* renderer = CCGLRenderer::sharedRenderer();
        CCDirector* director = CCDirector::sharedDirector();
        if (!on || !renderer || !director->getRunningScene()) return;
        std::vector<unsigned char> pixels;
        eye::Frame frame;
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        if (renderer->readFrame(pixels, frame.width, frame.height)) {
            frame.pixels = pixels.data();
            frame.viewport = view->getViewPortRect();
            frame.scaleX = view->getScaleX(), frame.scaleY = view->getScaleY();
        }
        for (const eye::Finding& f : eye.check(director->getRunningScene(), frame.pixels ? &frame : nullptr))
            report(eye::PlayerEye::format(f), shot);
    }
    void tapMissed(const HeadlessScript::Command& tap, const std::string& takers) {
        if (!on) return;
        CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
        eye::Finding f{"tap", scene ? HeadlessScript::classNameOf(scene) : "(none)",
                       tap.text + (tap.tagged ? "#" + std::to_string(tap.tag) : ""), takers,
                       "script line " + std::to_string(tap.line)};
        report(eye::PlayerEye::format(f), "");
    }
    size_t count() const { return m_seen.size(); }

private:
    void report(const std::string& line, const std::string& shot) {
        if (!m_seen.insert(line).second) return;
        std::string where = shot.empty() ? "" : " [" + std::filesystem::path(shot).filename().string() + "]";
        std::printf("%s%s\n", line.c_str(), where.c_str());
        std::fflush(stdout);
    }
    std::set<std::string> m_seen;
};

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
#ifdef __GLIBC__
    // Pictures, frames and the GL driver's textures are large blocks that come and go with the
    // screens: each gets pages of its own, so freeing one hands its memory back rather than
    // leaving a hole in the heap. A fixed threshold also stops malloc from raising it.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    // The application's construction installed every service; a missing one stops the start here
    // rather than at its first use.
    if (int refused = refuseStartWithoutServices()) return refused;
    Options options = parseOptions(argc, argv);
    if (options.help || !options.error.empty()) {
        if (!options.error.empty()) std::fprintf(stderr, "qor client: %s\n", options.error.c_str());
        std::fputs(kUsage, options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
#ifdef __GLIBC__
    // In a window every frame is drawn, and the software rasteriser takes a working block of a
    // little over 64 KB for each draw and frees it at once: given pages of its own, each was
    // mapped, faulted in and unmapped again, dozens of times a frame. Blocks of that size come
    // from the heap there, and the heap keeps a little free memory at its top rather than giving
    // it back after every draw; pictures and frames are larger still and keep pages of their own.
    if (options.window) {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    }
#endif
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (!options.resources.empty()) files->setResourceRoot(options.resources);
    if (!options.writable.empty()) files->setWritablePath(options.writable);
    // Two clients against one game server log in as two players.
    if (!options.player.empty()) MVSDKHelper::setLoginResult("1001", options.player, "local-session");
    CCTextureCache::setPlaceholdersEnabled(options.placeholders);
    if (options.placeholders) {
        // The art's own sizes, where the missing pictures carry no frame data to tell them.
        std::string sizes;
        std::vector<std::string> problems;
        if (readFile(files->fullPathForFilename("image_sizes.txt"), sizes))
            CCTextureCache::addPlaceholderSizes(sizes, &problems);
        for (const std::string& p : problems) std::fprintf(stderr, "qor client: image_sizes.txt: %s\n", p.c_str());
    }
    if (!options.settings.empty()) {
        std::string text;
        std::vector<std::string> problems;
        if (!readFile(options.settings, text)) {
            std::fprintf(stderr, "qor client: settings %s cannot be read\n", options.settings.c_str());
            return 2;
        }
        RunnerSettings::apply(text, &problems);
        for (const std::string& p : problems)
            std::fprintf(stderr, "qor client: settings %s: %s\n", options.settings.c_str(), p.c_str());
    }
    int level = 0;
    if (RunnerSettings::logLevelFromName(options.logLevel, &level)) setLogLevel(LogLevel(level));

    EyeRun eyeRun;
    eyeRun.on = options.eyeCheck != "off" && options.draw;
    if (eyeRun.on) {
        eyeRun.eye.addKeysFromFiles();
        if (!options.eyeAccepted.empty()) {
            std::string text, error;
            if (!readFile(options.eyeAccepted, text) || !eyeRun.eye.loadAccepted(text, &error)) {
                std::fprintf(stderr, "qor client: accepted pairs %s: %s\n", options.eyeAccepted.c_str(),
                             error.empty() ? "cannot be read" : error.c_str());
                return 2;
            }
        }
    }

    HeadlessScript script;
    script.setShotTaken([&eyeRun](const std::string& path) { eyeRun.checkShot(path); });
    script.setTapMissed([&eyeRun](const HeadlessScript::Command& tap, const std::string& takers) {
        eyeRun.tapMissed(tap, takers);
    });
    if (!options.script.empty()) {
        std::string text, error;
        if (!readFile(options.script, text) || !script.parse(text, &error)) {
            std::fprintf(stderr, "qor client: script %s: %s\n", options.script.c_str(),
                         error.empty() ? "cannot be read" : error.c_str());
            return 2;
        }
        script.setScriptFrame(float(options.scriptWidth), float(options.scriptHeight));
    } else if (options.window) {
        // A person plays: real time, until the window is closed.
        options.realtime = true;
        script.setKeepRunning(true);
    } else {
        script.parse("wait " + std::to_string(options.seconds), nullptr);
    }

    // The window is the device's screen: it outlives the drawing and the view made on it.
    std::unique_ptr<CCX11Window> window;
    if (options.window) {
        std::string error;
        window.reset(CCX11Window::create(options.frameWidth, options.frameHeight,
                                         CCEGLView::sharedOpenGLView()->getViewName(), &error));
        if (!window) {
            std::fprintf(stderr, "qor client: no window: %s\n", error.c_str());
            return 2;
        }
        CCEGLView::sharedOpenGLView()->setPlatformWindow(window.get());
        script.setStopWhen([&window] { return window->isCloseRequested(); });
        if (!options.windowShots.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options.windowShots, ec);
            script.setAfterShot([&](const std::string& path) {
                return saveWindowShot(window.get(), options.windowShots, path);
            });
        }
    }

    CCDirector* director = CCDirector::sharedDirector();
    if (!options.realtime) director->setClock(CCFixedClock::create());
    const float frameWidth = float(options.frameWidth), frameHeight = float(options.frameHeight);
    // Drawing starts before the launch so the first scene's labels get their textures.
    if (options.draw && !CCGLRenderer::start(options.frameWidth, options.frameHeight, window.get()) && window) {
        std::fprintf(stderr, "qor client: nothing can be drawn in the window\n");
        return 2;
    }
    AppController::sharedController()->didFinishLaunching(frameWidth, frameHeight);
#ifdef QOR_BATTLE_RUNNER
    for (const std::string* battle : {&options.battle, &options.ownBattle}) {
        if (battle->empty()) continue;
        std::string error;
        if (!RunnerBattle::start(*battle, &error, battle == &options.battle)) {
            std::fprintf(stderr, "qor client: battle %s: %s\n", battle->c_str(), error.c_str());
            return 2;
        }
        break;
    }
#endif

    if (!options.pvpMatch.empty()) {
        std::string error;
        if (!RunnerPvpMatch::start(options.pvpMatch, &error)) {
            std::fprintf(stderr, "qor client: pvp match: %s\n", error.c_str());
            return 2;
        }
    }

    bool shotsOk = true;
    unsigned every = 0;  // frames between the periodic screenshots (0: none)
    if (!options.screenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshots, ec);
        script.setShotDirectory(options.screenshots);
        if (CCGLRenderer::sharedRenderer()) {
            every = std::max(1u, unsigned(options.shotEvery / director->getAnimationInterval() + 0.5));
            script.setAfterFrame([&, every]() {
                unsigned frame = director->getTotalFrames();
                if (frame % every != 0) return;
                char name[32];
                std::snprintf(name, sizeof name, "/frame-%06u.png", frame);
                const bool saved = director->saveScreenshot(options.screenshots + name);
                if (saved) eyeRun.checkShot(options.screenshots + name);
                shotsOk = saved && shotsOk;
            });
        }
    }
    // A window shows every frame; otherwise only the frames of the pictures are drawn.
    if (!window) {
        std::function<bool(unsigned)> periodic;
        if (every) periodic = [every](unsigned frame) { return frame % every == 0; };
        script.setDrawOnlyShots(periodic, !options.screenshots.empty());
    }
    // On the fixed clock the frames wait in real time for what the servers have still to answer.
    if (!options.realtime) {
        script.setWaitWhile([] {
            return extension::pendingHttpRequests() > 0 || AssetsManager::downloadsInFlight() ||
                   VXChatInFlight() || VXDTServicePomelo::RunningThreads() > 0;
        });
    }
    bool scriptOk = script.run(options.realtime);
    // Closing the window is the device ending the application.
    if (script.wasStopped()) AppController::sharedController()->willTerminate();
    RunnerPvpMatch::report();
    // What the screen holds at the end, for the run's check against the game server's world.
    printPlayerState();
#ifdef QOR_BATTLE_RUNNER
    RunnerBattle::report();
#endif

    unsigned ran = director->getTotalFrames();
    if (CCGLRenderer* renderer = CCGLRenderer::sharedRenderer()) {
        // How much drawing the frames took: the unchanged ones none, the others whole or in part.
        const CCGLRenderer::FrameCounts& counts = renderer->getFrameCounts();
        std::printf("qor client: frames drawn whole %lu, in part %lu, unchanged %lu\n", counts.whole, counts.partial,
                    counts.unchanged);
    }
    if (!options.screenshots.empty() && CCGLRenderer::sharedRenderer()) {
        const bool saved = director->saveScreenshot(options.screenshots + "/last.png");
        if (saved) eyeRun.checkShot(options.screenshots + "/last.png");
        shotsOk = saved && shotsOk;
    }
    CCGLRenderer::purgeSharedRenderer();
    CloseWatcher watcher;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &watcher, callfuncO_selector(CloseWatcher::onGameClose), "OnGameClose", nullptr);
    director->end();
    director->mainLoop();
    AppController::purge();
    // The tracking client's connection and heartbeat end before the process does.
    VXDTPurgeEventsManager();
#ifdef QOR_BATTLE_RUNNER
    RunnerBattle::stop();
#endif
    CCPoolManager::purgePoolManager();
    if (!options.screenshots.empty()) {
        // The script's own pictures count too.
        std::error_code ec;
        unsigned shots = 0;
        for (const auto& entry : std::filesystem::directory_iterator(options.screenshots, ec))
            shots += entry.path().extension() == ".png";
        std::printf("qor client: %u screenshots in %s\n", shots, options.screenshots.c_str());
    }
    if (!shotsOk) std::printf("qor client: a picture of a frame could not be written\n");
    if (script.wasStopped()) std::printf("qor client: the window was closed\n");
    const bool eyeOk = options.eyeCheck != "fail" || eyeRun.count() == 0;
    if (eyeRun.on) std::printf("qor client: player's eye: %zu findings\n", eyeRun.count());
    std::printf("qor client: ran %u frames, %s, exited cleanly\n", ran,
                watcher.closed ? "game closed" : "game not closed");
    return scriptOk && shotsOk && eyeOk ? 0 : 1;
}
