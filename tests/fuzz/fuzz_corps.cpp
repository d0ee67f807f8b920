// The corps' replies into their screens, the handler chosen by the first byte: the corps scene's
// index, the applications window's accept and reject, the corps page's notice, quit, member,
// message, founding, application and search replies (as a member and without a corps), a found
// corps' application, and the corps depot's index, donation and withdrawal; each on a running
// game over the sample data.
#include "economy/CGameCorpsDepotLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/CGameJsonHelper.h"
#include "social/CGameCorpsInforLayer.h"
#include "social/CGameCorpsInviteFriendLayer.h"
#include "social/CGameCorpsScene.h"
#include "social/CGameSearchCorpsInfoLayer.h"

USING_NS_CC;

namespace {

CCObject* scene() { return qorfuzz::onScene(CGameCorpsScene::create(1)); }
CCObject* applications() {
    CCArray* list = CCArray::create();
    list->addObject(CGameJsonHelper::parseDictionary(R"({"MemberID":"77","MemberName":"Ed","Level":"3"})"));
    return qorfuzz::onScene(CGameCorpsInviteFriendLayer::create(list, CCSizeMake(1024, 508), -130));
}
CCObject* member() { return qorfuzz::onScene(CGameCorpsInforLayer::create(CGameCorpsInforLayer::kMember)); }
CCObject* outsider() { return qorfuzz::onScene(CGameCorpsInforLayer::create(CGameCorpsInforLayer::kNoCorps)); }
CCObject* found() {
    return qorfuzz::onScene(CGameSearchCorpsInfoLayer::create(
        CGameJsonHelper::parseDictionary(R"({"CorpsID":"5","CorpsName":"North","Level":"2","MemberCount":"4"})"),
        CCSizeMake(1024, 468), -130));
}
CCObject* depot() { return qorfuzz::onScene(CGameCorpsDepotLayer::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {scene, callfuncO_selector(CGameCorpsScene::onCorpsIndexResponse)},
    {applications, callfuncO_selector(CGameCorpsInviteFriendLayer::onAcceptResponse)},
    {applications, callfuncO_selector(CGameCorpsInviteFriendLayer::onRejectResponse)},
    {member, callfuncO_selector(CGameCorpsInforLayer::onNoticeResponse)},
    {member, callfuncO_selector(CGameCorpsInforLayer::onQuitResponse)},
    {member, callfuncO_selector(CGameCorpsInforLayer::onShowFriendResponse)},
    {member, callfuncO_selector(CGameCorpsInforLayer::onMyMessageResponse)},
    {outsider, callfuncO_selector(CGameCorpsInforLayer::onCreateResponse)},
    {outsider, callfuncO_selector(CGameCorpsInforLayer::onApplyResponse)},
    {outsider, callfuncO_selector(CGameCorpsInforLayer::onSearchResponse)},
    {found, callfuncO_selector(CGameSearchCorpsInfoLayer::onApplyResponse)},
    {depot, callfuncO_selector(CGameCorpsDepotLayer::onPackageIndexResponse)},
    {depot, callfuncO_selector(CGameCorpsDepotLayer::onDonateResponse)},
    {depot, callfuncO_selector(CGameCorpsDepotLayer::onTakeResponse)},
};

}  // namespace

QOR_FUZZ_TARGET(corps) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
