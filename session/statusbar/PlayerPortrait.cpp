/*
 * Draws the player's head, name, VIP badge and rank title, and opens the user info when the head
 * is tapped. initWithHead builds the fixed parts and subscribes to two notifications, which then
 * update the badge and the title; the head and name change only when rebuildHeadAndName or
 * refreshHead is called. Touch handling follows the stage: the wanted state is kept in
 * m_touchEnabled, while m_registered tells whether the dispatcher currently knows the node.
 */
#include "PlayerPortrait.h"

#include "gamedata/text/TranslationDirector.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;

namespace {
const char* const kVipChanged = "MSG_VIP_EXP_CHANGED";
const char* const kRankChanged = "MSG_RANK_SCORE_CHANGED";

CCString* headImage(int headId) {
    // The id is padded to three digits: head 7 becomes a_hero_pic_007_small.png.
    return CCString::createWithFormat("HeroUI/a_hero_pic_%03d_small.png", headId);
}

const char* font() {
    return TranslationDirector::getText("text.font");
}

int vipLevel() {
    return CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel();
}
}  // namespace

PlayerPortrait* PlayerPortrait::create(int headId) {
    auto* p = new PlayerPortrait();
    if (!p->initWithHead(headId)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

PlayerPortrait::~PlayerPortrait() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // The notification centre does not retain its observers, so one left behind would be called
    // after its death.
    centre->removeObserver(this, kVipChanged);
    centre->removeObserver(this, kRankChanged);
}

bool PlayerPortrait::initWithHead(int headId) {
    if (!CCNode::init()) return false;
    setAnchorPoint(ccp(0, 0.5f));
    setHead(headId);
    m_background = CCSprite::create("Map/m_portrait_bg.png");
    if (m_background) {
        m_background->setAnchorPoint(ccp(0, 0.5f));
        addChild(m_background, 0);
        setContentSize(m_background->getContentSize());
    }
    m_name = CCLabelTTF::create("", font(), 20);
    // The name label is the one child that must exist, because rebuildHeadAndName uses it
    // unchecked. A missing background, badge or VIP number is tolerated.
    if (!m_name) return false;
    m_name->setPosition(ccp(190, 27));
    addChild(m_name, 200);
    m_vipBadge = CCSprite::create("Map/m_vip_bg.png");
    if (m_vipBadge) {
        m_vipBadge->setAnchorPoint(ccp(0.65f, 0.5f));
        m_vipBadge->setPosition(ccp(61, -32));
        addChild(m_vipBadge, 199);
    }
    m_vipLabel = CCLabelTTF::create(CCString::createWithFormat("%d", vipLevel())->getCString(), font(), 20);
    if (m_vipLabel) {
        m_vipLabel->setColor(ccc3(252, 182, 32));
        m_vipLabel->setAnchorPoint(ccp(0, 0.5f));
        m_vipLabel->setPosition(ccp(61, -32));
        addChild(m_vipLabel, 200);
    }
    // Level 0 hides both the badge and its number; they are still created, so that onVipChanged
    // has only to show them.
    bool vip = vipLevel() >= 1;
    if (m_vipBadge) m_vipBadge->setVisible(vip);
    if (m_vipLabel) m_vipLabel->setVisible(vip);
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(PlayerPortrait::onVipChanged), kVipChanged, nullptr);
    centre->addObserver(this, callfuncO_selector(PlayerPortrait::onRankScoreChanged), kRankChanged, nullptr);
    return true;
}

void PlayerPortrait::setHead(int headId) {
    // The old head goes first, so if the new image fails to load m_head is null and the portrait
    // has no head. The other methods check for that.
    if (m_head) m_head->removeFromParentAndCleanup(true);
    m_head = CCSprite::create(headImage(headId)->getCString());
    if (!m_head) return;
    m_head->setAnchorPoint(ccp(0.5f, 0.5f));
    m_head->setScale(kHeadScale);
    m_head->setPosition(ccp(55, 0));
    addChild(m_head, 1);
}

void PlayerPortrait::rebuildHeadAndName() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    setHead(player->getHeadId());
    CCString* name = player->getNickname();
    m_name->setString(name ? name->getCString() : "");
    float width = m_name->getContentSize().width;
    // Squeezes a long name sideways only. The content size ignores the current scale, so an
    // earlier squeeze does not distort the measure: with a limit of 100, a name 125 wide gets 0.8.
    m_name->setScaleX(width > kNameWidth ? kNameWidth / width : 1.0f);
}

// Swaps the picture inside the existing sprite, which keeps its place, its scale and a press in
// progress, where setHead would build a new one.
void PlayerPortrait::refreshHead() {
    if (!m_head) return;
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const char* path = headImage(CGamePlayerInfoManager::getInstance()->getHeadId())->getCString();
    CCTexture2D* texture = cache->addImage(path);
    if (!texture) return;
    m_head->setTexture(texture);
    CCSize size = texture->getContentSize();
    // Setting a texture leaves the old rectangle in place, so a picture of another size would be
    // cut or overrun without this.
    m_head->setTextureRect(CCRectMake(0, 0, size.width, size.height));
    // The sprite keeps the texture; the cache need not.
    cache->removeTexture(texture);
}

void PlayerPortrait::onVipChanged(CCObject*) {
    int level = vipLevel();
    // Below level 1 nothing is touched, so a badge already showing stays as it is.
    if (level < 1) return;
    if (m_vipBadge) m_vipBadge->setVisible(true);
    if (m_vipLabel) {
        m_vipLabel->setVisible(true);
        m_vipLabel->setString(CCString::createWithFormat("%d", level)->getCString());
    }
}

void PlayerPortrait::onRankScoreChanged(CCObject*) {
    int title = CGamePlayerInfoManager::getInstance()->getRankTier();
    if (title == 0) {
        if (m_rankIcon) m_rankIcon->removeFromParentAndCleanup(true);
        // The title label is a child of the icon and goes with it, so both pointers are cleared
        // together. A later tier builds both again.
        m_rankIcon = nullptr;
        m_titleLabel = nullptr;
        return;
    }
    if (!m_rankIcon) {
        m_rankIcon = CCSprite::create("Map/m_user_rank.png");
        if (!m_rankIcon) return;
        m_rankIcon->setAnchorPoint(ccp(0.5f, 0.5f));
        m_rankIcon->setPosition(ccp(54, 34));
        addChild(m_rankIcon, 200);
    }
    const char* text =
        TranslationDirector::getText(CCString::createWithFormat("pvp.Title.%d", title)->getCString());
    if (m_titleLabel) {
        m_titleLabel->setString(text);
    } else if ((m_titleLabel = CCLabelTTF::create(text, font(), 20))) {
        CCSize size = m_rankIcon->getContentSize();
        m_titleLabel->setAnchorPoint(ccp(0.5f, 0.5f));
        m_titleLabel->setPosition(ccp(size.width / 2, size.height / 2 - 2));
        m_rankIcon->addChild(m_titleLabel);
    }
    if (m_titleLabel) m_titleLabel->setColor(getPVPTitleColor(title));
}

void PlayerPortrait::registerTouch() {
    // Guards against a double entry in the dispatcher, since onEnter and the setters can both lead
    // here.
    if (m_registered) return;
    // The last argument makes the dispatcher swallow a touch this node claims, so delegates after
    // it do not see it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    m_registered = true;
}

void PlayerPortrait::unregisterTouch() {
    if (!m_registered) return;
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
}

void PlayerPortrait::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    // Off stage only the wish is recorded; onEnter acts on it later.
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void PlayerPortrait::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning()) {
        // The dispatcher takes the priority at registration, so a new one needs the node taken out
        // and added again.
        unregisterTouch();
        registerTouch();
    }
}

void PlayerPortrait::onEnter() {
    CCNode::onEnter();
    if (m_touchEnabled) registerTouch();
}

void PlayerPortrait::onExit() {
    // Leaves m_touchEnabled alone, so the portrait takes touches again when it comes back on
    // stage.
    unregisterTouch();
    CCNode::onExit();
}

// The dispatcher does not look at visibility, so without this walk a portrait under a hidden
// parent would still react to taps.
bool PlayerPortrait::visibleUpTheTree() {
    for (CCNode* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool PlayerPortrait::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!m_head || !FTUEManager::isActionAllowed(1, "kFTUEMAX") || !visibleUpTheTree()) return false;
    // Tested in the head's own space, where the unscaled size is right whatever the scale. Only
    // the head counts, not the background or the name.
    CCPoint local = m_head->convertTouchToNodeSpace(touch);
    CCSize size = m_head->getContentSize();
    if (!CCRectMake(0, 0, size.width, size.height).containsPoint(local)) return false;
    m_head->setScale(kPressedHeadScale);
    return true;
}

// Comes only for a touch that ccTouchBegan claimed. The loading display is put up before the
// request is sent.
void PlayerPortrait::ccTouchEnded(CCTouch*, CCEvent*) {
    if (m_head) m_head->setScale(kHeadScale);
    CGameSceneManager::getInstance()->showLoading();
    CGameSettingDataManager::getInstance()->requestUserInfo();
}

// Undoes the pressed look without requesting anything.
void PlayerPortrait::ccTouchCancelled(CCTouch*, CCEvent*) {
    if (m_head) m_head->setScale(kHeadScale);
}
