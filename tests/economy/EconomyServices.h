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
#include "social/SocialPeerFixture.h"

namespace economytest {

struct Flight {
    int type, cardId, staticId, amount;
    cocos2d::CCObject* target;
    cocos2d::SEL_CallFunc done;
};

// What the economy fixtures keep besides the peer fixtures' record.
struct EconomyRecord {
    ~EconomyRecord() {
        for (cocos2d::CCScene* shop : shops) shop->release();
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

class EconomyOverlays : public socialtest::PeerOverlays {
public:
    EconomyOverlays(recording::CallLog& log, socialtest::PeerRecord& peer, EconomyRecord& record)
        : PeerOverlays(log, peer), m_record(record) {}
    void showMessageBox(const MessageBox& box) override {
        m_record.messageBoxes.push_back(box);
        PeerOverlays::showMessageBox(box);
    }

private:
    EconomyRecord& m_record;
};

class EconomyShopPages : public socialtest::PeerShopPages {
public:
    EconomyShopPages(recording::CallLog& log, socialtest::PeerRecord& peer, EconomyRecord& record)
        : PeerShopPages(log, peer), m_record(record) {}
    void openShop(cocos2d::CCScene* shop) override {
        shop->retain();
        m_record.shops.push_back(shop);
        PeerShopPages::openShop(shop);
    }

private:
    EconomyRecord& m_record;
};

class EconomyRewards : public recording::Rewards {
public:
    EconomyRewards(recording::CallLog& log, EconomyRecord& record) : Rewards(log), m_record(record) {}
    void showPackRewards(cocos2d::CCArray* items, cocos2d::CCNode* parent, int touchPriority) override {
        m_record.packShown.push_back(items ? int(items->count()) : 0);
        Rewards::showPackRewards(items, parent, touchPriority);
    }

private:
    EconomyRecord& m_record;
};

class EconomyStatusBar : public socialtest::PeerStatusBar {
public:
    EconomyStatusBar(recording::CallLog& log, socialtest::PeerRecord& peer, EconomyRecord& record)
        : PeerStatusBar(log, peer), m_record(record) {}
    void setVisible(bool visible) override {
        m_record.statusBarVisible = visible;
        PeerStatusBar::setVisible(visible);
    }
    bool flyReward(const cocos2d::CCPoint& from, int itemType, int cardId, int itemId, int amount,
                   cocos2d::CCObject* target, cocos2d::SEL_CallFunc done) override {
        m_record.flights.push_back({itemType, cardId, itemId, amount, target, done});
        if (!m_record.landAtOnce) return true;
        HomeData::getInstance()->gainItem(-1, itemType, 0, amount, 0, 0, 0, 0);
        return PeerStatusBar::flyReward(from, itemType, cardId, itemId, amount, target, done);
    }

private:
    EconomyRecord& m_record;
};

class EconomyNotices : public socialtest::PeerNotices {
public:
    EconomyNotices(recording::CallLog& log, socialtest::PeerRecord& peer, EconomyRecord& record)
        : PeerNotices(log, peer), m_record(record) {}
    void setEventImageListener(CGameEventTaskLayer* window) override {
        m_record.eventImageListener = window;
        PeerNotices::setEventImageListener(window);
    }

private:
    EconomyRecord& m_record;
};

class EconomyServices : public socialtest::PeerServices, public EconomyRecord {
public:
    EconomyServices() {
        use(economyOverlays);
        use(economyShopPages);
        use(economyRewards);
        use(economyStatusBar);
        use(economyNotices);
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

    EconomyOverlays economyOverlays{*this, *this, *this};
    EconomyShopPages economyShopPages{*this, *this, *this};
    EconomyRewards economyRewards{*this, *this};
    EconomyStatusBar economyStatusBar{*this, *this, *this};
    EconomyNotices economyNotices{*this, *this, *this};
};

}  // namespace economytest
