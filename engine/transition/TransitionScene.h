// TransitionScene: a scene that holds the outgoing and the incoming scene for its duration, computes
// what is drawn where as time passes, and then leaves the incoming scene running. While it runs,
// touches are not dispatched. The kinds (transition/Transitions.h) only compute their visual state
// (TransitionVisual) in apply(t); drawing it is common to all of them. The scenes themselves are never
// moved, scaled or faded: the visual places their pictures. A transition asked for while another runs
// takes over from that one's incoming scene. Depends on scene, runtime, render/DrawList.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/transition/TransitionVisual.h"

namespace fl {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    /// Takes over from the running scene (from the incoming scene of a running transition);
    /// `in` is shown at the end. Seconds below zero count as zero.
    bool initWithDuration(float seconds, Scene* in);
    Scene* inScene() const { return in_; }
    Scene* outScene() const { return out_; }
    float duration() const { return duration_; }
    /// 0 at the start, 1 at the end.
    float progress() const;
    /// The kind's name for the automation dump ("SlideInR").
    virtual const char* kindName() const = 0;
    /// What the transition shows now (recomputed at every frame).
    const TransitionVisual& visual() const { return visual_; }
    /// Recomputes the visual for a progress t in [0, 1] without moving time (tools, tests).
    void showProgress(float t);
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world, uint8_t parentOpacity) const override;
    const char* typeName() const override { return "Scene"; }

protected:
    /// Called every frame with the progress; kinds rebuild visual_ here (it is cleared before).
    virtual void apply(float t) {}
    /// Ends the transition: the incoming scene replaces this one at the next frame boundary (unless
    /// another replacement was asked for meanwhile, which then wins).
    void finish();
    Size canvas() const { return visual_.canvas(); }
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    TransitionVisual visual_;

private:
    // Ends a transition that a newer one took over from: its outgoing scene leaves, its incoming
    // scene goes on running as the newer one's outgoing scene.
    void retire();
    TransitionScene* previous_ = nullptr; // the running transition this one took over from
    bool handedOver_ = false;             // the incoming scene was given to the director
    bool retired_ = false;
};

} // namespace fl
