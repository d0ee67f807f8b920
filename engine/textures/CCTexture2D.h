#pragma once
#include <functional>
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"
#include "cocoa/ccTypes.h"

NS_CC_BEGIN

class CCImage;

typedef enum {
    kCCTexture2DPixelFormat_RGBA8888,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_PVRTC4,
    kCCTexture2DPixelFormat_PVRTC2,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
} CCTexture2DPixelFormat;

struct ccTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
};

class CCTexture2D;

// Where textures meet the GPU. The renderer installs one when a GL context exists; without it
// (headless) nothing is uploaded and every texture's name stays 0.
class CCTextureUploader {
public:
    virtual ~CCTextureUploader() = default;
    // Returns the GL name for the texture's RGBA8 pixels in its pixel format, or 0.
    virtual GLuint upload(CCTexture2D* texture) = 0;
    virtual void updateParameters(CCTexture2D* texture) = 0;
    virtual void destroy(GLuint name) = 0;
};

// A picture ready for drawing. It keeps its RGBA8 pixels (rows from the top) so the renderer
// can upload them, and re-upload after a context loss, in the texture's pixel format.
class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    bool initWithImage(CCImage* image);
    // Pixels are 8-bit RGBA, pixelsWide x pixelsHigh; the format is the one to upload in.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);

    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    GLuint getName() const { return m_uName; }
    CCSize getContentSize() const { return m_tContentSize; }
    const CCSize& getContentSizeInPixels() const { return m_tContentSize; }
    GLfloat getMaxS() const { return m_fMaxS; }
    void setMaxS(GLfloat v) { m_fMaxS = v; }
    GLfloat getMaxT() const { return m_fMaxT; }
    void setMaxT(GLfloat v) { m_fMaxT = v; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_bHasMipmaps; }
    unsigned int bitsPerPixelForFormat() const { return bitsPerPixelForFormat(m_ePixelFormat); }
    static unsigned int bitsPerPixelForFormat(CCTexture2DPixelFormat format);
    const char* stringForFormat() const;

    // Fills rgba with the texture's RGBA8 pixels (rows from the top) afresh.
    using PixelSource = std::function<void(std::vector<unsigned char>& rgba)>;
    // A texture whose pictures can be made again (a stand-in, a plain colour) holds them only
    // while something reads them: they are made when first read or uploaded, and let go of once
    // on the GPU. Without drawing, such a texture never holds its pixels at all.
    bool initWithSource(PixelSource source, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                        unsigned int pixelsHigh, const CCSize& contentSize);
    // From now on the pixels are what the source makes; those held are let go of.
    void setPixelSource(PixelSource source);
    bool holdsPixels() const { return !m_pixels.empty(); }

    const std::vector<unsigned char>& getPixels() const;
    // Headless, a render texture keeps what was last drawn into it here (drawn, it reads them
    // back from the GPU when asked). Written pixels are the texture's own: no source makes them again.
    std::vector<unsigned char>& pixelsForWriting();
    // Frees the kept pixels once they are on the GPU and nothing will read them again.
    void releasePixels() { std::vector<unsigned char>().swap(m_pixels); }

    void setTexParameters(const ccTexParams& texParams);
    void setTexParameters(ccTexParams* texParams) {
        if (texParams) setTexParameters(*texParams);
    }
    const ccTexParams& getTexParameters() const { return m_texParams; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    const char* description();

    // The format new textures take for pictures (RGBA8888 unless the game lowers it).
    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    static void setUploader(CCTextureUploader* uploader);
    static CCTextureUploader* getUploader();
    // Uploads again (after a context change); headless it does nothing.
    void reupload();

private:
    // The size, format and texture coordinates of new pixels, then their upload.
    void takeShape(CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide, unsigned int pixelsHigh,
                   const CCSize& contentSize);
    void upload();

    // Made from m_source on demand when empty, hence mutable.
    mutable std::vector<unsigned char> m_pixels;
    PixelSource m_source;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    GLuint m_uName = 0;
    GLfloat m_fMaxS = 0;
    GLfloat m_fMaxT = 0;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    ccTexParams m_texParams = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    std::string m_description;
};

NS_CC_END
