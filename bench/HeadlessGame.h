// A headless game for the benchmarks: a fresh director, game state, settings in a fresh temporary
// folder, the recording sound player and host, the real asset pack, and one screen running.
#pragma once

#include "FreshFolder.h"
#include "app/GameState.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Files.h"
#include "engine/media/SoundPlayer.h"
#include "engine/media/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Settings.h"
#include "platform/core/Host.h"
#include "platform/core/RecordingHost.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

struct HeadlessGame {
    fl::HeadlessDriver driver;
    std::string dataDir;
    /// Ready to run a screen; `makeScene` (if any) is built and run for two frames.
    explicit HeadlessGame(fl::Scene* (*makeScene)(), uint64_t seed = 1) {
        fl::Director::instance().end();
        fl::Log::setEcho(false);
        resetGameState();
        dataDir = freshFolder("florimbo-bench");
        fl::Files::setWritableDirectory(dataDir);
        fl::Settings::instance().open(dataDir);
        fl::Files::setAssetDirectory(FLORIMBO_PACK_DIR);
        fl::TextureCache::instance().removeAllTextures();
        fl::SoundPlayer::setInstance(std::make_shared<fl::RecordingSoundPlayer>());
        platform::setHost(std::make_shared<platform::RecordingHost>());
        fl::Random::seed(seed);
        if (!makeScene) return;
        fl::Director::instance().runWithScene(makeScene());
        driver.frames(2);
    }
    ~HeadlessGame() {
        fl::Director::instance().end();
        platform::setHost(nullptr);
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }
    template <class T> T* layer() const {
        for (fl::Node* c : fl::Director::instance().runningScene()->children())
            if (auto* v = dynamic_cast<T*>(c)) return v;
        return nullptr;
    }
};
