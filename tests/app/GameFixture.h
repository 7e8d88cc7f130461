// Shared fixture for tests that run the real game headless: a fresh director, game state, settings
// store in a temporary folder, recording sound player and host, the real asset pack, and helpers to
// find nodes by picture and to touch the glass at design points.
#pragma once

#include "FreshFolder.h"
#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/automation/Dump.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Files.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/Settings.h"
#include "engine/transition/TransitionScene.h"
#include "platform/core/Host.h"
#include "platform/core/RecordingHost.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        fl::Director::instance().end();
        fl::Log::setEcho(false);
        fl::Log::clear();
        resetGameState();
        fl::Random::seed(1);
        dataDir = scratch / "data";
        std::filesystem::remove_all(dataDir); // a second SetUp in one test starts afresh
        std::filesystem::create_directories(dataDir);
        fl::Files::setWritableDirectory(dataDir.string());
        fl::Settings::instance().open(dataDir.string());
        fl::Files::setAssetDirectory(FLORIMBO_PACK_DIR);
        fl::TextureCache::instance().removeAllTextures();
        sound = std::make_shared<fl::RecordingSoundPlayer>();
        fl::SoundPlayer::setInstance(sound);
        host = std::make_shared<platform::RecordingHost>();
        platform::setHost(host);
    }
    void TearDown() override {
        fl::Director::instance().end();
        platform::setHost(nullptr);
    }
    /// Launches the game as the front end would, and runs the first frame.
    void launch() {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        driver.frames(1);
    }
    /// Shows a screen directly (as if navigated to) and runs one frame.
    void show(fl::Scene* s) {
        fl::Director& d = fl::Director::instance();
        if (d.runningScene()) d.replaceScene(s);
        else d.runWithScene(s);
        driver.frames(1);
    }
    std::string screen() const { return automation::runningScreenName(); }

    // --- touches at design points ---------------------------------------------------------------
    void down(float x, float y) { driver.touchDown(0, driver.designToView({x, y})); }
    void move(float x, float y) { driver.touchMove(0, driver.designToView({x, y})); }
    void up(float x, float y) { driver.touchUp(0, driver.designToView({x, y})); }
    void tap(float x, float y) {
        down(x, y);
        driver.frames(1);
        up(x, y);
    }
    void tapNode(const fl::Node* n) {
        const fl::Vec2 c = centre(n);
        tap(c.x, c.y);
    }
    void drag(fl::Vec2 from, fl::Vec2 to, double seconds) {
        int steps = std::max(1, int(seconds * 60 + 0.5));
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            driver.frames(1);
            float f = float(i) / steps;
            move(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
        }
        up(to.x, to.y);
    }

    // --- finding nodes ----------------------------------------------------------------------------
    static fl::Rect worldBox(const fl::Node* n) {
        fl::Size cs = n->contentSize();
        return n->nodeToWorldTransform().applyToRect({0, 0, cs.width, cs.height});
    }
    static fl::Vec2 centre(const fl::Rect& b) { return {b.midX(), b.midY()}; }
    /// The middle of the node's box, in window points.
    static fl::Vec2 centre(const fl::Node* n) { return centre(worldBox(n)); }
    static std::string imageOf(const fl::Node* n) {
        if (auto* s = dynamic_cast<const fl::Sprite*>(n)) return s->imageName();
        if (auto* m = dynamic_cast<const fl::MenuItemSprite*>(n)) return m->normalImage() ? m->normalImage()->imageName() : "";
        return {};
    }
    /// Every node under the running scene (the incoming one during a transition) showing the picture.
    std::vector<fl::Node*> allWithImage(const std::string& image) const {
        std::vector<fl::Node*> out;
        std::function<void(fl::Node*)> walk = [&](fl::Node* n) {
            if (imageOf(n) == image) out.push_back(n);
            for (fl::Node* c : n->children()) walk(c);
        };
        fl::Node* root = fl::Director::instance().runningScene();
        if (auto* t = dynamic_cast<fl::TransitionScene*>(root)) root = t->inScene();
        if (root) walk(root);
        return out;
    }
    fl::Node* withImage(const std::string& image) const {
        auto all = allWithImage(image);
        return all.empty() ? nullptr : all.front();
    }
    int hostCount(const std::string& line) const { return host->count(line); }
    int soundCount(const std::string& line) const {
        const auto& l = sound->logLines();
        return int(std::count(l.begin(), l.end(), line));
    }

    GameApplication app;
    fl::HeadlessDriver driver;
    std::shared_ptr<fl::RecordingSoundPlayer> sound;
    std::shared_ptr<platform::RecordingHost> host;
    fl_test::FreshFolder scratch{"game-test"}; // this test's own folder, removed at its end
    std::filesystem::path dataDir;
};
