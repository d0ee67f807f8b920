/*
 * Draws one list card from a dictionary and turns touches on it into callbacks or requests. The
 * two factories pick the id key, and initCard stores the kind and flags before build lays out
 * picture, name, number and buttons from them. The kind together with m_byUserId decides which
 * keys are read, which buttons appear and which callback a button reaches. A friend's gift is the
 * exception: the card sends that request itself, then updates its owner and its own button from
 * the reply.
 */
#include "social/CGameFriendList.h"

#include <algorithm>

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameFriendLayer.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "map/model/UserLevelTable.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {
constexpr float kNameWidth = 180;
constexpr int kHour = 3600, kDay = 86400;
// A tap is a touch that ends within 10 points of where it began.
constexpr float kTapDistanceSquared = 100;
}  // namespace

// The id key follows the source of the data: "userId" when byUserId is set, "role_id" otherwise.
// Returns null when the background is missing or the sprite cannot be initialised.
CGameFriendList* CGameFriendList::create(CCDictionary* data, CCTexture2D* background, int kind, int touchPriority,
                                         bool byUserId) {
    auto* card = new CGameFriendList(data);
    const char* idKey = byUserId ? "userId" : "role_id";
    if (!card->initCard(background, kind, touchPriority, byUserId, idKey)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CGameFriendList* CGameFriendList::createMember(CCDictionary* data, CCTexture2D* background) {
    auto* card = new CGameFriendList(data);
    // Members have a fixed priority of -120, which puts their buttons at -121, ahead of the card.
    if (!card->initCard(background, kMember, -120, false, "MemberID")) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

CGameFriendList::~CGameFriendList() {
    CC_SAFE_RELEASE(m_playerId);
}

// The fields have to be set before build, which reads them to choose keys, layout and button
// priorities.
bool CGameFriendList::initCard(CCTexture2D* background, int kind, int touchPriority, bool byUserId,
                               const char* idKey) {
    if (!background || !initWithTexture(background)) return false;
    m_kind = kind;
    m_touchPriority = touchPriority;
    m_byUserId = byUserId;
    m_playerId = CCString::create(member(idKey));
    // CCString::create returns an autoreleased string, so it is retained here for later requests
    // and released in the destructor.
    m_playerId->retain();
    // Other kinds leave both energy flags false, whatever their data holds.
    if (kind == kFriend) {
        m_canSendEnergy = social::flag(getEntry(), "is_can_send_energy");
        m_canGetEnergy = social::flag(getEntry(), "is_can_get_energy");
    }
    build();
    return true;
}

std::string CGameFriendList::member(const char* key) const {
    return ChatMessage::text(getEntry(), key);
}

// The target is stored without a retain, so it must outlive the card. onEnergyReply also uses it
// to find the friend page.
void CGameFriendList::setOpenCallback(SEL_CallFuncO open, CCObject* target) {
    m_open = open;
    m_openTarget = target;
}

void CGameFriendList::setReplyCallbacks(SEL_CallFuncO accept, SEL_CallFuncO reject, CCObject* target) {
    m_accept = accept;
    m_reject = reject;
    m_replyTarget = target;
}

void CGameFriendList::setAddCallback(SEL_CallFuncO add, CCObject* target) {
    m_add = add;
    m_addTarget = target;
}

// Whole units, rounded down: 3600 seconds gives the first text, 7300 gives 2 hours, 86399 gives 23
// hours, 86400 gives 1 day and 200000 gives 2 days.
std::string CGameFriendList::lastLoginText(int seconds) {
    if (seconds <= kHour) return TranslationDirector::getText("Social.LastLoginTime.1");
    if (seconds < kDay)
        return std::to_string(seconds / kHour) + TranslationDirector::getText("Social.LastLoginTime.2");
    return std::to_string(seconds / kDay) + TranslationDirector::getText("Social.LastLoginTime.3");
}

// Lays the card out from left to right: head and frame, name above number, then the controls of
// its kind at the right. textX carries the left edge of the text past the head.
void CGameFriendList::build() {
    const CCSize size = getContentSize();
    // Who the card shows: a recommended player names its members its own way.
    const char* nameKey = m_byUserId ? "nickname" : m_kind == kMember ? "MemberName" : "name";
    // m_byUserId is tested before the kind, so it decides the keys even on a card of kind kMember.
    const char* headKey = m_byUserId ? "headId" : m_kind == kMember ? "HeadId" : "head_id";
    const bool hasScore = !m_byUserId && m_kind != kCorps;

    float textX = 20;
    if (m_kind != kCorps) {
        // The sprite is null when the picture cannot be loaded; the frame is still drawn and the
        // text keeps its place.
        m_head = CCSprite::create(social::headImage(ChatMessage::number(getEntry(), headKey)).c_str());
        CCSprite* frame = CCSprite::create("PublicUI/UserHeadBG.png");
        // Puts the frame's left edge 20 points into the card. The head shares this centre but lies
        // at depth 0, under the frame at 1, with the title strip and its text above both.
        const CCPoint at = ccp(20 + frame->getContentSize().width / 2, size.height / 2);
        frame->setPosition(at);
        addChild(frame, 1);
        if (m_head) {
            m_head->setPosition(at);
            addChild(m_head, 0);
        }
        int tier = hasScore ? CGamePlayerInfoManager::getInstance()->getRankTierForScore(
                                  ChatMessage::number(getEntry(), "rankScore"))
                            : 0;
        // Tier 0 stands for no title, and cards without a score get it too, so they show no strip.
        if (tier >= 1) {
            CCSprite* strip = CCSprite::create("SocialUI/s_user_head_titleBK.png");
            strip->setPosition(ccp(at.x, at.y - frame->getContentSize().height / 2));
            addChild(strip, 2);
            CCLabelTTF* title = social::textLabel(
                TranslationDirector::getText(("pvp.Title." + std::to_string(tier)).c_str()), 16, ccWHITE);
            title->setPosition(strip->getPosition());
            addChild(title, 3);
        }
        // With a frame 100 wide, the centre is at 70 and the text starts at 70 + 50 + 16 = 136. A
        // corps card has no head and keeps 20.
        textX = at.x + frame->getContentSize().width / 2 + 16;
    }

    m_nameLabel = social::textLabel(member(nameKey), 26, social::kGold);
    m_nameLabel->setAnchorPoint(ccp(0, 0.5f));
    m_nameLabel->setPosition(ccp(textX, size.height * 0.7f));
    const float width = m_nameLabel->getContentSize().width;
    // Long names are shrunk instead of cut: a name 240 wide is scaled by 0.75 to fit 180. width
    // keeps the unscaled value, which is why the marker below takes the smaller of the two.
    if (width > kNameWidth) m_nameLabel->setScale(kNameWidth / width);
    addChild(m_nameLabel);
    // A contact of the linked external account who does not play the game.
    if (member("is_game_friend") == "0") {
        CCSprite* marker = CCSprite::create("SocialUI/s_pFacebookIcon.png");
        marker->setAnchorPoint(ccp(0, 0.5f));
        marker->setPosition(ccp(textX + std::min(width, kNameWidth) + 6, size.height * 0.7f));
        addChild(marker);
    }

    const char* caption = m_kind == kCorps ? "Corps.member.count" : "Social.Level";
    // A corps shows its member limit and a member the level it was sent with; for the others the
    // level is worked out from experience.
    int number = m_kind == kCorps    ? ChatMessage::number(getEntry(), "maxMember")
                 : m_kind == kMember ? ChatMessage::number(getEntry(), "Level")
                                     : getLevelForExp(ChatMessage::number(getEntry(), "exp"));
    CCLabelTTF* captionLabel = social::textLabel(TranslationDirector::getText(caption), 22, ccWHITE);
    captionLabel->setAnchorPoint(ccp(0, 0.5f));
    captionLabel->setPosition(ccp(textX, size.height * 0.3f));
    addChild(captionLabel);
    CCLabelTTF* numberLabel = social::textLabel(std::to_string(number), 22, social::kGreen);
    numberLabel->setAnchorPoint(ccp(0, 0.5f));
    numberLabel->setPosition(ccp(textX + captionLabel->getContentSize().width + 4, size.height * 0.3f));
    addChild(numberLabel);

    const CCPoint buttonAt = ccp(size.width - 100, size.height / 2);
    if (m_kind == kFriend) {
        m_lastLoginLabel = social::textLabel(lastLoginText(ChatMessage::number(getEntry(), "last_login_t")), 20,
                                             ccWHITE);
        m_lastLoginLabel->setAnchorPoint(ccp(1, 0.5f));
        m_lastLoginLabel->setPosition(ccp(size.width - 20, size.height * 0.8f));
        addChild(m_lastLoginLabel);
        // The button exists only while a gift is waiting, so m_energyButton may be null on a
        // friend's card.
        if (m_canGetEnergy) {
            m_energyButton = social::textButton("SocialUI/s_accept_button_bg.png", "Corps.button.7",
                                                menu_selector(CGameFriendList::onEnergyButton), this,
                                                m_touchPriority - 1, 22);
            m_energyButton->setIcon("Map/m_icon_energy_small.png", ccp(-50, 0), 1);
            m_energyButton->setPosition(ccp(buttonAt.x, size.height * 0.35f));
            addChild(m_energyButton);
        }
    } else if ((m_kind == kMember || m_kind == kRequest) && !m_byUserId) {
        // Numbers 1 and 2 are what onButton uses to tell reject from accept.
        addButton("SocialUI/s_reject_button_bg.png", "Social.Reject", 1, ccp(buttonAt.x - 90, buttonAt.y), 1);
        addButton("SocialUI/s_accept_button_bg.png", "Social.Accept", 2, ccp(buttonAt.x + 40, buttonAt.y), 1);
    }
    // These cards get a single button with number 2. onButton sends it to the add callback, not to
    // accept.
    if (m_byUserId || m_kind == kCorps)
        addButton("SocialUI/s_search_button_bg.png", m_kind == kCorps ? "Corps.button.10" : "Social.SEARCH", 2,
                  buttonAt, 0.9f);
}

// Priority is one lower than the card's, and cocos2d offers a touch to lower values first, so the
// button is asked before the card beneath it.
void CGameFriendList::addButton(const char* image, const char* key, int number, const CCPoint& at, float scale) {
    CGameNormalButton* button =
        social::textButton(image, key, menu_selector(CGameFriendList::onButton), this, m_touchPriority - 1, 24);
    button->setButtonIndex(number);
    button->setScale(scale);
    button->setPosition(at);
    // The tag lets getButton find the child again: button 2 has tag 102.
    button->setTag(100 + number);
    addChild(button);
}

CGameNormalButton* CGameFriendList::getButton(int number) {
    return dynamic_cast<CGameNormalButton*>(getChildByTag(100 + number));
}

void CGameFriendList::onEnter() {
    CGameScrollBaseClass::onEnter();
    // The last argument leaves the touch unswallowed, so the list behind can still be dragged when
    // the finger starts on a card.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void CGameFriendList::onExit() {
    // The dispatcher retains its delegates, so a card that stayed registered would be kept alive
    // and go on receiving touches off screen.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CGameScrollBaseClass::onExit();
}

// Request cards refuse the touch here and respond through their buttons alone. Other kinds accept
// it if it starts inside the card.
bool CGameFriendList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_kind == kRequest || !isVisible()) return false;
    const CCPoint local = convertTouchToNodeSpace(touch);
    const CCSize size = getContentSize();
    if (!CCRect(0, 0, size.width, size.height).containsPoint(local)) return false;
    m_touchStart = touch->getLocation();
    return true;
}

void CGameFriendList::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const CCPoint end = touch->getLocation();
    const float dx = end.x - m_touchStart.x, dy = end.y - m_touchStart.y;
    // Compares squares to avoid a root: a move of 5 and 5 gives 50 and counts as a tap, while 6
    // and 8 gives 100 and does not. Kinds other than kFriend have nothing to open.
    if (dx * dx + dy * dy >= kTapDistanceSquared || m_kind != kFriend) return;
    if (m_openTarget && m_open) (m_openTarget->*m_open)(this);
}

// Routes a press by card type first and button number second. The card passes itself to the
// callback so the target can read its id and entry.
void CGameFriendList::onButton(CCObject* sender) {
    auto* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button) return;
    if (m_byUserId || m_kind == kCorps) {
        if (m_addTarget && m_add) (m_addTarget->*m_add)(this);
        return;
    }
    SEL_CallFuncO reply = button->getButtonIndex() == 1 ? m_reject : m_accept;
    // A callback that was not set makes the press do nothing.
    if (m_replyTarget && reply) (m_replyTarget->*reply)(this);
}

// The request goes out with the card's own id, and the reply returns to this card, not to the
// page.
void CGameFriendList::onEnergyButton(CCObject*) {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestFriendGetSprit(
        this, callfuncO_selector(CGameFriendList::onEnergyReply), m_playerId);
}

void CGameFriendList::onEnergyReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    // The cast gives null when the target is absent or is not a friend page; the card then updates
    // only itself.
    auto* owner = dynamic_cast<CGameFriendLayer*>(m_openTarget);
    if (!reply.ok) {
        // Nothing left to collect holds for the whole list, so the page clears every friend's
        // flag, not just this one.
        if (reply.errcode == kNothingToCollect && owner) owner->clearAllCanGet();
        social::showError(reply);
        return;
    }
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.3"),
                                         FloatNotice::EnergyCollected);
    // A reply without the new total leaves the energy as it was.
    if (reply.data() && reply.data()->objectForKey("energy"))
        CGamePlayerInfoManager::getInstance()->setEnergy(ServerReply::amountOf(reply.data(), "energy", -1));
    // The page must be told before m_canGetEnergy is cleared below: it ignores a call with false,
    // and its total would stay one too high.
    if (owner) owner->onEnergyCollected(m_canGetEnergy, m_index);
    if (m_energyButton) m_energyButton->removeFromParent();
    // Removing the button drops the parent's reference and the card holds none of its own, so the
    // pointer must not be kept.
    m_energyButton = nullptr;
    m_canGetEnergy = false;
}
