#pragma once
// The player's portrait in the status bar: head, name, VIP badge and PvP title; tapping the head
// opens the account screen.
#include "cocos2d.h"

class PlayerPortrait : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    static constexpr float kHeadScale = 0.81f;
    static constexpr float kPressedHeadScale = 0.7695f;
    static constexpr float kNameWidth = 168;

    // Null when the node cannot be initialised.
    static PlayerPortrait* create(int headId);
    ~PlayerPortrait() override;

    // The head of the player's current head id and the name, never wider than the frame.
    void rebuildHeadAndName();
    // The head sprite shows the player's current head id.
    void refreshHead();
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onVipChanged(cocos2d::CCObject* payload);
    void onRankScoreChanged(cocos2d::CCObject* payload);

    cocos2d::CCSprite* getHead() const { return m_head; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_name; }
    cocos2d::CCSprite* getVipBadge() const { return m_vipBadge; }
    cocos2d::CCLabelTTF* getVipLabel() const { return m_vipLabel; }
    cocos2d::CCSprite* getRankIcon() const { return m_rankIcon; }
    cocos2d::CCLabelTTF* getTitleLabel() const { return m_titleLabel; }

private:
    bool initWithHead(int headId);
    void setHead(int headId);
    void registerTouch();
    void unregisterTouch();
    bool visibleUpTheTree();

    cocos2d::CCSprite* m_head = nullptr;
    cocos2d::CCLabelTTF* m_name = nullptr;
    cocos2d::CCSprite* m_vipBadge = nullptr;
    cocos2d::CCLabelTTF* m_vipLabel = nullptr;
    cocos2d::CCSprite* m_rankIcon = nullptr;
    cocos2d::CCLabelTTF* m_titleLabel = nullptr;
    cocos2d::CCSprite* m_background = nullptr;
    int m_touchPriority = 0;
    bool m_touchEnabled = false;
    bool m_registered = false;
};
