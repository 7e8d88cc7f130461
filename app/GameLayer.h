// GameLayer: the skeleton every screen of the game follows, written once.
//
//   class Dust_View : public GameLayer<Dust_View> { ... };
//   fl::Scene* s = Dust_View::scene();
//
// Factory: allocate (members value-initialised: give every member a default), run the creation, hand
// the layer to the autorelease pool, or return null if creation failed. Scene factory: an empty scene
// holding the layer as its only child; every move to a screen builds a fresh one.
// Creation, in order: the base layer's initialisation; the back key on; touches on (or off until the
// intro calls the screen's own enabling method); the screen's early host requests; its node tree,
// actions and timers; the analytics screen report "Florimbo_" + class name; whether the host's
// promotion pop-up may show here.
// Touches: any one touch of the set, converted from view to GL coordinates and then into the layer's
// own space (the host's squeeze scales the scene), is stored in `location` and handed to the screen's
// onTouchBegan/Moved/Ended. Screens hit-test that point against the boxes of the layer's children
// (`boundingBox()`), and place dragged nodes at it; never against the raw touch. Back key: stop all sound effects and replace
// the running scene at once with the screen's parent (screens may override onBackKey); a screen
// that is already leaving ignores it.
#pragma once

#include "engine/media/SoundPlayer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/core/GoogleAnalytics.h"
#include "platform/core/demoClass.h"

#include <string>
#include <vector>

/// The parts of the skeleton that do not depend on the screen's class.
class GameLayerBase : public fl::Layer {
public:
    /// The last touch location in this layer's space (design points, origin bottom left, squeeze undone):
    /// the space of its children's bounding boxes.
    fl::Vec2 location;

    void touchesBegan(const std::vector<fl::Touch*>& touches) override;
    void touchesMoved(const std::vector<fl::Touch*>& touches) override;
    void touchesEnded(const std::vector<fl::Touch*>& touches) override;
    void touchesCancelled(const std::vector<fl::Touch*>& touches) override;
    void keyBackClicked() override;

protected:
    /// Runs the creation steps; `name` is the class name used for the analytics report.
    bool create(const std::string& name);

    // --- what a screen fills in ------------------------------------------------------------------
    /// Whether touches are on from the start (false: the intro turns them on later).
    virtual bool touchesAtStart() const { return true; }
    /// Host requests made before the node tree is built (direct mainScreenFalse, showMore, ads).
    virtual void earlyHostRequests() {}
    /// Builds the node tree and starts actions and timers; false fails the creation.
    virtual bool build() { return true; }
    /// Whether the screen reports itself to analytics (the splash does not).
    virtual bool reportsScreen() const { return true; }
    /// Whether the host's promotion pop-up may show on this screen (the main menu only).
    virtual bool allowsPromotionPopup() const { return false; }
    /// The screen's touch handlers, with `location` already set.
    virtual void onTouchBegan(fl::Vec2 p) {}
    virtual void onTouchMoved(fl::Vec2 p) {}
    virtual void onTouchEnded(fl::Vec2 p) {}
    /// The back key; the default stops the effects and then goes to backScene() at once.
    virtual void onBackKey();
    /// The scene the back key leads to, built when the key is pressed (null: stay).
    virtual fl::Scene* backScene() { return nullptr; }

    /// True while this screen is on its way out: the outgoing side of the running transition, or
    /// any screen while a change of screen waits for the next frame. Such a screen ignores the back key.
    bool isLeaving() const;

private:
    void takeLocation(const std::vector<fl::Touch*>& touches);
};

/// `Base` lets a family of screens share more than the skeleton (the mini-games' frame); it must
/// derive from GameLayerBase.
template <class T, class Base = GameLayerBase> class GameLayer : public Base {
public:
    /// The layer alone (autoreleased), or null if its creation failed.
    static T* create() {
        T* layer = new T();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    /// A fresh scene holding a fresh layer.
    static fl::Scene* scene() {
        fl::Scene* s = fl::Scene::create();
        if (T* layer = create()) s->addChild(layer);
        return s;
    }
    bool init() override { return Base::create(T::kClassName); }
    std::string className() const override { return T::kClassName; }
};
