// ZAVArray: an ordered list of reference-counted objects (frame names for animations, menu items).
// It retains what it holds and releases it when it goes. Depends on engine/base/Ref.
#pragma once

#include "engine/base/Ref.h"

#include <initializer_list>
#include <type_traits>
#include <vector>

class ZAVArray : public fl::Ref {
public:
    /// An empty array; the creator owns one reference.
    ZAVArray() = default;
    ~ZAVArray() override;

    /// A new autoreleased array of the objects in order, up to the first null (the list is written
    /// with a null at its end); null if the first object is null.
    template <class... More>
    requires((std::is_pointer_v<More> ||
              std::is_null_pointer_v<More>)&&...) static ZAVArray* setObjects(fl::Ref* first, More... more) {
        return fromList({first, static_cast<fl::Ref*>(more)...});
    }

    /// Appends the object and retains it (a null object is refused with an assertion line).
    void setObject(fl::Ref* object);
    unsigned fetchObjectCount() const { return static_cast<unsigned>(objects_.size()); }
    /// The object at the index; null (with an assertion line) past the end.
    fl::Ref* fetchObject(unsigned index) const;

private:
    static ZAVArray* fromList(std::initializer_list<fl::Ref*> objects);
    std::vector<fl::Ref*> objects_; // retained
};
