/*
 * Holds one machine panel of the home screen and turns to the neighbouring one on a horizontal
 * swipe, as if the panels were faces of a cylinder. m_kind selects the panel, and
 * createOperateLayer builds it with its borders. A swipe is tracked by one touch: while it moves,
 * m_staticCamera tilts the current panel, and on release the old and new panels rotate together or
 * the panel springs back. onSwitchFinished then drops the old panel, binds a new camera to the
 * incoming one and tells the home screen. Item and touch queries are passed on to the panel
 * through HomeItemLayerDelegate.
 */
#include "home/HomeLayer.h"

#include <cmath>

#include "home/CylinderCamera.h"
#include "home/HomeData.h"
#include "home/HomeItemGroupLayer.h"
#include "home/HomeItemRuneLayer.h"
#include "home/HomeItemTrainingLayer.h"
#include "home/HomeScene.h"
#include "home/MachineBase.h"
#include "home/MachineRecipe.h"
#include "home/MaterialLayer.h"
#include "home/ProInfo.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr float kMaxHomeWidth = 1184;
constexpr int kPvpGroupKind = 10;
constexpr int kJourneyKind = 4;

// Asks hasInstance first, so that reading the profession does not create HomeData; without it the
// answer is 0.
int professionType() {
    return HomeData::hasInstance() ? HomeData::getInstance()->getProfessionType() : 0;
}

// For kind 3 the profession is part of the name: profession 5 on the left gives
// "homeUI/h_border_bg_4_5l.jpg". The empty default is not reached through createOperateLayer,
// which adds borders only to a kind that made a panel.
std::string borderImage(int kind, bool left) {
    const char side = left ? 'l' : 'r';
    switch (kind) {
        case 0:
        case kPvpGroupKind:
            return std::string("homeUI/h_border_bg_1_") + side + ".jpg";
        case 1:
            return std::string("homeUI/h_border_bg_2_") + side + ".jpg";
        case 2:
            return std::string("homeUI/h_border_bg_3_") + side + ".jpg";
        case 3:
            return CCString::createWithFormat("homeUI/h_border_bg_4_%d%c.jpg", professionType(), side)->m_sString;
        case kJourneyKind:
            return left ? "homeUI/h_border_bg_5_l.jpg" : "homeUI/h_border_bg_6_r.jpg";
        default:
            return {};
    }
}

}  // namespace

HomeLayer* HomeLayer::create(int kind, HomeScene* homeScene) {
    auto* layer = new HomeLayer();
    if (!layer->init(kind, homeScene)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

HomeLayer::~HomeLayer() {
    CC_SAFE_RELEASE(m_staticCamera);
}

// The tilt in degrees left over between a 5 degree half face, 662 wide, and the half width of the
// home screen. A width of 1024 gives about 1.13 and the cap of 1184 about 0.53; it would reach 0
// at 1324, so the cap keeps the result positive.
float HomeLayer::maximumDragAngle(float homeWidth) {
    const double deg = M_PI / 180;
    return float(5 - std::atan((homeWidth / 2) / (662 / std::tan(5 * deg))) / deg);
}

// The full angle is reached after dragging half the width, and the clamp holds it there. The sign
// is turned round: a drag to the right by a quarter of the width gives minus half the maximum.
float HomeLayer::dragAngle(float maximum, float dx, float homeWidth) {
    const float a = maximum * (-dx / homeWidth * 2);
    return std::max(-maximum, std::min(maximum, a));
}

bool HomeLayer::init(int kind, HomeScene* homeScene) {
    if (!CCNode::init()) return false;
    m_homeWidth = std::min(CCDirector::sharedDirector()->getVisibleSize().width, kMaxHomeWidth);
    m_stepAngle = kStepAngle;
    m_maxDragAngle = maximumDragAngle(m_homeWidth);
    m_homeScreen = homeScene;
    m_kind = kind;
    m_currentPanel = createOperateLayer(kind);
    if (m_currentPanel) {
        m_staticCamera = CylinderCamera::createWithTarget(m_currentPanel, kSides, kFaceWidth, 0);
        CC_SAFE_RETAIN(m_staticCamera);
        if (m_staticCamera) m_staticCamera->setAngle(0);
    }
    return true;
}

// Returns null, with nothing added, for an unknown kind or when the panel cannot be made; callers
// must cope with that. For kind 3 any profession other than 5 and 6 gets the potion machine.
CCNode* HomeLayer::createOperateLayer(int kind) {
    CCNode* panel = nullptr;
    switch (kind) {
        case 0:
        case kPvpGroupKind:
            panel = HomeItemGroupLayer::create(kind);
            break;
        case 1:
            panel = HomeItemTrainingLayer::create(nullptr, 2, m_homeScreen);
            break;
        case 2:
            panel = HomeItemRuneLayer::create();
            break;
        case 3:
            switch (professionType()) {
                case 6:
                    panel = MachineRecipeRune::create(nullptr, 6);
                    break;
                case 5:
                    panel = MachineRecipeGem::create(nullptr, 5);
                    break;
                default:
                    panel = MachineRecipePotion::create(nullptr, 7);
                    break;
            }
            break;
        case kJourneyKind:
            panel = Services::journey().createJourneyMachine(
                HomeData::hasInstance() ? HomeData::getInstance()->getJourneyMachine() : nullptr);
            break;
        default:
            break;
    }
    if (!panel) return nullptr;
    // During a switch the old and new panels both carry this tag, so the old one has to be removed
    // before getOperateLayer can be relied on to find the new one.
    addChild(panel, 0, kPanelTag);
    addBorders(panel, kind);
    return panel;
}

// The borders are children of the panel, behind its content, so they turn with it. Their inner
// edges lie 512 from the screen's centre, and the left one's top meets the top of the window:
// heights of 768 and 600 give y = 468.
void HomeLayer::addBorders(CCNode* panel, int kind) {
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCSprite* left = CCSprite::create(borderImage(kind, true).c_str());
    CCSprite* right = CCSprite::create(borderImage(kind, false).c_str());
    float y = win.height;
    if (left) {
        const CCSize s = left->getContentSize();
        y = win.height - s.height / 2;
        left->setPosition(ccp(win.width / 2 - (s.width / 2 + 512), y));
        panel->addChild(left, -1);
    }
    if (right) {
        right->setPosition(ccp(win.width / 2 + 512 + right->getContentSize().width / 2, y));
        panel->addChild(right, -1);
    }
}

CCNode* HomeLayer::getOperateLayer() {
    return getChildByTag(kPanelTag);
}

// Null when there is no panel or it does not implement the delegate; the forwarding methods then
// do nothing or answer false or an empty title.
HomeItemLayerDelegate* HomeLayer::getOperateDelegate() {
    return dynamic_cast<HomeItemLayerDelegate*>(getOperateLayer());
}

bool HomeLayer::canDragItem(CCTableViewCell* cell, int index) {
    HomeItemLayerDelegate* panel = getOperateDelegate();
    return panel && panel->canDragItem(cell, index);
}

void HomeLayer::useItem(CCTableViewCell* cell, int index) {
    if (HomeItemLayerDelegate* panel = getOperateDelegate()) panel->useItem(cell, index);
}

bool HomeLayer::canTouch() {
    MaterialLayer* list = m_homeScreen ? m_homeScreen->getListPanel() : nullptr;
    NewTableView* table = list ? list->getTable() : nullptr;
    // The list's own gestures come first: while it drags a cell or scrolls the panel is not idle.
    if (table && (table->isDraggingCell() || table->isScrolling())) return false;
    HomeItemLayerDelegate* panel = getOperateDelegate();
    return panel && panel->canTouch();
}

std::string HomeLayer::getTitle() {
    HomeItemLayerDelegate* panel = getOperateDelegate();
    return panel ? panel->getTitle() : std::string();
}

void HomeLayer::onPanelShown() {
    if (HomeItemLayerDelegate* panel = getOperateDelegate()) panel->onPanelShown();
}

// --- Swiping between panels ---

void HomeLayer::onEnter() {
    CCNode::onEnter();
    // The level is tested only on entering, so swiping becomes available the next time the layer
    // enters. m_registered lets onExit remove just what was added here.
    if (CGamePlayerInfoManager::getInstance()->getLevel() >= 2) {
        CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(this, kTouchPriority);
        m_registered = true;
    }
}

void HomeLayer::onExit() {
    if (m_registered) CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    m_registered = false;
    CCNode::onExit();
}

float HomeLayer::currentDragAngle() const {
    return dragAngle(m_maxDragAngle, m_currentX - m_startX, m_homeWidth);
}

void HomeLayer::ccTouchesBegan(CCSet* touches, CCEvent*) {
    if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Produce_Move_Drag")) return;
    // Only one finger is followed, with -1 meaning none; further touches are ignored until it
    // ends, as are new ones while a switch is running.
    if (m_trackedTouch != -1 || m_switching || m_dragging || !touches || touches->count() == 0) return;
    auto* touch = static_cast<CCTouch*>(touches->anyObject());
    const CCPoint at = touch->getLocation();
    if (at.y < kSwipeTop) return;
    m_startX = at.x;
    m_trackedTouch = touch->getID();
}

void HomeLayer::ccTouchesMoved(CCSet* touches, CCEvent*) {
    if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Produce_Move_Drag")) return;
    // Kind 10 never starts a drag, so it has no neighbours to turn to and canSwitchToPrevious is
    // not asked about it.
    if (m_kind == kPvpGroupKind || m_switching || m_startX < 0 || !touches) return;
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it) {
        auto* touch = static_cast<CCTouch*>(*it);
        if (touch->getID() != m_trackedTouch) continue;
        m_currentX = touch->getLocation().x;
        if (m_dragging) {
            if (m_staticCamera) m_staticCamera->setAngle(currentDragAngle());
        } else if (std::fabs(m_currentX - m_startX) > kSwipeStart && canTouch()) {
            m_dragging = true;
            // From here the touch belongs to the swipe, so the children must not react to it;
            // endDrag or onSwitchFinished turns them on again.
            setChildrenTouchEnabled(false);
            // The rotation starts from 0 where the swipe was recognised.
            m_startX = m_currentX;
        }
        return;
    }
}

void HomeLayer::endDrag() {
    m_dragging = false;
    if (m_staticCamera) m_staticCamera->setAngle(0);
    setChildrenTouchEnabled(true);
}

void HomeLayer::ccTouchesEnded(CCSet* touches, CCEvent*) {
    if (!FTUEManager::isActionAllowed(1, "kFTUE_Intro_Produce_Move_Drag")) return;
    if (!touches) return;
    bool tracked = false;
    for (CCSetIterator it = touches->begin(); it != touches->end(); ++it)
        tracked = tracked || static_cast<CCTouch*>(*it)->getID() == m_trackedTouch;
    if (!tracked) return;
    m_trackedTouch = -1;
    if (m_dragging && !m_switching) {
        m_dragging = false;
        const float d = std::fabs(currentDragAngle());
        const float dx = m_currentX - m_startX;
        CCNode* old = m_currentPanel;
        const bool idle = canTouch();
        // The test order matters: canSwitchToPrevious and canSwitchToNext already change m_kind
        // when they succeed, so they may run only once the direction and idle state are settled.
        // From here on m_kind is the new panel's kind, and old is still the panel being left.
        if (idle && dx > 0 && canSwitchToPrevious()) {
            m_previousPanel = createOperateLayer(m_kind);
            if (old) {
                // Both rotations take the same time and stay one step apart. With a step of 10 and
                // a drag of 1, the old panel goes from -1 to -10 while the new one goes from 9 to
                // 0; startNextRotation mirrors the signs.
                old->runAction(CCSequence::create(
                    CylinderCamera::create(kTurnTime, kSides, kFaceWidth, -d, -m_stepAngle),
                    CCCallFunc::create(this, callfunc_selector(HomeLayer::onSwitchFinished)), nullptr));
                if (m_kind == 0) {
                    if (auto* machine = dynamic_cast<MachineBase*>(old)) machine->hideEmptyHint();
                }
            }
            if (m_previousPanel) {
                m_incomingRotation = CylinderCamera::create(kTurnTime, kSides, kFaceWidth, m_stepAngle - d, 0);
                m_previousPanel->runAction(m_incomingRotation);
            }
            m_switching = true;
            if (!old) onSwitchFinished();
        } else if (idle && dx < 0 && canSwitchToNext()) {
            auto* group = m_kind == 1 ? dynamic_cast<HomeItemGroupLayer*>(old) : nullptr;
            if (group && group->hasGroupList()) {
                // Leaving the group panel for training saves the group first.
                m_pendingAngle = d;
                m_pendingStep = m_stepAngle;
                // Set before the save is requested, so that no new swipe can begin while
                // onGroupSaved is awaited; the new panel is built only then.
                m_switching = true;
                group->saveGroup(this, callfunc_selector(HomeLayer::onGroupSaved));
            } else {
                startNextRotation(d);
            }
        } else {
            endDrag();
        }
    }
    m_startX = -1;
    m_currentX = -1;
}

void HomeLayer::onGroupSaved() {
    startNextRotation(m_pendingAngle);
}

// Expects m_kind to be the new kind already. The old panel's sequence ends the switch through
// onSwitchFinished; without an old panel no action would do so, hence the direct call at the end.
void HomeLayer::startNextRotation(float d) {
    CCNode* old = m_currentPanel;
    m_nextPanel = createOperateLayer(m_kind);
    if (old) {
        old->runAction(CCSequence::create(CylinderCamera::create(kTurnTime, kSides, kFaceWidth, d, m_stepAngle),
                                          CCCallFunc::create(this, callfunc_selector(HomeLayer::onSwitchFinished)),
                                          nullptr));
        if (m_kind == 2) {
            if (auto* machine = dynamic_cast<MachineBase*>(old)) machine->hideEmptyHint();
        }
    }
    if (m_nextPanel) {
        m_incomingRotation = CylinderCamera::create(kTurnTime, kSides, kFaceWidth, -(m_stepAngle - d), 0);
        m_nextPanel->runAction(m_incomingRotation);
    }
    m_switching = true;
    FTUEManager::getInstance()->finishStep("kFTUE_Intro_Produce_Move_Drag", false);
    if (!old) onSwitchFinished();
}

void HomeLayer::ccTouchesCancelled(CCSet*, CCEvent*) {
    m_trackedTouch = -1;
    endDrag();
    m_startX = -1;
    m_currentX = -1;
}

// On success this also moves m_kind down by one, so it is no mere query. Unlock levels are looked
// up one above the kind: going from 2 to 1 asks for 2, just as canSwitchToNext going from 1 to 2
// asks for 3.
bool HomeLayer::canSwitchToPrevious() {
    if (m_kind == 0) return false;
    if (CGamePlayerInfoManager::getInstance()->getLevel() < HomeData::getMachineUnlockLevel(m_kind))
        return false;
    if (m_kind == kJourneyKind && professionType() == 0) return false;
    m_kind -= 1;
    return true;
}

bool HomeLayer::canSwitchToNext() {
    if (m_kind > 3) return false;
    if (CGamePlayerInfoManager::getInstance()->getLevel() < HomeData::getMachineUnlockLevel(m_kind + 2))
        return false;
    // Kind 3 depends on the profession, so it cannot be entered without one, from kind 2 here or
    // from the journey kind in canSwitchToPrevious.
    if (m_kind == 2 && professionType() == 0) return false;
    m_kind += 1;
    return true;
}

// At most one of the previous and next panels is set, and it becomes the current one. The old
// panel goes first, so that onPanelShown at the end reaches the new panel by its tag.
void HomeLayer::onSwitchFinished() {
    if (m_currentPanel) m_currentPanel->removeFromParentAndCleanup(true);
    m_currentPanel = nullptr;
    m_switching = false;
    CCNode* incoming = m_previousPanel ? m_previousPanel : m_nextPanel;
    if (incoming) incoming->stopAllActions();
    m_incomingRotation = nullptr;
    m_currentPanel = incoming;
    m_previousPanel = m_nextPanel = nullptr;
    // The camera is bound to the panel just removed, so it is replaced by one for the new panel,
    // retained until the next switch or the destructor.
    CC_SAFE_RELEASE_NULL(m_staticCamera);
    if (m_currentPanel) {
        m_staticCamera = CylinderCamera::createWithTarget(m_currentPanel, kSides, kFaceWidth, 0);
        CC_SAFE_RETAIN(m_staticCamera);
    }
    if (m_homeScreen) m_homeScreen->setType(m_kind);
    setChildrenTouchEnabled(true);
    onPanelShown();
}
