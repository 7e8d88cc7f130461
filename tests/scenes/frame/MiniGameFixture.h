// Helpers for the mini-game scene tests, over the game fixture: the running screen's game layer, how
// often a sound was started, the particle systems of a file, and the sprites of a picture that show.
#pragma once

#include "app/GameFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/transition/TransitionScene.h"

#include <string>
#include <vector>

class MiniGameTest : public GameTest {
protected:
    /// The game layer of the running screen (the incoming one during a transition), if it is a T.
    template <class T> T* layer() const {
        fl::Scene* s = fl::Director::instance().runningScene();
        if (auto* t = dynamic_cast<fl::TransitionScene*>(s)) s = t->inScene();
        if (!s) return nullptr;
        for (fl::Node* c : s->children())
            if (auto* l = dynamic_cast<T*>(c)) return l;
        return nullptr;
    }
    /// The transition running now ("" if none).
    std::string transition() const {
        auto* t = dynamic_cast<fl::TransitionScene*>(fl::Director::instance().runningScene());
        return t ? t->kindName() : "";
    }
    /// Times the effect was started, once or looped.
    int plays(const std::string& file) const {
        int n = 0;
        for (const std::string& l : sound->logLines())
            if (l.rfind("play " + file + " id=", 0) == 0 || l.rfind("loop " + file + " id=", 0) == 0) ++n;
        return n;
    }
    /// Play id of the last start of the effect (0 if never).
    unsigned lastId(const std::string& file) const {
        unsigned id = 0;
        for (const std::string& l : sound->logLines())
            if (l.rfind("play " + file + " id=", 0) == 0 || l.rfind("loop " + file + " id=", 0) == 0)
                id = unsigned(std::stoul(l.substr(l.rfind('=') + 1)));
        return id;
    }
    /// Every particle system of the running screen made from the file.
    std::vector<fl::ParticleSystem*> particles(const std::string& plist) const {
        std::vector<fl::ParticleSystem*> out;
        std::function<void(fl::Node*)> walk = [&](fl::Node* n) {
            if (auto* p = dynamic_cast<fl::ParticleSystem*>(n); p && p->plistFile() == plist)
                out.push_back(p);
            for (fl::Node* c : n->children())
                walk(c);
        };
        fl::Scene* s = fl::Director::instance().runningScene();
        if (auto* t = dynamic_cast<fl::TransitionScene*>(s)) s = t->inScene();
        if (s) walk(s);
        return out;
    }
    /// Visible sprites and menu items of the picture (an item's own picture sprites not counted again).
    int shown(const std::string& image) const {
        int n = 0;
        for (fl::Node* node : allWithImage(image))
            if (node->isVisible() && !dynamic_cast<fl::MenuItemSprite*>(node->parent())) ++n;
        return n;
    }
    /// Shows a scene holding only a bare layer, for trying shared pieces on; returns the layer.
    fl::Layer* showBareLayer() {
        fl::Scene* s = fl::Scene::create();
        fl::Layer* bare = fl::Layer::create();
        s->addChild(bare);
        show(s);
        return bare;
    }
    /// Leaves the running job by its back-to-levels button (true) or by the back key, and runs a frame.
    void leaveJob(bool button) {
        if (button)
            tap(70, 600);
        else
            driver.backKey();
        driver.frames(1);
    }
    static bool inWindow(fl::Vec2 p) { return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768; }

    /// The frame's back-to-levels button (window points): a child's tap there leaves the job.
    static constexpr fl::Rect kBackToLevels = {26, 545, 88, 110};
    /// Where a child's finger would touch the play: at least `margin` points inside the window, off
    /// the back-to-levels button.
    static bool reachable(fl::Vec2 p, float margin = 20) {
        return p.x > margin && p.x < 1024 - margin && p.y > margin && p.y < 768 - margin &&
               !kBackToLevels.containsPoint(p);
    }
};
