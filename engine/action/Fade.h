// FadeTo / FadeIn / FadeOut: changes of a node's opacity (0-255), from the opacity it has when the
// fade begins. FadeIn ends fully opaque, FadeOut fully transparent. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"

#include <cstdint>

namespace fl {

/// Fades from the node's opacity to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    /// Fading to an absolute opacity has no opposite; this is a copy.
    FadeTo* reverse() const override { return clone(); }

protected:
    uint8_t to_ = 255, from_ = 255;
};

/// Fades to full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(duration_); }
    /// A fade out of the same duration.
    FadeTo* reverse() const override;
};

/// Fades to transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(duration_); }
    /// A fade in of the same duration.
    FadeTo* reverse() const override;
};

} // namespace fl
