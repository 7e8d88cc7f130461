// TransitionScene: a scene that holds the outgoing and the incoming scene for its duration, computes
// what is drawn where as time passes, and then leaves the incoming scene running. While it runs,
// touches are not dispatched. The 34 kinds derive from it (transition/Transitions.h).
// Depends on scene and runtime.
#pragma once

#include "engine/scene/Scene.h"

namespace fl {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    /// Takes over from the running scene; `in` is shown at the end.
    bool initWithDuration(float seconds, Scene* in);
    Scene* inScene() const { return in_; }
    Scene* outScene() const { return out_; }
    float duration() const { return duration_; }
    /// 0 at the start, 1 at the end.
    float progress() const;
    /// The kind's name for the automation dump ("SlideInR").
    virtual const char* kindName() const = 0;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    const char* typeName() const override { return "Scene"; }

protected:
    /// Called every frame with the progress; kinds set their visual state here.
    virtual void apply(float t) {}
    /// Ends the transition: the incoming scene replaces this one at the next frame boundary.
    void finish();
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

} // namespace fl
