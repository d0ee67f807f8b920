#pragma once
// The client's services as the economy screens see them, recorded on top of what the peer
// fixtures keep: every message box whole, the shops pushed (kept until the fake goes), the item
// counts of the pack boxes, the status bar's visibility, the event window waiting for its picture
// and the reward flights. A flight stays in the air until the test lands it, or, with landAtOnce,
// is credited to the collection and lands at once, as the status bar does.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "home/HomeData.h"
#include "social/SocialPeerTest.h"

namespace economytest {

struct Flight {
    int type, cardId, staticId, amount;
    cocos2d::CCObject* target;
    cocos2d::SEL_CallFunc done;
};

class EconomyServices : public socialtest::PeerServices {
public:
    ~EconomyServices() override {
        for (cocos2d::CCScene* shop : shops) shop->release();
    }

    void showMessageBox(const MessageBox& box) override {
        messageBoxes.push_back(box);
        PeerServices::showMessageBox(box);
    }
    void openShop(cocos2d::CCScene* shop) override {
        shop->retain();
        shops.push_back(shop);
        PeerServices::openShop(shop);
    }
    void showPackRewards(cocos2d::CCArray* items, cocos2d::CCNode* parent, int touchPriority) override {
        packShown.push_back(items ? int(items->count()) : 0);
        PeerServices::showPackRewards(items, parent, touchPriority);
    }
    void setVisible(bool visible) override {
        statusBarVisible = visible;
        PeerServices::setVisible(visible);
    }
    void setEventImageListener(CGameEventTaskLayer* window) override {
        eventImageListener = window;
        PeerServices::setEventImageListener(window);
    }
    bool flyReward(const cocos2d::CCPoint& from, int itemType, int cardId, int itemId, int amount,
                   cocos2d::CCObject* target, cocos2d::SEL_CallFunc done) override {
        flights.push_back({itemType, cardId, itemId, amount, target, done});
        if (!landAtOnce) return true;
        HomeData::getInstance()->gainItem(-1, itemType, 0, amount, 0, 0, 0, 0);
        return PeerServices::flyReward(from, itemType, cardId, itemId, amount, target, done);
    }

    // Lands the oldest flight still in the air; false when none is.
    bool land() {
        if (flights.empty()) return false;
        const Flight f = flights.front();
        flights.erase(flights.begin());
        if (f.target && f.done) (f.target->*f.done)();
        return true;
    }
    // Presses the first button of the last box; false without a box or a callback.
    bool confirmLastBox() {
        if (messageBoxes.empty()) return false;
        const MessageBox box = messageBoxes.back();
        if (!box.target || !box.callback1) return false;
        (box.target->*box.callback1)(nullptr);
        return true;
    }
    // The button that only closes a box: the second of two, the only one of one.
    static const std::string& closingButton(const MessageBox& box) {
        return box.button2.empty() ? box.button1 : box.button2;
    }

    // Each box whole; the peer services keep their texts.
    std::vector<MessageBox> messageBoxes;
    std::vector<cocos2d::CCScene*> shops;
    std::vector<int> packShown;
    std::vector<Flight> flights;
    bool statusBarVisible = true;
    bool landAtOnce = false;
    CGameEventTaskLayer* eventImageListener = nullptr;
};

}  // namespace economytest
