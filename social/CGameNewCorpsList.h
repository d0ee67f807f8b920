#pragma once
// One row of the corps member list: a member (kind 2) with head, PvP title, level, name, leader
// mark and last login, or an empty member slot (kind 4). Without a background it is a column of
// the no-corps page, holding two corps cards one above the other.
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameFriendList;

class CGameNewCorpsList : public cocos2d::extension::CCTableViewCell {
public:
    enum Kind { kMember = 2, kEmptySlot = 4 };
    static constexpr int kBadgeTag = 1;

    static CGameNewCorpsList* create(const char* background);
    static CGameNewCorpsList* createEmpty();

    void setMember(cocos2d::CCDictionary* member, int kind);
    // The corps cards of entries 2 column and 2 column + 1 of the list; their add buttons call
    // target's selector with the card.
    void setCorpsEntries(cocos2d::CCArray* list, unsigned column, cocos2d::CCTexture2D* background,
                         cocos2d::CCObject* target, cocos2d::SEL_CallFuncO add);

    int getHeadId() const { return m_headId; }
    int getTeamId() const { return m_teamId; }
    int getMemberId() const { return m_memberId; }
    int getKind() const { return m_kind; }
    cocos2d::CCDictionary* getMember() const { return m_member; }
    cocos2d::CCSprite* getBackground() const { return m_background; }
    // What the row shows, for the screens and their tests.
    cocos2d::CCLabelTTF* getNameLabel() const { return m_nameLabel; }
    cocos2d::CCLabelTTF* getLevelLabel() const { return m_levelLabel; }
    cocos2d::CCLabelTTF* getLastLoginLabel() const { return m_lastLoginLabel; }
    cocos2d::CCSprite* getLeaderIcon() const { return m_leaderIcon; }
    cocos2d::CCNode* getTitle() const { return m_title; }
    CGameFriendList* cardAt(unsigned i) const;

private:
    void clearContent();

    int m_headId = 1;
    int m_teamId = 1;
    int m_memberId = 1;
    int m_kind = kMember;
    cocos2d::CCDictionary* m_member = nullptr;  // not retained: the member list holds it
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCLabelTTF* m_nameLabel = nullptr;
    cocos2d::CCLabelTTF* m_levelLabel = nullptr;
    cocos2d::CCLabelTTF* m_lastLoginLabel = nullptr;
    cocos2d::CCSprite* m_leaderIcon = nullptr;
    cocos2d::CCNode* m_title = nullptr;
    CGameFriendList* m_cards[2] = {};
};
