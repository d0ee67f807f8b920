/*
 * Builds sprite frames from a texture or from a file name and manages the reference each holds on
 * its texture. The create functions go through one helper, and the short init forms forward to the
 * full ones. A frame made from a file name starts without a texture; getTexture fetches it later
 * and stores it through setTexture, which swaps the reference that the destructor finally gives
 * up.
 */
#include "sprite_nodes/CCSpriteFrame.h"

#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

namespace {
// A failed init deletes the half-made frame and gives null, as create does for a null or empty
// file name. A good frame is autoreleased, so a caller that wants to keep it must retain it.
template <class Init>
CCSpriteFrame* make(Init init) {
    auto* frame = new CCSpriteFrame();
    if (init(frame)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}
}  // namespace

CCSpriteFrame::~CCSpriteFrame() {
    CC_SAFE_RELEASE(m_pobTexture);
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect) {
    return make([&](CCSpriteFrame* f) { return f->initWithTextureFilename(filename, rect); });
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect, bool rotated,
                                     const CCPoint& offset, const CCSize& originalSize) {
    return make([&](CCSpriteFrame* f) {
        return f->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    });
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    return make([&](CCSpriteFrame* f) { return f->initWithTexture(pobTexture, rect); });
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize) {
    return make([&](CCSpriteFrame* f) {
        return f->initWithTexture(pobTexture, rect, rotated, offset, originalSize);
    });
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    // Zero offset and an original size equal to the rectangle mean that nothing was trimmed.
    return initWithTexture(pobTexture, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                    const CCPoint& offset, const CCSize& originalSize) {
    setTexture(pobTexture);
    m_obRect = rect;
    m_bRotated = rotated;
    m_obOffset = offset;
    m_obOriginalSize = originalSize;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect) {
    return initWithTextureFilename(filename, rect, false, CCPointZero, rect.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize) {
    if (!filename || !*filename) return false;
    m_strTextureFilename = filename;
    // Passing a null texture drops one held from before, so a frame initialised again loads the
    // new file.
    return initWithTexture(nullptr, rect, rotated, offset, originalSize);
}

CCTexture2D* CCSpriteFrame::getTexture() {
    // If loading fails the texture stays null, and the next call tries again.
    if (!m_pobTexture && !m_strTextureFilename.empty())
        setTexture(CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str()));
    return m_pobTexture;
}

void CCSpriteFrame::setTexture(CCTexture2D* pobTexture) {
    if (m_pobTexture == pobTexture) return;
    CC_SAFE_RETAIN(pobTexture);
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = pobTexture;
}

CCObject* CCSpriteFrame::copyWithZone(CCZone*) {
    // The copy is not autoreleased: the caller owns its first reference. It shares the texture,
    // and the file name goes along so that a frame not yet loaded can still load later.
    auto* copy = new CCSpriteFrame();
    copy->m_strTextureFilename = m_strTextureFilename;
    copy->initWithTexture(m_pobTexture, m_obRect, m_bRotated, m_obOffset, m_obOriginalSize);
    return copy;
}

NS_CC_END
