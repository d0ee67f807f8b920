#pragma once
#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCTexture2D;

// A rectangle of a texture that a sprite shows. A rotated frame is stored turned 90 degrees
// clockwise in its sheet; offset and original size describe the transparent margins the
// packer trimmed away. Points and pixels are the same here (content scale 1).
class CCSpriteFrame : public CCObject {
public:
    ~CCSpriteFrame() override;

    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    static CCSpriteFrame* create(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);
    static CCSpriteFrame* createWithTexture(CCTexture2D* pobTexture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);

    bool initWithTexture(CCTexture2D* pobTexture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* pobTexture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rect, bool rotated,
                                 const CCPoint& offset, const CCSize& originalSize);

    const CCRect& getRect() const { return m_obRect; }
    void setRect(const CCRect& rect) { m_obRect = rect; }
    const CCRect& getRectInPixels() const { return m_obRect; }
    void setRectInPixels(const CCRect& rect) { m_obRect = rect; }
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool bRotated) { m_bRotated = bRotated; }
    const CCPoint& getOffset() const { return m_obOffset; }
    void setOffset(const CCPoint& offset) { m_obOffset = offset; }
    const CCPoint& getOffsetInPixels() const { return m_obOffset; }
    void setOffsetInPixels(const CCPoint& offset) { m_obOffset = offset; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const CCSize& size) { m_obOriginalSize = size; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSize; }
    void setOriginalSizeInPixels(const CCSize& size) { m_obOriginalSize = size; }

    // A frame made from a file name loads its texture through the cache on first use.
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* pobTexture);
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

    CCObject* copyWithZone(CCZone* pZone) override;

private:
    CCTexture2D* m_pobTexture = nullptr;
    std::string m_strTextureFilename;
    CCRect m_obRect;
    bool m_bRotated = false;
    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
};

NS_CC_END
