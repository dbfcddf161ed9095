// Particle systems: how many particles live over time, when a system finishes, where particles go in each
// position type, and reading a particle plist. Run headless; positions are read from the null renderer.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HarnessTest.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Vec2;

// Puts a running scene in place for each test and offers a particle system with predictable
// settings. Time moves only through step(), so counts follow from rate, life and elapsed seconds.
class ParticleTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        // The particles' places are read off the frames the Director draws.
        engine::testing::Harness::renderer()->setSkipsUnreadFrames(false);
        scene_ = engine::Scene::create();
        engine::testing::Harness::runScene(scene_);
    }

    // A still, long-lived system emitting `rate` particles a second at the emitter.
    ParticleSystemQuad* stillSystem(int total, float rate, float life = 100) {
        // The fixed seed makes runs repeatable. A life of 100 s outlasts every step in these
        // tests, so unless a test asks for a shorter one, the count only grows.
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(total);
        system->setRandomSeed(7);
        system->setEmissionRate(rate);
        system->setLife(life);
        system->setStartSize(4);
        return system;
    }

    // Centres of the particle squares drawn in the last frame, in world points.
    static std::vector<Vec2> drawnCentres() {
        // Each particle is four vertices in a row, and the mean of its corners is its centre
        // whatever its size or rotation: corners at x 98, 98, 102 and 102 give 100. All vertices
        // of the frame are read, so the scene must draw nothing but particles.
        const auto& v = engine::testing::Harness::renderer()->getLastVertices();
        std::vector<Vec2> centres;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            centres.push_back((v[i].position + v[i + 1].position + v[i + 2].position + v[i + 3].position) * 0.25f);
        return centres;
    }

    engine::Scene* scene_ = nullptr;
};

// At 10 a second the count is 10, then 20, and the third second would reach 30 but stops at the
// total of 25. The slack of 1 allows for a particle born right at a step's edge.
TEST_F(ParticleTest, EmitsRateTimesTimeUpToTheTotal) {
    ParticleSystemQuad* system = stillSystem(25, 10);
    scene_->addChild(system);
    step(1.0f);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    step(1.0f);
    EXPECT_NEAR(system->getParticleCount(), 20, 1);
    step(1.0f);
    EXPECT_EQ(system->getParticleCount(), 25);
    EXPECT_TRUE(system->isFull());
}

// The count levels off at rate times life, 20 * 0.5 = 10. Three seconds are six lives, and the
// total of 100 is too high to be the limit.
TEST_F(ParticleTest, ParticlesDieAfterTheirLifeSoTheCountSettles) {
    ParticleSystemQuad* system = stillSystem(100, 20, 0.5f);
    scene_->addChild(system);
    step(3.0f);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
}

TEST_F(ParticleTest, FinishedSystemStaysOrRemovesItselfAsAsked) {
    expectNoLeaks();
    for (bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        // The reference keeps the system readable after it has taken itself out of the scene.
        engine::RefPtr<ParticleSystemQuad> system(stillSystem(50, 20, 0.5f));
        system->setDuration(1.0f);
        system->setAutoRemoveOnFinish(autoRemove);
        scene_->addChild(system);
        // Emission lasts 1.0 s and each particle 0.5 s. At 0.9 s the system still emits, at 1.2 s
        // it has stopped but the youngest particles live, and by 1.9 s the last ones, born near
        // 1.0 s, are gone.
        step(0.9f);
        EXPECT_TRUE(system->isActive());
        step(0.3f);
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0);  // the last particles still fly
        EXPECT_EQ(system->getParent(), scene_);
        step(0.7f);
        EXPECT_EQ(system->getParticleCount(), 0);
        EXPECT_EQ(system->getParent(), autoRemove ? nullptr : scene_);
        // Needed for the pass where the system stays, so that the next one starts with an empty
        // scene.
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, StopAndResetControlEmission) {
    ParticleSystemQuad* system = stillSystem(50, 20, 0.5f);
    scene_->addChild(system);
    step(0.5f);
    system->stopSystem();
    // Twice the life of a particle, so whatever was flying at the stop has died.
    step(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    step(0.25f);
    // Emission starts again from nothing: 20 * 0.25 = 5.
    EXPECT_NEAR(system->getParticleCount(), 5, 1);
    // A new total starts the system afresh.
    system->setTotalParticles(3);
    EXPECT_EQ(system->getParticleCount(), 0);
    step(1.0f);
    EXPECT_EQ(system->getParticleCount(), 3);
}

TEST_F(ParticleTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        float expectedX;  // after the emitter moves from x 100 to x 300
    };
    // Only the emitter moves and its parent, the scene, stays put, so these cases do not tell FREE
    // from RELATIVE.
    const Case cases[] = {{ParticleSystem::PositionType::FREE, 100},
                          {ParticleSystem::PositionType::RELATIVE, 100},
                          {ParticleSystem::PositionType::GROUPED, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // With a total of 1, the single particle is born before the move and lives through it. A
        // second one born at the new place would blur the result.
        engine::RefPtr<ParticleSystemQuad> system(stillSystem(1, 10));
        system->setPositionType(c.type);
        system->setPosition(100, 200);
        scene_->addChild(system);
        step(0.3f);
        ASSERT_EQ(system->getParticleCount(), 1);
        system->setPosition(300, 200);
        step(0.02f);
        std::vector<Vec2> centres = drawnCentres();
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, c.expectedX, 0.01);
        EXPECT_NEAR(centres[0].y, 200, 0.01);
        // drawnCentres reads the whole frame, so a system left over from this pass would add a
        // square to the next.
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, GravityModeAcceleratesAndPosVarSpreadsTheStart) {
    ParticleSystemQuad* system = stillSystem(200, 1e6f, 10);  // all born in the first frame
    system->setGravity(Vec2(0, -100));
    system->setPosVar(Vec2(50, 0));
    // Grouped particles are placed from the emitter, so the bounds below follow directly from its
    // position of 500.
    system->setPositionType(ParticleSystem::PositionType::GROUPED);
    system->setPosition(500, 500);
    scene_->addChild(system);
    step(1.0f);
    ASSERT_EQ(system->getParticleCount(), 200);
    // Starts with the bounds crossed over, so the first particle sets both.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec2& c : drawnCentres()) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        // Born in the first frames and falling from rest for about a second: y about 500 - 100 * 1^2 / 2.
        EXPECT_NEAR(c.y, 450, 6);
    }
    EXPECT_GE(minX, 450);
    EXPECT_LE(maxX, 550);
    EXPECT_GT(maxX - minX, 80);  // spread over most of the +/- 50 box
}

// Adds a temporary folder for plist files and collects the log, so tests can check what was
// reported while reading.
class ParticlePlistTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/fornalia-particles-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // The sink captures this fixture, so it has to be taken out again before the fixture goes
        // away; TearDown does that first.
        previousSink_ = engine::setLogSink([this](std::string_view line) { logged_ += std::string(line) + "\n"; });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        std::filesystem::remove_all(folder_);
        ParticleTest::TearDown();
    }
    std::string writePlist(const std::string& name, const std::string& body) {
        std::string path = folder_ + "/" + name;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                            << body << "</dict></plist>\n";
        return path;
    }

    std::string folder_;
    // Every line logged since SetUp, each ended by a newline.
    std::string logged_;
    engine::LogSink previousSink_;
};

// Writes a radius-mode emitter, checks the values read from it, then draws it to see that they
// take effect. The named texture file does not exist, so the picture has to come from the
// fallback.
TEST_F(ParticlePlistTest, ReadsTheEmitterFromThePlist) {
    const std::string path = writePlist("Ring.plist", R"(
        <key>maxParticles</key><real>40</real>
        <key>particleLifespan</key><real>2</real>
        <key>particleLifespanVariance</key><real>0</real>
        <key>duration</key><real>-1</real>
        <key>angle</key><real>90</real>
        <key>emitterType</key><real>1</real>
        <key>maxRadius</key><real>40</real>
        <key>minRadius</key><real>40</real>
        <key>rotatePerSecond</key><real>0</real>
        <key>startParticleSize</key><real>8</real>
        <key>finishParticleSize</key><real>-1</real>
        <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
        <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
        <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>
        <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
        <key>blendFuncSource</key><integer>770</integer>
        <key>blendFuncDestination</key><integer>1</integer>
        <key>sourcePositionx</key><real>12</real>
        <key>sourcePositiony</key><real>34</real>
        <key>textureFileName</key><string>no_such_spark.png</string>
        <key>textureImageData</key><string>H4sI</string>
    )");
    ParticleSystemQuad* system = ParticleSystemQuad::create(path);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40);
    // 40 particles over a life of 2 s.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20);  // the full count over one life
    EXPECT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(system->getPosition(), Vec2(12, 34));
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{engine::blend::SRC_ALPHA, engine::blend::ONE}));
    EXPECT_FALSE(system->isOpacityModifyRGB());
    // The embedded picture is not read: a plain dot stands in, and the log says so.
    EXPECT_NE(system->getTexture(), nullptr);
    EXPECT_NE(logged_.find("embedded"), std::string::npos);

    // Radius mode at 90 degrees with no turning: particles sit 40 below the emitter.
    system->setRandomSeed(3);
    system->setPositionType(ParticleSystem::PositionType::GROUPED);
    system->setPosition(400, 400);
    scene_->addChild(system);
    step(0.5f);
    std::vector<Vec2> centres = drawnCentres();
    // Without particles the loop would pass unnoticed and v[0] below would not exist.
    ASSERT_FALSE(centres.empty());
    for (const Vec2& c : centres) {
        EXPECT_NEAR(c.x, 400, 0.01);
        // 400 - 40, the radius. The minimum and maximum radius are equal, so a particle's age does
        // not change its distance.
        EXPECT_NEAR(c.y, 360, 0.01);
    }
    const auto& v = engine::testing::Harness::renderer()->getLastVertices();
    // Start and finish colours are the same, so age plays no part here either; green 0.5 * 255 =
    // 127.5 rounds up to 128.
    EXPECT_EQ(v[0].color, engine::Color4B(255, 128, 0, 255));  // straight colour for the additive blend
}

// A file that cannot be found still yields an object, not null, so the caller can add it to a
// scene as usual. The failure shows only in the log, which names the file, and in a system that is
// inactive.
TEST_F(ParticlePlistTest, MissingPlistGivesAnEmptySystemThatNeverEmits) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(folder_ + "/Nowhere.plist");
    ASSERT_NE(system, nullptr);
    scene_->addChild(system);
    step(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
    EXPECT_NE(logged_.find("Nowhere.plist"), std::string::npos);
}

}  // namespace
