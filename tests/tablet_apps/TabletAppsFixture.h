#pragma once
// The tablet apps' set-up: a running scene with the toolkit's sheet, the player profile in a temporary folder,
// the sprite-sheet table read, every sound written down, and a count of the "apps enabled again" notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "quests/TutorialSystem.h"
#include "quests/tablet/FullScreenAppLayer.h"
#include "support/FakeConfigServer.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"

namespace tablet_test {

// What a picture shows under a box of its own space (the average of its pixels there), with a see-through
// cover of the same size laid over it when one is given; straight colour.
inline engine::Color3B colourUnder(const engine::Sprite* picture, const engine::Rect& box,
                                   const engine::Sprite* cover = nullptr) {
    const auto average = [&box](const engine::Sprite* sprite, float* rgb, float* alpha) {
        const engine::Texture2D* texture = sprite->getTexture();
        const engine::Size size = sprite->getContentSize();
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        const int x0 = std::max(0, int(box.getMinX() / size.width * float(w)));
        const int x1 = std::min(w, int(box.getMaxX() / size.width * float(w)));
        const int y0 = std::max(0, int((1 - box.getMaxY() / size.height) * float(h)));
        const int y1 = std::min(h, int((1 - box.getMinY() / size.height) * float(h)));
        double sum[4] = {0, 0, 0, 0};
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++n) {
                const uint32_t p = texture->getPixelRGBA(x, y);
                for (int k = 0; k < 4; ++k) sum[k] += double((p >> (24 - 8 * k)) & 0xFFu) / 255.0;
            }
        }
        for (int k = 0; k < 3; ++k) rgb[k] = n ? float(sum[k] / n) : 0.0f;  // premultiplied
        *alpha = n ? float(sum[3] / n) : 0.0f;
    };
    float rgb[3], alpha = 0;
    average(picture, rgb, &alpha);
    if (alpha > 0)
        for (float& c : rgb) c /= alpha;
    if (cover) {
        float over[3], coverAlpha = 0;
        average(cover, over, &coverAlpha);
        for (int k = 0; k < 3; ++k) rgb[k] = over[k] + (1 - coverAlpha) * rgb[k];
    }
    const auto byte = [](float c) { return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return engine::Color3B(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
}

// The contrast of two colours, 1 to 21: (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
inline float contrastOf(const engine::Color3B& a, const engine::Color3B& b) {
    const auto luminance = [](const engine::Color3B& c) {
        const auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return float((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
}

// Writes "<file> <volume>" for each sound played.
class SoundJournal : public AudioManager::Player {
public:
    explicit SoundJournal(std::shared_ptr<std::vector<std::string>> journal) : journal_(std::move(journal)) {}
    int play(const std::string& file, bool, float volume) override {
        journal_->push_back(file + " " + std::to_string(int(volume * 100)));
        return 1;
    }
    void stop(int) override {}
    void pause(int) override {}
    void setVolume(int, float) override {}
    void preload(const std::string&) override {}

private:
    std::shared_ptr<std::vector<std::string>> journal_;
};

class TabletAppTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("tablet"));
        RunningSceneTest::SetUp();
        PlayerProfile::getInstance()->load();
        GameManager::getInstance()->readSpriteSheetTable();
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithFile("UI Sprites#0.ccz");
        cache->addSpriteFramesWithFile("UI Sprites#1.ccz");
        AudioManager::getInstance()->setPlayer(std::make_unique<SoundJournal>(sounds_));
        enabled_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            FullScreenAppLayer::ENABLE_APPS_EVENT, [this](engine::EventCustom*) { ++enabledNotices_; });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(enabled_);
        TutorialSystem::getInstance()->step = 0;
        RunningSceneTest::TearDown();
        fresh_.end();
    }

    // A remote configuration with one entry: the apps count as online.
    static void goOnline() {
        RemoteConfig::destroyInstance();
        engine::ValueMap values;
        values["ONLINE_PROBE"] = engine::Value(true);
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
    }

    std::string takeSounds() {
        std::string joined;
        for (const std::string& line : *sounds_) joined += (joined.empty() ? "" : " | ") + line;
        sounds_->clear();
        return joined;
    }

    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
    int enabledNotices_ = 0;

private:
    test_support::FreshSingletons fresh_;
    engine::EventListenerCustom* enabled_ = nullptr;
};

}  // namespace tablet_test

#include "game/achievements/AchievementSystem.h"
#include "support/MemoryTables.h"

namespace tablet_test {

// One achievement table row: id, category, target, the variable's value that the profile holds, its state,
// gems, the id it follows (0: none), and whether its description is hidden until done.
struct Ach {
    int id;
    const char* category = "STORY";
    int target = 10;
    int reached = 0;
    int state = 0;
    int gems = 5;
    int follows = 0;
    bool hidden = false;
};

// The achievements app's set-up: the table held in memory and the states written into the profile.
class AchievementAppTest : public TabletAppTest {
protected:
    void useAchievements(const std::vector<Ach>& rows) {
        std::string text =
            "id#sort#title#description#target#variable#category#prerequisite#hidden#secret#chapter#icon#note#gems#"
            "spare#store\n";
        PlayerProfile* profile = PlayerProfile::getInstance();
        for (const Ach& a : rows) {
            const std::string variable = "var_" + std::to_string(a.id);
            text += std::to_string(a.id) + "#" + std::to_string(a.id) + "#Title " + std::to_string(a.id) + "#Does " +
                    std::to_string(a.id) + "#" + std::to_string(a.target) + "#" + variable + "#" + a.category + "#" +
                    (a.follows ? std::to_string(a.follows) : "") + "#" + (a.hidden ? "1" : "0") + "#0#1#pizza##" +
                    std::to_string(a.gems) + "##\n";
            profile->setStoryVariable(uint32_t(a.reached), true, variable);
            if (a.state >= 1) profile->setAchievementCompleted(a.id, true);
            if (a.state == 2) profile->setAchievementReported(a.id);
        }
        tables_.members[AchievementSystem::kTableName] = text;
        AchievementSystem::getInstance()->setTableSource(tables_.source());
        AchievementSystem::getInstance()->load(AchievementSystem::kTableName);
    }

private:
    test_support::MemoryTables tables_;
};

}  // namespace tablet_test
