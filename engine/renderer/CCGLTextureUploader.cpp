/*
 * Turns the RGBA8 pixels a texture keeps into a GL texture in the texture's own pixel format.
 * upload() looks the format up in a table, packs the pixels where the format is not RGBA8, and
 * records the new GL name; updateParameters() and destroy() act only on names so recorded. The
 * filter and wrap settings go to whatever texture is bound, so both callers of applyParameters()
 * bind theirs first. Calls go to the current GL context.
 */
#include "renderer/CCGLTextureUploader.h"

#include <vector>

NS_CC_BEGIN

namespace {
// pack must write exactly bytes bytes, because upload() puts pixel i at offset i * bytes of the
// packed copy.
struct UploadFormat {
    CCTexture2DPixelFormat format;
    GLenum glFormat, glType;
    unsigned bytes;  // per pixel once packed
    // Packs one RGBA8 pixel into out.
    void (*pack)(const unsigned char* rgba, unsigned char* out);
};

void put16(unsigned char* out, unsigned v) {
    out[0] = (unsigned char)(v & 0xff), out[1] = (unsigned char)(v >> 8);  // little-endian shorts
}

// RGBA8888 has to stay first: formatFor() falls back to entry 0.
const UploadFormat kFormats[] = {
    {kCCTexture2DPixelFormat_RGBA8888, GL_RGBA, GL_UNSIGNED_BYTE, 4,
     [](const unsigned char* p, unsigned char* o) { o[0] = p[0], o[1] = p[1], o[2] = p[2], o[3] = p[3]; }},
    {kCCTexture2DPixelFormat_RGB888, GL_RGB, GL_UNSIGNED_BYTE, 3,
     [](const unsigned char* p, unsigned char* o) { o[0] = p[0], o[1] = p[1], o[2] = p[2]; }},
    {kCCTexture2DPixelFormat_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2,
     [](const unsigned char* p, unsigned char* o) {
         // The low bits of each channel are cut, not rounded: (255, 128, 0) gives 31 << 11 | 32 <<
         // 5 | 0 = 0xFC00, stored as 00 FC.
         put16(o, unsigned(p[0] >> 3) << 11 | unsigned(p[1] >> 2) << 5 | unsigned(p[2] >> 3));
     }},
    {kCCTexture2DPixelFormat_RGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2,
     [](const unsigned char* p, unsigned char* o) {
         put16(o, unsigned(p[0] >> 4) << 12 | unsigned(p[1] >> 4) << 8 | unsigned(p[2] >> 4) << 4 |
                      unsigned(p[3] >> 4));
     }},
    {kCCTexture2DPixelFormat_RGB5A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2,
     [](const unsigned char* p, unsigned char* o) {
         // One bit of alpha is left, so 127 becomes transparent and 128 opaque.
         put16(o, unsigned(p[0] >> 3) << 11 | unsigned(p[1] >> 3) << 6 | unsigned(p[2] >> 3) << 1 |
                      unsigned(p[3] >> 7));
     }},
    {kCCTexture2DPixelFormat_A8, GL_ALPHA, GL_UNSIGNED_BYTE, 1,
     [](const unsigned char* p, unsigned char* o) { o[0] = p[3]; }},
    {kCCTexture2DPixelFormat_I8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1,
     [](const unsigned char* p, unsigned char* o) { o[0] = p[0]; }},
    {kCCTexture2DPixelFormat_AI88, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2,
     [](const unsigned char* p, unsigned char* o) { o[0] = p[0], o[1] = p[3]; }},
};

const UploadFormat& formatFor(CCTexture2DPixelFormat format) {
    for (const UploadFormat& f : kFormats)
        if (f.format == format) return f;
    return kFormats[0];  // compressed formats arrive decoded as RGBA8
}
}  // namespace

GLuint CCGLTextureUploader::upload(CCTexture2D* texture) {
    const std::vector<unsigned char>& pixels = texture->getPixels();
    unsigned w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // The product is taken in size_t so that large sizes do not wrap; an empty texture, or one
    // with fewer pixels than its size needs, gets name 0.
    if (!w || !h || pixels.size() < size_t(w) * h * 4) return 0;
    const UploadFormat& f = formatFor(texture->getPixelFormat());
    // RGBA8 goes up as it is kept; other formats are packed into a copy first.
    std::vector<unsigned char> packed;
    const unsigned char* data = pixels.data();
    if (f.format != kCCTexture2DPixelFormat_RGBA8888) {
        packed.resize(size_t(w) * h * f.bytes);
        for (size_t i = 0, n = size_t(w) * h; i < n; ++i) f.pack(&pixels[i * 4], &packed[i * f.bytes]);
        data = packed.data();
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Packed rows have no padding. With GL's default alignment of 4, a row of three RGB888 pixels
    // (9 bytes) would be read as 12 and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(f.glFormat), GLsizei(w), GLsizei(h), 0, f.glFormat, f.glType, data);
    m_names.insert(name);
    ++m_changes;
    applyParameters(texture);
    return name;
}

void CCGLTextureUploader::updateParameters(CCTexture2D* texture) {
    if (!owns(texture->getName())) return;
    ++m_changes;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    applyParameters(texture);
}

void CCGLTextureUploader::applyParameters(CCTexture2D* texture) {
    const ccTexParams& p = texture->getTexParameters();
    // Without mipmaps a mipmap filter would leave the texture incomplete (black).
    GLint minFilter = GLint(p.minFilter);
    if (!texture->hasMipmaps() && minFilter != GL_NEAREST && minFilter != GL_LINEAR)
        minFilter = minFilter == GL_NEAREST_MIPMAP_NEAREST ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(p.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(p.wrapT));
    // Builds the smaller levels from level 0, so the pixels must be up already, as they are when
    // upload() gets here.
    if (texture->hasMipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
}

void CCGLTextureUploader::destroy(GLuint name) {
    // A name not recorded here may belong to another texture, so it is left alone.
    if (!m_names.erase(name)) return;
    ++m_changes;
    glDeleteTextures(1, &name);
}

NS_CC_END
