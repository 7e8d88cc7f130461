// ZAVNodeAccessors: the apply.../fetch... accessors every ZAV node wrapper shares, written once over
// the engine base it wraps. The accessors are protected here; each wrapper publishes the ones it
// offers with using-declarations. Also the byte conversion the alpha and colour setters use.
// Depends on engine/scene/Node and engine/action/Action.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <cstdint>

/// A float made an 8-bit channel value: truncated towards zero to an integer, then its low 8 bits,
/// the way an integer wraps when converted to unsigned (300 -> 44, 255.9 -> 255, 256 -> 0, -1 -> 255).
/// Defined for every input (a plain cast of a negative or huge float to unsigned is not): NaN and
/// infinities give 0.
inline uint8_t ZAVLowByte(double value) {
    if (!std::isfinite(value)) return 0;
    double wrapped = std::fmod(std::trunc(value), 256.0);
    if (wrapped < 0) wrapped += 256.0;
    return static_cast<uint8_t>(wrapped);
}

/// An integer's low 8 bits (300 -> 44, -1 -> 255).
inline uint8_t ZAVLowByte(int value) {
    return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xffu);
}

template <class Base> class ZAVNodeAccessors : public Base {
protected:
    // --- setters -----------------------------------------------------------------------------------
    /// Position of the anchor point in the parent's space, points.
    void applyPosition(float x, float y) { this->setPosition(x, y); }
    void applyPositionX(float x) { this->setPositionX(x); }
    void applyPositionY(float y) { this->setPositionY(y); }
    /// Degrees, clockwise.
    void applyRotation(float degrees) { this->setRotation(degrees); }
    void applyScale(float factor) { this->setScale(factor); }
    void applyScaleX(float factor) { this->setScaleX(factor); }
    void applyScaleY(float factor) { this->setScaleY(factor); }
    /// True hides the node, false shows it.
    void applyHidden(bool hidden) { this->setVisible(!hidden); }
    /// Opacity 0-255 given as a float; see ZAVLowByte (300 sets 44).
    void applyAlpha(float alpha) { this->setOpacity(ZAVLowByte(static_cast<double>(alpha))); }
    void applyTag(int tag) { this->setTag(tag); }
    /// Fractions of the content size.
    void applyAnchorPoint(float x, float y) { this->setAnchorPoint(fl::Vec2(x, y)); }
    /// True makes the node position itself by its anchor point: the engine's ignore-anchor switch is
    /// set to the opposite of the flag. fetchIgnoreAnchorePoint reports the switch itself.
    void applyIgnoreAnchorePoint(bool flag) { this->setIgnoreAnchorPointForPosition(!flag); }
    /// Changes the z-order of one of this node's children.
    void applyReorder(fl::Node* child, int zOrder) { this->reorderChild(child, zOrder); }
    /// Runs the action on this node.
    void applyAction(fl::Action* action) { this->runAction(action); }
    /// Adds a child with the default z-order and tag.
    void addObject(fl::Node* child) { this->addChild(child); }

    // --- getters -----------------------------------------------------------------------------------
    fl::Vec2 fetchPosition() const { return this->position(); }
    float fetchPositionX() const { return this->position().x; }
    float fetchPositionY() const { return this->position().y; }
    /// The common scale (the engine asserts when x and y differ and answers the x scale).
    float fetchScale() const { return this->scale(); }
    float fetchScaleX() const { return this->scaleX(); }
    float fetchScaleY() const { return this->scaleY(); }
    float fetchRotation() const { return this->rotation(); }
    int fetchTag() const { return this->tag(); }
    /// Opacity 0-255 as a float.
    float fetchAlpha() const { return static_cast<float>(this->opacity()); }
    /// Number of actions running on this node now.
    unsigned fetchRunAction() const { return this->numberOfRunningActions(); }
    /// Unscaled content size, points.
    float fetchWidth() const { return this->contentSize().width; }
    float fetchHeight() const { return this->contentSize().height; }
    /// The engine's ignore-anchor switch, not inverted.
    bool fetchIgnoreAnchorePoint() const { return this->ignoreAnchorPointForPosition(); }
};
