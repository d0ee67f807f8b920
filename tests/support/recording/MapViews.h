/*
 * Answers null for every map view and, unlike the other recorders, notes nothing, so a test cannot
 * tell from the log that one was asked for.
 */
#pragma once
// The map's views: none is made.
#include "services/MapViewService.h"
#include "support/recording/CallLog.h"

namespace recording {

class MapViews : public MapViewService, public Recorder {
public:
    using Recorder::Recorder;
    cocos2d::CCNode* dungeonDescPanel(MapDungeonArea*, const cocos2d::CCSize&) override { return nullptr; }
    cocos2d::CCNode* closeUpEffects(int) override { return nullptr; }
    cocos2d::CCLayer* pvpPanel(MapDungeonArea*) override { return nullptr; }
};

}  // namespace recording
