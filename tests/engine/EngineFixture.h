// Shared test fixture: a fresh director with a running scene, stepped at 60 frames a second.
#pragma once

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Director::instance().end();
        fl::Director::instance().setFrameSize({1024, 768});
        fl::Director::instance().setDesignResolutionSize({1024, 768});
        fl::Log::setEcho(false);
        fl::Log::clear();
        scene = fl::Scene::create();
        fl::Director::instance().runWithScene(scene);
        driver.frames(1); // the scene starts running at the first frame boundary
    }
    void TearDown() override { fl::Director::instance().end(); }

    fl::HeadlessDriver driver;
    fl::Scene* scene = nullptr;
};
