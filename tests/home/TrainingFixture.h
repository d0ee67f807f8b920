#pragma once
// The training machine on the home screen against the local game server: levels up to 100 with
// training costs for every level, gems in stacks of ten, equipment of every part around level 40,
// the overlays' notices, tips, errors and reload boxes recorded, and the tracked outflows and the
// heroes' level notes kept.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HomeSceneFixture.h"
#include "OverlayRecorder.h"
#include "gamedata/MessageObj.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/HomeLayer.h"
#include "home/HomeTrainingCard.h"
#include "home/MachineBase.h"
#include "home/MaterialLayer.h"
#include "net/GameServerPeer.h"
#include "net/PeerSteps.h"
#include "player/FTUEManager.h"
#include "support/RecordingTrackClient.h"
#include "ui/NewTableView.h"

namespace hometest {

inline std::string trainingSql() {
    return "UPDATE StaticData SET value='100' WHERE key='config_user_maxLevel';"
           "INSERT INTO StaticData VALUES ('ITEM_PACK','10',NULL);"
           // Level L (6 and above) is reached at 1000 x (L - 5) experience.
           "INSERT INTO UserLevExp WITH RECURSIVE n(l) AS (SELECT 6 UNION ALL SELECT l + 1 FROM n WHERE l < 100)"
           " SELECT l, 1000 * (l - 4), 10 FROM n;"
           // A level training of level L costs 100 L coins and 10 L dust.
           "INSERT INTO TrainingCardData WITH RECURSIVE n(l) AS (SELECT 12 UNION ALL SELECT l + 1 FROM n WHERE l < 100)"
           " SELECT l, 0, 2, 100 * l, 60, 10 * l FROM n;"
           "INSERT INTO TrainingCardData VALUES (5,0,2,500,60,50);"
           // Part 2 at level limits 25, 35 (rarities 2 and 3) and 45; parts 1, 3 to 6 at 30; the
           // basic part-3 piece of the band from 21.
           "INSERT INTO EquipTypeData VALUES (21,2,0,2,25,0,0,0,0,10),(22,2,0,2,35,0,0,0,0,10),"
           "(23,2,0,2,45,0,0,0,0,10),(24,2,0,3,35,0,0,0,0,10),(31,1,0,2,30,0,0,0,0,10),(33,3,0,2,30,0,0,0,0,10),"
           "(34,4,0,2,30,0,0,0,0,10),(35,5,0,2,30,0,0,0,0,10),(36,6,0,2,30,0,0,0,0,10),(41,3,0,1,21,0,0,0,0,10);"
           "INSERT INTO EquipDetailData VALUES (2101,21,5,0,0,0,0,0,0),(2201,22,5,0,0,0,0,0,0),"
           "(2301,23,5,0,0,0,0,0,0),(2401,24,5,0,0,0,0,0,0),(3101,31,5,0,0,0,0,0,0),(3301,33,5,0,0,0,0,0,0),"
           "(3401,34,5,0,0,0,0,0,0),(3501,35,5,0,0,0,0,0,0),(3601,36,5,0,0,0,0,0,0);";
}

class TrainingTest : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        recorder.emplace(log, false);
        heroNotes = new HeroNotes(notes);
        player->setCoins(100000);
        player->setDust(10000);
        playerAt(50);
        gems(R"({"1":"23","5":"3"})");
    }
    std::string extraSql() override { return trainingSql(); }
    void TearDown() override {
        drainRequests();
        CC_SAFE_RELEASE_NULL(heroNotes);
        recorder.reset();
        HomeSceneTest::TearDown();
    }
    void playerAt(int level) { player->setExp(level <= 5 ? 0 : 1000 * (level - 5)); }
    void cards(const std::string& json) { HomeData::getInstance()->setCards(CGameJsonHelper::parseArray(json)); }
    void gems(const std::string& json) { HomeData::getInstance()->setGems(CGameJsonHelper::parseDictionary(json)); }
    void equipment(const std::string& json) {
        HomeData::getInstance()->setEquipment(CGameJsonHelper::parseArray(json));
    }
    // Opens the training screen with one hero card of a level in the list.
    void openWithCard(int level, int skillLevel = 5) {
        cards(R"([{"id":"7","cid":"11","level":")" + std::to_string(level) + R"(","skill":")" +
              std::to_string(skillLevel) + R"("}])");
        screen = open(1);
        list = screen->getListPanel();
        machine = dynamic_cast<HomeItemTrainingLayer*>(screen->getHomeArea()->getOperateLayer());
        ASSERT_NE(nullptr, machine);
        seconds(1);
    }
    cocos2d::CCNode* dragFrom(unsigned index) {
        // The list makes a new table whenever it is handed items.
        cocos2d::extension::CCTableViewCell* cell = list->getTable()->cellAtIndex(index);
        if (!cell) return nullptr;
        cocos2d::CCNode* node = list->createDragNode(cell);
        screen->addChild(node, 10001);
        return node;
    }
    // Drags a list entry into the machine and lets it land.
    bool load(unsigned index) {
        cocos2d::CCNode* node = dragFrom(index);
        if (!node || !list->dropped(list->getTable(), node, cocos2d::CCPoint(500, 400))) return false;
        seconds(0.5);
        return true;
    }
    void answer(const std::string& action, const std::string& dataJson, const std::string& optcode = "true",
                const std::string& errcode = "0", const std::string& module = "card") {
        peer.override(nettest::answerOf(module, action, dataJson, optcode, errcode));
    }
    bool waitUntil(const std::function<bool()>& done) {
        return nettest::framesUntil(done, [this] { frames(1); });
    }
    // The requests of one action the peer received.
    std::vector<Json::Value> received(const std::string& module, const std::string& action) {
        std::vector<Json::Value> out;
        for (const Json::Value& r : peer.requests())
            if (r["module"].asString() == module && r["action"].asString() == action) out.push_back(r);
        return out;
    }
    // Presses the start button and waits for the reply to be handled.
    bool train() {
        machine->onStartClicked(nullptr);
        return waitUntil([this] { return !machine->isBusy(); });
    }
    // The string of a node's label child of a tag, or "".
    static std::string labelText(cocos2d::CCNode* parent, int tag) {
        auto* label = parent ? dynamic_cast<cocos2d::CCLabelTTF*>(parent->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "";
    }
    // The counts of the list's gem stacks, in order.
    std::vector<int> listCounts() {
        std::vector<int> counts;
        cocos2d::CCObject* o = nullptr;
        CCARRAY_FOREACH(list->getItems(), o) counts.push_back(static_cast<HomeCardDelegate*>(o)->getCount());
        return counts;
    }

    // The heroes' new levels the training posts for the journey's tasks, as name and value.
    class HeroNotes : public cocos2d::CCObject {
    public:
        explicit HeroNotes(std::vector<std::string>& notes) : m_notes(notes) {
            for (const char* name : {"MSG_HERO_LEVEL_UP", "MSG_HERO_SKILL_UP"})
                cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
                    this, callfuncO_selector(HeroNotes::onNote), name, nullptr);
        }
        ~HeroNotes() override {
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        }
        void onNote(cocos2d::CCObject* object) {
            if (auto* note = dynamic_cast<JourneyMsgObj*>(object))
                m_notes.push_back(note->getName() + std::to_string(note->value));
        }

    private:
        std::vector<std::string>& m_notes;
    };

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    HomeScene* screen = nullptr;
    MaterialLayer* list = nullptr;
    HomeItemTrainingLayer* machine = nullptr;
    OverlayLog log;
    std::optional<OverlayRecorder> recorder;
    std::vector<int>& errors = log.errors;
    std::vector<int>& tips = log.tips;
    std::vector<std::string>& notices = log.noticeTexts;
    int& reloadBoxes = log.reloadBoxes;
    std::vector<std::string> notes;
    testsupport::RecordingTrackClient tracking;
    // The tracked outflows: their counters and amounts.
    std::vector<std::pair<std::string, int>> outflows() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& [counter, metadata] : tracking.counters)
            if (counter.rfind("outflow_", 0) == 0) out.push_back({counter, std::stoi(metadata.at("amount"))});
        return out;
    }
    HeroNotes* heroNotes = nullptr;
};

}  // namespace hometest
