// The settings popup as the player meets it: the music slider heard while dragged and kept on release, a
// touch beside the sliders, the twice-asked erase, the young player's layout, the help page and the language.
#include "title/SettingsLayer.h"

#include <set>
#include <string>
#include <vector>

#include "core/I18nUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "game/settings/SettingsRules.h"
#include "support/RecordedBrowser.h"
#include "title/SelectLanguageLayer.h"
#include "ui/PromptLayer.h"
#include "SettingsFixture.h"

namespace {

using engine::testing::Harness;
using settings_test::SettingsTest;

// A point in world space at `x` along the node's width (0 its left edge) and at its middle height.
engine::Vec2 along(engine::Node* node, float x) {
    return node->convertToWorldSpace(engine::Vec2(x, node->getContentSize().height / 2));
}

// The names of a node's descendants.
std::set<std::string> namesUnder(engine::Node* node) {
    std::set<std::string> names;
    for (engine::Node* child : node->getChildren()) {
        if (!child->getName().empty()) names.insert(child->getName());
        for (const std::string& name : namesUnder(child)) names.insert(name);
    }
    return names;
}

// The title's gear builds the popup a part a frame: hidden until the last part is in, the frame after (which takes
// its pictures in: a test has them at once) and the one that draws it out of sight, then the same popup as one
// built at once, for the full layout and the young player's.
TEST_F(SettingsTest, APopupBuiltInStepsShowsOnlyOnceWholeAndMatchesOneBuiltAtOnce) {
    for (int age : {30, 12}) {
        SCOPED_TRACE(age);
        setAge(age);
        engine::RefPtr<SettingsLayer> atOnce(SettingsLayer::create(nullptr));
        SettingsLayer* stepped = SettingsLayer::createInSteps(nullptr);
        ASSERT_NE(stepped, nullptr);
        scene_->addChild(stepped, 1000);
        int frames = 0;
        while (stepped->isBuilding() && frames < 20) {
            EXPECT_FALSE(stepped->isVisible()) << "shown part-built after " << frames << " frames";
            Harness::stepFrames(1);
            ++frames;
        }
        EXPECT_FALSE(stepped->isBuilding());
        EXPECT_GT(frames, 1) << "built in one frame";
        EXPECT_FALSE(stepped->isVisible()) << "shown before its pictures were taken in";
        Harness::stepFrames(1);
        EXPECT_FALSE(stepped->isVisible()) << "shown before it was drawn out of sight";
        Harness::stepFrames(1);
        EXPECT_TRUE(stepped->isVisible());
        EXPECT_EQ(namesUnder(stepped), namesUnder(atOnce.get()));
        stepped->removeFromParent();
    }
}

TEST_F(SettingsTest, TheMusicSliderIsHeardWhileDraggedAndKeptOnRelease) {
    show(SettingsLayer::create(nullptr));
    EXPECT_EQ(textOf("musicLevel"), "7");
    EXPECT_FALSE(found<engine::Node>("musicMute")->isVisible());
    auto* track = found<engine::Node>("musicTrack");
    ASSERT_NE(track, nullptr);

    // A touch beside both tracks moves nothing, even when it is dragged over a track.
    input().touchDown(along(track, track->getContentSize().width + 200));
    input().touchMove(along(track, 0));
    input().touchUp(along(track, 0));
    Harness::stepFrames(1);
    EXPECT_EQ(textOf("musicLevel"), "7");

    input().touchDown(along(track, track->getContentSize().width / 2));
    input().touchMove(along(track, -300));
    Harness::stepFrames(1);
    EXPECT_EQ(textOf("musicLevel"), "0");
    EXPECT_TRUE(found<engine::Node>("musicMute")->isVisible());
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getMusicVolume(), 0.0f) << "silent at once";
    EXPECT_FLOAT_EQ(profile()->getMusicVolume(), 0.7f) << "stored only on release";
    input().touchUp(along(track, -300));
    Harness::stepFrames(1);
    EXPECT_FLOAT_EQ(profile()->getMusicVolume(), 0.0f);
    EXPECT_EQ(textOf("effectsLevel"), "10") << "the other slider stays";
}

TEST_F(SettingsTest, EraseIsAskedTwiceAndOnlyTheRedAnswerErases) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // node names tapped, or "Escape"
        bool erased;
    };
    const Case cases[] = {{"Keep", {"keepButton"}, false},
                          {"Escape", {"Escape"}, false},
                          {"Erase, then Keep", {"eraseAnswer", "accept"}, false},
                          {"Erase, then Escape", {"eraseAnswer", "Escape"}, false},
                          {"Erase, then Erase everything", {"eraseAnswer", "decline"}, true}};
    // Erasing goes on to the title: the test's scene is held until the end.
    const engine::RefPtr<engine::Scene> held(scene_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile()->setDay(12);
        SettingsLayer* settings = show(SettingsLayer::create(nullptr));
        ASSERT_NE(settings, nullptr);
        tapName("eraseButton");
        for (const std::string& step : c.steps) {
            if (step == "Escape") {
                pressEscape();
            } else if (step == "accept" || step == "decline") {
                auto* prompt = found<PromptLayer>("eraseAgainPrompt");
                ASSERT_NE(prompt, nullptr) << "asked a second time";
                input().tapNode(step == "accept" ? prompt->getAcceptButton() : prompt->getDeclineButton());
                Harness::step(0.4f);
            } else {
                tapName(step);
            }
        }
        Harness::step(0.5f);
        EXPECT_EQ(profile()->getDay(), c.erased ? 1u : 12u);
        if (!c.erased) {
            EXPECT_EQ(found<PromptLayer>("eraseAgainPrompt"), nullptr);
        }
        scene_->removeAllChildren();
        Harness::step(0.1f);
    }
}

TEST_F(SettingsTest, AYoungPlayerSeesTheReducedLayout) {
    setAge(15);
    SettingsLayer* settings = show(SettingsLayer::create(nullptr));
    ASSERT_NE(settings, nullptr);
    for (const char* hidden : {"helpButton", "promoSticker", "dataSharingButton", "accountButton", "communityCaption"})
        EXPECT_EQ(Harness::findByName(settings, hidden), nullptr) << hidden;
    auto* erase = found<engine::Node>("eraseButton");
    ASSERT_NE(erase, nullptr);
    const engine::Size window = settings->getWindow()->getContentSize();
    EXPECT_NEAR(erase->getPositionX(), 0.5f * window.width, 1.0f);
    EXPECT_NEAR(erase->getPositionY(), 0.289f * window.height, 1.0f);
}

TEST_F(SettingsTest, TheHelpPageGetsAnEncodedQuery) {
    test_support::RecordedBrowser browser;
    show(SettingsLayer::create(nullptr));
    tapName("helpButton");
    ASSERT_EQ(browser.opened.size(), 1u);
    const std::string& address = browser.opened[0];
    EXPECT_EQ(address.rfind(platform::GameSettings::getInstance().helpPageUrl(), 0), 0u);
    EXPECT_NE(address.find("game_version=" + settings_rules::encodeQueryValue(getAppVersionString())),
              std::string::npos);
    EXPECT_EQ(address.find("brindlex_id"), std::string::npos) << "signed out: no account part";
    EXPECT_NE(address.find("&game_day=12&"), std::string::npos);
}

TEST_F(SettingsTest, ALanguageChangeAsksAndNoKeepsTheDay) {
    profile()->setCurrentLanguage("en");
    profile()->setString("competitor_shop_title_3", "Rival", true);
    SettingsLayer* settings = show(SettingsLayer::create(nullptr));
    ASSERT_NE(settings, nullptr);
    int german = 0;
    for (int i = 0; i < settings_rules::kLanguageCount; ++i)
        if (std::string(settings_rules::languageRows()[size_t(i)].code) == "de") german = i;

    // Choosing English again reports nothing: no question.
    tapName("languageButton");
    auto* list = found<SelectLanguageLayer>("selectLanguage");
    ASSERT_NE(list, nullptr);
    const int english = list->getSelectedRow();
    list->selectRow(german);
    list->selectRow(english);
    EXPECT_TRUE(list->getCheckBox(english)->isSelected());
    pressEscape();
    EXPECT_EQ(found<PromptLayer>("languagePrompt"), nullptr);

    // German, then "No": the day and the language stay.
    tapName("languageButton");
    found<SelectLanguageLayer>("selectLanguage")->selectRow(german);
    pressEscape();
    auto* prompt = found<PromptLayer>("languagePrompt");
    ASSERT_NE(prompt, nullptr);
    input().tapNode(prompt->getAcceptButton());
    Harness::step(0.4f);
    EXPECT_EQ(profile()->getCurrentLanguage(), "en");
    EXPECT_EQ(profile()->getString("competitor_shop_title_3", ""), "Rival");

    // German, then restart: the language is stored and the rivals' names are made anew.
    tapName("languageButton");
    found<SelectLanguageLayer>("selectLanguage")->selectRow(german);
    pressEscape();
    prompt = found<PromptLayer>("languagePrompt");
    ASSERT_NE(prompt, nullptr);
    input().tapNode(prompt->getDeclineButton());
    Harness::step(0.4f);
    EXPECT_EQ(profile()->getCurrentLanguage(), "de");
    EXPECT_EQ(profile()->getString("competitor_shop_title_3", "x"), "");
    profile()->setCurrentLanguage("en");
    I18N::I18nUtils::getInstance().clearCatalogues();
}

}  // namespace
