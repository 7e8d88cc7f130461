// Shared fixture of the node-wrapper tests: a fresh director running an empty scene at 60 frames a
// second, a temporary asset folder of tiny PNG pictures, and taps delivered through the real touch
// dispatch in view pixels (origin top left) of the default 1024 x 768 window.
#pragma once

#include "FreshFolder.h"

#include "engine/base/Log.h"
#include "engine/media/Files.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

class NodeWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Director& d = fl::Director::instance();
        d.end();
        d.setFrameSize({1024, 768});
        d.setDesignResolutionSize({1024, 768});
        fl::Log::setEcho(false);
        fl::Log::clear();
        fl::TextureCache::instance().removeAllTextures();
        fl::SpriteFrameCache::instance().removeAll();
        previousAssets_ = fl::Files::assetDirectory();
        assets_ = fl_test::makeFreshFolder("zav");
        std::filesystem::create_directories(assets_);
        fl::Files::setAssetDirectory(assets_.string());
        scene = fl::Scene::create();
        d.runWithScene(scene);
        frame(); // the scene starts running at the first frame boundary
    }

    void TearDown() override {
        fl::Director::instance().end();
        fl::TextureCache::instance().removeAllTextures();
        fl::SpriteFrameCache::instance().removeAll();
        fl::Files::setAssetDirectory(previousAssets_);
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }

    /// Writes a w x h PNG of one colour into the asset folder under `name`.
    void picture(const std::string& name, int w, int h) {
        std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 200);
        std::string why;
        ASSERT_TRUE(fl::Texture::encodePngFile((assets_ / name).string(), w, h, rgba, why)) << why;
    }

    /// One frame of 1/60 s.
    void frame() { fl::Director::instance().mainLoop(1 / 60.f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    /// A finger down and up at a window point (origin bottom left), through the touch dispatcher.
    void tap(fl::Vec2 windowPoint) {
        fl::Vec2 view(windowPoint.x, 768 - windowPoint.y);
        auto* touch = new fl::Touch(++touchId_, view);
        fl::TouchDispatcher& td = fl::Director::instance().touchDispatcher();
        td.dispatch(fl::TouchDispatcher::Phase::Began, {touch});
        td.dispatch(fl::TouchDispatcher::Phase::Ended, {touch});
        touch->release();
    }

    /// Number of log lines containing the text.
    static int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : fl::Log::lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    fl::Scene* scene = nullptr;

private:
    std::filesystem::path assets_;
    std::string previousAssets_;
    int touchId_ = 0;
};
