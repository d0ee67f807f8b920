#pragma once
// The journey panel on the home screen of kind 4, against the local game server: cards dragged
// from the list panel onto it, its message boxes recorded, its requests answered by the peer.
#include <string>
#include <vector>

#include "JourneyFixture.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeLayer.h"
#include "home/HomeScene.h"
#include "home/MaterialLayer.h"
#include "map/journey/JourneyTaskSprite.h"
#include "map/journey/MachineJourney.h"
#include "net/CGameTrackManager.h"
#include "ui/NewTableView.h"

namespace journeytest {

struct MessageBoxCall {
    std::string text;
    cocos2d::SEL_MenuHandler ok;
    cocos2d::SEL_MenuHandler cancel;
    cocos2d::CCObject* target;
};

class JourneyPanelTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        overlays->fake.onBox = [this](const MessageBox& box) {
            boxes.push_back({box.text, box.callback1, box.callback2, box.target});
        };
        overlays->fake.onText = [this](const std::string& text) { messages.push_back(text); };
        CGamePlayerInfoManager::getInstance()->setCash(500);
        HomeData::getInstance()->createJourneyMachine();
    }
    void TearDown() override {
        if (screen) screen->removeFromParentAndCleanup(true);
        frames(2);
        cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
        JourneyTest::TearDown();
    }
    // The home screen of the journey on the running scene, its requests answered.
    void open() {
        screen = HomeScene::create(4);
        root->addChild(screen);
        frames(2);
        panel = dynamic_cast<MachineJourney*>(screen->getHomeArea()->getOperateLayer());
        ASSERT_NE(panel, nullptr);
        list = screen->getListPanel();
        settle();
    }
    // Every reply in and every animation over.
    void settle() {
        drainRequests();
        seconds(2.5);
    }
    // Drags the list's card of a card id onto the panel above the list and lets it land.
    bool drop(int cardId, const cocos2d::CCPoint& at = cocos2d::CCPoint(300, 450)) {
        NewTableView* table = list->getTable();
        cocos2d::CCArray* items = list->getItems();
        for (unsigned i = 0; i < items->count(); ++i) {
            auto* card = dynamic_cast<HomeCard*>(items->objectAtIndex(i));
            if (!card || card->getCardId() != cardId) continue;
            cocos2d::extension::CCTableViewCell* cell = table->cellAtIndex(i);
            if (!cell) return false;
            cocos2d::CCNode* node = list->createDragNode(cell);
            screen->addChild(node, 10001);
            const bool taken = list->dropped(table, node, at);
            if (!taken) node->removeFromParentAndCleanup(true);
            seconds(0.5);
            return taken;
        }
        return false;
    }
    bool listHolds(int cardId) const {
        cocos2d::CCObject* o = nullptr;
        CCARRAY_FOREACH(list->getItems(), o) {
            if (auto* card = dynamic_cast<HomeCard*>(o); card && card->getCardId() == cardId) return true;
        }
        return false;
    }
    JourneyTaskSprite* entry(int k) const {
        return dynamic_cast<JourneyTaskSprite*>(panel->getChildByTag(MachineJourney::kEntryTagBase + k));
    }
    cocos2d::CCNode* machinePart(int tag) const {
        cocos2d::CCNode* group = panel->getChildByTag(MachineJourney::kMachineGroupTag);
        return group ? group->getChildByTag(tag) : nullptr;
    }
    cocos2d::CCNode* mountainPart(int tag) const {
        cocos2d::CCNode* group = panel->getChildByTag(MachineJourney::kMountainGroupTag);
        return group ? group->getChildByTag(tag) : nullptr;
    }
    // Answers the last message box with its first button.
    void confirm() {
        ASSERT_FALSE(boxes.empty());
        MessageBoxCall box = boxes.back();
        (box.target->*box.ok)(nullptr);
    }

    HomeScene* screen = nullptr;
    MachineJourney* panel = nullptr;
    MaterialLayer* list = nullptr;
    std::vector<MessageBoxCall> boxes;
    std::vector<std::string> messages;
    // The player's cash.
    static int cash() { return CGamePlayerInfoManager::getInstance()->getCash(); }
};

}  // namespace journeytest
