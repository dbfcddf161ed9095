#pragma once
// The one way the game and the engine make, reach and drop a class's single shared instance. The class derives
// from engine::Singleton<itself> and lets it call its private constructor:
//
//     class TextureCache : public engine::Singleton<TextureCache> {
//         friend class engine::Singleton<TextureCache>;
//         TextureCache() = default;
//     };
//     TextureCache::getInstance()->addImage("bg.png");  // made on first use
//     TextureCache::destroyInstance();                   // dropped; the next getInstance makes a fresh one
//
// The game and its scenes reach the shared instance; a rules test may make a separate one (makeSeparate), fill
// it from memory and hand it to the rules it tests by reference, leaving the shared one alone.
//
// Making an instance adds it to the SingletonRegistry, so one reset (SingletonRegistry::destroyAll) drops
// every singleton, the newest first. The rules that keep that safe:
// - A constructor does no file or network work. A singleton that reads files has an explicit load(), which the
//   start-up calls in order (src/app) and tests call in their set-up.
// - A singleton whose destructor uses another one gets that one in its constructor: it is then made first and
//   destroyed after.
// - Nothing keeps a singleton's pointer in a member; it asks getInstance() when it needs it.
// - Singletons are made and dropped on the main thread. A worker thread may use one that already exists, so
//   whatever a worker needs is got on the main thread before the worker starts.
// Engine objects (engine::Ref) are released rather than deleted. A class that hands out a reference keeps its
// own `static Foo& getInstance() { return *Singleton::getInstance(); }`.
//
// Where the engine differs: the Director is made on first use but never destroyed and not registered (nodes
// reach its scheduler and dispatcher up to the end of the run; Director::reset() puts it back in place); the
// Application is the object main() makes, not one made on demand; and UserDefault has no load(): it reads its
// file on the first value read or written, since engine code expects a ready store from getInstance() and the
// engine has no start-up step of its own to load it.
#include <memory>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {

template <class T>
class Singleton {
public:
    // The instance, made on the first call.
    static T* getInstance() {
        if (!instance_) {
            // Singletons the constructor uses are made (and registered) before this one.
            T* made = new T();
            instance_ = made;
            SingletonRegistry::add(&instance_, &Singleton::destroyInstance);
        }
        return instance_;
    }

    // Drops the instance (nothing when there is none); the next getInstance makes a fresh one.
    static void destroyInstance() {
        T* instance = instance_;
        if (!instance) return;
        // Forgotten first, so nothing the destructor runs can reach a half-destroyed instance.
        instance_ = nullptr;
        SingletonRegistry::remove(&instance_);
        drop(instance);
    }

    // An instance of its own: not the shared one, not registered, dropped with the pointer.
    using Separate = std::unique_ptr<T, void (*)(T*)>;
    static Separate makeSeparate() { return Separate(new T(), &Singleton::drop); }

    // The instance when one exists, else nullptr; never makes one.
    static T* getExistingInstance() { return instance_; }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static void drop(T* instance) {
        if constexpr (std::is_base_of_v<Ref, T>) instance->release();
        else delete instance;
    }

    inline static T* instance_ = nullptr;
};

}  // namespace engine
