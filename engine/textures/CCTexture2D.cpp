/*
 * Holds a picture as RGBA8 bytes and hands it to the installed uploader, which returns a GL name.
 * Both init paths end in takeShape, which records the shape and uploads. Pixels come either from a
 * copied buffer, which stays in memory, or from a source function, which getPixels runs on demand
 * and whose result is dropped once a GL name exists. The uploader and the default alpha format are
 * shared by all textures; without an uploader the name stays 0 and the rest still works.
 */
#include "textures/CCTexture2D.h"

#include <cstdio>

#include "platform/CCImage.h"

NS_CC_BEGIN

namespace {
CCTexture2DPixelFormat s_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
CCTextureUploader* s_uploader = nullptr;

struct FormatInfo {
    CCTexture2DPixelFormat format;
    unsigned bits;
    const char* name;
};
// The first entry doubles as the answer for a format not in the table, so RGBA8888 has to stay on
// top. The bits describe the upload format; m_pixels takes 4 bytes a pixel whatever the format.
const FormatInfo kFormats[] = {
    {kCCTexture2DPixelFormat_RGBA8888, 32, "RGBA8888"},
    {kCCTexture2DPixelFormat_RGB888, 24, "RGB888"},
    {kCCTexture2DPixelFormat_RGB565, 16, "RGB565"},
    {kCCTexture2DPixelFormat_A8, 8, "A8"},
    {kCCTexture2DPixelFormat_I8, 8, "I8"},
    {kCCTexture2DPixelFormat_AI88, 16, "AI88"},
    {kCCTexture2DPixelFormat_RGBA4444, 16, "RGBA4444"},
    {kCCTexture2DPixelFormat_RGB5A1, 16, "RGB5A1"},
    {kCCTexture2DPixelFormat_PVRTC4, 4, "PVRTC4"},
    {kCCTexture2DPixelFormat_PVRTC2, 2, "PVRTC2"},
};

const FormatInfo& infoFor(CCTexture2DPixelFormat f) {
    for (const auto& info : kFormats)
        if (info.format == f) return info;
    return kFormats[0];
}
}  // namespace

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
    if (m_uName && s_uploader) s_uploader->destroy(m_uName);
}

unsigned int CCTexture2D::bitsPerPixelForFormat(CCTexture2DPixelFormat format) {
    return infoFor(format).bits;
}
const char* CCTexture2D::stringForFormat() const {
    return infoFor(m_ePixelFormat).name;
}

bool CCTexture2D::initWithImage(CCImage* image) {
    if (!image || image->getWidth() == 0 || image->getHeight() == 0 || image->pixels().empty()) return false;
    // The default format applies to pictures with alpha; opaque ones keep full colour.
    CCTexture2DPixelFormat format =
        image->hasAlpha() ? s_defaultAlphaPixelFormat : kCCTexture2DPixelFormat_RGB888;
    if (!initWithData(image->pixels().data(), format, image->getWidth(), image->getHeight(),
                      CCSize(image->getWidth(), image->getHeight())))
        return false;
    // Set after initWithData, because takeShape clears the flag.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
    if (!data || pixelsWide == 0 || pixelsHigh == 0) return false;
    auto* bytes = static_cast<const unsigned char*>(data);
    m_pixels.assign(bytes, bytes + size_t(pixelsWide) * pixelsHigh * 4);
    // An old source would make upload drop these bytes and later replace them with its own.
    m_source = nullptr;
    takeShape(pixelFormat, pixelsWide, pixelsHigh, contentSize);
    return true;
}

bool CCTexture2D::initWithSource(PixelSource source, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                                 unsigned int pixelsHigh, const CCSize& contentSize) {
    if (!source || pixelsWide == 0 || pixelsHigh == 0) return false;
    releasePixels();
    m_source = std::move(source);
    takeShape(pixelFormat, pixelsWide, pixelsHigh, contentSize);
    return true;
}

void CCTexture2D::takeShape(CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide, unsigned int pixelsHigh,
                            const CCSize& contentSize) {
    m_ePixelFormat = pixelFormat;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_tContentSize = contentSize;
    // The share of the texture the content covers: content 100 wide in 128 pixels gives 0.78125.
    // The init methods have already refused zero sizes, so the division holds.
    m_fMaxS = contentSize.width / float(pixelsWide);
    m_fMaxT = contentSize.height / float(pixelsHigh);
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    upload();
}

// Nothing is uploaded here and the size stays, so the source must fill exactly width x height x 4
// bytes, or getPixels returns an empty buffer.
void CCTexture2D::setPixelSource(PixelSource source) {
    releasePixels();
    m_source = std::move(source);
}

const std::vector<unsigned char>& CCTexture2D::getPixels() const {
    if (m_pixels.empty() && m_source) {
        m_source(m_pixels);
        // A source that falls short gives no pixels rather than a short buffer.
        if (m_pixels.size() != size_t(m_uPixelsWide) * m_uPixelsHigh * 4) m_pixels.clear();
    }
    return m_pixels;
}

std::vector<unsigned char>& CCTexture2D::pixelsForWriting() {
    // Fills the buffer while the source is still there; dropping the source then keeps upload from
    // releasing what the caller writes.
    getPixels();
    m_source = nullptr;
    return m_pixels;
}

void CCTexture2D::upload() {
    if (!s_uploader) return;
    if (m_uName) s_uploader->destroy(m_uName);
    m_uName = s_uploader->upload(this);
    // The GPU holds them now, and the source makes them again for a later upload.
    if (m_uName && m_source) releasePixels();
}

void CCTexture2D::reupload() {
    // The old name is forgotten, not destroyed: after a context loss it may already stand for
    // another texture in the new context.
    m_uName = 0;
    upload();
}

void CCTexture2D::setTexParameters(const ccTexParams& texParams) {
    m_texParams = texParams;
    if (m_uName && s_uploader) s_uploader->updateParameters(this);
}

void CCTexture2D::setAntiAliasTexParameters() {
    ccTexParams p = m_texParams;
    p.minFilter = m_bHasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    p.magFilter = GL_LINEAR;
    setTexParameters(p);
}

void CCTexture2D::setAliasTexParameters() {
    ccTexParams p = m_texParams;
    p.minFilter = m_bHasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    p.magFilter = GL_NEAREST;
    setTexParameters(p);
}

void CCTexture2D::generateMipmap() {
    // The flag outlasts a missing uploader, but takeShape resets it. Filters don't change here, so
    // a mipmapped minFilter needs one of the two alias setters called afterwards.
    m_bHasMipmaps = true;
    if (m_uName && s_uploader) s_uploader->updateParameters(this);
}

const char* CCTexture2D::description() {
    char buf[160];
    snprintf(buf, sizeof buf, "<CCTexture2D | Name = %u | Dimensions = %u x %u | Format = %s>", m_uName,
             m_uPixelsWide, m_uPixelsHigh, stringForFormat());
    // Kept in a member so the returned pointer outlives the call; the next call overwrites it.
    m_description = buf;
    return m_description.c_str();
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) {
    s_defaultAlphaPixelFormat = format;
}
CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() {
    return s_defaultAlphaPixelFormat;
}
void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool) {}

void CCTexture2D::setUploader(CCTextureUploader* uploader) {
    // The pointer is not owned, and textures that already exist are not uploaded until reupload is
    // called on them.
    s_uploader = uploader;
}
CCTextureUploader* CCTexture2D::getUploader() {
    return s_uploader;
}

NS_CC_END
