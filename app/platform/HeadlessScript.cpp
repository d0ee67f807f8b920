#include "app/platform/HeadlessScript.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "app/platform/AppController.h"
#include "cocos2d.h"

USING_NS_CC;

bool HeadlessScript::parse(const std::string& text, std::string* error) {
    m_commands.clear();
    std::istringstream in(text);
    std::string lineText;
    for (int line = 1; std::getline(in, lineText); ++line) {
        size_t hash = lineText.find('#');
        if (hash != std::string::npos) lineText.erase(hash);
        std::istringstream words(lineText);
        std::string word, extra;
        if (!(words >> word)) continue;
        Command c{Command::Quit, 0, line};
        if (word == "wait") {
            std::string number;
            char* end = nullptr;
            if (!(words >> number) || (c.seconds = std::strtod(number.c_str(), &end), *end != '\0') ||
                !(c.seconds >= 0)) {
                if (error) *error = "line " + std::to_string(line) + ": wait needs a number of seconds";
                return false;
            }
            c.kind = Command::Wait;
        } else if (word == "background") {
            c.kind = Command::Background;
        } else if (word == "foreground") {
            c.kind = Command::Foreground;
        } else if (word != "quit") {
            if (error) *error = "line " + std::to_string(line) + ": unknown command '" + word + "'";
            return false;
        }
        if (words >> extra) {
            if (error) *error = "line " + std::to_string(line) + ": unexpected '" + extra + "'";
            return false;
        }
        m_commands.push_back(c);
    }
    return true;
}

void HeadlessScript::run(bool realtime) {
    CCDirector* director = CCDirector::sharedDirector();
    AppController* controller = AppController::sharedController();
    const double interval = director->getAnimationInterval();
    bool away = false;
    auto next = std::chrono::steady_clock::now();
    auto pause = [&](double seconds) {
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        std::this_thread::sleep_until(next);
    };
    for (const Command& c : m_commands) {
        static const char* const kWords[] = {"wait", "background", "foreground", "quit"};
        if (c.kind == Command::Wait)
            CCLog("script line %d: wait %g", c.line, c.seconds);
        else
            CCLog("script line %d: %s", c.line, kWords[c.kind]);
        switch (c.kind) {
            case Command::Wait:
                if (away) {
                    // No frames while away: only the time passes.
                    if (realtime)
                        pause(c.seconds);
                    else if (director->getClock())
                        director->getClock()->advance(c.seconds);
                    break;
                }
                for (unsigned i = 0, n = unsigned(c.seconds / interval + 0.5); i < n; ++i) {
                    director->mainLoop();
                    if (realtime) pause(interval);
                }
                break;
            case Command::Background:
                controller->didEnterBackground();
                away = true;
                break;
            case Command::Foreground:
                controller->willEnterForeground();
                away = false;
                break;
            case Command::Quit:
                return;
        }
    }
}
