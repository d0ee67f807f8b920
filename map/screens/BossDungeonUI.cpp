/*
 * Builds a card from one boss status and leaves it in one of four states: absent, dead, ready to
 * fight, or waiting for the player's cooldown. Only the ready state starts out enabled, and the
 * end of the cooldown enables a waiting card by itself. Touches are registered while the card is
 * on stage, shrink the picture during the press and call the stored callback on release. A new
 * status needs a new card, as the state is chosen only once, during set-up.
 */
#include "BossDungeonUI.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/HPProgressNode.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {

constexpr float kPressSeconds = 0.1f;
constexpr float kPressedScale = 0.95f;
// Measured in the card's own node space: x runs from -235 to 235 and y from -55 to 56.
const CCRect kPressArea(-235, -55, 470, 111);

// Whole seconds of the wall clock, as the timer service reads it.
int wallClock() {
    return CGamePlayerInfoManager::now();
}

}  // namespace

BossDungeonUI* BossDungeonUI::create(const WorldBossStatus* status) {
    if (!status) return nullptr;
    auto* card = new BossDungeonUI();
    if (!card->initWithStatus(*status)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

int BossDungeonUI::returnCountdown(const WorldBossStatus& status, int now) {
    // The server's times and the clock are subtracted in 64 bits: any two ints differ by more
    // than an int holds.
    if (status.status != 1) return ServerReply::clampedSum(status.nextStartTime, -static_cast<long long>(now));
    if (status.refreshCd <= 0) return 0;
    // The boss returns at startTime plus whole multiples of refreshCd. With startTime 1000,
    // refreshCd 600 and now 2500, the phase is 1500 % 600 = 300, so 300 seconds remain.
    long long phase = (static_cast<long long>(now) - status.startTime) % status.refreshCd;
    // Before the first start the remainder is negative: at 900 in the same cycle it is -100, which
    // becomes 500 and leaves 100 seconds, exactly until 1000. The result therefore lies between 1
    // and refreshCd.
    if (phase < 0) phase += status.refreshCd;
    return int(status.refreshCd - phase);
}

bool BossDungeonUI::initWithStatus(const WorldBossStatus& status) {
    if (!CCControl::init()) return false;
    setAnchorPoint(ccp(0.5f, 0.5f));
    m_dungeonId = status.dungeonId;
    const char* textFont = TranslationDirector::getText("text.font");
    const char* numberFont = TranslationDirector::getText("number.font");

    // Holds just the picture and its background, so that the press animation scales these and
    // leaves the texts and the HP bar at their size.
    m_content = CCNode::create();
    CCString* picture = CCString::createWithFormat("CommanderUI/a_hero_strip_%03d.jpg", status.bossId);
    if (CCSprite* boss = CCSprite::create(picture->getCString())) {
        boss->setFlipX(true);
        boss->setPosition(ccp(20, -32));
        m_content->addChild(boss);
    }
    if (CCSprite* background = CCSprite::create("Map/LayerItemUI/m_w_boss_bg.png")) {
        background->setPosition(ccp(0, -50));
        m_content->addChild(background);
    }
    m_content->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(m_content);

    if (CCLabelTTF* tip = CCLabelTTF::create(
            TranslationDirector::getText("MapScene.WildDungeon.WorldBossTip2"), textFont, 25)) {
        tip->setAnchorPoint(ccp(1, 0.5f));
        tip->setPosition(ccp(200, -62));
        addChild(tip);
        if (CCSprite* ticket = CCSprite::create("Map/m_icon_boss_ticket.png")) {
            ticket->setScale(0.5f);
            ticket->setAnchorPoint(ccp(1, 0.5f));
            // Placed to the left of the right-aligned tip with a gap of 15, whatever the
            // translation's length: a tip 120 wide puts the ticket's right edge at 200 - 120 - 15
            // = 65.
            ticket->setPosition(ccp(200 - tip->getContentSize().width - 15, -62));
            addChild(ticket);
        }
    }
    const std::string hits = formatLocalized("MapScene.WildDungeon.WorldBossTip1", status.userHitTotal);
    m_hits = CCLabelTTF::create(hits.c_str(), textFont, 26);
    // The hits and name labels are required because later code uses them unchecked. The clock,
    // timers, bar and button may be missing and are tested before use.
    if (!m_hits) return false;
    m_hits->setPosition(ccp(0, -100));
    addChild(m_hits, 0, kHitsTag);
    CCString* nameKey = CCString::createWithFormat("commander_name_%d", status.bossId);
    m_name = CCLabelTTF::create(TranslationDirector::getText(nameKey->getCString()), textFont, 40);
    if (!m_name) return false;
    m_name->setAnchorPoint(ccp(0, 0.5f));
    m_name->setPosition(ccp(-185, -37));
    addChild(m_name);

    m_clock = CCSprite::create("Map/LayerItemUI/m_w_clock.png");
    if (m_clock) {
        m_clock->setPosition(ccp(-150, -30));
        addChild(m_clock, 0, kClockTag);
    }
    m_cooldown = TimerLabel::create(status.userCd, 45, numberFont, 0, 0);
    if (m_cooldown) {
        m_cooldown->setPosition(ccp(0, -30));
        m_cooldown->setFinishCallback(this, callfuncN_selector(BossDungeonUI::onCooldownDone));
        addChild(m_cooldown, 0, kCooldownTag);
    }
    m_hpBar = HPProgressNode::create();
    if (m_hpBar) {
        m_hpBar->setPosition(ccp(-15, 10));
        m_hpBar->setLowHpText(TranslationDirector::getText("MapScene.BossDungeon.LowHP"), 0.01f);
        addChild(m_hpBar, 1);
    }
    m_mopUp = CGameNormalButton::create("SocialUI/s_search_button_bg.png", nullptr, nullptr, nullptr,
                                        m_touchPriority - 1, true);
    if (m_mopUp) {
        m_mopUp->setStrokeLabel(TranslationDirector::getText("dungeon.levels.mopuponce"), textFont, 28,
                                CCSizeZero, ccp(-1, -1), 2.0f);
        m_mopUp->setPosition(ccp(0, -150));
        m_mopUp->setVisible(false);
        addChild(m_mopUp, 0, kMopUpTag);
    }

    auto hideCooldown = [this] {
        if (m_clock) m_clock->setVisible(false);
        if (m_cooldown) m_cooldown->setVisible(false);
    };
    int now = wallClock();
    // The order of the tests matters: an absent boss is shown as absent whatever its HP, and a
    // dead one as dead even if the player's cooldown is still running.
    if (status.status != 1) {
        showLock("MapScene.WildDungeon.bossNoShow");
        hideCooldown();
        setEnabled(false);
        m_hits->setString(TranslationDirector::getText("MapScene.WildDungeon.WorldBossCD"));
        showReturnTimer(returnCountdown(status, now), numberFont);
    } else if (status.hp < 1) {
        setEnabled(false);
        showLock("MapScene.WildDungeon.bossDead");
        m_hits->setString(TranslationDirector::getText("MapScene.WildDungeon.WorldBossCD"));
        showReturnTimer(returnCountdown(status, now), textFont);
    } else if (status.userCd < 1) {
        DungeonProgress* progress = CGamePlayerInfoManager::getInstance()->findDungeonProgress(status.dungeonId);
        // The button was created hidden and appears only on a ready card whose dungeon progress
        // has a bossValue of 1.
        if (progress && progress->bossValue == 1 && m_mopUp) m_mopUp->setVisible(true);
        hideCooldown();
    } else {
        setEnabled(false);
        // The clock and the cooldown stand in the name's place until onCooldownDone brings the
        // name back.
        m_name->setVisible(false);
    }
    if (CCLabelTTF* empty = CCLabelTTF::create("", numberFont, 20)) {
        empty->setPosition(ccp(190, 10));
        addChild(empty, 1, kEmptyLabelTag);
    }
    m_maxHp = status.maxHp;
    // Kept beyond set-up because onCooldownDone consults it before enabling the card.
    m_hp = status.hp;
    if (m_hpBar) m_hpBar->setPercent(HPProgressNode::fraction(m_hp, m_maxHp));
    return true;
}

void BossDungeonUI::showLock(const char* textKey) {
    if (CCSprite* lock = CCSprite::create("Map/LayerItemUI/m_w_boss_lock.png")) {
        lock->setPosition(ccp(-5, -28));
        addChild(lock, 1, kLockTag);
    }
    if (CCLabelTTF* label = CCLabelTTF::create(TranslationDirector::getText(textKey),
                                               TranslationDirector::getText("text.font"), 36)) {
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(-180, -37));
        addChild(label, 1, kLockTag);
    }
}

void BossDungeonUI::showReturnTimer(int seconds, const char* font) {
    m_returnTimer = TimerLabel::create(seconds, 24, font, 2, 0);
    if (!m_returnTimer) return;
    m_returnTimer->setPosition(ccp(120, -13));
    // As a child of the hits label, the timer is placed from that label's lower left corner and is
    // removed together with it.
    m_hits->addChild(m_returnTimer);
}

void BossDungeonUI::onCooldownDone(CCNode*) {
    if (m_clock) m_clock->setVisible(false);
    if (m_cooldown) m_cooldown->setVisible(false);
    m_name->setVisible(true);
    // A boss with less than 1 HP gets its name back but is not enabled here.
    if (m_hp >= 1) setEnabled(true);
}

void BossDungeonUI::setTapCallback(CCObject* target, SEL_CallFunc selector) {
    // An incomplete pair is ignored and leaves an earlier callback in force.
    if (!target || !selector) return;
    m_target = target;
    m_selector = selector;
}

void BossDungeonUI::registerTouch() {
    // Both the stage events and setTouchEnabled lead here, and the flag keeps adding and removing
    // strictly paired. The priority is read at this moment, so a later setTouchPriority counts
    // only from the next registration.
    if (m_registered) return;
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    m_registered = true;
}

void BossDungeonUI::unregisterTouch() {
    if (!m_registered) return;
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
}

void BossDungeonUI::setTouchEnabled(bool enabled) {
    if (m_touchOn == enabled) return;
    m_touchOn = enabled;
    // Off stage only the wish is stored, and onEnter acts on it.
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void BossDungeonUI::onEnter() {
    CCControl::onEnter();
    if (m_touchOn) registerTouch();
}

void BossDungeonUI::onExit() {
    // The dispatcher retains its delegates, so a card left registered would stay alive and keep
    // receiving touches after its removal.
    unregisterTouch();
    CCControl::onExit();
}

bool BossDungeonUI::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !isEnabled()) return false;
    if (!kPressArea.containsPoint(convertTouchToNodeSpace(touch))) return false;
    // A press soon after a release would otherwise have two scale actions pulling at the same
    // node.
    m_content->stopAllActions();
    m_content->runAction(CCScaleTo::create(kPressSeconds, kPressedScale));
    // Claiming the touch also swallows it, so the panel behind the card does not receive it.
    return true;
}

void BossDungeonUI::ccTouchEnded(CCTouch*, CCEvent*) {
    m_content->stopAllActions();
    m_content->runAction(CCScaleTo::create(kPressSeconds, 1.0f));
    if (m_target && m_selector) (m_target->*m_selector)();
}
