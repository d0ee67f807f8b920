#include "renderer/CCGLRenderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "CCCamera.h"
#include "CCDirector.h"
#include "base_nodes/CCNode.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"
#include "platform/CCEGLView.h"
#include "renderer/CCGLContext.h"
#include "renderer/CCGLProgramDriver.h"
#include "renderer/CCGLTextureUploader.h"
#include "renderer/CCLabelRasterizer.h"
#include "shaders/CCShaderCache.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {
CCGLRenderer* s_sharedRenderer = nullptr;
// Stencil bits: one per nested clipping node.
constexpr unsigned int kStencilBits = 8;

// Moves the built-in programs to another backend: they are dropped where they were made (names of
// one backend mean nothing to another), then built again on the new one.
void switchProgramBackend(CCGLProgramBackend* backend) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const char* key : CCShaderCache::builtinKeys())
        if (CCGLProgram* program = cache->programForKey(key)) program->reset();
    CCGLProgramBackend::setCurrent(backend);
    cache->reloadDefaultShaders();
}
}  // namespace

CCGLRenderer* CCGLRenderer::start(int width, int height, CCPlatformWindow* window) {
    purgeSharedRenderer();
    auto* renderer = new CCGLRenderer();
    std::string error;
    if (!renderer->init(width, height, window, &error)) {
        CCLogLevel(LogLevel::Error, "CCGLRenderer: no OpenGL ES 2 drawing: %s", error.c_str());
        delete renderer;
        return nullptr;
    }
    s_sharedRenderer = renderer;
    return renderer;
}

CCGLRenderer* CCGLRenderer::sharedRenderer() {
    return s_sharedRenderer;
}

void CCGLRenderer::purgeSharedRenderer() {
    delete s_sharedRenderer;
    s_sharedRenderer = nullptr;
}

bool CCGLRenderer::init(int width, int height, CCPlatformWindow* window, std::string* error) {
    m_context.reset(CCGLContext::create(width, height, error, window));
    if (!m_context) return false;
    m_programs = std::make_unique<CCGLProgramDriver>();
    m_uploader = std::make_unique<CCGLTextureUploader>();
    m_labels = std::make_unique<CCLabelRasterizer>();
    CCTexture2D::setUploader(m_uploader.get());
    CCLabelTTF::setTextRenderer(m_labels.get());
    // Programs made before the context were only recorded: build them for real.
    switchProgramBackend(m_programs.get());
    CCDirector::sharedDirector()->setRenderer(this);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
}

CCGLRenderer::~CCGLRenderer() {
    if (!m_context) return;
    m_context->makeCurrent();
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRenderer() == this) director->setRenderer(nullptr);
    if (CCLabelTTF::getTextRenderer() == m_labels.get()) CCLabelTTF::setTextRenderer(nullptr);
    if (CCTexture2D::getUploader() == m_uploader.get()) CCTexture2D::setUploader(nullptr);
    // The driver's programs die with the context: the cache records them again.
    if (CCGLProgramBackend::current() == m_programs.get()) switchProgramBackend(nullptr);
    for (Target& t : m_targets) {
        glDeleteFramebuffers(1, &t.frameBuffer);
        glDeleteRenderbuffers(1, &t.depthStencil);
    }
}

int CCGLRenderer::getWidth() const {
    return m_context->getWidth();
}

int CCGLRenderer::getHeight() const {
    return m_context->getHeight();
}

// --- Frames and matrices ---

void CCGLRenderer::setProjectionForFrame() {
    CCDirector* director = CCDirector::sharedDirector();
    CCSize win = director->getWinSize();
    if (win.width <= 0 || win.height <= 0) win = CCSize(float(getWidth()), float(getHeight()));
    if (director->getProjection() == kCCDirectorProjection2D) {
        m_projection = CCGLMatrix::orthographic(0, win.width, 0, win.height, -1024, 1024);
    } else {
        // The engine's 3D projection: 60 degrees high, the eye where the design area fills it.
        float zeye = director->getZEye();
        m_projection = CCGLMatrix::perspective(60, win.width / win.height, 0.1f, zeye * 2) *
                       CCGLMatrix::lookAt(win.width / 2, win.height / 2, zeye, win.width / 2, win.height / 2,
                                          0, 0, 1, 0);
    }
}

void CCGLRenderer::beginFrame() {
    m_context->makeCurrent();
    m_context->bindFrameBuffer();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& vp = view->getViewPortRect();
    if (vp.size.width > 0 && vp.size.height > 0)
        glViewport(GLint(vp.origin.x), GLint(vp.origin.y), GLsizei(vp.size.width), GLsizei(vp.size.height));
    setProjectionForFrame();
    m_modelView.assign(1, CCGLMatrix());
    m_nodes.clear();
    m_stencilDepth = 0;
    m_drawCalls = 0;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CCGLRenderer::endFrame() {
    m_context->finishFrame();
}

void CCGLRenderer::pushNode(CCNode* node) {
    m_modelView.push_back(m_modelView.back());
    m_nodes.push_back(node);
}

void CCGLRenderer::popNode(CCNode*) {
    if (m_modelView.size() > 1) m_modelView.pop_back();
    if (!m_nodes.empty()) m_nodes.pop_back();
}

void CCGLRenderer::applyTransform(CCNode* node) {
    CCGLMatrix& top = m_modelView.back();
    top = top * CCGLMatrix::fromAffine(node->nodeToParentTransform(), node->getVertexZ());
    if (CCCamera* camera = node->getCameraIfCreated()) {
        // The camera looks at the node around its anchor point.
        const CCPoint& anchor = node->getAnchorPointInPoints();
        float ex, ey, ez, cx, cy, cz, ux, uy, uz;
        camera->getEyeXYZ(&ex, &ey, &ez);
        camera->getCenterXYZ(&cx, &cy, &cz);
        camera->getUpXYZ(&ux, &uy, &uz);
        top = top * CCGLMatrix::translation(anchor.x, anchor.y, 0) *
              CCGLMatrix::lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz) *
              CCGLMatrix::translation(-anchor.x, -anchor.y, 0);
    }
}

// --- Drawing ---

CCGLProgram* CCGLRenderer::programFor(CCTexture2D* texture) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    if (!texture) return cache->programForKey(kCCShader_PositionColor);
    if (m_drawingStencil && m_alphaThreshold < 1) {
        CCGLProgram* p = cache->programForKey(kCCShader_PositionTextureColorAlphaTest);
        if (p)
            p->setUniformLocationWith1f(p->getUniformLocationForName(kCCUniformAlphaTestValue),
                                        m_alphaThreshold);
        return p;
    }
    return cache->programForKey(kCCShader_PositionTextureColor);
}

void CCGLRenderer::draw(const CCGLMatrix& mvp, CCTexture2D* texture, const ccBlendFunc& blend,
                        const ccV3F_C4B_T2F* vertices, unsigned int count, GLenum mode) {
    if (!vertices || count == 0) return;
    if (texture && !m_uploader->owns(texture->getName())) texture->reupload();  // made before the context
    if (texture && !texture->getName()) texture = nullptr;
    // A node with a program of its own draws with it, except into a clipping stencil, whose
    // alpha test needs the renderer's program.
    CCGLProgram* own = m_nodes.empty() || !m_nodes.back() ? nullptr : m_nodes.back()->getShaderProgram();
    CCGLProgram* program = own && own->isLinked() && !m_drawingStencil ? own : programFor(texture);
    if (!program || !program->isLinked()) return;
    program->use();
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix),
                                             const_cast<GLfloat*>(mvp.m), 1);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->getName());
    }
    if (blend.src == GL_ONE && blend.dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
    applyScissor();
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    const char* base = reinterpret_cast<const char*>(vertices);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, vertices));
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccV3F_C4B_T2F, colors));
    if (texture) {
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
        glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(ccV3F_C4B_T2F, texCoords));
    } else {
        glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    }
    glDrawArrays(mode, 0, GLsizei(count));
    ++m_drawCalls;
}

void CCGLRenderer::drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend,
                                 const ccV3F_C4B_T2F* vertices, unsigned int count, GLenum mode) {
    draw(m_projection * m_modelView.back(), texture, blend, vertices, count, mode);
}

void CCGLRenderer::drawQuads(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                             unsigned int count) {
    if (!quads || count == 0) return;
    m_scratch.resize(size_t(count) * 6);
    for (unsigned int i = 0; i < count; ++i) {
        const ccV3F_C4B_T2F_Quad& q = quads[i];
        ccV3F_C4B_T2F* t = &m_scratch[size_t(i) * 6];
        t[0] = q.bl, t[1] = q.br, t[2] = q.tl;
        t[3] = q.tl, t[4] = q.br, t[5] = q.tr;
    }
    draw(m_projection * m_modelView.back(), texture, blend, m_scratch.data(), count * 6, GL_TRIANGLES);
}

void CCGLRenderer::applyScissor() {
    // The view's scissor box holds for the frame itself; render textures draw unclipped.
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (m_targets.empty() && view->isScissorEnabled()) {
        const CCRect& b = view->getScissorBoxInPixels();
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(b.origin.x), GLint(b.origin.y), GLsizei(std::max(0.0f, b.size.width)),
                  GLsizei(std::max(0.0f, b.size.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// --- Stencil clipping ---

void CCGLRenderer::fillStencil(GLenum op) {
    // A rectangle over the whole target sets this clip's bit everywhere.
    const ccV3F_C4B_T2F corners[4] = {{{-1, -1, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{1, -1, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{-1, 1, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{1, 1, 0}, {255, 255, 255, 255}, {0, 0}}};
    glStencilOp(op, GL_KEEP, GL_KEEP);
    draw(CCGLMatrix(), nullptr, kCCBlendFuncDisable, corners, 4, GL_TRIANGLE_STRIP);
}

void CCGLRenderer::beginStencil(float alphaThreshold, bool inverted) {
    if (m_stencilDepth >= kStencilBits) {
        CCLogLevel(LogLevel::Warning,
                   "CCGLRenderer: clipping nodes nest deeper than the stencil; not clipped");
        ++m_stencilDepth;
        return;
    }
    GLuint bit = 1u << m_stencilDepth;
    ++m_stencilDepth;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    // Every fragment fails the test, so nothing reaches the colours; the fail operation writes the bit.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    fillStencil(inverted ? GL_REPLACE : GL_ZERO);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    m_drawingStencil = true;
    m_alphaThreshold = alphaThreshold;
}

void CCGLRenderer::endStencil() {
    m_drawingStencil = false;
    m_alphaThreshold = 1;
    applyStencilTest();
}

void CCGLRenderer::applyStencilTest() {
    unsigned int depth = std::min(m_stencilDepth, kStencilBits);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Shown where every open clip's bit is set.
    GLuint bits = (1u << depth) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void CCGLRenderer::popStencil() {
    if (m_stencilDepth == 0) return;
    --m_stencilDepth;
    glStencilMask(0xff);
    applyStencilTest();
}

// --- Render targets ---

void CCGLRenderer::beginTarget(CCTexture2D* texture, int width, int height) {
    if (!texture || width <= 0 || height <= 0) return;
    if (!m_uploader->owns(texture->getName())) texture->reupload();
    Target t{0, 0, width, height, m_projection, m_modelView, m_stencilDepth};
    glGenFramebuffers(1, &t.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    glGenRenderbuffers(1, &t.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        CCLogLevel(LogLevel::Warning, "CCGLRenderer: the render texture's frame buffer is incomplete");
    m_targets.push_back(t);
    glViewport(0, 0, width, height);
    // Points map to the texture's pixels from its bottom-left corner.
    m_projection = CCGLMatrix::orthographic(0, float(width), 0, float(height), -1024, 1024);
    m_modelView.push_back(m_modelView.back());
    m_stencilDepth = 0;
    glDisable(GL_STENCIL_TEST);
}

void CCGLRenderer::clearTarget(const ccColor4F& color, float depth, int stencil) {
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xff);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearDepthf(depth);
    glClearStencil(stencil);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CCGLRenderer::endTarget(std::vector<unsigned char>* pixels) {
    if (m_targets.empty()) return;
    Target t = m_targets.back();
    if (pixels) readPixels(t.width, t.height, *pixels);
    m_targets.pop_back();
    glDeleteFramebuffers(1, &t.frameBuffer);
    glDeleteRenderbuffers(1, &t.depthStencil);
    m_projection = t.projection;
    m_modelView = t.modelView;
    m_stencilDepth = t.stencilDepth;
    if (m_targets.empty()) {
        m_context->bindFrameBuffer();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        const CCRect& vp = view->getViewPortRect();
        if (vp.size.width > 0 && vp.size.height > 0)
            glViewport(GLint(vp.origin.x), GLint(vp.origin.y), GLsizei(vp.size.width),
                       GLsizei(vp.size.height));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_targets.back().frameBuffer);
        glViewport(0, 0, m_targets.back().width, m_targets.back().height);
    }
    applyStencilTest();
}

bool CCGLRenderer::readPixels(int width, int height, std::vector<unsigned char>& pixels) {
    std::vector<unsigned char> rows(size_t(width) * height * 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first: turned over in place, so a frame is held once.
    const size_t stride = size_t(width) * 4;
    std::vector<unsigned char> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = &rows[size_t(y) * stride];
        unsigned char* bottom = &rows[size_t(height - 1 - y) * stride];
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    pixels.swap(rows);
    return true;
}

bool CCGLRenderer::readTarget(CCTexture2D* texture, int width, int height, std::vector<unsigned char>& pixels) {
    if (!texture || width <= 0 || height <= 0 || !m_uploader->owns(texture->getName())) return false;
    m_context->makeCurrent();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    bool read = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                readPixels(width, height, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &frameBuffer);
    return read;
}

bool CCGLRenderer::readFrame(std::vector<unsigned char>& pixels, int& width, int& height) {
    if (!m_targets.empty()) return false;
    m_context->makeCurrent();
    m_context->bindFrameBuffer();
    width = getWidth(), height = getHeight();
    return readPixels(width, height, pixels);
}

NS_CC_END
