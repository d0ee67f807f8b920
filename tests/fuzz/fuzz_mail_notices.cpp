// The mail's, the notices' and the badges' replies into their screens and stores, the handler
// chosen by the first byte: the letter reader's next page and deletion, a mail's reward claimed,
// the mail counts into the chat store, the badge counts, their clearing and the news into the
// badge store, and the broadcasts into the banner; each on a running game over the sample data.
#include "economy/CGameGetEmailRewardLayer.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "gamedata/CGameJsonHelper.h"
#include "player/NotifyManager.h"
#include "social/BroadcastManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameNoticeListLayer.h"

USING_NS_CC;

namespace {

CCObject* letters() {
    return qorfuzz::onScene(CGameNoticeListLayer::create(
        CGameJsonHelper::parseDictionary(R"({"noticeInfo":[{"type":"1","id":"11","name":"","title":"First",)"
                                         R"("content":"one"}],"totalCount":"3"})"),
        -600100, nullptr, nullptr));
}
CCObject* mail() {
    return qorfuzz::onScene(CGameGetEmailRewardLayer::create(
        CGameJsonHelper::parseDictionary(R"({"title":"Gift","content":"For you","receive":"1",)"
                                         R"("reward":[{"type":"11","id":"0","num":"50"}],"type":"2","emailId":"31"})"),
        -122));
}
CCObject* chat() { return CGameChatDataManager::getInstance(); }
CCObject* badges() { return NotifyManager::getInstance(); }
CCObject* broadcasts() { return BroadcastManager::getInstance(); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {letters, callfuncO_selector(CGameNoticeListLayer::onPageResponse)},
    {letters, callfuncO_selector(CGameNoticeListLayer::onDeleteResponse)},
    {mail, callfuncO_selector(CGameGetEmailRewardLayer::onReceiveResponse)},
    {chat, callfuncO_selector(CGameChatDataManager::onMailCounts)},
    {badges, callfuncO_selector(NotifyManager::onNoticeCountsResponse)},
    {badges, callfuncO_selector(NotifyManager::onNoticeClearResponse)},
    {badges, callfuncO_selector(NotifyManager::onNewsResponse)},
    {broadcasts, callfuncO_selector(BroadcastManager::onBroadcastGet)},
};

}  // namespace

QOR_FUZZ_TARGET(mail_notices) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
