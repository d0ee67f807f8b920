/*
 * Builds a tabbed window on a panel, then runs its opening, tab changes and closing as short timed
 * steps. Both factories go through one init; after that the owner sets its delegate and content
 * and calls showWithTab, which picks the tab and slides the panel in. Taps and showWithTab meet in
 * selectTab, which tells the delegate, moves the content and marks the tab. Opening, page slide
 * and closing block touches at their start and unblock them in the callback that ends them, so
 * those calls must stay paired.
 */
#include "social/CGameGeneralNoticeFrameLayer.h"

#include <cmath>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr GLubyte kDimOpacity = 127;
// Neighbouring tabs overlap by this much.
constexpr float kTabOverlap = 36;
// The green button sits right of the close button, each this far from the centre.
constexpr float kButtonSpread = 220;

// A strip cut from a line texture, then the texture dropped: the frame is its only user.
CCSprite* lineSprite(const char* file, float width, float height) {
    CCSprite* probe = CCSprite::create(file);
    if (!probe) return nullptr;
    CCTexture2D* texture = probe->getTexture();
    // A negative size means the texture's own: width w with height -1 gives a strip w wide and as
    // tall as the image. Nothing here trims the rectangle to the texture.
    const float h = height < 0 ? texture->getContentSize().height : height;
    const float w = width < 0 ? texture->getContentSize().width : width;
    CCSprite* line = CCSprite::createWithTexture(texture, CCRect(0, 0, w, h));
    return line;
}

// Takes the texture out of the cache. Strips already made hold their own reference to it, so this
// may run as soon as they exist; the next create with the file loads it again.
void dropTexture(const char* file) {
    CCTextureCache::sharedTextureCache()->removeTextureForKey(file);
}

}  // namespace

CGameGeneralNoticeFrameLayer* CGameGeneralNoticeFrameLayer::createWithTitles(CCArray* titles, int touchPriority,
                                                                             float panelHeight, float tabHeight,
                                                                             int buttonMode, int titleMode) {
    auto* frame = new CGameGeneralNoticeFrameLayer();
    // A null array counts as no tabs.
    if (!frame->initWithTitles(titles, titles ? int(titles->count()) : 0, nullptr, touchPriority, panelHeight,
                               tabHeight, buttonMode, titleMode)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

CGameGeneralNoticeFrameLayer* CGameGeneralNoticeFrameLayer::createWithTitleFormat(int tabCount,
                                                                                  const char* titleKeyFormat,
                                                                                  int touchPriority, float panelHeight,
                                                                                  float tabHeight, int buttonMode,
                                                                                  int titleMode) {
    auto* frame = new CGameGeneralNoticeFrameLayer();
    // The null title array is what makes init build the titles from the format; titleMode has no
    // effect on this path.
    if (!frame->initWithTitles(nullptr, tabCount, titleKeyFormat ? titleKeyFormat : "", touchPriority, panelHeight,
                               tabHeight, buttonMode, titleMode)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

CGameNormalButton* CGameGeneralNoticeFrameLayer::makeButton(const char* image, const char* text,
                                                            SEL_MenuHandler handler) {
    // A priority 3 lower than the frame's puts the buttons ahead of it: cocos2d-x serves lower
    // numbers first, and the frame swallows what reaches it. m_touchPriority and m_panel must be
    // set before the call.
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, handler, this, m_touchPriority - 3, true);
    if (!button) return nullptr;
    button->setStrokeLabel(TranslationDirector::getText(text), TranslationDirector::getText("text.font"), 32,
                           CCSizeZero, ccp(-1, -1), 2);
    button->setScale(0.9f);
    m_panel->addChild(button, 1);
    return button;
}

bool CGameGeneralNoticeFrameLayer::initWithTitles(CCArray* titles, int tabCount, const char* titleKeyFormat,
                                                  int touchPriority, float panelHeight, float tabHeight,
                                                  int buttonMode, int titleMode) {
    if (!CCLayer::init()) return false;
    m_visible = CCDirector::sharedDirector()->getVisibleSize();
    const float w = m_visible.width;
    // With a visible height of 720 and both sizes at -1, the panel is 600 high and m_tabHeight is
    // 60, so the background covers y 60 to 600. The tabs stand above m_panelHeight; m_tabHeight
    // measures the strip at the bottom, where the buttons go.
    m_panelHeight = panelHeight == -1 ? m_visible.height - 120 : panelHeight;
    m_tabHeight = tabHeight == -1 ? 60 : tabHeight;
    m_tabCount = tabCount;
    m_touchPriority = touchPriority;

    m_dim = CCLayerColor::create(ccc4(0, 0, 0, kDimOpacity), w, m_visible.height);
    addChild(m_dim);
    // Starts clear; showWithTab fades it in to kDimOpacity and onClose fades it back to 0.
    m_dim->setOpacity(0);
    m_panel = CCLayer::create();
    addChild(m_panel);

    CCLayerColor* background = CCLayerColor::create(ccc4(0, 0, 0, 170), w, m_panelHeight - m_tabHeight);
    background->setPosition(ccp(0, m_tabHeight));
    m_panel->addChild(background);

    m_underline = CCSprite::create("SocialUI/s_chat_frame_line_s.png");
    if (m_underline) {
        m_underline->setPositionY(m_panelHeight);
        m_panel->addChild(m_underline, 2);
    }
    for (float y : {m_tabHeight, m_panelHeight}) {
        CCSprite* line = lineSprite("SocialUI/s_chat_frame_line.png", w, -1);
        if (!line) continue;
        // The same strip serves both edges, turned over for the lower one. y is a copy of
        // m_tabHeight there, so the exact float comparison holds.
        line->setFlipY(y == m_tabHeight);
        line->setPosition(ccp(w / 2, y));
        m_panel->addChild(line, 1);
    }
    dropTexture("SocialUI/s_chat_frame_line.png");

    m_closeButton = makeButton("PublicUI/BtnTopRedSmall.png", "home.msg.close.1",
                               menu_selector(CGameGeneralNoticeFrameLayer::onClose));
    // The close button is required, since setActionButton moves it without a check. The green one
    // may be missing and is tested before use.
    if (!m_closeButton) return false;
    if (buttonMode == 2) {
        m_closeButton->setPosition(ccp(w / 2 - kButtonSpread, m_tabHeight));
        m_actionButton = makeButton("PublicUI/BtnTopGreenSmall.png", "home.msg.ok",
                                    menu_selector(CGameGeneralNoticeFrameLayer::onActionButton));
        if (m_actionButton) m_actionButton->setPosition(ccp(w / 2 + kButtonSpread, m_tabHeight));
    } else if (buttonMode == 1) {
        m_closeButton->setPosition(ccp(w / 2, m_tabHeight));
    }

    CCSprite* probe = CCSprite::create(m_normalTexture);
    const float tabWidth = probe ? probe->getContentSize().width : 0;
    for (int i = 0; i < m_tabCount; ++i) {
        const bool first = i == 0;
        CGameNormalButton* tab = CGameNormalButton::create(first ? m_selectedTexture : m_normalTexture, nullptr,
                                                           menu_selector(CGameGeneralNoticeFrameLayer::onTabButton),
                                                           this, m_touchPriority - 3, true);
        if (!tab) return false;
        std::string title;
        // Mode 1 reads "title" from a dictionary; other modes expect a string. An entry of the
        // wrong type leaves the title empty and does not fail the frame.
        if (titles) {
            CCObject* entry = titles->objectAtIndex(unsigned(i));
            CCString* text = nullptr;
            if (titleMode == 1) {
                CCDictionary* d = dynamic_cast<CCDictionary*>(entry);
                text = d ? dynamic_cast<CCString*>(d->objectForKey("title")) : nullptr;
            } else {
                text = dynamic_cast<CCString*>(entry);
            }
            if (text) title = text->m_sString;
        } else {
            title = TranslationDirector::getText(checkedFormat(titleKeyFormat, "", {i + 1}).c_str());
        }
        tab->setStrokeLabel(title.c_str(), TranslationDirector::getText("title.font"), 28, CCSizeZero, ccp(-1, -1), 2);
        // selectTab compares this 1-based number with m_currentTab, whose starting 0 matches no
        // tab.
        tab->setButtonIndex(i + 1);
        // With tabs 200 wide, x comes to 112, 276 and 440: a step of 164, the width less the
        // overlap.
        tab->setPosition(ccp(tabWidth * (i + 0.5f) + 12 - kTabOverlap * i,
                             m_panelHeight + tab->getButtonSize().height / 2 + 3));
        m_panel->addChild(tab, first ? 2 : 1);
        m_tabs.push_back(tab);
    }
    // The first tab gets the lift of 1 that highlight gives, because highlight lowers the old tab
    // by 1 before raising the new one. m_currentTab stays 0, so the first selectTab goes through
    // even for tab 1.
    if (!m_tabs.empty()) {
        m_selectedTab = m_tabs[0];
        m_selectedTab->setPositionY(m_selectedTab->getPositionY() + 1);
        if (m_underline) m_underline->setPositionX(m_selectedTab->getPositionX());
    }
    return true;
}

void CGameGeneralNoticeFrameLayer::onEnter() {
    CCLayer::onEnter();
    // The dispatcher holds a reference to its delegate, so onExit has to remove it or the frame
    // could not be freed.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGameGeneralNoticeFrameLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool CGameGeneralNoticeFrameLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // Claiming the touch, together with the swallow flag given in onEnter, keeps it from delegates
    // with a higher priority number.
    return true;
}

// The panel holds the node; m_content is a plain pointer used for sliding. A node set earlier
// stays in the panel. At z order 0 and added after the background, the content draws over it but
// under the lines and buttons at 1.
void CGameGeneralNoticeFrameLayer::setContent(CCNode* node, const CCPoint& position) {
    if (!node) return;
    m_content = node;
    m_panel->addChild(node);
    node->setPosition(position);
}

// The target is not retained, so it must outlive the frame or be cleared by passing nullptr.
void CGameGeneralNoticeFrameLayer::setActionCallback(CCObject* target, SEL_MenuHandler selector) {
    m_actionTarget = target;
    m_actionSelector = selector;
}

// Mode 2 creates the green button if there is none, so a frame built with close alone can gain one
// later; mode 1 hides it but keeps it for reuse. Other modes change nothing. The tag becomes the
// button index, which the action callback can read from its sender.
void CGameGeneralNoticeFrameLayer::setActionButton(int mode, const char* text, int tag) {
    const float w = m_visible.width;
    if (mode == 2) {
        m_closeButton->setPosition(ccp(w / 2 - kButtonSpread, m_tabHeight));
        if (!m_actionButton)
            m_actionButton = makeButton("PublicUI/BtnTopGreenSmall.png", "home.msg.ok",
                                        menu_selector(CGameGeneralNoticeFrameLayer::onActionButton));
        if (!m_actionButton) return;
        m_actionButton->setLabelString(text ? text : "", ccp(-1, -1));
        m_actionButton->setPosition(ccp(w / 2 + kButtonSpread, m_tabHeight));
        m_actionButton->setButtonIndex(tag);
        m_actionButton->setVisible(true);
    } else if (mode == 1) {
        m_closeButton->setPosition(ccp(w / 2, m_tabHeight));
        if (m_actionButton) m_actionButton->setVisible(false);
    }
}

CCArray* CGameGeneralNoticeFrameLayer::getTabButtons() const {
    CCArray* copy = CCArray::create();
    for (CGameNormalButton* tab : m_tabs) copy->addObject(tab);
    return copy;
}

// The tab is chosen without animation before the panel moves, so its page is in place as the panel
// comes in. A position outside the row leaves the selection alone. cocos2d-x runs actions only for
// nodes in the running scene, so touches stay blocked until the frame is there and onShown has
// been called.
void CGameGeneralNoticeFrameLayer::showWithTab(int position) {
    Services::overlays().blockTouches();
    if (position >= 0 && position < int(m_tabs.size())) selectTab(m_tabs[size_t(position)], false);
    setPosition(CCPointZero);
    m_dim->runAction(CCFadeTo::create(kFadeSeconds, kDimOpacity));
    m_panel->setPosition(ccp(-m_visible.width, 0));
    m_panel->runAction(CCSequence::create(CCMoveTo::create(kFadeSeconds, CCPointZero),
                                          CCCallFunc::create(this, callfunc_selector(CGameGeneralNoticeFrameLayer::onShown)),
                                          nullptr));
}

void CGameGeneralNoticeFrameLayer::onShown() {
    Services::overlays().unblockTouches();
}

void CGameGeneralNoticeFrameLayer::onTabButton(CCObject* sender) {
    selectTab(dynamic_cast<CGameNormalButton*>(sender), true);
}

void CGameGeneralNoticeFrameLayer::selectTab(CGameNormalButton* tab, bool animated) {
    if (!tab) return;
    const int b = tab->getButtonIndex();
    // A repeat of the current tab or a choice during a slide is dropped, so two slides cannot mix
    // their targets.
    if (b == m_currentTab || !m_idle) return;
    // m_currentTab still holds the old tab here, and m_content is read after the call, so the
    // delegate may set new content from it.
    if (m_delegate) m_delegate->onTabSelected(b);
    if (!m_slideContent) {
        m_currentTab = b;
    } else if (animated) {
        Services::overlays().blockTouches();
        m_idle = false;
        // From tab 1 to tab 3 at width 1000 the move is 1000 * (1 - 3) = -2000, added to the
        // present x. The sum needs a real current tab: from the initial 0 it would come out one
        // page too long, so the unanimated choice in showWithTab should come first.
        m_remaining = m_visible.width * float(m_currentTab - b);
        m_targetX = (m_content ? m_content->getPositionX() : 0) + m_remaining;
        m_currentTab = b;
        schedule(schedule_selector(CGameGeneralNoticeFrameLayer::slideStep), 0.01f);
    } else {
        m_currentTab = b;
        // Set outright, whatever x the content had: at width 1000, tab 1 puts it at 0 and tab 3 at
        // -2000.
        if (m_content) m_content->setPositionX(m_visible.width * float(1 - b));
    }
    highlight(tab);
}

// Lowering the old tab before raising the new one means that marking the same tab again, as when
// showWithTab opens the first, leaves its height unchanged. Z order 2 lifts the marked tab over
// its overlapping neighbours.
void CGameGeneralNoticeFrameLayer::highlight(CGameNormalButton* tab) {
    if (m_selectedTab) {
        m_selectedTab->setNormalImage(m_normalTexture, 1);
        m_selectedTab->setPositionY(m_selectedTab->getPositionY() - 1);
        m_panel->reorderChild(m_selectedTab, 1);
    }
    tab->setNormalImage(m_selectedTexture, 1);
    tab->setPositionY(tab->getPositionY() + 1);
    m_panel->reorderChild(tab, 2);
    m_selectedTab = tab;
    if (m_underline) m_underline->setPositionX(tab->getPositionX());
}

void CGameGeneralNoticeFrameLayer::slideStep(float) {
    // Each step covers 30 % of what is left, so the page eases into place.
    if (m_content) {
        m_content->setPositionX(m_content->getPositionX() + m_remaining * 0.3f);
        m_remaining = m_targetX - m_content->getPositionX();
    } else {
        // Without content the slide ends at once, yet touches are still unblocked and onTabShown
        // still comes.
        m_remaining = 0;
    }
    // From 1000 the steps leave 700, 490, 343 and so on; the twentieth gets below 1, and the
    // content is then set exactly on the target.
    if (std::fabs(m_remaining) > 1) return;
    Services::overlays().unblockTouches();
    // The frame is idle and the timer stopped before the delegate hears of it, so a tab selected
    // from onTabShown can start a new slide that is not cancelled here.
    m_idle = true;
    unschedule(schedule_selector(CGameGeneralNoticeFrameLayer::slideStep));
    if (m_content) m_content->setPositionX(m_targetX);
    if (m_delegate) m_delegate->onTabShown(m_currentTab);
}

void CGameGeneralNoticeFrameLayer::onClose(CCObject*) {
    if (!FTUEManager::isActionAllowed(1, kCloseStep)) return;
    Services::overlays().blockTouches();
    // Taken by reference so that the stored pointers are cleared too; the frame does not retain
    // these sprites.
    for (CCSprite*& line : m_sideLines) {
        if (line) line->removeFromParentAndCleanup(true);
        line = nullptr;
    }
    if (m_delegate) m_delegate->onCloseClicked(m_currentTab);
    m_dim->runAction(CCFadeTo::create(kFadeSeconds, 0));
    m_panel->runAction(CCSequence::create(CCMoveTo::create(kFadeSeconds, ccp(-m_visible.width, 0)),
                                          CCCallFunc::create(this, callfunc_selector(CGameGeneralNoticeFrameLayer::onClosed)),
                                          nullptr));
    FTUEManager::getInstance()->finishStep(kCloseStep, false);
}

void CGameGeneralNoticeFrameLayer::onClosed() {
    Services::overlays().unblockTouches();
    // The delegate may let go of its owner, and with it the frame's parent.
    retain();
    if (m_delegate) m_delegate->onFrameClosed();
    removeFromParentAndCleanup(true);
    // This may drop the last reference, so nothing after it may use the frame.
    release();
}

void CGameGeneralNoticeFrameLayer::onActionButton(CCObject* sender) {
    if (m_actionTarget && m_actionSelector) (m_actionTarget->*m_actionSelector)(sender);
}

void CGameGeneralNoticeFrameLayer::showSideLines(float columnWidth) {
    // The lines are built once per frame. The flag falls before the file is tried, so a failed
    // load is not repeated and later column widths are ignored.
    if (!m_sideLinesPending) return;
    m_sideLinesPending = false;
    const char* file = "SocialUI/s_chat_frame_line_b.png";
    CCSprite* probe = CCSprite::create(file);
    if (!probe) return;
    const float t = probe->getContentSize().width;
    const float w = m_visible.width;
    for (int side = 0; side < 2; ++side) {
        CCSprite* line = lineSprite(file, t, m_panelHeight - m_tabHeight);
        if (!line) continue;
        if (side == 0) {
            line->setAnchorPoint(ccp(1, 0));
            line->setFlipX(true);
            // The lines reach a third of their width into the column. With a screen 1000 wide, a
            // column of 600 and t of 30, the left line ends at x 210 and the right one starts at
            // 790.
            line->setPosition(ccp(w / 2 - columnWidth / 2 + t / 3, m_tabHeight));
        } else {
            line->setAnchorPoint(ccp(0, 0));
            line->setPosition(ccp(w / 2 + columnWidth / 2 - t / 3, m_tabHeight));
        }
        m_panel->addChild(line, 1);
        m_sideLines[side] = line;
    }
    dropTexture(file);
}
