/*
 * Draws the scene graph's triangles, stencil clips and render textures with OpenGL ES 2, touching
 * just the parts of a frame that changed where it can. Draw and clip calls after beginFrame are
 * recorded with a copy of their vertices; endFrame compares them with the commands of the frame on
 * show and replays them over the whole frame, in a few boxes, or not at all. Opening a render
 * texture replays what is recorded so far, and the rest of that frame goes to GL at once. Both
 * ways end in the same helpers: draw, startStencil, stopStencil and dropStencil.
 */
#include "renderer/CCGLRenderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <climits>
#include <cmath>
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
// The separate boxes a changed frame is drawn again in, at most.
constexpr size_t kMostBoxes = 4;
// Changes of texture, blend or program between draws that the rasteriser bins before it is
// flushed, at most (see noteStateChange).
constexpr unsigned int kStateChangesPerFlush = 16;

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

// The old renderer goes first, since its destructor unhooks the uploader, text renderer and
// program backend that init is about to install. Returns null when no context can be made;
// sharedRenderer() is then null too.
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
    // Deleting null does nothing, so this may be called when no renderer was started.
    delete s_sharedRenderer;
    s_sharedRenderer = nullptr;
}

// The context has to exist before anything else, as the programs built below need a current GL
// driver. On failure m_context stays null and the engine's hooks are untouched, which is why the
// destructor returns early in that case.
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
    const size_t released = CCGLContext::releaseDriverStartupPages();
    CCLogLevel(LogLevel::Debug, "CCGLRenderer: %zu KB of the driver's start-up pages let go", released);
    CCDirector::sharedDirector()->setRenderer(this);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
}

CCGLRenderer::~CCGLRenderer() {
    if (!m_context) return;
    // The GL deletions below act on the current context, so this one is made current first.
    m_context->makeCurrent();
    CCDirector* director = CCDirector::sharedDirector();
    // Each hook is cleared just when it still points at this renderer's own object; one installed
    // by somebody else since then stays in place.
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
    // Before a design size is set the frame's own size stands in. It also keeps a zero height out
    // of the aspect ratio below.
    if (win.width <= 0 || win.height <= 0) win = CCSize(float(getWidth()), float(getHeight()));
    if (director->getProjection() == kCCDirectorProjection2D) {
        m_projection = CCGLMatrix::orthographic(0, win.width, 0, win.height, -1024, 1024);
    } else {
        // The engine's 3D projection: 60 degrees high, the eye where the design area fills it.
        float zeye = director->getZEye();
        // The eye stands zeye in front of the plane z = 0, looking at the centre of the design
        // area. With the far plane at twice that distance, the plane lies halfway into the visible
        // depth.
        m_projection = CCGLMatrix::perspective(60, win.width / win.height, 0.1f, zeye * 2) *
                       CCGLMatrix::lookAt(win.width / 2, win.height / 2, zeye, win.width / 2, win.height / 2,
                                          0, 0, 1, 0);
    }
}

// Starts the matrix stack with one identity matrix and empties the command and vertex lists.
// Nothing reaches GL here while recording: the clear and the draws wait for replay, so that an
// unchanged frame can be skipped altogether.
void CCGLRenderer::beginFrame() {
    setProjectionForFrame();
    m_modelView.assign(1, CCGLMatrix());
    m_nodes.clear();
    m_commands.clear();
    m_vertices.clear();
    // A frame begun inside a render texture (never the director's) is drawn as it comes.
    m_recording = m_targets.empty();
    if (!m_recording) startDrawing(nullptr);
}

// Sets up the frame buffer and resets the per-frame state that draw and the stencil methods rely
// on. It runs once per replay, so a frame drawn in three boxes comes through here three times.
void CCGLRenderer::startDrawing(const Box* clip) {
    m_context->makeCurrent();
    m_context->bindFrameBuffer();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& vp = view->getViewPortRect();
    if (vp.size.width > 0 && vp.size.height > 0)
        glViewport(GLint(vp.origin.x), GLint(vp.origin.y), GLsizei(vp.size.width), GLsizei(vp.size.height));
    m_stencilDepth = 0;
    m_drawingStencil = false;
    m_alphaThreshold = 1;
    m_drawCalls = 0;
    m_stateChanges = 0;
    // With no last draw on record, the first draw counts as a state change.
    m_lastDraw = LastDraw();
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the stencil mask, and a clip of the previous pass may have left it closed.
    glStencilMask(0xff);
    if (clip) {
        // glClear obeys the scissor box too: the clear below wipes the changed box alone, and the
        // pixels around it stay from the last frame.
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Sends the recorded commands to GL in their order. The whole list runs even for a small box,
// because everything that overlaps the box has to be blended again from the clear colour up;
// m_clip makes applyScissor cut each draw to the box.
void CCGLRenderer::replay(const Box* clip) {
    m_clip = clip;
    startDrawing(clip);
    for (const Command& c : m_commands) {
        switch (c.kind) {
            case Command::kDraw:
                // submit records no empty draw, so there is a vertex at c.first to point to.
                draw(c.mvp, c.own, c.texture, c.blend, &m_vertices[c.first], c.count, c.mode, c.scissor);
                break;
            case Command::kBeginStencil:
                startStencil(c.alphaThreshold, c.inverted, c.scissor);
                break;
            case Command::kEndStencil:
                stopStencil();
                break;
            case Command::kPopStencil:
                dropStencil();
                break;
        }
    }
    m_clip = nullptr;
}

// Ends the recording early, for callers that need GL to be up to date in the middle of a frame.
// After it, submit and the stencil calls go straight to GL until the next beginFrame.
void CCGLRenderer::stopRecording() {
    if (!m_recording) return;
    m_recording = false;
    replay(nullptr);
    // What the frame buffer holds at the end is no longer the kept commands alone.
    m_shownValid = false;
}

// Picks the cheapest way to get the frame shown: nothing, some boxes, or the whole. Partial
// drawing rests on the frame buffer still holding the last frame, which m_shownValid and the key
// vouch for together.
void CCGLRenderer::endFrame() {
    // A render texture was opened during the frame, so its draws have reached GL already. The
    // command list is not the full frame, and the next one is drawn whole.
    if (!m_recording) {
        m_shownValid = false;
        ++m_frameCounts.whole;
        m_context->finishFrame();
        return;
    }
    m_recording = false;
    m_key = frameKey();
    std::vector<Box>& boxes = m_boxes;
    // The order matters: changedBoxes reads m_key and the shown commands, which mean something
    // just when the two tests before it hold.
    const bool inPart = m_shownValid && m_key == m_shownKey && changedBoxes(boxes);
    if (inPart && boxes.empty()) {
        // The frame buffer and the window hold this frame already.
        ++m_frameCounts.unchanged;
        m_drawCalls = m_shownDrawCalls;
        return;
    }
    if (inPart) {
        for (const Box& box : boxes) replay(&box);
    } else {
        replay(nullptr);
    }
    // The lists trade places instead of being copied. The older pair is emptied by the next
    // beginFrame and keeps its memory for reuse.
    m_shownCommands.swap(m_commands);
    m_shownVertices.swap(m_vertices);
    // Drawing handed the matrices on: the programs' count is taken after it.
    m_shownKey = frameKey();
    m_shownValid = true;
    m_shownDrawCalls = m_drawCalls;
    if (inPart) {
        ++m_frameCounts.partial;
        for (const Box& box : boxes) {
            // A box holds two corners, with x1 and y1 just outside it, while the region wants a
            // corner and a size: x 98 to 202 becomes 98 and 104.
            const GLint region[4] = {box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
            m_context->finishFrame(region);
        }
    } else {
        ++m_frameCounts.whole;
        m_context->finishFrame();
    }
}

bool CCGLRenderer::Scissor::operator==(const Scissor& o) const {
    // The box of a switched-off scissor has no effect, so two such scissors are equal whatever
    // their boxes hold.
    if (enabled != o.enabled) return false;
    return !enabled || std::memcmp(box, o.box, sizeof box) == 0;
}

bool CCGLRenderer::FrameKey::operator==(const FrameKey& o) const {
    return std::memcmp(viewport, o.viewport, sizeof viewport) == 0 && clear.r == o.clear.r &&
           clear.g == o.clear.g && clear.b == o.clear.b && clear.a == o.clear.a && textures == o.textures &&
           programs == o.programs && targets == o.targets;
}

// Gathers what can change the picture without changing a command: the viewport, the clear colour,
// texture contents, uniform values and render textures drawn. If one of them differs from the
// shown frame, comparing commands proves nothing and the frame is drawn whole.
CCGLRenderer::FrameKey CCGLRenderer::frameKey() const {
    FrameKey key;
    const CCRect& vp = CCEGLView::sharedOpenGLView()->getViewPortRect();
    if (vp.size.width > 0 && vp.size.height > 0) {
        key.viewport[0] = GLint(vp.origin.x), key.viewport[1] = GLint(vp.origin.y);
        key.viewport[2] = GLint(vp.size.width), key.viewport[3] = GLint(vp.size.height);
    } else {
        key.viewport[2] = getWidth(), key.viewport[3] = getHeight();
    }
    key.clear = m_clearColor;
    key.textures = m_uploader->changes();
    key.programs = m_programs->changes();
    key.targets = m_targetsDrawn;
    return key;
}

// Compares a command of this frame with one of the shown frame, vertices included. Textures and
// programs are compared by name and pointer; changes inside them are caught by the counters in the
// key. Position in the vertex list is left out, since an earlier insertion shifts it without
// changing the draw. Matrices and vertices are compared as bytes, so 0 and -0 differ, which costs
// no more than a needless redraw.
bool CCGLRenderer::sameCommand(size_t mine, size_t shown) const {
    const Command& a = m_commands[mine];
    const Command& b = m_shownCommands[shown];
    if (a.kind != b.kind || a.inverted != b.inverted || a.mode != b.mode || a.alphaThreshold != b.alphaThreshold ||
        a.texture != b.texture || a.own != b.own || a.blend.src != b.blend.src || a.blend.dst != b.blend.dst ||
        !(a.scissor == b.scissor) || a.count != b.count || std::memcmp(a.mvp.m, b.mvp.m, sizeof a.mvp.m) != 0)
        return false;
    return a.count == 0 ||
           std::memcmp(&m_vertices[a.first], &m_shownVertices[b.first], sizeof(ccV3F_C4B_T2F) * a.count) == 0;
}

// Projects a command's vertices to pixels and adds the box around them to the list. False means
// that no box can be given, and the caller then draws the whole frame. True with nothing added
// means that the command shows no pixels.
bool CCGLRenderer::addCommandBox(const Command& c, const std::vector<ccV3F_C4B_T2F>& vertices,
                                 std::vector<Box>& boxes) const {
    // Clips change what every later draw shows: a frame whose clips differ is drawn whole.
    if (c.kind != Command::kDraw) return false;
    const GLint* vp = m_key.viewport;
    const float* m = c.mvp.m;
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    for (unsigned int i = 0; i < c.count; ++i) {
        const ccVertex3F& v = vertices[c.first + i].vertices;
        const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        // Behind the eye or at infinity: where it lands on the screen is not a box.
        if (!(w > 1e-6f)) return false;
        const float x = (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w;
        const float y = (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        // Clip coordinates run from -1 to 1 across the viewport: with an origin of 0 and a width
        // of 960, x = 0 lands on pixel 480 and x = 0.5 on 720.
        const float px = float(vp[0]) + (x * 0.5f + 0.5f) * float(vp[2]);
        const float py = float(vp[1]) + (y * 0.5f + 0.5f) * float(vp[3]);
        left = std::min(left, px), right = std::max(right, px);
        bottom = std::min(bottom, py), top = std::max(top, py);
    }
    if (c.count == 0) return true;
    // A pixel of margin and more for the filtering at the edges.
    const float limit = float(1 << 24);
    // Rounded outwards, then widened by two pixels: a shape from 100.4 to 199.2 gives 98 to 202.
    Box b{int(std::floor(std::max(left, -limit))) - 2, int(std::floor(std::max(bottom, -limit))) - 2,
          int(std::ceil(std::min(right, limit))) + 2, int(std::ceil(std::min(top, limit))) + 2};
    // The draw was cut to its scissor box, so pixels outside that box cannot have changed.
    if (c.scissor.enabled) {
        b.x0 = std::max(b.x0, c.scissor.box[0]), b.y0 = std::max(b.y0, c.scissor.box[1]);
        b.x1 = std::min(b.x1, c.scissor.box[0] + c.scissor.box[2]);
        b.y1 = std::min(b.y1, c.scissor.box[1] + c.scissor.box[3]);
    }
    b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, getWidth()), b.y1 = std::min(b.y1, getHeight());
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return true;  // off the frame: no pixel changes
    addBox(boxes, b);
    return true;
}

// Keeps the boxes of the list apart from each other, so no pixel is drawn twice and changedBoxes
// can add up their areas. The box is taken by value because it grows as it swallows others.
void CCGLRenderer::addBox(std::vector<Box>& boxes, Box b) {
    // Boxes that meet become one, and so on until none meets another.
    for (size_t i = 0; i < boxes.size();) {
        const Box& o = boxes[i];
        // Boxes that merely touch count as meeting: 0 to 10 and 10 to 20 become 0 to 20.
        if (b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1) {
            b.x0 = std::min(b.x0, o.x0), b.y0 = std::min(b.y0, o.y0);
            b.x1 = std::max(b.x1, o.x1), b.y1 = std::max(b.y1, o.y1);
            boxes.erase(boxes.begin() + long(i));
            // The grown box may now reach one that was passed over before, so the search starts
            // again.
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(b);
}

// Finds where this frame differs from the shown one. True with an empty list means that nothing
// differs; false means that drawing the whole frame is needed or cheaper.
bool CCGLRenderer::changedBoxes(std::vector<Box>& boxes) const {
    const size_t n = m_commands.size(), m = m_shownCommands.size();
    boxes.clear();
    if (n == m) {
        // The same commands in the same order apart from some: only those that differ count (a
        // clip alike in both marks the same pixels outside what changed).
        for (size_t i = 0; i < n; ++i) {
            if (sameCommand(i, i)) continue;
            // Both places count, the new and the old: a sprite that moved has to be drawn where it
            // is now and wiped from where it was.
            if (!addCommandBox(m_commands[i], m_vertices, boxes) ||
                !addCommandBox(m_shownCommands[i], m_shownVertices, boxes))
                return false;
        }
    } else {
        // The draws alike at the start and at the end of both frames; those between differ.
        size_t head = 0;
        while (head < n && head < m && sameCommand(head, head)) ++head;
        // The tail stops short of what the head took, so no command is matched twice. With 10
        // commands shown and one new one inserted at index 4, the head is 4 and the tail 6: just
        // the new command 4 lies between, and no shown one.
        size_t tail = 0;
        while (tail < n - head && tail < m - head && sameCommand(n - 1 - tail, m - 1 - tail)) ++tail;
        for (size_t i = head; i < n - tail; ++i)
            if (!addCommandBox(m_commands[i], m_vertices, boxes)) return false;
        for (size_t i = head; i < m - tail; ++i)
            if (!addCommandBox(m_shownCommands[i], m_shownVertices, boxes)) return false;
    }
    // Each box draws the frame's commands again: beyond a few they are drawn as one.
    if (boxes.size() > kMostBoxes) {
        // The union may cover pixels that did not change. That is harmless, as all commands are
        // replayed inside it.
        Box all = boxes.front();
        for (const Box& b : boxes) {
            all.x0 = std::min(all.x0, b.x0), all.y0 = std::min(all.y0, b.y0);
            all.x1 = std::max(all.x1, b.x1), all.y1 = std::max(all.y1, b.y1);
        }
        boxes.assign(1, all);
    }
    // Boxes over most of the frame cost as much as the whole.
    long area = 0;
    for (const Box& b : boxes) area += long(b.x1 - b.x0) * long(b.y1 - b.y0);
    // In part as long as the boxes cover half the frame or less: at 960 by 640 that is 307200 of
    // 614400 pixels.
    return area * 2 <= long(getWidth()) * long(getHeight());
}

// The node starts with a copy of its parent's matrix, which applyTransform then multiplies in
// place, and popNode brings the parent's back. Pushes and pops have to pair up. The node pushed
// last also decides the program, through ownProgram.
void CCGLRenderer::pushNode(CCNode* node) {
    m_modelView.push_back(m_modelView.back());
    m_nodes.push_back(node);
}

void CCGLRenderer::popNode(CCNode*) {
    // The bottom matrix stays, so that back() remains valid even after a pop too many.
    if (m_modelView.size() > 1) m_modelView.pop_back();
    if (!m_nodes.empty()) m_nodes.pop_back();
}

void CCGLRenderer::applyTransform(CCNode* node) {
    CCGLMatrix& top = m_modelView.back();
    // The node's transform goes on the right: it acts on the vertices first, then the parents'
    // transforms.
    top = top * CCGLMatrix::fromAffine(node->nodeToParentTransform(), node->getVertexZ());
    if (CCCamera* camera = node->getCameraIfCreated()) {
        // The camera looks at the node around its anchor point.
        const CCPoint& anchor = node->getAnchorPointInPoints();
        float ex, ey, ez, cx, cy, cz, ux, uy, uz;
        camera->getEyeXYZ(&ex, &ey, &ez);
        camera->getCenterXYZ(&cx, &cy, &cz);
        camera->getUpXYZ(&ux, &uy, &uz);
        // Read from right to left: the anchor point is moved to the origin, the camera's view is
        // applied there, and the result is moved back.
        top = top * CCGLMatrix::translation(anchor.x, anchor.y, 0) *
              CCGLMatrix::lookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz) *
              CCGLMatrix::translation(-anchor.x, -anchor.y, 0);
    }
}

// --- Drawing ---

CCGLProgram* CCGLRenderer::ownProgram() const {
    // Null when no node is open, or when the node has no program; draw then falls back to
    // programFor.
    return m_nodes.empty() || !m_nodes.back() ? nullptr : m_nodes.back()->getShaderProgram();
}

// Chooses a built-in program: plain colour without a texture, texture times colour with one, and
// the alpha-tested one while a clip's shape is drawn with a threshold below 1. There the
// transparent texels are discarded and leave no mark in the stencil. The result may be null, which
// draw checks.
CCGLProgram* CCGLRenderer::programFor(GLuint texture) {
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

// The single way in for geometry: it draws at once, or stores a command when recording. Whatever
// could change before the replay is settled here, namely the matrix, the program, the texture name
// and the scissor.
void CCGLRenderer::submit(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F* vertices,
                          unsigned int count, GLenum mode) {
    if (!vertices || count == 0) return;
    if (texture && !m_uploader->owns(texture->getName())) texture->reupload();  // made before the context
    // Read after the upload above, so that the name is the one the uploader knows.
    const GLuint name = texture ? texture->getName() : 0;
    // Projection and model view are joined now, because the stack has moved on by the time a
    // command is replayed.
    const CCGLMatrix mvp = m_projection * m_modelView.back();
    if (!m_recording) {
        draw(mvp, ownProgram(), name, blend, vertices, count, mode, viewScissor());
        return;
    }
    Command c;
    c.kind = Command::kDraw;
    c.mode = mode;
    c.mvp = mvp;
    c.texture = name;
    c.own = ownProgram();
    c.blend = blend;
    c.scissor = viewScissor();
    // An index and not a pointer, because the list moves in memory as it grows.
    c.first = m_vertices.size();
    c.count = count;
    // Copied, since the caller may reuse its array straight away, as drawQuads does with
    // m_scratch.
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    m_commands.push_back(c);
}

// Makes one GL draw call and sets the state it depends on itself, apart from the stencil test and
// the viewport. A draw without a linked program is dropped and not counted.
void CCGLRenderer::draw(const CCGLMatrix& mvp, CCGLProgram* own, GLuint texture, const ccBlendFunc& blend,
                        const ccV3F_C4B_T2F* vertices, unsigned int count, GLenum mode, const Scissor& scissor) {
    if (!vertices || count == 0) return;
    // A node with a program of its own draws with it, except into a clipping stencil, whose
    // alpha test needs the renderer's program.
    CCGLProgram* program = own && own->isLinked() && !m_drawingStencil ? own : programFor(texture);
    if (!program || !program->isLinked()) return;
    // Comes before the new state is set, so that a flush sends off the earlier draws.
    noteStateChange(program, texture, blend);
    program->use();
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix),
                                             const_cast<GLfloat*>(mvp.m), 1);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // One times the source plus zero times the target is a plain overwrite, so blending can be off
    // with the same result.
    if (blend.src == GL_ONE && blend.dst == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
    applyScissor(scissor);
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    const char* base = reinterpret_cast<const char*>(vertices);
    // With no buffer bound, the attribute pointers below are addresses in ordinary memory. GL
    // reads the vertices during glDrawArrays, so the array has to live just that long.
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
        // Left enabled, the attribute would still point at the vertices of an earlier draw, which
        // may be gone.
        glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    }
    glDrawArrays(mode, 0, GLsizei(count));
    ++m_drawCalls;
}

// Counts the draws whose program, texture or blend differs from the draw before. Textures A, A, B,
// B, A make three changes; the sixteenth change flushes and starts the count again.
void CCGLRenderer::noteStateChange(CCGLProgram* program, GLuint texture, const ccBlendFunc& blend) {
    const LastDraw now{true, program, texture, blend.src, blend.dst};
    if (m_lastDraw.valid && now.program == m_lastDraw.program && now.texture == m_lastDraw.texture &&
        now.src == m_lastDraw.src && now.dst == m_lastDraw.dst)
        return;
    m_lastDraw = now;
    // The software rasteriser stores its whole state again (some 64 KB) in the binned commands at
    // each such change, and holds them until the commands are drawn: a frame of a few hundred
    // textures would bin tens of megabytes. Flushed every few changes, little is held at a time;
    // the pixels come out the same.
    if (++m_stateChanges < kStateChangesPerFlush) return;
    m_stateChanges = 0;
    glFlush();
}

void CCGLRenderer::drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend,
                                 const ccV3F_C4B_T2F* vertices, unsigned int count, GLenum mode) {
    submit(texture, blend, vertices, count, mode);
}

void CCGLRenderer::drawQuads(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                             unsigned int count) {
    if (!quads || count == 0) return;
    // Each quad becomes two triangles that share the edge from br to tl, so 3 quads give 18
    // vertices. The scratch array is a member so that its memory is kept from call to call.
    m_scratch.resize(size_t(count) * 6);
    for (unsigned int i = 0; i < count; ++i) {
        const ccV3F_C4B_T2F_Quad& q = quads[i];
        ccV3F_C4B_T2F* t = &m_scratch[size_t(i) * 6];
        t[0] = q.bl, t[1] = q.br, t[2] = q.tl;
        t[3] = q.tl, t[4] = q.br, t[5] = q.tr;
    }
    submit(texture, blend, m_scratch.data(), count * 6, GL_TRIANGLES);
}

CCGLRenderer::Scissor CCGLRenderer::viewScissor() const {
    // The view's scissor box holds for the frame itself; render textures draw unclipped.
    Scissor scissor;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (m_targets.empty() && view->isScissorEnabled()) {
        const CCRect& b = view->getScissorBoxInPixels();
        scissor.enabled = true;
        scissor.box[0] = GLint(b.origin.x), scissor.box[1] = GLint(b.origin.y);
        // GL refuses a negative scissor size, and the whole call would then be ignored.
        scissor.box[2] = GLint(std::max(0.0f, b.size.width)), scissor.box[3] = GLint(std::max(0.0f, b.size.height));
    }
    return scissor;
}

void CCGLRenderer::applyScissor(const Scissor& scissor) {
    if (m_clip) {
        // A frame drawn in part: only inside the box round what changed.
        Box b = *m_clip;
        if (scissor.enabled) {
            b.x0 = std::max(b.x0, scissor.box[0]), b.y0 = std::max(b.y0, scissor.box[1]);
            b.x1 = std::min(b.x1, scissor.box[0] + scissor.box[2]);
            b.y1 = std::min(b.y1, scissor.box[1] + scissor.box[3]);
        }
        glEnable(GL_SCISSOR_TEST);
        // The two boxes may not overlap at all. The size then becomes 0, and GL draws no pixel.
        glScissor(b.x0, b.y0, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
    } else if (scissor.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.box[0], scissor.box[1], scissor.box[2], scissor.box[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// --- Stencil clipping ---

void CCGLRenderer::fillStencil(GLenum op, const Scissor& scissor) {
    // A rectangle over the whole target sets this clip's bit everywhere.
    const ccV3F_C4B_T2F corners[4] = {{{-1, -1, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{1, -1, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{-1, 1, 0}, {255, 255, 255, 255}, {0, 0}},
                                      {{1, 1, 0}, {255, 255, 255, 255}, {0, 0}}};
    glStencilOp(op, GL_KEEP, GL_KEEP);
    draw(CCGLMatrix(), nullptr, 0, kCCBlendFuncDisable, corners, 4, GL_TRIANGLE_STRIP, scissor);
}

// A clip takes three calls in a fixed order: beginStencil, the draws of the clip's shape,
// endStencil, the draws to be clipped, then popStencil. Clips nest, each with a stencil bit of its
// own.
void CCGLRenderer::beginStencil(float alphaThreshold, bool inverted) {
    if (!m_recording) {
        startStencil(alphaThreshold, inverted, viewScissor());
        return;
    }
    Command c;
    c.kind = Command::kBeginStencil;
    c.alphaThreshold = alphaThreshold;
    c.inverted = inverted;
    c.scissor = viewScissor();
    m_commands.push_back(c);
}

void CCGLRenderer::startStencil(float alphaThreshold, bool inverted, const Scissor& scissor) {
    if (m_stencilDepth >= kStencilBits) {
        CCLogLevel(LogLevel::Warning,
                   "CCGLRenderer: clipping nodes nest deeper than the stencil; not clipped");
        // Counted all the same, so that the matching dropStencil takes off this level and not an
        // outer clip's.
        ++m_stencilDepth;
        return;
    }
    // The third nested clip starts at depth 2 and gets bit 4. The mask lets it write that bit
    // alone, so the outer clips' bits 1 and 2 survive the fill.
    GLuint bit = 1u << m_stencilDepth;
    ++m_stencilDepth;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    // Every fragment fails the test, so nothing reaches the colours; the fail operation writes the bit.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    // A normal clip starts with its bit cleared everywhere and the shape sets it; an inverted one
    // starts with it set and the shape clears it. Either way a set bit means visible afterwards,
    // so applyStencilTest needs no case for inversion.
    fillStencil(inverted ? GL_REPLACE : GL_ZERO, scissor);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    // Set after the fill. From here draw ignores the nodes' own programs, until stopStencil.
    m_drawingStencil = true;
    m_alphaThreshold = alphaThreshold;
}

void CCGLRenderer::endStencil() {
    if (m_recording) {
        Command c;
        c.kind = Command::kEndStencil;
        m_commands.push_back(c);
        return;
    }
    stopStencil();
}

// The shape is finished: draws go to the colours again, limited by the clips that are open.
void CCGLRenderer::stopStencil() {
    m_drawingStencil = false;
    m_alphaThreshold = 1;
    applyStencilTest();
}

void CCGLRenderer::applyStencilTest() {
    // Levels beyond the stencil's bits have none to test: depth 10 tests the same 8 bits as depth
    // 8.
    unsigned int depth = std::min(m_stencilDepth, kStencilBits);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Shown where every open clip's bit is set.
    GLuint bits = (1u << depth) - 1;
    glEnable(GL_STENCIL_TEST);
    // The clipped draws may read the stencil but not write it.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void CCGLRenderer::popStencil() {
    if (m_recording) {
        Command c;
        c.kind = Command::kPopStencil;
        m_commands.push_back(c);
        return;
    }
    dropStencil();
}

void CCGLRenderer::dropStencil() {
    if (m_stencilDepth == 0) return;
    // The dropped clip's bit stays in the buffer. The test no longer looks at it, and startStencil
    // fills it again before another clip at this depth uses it.
    --m_stencilDepth;
    // At depth 0 applyStencilTest returns before setting a mask, so the stencil is left writable;
    // with clips still open it closes the mask again.
    glStencilMask(0xff);
    applyStencilTest();
}

// --- Render targets ---

void CCGLRenderer::beginTarget(CCTexture2D* texture, int width, int height) {
    if (!texture || width <= 0 || height <= 0) return;
    // The frame's draws so far go into the frame buffer first, and the rest as they come.
    stopRecording();
    if (!m_uploader->owns(texture->getName())) texture->reupload();
    // Saved before the changes below, so that endTarget can restore the old state in one go.
    Target t{0, 0, width, height, m_projection, m_modelView, m_stencilDepth};
    glGenFramebuffers(1, &t.frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    glGenRenderbuffers(1, &t.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
    // One buffer serves as both depth and stencil, so clipping nodes work inside a render texture
    // too.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        CCLogLevel(LogLevel::Warning, "CCGLRenderer: the render texture's frame buffer is incomplete");
    // Pushed even when the frame buffer is incomplete, so that the matching endTarget finds its
    // entry.
    m_targets.push_back(t);
    glViewport(0, 0, width, height);
    // Points map to the texture's pixels from its bottom-left corner.
    m_projection = CCGLMatrix::orthographic(0, float(width), 0, float(height), -1024, 1024);
    m_modelView.push_back(m_modelView.back());
    // The outer clips' bits live in another stencil buffer. In here clipping begins again at the
    // first bit.
    m_stencilDepth = 0;
    glDisable(GL_STENCIL_TEST);
}

void CCGLRenderer::clearTarget(const ccColor4F& color, float depth, int stencil) {
    // glClear obeys the scissor and the stencil mask, so both are opened to reach the whole
    // target. The next draw sets its own scissor again.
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
    // The texture has new contents without an upload. This count makes the frame key differ, so a
    // frame that shows the texture with the same commands as before is still drawn again.
    ++m_targetsDrawn;
    // Has to come before the frame buffer is deleted, because the read takes from the one now
    // bound.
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
        // Back to the enclosing render texture, not to the frame.
        glBindFramebuffer(GL_FRAMEBUFFER, m_targets.back().frameBuffer);
        glViewport(0, 0, m_targets.back().width, m_targets.back().height);
    }
    // beginTarget switched the test off; the clips open around the target hold again from here.
    applyStencilTest();
}

// Reads the bound frame buffer as RGBA bytes, top row first. When the read fails it returns false
// and leaves pixels as it was.
bool CCGLRenderer::readPixels(int width, int height, std::vector<unsigned char>& pixels) {
    std::vector<unsigned char> rows(size_t(width) * height * 4);
    // Older errors are cleared away first, so that the check after the read tells of the read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first: turned over in place, so a frame is held once.
    const size_t stride = size_t(width) * 4;
    std::vector<unsigned char> row(stride);
    // Rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3 change
    // places, and the middle one stays.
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

// Reads a texture back through a temporary frame buffer, as OpenGL ES 2 has no call to read a
// texture directly. It may be called while a target is open, because the frame buffer bound before
// is bound again at the end.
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

// Reads what the frame buffer holds now. Commands still being recorded are not in it, so the
// picture of a frame is there after endFrame. Refused while a render texture is open, since
// binding the frame here would send that target's remaining draws to the wrong place.
bool CCGLRenderer::readFrame(std::vector<unsigned char>& pixels, int& width, int& height) {
    if (!m_targets.empty()) return false;
    m_context->makeCurrent();
    m_context->bindFrameBuffer();
    width = getWidth(), height = getHeight();
    return readPixels(width, height, pixels);
}

NS_CC_END
