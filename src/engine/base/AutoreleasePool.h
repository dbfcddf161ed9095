#pragma once
// Objects handed over by Ref::autorelease. The Director drains the pool at the end of every frame, so an
// object that nobody retained by then is deleted.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void addObject(Ref* object);
    // Releases every object added since the last drain (objects autoreleased while draining wait for the next).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
