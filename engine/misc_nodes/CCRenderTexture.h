#pragma once
#include <string>
#include <vector>

#include "base_nodes/CCNode.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

class CCImage;
class CCSprite;

typedef enum {
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
} tCCImageFormat;

// A texture that nodes can be drawn into: begin (or beginWithClear), visit nodes, end. Its
// sprite shows the result. Without a GL context nothing is drawn, but clears set the pixels,
// so the texture, its sprite and saved files keep their sizes and clear colour.
class CCRenderTexture : public CCNode {
public:
    ~CCRenderTexture() override;
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);
    static CCRenderTexture* create(int w, int h, CCTexture2DPixelFormat eFormat);
    static CCRenderTexture* create(int w, int h);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat);
    bool initWithWidthAndHeight(int w, int h, CCTexture2DPixelFormat eFormat, GLuint uDepthStencilFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depthValue);
    void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    void end();
    bool isDrawing() const { return m_bDrawing; }
    // Clears the whole texture (a begin and end around a clear).
    void clear(float r, float g, float b, float a);
    void clearDepth(float depthValue) { m_fClearDepth = depthValue; }
    void clearStencil(int stencilValue) { m_nClearStencil = stencilValue; }

    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    const ccColor4F& getClearColor() const { return m_sClearColor; }
    void setClearColor(const ccColor4F& color) { m_sClearColor = color; }
    unsigned int getClearFlags() const { return m_uClearFlags; }
    void setClearFlags(unsigned int flags) { m_uClearFlags = flags; }
    bool isAutoDraw() const { return m_bAutoDraw; }
    void setAutoDraw(bool autoDraw) { m_bAutoDraw = autoDraw; }

    // A new image of the contents (rows from the top); the caller releases it.
    CCImage* newCCImage(bool flipImage = true);
    // Saves in the writable directory: a name there (or a full path into it), as PNG for ".png"
    // names and JPEG otherwise, or in the given format. Names leading elsewhere are refused.
    bool saveToFile(const char* szFilePath);
    bool saveToFile(const char* name, tCCImageFormat format);

    // The pixels as the drawing back end (or a headless clear) last left them.
    std::vector<unsigned char>& pixels() { return m_pTexture->pixelsForWriting(); }

    void visit() override;
    void draw() override;

private:
    void fill(const ccColor4F& color);

    CCSprite* m_pSprite = nullptr;
    CCTexture2D* m_pTexture = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    ccColor4F m_sClearColor = {0, 0, 0, 0};
    float m_fClearDepth = 0;
    int m_nClearStencil = 0;
    unsigned int m_uClearFlags = 0;
    bool m_bAutoDraw = false;
    bool m_bDrawing = false;
};

NS_CC_END
