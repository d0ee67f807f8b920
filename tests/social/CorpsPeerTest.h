#pragma once
// The corps screens against the local game server: the friend screens' fixture with the corps
// unlock table, the price of a corps and the banned words, a player of 1000 coins and no corps,
// and the scene manager's text messages recorded.
#include <fstream>
#include <string>
#include <vector>

#include "FriendsPeerTest.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameCorpsScene.h"
#include "ui/CGameMsgboxLayer.h"

namespace socialtest {

inline std::string corpsSql() {
    return friendsSql() +
           "CREATE TABLE GuildUnlockInfo(LevelID INTEGER, LockType INTEGER, LockIndex INTEGER);"
           // Out of order and with a row of another lock type, which is left out.
           "INSERT INTO GuildUnlockInfo VALUES (40003,2,3),(40001,2,1),(40002,1,2),(40002,2,2),(40009,3,1),"
           "(40004,2,4),(40005,1,2),(40004,1,5);";
}

// The scene manager's text messages the corps screens showed.
struct CorpsPlayer {
    std::vector<std::string>& messages;
};

class CorpsPeerTest : public FriendsPeerTest {
protected:
    void SetUp() override {
        FriendsPeerTest::SetUp();
        std::string error;
        CGameSceneDataManager::destroyInstance();
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((dir / "qor.db").string(), corpsSql(), "", &error)) << error;
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        std::ofstream(dir / "sensitiveText.txt") << "darn";
        CGameJsonHelper::getInstance()->setStaticValue(cocos2d::CCString::create("1000"), "corps_gold");
        // The player has no corps and 1000 coins, the price of a new one.
        me()->setCoins(1000);
    }
    void TearDown() override {
        drainRequests();
        root->removeAllChildren();
        frames(2);
        CGameChatDataManager::purgeInstance();
        CGameJsonHelper::purge();
        FriendsPeerTest::TearDown();
    }
    // A corps scene in the test's running scene; at tab 1 the corps/index reply is awaited.
    CGameCorpsScene* openScene(int tab) {
        CGameCorpsScene* scene = CGameCorpsScene::create(tab);
        if (!scene) return nullptr;
        root->addChild(scene);
        if (tab == 1 && !CGameFriendDataManger::getInstance()->getCorpsInfo()) replied("corps/index");
        frames(1);
        return scene;
    }
    // The texts of the message boxes open on a node.
    static std::vector<std::string> boxTexts(cocos2d::CCNode* node) {
        std::vector<std::string> out;
        cocos2d::CCObject* o = nullptr;
        CCARRAY_FOREACH(node->getChildren(), o) {
            if (auto* box = dynamic_cast<CGameMsgboxLayer*>(o))
                if (box->getMessageLabel()) out.push_back(box->getMessageLabel()->getString());
        }
        return out;
    }
    // The value of a key of the last request of an action.
    std::string param(const std::string& action, const std::string& key) {
        std::string value;
        for (const Json::Value& r : peer.requests()) {
            if (r["module"].asString() + "/" + r["action"].asString() != action) continue;
            value.clear();
            for (const Json::Value& p : r["params"])
                if (p[0].asString() == key) value = p[1].asString();
        }
        return value;
    }
    bool hasParam(const std::string& action, const std::string& key) {
        bool found = false;
        for (const Json::Value& r : peer.requests()) {
            if (r["module"].asString() + "/" + r["action"].asString() != action) continue;
            found = false;
            for (const Json::Value& p : r["params"]) found = found || p[0].asString() == key;
        }
        return found;
    }

    // The name of the player's corps, empty without one.
    static std::string corpsName() {
        cocos2d::CCString* name = me()->getCorpsName();
        return name ? name->getCString() : "";
    }

    CorpsPlayer corps{services.messages};
};

}  // namespace socialtest
