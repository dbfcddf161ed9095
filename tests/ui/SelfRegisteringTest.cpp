// The registration rule of the self-registering interfaces: joined on construction, gone on destruction,
// walked newest first or oldest first, and safe when a walk destroys an object.
#include <memory>

#include "UiTestSupport.h"
#include "core/SelfRegistering.h"

namespace {

struct NewestFirstProbe : SelfRegistering<NewestFirstProbe> {
    explicit NewestFirstProbe(int id) : id(id) {}
    int id;
};

struct OldestFirstProbe : SelfRegistering<OldestFirstProbe, RegistrationOrder::OldestFirst> {
    explicit OldestFirstProbe(int id) : id(id) {}
    int id;
};

template <class Probe>
std::string walkOrder() {
    std::string order;
    Probe::forEachRegistered([&](Probe* p) { order += std::to_string(p->id); });
    return order;
}

TEST(SelfRegisteringTest, ObjectsJoinWhenMadeAndLeaveWhenDestroyed) {
    auto one = std::make_unique<NewestFirstProbe>(1);
    auto two = std::make_unique<NewestFirstProbe>(2);
    auto three = std::make_unique<NewestFirstProbe>(3);
    auto oldOne = std::make_unique<OldestFirstProbe>(1);
    auto oldTwo = std::make_unique<OldestFirstProbe>(2);
    EXPECT_EQ(walkOrder<NewestFirstProbe>(), "321");
    EXPECT_EQ(walkOrder<OldestFirstProbe>(), "12");
    two.reset();
    EXPECT_EQ(walkOrder<NewestFirstProbe>(), "31");
    EXPECT_EQ(NewestFirstProbe::firstRegistered(), three.get());
    NewestFirstProbe copy(*one);  // a copy is an object of its own
    EXPECT_EQ(NewestFirstProbe::registeredCount(), 3u);
}

TEST(SelfRegisteringTest, AWalkSkipsObjectsDestroyedDuringIt) {
    auto one = std::make_unique<NewestFirstProbe>(1);
    auto two = std::make_unique<NewestFirstProbe>(2);
    auto three = std::make_unique<NewestFirstProbe>(3);
    std::string seen;
    NewestFirstProbe::forEachRegistered([&](NewestFirstProbe* p) {
        seen += std::to_string(p->id);
        if (p->id == 3) two.reset();  // the next one in the walk goes away
        if (p->id == 1) auto late = std::make_unique<NewestFirstProbe>(4);
    });
    EXPECT_EQ(seen, "31");
    EXPECT_FALSE(NewestFirstProbe::isRegistered(nullptr));
}

}  // namespace
