// One director frame over a tree of 2,000 nodes, 500 of them running actions. With
// QOR_BENCH_FRAMES set, BM_DirectorFrameFixed runs exactly that many frames, for counting
// instructions per frame with callgrind (bench/callgrind-counts).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cocos2d.h"

USING_NS_CC;

namespace {

void BM_DirectorFrame(benchmark::State& state) {
    CCDirector* director = CCDirector::sharedDirector();
    director->setClock(CCFixedClock::create());
    director->setAnimationInterval(1.0 / 30);
    CCScene* scene = CCScene::create();
    // 40 branches of 49 leaves: 2,000 nodes with the scene and the branches.
    int made = 1, running = 0;
    for (int b = 0; b < 40; ++b) {
        CCNode* branch = CCNode::create();
        branch->setPosition(ccp(b * 10.0f, 0));
        scene->addChild(branch, b % 3 - 1);
        ++made;
        for (int l = 0; l < 49 && made < 2000; ++l, ++made) {
            CCNodeRGBA* leaf = CCNodeRGBA::create();
            leaf->setPosition(ccp(l, b));
            branch->addChild(leaf, l % 5);
            if (running < 500 && l % 4 == 0) {
                CCActionInterval* move = CCMoveBy::create(1.0f, ccp(20, 0));
                leaf->runAction(CCRepeatForever::create(CCSequence::create(move, move->reverse(), nullptr)));
                ++running;
            }
        }
    }
    director->runWithScene(scene);
    director->mainLoop();
    for (auto _ : state) director->mainLoop();
    state.counters["nodes"] = made;
    state.counters["actions"] = running;
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_DirectorFrame)->Unit(benchmark::kMicrosecond);

const int kFixedFrames = [] {
    const char* frames = std::getenv("QOR_BENCH_FRAMES");
    int n = frames ? std::atoi(frames) : 0;
    if (n > 0) benchmark::RegisterBenchmark("BM_DirectorFrameFixed", BM_DirectorFrame)->Iterations(n);
    return n;
}();

}  // namespace
