/*
 * Shows a menu item through up to three child nodes, of which it keeps at most one visible after
 * each state change. The setters funnel into replaceImage, which swaps a child and then recomputes
 * visibility from m_bEnabled and the slots; selected and unselected switch the look during a
 * press. The create overloads all end in one init per class, and the image variant turns file
 * names or sprite frames into sprites before using the same setters. The slots are plain pointers:
 * the item's child list is what keeps the nodes alive.
 */
#include "menu_nodes/CCMenuItemSprite.h"

#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

namespace {
enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };

// Accepts null because the selected and disabled slots, and even the normal one, may be empty.
void show(CCNode* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Null stands both for no name given and for a file that failed to load; initWithNormalImage tells
// the two apart for the normal image.
CCSprite* spriteFor(const char* file) {
    return file && *file ? CCSprite::create(file) : nullptr;
}
}  // namespace

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite) {
    return create(normalSprite, selectedSprite, disabledSprite, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    return create(normalSprite, selectedSprite, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normalSprite, CCNode* selectedSprite,
                                           CCNode* disabledSprite, CCObject* target,
                                           SEL_MenuHandler selector) {
    auto* item = new CCMenuItemSprite();
    if (item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, target, selector)) {
        item->autorelease();
        return item;
    }
    // The failed item was never autoreleased, so this is its only reference and it can be deleted
    // directly.
    delete item;
    return nullptr;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normalSprite, CCNode* selectedSprite,
                                            CCNode* disabledSprite, CCObject* target,
                                            SEL_MenuHandler selector) {
    // The base is set up before the images go in, because each setter reads m_bEnabled through
    // updateImagesVisibility.
    if (!initWithTarget(target, selector)) return false;
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
    // Colour and opacity set on the item have to reach the image children, since the item draws
    // nothing itself.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Puts image into slot, which refers to one of the three members, so the assignment below changes
// the item itself. A null image just empties the slot.
void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag) {
    // Setting the same node again must stop here: further down, removeChild would detach the very
    // node the slot still points to.
    if (image == slot) return;
    if (image) {
        addChild(image, 0, tag);
        // With its lower left corner as anchor, an unmoved image covers the item's own area, which
        // starts at the item's origin.
        image->setAnchorPoint(CCPoint(0, 0));
    }
    // Removing with cleanup also stops the old node's actions and timers. It may be destroyed
    // here, so the slot is overwritten straight after.
    if (slot) removeChild(slot, true);
    slot = image;
    updateImagesVisibility();
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    replaceImage(m_pNormalImage, image, kNormalTag);
    // The normal image alone sets the item's size, and so its touch area. Clearing it leaves the
    // last size in place.
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    replaceImage(m_pSelectedImage, image, kSelectedTag);
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    replaceImage(m_pDisabledImage, image, kDisableTag);
}

void CCMenuItemSprite::selected() {
    CCMenuItem::selected();
    if (!m_pNormalImage) return;
    show(m_pDisabledImage, false);
    // Without a selected image the normal one stays up, so a pressed item never goes blank.
    show(m_pNormalImage, !m_pSelectedImage);
    show(m_pSelectedImage, true);
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    show(m_pNormalImage, true);
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, false);
}

void CCMenuItemSprite::setEnabled(bool bEnabled) {
    // An unchanged value returns early, so enabling an enabled item in mid-press does not reset
    // its pressed look.
    if (m_bEnabled == bEnabled) return;
    CCMenuItem::setEnabled(bEnabled);
    updateImagesVisibility();
}

// Derives the resting look from the flag and the slots. A disabled item with no disabled image
// shows the normal one, and any pressed look is dropped, also when an image is replaced during a
// press.
void CCMenuItemSprite::updateImagesVisibility() {
    bool disabledShown = !m_bEnabled && m_pDisabledImage;
    show(m_pNormalImage, !disabledShown);
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, disabledShown);
}

CCMenuItemImage* CCMenuItemImage::create() {
    auto* item = new CCMenuItemImage();
    if (item->init()) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage) {
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage) {
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    return create(normalImage, selectedImage, nullptr, target, selector);
}

CCMenuItemImage* CCMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, CCObject* target,
                                         SEL_MenuHandler selector) {
    auto* item = new CCMenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// Starts with no images at all. Null names do not count as load failures, so images can be
// supplied later through the setters.
bool CCMenuItemImage::init() {
    return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CCMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, CCObject* target,
                                          SEL_MenuHandler selector) {
    CCSprite* normal = spriteFor(normalImage);
    // Only a name that was given but gave no sprite is a failure. A null or empty normal name
    // passes, and a selected or disabled file that fails to load simply leaves its slot empty.
    if (normalImage && *normalImage && !normal) return false;
    return initWithNormalSprite(normal, spriteFor(selectedImage), spriteFor(disabledImage), target, selector);
}

// Each call makes a new sprite that replaces the old child, so pointers taken earlier from
// getNormalImage must not be kept across it.
void CCMenuItemImage::setNormalSpriteFrame(CCSpriteFrame* frame) {
    setNormalImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setSelectedSpriteFrame(CCSpriteFrame* frame) {
    setSelectedImage(CCSprite::createWithSpriteFrame(frame));
}

void CCMenuItemImage::setDisabledSpriteFrame(CCSpriteFrame* frame) {
    setDisabledImage(CCSprite::createWithSpriteFrame(frame));
}

NS_CC_END
