#pragma once
// The cells of the result screen's reward table (an info cell with the currencies gained, or a
// card pack that opens on a tap to show one reward) and the hint items of a lost battle.
#include "cocos-ext.h"
#include "cocos2d.h"

class HomeCardDelegate;

class ResultSprite : public cocos2d::extension::CCTableViewCell {
public:
    // -1 for an info cell, the chest's number for a chest.
    virtual int getIndex() = 0;
    virtual void appear(float delay) = 0;
    virtual void showNow() = 0;
    virtual bool initWithValue(int value) = 0;
};

class ResultInfoSprite : public ResultSprite {
public:
    enum Kind { kSpacer = 0, kCoins = 1, kCorpsCoins = 2, kDust = 3, kNoDrop = 4 };
    static ResultInfoSprite* create(int kind);
    int getIndex() override { return -1; }
    void appear(float delay) override;
    void showNow() override;
    bool initWithValue(int value) override;
    // The upper row shows the currency, the lower the experience; the third value is not shown.
    void setValues(int first, int second, int third);
    int getKind() const { return m_kind; }

private:
    void addIcon(const char* image, int tag, float y);
    void addValue(int tag, float y);
    int m_kind = 0;
};

class ResultChestSprite : public ResultSprite {
public:
    enum Tag {
        kContainer = 0,
        kPackBack = 1,
        kLock = 2,
        kLockBody = 3,
        kLockStick = 4,
        kMask = 5,
        kWidget = 7
    };
    static ResultChestSprite* create(int number);
    int getIndex() override { return m_number; }
    void appear(float delay) override;
    void showNow() override;
    bool initWithValue(int value) override;
    // One-way: a second call does nothing.
    void open(cocos2d::CCNode* widget, HomeCardDelegate* item);
    bool isOpened() const { return m_opened; }
    HomeCardDelegate* getItem() const { return m_item; }
    void showItemDetail();

private:
    void playPackEffect();
    void tintPack();
    int m_number = 0;
    bool m_opened = false;
    HomeCardDelegate* m_item = nullptr;  // not retained: the screen's reward list holds it
};

class ResultMenuItemSprite : public cocos2d::CCNodeRGBA {
public:
    static ResultMenuItemSprite* create(int kind);
    virtual int getIndex() { return m_kind; }
    virtual void appear(float delay);
    virtual void showNow();
    virtual bool initWithValue(int value);
    bool containsTouch(cocos2d::CCTouch* touch);
    bool containsPoint(const cocos2d::CCPoint& local) const;

private:
    int m_kind = 0;
};
