/*
 * Opens each screen in two steps: an opener sends a request with this object as its target, and
 * the matching reply handler checks the answer and pushes the scene. The friend, ranking and corps
 * handlers store the reply's data here before they create the scene, so that it is in place when
 * the scene is built. A failed reply ends in an error dialog, with the stored data unchanged and
 * no scene pushed.
 */
#include "social/CGameFriendDataManger.h"

#include "net/CGameSceneHttpManager.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameRankListLayer.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "services/Services.h"

USING_NS_CC;

namespace {
CGameFriendDataManger* s_instance = nullptr;
}

CGameFriendDataManger* CGameFriendDataManger::getInstance() {
    // The reference from new is the one purgeInstance releases. A call after a purge starts again
    // with an empty cache.
    if (!s_instance) s_instance = new CGameFriendDataManger();
    return s_instance;
}

void CGameFriendDataManger::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

bool CGameFriendDataManger::hasInstance() {
    return s_instance != nullptr;
}

CGameFriendDataManger::~CGameFriendDataManger() {
    CC_SAFE_RELEASE(chatPeerName);
    // The element type is spelled out because arrays and dictionaries have no common type the
    // compiler could deduce from the list.
    for (CCObject* field : std::initializer_list<CCObject*>{m_requestList, m_recommendList, m_friendInfo, m_friendList,
                                                            m_rankData, m_corpsInfo})
        CC_SAFE_RELEASE(field);
}

void CGameFriendDataManger::setChatPeerName(CCString* name) {
    keep(chatPeerName, name);
}

// Null means the error has already been shown, so the handlers simply return.
CCDictionary* CGameFriendDataManger::succeeded(CCObject* replyObject) {
    social::Reply reply = social::readReply(replyObject);
    if (!reply.ok) {
        social::showError(reply);
        return nullptr;
    }
    return reply.reply;
}

void CGameFriendDataManger::push(CCScene* scene, float fade) {
    if (scene) Services::scenes().pushScene(scene, fade);
}

void CGameFriendDataManger::openFriendScene() {
    CGameSceneHttpManager::getInstance()->requestFriendFriendList(
        this, callfuncO_selector(CGameFriendDataManger::onFriendListReply), nullptr, "");
}

void CGameFriendDataManger::onThirdPartyFriends(const char* friendIdList, const char* partner) {
    CCArray* ids = CCArray::create();
    // The joined ids stay one string: "12,15" gives an array with one element, not two. Null or
    // empty ids give an empty array, while openFriendScene passes no array.
    if (friendIdList && *friendIdList) ids->addObject(CCString::create(friendIdList));
    CGameSceneHttpManager::getInstance()->requestFriendFriendList(
        this, callfuncO_selector(CGameFriendDataManger::onFriendListReply), ids, partner ? partner : "");
}

void CGameFriendDataManger::onFriendListReply(CCObject* replyObject) {
    CCDictionary* reply = succeeded(replyObject);
    if (!reply) return;
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    // Missing data, or a value of another type, stores null, which releases the previous list
    // instead of leaving old friends in it.
    setFriendList(data ? dynamic_cast<CCArray*>(data->objectForKey("friendInfo")) : nullptr);
    friendNum = ChatMessage::number(data, "friendNum");
    push(createFriendScene(), 0.1f);
}

void CGameFriendDataManger::openRankScene() {
    CGameSceneHttpManager::getInstance()->requestRankList(this,
                                                          callfuncO_selector(CGameFriendDataManger::onRankListReply));
}

void CGameFriendDataManger::onRankListReply(CCObject* replyObject) {
    CCDictionary* reply = succeeded(replyObject);
    if (!reply) return;
    setRankData(dynamic_cast<CCDictionary*>(reply->objectForKey("data")));
    push(createRankScene(), 0.1f);
}

void CGameFriendDataManger::openCorpsScene() {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsIndex(
        this, callfuncO_selector(CGameFriendDataManger::onCorpsIndexReply));
}

void CGameFriendDataManger::onCorpsIndexReply(CCObject* replyObject) {
    CCDictionary* reply = succeeded(replyObject);
    if (!reply) return;
    // A successful reply without data clears the stored corps info, and the scene is still asked
    // for.
    setCorpsInfo(dynamic_cast<CCDictionary*>(reply->objectForKey("data")));
    push(Services::corpsPages().corpsScene(CorpsTab::Info), 0.1f);
}

void CGameFriendDataManger::openGachaScene() {
    CGameSceneHttpManager::getInstance()->requestNiudanCheck(
        this, callfuncO_selector(CGameFriendDataManger::onGachaCheckReply));
}

void CGameFriendDataManger::onGachaCheckReply(CCObject* replyObject) {
    CCDictionary* reply = succeeded(replyObject);
    // Unlike the other replies, this data is not cached but goes straight to the scene.
    if (!reply) return;
    // Null when the reply's data does not make a gacha screen.
    CCScene* scene = Services::gacha().gachaScene(dynamic_cast<CCDictionary*>(reply->objectForKey("data")));
    // Checked before the status bar changes, so the bar of the current screen stays as it is when
    // no gacha scene opens.
    if (!scene) return;
    // The status bar keeps only coins and gems over the gacha screen.
    Services::gacha().showGachaStatusBar();
    push(scene, 0.25f);
}
