#pragma once
// One wide card of the people and corps lists: a friend, a corps member or applicant, a friend
// request or recommended player, or a corps. A friend's card can collect that friend's energy
// gift itself and tells its owner, the friend page.
#include <string>

#include "cocos2d.h"
#include "ui/CGameScrollBaseClass.h"

class CGameNormalButton;

class CGameFriendList : public CGameScrollBaseClass, public cocos2d::CCTargetedTouchDelegate {
public:
    enum Kind { kFriend = 1, kMember = 2, kRequest = 3, kCorps = 4 };
    // Error of friend/GetSprit: nothing is left to collect today.
    static constexpr int kNothingToCollect = 180009;

    // Null when the sprite cannot be made.
    static CGameFriendList* create(cocos2d::CCDictionary* data, cocos2d::CCTexture2D* background, int kind,
                                   int touchPriority, bool byUserId);
    // A corps member or applicant, identified by "MemberID".
    static CGameFriendList* createMember(cocos2d::CCDictionary* data, cocos2d::CCTexture2D* background);
    ~CGameFriendList() override;

    void setOpenCallback(cocos2d::SEL_CallFuncO open, cocos2d::CCObject* target);
    void setReplyCallbacks(cocos2d::SEL_CallFuncO accept, cocos2d::SEL_CallFuncO reject, cocos2d::CCObject* target);
    void setAddCallback(cocos2d::SEL_CallFuncO add, cocos2d::CCObject* target);

    // "Social.LastLoginTime.1" up to an hour, then whole hours or whole days.
    static std::string lastLoginText(int seconds);

    cocos2d::CCDictionary* getEntry() const { return static_cast<cocos2d::CCDictionary*>(m_data); }
    int getKind() const { return m_kind; }
    bool isByUserId() const { return m_byUserId; }
    cocos2d::CCString* getPlayerId() const { return m_playerId; }
    bool canSendEnergy() const { return m_canSendEnergy; }
    bool canGetEnergy() const { return m_canGetEnergy; }
    void setCanSendEnergy(bool can) { m_canSendEnergy = can; }
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    CGameNormalButton* getEnergyButton() const { return m_energyButton; }
    // The card's button of a number (1 reject, 2 accept or add), or null.
    CGameNormalButton* getButton(int number);
    cocos2d::CCLabelTTF* getNameLabel() const { return m_nameLabel; }
    cocos2d::CCLabelTTF* getLastLoginLabel() const { return m_lastLoginLabel; }
    cocos2d::CCSprite* getHead() const { return m_head; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onButton(cocos2d::CCObject* sender);
    void onEnergyButton(cocos2d::CCObject* sender);
    void onEnergyReply(cocos2d::CCObject* reply);

private:
    explicit CGameFriendList(cocos2d::CCDictionary* data) : CGameScrollBaseClass(data) {}
    bool initCard(cocos2d::CCTexture2D* background, int kind, int touchPriority, bool byUserId,
                  const char* idKey);
    void build();
    void addButton(const char* image, const char* key, int number, const cocos2d::CCPoint& at, float scale);
    std::string member(const char* key) const;

    int m_kind = kFriend;
    int m_touchPriority = 0;
    bool m_byUserId = false;
    cocos2d::CCString* m_playerId = nullptr;  // retained
    bool m_canSendEnergy = false;
    bool m_canGetEnergy = false;
    int m_index = 0;
    cocos2d::CCObject* m_openTarget = nullptr;  // not retained: the owning page outlives its cards
    cocos2d::SEL_CallFuncO m_open = nullptr;
    cocos2d::CCObject* m_replyTarget = nullptr;
    cocos2d::SEL_CallFuncO m_accept = nullptr;
    cocos2d::SEL_CallFuncO m_reject = nullptr;
    cocos2d::CCObject* m_addTarget = nullptr;
    cocos2d::SEL_CallFuncO m_add = nullptr;
    CGameNormalButton* m_energyButton = nullptr;
    cocos2d::CCLabelTTF* m_nameLabel = nullptr;
    cocos2d::CCLabelTTF* m_lastLoginLabel = nullptr;
    cocos2d::CCSprite* m_head = nullptr;
    cocos2d::CCPoint m_touchStart;
};
