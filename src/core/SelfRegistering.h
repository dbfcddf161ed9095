#pragma once
// The registration rule of the game's self-registering interfaces (the hover targets and listeners, the
// delivery listeners, the tutorial listeners): an object joins its interface's process-wide list when it is
// constructed and leaves it when it is destroyed, so nothing registers by hand and the list never holds a
// dead object. Each interface chooses where new objects go: at the front, so walks run from the newest
// object to the oldest, or at the back (oldest first).
//
//   class DeliveryEventListener : public SelfRegistering<DeliveryEventListener> { ... };
//   DeliveryEventListener::forEachRegistered([](DeliveryEventListener* l) { l->onDeliveryChanged(); });
//
// An interface is a base class of the objects that implement it, so the list holds each object under the
// interface's own type. Main thread only: no locking.
#include <algorithm>
#include <vector>

enum class RegistrationOrder { NewestFirst, OldestFirst };

template <class Interface, RegistrationOrder Order = RegistrationOrder::NewestFirst>
class SelfRegistering {
public:
    // The live objects in walking order.
    static std::vector<Interface*> registered() {
        std::vector<Interface*> objects;
        objects.reserve(list().size());
        for (SelfRegistering* entry : list()) objects.push_back(static_cast<Interface*>(entry));
        return objects;
    }
    static size_t registeredCount() { return list().size(); }
    // The first object a walk meets (the newest, or the oldest), or nullptr.
    static Interface* firstRegistered() { return list().empty() ? nullptr : static_cast<Interface*>(list().front()); }
    static bool isRegistered(const Interface* object) {
        const SelfRegistering* entry = object;
        return std::find(list().begin(), list().end(), entry) != list().end();
    }
    // Calls fn on every object registered when the walk starts, in walking order. An object destroyed during
    // the walk (by fn or by anything fn sets off) is skipped; one made during the walk is not visited.
    template <class Fn>
    static void forEachRegistered(Fn&& fn) {
        const std::vector<SelfRegistering*> snapshot = list();
        for (SelfRegistering* entry : snapshot) {
            if (std::find(list().begin(), list().end(), entry) != list().end()) fn(static_cast<Interface*>(entry));
        }
    }

protected:
    SelfRegistering() {
        if constexpr (Order == RegistrationOrder::NewestFirst) list().insert(list().begin(), this);
        else list().push_back(this);
    }
    // A copy is a new object and registers of its own.
    SelfRegistering(const SelfRegistering&) : SelfRegistering() {}
    SelfRegistering& operator=(const SelfRegistering&) { return *this; }
    virtual ~SelfRegistering() {
        auto& entries = list();
        entries.erase(std::remove(entries.begin(), entries.end(), this), entries.end());
    }

private:
    static std::vector<SelfRegistering*>& list() {
        static std::vector<SelfRegistering*> entries;
        return entries;
    }
};
