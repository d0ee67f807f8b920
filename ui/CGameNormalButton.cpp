/*
 * Implements a tap button from one or two sprites centred on the node's origin, with an optional
 * icon and caption. The create functions prepare the sprites and end in build() and
 * initWithSprites(); the node listens for touches only between onEnter() and onExit(). A touch
 * that begins inside shows the pressed look, and its release inside plays the click sound and
 * calls the target's selector. The visuals sit in m_container, so a press can scale them together
 * without changing the node's own scale.
 */
#include "ui/CGameNormalButton.h"

#include "device/sound/CGameSoundManager.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/CGameTouchGate.h"

USING_NS_CC;

// Only the normal sprite is required; without a selected one a press shrinks the button instead.
// Autorelease comes after a successful init, so on failure the object is still owned here and is
// deleted.
CGameNormalButton* CGameNormalButton::build(CCSprite* normal, CCSprite* selected, SEL_MenuHandler selector,
                                            CCObject* target, int priority, bool swallows) {
    if (!normal) return nullptr;
    CGameNormalButton* b = new CGameNormalButton();
    if (b->initWithSprites(normal, selected, selector, target, priority, swallows)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

CGameNormalButton* CGameNormalButton::create(const char* normalImage, const char* selectedImage,
                                             SEL_MenuHandler selector, CCObject* target, int priority,
                                             bool swallows) {
    CCSprite* normal = normalImage ? CCSprite::create(normalImage) : nullptr;
    CCSprite* selected = selectedImage ? CCSprite::create(selectedImage) : nullptr;
    // A selected picture that was named but cannot be loaded fails the whole button, while a null
    // name just means there is none.
    if (selectedImage && !selected) return nullptr;
    CGameNormalButton* b = build(normal, selected, selector, target, priority, swallows);
    if (b) b->ignoreAnchorPointForPosition(true);
    return b;
}

CGameNormalButton* CGameNormalButton::createWithSprite(CCSprite* normal, CCSprite* selected,
                                                       SEL_MenuHandler selector, CCObject* target,
                                                       int priority, bool swallows) {
    return build(normal, selected, selector, target, priority, swallows);
}

CGameNormalButton* CGameNormalButton::createWithTexture(CCTexture2D* normal, CCTexture2D* selected,
                                                        SEL_MenuHandler selector, CCObject* target,
                                                        int priority, bool swallows) {
    CCSprite* n = normal ? CCSprite::createWithTexture(normal) : nullptr;
    CCSprite* s = selected ? CCSprite::createWithTexture(selected) : nullptr;
    return build(n, s, selector, target, priority, swallows);
}

CGameNormalButton* CGameNormalButton::createWithTextureSize(CCTexture2D* texture, const CCSize& size,
                                                            SEL_MenuHandler selector, CCObject* target,
                                                            int priority, bool swallows) {
    CCSprite* n =
        texture ? CCSprite::createWithTexture(texture, CCRect(0, 0, size.width, size.height)) : nullptr;
    CGameNormalButton* b = build(n, nullptr, selector, target, priority, swallows);
    if (b) b->setContentSize(size);
    return b;
}

bool CGameNormalButton::initWithSprites(CCSprite* normal, CCSprite* selected, SEL_MenuHandler selector,
                                        CCObject* target, int priority, bool swallows) {
    if (!CCNode::init()) return false;
    m_container = CCNode::create();
    addChild(m_container, 0);
    m_normal = normal;
    m_container->addChild(m_normal);
    if (selected) {
        m_selected = selected;
        m_container->addChild(m_selected);
    }
    m_selector = selector;
    // The target is not retained here, so it must stay alive for as long as the button can be
    // tapped.
    m_target = target;
    m_priority = priority;
    m_swallows = swallows;
    setContentSize(m_normal->getContentSize());
    return true;
}

void CGameNormalButton::onEnter() {
    CCNode::onEnter();
    // The dispatcher retains its delegates, so without the removal in onExit() the button would
    // stay alive and keep getting touches. Priority and swallowing are read at this point, so a
    // change counts from the next entry.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallows);
}

void CGameNormalButton::onExit() {
    CCNode::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool CGameNormalButton::hits(CCTouch* touch) {
    CCPoint p = convertTouchToNodeSpace(touch);
    CCSize s = getContentSize();
    // The rectangle is centred on the origin, as the sprites are: a 200 by 80 button covers x -100
    // to 100 and y -40 to 40. The touch is already in node space, so the node's own scale and
    // rotation are accounted for.
    return CCRect(-s.width / 2, -s.height / 2, s.width, s.height).containsPoint(p);
}

void CGameNormalButton::showPressed() {
    if (m_selected) {
        m_normal->setVisible(false);
        m_selected->setVisible(true);
        if (m_icon) m_icon->setPosition(CCPointZero);
    } else {
        m_container->setScale(m_pressedScale);
    }
}

bool CGameNormalButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!visibleWithParent(this) || !ancestorsAllowTouch(this) || !hits(touch) || !isEnabled()) return false;
    showPressed();
    return true;
}

void CGameNormalButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!visibleWithParent(this) || !isEnabled()) return;
    // A pressed image stays shown after release; the shrink is undone.
    if (m_selected)
        showPressed();
    else
        m_container->setScale(1.0f);
    // A release outside cancels the tap: the look has been dealt with above, but there is no sound
    // and no call.
    if (!hits(touch)) return;
    CGameSoundManager::getInstance()->playEffect(m_clickSound, false);
    // This comes last because the handler may remove the button, as closing a message box does; no
    // member is used after it.
    if (m_target && m_selector) (m_target->*m_selector)(this);
}

// showPressed() hides the normal sprite through its own flag, so showing the node alone would not
// bring that sprite back. Captions follow the node's flag as its descendants.
void CGameNormalButton::setVisible(bool visible) {
    CCNode::setVisible(visible);
    m_normal->setVisible(visible);
    if (m_selected) m_selected->setVisible(visible);
    if (m_icon) m_icon->setVisible(visible);
}

void CGameNormalButton::setIcon(const char* image, const CCPoint& position, float scale) {
    // The old icon goes first, so a null or unloadable image leaves the button without one.
    removeIcon();
    m_icon = image ? CCSprite::create(image) : nullptr;
    if (!m_icon) return;
    m_icon->setPosition(position);
    m_icon->setScale(scale);
    m_container->addChild(m_icon);
}

void CGameNormalButton::removeIcon() {
    if (!m_icon) return;
    m_icon->removeFromParentAndCleanup(true);
    m_icon = nullptr;
}

// (-1, -1) is a marker for the centre, and both coordinates must match: (-1, 0) is used as it
// stands. setLabelString() does not go through here and takes its position literally.
CCPoint CGameNormalButton::captionPosition(const CCPoint& position) const {
    return (position.x == -1 && position.y == -1) ? CCPointZero : position;
}

void CGameNormalButton::setLabel(const char* text, const char* fontName, int fontSize,
                                 const CCSize& dimensions, const CCPoint& position) {
    if (m_label) m_label->removeFromParentAndCleanup(true);
    const char* t = text ? text : "";
    const char* f = fontName ? fontName : "";
    m_label = dimensions.width == 0 && dimensions.height == 0
                  ? CCLabelTTF::create(t, f, float(fontSize))
                  : CCLabelTTF::create(t, f, float(fontSize), dimensions, kCCTextAlignmentCenter,
                                       kCCVerticalTextAlignmentCenter);
    m_container->addChild(m_label);
    m_label->setColor(ccWHITE);
    m_label->setPosition(captionPosition(position));
}

void CGameNormalButton::setStrokeLabel(const char* text, const char* fontName, int fontSize,
                                       const CCSize& dimensions, const CCPoint& position, float strokeWidth) {
    // A label from setLabel() is left in place, so a button can carry both; setLabelString() and
    // setLabelColor() then change only the stroke label. If creation fails the pointer is null and
    // they fall back to the plain one.
    if (m_strokeLabel) m_strokeLabel->removeFromParentAndCleanup(true);
    m_strokeLabel =
        dimensions.width == 0 && dimensions.height == 0
            ? CGameStrokeLabel::create(text, fontName, float(fontSize), strokeWidth, ccWHITE, ccBLACK)
            : CGameStrokeLabel::createWithDimensions(text, fontName, float(fontSize), dimensions,
                                                     kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                                                     strokeWidth, ccWHITE, ccBLACK);
    if (!m_strokeLabel) return;
    m_container->addChild(m_strokeLabel, 0, 1);
    m_strokeLabel->setColor(ccWHITE);
    m_strokeLabel->setPosition(captionPosition(position));
}

void CGameNormalButton::setLabelString(const char* text, const CCPoint& position) {
    CCNode* label = m_strokeLabel ? static_cast<CCNode*>(m_strokeLabel) : m_label;
    if (!label) return;
    if (m_strokeLabel)
        m_strokeLabel->setString(text);
    else
        m_label->setString(text ? text : "");
    label->setPosition(position);
}

// Opacity should lie within 0 to 255: the casts drop the fraction and keep the low eight bits, so
// 127.9 becomes 127 but 300 becomes 44.
void CGameNormalButton::setLabelColor(const ccColor3B& colour, float opacity) {
    if (m_strokeLabel) {
        m_strokeLabel->setOpacity(GLubyte(int(opacity)));
        m_strokeLabel->setColor(colour);
    } else if (m_label) {
        m_label->setOpacity(GLubyte(int(opacity)));
        m_label->setColor(colour);
    }
}

void CGameNormalButton::setLabelFontSize(int size) {
    // Only the plain label is resized; a stroke label keeps its size.
    if (m_label) m_label->setFontSize(float(size));
}

void CGameNormalButton::setNormalImage(const char* image, float scale) {
    CCTexture2D* t = image ? CCTextureCache::sharedTextureCache()->addImage(image) : nullptr;
    // A picture that cannot be loaded leaves the current one, its scale and the touch area as they
    // were.
    if (!t) return;
    m_normal->setTexture(t);
    m_normal->setScale(scale);
    setContentSize(m_normal->getContentSize());
}

void CGameNormalButton::setNormalTexture(CCTexture2D* texture) {
    if (!texture) return;
    m_normal->setTexture(texture);
    CCSize s = texture->getContentSize();
    // setTexture() keeps the sprite's old texture rect, so the rect is set to the whole new
    // texture here. The button's own content size, which hits() uses, does not change.
    m_normal->setTextureRect(CCRect(0, 0, s.width, s.height));
}
