// ZAVArray: storage and ownership of the objects.
#include "toolkit/ZAVArray.h"

#include "engine/base/Log.h"

// Each stored entry owns one reference: setObject takes it and the destructor gives it back, so an
// object added twice is retained and released twice. fromList fills its array through setObject to
// keep that balance.
ZAVArray::~ZAVArray() {
    for (fl::Ref* object : objects_)
        object->release();
}

ZAVArray* ZAVArray::fromList(std::initializer_list<fl::Ref*> objects) {
    if (objects.size() == 0 || *objects.begin() == nullptr) return nullptr;
    auto* array = new ZAVArray();
    for (fl::Ref* object : objects) {
        if (!object) break;
        array->setObject(object);
    }
    array->autorelease();
    return array;
}

void ZAVArray::setObject(fl::Ref* object) {
    if (!object) {
        FL_ASSERT(false, "ZAVArray::setObject: the object is null");
        return;
    }
    object->retain();
    objects_.push_back(object);
}

fl::Ref* ZAVArray::fetchObject(unsigned index) const {
    if (index >= objects_.size()) {
        FL_ASSERT(false, "ZAVArray::fetchObject: index out of range");
        return nullptr;
    }
    // The pointer is borrowed: no reference is added, so a caller keeping it beyond the array's
    // life must retain it.
    return objects_[index];
}
