// Ref and the autorelease pool.
#include "engine/base/Ref.h"

#include "engine/base/Log.h"

namespace fl {

// An object starts with one owner and deletes itself when release() takes the count to zero;
// autorelease() queues the pointer without counting, so that owner is given up later, in drain().
Ref::~Ref() = default;

void Ref::retain() { ++refs_; }

void Ref::release() {
    if (refs_ <= 0) {
        FL_ASSERT(false, "release of an object with no owners");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // After the swap, an object autoreleased by a destructor in the loop goes into objects_, not
    // into the vector being iterated.
    batch.swap(objects_);
    for (Ref* o : batch) o->release();
}

} // namespace fl
