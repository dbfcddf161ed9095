#pragma once
// Reference-counted base of every scene-graph object (nodes, actions, textures, listeners).
// A new object starts with a count of 1 owned by its creator; `autorelease` hands that reference to the
// current autorelease pool, which releases it at the end of the frame. Objects are deleted when the count
// reaches zero. `create()` functions of subclasses follow the pattern: new, init, autorelease (delete on a
// failed init), written with the helpers below rather than by hand.
#include <cstdint>

#include "engine/base/RefPtr.h"

namespace engine {

class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // Number of Ref objects alive in the process (leak checks in tests).
    static long liveObjectCount();

protected:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

public:
    virtual ~Ref();

private:
    unsigned int referenceCount_ = 1;
};

// Makes a fresh object, runs its init with the given arguments and autoreleases it; deletes it and returns
// nullptr when init fails. Subclasses write `static Foo* create(...) { return engine::createAndInit<Foo>(...); }`.
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same for a create() whose init has another name or several forms (initWithFile, initWithSpriteFrame,
// ...): `init(object)` runs that init on the freshly made object.
template <class T, class Init>
T* autoreleaseIfInit(T* object, Init&& init) {
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// For an owner that keeps a new object from the start (the Director's own services): makes it and runs its
// init like createAndInit, but hands the creation reference to the returned RefPtr instead of the autorelease
// pool, so the object goes as soon as its owner lets go of it. Empty when init fails.
template <class T, class... Args>
RefPtr<T> createOwned(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    RefPtr<T> owned(object);
    object->release();  // the RefPtr holds the only reference now
    return owned;
}

}  // namespace engine
