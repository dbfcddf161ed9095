// The night's menu buttons and badges: the settings over a picture of the night, the recipe book's badge and
// flag, the home button's quit prompt (red "Quit" to the title, green "Resume" staying), and the toppings
// badge turned on by a row that shows its new mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/CursorFreeDrawing.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/GLView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/days/DayRunState.h"
#include "kitchen/RecipeBook.h"
#include "night/NMVItemToppings.h"
#include "night_shop/NightShopFixture.h"
#include "ui/AdvButton.h"
#include "ui/ExpandMenuButton.h"
#include "ui/PromptLayer.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

using night_test::Harness;

class NightCallbacks : public night_shop_test::NightShopTest {
protected:
    // Opens the heads-up menu with its button and clicks the sub-button called `name`.
    bool clickInMenu(const std::string& name) {
        auto* menu = named<ExpandMenuButton>("menu");
        if (!menu) return false;
        if (!menu->isExpanded()) {
            input().tapNode(menu->getMainButton());
            step(ExpandMenuButton::ANIMATION_TIME + 0.1f);
        }
        return click(name);
    }
};

TEST_F(NightCallbacks, SettingsOpenOverAPictureOfTheNight) {
    endDayOn(5, 1000);
    openNight(DayReceipt(), 2);
    ASSERT_TRUE(clickInMenu("settings"));
    stepFrames(2);
    engine::Node* settings = Harness::findByName("settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Harness::findByName("night"), nullptr) << "pushed over the night";
    bool picture = false;
    for (engine::Node* child : settings->getChildren())
        picture |= dynamic_cast<engine::RenderTexture*>(child) != nullptr;
    EXPECT_TRUE(picture);
}

// The book's opening spreads its work over frames: the night's picture first (a copy of the frame, which a
// renderer without pixels leaves blank), the book the frame after, shown the frame after that (it is drawn out
// of sight once first); a book that cannot be built gives the night back.
TEST_F(NightCallbacks, TheRecipeBookOpensOverAPictureOfTheNightAStepAFrame) {
    const auto shownBook = [] { return dynamic_cast<RecipeBook*>(Harness::findByName("recipeBook")); };
    endDayOn(5, 1000);
    openNight(DayReceipt(), 2);
    ASSERT_TRUE(clickInMenu("recipeBook"));  // the press, then one frame
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_EQ(Harness::findByName("night"), nullptr);
    bool picture = false;
    for (engine::Node* child : scene->getChildren()) picture |= dynamic_cast<engine::RenderTexture*>(child) != nullptr;
    EXPECT_TRUE(picture);
    EXPECT_EQ(shownBook(), nullptr) << "built on the next frame";
    stepFrames(1);
    RecipeBook* book = shownBook();
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->isVisible());
    stepFrames(1);
    EXPECT_TRUE(book->isVisible()) << "a test waits for the pages, so the book shows once drawn out of sight";
    // The picture is darkened itself, as the lighter dim would darken it.
    ASSERT_NE(book->getDimLayer(), nullptr);
    EXPECT_FALSE(book->getDimLayer()->isVisible());
    for (engine::Node* child : scene->getChildren()) {
        if (auto* copy = dynamic_cast<engine::RenderTexture*>(child)) {
            EXPECT_EQ(copy->getSprite()->getColor().r, 255 - RecipeBook::BACKDROP_DIM_OPACITY);
        }
    }

    // Without its sheet the book cannot be built: the night comes back.
    engine::Director::getInstance()->popScene();
    stepFrames(2);
    ASSERT_NE(Harness::findByName("night"), nullptr);
    CsvRows sheets = GameManager::getInstance()->spriteSheetCounts();
    sheets.erase(std::remove_if(sheets.begin(), sheets.end(),
                                [](const CsvRow& row) { return !row.empty() && row.front() == RecipeBook::SHEET; }),
                 sheets.end());
    GameManager::getInstance()->setSpriteSheetTable(sheets);
    ASSERT_TRUE(clickInMenu("recipeBook"));
    stepFrames(2);
    EXPECT_EQ(shownBook(), nullptr);
    EXPECT_NE(Harness::findByName("night"), nullptr);
}

// The same drawn through OpenGL, in a hidden window made for the one test and closed after it (the suite's other
// tests draw nothing), so the picture under the book can be compared with the night.
class NightCallbacksDrawn : public NightCallbacks {
protected:
    void SetUp() override {
        NightCallbacks::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        view_ = engine::GLView::createWithScreenSize("night pictures");
        if (!view_ || !view_->isDrawingPixels()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        view_->retain();
        // The pictures the later tests inspect keep their pixels after going to the graphics card.
        engine::Texture2D::setKeepPixelData(true);
        engine::Director::getInstance()->setRenderer(view_->getRenderer());
    }
    void TearDown() override {
        NightCallbacks::TearDown();  // back to the harness's renderer
        engine::Texture2D::setKeepPixelData(false);
        if (view_) view_->release();
        view_ = nullptr;
    }

    // `node` drawn alone as a frame draws it, over the frame's clear colour, its mouse pointer left out.
    static engine::Image drawnWithoutCursor(engine::Node* node) {
        engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        engine::RefPtr<engine::RenderTexture> picture(engine::RenderTexture::create(int(size.width), int(size.height)));
        const engine::Color4F& clear = renderer->getClearColor();
        picture->beginWithClear(clear.r, clear.g, clear.b, clear.a);
        drawWithoutCursor(renderer, node, node->getParent()->getNodeToWorldTransform());
        picture->end();
        engine::Image image;
        picture->readImage(image);
        return image;
    }

    // How many pixels of `copied` differ from `expected`, in all and within 60 points of the pointer's tip.
    struct Differences {
        int all = 0, nearPointer = 0;
    };
    static Differences differences(const engine::Image& copied, const engine::Image& expected, engine::Node* pointer) {
        Differences found;
        const engine::Vec2 tip = pointer->getParent()->convertToWorldSpace(pointer->getPosition());
        for (int y = 0; y < copied.getHeight(); ++y)
            for (int x = 0; x < copied.getWidth(); ++x) {
                const engine::Color4B a = copied.getPixel(x, y), b = expected.getPixel(x, y);
                if (std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3) continue;
                ++found.all;
                const float worldY = float(copied.getHeight() - 1 - y);
                found.nearPointer += std::abs(float(x) - tip.x) < 60 && std::abs(worldY - tip.y) < 60;
            }
        return found;
    }

    // A day-5 night shown for two frames, its mouse pointer showing; null when it did not open.
    NightLayer* nightWithPointer() {
        endDayOn(5, 1000);
        NightLayer* night = openNight(DayReceipt(), 2);
        if (!night) return nullptr;
        stepFrames(2);
        engine::Sprite* pointer = night->getCursorSprite();
        return pointer && pointer->isVisible() ? night : nullptr;
    }

    // `picture` shows `night` as it draws now, its pointer's corner of the screen included, the pointer left out.
    static void expectNightWithoutPointer(engine::RenderTexture* picture, NightLayer* night) {
        engine::Image copied;
        ASSERT_TRUE(picture->readImage(copied));
        const engine::Image expected = drawnWithoutCursor(night);
        ASSERT_EQ(copied.getWidth(), expected.getWidth());
        ASSERT_EQ(copied.getHeight(), expected.getHeight());
        const Differences found = differences(copied, expected, night->getCursorSprite());
        EXPECT_EQ(found.nearPointer, 0) << "the pointer is in the picture";
        EXPECT_LT(found.all, copied.getWidth() * copied.getHeight() / 1000);
        EXPECT_TRUE(night->getCursorSprite()->isVisible()) << "the night keeps its pointer";
    }

    engine::GLView* view_ = nullptr;
};

// The book's scene opens with a frame that shows the night as it stood, copied as the picture under the book (a
// test has the copy's memory warm at once, so it is the first frame): the night as it showed, the mouse pointer
// left out (it stays with the night). The book shows two frames later.
TEST_F(NightCallbacksDrawn, TheRecipeBookLiesOverACopyOfTheNightWithoutThePointer) {
    NightLayer* night = nightWithPointer();
    ASSERT_NE(night, nullptr);
    engine::RefPtr<NightLayer> held(night);

    ASSERT_TRUE(clickInMenu("recipeBook"));  // the press, then the book's first frame
    engine::RenderTexture* copy = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* picture = dynamic_cast<engine::RenderTexture*>(child)) copy = picture;
    ASSERT_NE(copy, nullptr);
    expectNightWithoutPointer(copy, night);

    // The next frame draws the book all the same, clipped to nothing, so the first frame that shows it is not the
    // first to draw it: the window still shows the copy alone.
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    engine::Image shown;
    renderer->requestScreenshot([&](const engine::Image& image) { shown = image; });
    stepFrames(1);
    RecipeBook* book = dynamic_cast<RecipeBook*>(Harness::findByName("recipeBook"));
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->isVisible());
    const int rehearsed = renderer->getLastFrameStats().triangles;
    engine::Image copied;
    ASSERT_TRUE(copy->readImage(copied));
    ASSERT_EQ(shown.getWidth(), copied.getWidth());
    ASSERT_EQ(shown.getHeight(), copied.getHeight());
    const Differences found = differences(shown, copied, night->getCursorSprite());
    EXPECT_EQ(found.nearPointer, 0) << "the book's own pointer showed";
    EXPECT_LT(found.all, copied.getWidth() * copied.getHeight() / 1000);

    stepFrames(1);
    EXPECT_TRUE(book->isVisible());
    EXPECT_GE(rehearsed, renderer->getLastFrameStats().triangles) << "the book was not drawn before it showed";
    EXPECT_EQ(copy->getParent(), book->getParent()) << "the book lies over the copy";
}

// The settings open over a frozen picture of the night; the pointer is not frozen in it.
TEST_F(NightCallbacksDrawn, TheSettingsLieOverAPictureOfTheNightWithoutThePointer) {
    NightLayer* night = nightWithPointer();
    ASSERT_NE(night, nullptr);
    engine::RefPtr<NightLayer> held(night);

    ASSERT_TRUE(clickInMenu("settings"));  // the night stands still under the settings from here
    engine::RenderTexture* backdrop = nullptr;
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* picture = dynamic_cast<engine::RenderTexture*>(node)) backdrop = picture;
        for (engine::Node* child : node->getChildren()) look(child);
    };
    look(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(backdrop, nullptr);
    expectNightWithoutPointer(backdrop, night);
}

// The menu's side frame leaves its centre out, which only a border whose middle is clear may do.
TEST_F(NightCallbacks, TheSideFrameLeavesOutOnlyAClearCentre) {
    endDayOn(5, 1000);
    openNight(DayReceipt(), 2);
    auto* frame = dynamic_cast<engine::ui::Scale9Sprite*>(Harness::findByName("sideFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isCentreDrawn());
    EXPECT_GT(frame->getOpenCentre().size.width, 0) << "the side frame's picture paints its middle";
}

TEST_F(NightCallbacks, TheRecipeBookClearsItsNewRecipeFlag) {
    endDayOn(5, 1000);
    profile()->setHasNewRecipe(true);
    openNight(DayReceipt(), 2);
    ASSERT_TRUE(clickInMenu("recipeBook"));
    EXPECT_FALSE(profile()->hasNewRecipe());
}

TEST_F(NightCallbacks, HomeQuitsOnTheRedButtonAndResumesOnTheGreen) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "Quit" : "Resume");
        endDayOn(5, 800);
        openNight(DayReceipt(), 2);
        DayRunState::getInstance().specialVisitorPending = true;
        ASSERT_TRUE(clickInMenu("home"));
        named<AdvButton>("home")->performClick();  // a second press while the prompt shows
        auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("quitPrompt"));
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getDeclineButton()->getCaption()->getString(), "Quit");
        EXPECT_EQ(prompt->getAcceptButton()->getCaption()->getString(), "Resume");
        (quit ? prompt->getDeclineButton() : prompt->getAcceptButton())->performClick();
        step(2.5f);
        EXPECT_EQ(DayRunState::getInstance().specialVisitorPending, !quit);
        EXPECT_EQ(Harness::findByName("night") != nullptr, !quit);
        EXPECT_EQ(Harness::findByName("intro") != nullptr, quit) << "the title";
    }
}

TEST_F(NightCallbacks, ARowShowingItsNewMarkTurnsTheToppingsBadgeOn) {
    NightLayer* night = openShop(5, 0);
    auto* button = named<AdvButton>("TOPPINGS");
    ASSERT_NE(button, nullptr);
    auto badgeShows = [button] { return button->getNotifyBadge() && button->getNotifyBadge()->isVisible(); };
    // The toppings tab's own list: a row deep inside it counts.
    auto* list = named<engine::ui::ScrollView>("panel_TOPPINGS");
    ASSERT_NE(list, nullptr);
    engine::Node* panel = list->getInnerContainer();
    button->setNotifyBadge(false);
    night->refreshToppingsBadge();
    EXPECT_FALSE(badgeShows()) << "no new row";

    ASSERT_FALSE(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance())
                     .isAvailable(NightLayer::PEPPERONI_ID));
    NMVItemToppings* fresh =
        NMVItemToppings::create("", "Pepperoni", "", Price{{Price::kFunds, 0}}, false, NightLayer::PEPPERONI_ID, false);
    ASSERT_TRUE(fresh->hasNewMark());
    engine::Node* holder = engine::Node::create();
    holder->addChild(fresh);
    panel->addChild(holder);
    night->refreshToppingsBadge();
    EXPECT_TRUE(badgeShows());
}

}  // namespace
