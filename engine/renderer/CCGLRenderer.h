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

    // Frames whose draws changed since the frame before, drawn whole or in part, and frames
    // left as they were (not drawn again, nor shown again), since the renderer started.
    struct FrameCounts {
        unsigned long whole = 0, partial = 0, unchanged = 0;
    };
    const FrameCounts& getFrameCounts() const { return m_frameCounts; }

private:
    // A frame's draws are kept until its end and compared with those of the frame the frame
    // buffer holds: an unchanged frame is neither drawn nor shown again, and a changed one is
    // drawn again only inside the boxes round what changed (its pixels elsewhere would come out
    // as they are), read back and shown there alone.
    struct Scissor {
        bool enabled = false;
        GLint box[4] = {0, 0, 0, 0};
        bool operator==(const Scissor& o) const;
    };
    struct Command {
        enum Kind : unsigned char { kDraw, kBeginStencil, kEndStencil, kPopStencil };
        Kind kind = kDraw;
        bool inverted = false;
        GLenum mode = 0;
        float alphaThreshold = 1;
        CCGLMatrix mvp;
        GLuint texture = 0;
        CCGLProgram* own = nullptr;  // the node's own program, compared only by its address
        ccBlendFunc blend = {0, 0};
        Scissor scissor;
        size_t first = 0;  // into the frame's vertices
        unsigned int count = 0;
    };
    // Pixels of the frame buffer from the bottom left: [x0, x1) x [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct FrameKey {
        GLint viewport[4] = {0, 0, 0, 0};
        ccColor4F clear = {0, 0, 0, 0};
        unsigned long textures = 0, programs = 0, targets = 0;
        bool operator==(const FrameKey& o) const;
    };

    CCGLRenderer() = default;
    bool init(int width, int height, CCPlatformWindow* window, std::string* error);
    void setProjectionForFrame();
    CCGLProgram* programFor(GLuint texture);
    CCGLProgram* ownProgram() const;
    Scissor viewScissor() const;
    FrameKey frameKey() const;
    void submit(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F* vertices, unsigned int count,
                GLenum mode);
    void draw(const CCGLMatrix& mvp, CCGLProgram* own, GLuint texture, const ccBlendFunc& blend,
              const ccV3F_C4B_T2F* vertices, unsigned int count, GLenum mode, const Scissor& scissor);
    // Counts a draw whose program, texture or blend differs from the draw before, and flushes
    // the drawing every few such draws.
    void noteStateChange(CCGLProgram* program, GLuint texture, const ccBlendFunc& blend);
    void fillStencil(GLenum op, const Scissor& scissor);
    void applyScissor(const Scissor& scissor);
    void applyStencilTest();
    void startStencil(float alphaThreshold, bool inverted, const Scissor& scissor);
    void stopStencil();
    void dropStencil();
    bool readPixels(int width, int height, std::vector<unsigned char>& pixels);
    // The frame buffer cleared (inside clip where there is one) and ready for the frame's draws.
    void startDrawing(const Box* clip);
    // Draws the kept commands, inside clip where there is one.
    void replay(const Box* clip);
    // Draws what was kept so far and the rest of the frame as it comes (a render texture is
    // drawn into in the middle of it).
    void stopRecording();
    // The boxes apart from one another where the kept frame differs from the one the frame
    // buffer holds; false when it must be drawn whole. No box: nothing changed.
    bool changedBoxes(std::vector<Box>& boxes) const;
    bool addCommandBox(const Command& c, const std::vector<ccV3F_C4B_T2F>& vertices, std::vector<Box>& boxes) const;
    static void addBox(std::vector<Box>& boxes, Box box);
    bool sameCommand(size_t mine, size_t shown) const;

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
    // The frame being kept, and the one the frame buffer holds (valid while m_shownValid).
    bool m_recording = false;
    std::vector<Command> m_commands, m_shownCommands;
    std::vector<ccV3F_C4B_T2F> m_vertices, m_shownVertices;
    FrameKey m_key, m_shownKey;
    bool m_shownValid = false;
    unsigned int m_shownDrawCalls = 0;
    const Box* m_clip = nullptr;  // while a changed frame is drawn in part
    std::vector<Box> m_boxes;
    unsigned long m_targetsDrawn = 0;
    FrameCounts m_frameCounts;
    struct LastDraw {
        bool valid = false;
        CCGLProgram* program = nullptr;
        GLuint texture = 0;
        GLenum src = 0, dst = 0;
    };
    LastDraw m_lastDraw;
    unsigned int m_stateChanges = 0;  // since the last flush
};

NS_CC_END
