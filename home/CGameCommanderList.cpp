/*
 * Shows a row of portraits in which the selected one is wide and bright and the others narrow and
 * grey. start records where the portraits are and where they must go, update moves them while u
 * falls from 1 to 0, and finish makes the new selection current. Touches start a selection only
 * while nothing is moving. Ids, focus values, positions and portraits are parallel lists that
 * share one index.
 */
#include "home/CGameCommanderList.h"

USING_NS_CC;

namespace {

// Clamped before the cast, because a float outside the byte's range has no defined conversion.
ccColor3B grey(float level) {
    const GLubyte v = GLubyte(level < 0 ? 0 : level > 255 ? 255 : level);
    return ccc3(v, v, v);
}

}  // namespace

std::vector<float> CGameCommanderList::layoutFor(int count, int selected) {
    std::vector<float> centres;
    if (count <= 0) return centres;
    // Counts exactly one wide portrait, so the row is centred on 0 only when selected lies in
    // 0..count-1. With widths of 300 and 100 and a gap of 10, three portraits with the middle one
    // selected would sit at -210, 0 and 210.
    const float total = kGap * float(count - 1) + kWide + kNarrow * float(count - 1);
    auto widthOf = [selected](int i) { return i == selected ? kWide : kNarrow; };
    float x = widthOf(0) / 2 - total / 2;
    centres.push_back(x);
    for (int i = 1; i < count; ++i) {
        x += widthOf(i - 1) / 2 + widthOf(i) / 2 + kGap;
        centres.push_back(x);
    }
    return centres;
}

// At u = 1 this is the narrow strip around the focus; at u = 0 it starts at the left edge and is
// kWide wide.
CCRect CGameCommanderList::wideningWindow(float focus, float u) {
    return CCRect(u * (kWide * focus - 80), 0, kWide + u * (kNarrow - kWide), kWide);
}

// The reverse of wideningWindow: for the same focus, its result at u equals the other's at 1 - u.
CCRect CGameCommanderList::narrowingWindow(float focus, float u) {
    return CCRect((1 - u) * (kWide * focus - 80), 0, kNarrow + u * (kWide - kNarrow), kWide);
}

CGameCommanderList* CGameCommanderList::create(int count, const int* commanderIds, const float* focus,
                                               int touchPriority) {
    auto* list = new CGameCommanderList();
    if (list->initWithCommanders(count, commanderIds, focus, touchPriority)) {
        list->autorelease();
        return list;
    }
    // Reached before autorelease, so the half-built list has no other owner and is deleted
    // directly.
    delete list;
    return nullptr;
}

bool CGameCommanderList::initWithCommanders(int count, const int* commanderIds, const float* focus,
                                            int touchPriority) {
    if (!CCNodeRGBA::init() || count <= 0 || !commanderIds || !focus) return false;
    m_touchPriority = touchPriority;
    // Both arrays must hold at least count entries; they are copied, so the caller may free them
    // afterwards.
    m_ids.assign(commanderIds, commanderIds + count);
    m_focus.assign(focus, focus + count);
    m_startX.assign(size_t(count), 0);
    m_targetX.assign(size_t(count), 0);
    m_container = CCNode::create();
    m_container->setScale(kStripScale);
    addChild(m_container, 0, kContainerTag);
    for (int i = 0; i < count; ++i) {
        // The id is padded to three digits: 7 loads a_hero_pic_007_big.jpg.
        CCString* file = CCString::createWithFormat("HeroUI/a_hero_pic_%03d_big.jpg", m_ids[size_t(i)]);
        CCSprite* portrait = CCSprite::create(file->getCString());
        if (!portrait) return false;
        // The same strip wideningWindow gives at u = 1, so a portrait starts to widen without a
        // jump.
        portrait->setTextureRect(CCRect(kWide * m_focus[size_t(i)] - 80, 0, kNarrow, kWide));
        portrait->setColor(grey(kGrey));
        // All portraits start stacked at the centre, and the first animation spreads them out from
        // there.
        portrait->setPosition(CCPointZero);
        m_container->addChild(portrait);
        m_portraits.push_back(portrait);
    }
    // A missing border picture is tolerated, unlike a missing portrait, so users of getBorder must
    // expect null.
    if (CCSprite* border = CCSprite::create("LoginUI/l_commander_border.png")) {
        border->setScale(2.068047f);
        border->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(
            CCSequence::create(CCFadeTo::create(0.5f, 200), CCFadeTo::create(0.5f, 255), nullptr))));
        border->setVisible(false);
        m_container->addChild(border, 10, kBorderTag);
    }
    return true;
}

CCNode* CGameCommanderList::getBorder() const {
    return m_container->getChildByTag(kBorderTag);
}

// Stays at -1 until the first animation ends, because only finish sets m_selected.
int CGameCommanderList::getSelectedId() const {
    return m_selected < 0 ? -1 : m_ids[size_t(m_selected)];
}

void CGameCommanderList::playIntro() {
    // Opens on the middle portrait, the right one of the two for an even count: index 2 of 4.
    start(int(m_ids.size()) / 2, kOpening, kOpeningTime);
}

void CGameCommanderList::select(int k) {
    start(k, kSelection, kSelectionTime);
}

void CGameCommanderList::selectIndex(int index, float duration) {
    start(index, kSelection, duration);
    // With no time to run, one update puts everything in its final place at once. start may have
    // refused the index, so there must be an animation to finish.
    if (duration <= 0 && m_animation != kNone) update(0);
}

void CGameCommanderList::start(int k, int animation, float duration) {
    // Refusing the current selection keeps the new and previous portraits distinct; update would
    // otherwise widen and narrow the same one.
    if (k < 0 || k >= int(m_ids.size()) || k == m_selected) return;
    m_animation = animation;
    m_duration = duration;
    m_remaining = duration;
    m_newSelection = k;
    m_previousSelection = m_selected;
    // Taken from the portraits themselves, so a start in mid-move goes on from where they are.
    for (size_t i = 0; i < m_portraits.size(); ++i) m_startX[i] = m_portraits[i]->getPositionX();
    m_targetX = layoutFor(int(m_ids.size()), k);
}

void CGameCommanderList::update(float dt) {
    CCNode* border = getBorder();
    if (m_animation == kNone) {
        if (border && m_selected >= 0) {
            border->setVisible(true);
            border->setPosition(m_portraits[size_t(m_selected)]->getPosition());
        }
        return;
    }
    if (border) border->setVisible(false);
    m_remaining -= dt;
    float u = 0;
    const bool ended = m_remaining <= 0;
    // u is the share of time left: 0.1 of 0.4 seconds gives 0.25, which puts a portrait going from
    // 100 to 200 at 175. In the last step u stays 0, so portraits land exactly on their targets.
    if (!ended) u = m_duration > 0 ? m_remaining / m_duration : 0;
    for (size_t i = 0; i < m_portraits.size(); ++i)
        m_portraits[i]->setPosition(ccp(m_targetX[i] + u * (m_startX[i] - m_targetX[i]), 0));
    if (m_newSelection >= 0) {
        CCSprite* widening = m_portraits[size_t(m_newSelection)];
        widening->setTextureRect(wideningWindow(m_focus[size_t(m_newSelection)], u));
        // Brightens from 120 at u = 1 to full 255 at u = 0.
        widening->setColor(grey(255 - 135 * u));
    }
    // There is no previous portrait on the first selection, so nothing narrows then.
    if (m_previousSelection >= 0) {
        CCSprite* narrowing = m_portraits[size_t(m_previousSelection)];
        narrowing->setTextureRect(narrowingWindow(m_focus[size_t(m_previousSelection)], u));
        narrowing->setColor(grey(kGrey + 135 * u));
    }
    // Comes last because finish clears the two indices used above.
    if (ended) finish();
}

void CGameCommanderList::finish() {
    m_selected = m_newSelection;
    m_animation = kNone;
    m_newSelection = m_previousSelection = -1;
}

void CGameCommanderList::onEnter() {
    CCNodeRGBA::onEnter();
    // The last argument keeps a touch claimed by ccTouchBegan from going on to delegates of lower
    // priority. The dispatcher holds a reference to this node until onExit removes it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    scheduleUpdate();
}

void CGameCommanderList::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    unscheduleUpdate();
    CCNodeRGBA::onExit();
}

int CGameCommanderList::portraitAt(const CCPoint& p) const {
    for (size_t i = 0; i < m_portraits.size(); ++i) {
        // The touch area follows the width shown, which at rest depends only on the selection.
        const float width = int(i) == m_selected ? kWide : kNarrow;
        const float x = m_portraits[i]->getPositionX();
        if (CCRect(x - width / 2, -kWide / 2, width, kWide).containsPoint(p)) return int(i);
    }
    return -1;
}

bool CGameCommanderList::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false leaves the touch to other delegates, and its later moves do not come here.
    if (m_animation != kNone) return false;
    const int k = portraitAt(m_container->convertTouchToNodeSpace(touch));
    if (k < 0) return false;
    select(k);
    return true;
}

void CGameCommanderList::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_animation != kNone) return;
    const int k = portraitAt(m_container->convertTouchToNodeSpace(touch));
    // A finger dragged along the row can select one portrait after another, each once the previous
    // move has ended; start ignores the one already selected.
    if (k >= 0) select(k);
}
