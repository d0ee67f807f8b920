// Drawing one frame of a 500-sprite scene offscreen with OpenGL ES 2: separate sprites, and the
// same sprites in one batch node. Every frame turns each sprite by a degree, so that every frame is
// drawn whole (the renderer does not draw a frame that shows nothing new). glFinish makes each
// iteration wait for the pixels, and the times are real time. With QOR_BENCH_FRAMES
// set, the *Fixed variants draw exactly that many frames, for callgrind (bench/callgrind-counts).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "cocos2d.h"

USING_NS_CC;

namespace {

CCTexture2D* checkerTexture() {
    std::vector<unsigned char> rgba(32 * 32 * 4);
    for (int i = 0; i < 32 * 32; ++i) {
        bool on = ((i % 32) / 8 + (i / 32) / 8) % 2;
        unsigned char* p = &rgba[size_t(i) * 4];
        p[0] = on ? 230 : 40, p[1] = 120, p[2] = on ? 40 : 230, p[3] = 255;
    }
    auto* texture = new CCTexture2D();
    texture->initWithData(rgba.data(), kCCTexture2DPixelFormat_RGBA8888, 32, 32, CCSizeMake(32, 32));
    texture->autorelease();
    return texture;
}

void drawFrames(benchmark::State& state, bool batched) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(1024, 768);
    view->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    director->setClock(CCFixedClock::create());
    CCGLRenderer* renderer = CCGLRenderer::start(1024, 768);
    if (!renderer) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(30, 40, 60, 255)));
    CCTexture2D* texture = checkerTexture();
    CCNode* parent =
        batched ? static_cast<CCNode*>(CCSpriteBatchNode::createWithTexture(texture, 500)) : scene;
    if (batched) scene->addChild(parent);
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < 500; ++i) {
        CCSprite* s = CCSprite::createWithTexture(texture);
        sprites.push_back(s);
        s->setPosition(ccp(float(16 + (i * 37) % 992), float(16 + (i * 53) % 736)));
        s->setRotation(float(i % 90));
        s->setOpacity(GLubyte(128 + i % 128));
        parent->addChild(s, i % 7);
    }
    director->runWithScene(scene);
    director->mainLoop();
    for (auto _ : state) {
        for (CCSprite* s : sprites) s->setRotation(s->getRotation() + 1);
        director->mainLoop();
        glFinish();
    }
    state.counters["sprites"] = 500;
    state.counters["draw_calls"] = renderer->getDrawCalls();
    CCGLRenderer::purgeSharedRenderer();
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->pop();
}

void BM_Render500Sprites(benchmark::State& state) {
    drawFrames(state, false);
}
void BM_Render500SpritesBatched(benchmark::State& state) {
    drawFrames(state, true);
}

}  // namespace

BENCHMARK(BM_Render500Sprites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render500SpritesBatched)->Unit(benchmark::kMillisecond)->UseRealTime();

const int kFixedFrames = [] {
    const char* frames = std::getenv("QOR_BENCH_FRAMES");
    int n = frames ? std::atoi(frames) : 0;
    if (n > 0) {
        benchmark::RegisterBenchmark("BM_Render500SpritesFixed", BM_Render500Sprites)->Iterations(n);
        benchmark::RegisterBenchmark("BM_Render500SpritesBatchedFixed", BM_Render500SpritesBatched)->Iterations(n);
    }
    return n;
}();
