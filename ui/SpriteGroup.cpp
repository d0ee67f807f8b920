/*
 * Keeps its items both as children and in a retained array, and lays them out afresh on each add:
 * one pass works out the size, a second places the items from the bottom left.
 */
#include "ui/SpriteGroup.h"

#include <algorithm>

USING_NS_CC;

SpriteGroup* SpriteGroup::create(int mode) {
    SpriteGroup* g = new SpriteGroup();
    g->m_items = CCArray::create();
    if (!g->m_items || !g->init()) {
        delete g;
        return nullptr;
    }
    // The array comes autoreleased; the destructor gives this reference back.
    g->m_items->retain();
    g->m_mode = mode;
    g->autorelease();
    return g;
}

SpriteGroup::~SpriteGroup() {
    CC_SAFE_RELEASE(m_items);
}

void SpriteGroup::addItem(CCNode* item, int z) {
    if (!item) return;
    m_items->addObject(item);
    addChild(item, z);
    layout();
}

void SpriteGroup::layout() {
    // A row of 40x20 and 60x30 items measures 100x30, with positions (20, 10) and (70, 15).
    CCSize size;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_items, o) {
        CCSize s = static_cast<CCNode*>(o)->getContentSize();
        if (m_mode == kColumn)
            size = CCSize(std::max(size.width, s.width), size.height + s.height);
        else
            size = CCSize(size.width + s.width, std::max(size.height, s.height));
    }
    setContentSize(size);
    CCPoint offset = CCPointZero;
    CCARRAY_FOREACH(m_items, o) {
        CCNode* item = static_cast<CCNode*>(o);
        CCSize s = item->getContentSize();
        // Adding half the size assumes an item anchored at its middle.
        item->setPosition(ccp(offset.x + s.width / 2, offset.y + s.height / 2));
        if (m_mode == kColumn)
            offset.y += s.height;
        else
            offset.x += s.width;
    }
}

void SpriteGroup::setColor(const ccColor3B& colour) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_items, o) {
        // Items without the colour protocol are skipped.
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(o)) rgba->setColor(colour);
    }
}
