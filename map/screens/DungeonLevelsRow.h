#pragma once
// What a row of the dungeon levels panel shows: the commander strip, the background, the cost,
// the tutorial badge or supply tip, the name and the state marker, drawn from a plain description
// so that the panel decides and the row only lays out.
#include "cocos2d.h"

struct LevelRowView {
    enum Kind { Normal, Supply, Corps };
    Kind kind = Normal;
    float width = 485;
    float bottom = 0;   // the row's content sits above the open row's info panel
    float height = 125;
    int index = 0;
    int levelId = 0;
    int commanderId = 0;
    int energy = 0;
    bool open = false;
    int rank = 0;
    bool showCost = true;         // normal and supply levels
    bool tutorialBadges = false;  // the first dungeon before its fifth level is won
    bool teamBoss = false;        // corps levels
    int currentCorpsLevel = 0;
};

// The image of a row's state marker and its rank image (null for none).
struct LevelRowMarker {
    const char* marker = nullptr;
    const char* rank = nullptr;
};
LevelRowMarker levelRowMarkerFor(const LevelRowView& view);
// The row's background image.
const char* levelRowBackground(const LevelRowView& view);
// The key of the row's name: "MapScene.Levels.Name%d" of the level (of level id - 40000 for a
// corps level).
std::string levelRowNameKey(const LevelRowView& view);

// Adds the row's children to row (tags: DungeonLevelsLayer::RowTag).
void fillLevelRow(cocos2d::CCNode* row, const LevelRowView& view);
