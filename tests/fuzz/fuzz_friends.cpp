// The friends' and the rankings' replies into their screens and store, the handler chosen by the
// first byte: the friend page's list, gifts collected and sent, the requests page's accept,
// reject, add and search, a chat row's friend request, the player page and its corps, a friend
// card's energy, the home page's messages, the head picker's choice and purchase, and the friend
// store's lists, rankings, corps and gacha check; each on a running game over the sample data.
#include "cocos2d.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/CGameJsonHelper.h"
#include "social/CGameApplyFriendLayer.h"
#include "social/CGameChannelRoomTableViewCell.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameFriendLayer.h"
#include "social/CGameFriendList.h"
#include "social/CGameUserHeadLayer.h"

USING_NS_CC;

namespace {

CCObject* friends() { return qorfuzz::onScene(CGameFriendLayer::create()); }
CCObject* requests() { return qorfuzz::onScene(CGameApplyFriendLayer::create()); }
// A chat row whose friend request is on its way.
CCObject* chatRow() {
    CGameChannelRoomTableViewCell* row = qorfuzz::onScene(CGameChannelRoomTableViewCell::create(-119, 500));
    if (row) row->onAddFriend(nullptr);
    return row;
}
CCObject* friendPage() { return qorfuzz::onScene(CGameFriendInforLayer::create(CGameFriendInforLayer::kFriendMode)); }
CCObject* memberPage() { return qorfuzz::onScene(CGameFriendInforLayer::create(CGameFriendInforLayer::kMemberMode)); }
CCObject* card() {
    CCTexture2D* background = CCTextureCache::sharedTextureCache()->addImage("SocialUI/s_friend_new_bg.png");
    return qorfuzz::onScene(CGameFriendList::create(
        CGameJsonHelper::parseDictionary(R"({"userId":"44","nickname":"Cy","headId":"5","exp":"0"})"), background,
        CGameFriendList::kFriend, -120, false));
}
CCObject* home() { return qorfuzz::onScene(CGameFriendHomeLayer::create(CGameFriendHomeLayer::kFriendPage)); }
CCObject* heads() { return qorfuzz::onScene(CGameUserHeadLayer::create()); }
CCObject* store() { return CGameFriendDataManger::getInstance(); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {friends, callfuncO_selector(CGameFriendLayer::onFriendInfoReply)},
    {friends, callfuncO_selector(CGameFriendLayer::onCollectAllReply)},
    {friends, callfuncO_selector(CGameFriendLayer::onSendAllReply)},
    {requests, callfuncO_selector(CGameApplyFriendLayer::onAcceptReply)},
    {requests, callfuncO_selector(CGameApplyFriendLayer::onRejectReply)},
    {requests, callfuncO_selector(CGameApplyFriendLayer::onAddReply)},
    {requests, callfuncO_selector(CGameApplyFriendLayer::onSearchReply)},
    {chatRow, callfuncO_selector(CGameChannelRoomTableViewCell::onAddFriendReply)},
    {friendPage, callfuncO_selector(CGameFriendInforLayer::onReply)},
    {memberPage, callfuncO_selector(CGameFriendInforLayer::onReply)},
    {friendPage, callfuncO_selector(CGameFriendInforLayer::onCorpsIndexReply)},
    {card, callfuncO_selector(CGameFriendList::onEnergyReply)},
    {home, callfuncO_selector(CGameFriendHomeLayer::onMsgListReply)},
    {heads, callfuncO_selector(CGameUserHeadLayer::onSetReply)},
    {heads, callfuncO_selector(CGameUserHeadLayer::onBuyReply)},
    {store, callfuncO_selector(CGameFriendDataManger::onFriendListReply)},
    {store, callfuncO_selector(CGameFriendDataManger::onRankListReply)},
    {store, callfuncO_selector(CGameFriendDataManger::onCorpsIndexReply)},
    {store, callfuncO_selector(CGameFriendDataManger::onGachaCheckReply)},
};

}  // namespace

QOR_FUZZ_TARGET(friends) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
