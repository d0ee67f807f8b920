/*
 * Lets nodes be drawn into a texture and shows the result through a sprite. begin and end bracket
 * the drawing, and beginWithClear also fills the texture with one colour. Pixels are supplied
 * lazily: the texture holds a source that either makes a solid colour or reads the target back
 * from the renderer, and newCCImage and saveToFile pull from it. Without a renderer the solid
 * source stays in place, so images and files can still be made.
 */
#include "misc_nodes/CCRenderTexture.h"

#include <algorithm>
#include <sstream>

#include "CCDirector.h"
#include "CCRenderer.h"
#include "platform/CCImage.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCFileUtils.h"

NS_CC_BEGIN

namespace {
// A name inside the writable directory: relative, with no ".." part.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128 and 1 gives 255. Values outside 0 to
// 1 are clamped first, as the cast would not hold them.
GLubyte channel(float v) {
    return GLubyte(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Count and colour are captured by value, because the returned source runs later, after the
// caller's arguments are gone.
CCTexture2D::PixelSource solidPixels(size_t count, ccColor4B colour) {
    return [count, colour](std::vector<unsigned char>& rgba) {
        rgba.resize(count * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = colour.r;
            rgba[i + 1] = colour.g;
            rgba[i + 2] = colour.b;
            rgba[i + 3] = colour.a;
        }
    };
}
}  // namespace

CCRenderTexture::~CCRenderTexture() {
    CC_SAFE_RELEASE(m_pSprite);
    CC_SAFE_RELEASE(m_pTexture);
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat eFormat,
                                         GLuint uDepthStencilFormat) {
    auto* rt = new CCRenderTexture();
    if (rt->initWithWidthAndHeight(w, h, eFormat, uDepthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

CCRenderTexture* CCRenderTexture::create(int w, int h, CCTexture2DPixelFormat eFormat) {
    return create(w, h, eFormat, 0);
}

CCRenderTexture* CCRenderTexture::create(int w, int h) {
    return create(w, h, kCCTexture2DPixelFormat_RGBA8888, 0);
}

bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat) {
    return initWithWidthAndHeight(w, h, eFormat, 0);
}

// The depth and stencil format is accepted but ignored.
bool CCRenderTexture::initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat, GLuint) {
    // Sizes are checked before anything is allocated. Positive, bounded sides also keep the later
    // casts to unsigned valid.
    if (w <= 0 || h <= 0 || w > CCImage::kMaxImageSide || h > CCImage::kMaxImageSide || !CCNode::init())
        return false;
    m_nWidth = w;
    m_nHeight = h;
    m_ePixelFormat = eFormat;
    // The reference from new belongs to this node and is released in the destructor.
    m_pTexture = new CCTexture2D();
    // Starts fully transparent, with a content size equal to the pixel size.
    m_pTexture->initWithSource(solidPixels(size_t(w) * h, {0, 0, 0, 0}), eFormat, unsigned(w), unsigned(h),
                               CCSize(float(w), float(h)));
    CCSprite* sprite = CCSprite::createWithTexture(m_pTexture);
    // Drawn textures come out bottom row first and premultiplied.
    sprite->setFlipY(true);
    // Colours already multiplied by alpha must not be multiplied again: white at half alpha is
    // stored as 0.5 and would otherwise be added as 0.25.
    sprite->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    setSprite(sprite);
    return true;
}

void CCRenderTexture::setSprite(CCSprite* sprite) {
    if (sprite == m_pSprite) return;
    // The sprite from initWithWidthAndHeight is autoreleased, so this retain is what keeps it.
    // Retaining before the release also covers a new sprite held only by the old one.
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = sprite;
}

void CCRenderTexture::begin() {
    // A second begin before end is ignored, so beginTarget and endTarget stay paired.
    if (m_bDrawing) return;
    m_bDrawing = true;
    if (CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer())
        renderer->beginTarget(m_pTexture, m_nWidth, m_nHeight);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a, 0, 0);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue) {
    beginWithClear(r, g, b, a, depthValue, 0);
}

void CCRenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue) {
    // The target has to be current before clearTarget runs. If drawing was already under way,
    // begin does nothing and the clear still applies.
    begin();
    m_fClearDepth = depthValue;
    m_nClearStencil = stencilValue;
    fill(ccc4f(r, g, b, a));
    if (CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer())
        renderer->clearTarget(ccc4f(r, g, b, a), depthValue, stencilValue);
}

void CCRenderTexture::end() {
    if (!m_bDrawing) return;
    m_bDrawing = false;
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    // Without a renderer the source set by an earlier fill remains, which keeps the clear colour
    // readable.
    if (!renderer) return;
    // The GPU holds what was drawn; it is read back only when something asks for the pixels
    // (an image, a saved file); most render textures are only shown.
    renderer->endTarget(nullptr);
    CCTexture2D* texture = m_pTexture;  // the source lives inside the texture
    const int w = m_nWidth, h = m_nHeight;
    // Captures the texture and size, not this node, so the pixels can still be read if the texture
    // outlives it. The texture is not retained, as holding itself would keep it from ever being
    // freed. The renderer is looked up at read time, and if there is none the buffer is left
    // alone.
    m_pTexture->setPixelSource([texture, w, h](std::vector<unsigned char>& rgba) {
        if (CCRenderer* drawing = CCDirector::sharedDirector()->getRenderer())
            drawing->readTarget(texture, w, h, rgba);
    });
}

// Because it finishes with end, calling it between begin and end closes that drawing as well.
void CCRenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void CCRenderTexture::fill(const ccColor4F& color) {
    // A cleared texture is one colour: its pixels are made only when read (or drawn into).
    m_pTexture->setPixelSource(solidPixels(size_t(m_nWidth) * m_nHeight,
                                           {channel(color.r), channel(color.g), channel(color.b), channel(color.a)}));
}

// The flip argument is ignored. On success the caller owns the single reference; on failure it is
// released here and null is returned.
CCImage* CCRenderTexture::newCCImage(bool) {
    auto* image = new CCImage();
    if (!image->initWithImageData(pixels().data(), int(pixels().size()), CCImage::kFmtRawData, m_nWidth,
                                  m_nHeight)) {
        image->release();
        return nullptr;
    }
    return image;
}

// The format comes from the last four characters in any letter case, so "Shot.PNG" is saved as
// PNG. A null name counts as empty and is refused by the overload below.
bool CCRenderTexture::saveToFile(const char* szFilePath) {
    std::string lower = szFilePath ? szFilePath : "";
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(tolower(c)); });
    bool png = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
    return saveToFile(szFilePath, png ? kCCImageFormatPNG : kCCImageFormatJPEG);
}

bool CCRenderTexture::saveToFile(const char* name, tCCImageFormat format) {
    std::string file = name ? name : "";
    std::string dir = CCFileUtils::sharedFileUtils()->getWritablePath();
    // A full path is accepted when it lies in the writable directory.
    if (file.compare(0, dir.size(), dir) == 0) file = file.substr(dir.size());
    // By now a full path into the writable directory has become relative. One leading elsewhere
    // still starts with a slash and is refused, and so is the directory's own path, which is left
    // empty.
    if (!staysInside(file)) {
        CCLog("CCRenderTexture: refusing to save outside the writable directory: %s", name ? name : "");
        return false;
    }
    CCImage* image = newCCImage(true);
    if (!image) return false;
    bool ok = image->saveToFileWithFormat(
        (dir + file).c_str(), format == kCCImageFormatPNG ? CCImage::kFmtPng : CCImage::kFmtJpg, false);
    // newCCImage handed over its reference, so the image is released whether or not the write
    // worked.
    image->release();
    return ok;
}

void CCRenderTexture::visit() {
    if (!m_bVisible) return;
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer) {
        // The sprite shows the texture; auto-draw render textures also draw their children into it.
        CCNode::visit();
        if (m_pSprite) m_pSprite->visit();
        return;
    }
    // Drawn, the sprite sits in the render texture's own space.
    renderer->pushNode(this);
    transform();
    if (m_pSprite) m_pSprite->visit();
    renderer->popNode(this);
}

// The sprite does the showing from visit, so the node has nothing of its own to draw.
void CCRenderTexture::draw() {}

NS_CC_END
