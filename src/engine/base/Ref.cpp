/*
 * Deletes an object on the release that brings its count to zero, and keeps a process-wide tally
 * through the constructor and destructor.
 */
#include "engine/base/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {
namespace {
long g_liveObjects = 0;
}

Ref::Ref() { ++g_liveObjects; }

Ref::~Ref() { --g_liveObjects; }

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a released object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release on a released object");
    // Nothing may touch the object's members after this line.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

long Ref::liveObjectCount() { return g_liveObjects; }

}  // namespace engine
