// Shared fixture of the action tests: a running scene, frame stepping at 1/60 s through the
// director's main loop, and a callback recorder.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Random.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fltest {

constexpr float kFrame = 1.0f / 60.0f;

/// Frames stepped by ActionTest::frames() since the test began (callbacks note it).
inline int g_frame = 0;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Director& d = fl::Director::instance();
        d.end();
        d.setDesignResolutionSize({1024, 768});
        fl::Random::seed(1);
        scene = fl::Scene::create();
        d.runWithScene(scene);
        d.mainLoop(0); // the scene takes over at the frame boundary
        g_frame = 0;
    }
    void TearDown() override { fl::Director::instance().end(); }

    /// A node in the running scene (actions on it are not paused).
    fl::Node* addNode(fl::Vec2 at = {}) {
        fl::Node* n = fl::Node::create();
        n->setPosition(at);
        scene->addChild(n);
        return n;
    }
    fl::Sprite* addSprite(fl::Vec2 at = {}) {
        fl::Sprite* s = fl::Sprite::create();
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++g_frame;
            fl::Director::instance().mainLoop(kFrame);
        }
    }

    fl::Scene* scene = nullptr;
};

/// A Ref whose member functions record what called them.
class Recorder : public fl::Ref {
public:
    static Recorder* create() {
        auto* r = new Recorder();
        r->autorelease();
        return r;
    }
    void call() { log.push_back("call@" + std::to_string(g_frame)); }
    void callN(fl::Ref* node) {
        nodes.push_back(node);
        log.push_back("N");
    }
    void callND(fl::Ref* node, void* data) {
        nodes.push_back(node);
        datas.push_back(data);
        log.push_back("ND");
    }
    void callO(fl::Ref* object) {
        objects.push_back(object);
        log.push_back("O");
    }
    std::vector<std::string> log;
    std::vector<fl::Ref*> nodes, objects;
    std::vector<void*> datas;
};

} // namespace fltest
