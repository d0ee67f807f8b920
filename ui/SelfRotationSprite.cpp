/*
 * Compares the position at each visit with the one stored at the visit before, and turns the
 * sprite only when the two differ.
 */
#include "ui/SelfRotationSprite.h"

#include "ui/CGameHelpers.h"

USING_NS_CC;

SelfRotationSprite* SelfRotationSprite::create(const char* imageFile) {
    SelfRotationSprite* s = new SelfRotationSprite();
    if (imageFile && s->initWithFile(imageFile)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

void SelfRotationSprite::visit() {
    CCSprite::visit();
    CCPoint now = getPosition();
    // The first comparison is with (0, 0).
    if (!now.equals(m_previous)) setRotation(rotationAngleBetween(m_previous, now));
    m_previous = now;
}
