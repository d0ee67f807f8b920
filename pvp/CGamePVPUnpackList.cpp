/*
 * Plays the opening of one card pack as a one-way chain of timed actions, started by a tap, by a
 * slide passed in through openAt or by a direct open(). The lock parts fall, onLockFallen swaps
 * the pack for its cell, and onOpenFinished tells the owner. m_opened is set at the very start, so
 * further touches change nothing and the callback goes out at most once.
 */
#include "pvp/CGamePVPUnpackList.h"

#include "cocos-ext.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// The fall both lock parts make: down and aside, fading and turning.
CCFiniteTimeAction* fall() {
    // The three actions run together for half a second. Each lock part needs its own call, because
    // an action instance drives one target at a time.
    return CCSpawn::create(CCMoveBy::create(0.5f, ccp(10, -30)), CCFadeOut::create(0.5f), CCRotateBy::create(0.5f, -15),
                           nullptr);
}

CCSprite* addCentred(CCSprite* pack, const char* texture, float dy) {
    CCSprite* part = texture ? CCSprite::create(texture) : nullptr;
    if (!part) return nullptr;
    const CCSize size = pack->getContentSize();
    part->setPosition(ccp(size.width / 2, size.height / 2 + dy));
    pack->addChild(part, 0);
    return part;
}
}  // namespace

CGamePVPUnpackList* CGamePVPUnpackList::create(const char* bk, const char* lock, const char* lockStick, const char* mask,
                                               int touchPriority) {
    auto* pack = new CGamePVPUnpackList();
    if (!pack->initPack(bk, lock, lockStick, mask, touchPriority)) {
        delete pack;
        return nullptr;
    }
    pack->autorelease();
    return pack;
}

bool CGamePVPUnpackList::initPack(const char* bk, const char* lock, const char* lockStick, const char* mask,
                                  int touchPriority) {
    // Only the back image is required. A lock part that fails to load stays null and open() passes
    // over it.
    if (!bk || !initWithFile(bk)) return false;
    m_touchPriority = touchPriority;
    m_packSize = getContentSize();
    m_lockStick = addCentred(this, lockStick, 10);
    m_lock = addCentred(this, lock, 0);
    addCentred(this, mask, 20);
    return true;
}

void CGamePVPUnpackList::setOpenCallback(SEL_CallFuncO callback, CCObject* target) {
    m_callback = callback;
    m_target = target;
}

void CGamePVPUnpackList::onEnter() {
    CCSprite::onEnter();
    // Not swallowing lets the touch go on to the layer behind, which needs it to follow a slide
    // across several packs.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, false);
}

void CGamePVPUnpackList::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCSprite::onExit();
}

CCRect CGamePVPUnpackList::getTouchRect() {
    // Computed at the first hit test and kept, so the scale has to be set before then. The
    // rectangle is centred on zero, which is why holds() subtracts the anchor point.
    if (!m_touchRectComputed) {
        const float w = m_packSize.width * getScaleX(), h = m_packSize.height * getScaleY();
        m_touchRect = CCRect(-w / 2, -h / 2, w, h);
        m_touchRectComputed = true;
    }
    return m_touchRect;
}

bool CGamePVPUnpackList::holds(const CCPoint& worldPoint) {
    const CCPoint local = ccpSub(convertToNodeSpace(worldPoint), getAnchorPointInPoints());
    return getTouchRect().containsPoint(local);
}

bool CGamePVPUnpackList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_opened || !isVisible() || !holds(touch->getLocation())) return false;
    open();
    return true;
}

bool CGamePVPUnpackList::openAt(const CCPoint& worldPoint) {
    if (m_opened || !holds(worldPoint)) return false;
    open();
    return true;
}

void CGamePVPUnpackList::open() {
    if (m_opened) return;
    m_opened = true;
    // The stick slides aside for 0.2 seconds while the lock waits as long, so both start falling
    // together and are done after 0.7 seconds.
    if (m_lockStick)
        m_lockStick->runAction(CCSequence::create(CCMoveBy::create(0.2f, ccp(45, 0)), fall(), nullptr));
    if (m_lock) m_lock->runAction(CCSequence::create(CCDelayTime::create(0.2f), fall(), nullptr));
    runAction(CCSequence::create(CCDelayTime::create(kLockFallSeconds),
                                 CCCallFunc::create(this, callfunc_selector(CGamePVPUnpackList::onLockFallen)), nullptr));
}

void CGamePVPUnpackList::onLockFallen() {
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    // The light goes to the parent because a child of the pack would vanish with it below.
    if (getParent() && armatures->getArmatureData("b_gacha_lightbox_arm")) {
        if (CCArmature* light = CCArmature::create("b_gacha_lightbox_arm")) {
            light->setScale(0.35f);
            light->setRotation(-15);
            light->setPosition(ccp(getPositionX(), getPositionY() - 2));
            light->getAnimation()->playByIndex(0);
            light->runAction(CCSequence::create(CCDelayTime::create(4), CCRemoveSelf::create(), nullptr));
            getParent()->addChild(light, 10);
        }
    }
    // A hidden node still runs its actions, so the delayed callback arrives all the same.
    setVisible(false);
    if (m_cell) m_cell->setVisible(true);
    runAction(CCSequence::create(CCDelayTime::create(kCallbackDelay),
                                 CCCallFunc::create(this, callfunc_selector(CGamePVPUnpackList::onOpenFinished)),
                                 nullptr));
}

void CGamePVPUnpackList::onOpenFinished() {
    if (m_target && m_callback) (m_target->*m_callback)(this);
}
