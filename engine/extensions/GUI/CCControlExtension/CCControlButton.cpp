/*
 * Keeps a title, a title colour, a label node and a nine-slice background per control state in
 * four dictionaries, and shows those of the current state. A change of state, text, node or size
 * leads to needsLayout when it concerns that state: the old nodes are hidden, the new ones looked
 * up and shown, and the button sized to them. Touches drive the highlighted state, and with it the
 * zoom, and send the control events. Label and background nodes are children of the button, and
 * the tables and the current-node pointers hold references of their own. The initialisers all end
 * in initWithLabelAndBackgroundSprite, which creates the tables, so it must succeed before a
 * setter by state is called.
 */
#include "GUI/CCControlExtension/CCControlButton.h"
#include "support/ccCreate.h"

NS_CC_EXT_BEGIN

namespace {
// Room around the title when the background follows it.
constexpr int CCControlButtonMarginLR = 8;
constexpr int CCControlButtonMarginTB = 2;
constexpr int kZoomActionTag = 0xCCCB001;
// A pressed button grows by a tenth, in 0.05 s.
constexpr float kZoomScale = 1.1f;
constexpr float kZoomDuration = 0.05f;

// The tables are keyed by the numeric value of the state. A state without an entry gets the normal
// state's object, so the result is null only when neither is present. The table itself must exist.
CCObject* forState(CCDictionary* table, CCControlState state) {
    CCObject* o = table->objectForKey(intptr_t(state));
    return o ? o : table->objectForKey(intptr_t(CCControlStateNormal));
}
}  // namespace

// The null tables and the false m_bParentInited mark a button that cannot be laid out yet;
// needsLayout and some getters test for this.
CCControlButton::CCControlButton()
    : m_isPushed(false),
      m_bParentInited(false),
      m_currentTitle(nullptr),
      m_currentTitleColor(ccWHITE),
      m_doesAdjustBackgroundImage(false),
      m_titleLabel(nullptr),
      m_backgroundSprite(nullptr),
      m_zoomOnTouchDown(false),
      m_marginV(CCControlButtonMarginTB),
      m_marginH(CCControlButtonMarginLR),
      m_titleDispatchTable(nullptr),
      m_titleColorDispatchTable(nullptr),
      m_titleLabelDispatchTable(nullptr),
      m_backgroundSpriteDispatchTable(nullptr) {}

// Each pointer owns one reference, or is null when the initialiser gave up early; the macro skips
// null.
CCControlButton::~CCControlButton() {
    CC_SAFE_RELEASE(m_currentTitle);
    CC_SAFE_RELEASE(m_titleLabel);
    CC_SAFE_RELEASE(m_backgroundSprite);
    CC_SAFE_RELEASE(m_titleDispatchTable);
    CC_SAFE_RELEASE(m_titleColorDispatchTable);
    CC_SAFE_RELEASE(m_titleLabelDispatchTable);
    CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
}

// The sprite made here has no image and therefore no pieces to draw until it is replaced or given
// a frame.
bool CCControlButton::init() {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12),
                                            CCScale9Sprite::create());
}

// The node has to be a label and colourable as well. A null node fails both casts and takes the
// same exit as a wrong type, before any table is allocated.
bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* node, CCScale9Sprite* backgroundSprite) {
    CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node);
    CCRGBAProtocol* rgbaLabel = dynamic_cast<CCRGBAProtocol*>(node);
    if (!label || !rgbaLabel || !backgroundSprite || !CCControl::init()) return false;
    // Until this point needsLayout returns at once, so a layout asked for during CCControl::init
    // cannot touch the tables, which do not exist yet.
    m_bParentInited = true;

    // All four must be there before the first call below that lays out, because needsLayout looks
    // something up in each of them.
    m_titleDispatchTable = new CCDictionary();
    m_titleColorDispatchTable = new CCDictionary();
    m_titleLabelDispatchTable = new CCDictionary();
    m_backgroundSpriteDispatchTable = new CCDictionary();

    setTouchEnabled(true);
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    m_doesAdjustBackgroundImage = true;
    m_preferredSize = CCSizeZero;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setTitleLabel(node);
    setBackgroundSprite(backgroundSprite);
    // No background is registered yet, so the loops in setColor and setOpacity find nothing and
    // the sprite passed in keeps its own colour and opacity.
    setColor(ccWHITE);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // Text and colour go from the label into the tables before the label itself is registered.
    // needsLayout writes the table values back to the label, so without these entries it would
    // turn blank and white. The layouts run by these two calls find no label and leave the node
    // alone.
    setTitleForState(CCString::create(label->getString()), CCControlStateNormal);
    setTitleColorForState(rgbaLabel->getColor(), CCControlStateNormal);
    setTitleLabelForState(node, CCControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);
    setLabelAnchorPoint(ccp(0.5f, 0.5f));
    needsLayout();
    return true;
}

CCControlButton* CCControlButton::create() {
    CCControlButton* button = new CCControlButton();
    return ccAutoreleased(button, button->init());
}

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite) {
    CCControlButton* button = new CCControlButton();
    return ccAutoreleased(button, button->initWithLabelAndBackgroundSprite(label, backgroundSprite));
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName,
                                                          float fontSize) {
    CCLabelTTF* label = CCLabelTTF::create(title.c_str(), fontName, fontSize);
    return label && initWithLabelAndBackgroundSprite(label, CCScale9Sprite::create());
}

CCControlButton* CCControlButton::create(std::string title, const char* fontName, float fontSize) {
    CCControlButton* button = new CCControlButton();
    return ccAutoreleased(button, button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize));
}

// The empty label fixes the font for titles set later: needsLayout writes the text into it for
// each state that has no label of its own.
bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite) {
    CCLabelTTF* label = CCLabelTTF::create("", "Arial", 30);
    return label && initWithLabelAndBackgroundSprite(label, sprite);
}

CCControlButton* CCControlButton::create(CCScale9Sprite* sprite) {
    CCControlButton* button = new CCControlButton();
    return ccAutoreleased(button, button->initWithBackgroundSprite(sprite));
}

// The margins count only while the background follows the title. With a preferred size they are
// stored but do not affect the layout.
void CCControlButton::setMargins(int marginH, int marginV) {
    m_marginV = marginV;
    m_marginH = marginH;
    needsLayout();
}

// The base class has to change the state first, since needsLayout reads it through getState; in
// the other order the button would keep its former look. setSelected and setHighlighted rely on
// the same order.
void CCControlButton::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    needsLayout();
}

void CCControlButton::setSelected(bool enabled) {
    CCControl::setSelected(enabled);
    needsLayout();
}

void CCControlButton::setHighlighted(bool enabled) {
    CCControl::setHighlighted(enabled);
    // A release within 0.05 s of the press finds the first zoom still running. It is stopped, or
    // two actions would write the scale at once.
    if (CCAction* action = getActionByTag(kZoomActionTag)) stopAction(action);
    needsLayout();
    if (m_zoomOnTouchDown) {
        // The target is an absolute scale: a released, disabled or selected button goes to 1.0,
        // whatever scale it had before.
        float scaleValue = (isHighlighted() && isEnabled() && !isSelected()) ? kZoomScale : 1.0f;
        CCAction* zoomAction = CCScaleTo::create(kZoomDuration, scaleValue);
        zoomAction->setTag(kZoomActionTag);
        runAction(zoomAction);
    }
}

// One zero side is allowed and is filled from the title during layout. With (200, 0) and a title
// 30 high the background becomes 200 by 30, without margins; only (0, 0) turns the fitting with
// margins back on.
void CCControlButton::setPreferredSize(CCSize size) {
    if (size.width == 0 && size.height == 0) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item) {
            static_cast<CCScale9Sprite*>(item->getObject())->setPreferredSize(size);
        }
    }
    // Kept for backgrounds registered later, to which setBackgroundSpriteForState applies it.
    m_preferredSize = size;
    needsLayout();
}

void CCControlButton::setAdjustBackgroundImage(bool adjustBackgroundImage) {
    m_doesAdjustBackgroundImage = adjustBackgroundImage;
    needsLayout();
}

void CCControlButton::setLabelAnchorPoint(CCPoint labelAnchorPoint) {
    m_labelAnchorPoint = labelAnchorPoint;
    if (m_titleLabel) m_titleLabel->setAnchorPoint(labelAnchorPoint);
}

// Falls back to the normal title and then to an empty string, never to null; needsLayout depends
// on that when it reads the characters.
CCString* CCControlButton::getTitleForState(CCControlState state) {
    if (!m_titleDispatchTable) return CCString::create("");
    CCString* title = static_cast<CCString*>(forState(m_titleDispatchTable, state));
    return title ? title : CCString::create("");
}

// A null title just removes the entry, so the state shows the normal title again.
void CCControlButton::setTitleForState(CCString* title, CCControlState state) {
    m_titleDispatchTable->removeObjectForKey(intptr_t(state));
    if (title) m_titleDispatchTable->setObject(title, intptr_t(state));
    // An entry for another state is read when a layout runs in that state, so nothing has to be
    // done now.
    if (getState() == state) needsLayout();
}

ccColor3B CCControlButton::getTitleColorForState(CCControlState state) {
    if (!m_titleColorDispatchTable) return ccWHITE;
    CCColor3bObject* color = static_cast<CCColor3bObject*>(forState(m_titleColorDispatchTable, state));
    return color ? color->value : ccWHITE;
}

void CCControlButton::setTitleColorForState(ccColor3B color, CCControlState state) {
    m_titleColorDispatchTable->removeObjectForKey(intptr_t(state));
    CCColor3bObject* colorObject = new CCColor3bObject(color);
    colorObject->autorelease();
    m_titleColorDispatchTable->setObject(colorObject, intptr_t(state));
    if (getState() == state) needsLayout();
}

CCNode* CCControlButton::getTitleLabelForState(CCControlState state) {
    return static_cast<CCNode*>(forState(m_titleLabelDispatchTable, state));
}

void CCControlButton::setTitleLabelForState(CCNode* titleLabel, CCControlState state) {
    if (!titleLabel) return;
    // Held for the length of the method: when the same node is set again, removing its old entry
    // drops a reference before the table takes a new one.
    titleLabel->retain();
    if (CCNode* previous = static_cast<CCNode*>(m_titleLabelDispatchTable->objectForKey(intptr_t(state)))) {
        if (previous != titleLabel) removeChild(previous, true);
        m_titleLabelDispatchTable->removeObjectForKey(intptr_t(state));
    }
    m_titleLabelDispatchTable->setObject(titleLabel, intptr_t(state));
    // Starts hidden; needsLayout shows it once its state is the current one. Otherwise the labels
    // of several states would be drawn over each other.
    titleLabel->setVisible(false);
    titleLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    // Z-order 1 keeps the title above the backgrounds, which are added with their own order, 0 by
    // default.
    if (titleLabel->getParent() != this) addChild(titleLabel, 1);
    titleLabel->release();
    if (getState() == state) needsLayout();
}

// Replaces the state's label by a new one of size 12, so a different size has to be set after the
// font, not before.
void CCControlButton::setTitleTTFForState(const char* fntFile, CCControlState state) {
    setTitleLabelForState(CCLabelTTF::create(getTitleForState(state)->getCString(), fntFile, 12), state);
}

const char* CCControlButton::getTitleTTFForState(CCControlState state) {
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : "";
}

// The lookup falls back to the normal label, so for a state without its own label this resizes the
// one it shares with the normal state.
void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state) {
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state))) label->setFontSize(size);
    if (getState() == state) needsLayout();
}

float CCControlButton::getTitleTTFSizeForState(CCControlState state) {
    CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontSize() : 0;
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state) {
    return static_cast<CCScale9Sprite*>(forState(m_backgroundSpriteDispatchTable, state));
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state) {
    if (!sprite) return;
    sprite->retain();
    // Read before the sprite is resized, to tell below whether the button's preferred size is
    // really a change for it.
    CCSize oldPreferredSize = sprite->getPreferredSize();
    if (CCNode* previous =
            static_cast<CCNode*>(m_backgroundSpriteDispatchTable->objectForKey(intptr_t(state)))) {
        if (previous != sprite) removeChild(previous, true);
        m_backgroundSpriteDispatchTable->removeObjectForKey(intptr_t(state));
    }
    m_backgroundSpriteDispatchTable->setObject(sprite, intptr_t(state));
    sprite->setVisible(false);
    sprite->setAnchorPoint(ccp(0.5f, 0.5f));
    if (sprite->getParent() != this) addChild(sprite);
    if (m_preferredSize.width != 0 || m_preferredSize.height != 0) {
        // Setting the same size again would not lay the sprite out: nudge it first.
        if (oldPreferredSize.equals(m_preferredSize))
            sprite->setPreferredSize(CCSizeMake(oldPreferredSize.width + 1, oldPreferredSize.height + 1));
        sprite->setPreferredSize(m_preferredSize);
    }
    sprite->release();
    if (getState() == state) needsLayout();
}

// No insets are given, so the frame is cut into thirds.
void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state) {
    setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(spriteFrame), state);
}

// Retaining first matters when the same node is set again: releasing first could destroy it.
// setBackgroundSprite does the same.
void CCControlButton::setTitleLabel(CCNode* label) {
    CC_SAFE_RETAIN(label);
    CC_SAFE_RELEASE(m_titleLabel);
    m_titleLabel = label;
}

void CCControlButton::setBackgroundSprite(CCScale9Sprite* sprite) {
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_backgroundSprite);
    m_backgroundSprite = sprite;
}

void CCControlButton::needsLayout() {
    if (!m_bParentInited) return;
    // The nodes shown so far are hidden before the pointers move on. Even if a setter has just
    // taken one out of its table and the child list, the pointer still keeps it alive.
    if (m_titleLabel) m_titleLabel->setVisible(false);
    if (m_backgroundSprite) m_backgroundSprite->setVisible(false);
    setLabelAnchorPoint(m_labelAnchorPoint);

    // The title, its colour, its label and the background of the current state.
    CCControlState state = getState();
    CCString* title = getTitleForState(state);
    // The title may be a temporary string or the one already held, so it is retained before the
    // old one is released.
    CC_SAFE_RETAIN(title);
    CC_SAFE_RELEASE(m_currentTitle);
    m_currentTitle = title;
    m_currentTitleColor = getTitleColorForState(state);
    setTitleLabel(getTitleLabelForState(state));
    // The text is set before anything is measured, because it decides the size of the label. One
    // label can serve several states with different titles.
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_titleLabel))
        label->setString(m_currentTitle->getCString());
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_titleLabel))
        rgba->setColor(m_currentTitleColor);
    setBackgroundSprite(getBackgroundSpriteForState(state));

    CCSize titleLabelSize = m_titleLabel ? m_titleLabel->boundingBox().size : CCSizeZero;
    if (m_backgroundSprite) {
        if (m_doesAdjustBackgroundImage) {
            // A title of 100 by 30 with the default margins of 8 and 2 gives a background of 116
            // by 34.
            m_backgroundSprite->setContentSize(
                CCSizeMake(titleLabelSize.width + m_marginH * 2, titleLabelSize.height + m_marginV * 2));
        } else {
            // Here the sprite's own preferred size counts; a side that is zero or less takes the
            // title's length.
            CCSize preferredSize = m_backgroundSprite->getPreferredSize();
            if (preferredSize.width <= 0) preferredSize.width = titleLabelSize.width;
            if (preferredSize.height <= 0) preferredSize.height = titleLabelSize.height;
            m_backgroundSprite->setContentSize(preferredSize);
        }
    }

    // The button is as large as its title and background together, both centred in it.
    CCRect rectTitle = m_titleLabel ? m_titleLabel->boundingBox() : CCRectZero;
    CCRect rectBackground = m_backgroundSprite ? m_backgroundSprite->boundingBox() : CCRectZero;
    // For boxes around one centre the union has the larger width and the larger height: 100 by 30
    // and 116 by 34 give 116 by 34.
    CCRect maxRect = CCControlUtils::CCRectUnion(rectTitle, rectBackground);
    setContentSize(CCSizeMake(maxRect.size.width, maxRect.size.height));
    CCPoint centre = ccp(getContentSize().width / 2, getContentSize().height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(centre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(centre);
        m_backgroundSprite->setVisible(true);
    }
}

// Returning false leaves the touch unclaimed, so no move or end follows for it. The highlight is
// set before the event goes out, so a handler already sees the pressed state.
bool CCControlButton::ccTouchBegan(CCTouch* pTouch, CCEvent*) {
    if (!isTouchInside(pTouch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

// Compares where the finger is with the highlight, which remembers where it was: a difference
// means enter or exit, agreement means a drag inside or outside. A button disabled or selected
// during the drag loses its highlight and sends nothing.
void CCControlButton::ccTouchMoved(CCTouch* pTouch, CCEvent*) {
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    bool inside = isTouchInside(pTouch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside && isHighlighted()) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (!inside && isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
}

void CCControlButton::ccTouchEnded(CCTouch* pTouch, CCEvent*) {
    // The pressed state is cleared before the event is sent, so a handler finds the button
    // released and may change its state without this method undoing it.
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(pTouch) ? CCControlEventTouchUpInside
                                                      : CCControlEventTouchUpOutside);
}

void CCControlButton::ccTouchCancelled(CCTouch*, CCEvent*) {
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

// Reaches the hidden backgrounds of other states too, so that a change of state does not bring
// back an old opacity. setColor works the same way.
void CCControlButton::setOpacity(GLubyte opacity) {
    CCControl::setOpacity(opacity);
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item) {
        static_cast<CCScale9Sprite*>(item->getObject())->setOpacity(opacity);
    }
}

void CCControlButton::setColor(const ccColor3B& color) {
    CCControl::setColor(color);
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, item) {
        static_cast<CCScale9Sprite*>(item->getObject())->setColor(color);
    }
}

NS_CC_EXT_END
