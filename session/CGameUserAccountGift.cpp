// The account screen's gift-code dialog and reply, and its answers to the partner-account
// binding flow.
#include <string>

#include "CGameSceneManager.h"
#include "CGameUserAccountLayer.h"
#include "ThirdPartyManager.h"
#include "device/MVSDKHelper.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "economy/CGameShowRewardMsgLayer.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/SearchFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kRewardPriority = -101;
const int kRewardDepth = 100;
const int kGiftDialogDepth = 50;
const int kRewardSource = 2;  // rewards of a gift code
// The one error code that onCheckThirdPartyCompleted answers with a question instead of giving up.
const int kNoPartnerAccount = 150001;
const char* const kPlatformPartner = "iosgamecenter";

using ServerReply::intOf;
using ServerReply::succeeded;

CGameSceneManager* scenes() {
    return CGameSceneManager::getInstance();
}

}  // namespace

void CGameUserAccountLayer::openGiftDialog() {
    scenes()->hideLoading();
    // One dialog at a time. The pointer is cleared only in onGiftClose, so closing the dialog by
    // another route would keep it from opening again.
    if (m_giftDialog) return;
    CGameMsgboxLayer* box = CGameMsgboxLayer::create(
        TranslationDirector::getText("gift_key_tip"), "", TranslationDirector::getText("home.msg.close"),
        menu_selector(CGameUserAccountLayer::onGiftClose), this, TranslationDirector::getText("error.ok"),
        menu_selector(CGameUserAccountLayer::onGiftConfirm), this);
    if (!box) return;
    // The frame lies at depth 1, under the edit box at depth 2.
    if (CCScale9Sprite* frame = createSearchFrame(CCSizeMake(460, 60))) box->getContainer()->addChild(frame, 1);
    CCScale9Sprite* field = CCScale9Sprite::create("PublicUI/blank.png");
    // Without a background sprite there is no edit box; onGiftConfirm then reads an empty code and
    // sends nothing.
    m_giftEdit = field ? CCEditBox::create(CCSizeMake(440, 50), field) : nullptr;
    if (m_giftEdit) {
        m_giftEdit->setPlaceHolder(TranslationDirector::getText("gift_key_placeholder"));
        m_giftEdit->setFontName(TranslationDirector::getText("text.font"));
        m_giftEdit->setDelegate(this);
        box->getContainer()->addChild(m_giftEdit, 2);
    }
    m_giftDialog = box;
    addChild(box, kGiftDialogDepth);
}

// Serves the close button and is also called by onGiftReply. The edit box is a child of the
// dialog, so its pointer must be dropped together with the dialog's.
void CGameUserAccountLayer::onGiftClose(CCObject*) {
    if (m_giftDialog) m_giftDialog->close();
    m_giftDialog = nullptr;
    m_giftEdit = nullptr;
}

void CGameUserAccountLayer::onGiftConfirm(CCObject*) {
    std::string code = m_giftEdit ? m_giftEdit->getText() : "";
    // An empty code leaves the dialog open and sends no request.
    if (code.empty()) return;
    // Stays up until onGiftReply hides it.
    scenes()->showLoading();
    std::string channel = std::to_string(MVSDKHelper::getPublisherId());
    CGameSceneHttpManager::getInstance()->requestGiftCheck(
        code.c_str(), channel.c_str(), this, callfuncO_selector(CGameUserAccountLayer::onGiftReply));
}

void CGameUserAccountLayer::onGiftReply(CCObject* object) {
    scenes()->hideLoading();
    // The dialog closes on any reply, a failed one included, so another try means opening it
    // again.
    onGiftClose(nullptr);
    auto* reply = dynamic_cast<CCDictionary*>(object);
    // The later use of reply without a null check relies on this test failing for a reply that is
    // not a dictionary.
    if (!succeeded(reply)) {
        scenes()->showErrorCode(ServerReply::errorCode(reply));
        return;
    }
    auto* rewards = dynamic_cast<CCArray*>(reply->objectForKey("data"));
    // A successful reply without a reward array shows and credits nothing.
    if (!rewards) return;
    if (CGameShowRewardMsgLayer* list = CGameShowRewardMsgLayer::create(
            rewards, CCSizeMake(m_winSize.width, m_winSize.height - 260), kRewardPriority))
        addChild(list, kRewardDepth);
    CCObject* item = nullptr;
    // Credits the rewards to the local data. This does not depend on the list layer above having
    // been created.
    CCARRAY_FOREACH(rewards, item) {
        auto* r = dynamic_cast<CCDictionary*>(item);
        if (!r) continue;
        // Level and skill are raised to at least 1: a value of 0 becomes 1, while 5 stays 5.
        HomeData::getInstance()->gainItem(intOf(r, "id"), intOf(r, "type"), intOf(r, "card_id"),
                                          intOf(r, "num"), std::max(1, intOf(r, "level")),
                                          std::max(1, intOf(r, "skill")), 0, kRewardSource);
    }
}

bool CGameUserAccountLayer::onThirdPartyLoginResult(int status, const char* partner, const char*, const char*,
                                                    const char* name) {
    // The result tells only whether the partner is another one than the platform's own, whatever
    // the status; the name is saved only for status 1.
    bool other = std::string(partner ? partner : "") != kPlatformPartner;
    if (other && status == 1) ThirdPartyManager::getInstance()->saveBindName(name, partner);
    return other;
}

// The reply is kept because the player answers the question long after the callback has returned.
// Retaining before releasing keeps the object alive when the same one is set again, and null just
// clears the field.
void CGameUserAccountLayer::setCheckReply(CCDictionary* reply) {
    CC_SAFE_RETAIN(reply);
    CC_SAFE_RELEASE(m_checkReply);
    m_checkReply = reply;
}

// Sorts the reply into three cases: account found, no account yet, or failure. The first two ask a
// question with the same two handlers, and m_checkFound tells onBindYes which one was asked.
void CGameUserAccountLayer::onCheckThirdPartyCompleted(CCDictionary* reply) {
    setCheckReply(reply);
    std::string partner = ServerReply::charsOf(reply, "p_parter");
    const char* yes = TranslationDirector::getText("Account.bindThirdPartyYes");
    const char* no = TranslationDirector::getText("Account.bindThirdPartyNo");
    if (succeeded(reply)) {
        // The partner account already has a game account: switch to it.
        m_checkFound = true;
        std::string tip = formatLocalized("Account.switchThirdPartyAccountTip", partner);
        scenes()->showMessageBoxTwoButtons(tip.c_str(),
                                           TranslationDirector::getText("Account.switchThirdPartyAccount"),
                                           yes, menu_selector(CGameUserAccountLayer::onBindYes), this, no,
                                           menu_selector(CGameUserAccountLayer::onBindNo), this, 45);
    } else if (ServerReply::errorCode(reply) == kNoPartnerAccount) {
        m_checkFound = false;
        // The partner is passed twice, once for each argument of this text.
        std::string tip = formatLocalized("Account.coverThirdPartyAccountTip", partner, partner);
        scenes()->showMessageBoxTwoButtons(tip.c_str(),
                                           TranslationDirector::getText("Account.coverThirdPartyAccount"),
                                           yes, menu_selector(CGameUserAccountLayer::onBindYes), this, no,
                                           menu_selector(CGameUserAccountLayer::onBindNo), this, 45);
    } else {
        CCLog("onThirdPartyMerge error");
        // No question is shown in this case, so neither handler will run; the loading display and
        // the kept reply are dealt with here.
        scenes()->hideLoading();
        setCheckReply(nullptr);
    }
}

void CGameUserAccountLayer::onBindYes(CCObject*) {
    // The reply is cleared once answered, so a second press does nothing.
    if (!m_checkReply) return;
    std::string uid = ServerReply::charsOf(m_checkReply, "p_uid");
    std::string partner = ServerReply::charsOf(m_checkReply, "p_parter");
    std::string name = ServerReply::charsOf(m_checkReply, "p_name");
    if (m_checkFound) {
        // The account is switched before the return to login. The strings are copies, so they do
        // not depend on the kept reply.
        ThirdPartyManager::getInstance()->switchAccount(uid.c_str(), name.c_str(), partner.c_str());
        CGameSceneHttpManager::getInstance()->returnToLogin();
    } else {
        // Loading is not hidden here, unlike in onBindNo; onBindThirdPartyCompleted does that.
        ThirdPartyManager::getInstance()->requestBind(uid.c_str(), name.c_str(), partner.c_str());
    }
    setCheckReply(nullptr);
}

void CGameUserAccountLayer::onBindNo(CCObject*) {
    scenes()->hideLoading();
    setCheckReply(nullptr);
}

// Both widgets are stored without a retain and either may be null, which the completion handlers
// check. Registering as delegate here ties the binding answers to this layer.
void CGameUserAccountLayer::setBindingWidgets(CGameNormalButton* button, CCLabelTTF* label) {
    m_bindButton = button;
    m_bindLabel = label;
    ThirdPartyManager::getInstance()->setDelegate(this);
}

void CGameUserAccountLayer::onBindThirdPartyCompleted(CCDictionary* reply) {
    scenes()->hideLoading();
    // On failure the button and label keep their old texts.
    if (!succeeded(reply) || !m_bindLabel) return;
    if (m_bindButton) m_bindButton->setLabelString(TranslationDirector::getText("Account.unbindFacebook"), CCPointZero);
    m_bindLabel->setString(
        formatLocalized("Account.hasBindFacebook", ServerReply::charsOf(reply, "p_name")).c_str());
}

void CGameUserAccountLayer::onUnbindThirdPartyCompleted(CCDictionary* reply) {
    scenes()->hideLoading();
    if (!succeeded(reply)) return;
    if (m_bindLabel) {
        if (m_bindButton)
            m_bindButton->setLabelString(TranslationDirector::getText("Account.bindFacebook"), CCPointZero);
        m_bindLabel->setString(TranslationDirector::getText("Account.notBindFacebook"));
    }
    // A successful unbind returns to login even when there are no widgets to update.
    CGameSceneHttpManager::getInstance()->returnToLogin();
}
