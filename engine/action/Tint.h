// TintTo / TintBy: changes of a node's colour tint, each channel 0-255. Depends on action/Action.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"

namespace fl {

/// Tints from the node's colour to (r, g, b).
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    /// Tinting to an absolute colour has no opposite; this is a copy.
    TintTo* reverse() const override { return clone(); }

private:
    Color3B to_, from_;
};

/// Adds (dr, dg, db) to the node's colour over the duration; each channel stays within 0-255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

} // namespace fl
