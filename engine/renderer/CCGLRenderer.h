#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CCRenderer.h"
#include "renderer/CCGLMatrix.h"

NS_CC_BEGIN

class CCGLContext;
class CCPlatformWindow;
class CCGLProgram;
class CCGLProgramDriver;
class CCGLTextureUploader;
class CCLabelRasterizer;

// Draws the scene graph with OpenGL ES 2 into an offscreen frame of the view's frame size, and
// shows each frame in the view's desktop window where it has one. Starting it installs the real program driver, texture uploads and label rasteriser and makes
// it the director's renderer; purging it puts the headless seams back.
class CCGLRenderer : public CCRenderer {
public:
    // Null (with a log line) when no GL context can be made.
    static CCGLRenderer* start(int width, int height, CCPlatformWindow* window = nullptr);
    static CCGLRenderer* sharedRenderer();
    static void purgeSharedRenderer();
    ~CCGLRenderer() override;

    void beginFrame() override;
    void endFrame() override;
    void pushNode(CCNode* node) override;
    void popNode(CCNode* node) override;
    void applyTransform(CCNode* node) override;

    void drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F* vertices,
                       unsigned int count, GLenum mode) override;
    void drawQuads(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                   unsigned int count) override;

    void beginStencil(float alphaThreshold, bool inverted) override;
    void endStencil() override;
    void popStencil() override;

    void beginTarget(CCTexture2D* texture, int width, int height) override;
    void clearTarget(const ccColor4F& color, float depth, int stencil) override;
    void endTarget(std::vector<unsigned char>* pixels) override;

    bool readTarget(CCTexture2D* texture, int width, int height, std::vector<unsigned char>& pixels) override;
    bool readFrame(std::vector<unsigned char>& pixels, int& width, int& height) override;

    // The colour each frame starts from (opaque black by default).
    void setClearColor(const ccColor4F& color) { m_clearColor = color; }
    int getWidth() const;
    int getHeight() const;
    unsigned int getDrawCalls() const { return m_drawCalls; }
    const CCGLMatrix& getModelView() const { return m_modelView.back(); }

private:
    CCGLRenderer() = default;
    bool init(int width, int height, CCPlatformWindow* window, std::string* error);
    void setProjectionForFrame();
    CCGLProgram* programFor(CCTexture2D* texture);
    void draw(const CCGLMatrix& mvp, CCTexture2D* texture, const ccBlendFunc& blend,
              const ccV3F_C4B_T2F* vertices, unsigned int count, GLenum mode);
    void fillStencil(GLenum op);
    void applyScissor();
    void applyStencilTest();
    bool readPixels(int width, int height, std::vector<unsigned char>& pixels);

    struct Target {
        GLuint frameBuffer, depthStencil;
        int width, height;
        CCGLMatrix projection;
        std::vector<CCGLMatrix> modelView;
        unsigned int stencilDepth;
    };

    std::unique_ptr<CCGLContext> m_context;
    std::unique_ptr<CCGLProgramDriver> m_programs;
    std::unique_ptr<CCGLTextureUploader> m_uploader;
    std::unique_ptr<CCLabelRasterizer> m_labels;
    CCGLMatrix m_projection;
    std::vector<CCGLMatrix> m_modelView = {CCGLMatrix()};
    std::vector<CCNode*> m_nodes;  // the nodes being visited, the one drawing last
    std::vector<Target> m_targets;
    unsigned int m_stencilDepth = 0;  // clipping nodes open now
    float m_alphaThreshold = 1;       // while a stencil is drawn
    bool m_drawingStencil = false;
    ccColor4F m_clearColor = {0, 0, 0, 1};
    unsigned int m_drawCalls = 0;
    std::vector<ccV3F_C4B_T2F> m_scratch;
};

NS_CC_END
