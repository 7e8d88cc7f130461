// Ref: intrusive reference counting and the autorelease pool drained at the end of every frame.
// Depends on nothing. Creation functions across the engine return autoreleased objects: the caller
// (usually a parent node) retains what it keeps; whatever nobody retains is freed at the frame's end.
#pragma once

#include <cstddef>
#include <vector>

namespace fl {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one owner.
    void retain();
    /// Drops one owner; the object is deleted when the last one goes.
    void release();
    /// Hands one owner to the current autorelease pool, which releases it when drained. Returns this.
    Ref* autorelease();
    /// Current number of owners (the pool counts as one while it holds the object).
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    int refs_ = 1;
};

/// Releases every object handed to it, at the end of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    /// Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

/// A strong pointer for code that keeps Refs outside the node tree (caches, tests).
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset(T* p = nullptr) { *this = RefPtr(p); }

private:
    T* p_ = nullptr;
};

/// Allocates a T, runs its init(args...) and returns it autoreleased, or nullptr if init fails.
template <class T, class... A> T* createAutoreleased(A&&... args) {
    T* object = new T();
    if (!object->init(static_cast<A&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace fl
