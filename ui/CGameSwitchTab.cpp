/*
 * Builds the bar from one table row and turns taps, drags and calls into a marker position and a
 * selected index. A touch runs from ccTouchBegan through ccTouchMoved, which only drags the
 * marker, to ccTouchEnded, which works out a tab and hands it to setSelectedIndex. That method
 * keeps the wanted tab in m_pendingIndex while the marker slides; endSlide then copies it to
 * m_selectedIndex and calls the target. Positions inside the node are measured from its centre, so
 * x runs from minus half the width to plus half.
 */
#include "ui/CGameSwitchTab.h"

#include <algorithm>

#include "gamedata/text/TranslationDirector.h"
#include "support/ccCreate.h"
#include "ui/CGameShadeLabel.h"
#include "ui/TutorialGate.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kSelectorArt = "Map/LayerItemUI/DungeonLayerBtn.png";

struct SwitchKind {
    int kind;
    const char* background;
    const char* caption0;
    const char* caption1;
    const char* selector;
    int leftMargin, rightMargin;
    float captionSize;
    float captionDrop;  // caption y is h/2 minus this
    float selectorScale;
};

// The last row serves every kind not listed.
const SwitchKind kKinds[] = {
    {1, "Map/LayerItemUI/DungeonLayerTopS.png", "MapScene.DungeonType.Name1", "MapScene.DungeonType.Name3",
     kSelectorArt, 15, 10, 33, 50, 1},
    {2, "Map/LayerItemUI/DungeonLayerTopW.png", "MapScene.DungeonType.Name2", "MapScene.DungeonType.Name4",
     kSelectorArt, 15, 10, 33, 50, 1},
    {3, "Map/LayerItemUI/DungeonLayerTopP.png", "MapScene.DungeonType.Name7", "MapScene.DungeonType.Name8",
     kSelectorArt, 15, 10, 33, 50, 1},
    {4, "Map/LayerItemUI/DungeonLayerTopX.png", "MapScene.DungeonType.Name5", "MapScene.DungeonType.Name6",
     kSelectorArt, 15, 10, 33, 50, 1},
    {5, "Map/LayerItemUI/DungeonLayerTopW.png", "MapScene.Dungeons.Name9", "MapScene.DungeonType.Name4",
     kSelectorArt, 15, 10, 33, 50, 1},
    {6, "Map/LayerItemUI/HomeLayerGroupTab.png", "HomeScene.Group.Name1", "HomeScene.Group.Name2",
     kSelectorArt, 10, 5, 33, 34, 0.7f},
    {7, "Map/LayerItemUI/DungeonLayerTopP.png", "MapScene.DungeonType.Name10", "MapScene.DungeonType.Name8",
     kSelectorArt, 15, 10, 33, 50, 1},
    {8, "Map/LayerItemUI/TabMinBtnBG.png", "Account.title.14", "Account.title.13",
     "Map/LayerItemUI/TabMinBtn.png", 5, 5, 28, 24, 1},
    {0, "Map/LayerItemUI/DungeonLayerTopS.png", "MapScene.DungeonType.Name1", "MapScene.DungeonType.Name4",
     kSelectorArt, 15, 10, 33, 50, 1},
};

// Takes the first row with this number. Kind 42, say, matches none and gets the last row, so new
// rows have to go in above that one.
const SwitchKind& kindFor(int kind) {
    for (const SwitchKind& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[sizeof(kKinds) / sizeof(kKinds[0]) - 1];
}

// Black text on a white shade marks the chosen tab, grey on black the other. The captions are
// built with these same pairs, so tab 0 starts out as the chosen one.
const ccColor3B kChosen = {0, 0, 0};
const ccColor3B kChosenShade = {255, 255, 255};
const ccColor3B kOther = {165, 165, 165};
const ccColor3B kOtherShade = {0, 0, 0};

// A label without a shade gets just its text colour: getShade(0) is asked for only when a shade
// exists.
void paint(CGameShadeLabel* label, const ccColor3B& text, const ccColor3B& shade) {
    if (!label) return;
    label->getFrontLabel()->setColor(text);
    if (label->shadeCount() > 0) label->getShade(0)->setColor(shade);
}

}  // namespace

CGameSwitchTab* CGameSwitchTab::create(int kind, int count, CCObject* target, SEL_IntHandler selector) {
    CGameSwitchTab* tab = new CGameSwitchTab();
    return ccAutoreleased(tab, tab->initWithKind(kind, count, target, selector));
}

bool CGameSwitchTab::initWithKind(int kind, int count, CCObject* target, SEL_IntHandler selector) {
    if (!CCControl::init()) return false;
    m_count = count;
    m_selectedIndex = m_pendingIndex = 0;
    // The target is kept as a plain pointer without a retain, so it has to outlive the tab.
    if (target) {
        m_target = target;
        m_callback = selector;
    }
    setEnabled(true);
    const SwitchKind& k = kindFor(kind);
    m_leftMargin = k.leftMargin;
    m_rightMargin = k.rightMargin;
    m_background = CCSprite::create(k.background);
    if (!m_background) return false;
    // The z orders 100, 110 and 120 keep the marker above the bar and below the captions, whatever
    // the order of adding.
    addChild(m_background, 100);
    const CCSize size = m_background->getContentSize();
    setContentSize(size);
    const float w = size.width, h = size.height;
    const char* font = TranslationDirector::getText("title.font");
    m_captions[0] = CGameShadeLabel::create(TranslationDirector::getText(k.caption0), font, k.captionSize,
                                            ccp(1, 1), kChosen, kChosenShade);
    m_captions[1] = CGameShadeLabel::create(TranslationDirector::getText(k.caption1), font, k.captionSize,
                                            ccp(1, 1), kOther, kOtherShade);
    if (!m_captions[0] || !m_captions[1]) return false;
    // Counted down from the top edge: in a bar 80 high, a drop of 50 gives 40 - 50 = -10, ten
    // points below the middle.
    const float captionY = h / 2 - k.captionDrop;
    m_captions[0]->setPosition(ccp(-w / 4 + 4, captionY));
    m_captions[1]->setPosition(ccp(w / 4 - (k.kind == 6 ? 4 : 8), captionY));
    addChild(m_captions[0], 120);
    addChild(m_captions[1], 120);
    m_touchRect = CCRectMake(-w / 2, -h / 2, w, h);
    m_selector = CCSprite::create(k.selector);
    if (!m_selector) return false;
    m_selector->setScale(k.selectorScale);
    m_selector->setPosition(
        ccp(-w / 2 + (m_selector->getContentSize().width / 2 + 10) * m_selector->getScaleX(), 0));
    addChild(m_selector, 110);
    return true;
}

// The left margin is scaled along with the marker. For a bar 300 wide, a marker 200 wide at scale
// 0.7 and a margin of 10, the stop is -150 + (100 + 10) * 0.7 = -73.
float CGameSwitchTab::leftStop() const {
    return -m_touchRect.size.width / 2 +
           (m_selector->getContentSize().width / 2 + m_leftMargin) * m_selector->getScaleX();
}

// The right margin is taken off unscaled: the same bar and marker with a margin of 5 stop at 150 -
// 70 - 5 = 75.
float CGameSwitchTab::rightStop() const {
    return m_touchRect.size.width / 2 - m_selector->getContentSize().width / 2 * m_selector->getScaleX() -
           m_rightMargin;
}

// The tab has to be 0 or 1, since 1 - tab picks the other caption.
void CGameSwitchTab::showChosen(int tab) {
    paint(m_captions[tab], kChosen, kChosenShade);
    paint(m_captions[1 - tab], kOther, kOtherShade);
}

void CGameSwitchTab::setSelectedIndex(int index, bool animated) {
    if (index < 0 || index >= m_count) return;
    float x = m_selector->getPositionX();
    if (index == 0) {
        x = leftStop();
        showChosen(0);
    } else if (index == m_count - 1) {
        x = rightStop();
        showChosen(1);
    }
    const CCPoint target = ccp(x, m_selector->getPositionY());
    // The captions have already changed colour, but m_selectedIndex waits for endSlide, so
    // getSelectedIndex answers the old tab during the slide.
    if (animated) {
        m_pendingIndex = index;
        m_sliding = true;
        // Drops a slide still under way together with its endSlide call, so a tab replaced in
        // mid-slide is not reported.
        m_selector->stopAllActions();
        m_selector->runAction(CCSequence::create(
            CCMoveTo::create(kSlideTime, target),
            CCCallFunc::create(this, callfunc_selector(CGameSwitchTab::endSlide)), nullptr));
    } else {
        // Both indices are made equal first, so endSlide finds no change and the target is not
        // called.
        m_selectedIndex = m_pendingIndex = index;
        m_selector->setPosition(target);
        endSlide();
    }
}

void CGameSwitchTab::endSlide() {
    m_sliding = false;
    // A slide back to the tab already selected, as after a short drag, ends here without a report.
    if (m_pendingIndex == m_selectedIndex) return;
    // Stored before the call, so the target already reads the new tab from getSelectedIndex.
    m_selectedIndex = m_pendingIndex;
    if (m_target && m_callback) (m_target->*m_callback)(m_selectedIndex);
}

void CGameSwitchTab::setTabText(int tab, const char* text) {
    if (!text || (tab != 0 && tab != 1)) return;
    m_captions[tab]->setString(text);
}

void CGameSwitchTab::onEnter() {
    CCControl::onEnter();
    // The dispatcher retains its delegates, so onExit has to take this one out again or the tab
    // would never be freed.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void CGameSwitchTab::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCControl::onExit();
}

bool CGameSwitchTab::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!TutorialGate::actionAllowed() || !isEnabled() || m_sliding) return false;
    // The switch's own position is in its parent's space, so the touch is taken there too.
    const CCPoint p = getParent() ? getParent()->convertTouchToNodeSpace(touch) : touch->getLocation();
    const CCSize size = getContentSize();
    const CCPoint at = getPosition();
    // Twenty points wider to the right than the bar.
    return CCRectMake(at.x - size.width / 2, at.y - size.height / 2, size.width + 20, size.height)
        .containsPoint(p);
}

// Adds the finger's step to the marker and holds the result between leftStop and maxX. A finger
// outside the bar moves nothing, and no index changes until the release.
void CGameSwitchTab::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_touchRect.containsPoint(convertTouchToNodeSpace(touch))) return;
    const float maxX = m_touchRect.size.width / 2 -
                       m_selector->getContentSize().width / 2 * m_selector->getScaleX() - m_leftMargin;
    const float x = m_selector->getPositionX() + touch->getDelta().x;
    m_selector->setPositionX(std::max(leftStop(), std::min(maxX, x)));
}

// The finger's x, not the marker's, picks the tab, and the clamp keeps a release beyond the bar's
// ends on a tab. With a bar 400 wide and two tabs, x = 30 gives (30 + 200) / 200 = 1.15, so tab 1;
// x = -50 gives 0.75, so tab 0.
void CGameSwitchTab::ccTouchEnded(CCTouch* touch, CCEvent*) {
    const float s = m_selector->getScaleX();
    const float half = m_selector->getContentSize().width / 2;
    const float maxX = m_touchRect.size.width / 2 - (half - m_leftMargin) * s;
    const float x = std::max(leftStop(), std::min(maxX, convertTouchToNodeSpace(touch).x));
    setSelectedIndex(int((x - m_touchRect.getMinX()) / (m_touchRect.size.width / m_count)), true);
}

// Handled as a release, so a marker left in mid-drag still slides to a tab.
void CGameSwitchTab::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    ccTouchEnded(touch, event);
}
