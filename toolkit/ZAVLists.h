// ZAVLists: the argument lists of the toolkit's creation functions turned into vectors: a list of
// pointers ended by a null (written out or as a C variable argument list), and the elements of a
// ZAVArray of one kind. Shared by the sequence and spawn builders and the menus.
// Depends on ZAVArray and engine/base/Log.
#pragma once

#include "engine/base/Log.h"
#include "toolkit/ZAVArray.h"

#include <cstdarg>
#include <string>
#include <vector>

namespace zav_detail {

/// The entries up to (not including) the first null.
template <class T, class... More> std::vector<T*> untilNull(T* first, More... more) {
    std::vector<T*> list;
    for (T* entry : {first, static_cast<T*>(more)...}) {
        if (!entry) break;
        list.push_back(entry);
    }
    return list;
}

/// `first`, then the rest of a C variable argument list up to its null (a null first: empty).
template <class T> std::vector<T*> untilNull(T* first, va_list rest) {
    std::vector<T*> list;
    if (!first) return list;
    list.push_back(first);
    va_list copy;
    va_copy(copy, rest);
    while (T* entry = va_arg(copy, T*))
        list.push_back(entry);
    va_end(copy);
    return list;
}

/// The elements of the array that are a T, in order; any other element is left out with an
/// assertion line "<who>: element <i> of the array is not <what>; left out". A null array: empty.
template <class T> std::vector<T*> elementsOf(ZAVArray* array, const char* who, const char* what) {
    std::vector<T*> list;
    if (!array) return list;
    for (unsigned i = 0; i < array->fetchObjectCount(); ++i) {
        if (auto* element = dynamic_cast<T*>(array->fetchObject(i))) {
            list.push_back(element);
        } else {
            std::string message = std::string(who) + ": element " + std::to_string(i) +
                                  " of the array is not " + what + "; left out";
            FL_ASSERT(false, message.c_str());
        }
    }
    return list;
}

} // namespace zav_detail
