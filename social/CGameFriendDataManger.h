#pragma once
// The friend data: for now the player whose info page is open, whose "role_id" a friend duel
// reports its result against.
#include "cocos2d.h"

class CGameFriendDataManger : public cocos2d::CCObject {
public:
    static CGameFriendDataManger* getInstance();
    static void purgeInstance();

    // The retained dictionary of the player whose info page is open, or null.
    cocos2d::CCDictionary* getFriendInfo() const { return m_friendInfo; }
    void setFriendInfo(cocos2d::CCDictionary* info);

    ~CGameFriendDataManger() override;

private:
    CGameFriendDataManger() = default;
    cocos2d::CCDictionary* m_friendInfo = nullptr;
};
