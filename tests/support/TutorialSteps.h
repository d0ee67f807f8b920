#pragma once
// A tutorial of a few steps for the screens' gate: each step a group of its own under the root,
// written to the resource root's Editor folder, the tutorial manager made anew on it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "player/FTUEManager.h"

namespace tutorialtest {

inline FTUEManager* writeTutorial(const std::string& resourceRoot, const std::vector<std::string>& steps) {
    std::filesystem::create_directories(resourceRoot + "/Editor");
    std::string tree = R"([{"ftue_id": "ftue_root", "parent_id": "", "ui_type": "9", "children": [)";
    // A group needs a sibling: one spare step beside the given ones.
    std::vector<std::string> all = steps;
    all.push_back("kFTUE_Test_Spare");
    for (size_t i = 0; i < all.size(); ++i)
        tree += (i ? "," : "") + std::string(R"({"ftue_id": ")") + all[i] +
                R"(", "parent_id": "ftue_root", "level": "0", "ui_type": "9"})";
    std::ofstream(resourceRoot + "/Editor/ftue.ftue.json") << tree << "]}]";
    FTUEManager::purge();
    return FTUEManager::getInstance();
}

// Runs one step of the tutorial alone: a step still running finishes first.
inline bool runStep(const char* step) {
    FTUEManager* ftue = FTUEManager::getInstance();
    if (FTUEData* running = ftue->getRunningStep()) ftue->finishStep(running->ftue_id.c_str(), false);
    return ftue->startStep(step, nullptr, nullptr, cocos2d::CCPointZero);
}

// Whether a step has finished.
inline bool finished(const char* step) {
    return FTUEManager::getInstance()->getCompletedStep(step) == step;
}

}  // namespace tutorialtest
