/*
 * Checks reference-counted lifetimes by comparing the number of live objects with a starting
 * count, once for objects handed to the autorelease pool and once for objects their creator owns.
 * Thing's init returns the flag it is given, so one type exercises both successful and failed
 * creation. A separate test covers Value's scalar conversions and map copies.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace {

struct Thing : engine::Ref {
    bool init(bool ok) { return ok; }
    static Thing* create(bool ok) { return engine::createAndInit<Thing>(ok); }
};

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    long before = engine::Ref::liveObjectCount();
    Thing* loose = Thing::create(true);
    engine::RefPtr<Thing> kept(Thing::create(true));
    EXPECT_EQ(Thing::create(false), nullptr);
    // The failed create leaves nothing alive, so the two extra objects are loose and kept.
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 2);
    // One reference is the pool's and one is the RefPtr's; the drain drops the pool's, which ends
    // loose and leaves kept at 1.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    (void)loose;
    kept = nullptr;
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// An owner that keeps a new object itself: no trip through the pool, gone as soon as the owner lets go.
TEST(Ref, OwnedObjectSkipsThePoolAndDiesWithItsOwner) {
    const long before = engine::Ref::liveObjectCount();
    const size_t pooled = engine::AutoreleasePool::current().size();
    engine::RefPtr<Thing> owned = engine::createOwned<Thing>(true);
    EXPECT_FALSE(engine::createOwned<Thing>(false));
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->getReferenceCount(), 1u);
    EXPECT_EQ(engine::AutoreleasePool::current().size(), pooled);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 1);
    owned = nullptr;
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST(Value, ScalarConversions) {
    using engine::Value;
    EXPECT_EQ(Value("12").asInt(), 12);
    EXPECT_EQ(Value(3.7).asInt(), 3);
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_FLOAT_EQ(Value("0.5").asFloat(), 0.5f);
    // A scalar read as a map gives an empty map.
    EXPECT_TRUE(Value(5).asValueMap().empty());
    engine::ValueMap m{{"a", Value(1)}};
    Value v(m);
    Value copy = v;
    EXPECT_EQ(copy.asValueMap().at("a").asInt(), 1);
    EXPECT_EQ(copy, v);
}

}  // namespace
