// Per-frame cost of the engine's own work on a big scene: stepping actions and timers on 10,000
// nodes, and walking the tree into a draw list. Reported per node per frame.
#include "engine/action/Move.h"
#include "engine/action/Repeat.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

// Both benchmarks get their tree from buildScene, which restarts the shared Director and leaves
// the new scene running in it. One then times whole main loop steps over nodes that carry timers
// and actions; the other times only the building of a draw list from plain sprites, with no frame
// stepped. Each ends the Director when its timing is done, so the scene pointer must not be used
// after that.
class Ticker : public fl::Node {
public:
    int ticks = 0;
    void tick(float) { ++ticks; }
};

constexpr int kNodes = 10000;

fl::Scene* buildScene(bool withTimers, bool withActions) {
    fl::Director& d = fl::Director::instance();
    d.end();
    fl::Log::setEcho(false);
    fl::Scene* scene = fl::Scene::create();
    d.runWithScene(scene);
    d.mainLoop(1 / 60.0f);
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    fl::Texture* tex = fl::Texture::createFromPixels(32, 32, px, "bench");
    for (int i = 0; i < kNodes; ++i) {
        fl::Node* n;
        if (withTimers) {
            auto* t = new Ticker();
            t->autorelease();
            n = t;
        } else {
            n = fl::Sprite::createWithTexture(tex);
        }
        // Integer division sets the row: node 1234 lands at (234, 123).
        n->setPosition(float(i % 1000), float(i / 10));
        scene->addChild(n, i % 7);
        // The cast is valid because the same flag made this node a Ticker. At 1/60 s a step, 0.5 s
        // is about 30 frames between ticks.
        if (withTimers) n->schedule(static_cast<fl::SEL_SCHEDULE>(&Ticker::tick), 0.5f);
        // Repeating the two-second sequence forever keeps the action load constant however many
        // iterations run.
        if (withActions)
            n->runAction(fl::RepeatForever::create(fl::Sequence::createWithTwoActions(
                fl::MoveBy::create(1.0f, {10, 0}), fl::RotateBy::create(1.0f, 45))));
    }
    // Runs one frame with the full tree before any timing starts.
    d.mainLoop(1 / 60.0f);
    return scene;
}

void BM_UpdateActionsAndTimers(benchmark::State& state) {
    buildScene(true, true);
    for (auto _ : state) fl::Director::instance().mainLoop(1 / 60.0f);
    // Inverting the rate gives seconds per node per frame: a 2 ms frame over 10,000 nodes is 2e-7
    // s, or 200 ns.
    state.counters["ns_per_node_frame"] =
        benchmark::Counter(double(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fl::Director::instance().end();
}
BENCHMARK(BM_UpdateActionsAndTimers)->Unit(benchmark::kMillisecond);

void BM_DrawListTraversal(benchmark::State& state) {
    fl::Scene* scene = buildScene(false, false);
    fl::DrawList list;
    for (auto _ : state) {
        list.clear();
        fl::buildDrawList(scene, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["ns_per_node_frame"] =
        benchmark::Counter(double(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fl::Director::instance().end();
}
BENCHMARK(BM_DrawListTraversal)->Unit(benchmark::kMillisecond);

} // namespace
