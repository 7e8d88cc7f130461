// Touch: one finger. Locations arrive in view coordinates (window pixels, origin top left) and are
// read in GL coordinates (design points, origin bottom left) through the director's view.
// Depends on base.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace fl {

class Touch : public Ref {
public:
    Touch(int id, Vec2 viewLocation) : id_(id), view_(viewLocation), previousView_(viewLocation), startView_(viewLocation) {}
    int id() const { return id_; }
    /// Window pixels, origin top left.
    Vec2 locationInView() const { return view_; }
    Vec2 previousLocationInView() const { return previousView_; }
    Vec2 startLocationInView() const { return startView_; }
    /// Design points, origin bottom left.
    Vec2 location() const;
    Vec2 previousLocation() const;
    void moveTo(Vec2 viewLocation) {
        previousView_ = view_;
        view_ = viewLocation;
    }

private:
    int id_;
    Vec2 view_, previousView_, startView_;
};

} // namespace fl
