#pragma once
// The social side's shared cache and scene opener: the replies the friend, ranking and corps
// screens work on, the friend limit and gacha task id other features hand over, the player last
// opened on an info page (the private chat's partner), and the four openers that fetch a screen's
// data and push the screen.
#include <type_traits>

#include "cocos2d.h"

class CGameFriendDataManger : public cocos2d::CCObject {
public:
    static CGameFriendDataManger* getInstance();
    static void purgeInstance();
    static bool hasInstance();

    int gachaTaskId = 0;
    int friendNum = 0;
    int chatPeerId = 0;
    cocos2d::CCString* chatPeerName = nullptr;
    void setChatPeerName(cocos2d::CCString* name);

    cocos2d::CCArray* getFriendList() const { return m_friendList; }
    void setFriendList(cocos2d::CCArray* list) { keep(m_friendList, list); }
    void clearFriendList() { keep(m_friendList, nullptr); }
    cocos2d::CCArray* getRequestList() const { return m_requestList; }
    void setRequestList(cocos2d::CCArray* list) { keep(m_requestList, list); }
    void clearRequestList() { keep(m_requestList, nullptr); }
    cocos2d::CCArray* getRecommendList() const { return m_recommendList; }
    void setRecommendList(cocos2d::CCArray* list) { keep(m_recommendList, list); }
    void clearRecommendList() { keep(m_recommendList, nullptr); }
    // The retained dictionary of the player whose info page is open, or null.
    cocos2d::CCDictionary* getFriendInfo() const { return m_friendInfo; }
    void setFriendInfo(cocos2d::CCDictionary* info) { keep(m_friendInfo, info); }
    void clearFriendInfo() { keep(m_friendInfo, nullptr); }
    cocos2d::CCDictionary* getRankData() const { return m_rankData; }
    void setRankData(cocos2d::CCDictionary* data) { keep(m_rankData, data); }
    void clearRankData() { keep(m_rankData, nullptr); }
    cocos2d::CCDictionary* getCorpsInfo() const { return m_corpsInfo; }
    void setCorpsInfo(cocos2d::CCDictionary* info) { keep(m_corpsInfo, info); }
    void clearCorpsInfo() { keep(m_corpsInfo, nullptr); }
    void clearFriendAndRequestLists() {
        clearRequestList();
        clearFriendList();
    }

    // The callers of the friend, ranking and gacha openers show the loading overlay first.
    void openFriendScene();
    void openRankScene();
    void openCorpsScene();
    void openGachaScene();
    // The linked external account's friends (ids joined by commas) and its partner name.
    void onThirdPartyFriends(const char* friendIdList, const char* partner);

    void onFriendListReply(cocos2d::CCObject* reply);
    void onRankListReply(cocos2d::CCObject* reply);
    void onCorpsIndexReply(cocos2d::CCObject* reply);
    void onGachaCheckReply(cocos2d::CCObject* reply);

    ~CGameFriendDataManger() override;

private:
    CGameFriendDataManger() = default;
    template <typename T>
    static void keep(T*& field, std::type_identity_t<T>* value) {
        CC_SAFE_RETAIN(value);
        CC_SAFE_RELEASE(field);
        field = value;
    }
    // The reply when it succeeded; otherwise the error dialog and null.
    static cocos2d::CCDictionary* succeeded(cocos2d::CCObject* reply);
    static void push(cocos2d::CCScene* scene, float fade);

    cocos2d::CCArray* m_requestList = nullptr;
    cocos2d::CCArray* m_recommendList = nullptr;
    cocos2d::CCDictionary* m_friendInfo = nullptr;
    cocos2d::CCArray* m_friendList = nullptr;
    cocos2d::CCDictionary* m_rankData = nullptr;
    cocos2d::CCDictionary* m_corpsInfo = nullptr;
};
