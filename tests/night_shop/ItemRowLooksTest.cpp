// The night menu's item rows: which parts a row shows in each state (one table over the row kinds), the
// locked look that no later redraw undoes, the sale countdown, the banner that grows for a long text, and
// prices that turn free.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"
#include "night/NMVItemDLC.h"
#include "night/NMVItemDecorations.h"
#include "night/NMVItemGarden.h"
#include "night/NMVItemRepairs.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightTestSupport.h"
#include "ui/AdvButton.h"
#include "support/ArtPixels.h"
#include "support/NodeBounds.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"

namespace {

// Builds item rows through each kind's create call, puts them into the running scene with onStage,
// and reads back the child nodes, labels and button captions that result. For the table of states,
// shownRowParts boils a row down to the names of its visible parts, so a whole state compares as
// one string. Countdowns hang on two separate clocks: the local clock that gives the time of day,
// and step, which runs the scene on, so a test that waits has to move both. This price stands in
// wherever a case doesn't turn on a particular amount.
const Price kSomePrice{{Price::kFunds, 4500}};

// The row's parts that show, in a fixed order, as one text ("buyButton checkmark").
std::string shownRowParts(engine::Node* row) {
    // Expected strings must follow the order of the list below: "activateButton previewButton"
    // matches, the reverse never does. A part that isn't listed, such as the banner, goes
    // unnoticed.
    std::string shown;
    for (const char* part : {"buyButton", "activateButton", "activatedButton", "deliveryButton", "previewButton",
                             "checkmark", "countdown", "newMark"}) {
        engine::Node* node = row->getChildByName(part);
        // A missing part and a hidden one read the same. The space goes in only before a second or
        // later name, and std::string(part) is needed because two plain C strings can't be added.
        if (node && node->isVisible()) shown += (shown.empty() ? "" : " ") + std::string(part);
    }
    return shown;
}

class ItemRowLooks : public night_test::NightTest {
protected:
    // Rows live in the running scene, as in the menu.
    template <class Row>
    Row* onStage(Row* row) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns the row. A null row is reported and handed back, so a caller that
        // goes on to use it should stop on null itself.
        EXPECT_NE(row, nullptr);
        if (row) engine::testing::Harness::runningScene()->addChild(row);
        return row;
    }
};

TEST_F(ItemRowLooks, EachRowKindShowsThePartsOfItsState) {
    struct Case {
        const char* what;
        // A factory rather than a finished row: each row is made inside the loop, under its own
        // trace, and a case can change the row before it goes on stage.
        std::function<NMVItem*()> make;
        std::string shown;
    };
    const uint32_t later = night_test::kNightTestNoon + 3600;
    const Case cases[] = {
        {"decoration for sale",
         [] { return NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, false, false, false); },
         "buyButton"},
        {"decoration owned, exclusive, not in use",
         [] { return NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, true, false, false); },
         "activateButton previewButton"},
        {"exclusive decoration in use: the checkmark, no Activated button",
         [] { return NMVItemDecorations::create("", "Lamp", "", kSomePrice, true, true, false, false); }, "checkmark"},
        {"activatable decoration in use: the Activated button",
         [] { return NMVItemDecorations::create("", "Lamp", "", kSomePrice, true, true, true, false); },
         "activatedButton"},
        {"awaiting delivery shows Delivery only (exclusive)",
         [] { return NMVItemDecorations::create("", "Lamp", "", kSomePrice, true, true, false, true); },
         "deliveryButton"},
        {"awaiting delivery shows Delivery only (activatable)",
         [] { return NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, true, true, true); },
         "deliveryButton"},
        {"a running sale counts down",
         [later] {
             // The countdown starts before the row has joined the scene, so the label has to show
             // without waiting for a later frame.
             NMVItem* row = NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, false, false, false);
             row->startCountdown(later);
             return row;
         },
         "buyButton countdown"},
        {"no countdown for an owned item",
         [later] {
             // The end is still an hour ahead, as in the case above; ownership alone keeps the
             // countdown away.
             NMVItem* row = NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, true, true, false);
             row->startCountdown(later);
             return row;
         },
         "activateButton previewButton"},
        {"no countdown for a sale already over",
         [] {
             NMVItem* row = NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, false, false, false);
             row->startCountdown(night_test::kNightTestNoon - 1);
             return row;
         },
         "buyButton"},
        {"bundle bought", [] { return NMVItemDLC::create("", "Summer", 4242, true); }, "checkmark"},
        {"bundle on sale", [] { return NMVItemDLC::create("", "Summer", 4242, false); }, "buyButton"},
        {"garden offer bought", [] { return NMVItemGarden::create("", "Seeds", "", kSomePrice, false, true); },
         "checkmark"},
        {"repair done", [] { return NMVItemRepairs::create("", "Oven", "", kSomePrice, true, false); }, "checkmark"},
        {"repair due", [] { return NMVItemRepairs::create("", "Oven", "", kSomePrice, false, false); }, "buyButton"},
        {"upgrade for sale", [] { return NMVItemUpgrades::create("", "Days", "", kSomePrice, false, false, false); },
         "buyButton"},
        {"switched upgrade owned, off",
         [] { return NMVItemUpgrades::create("", "Days", "", kSomePrice, false, true, true); }, "activateButton"},
        {"switched upgrade on", [] { return NMVItemUpgrades::create("", "Days", "", kSomePrice, true, true, true); },
         "activatedButton"},
        {"a free price turns the row in use",
         [] {
             // Neither owned nor in use when made, the row gets its checkmark from the zero price
             // alone. The last create flag is false; with it true, an upgrade in use shows
             // activatedButton instead, as in the case before.
             NMVItem* row = NMVItemUpgrades::create("", "Days", "", kSomePrice, false, false, false);
             row->updatePrice(Price{{Price::kFunds, 0}});
             return row;
         },
         "checkmark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NMVItem* row = onStage(c.make());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(shownRowParts(row), c.shown);
        // Takes the row off before the next one is made, so rows don't pile up in the scene. Don't
        // use the pointer after this, as the row may be freed.
        row->removeFromParent();
    }
}

TEST_F(ItemRowLooks, ALockedRowKeepsItsLockWhateverIsRedrawnLater) {
    NMVItemUpgrades* row = onStage(NMVItemUpgrades::create("", "Days", "", kSomePrice, false, false, true));
    row->setLocked("Play 2 more days to unlock!");
    // Set behind the row's back, then redrawn: an owned upgrade of this kind would otherwise show
    // activateButton or activatedButton, so seeing buyButton alone proves that the lock wins.
    row->owned = true;
    row->updateLook(true, true);
    EXPECT_EQ(shownRowParts(row), "buyButton") << "only the lock button";
    EXPECT_FALSE(row->getBuyButton()->isEnabled());
    EXPECT_NE(row->getBuyButton()->getIcon(), nullptr) << "the lock icon";
    // Code that reads the caption of a locked row's buy button has to allow for null.
    EXPECT_EQ(row->getBuyButton()->getCaption(), nullptr) << "no price";
    EXPECT_EQ(row->getNameLabel()->getString(), "? ? ?");
    EXPECT_EQ(row->getDescriptionLabel()->getString(), "Play 2 more days to unlock!");
}

TEST_F(ItemRowLooks, ACountdownStopsAtZeroAndKeepsShowingIt) {
    int64_t now = night_test::kNightTestNoon;
    // Captured by reference, so raising now below moves the row's clock too.
    setLocalClock([&now] { return now; });
    NMVItem* row = onStage(NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, false, false, false));
    // The argument is the moment the sale ends, not a duration: three seconds past now reads
    // 00:03.
    row->startCountdown(uint32_t(now + 3));
    ASSERT_NE(row->getCountdownLabel(), nullptr);
    EXPECT_EQ(row->getCountdownLabel()->getString(), "00:03");
    now += 2;
    // The label follows the clock, not the stepped time: the clock has moved 2 of 3 seconds,
    // giving 00:01, where counting the 1.05 stepped seconds would leave about two.
    step(1.05f);
    EXPECT_EQ(row->getCountdownLabel()->getString(), "00:01");
    // Now nine seconds past the end; the remainder is held at zero instead of going negative.
    // Unlike a sale already over at the start, one that runs out in view keeps its label.
    now += 10;
    step(2.1f);
    EXPECT_EQ(row->getCountdownLabel()->getString(), "00:00");
    EXPECT_TRUE(row->getCountdownLabel()->isVisible());
}

TEST_F(ItemRowLooks, ALongBannerTakesTheLongRibbonAndStillFits) {
    NMVItem* row = onStage(NMVItemRepairs::create("", "Oven", "", kSomePrice, false, false));
    row->setBanner("New");
    const float shortWidth = row->getBanner()->getContentSize().width;
    row->setBanner("Limited time only, this week's special offer");
    // The banner is fetched again because setBanner may have replaced the node; only the earlier
    // width is kept.
    const float longWidth = row->getBanner()->getContentSize().width;
    EXPECT_GT(longWidth, shortWidth) << "banner_long";
    auto* label = dynamic_cast<AdvLabel*>(row->getBanner()->getChildByName("bannerLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_LT(label->getShrinkScale(), 1.0f) << "shrunk into the ribbon";
}

TEST_F(ItemRowLooks, ALongDescriptionStaysOnItsCardAboveTheButton) {
    for (const char* text : {"Stay open a little longer. The neighbourhood is hungrier than you think.",
                             "Faint marks on every pizza show where each handful of toppings belongs."}) {
        SCOPED_TRACE(text);
        NMVItem* row = onStage(NMVItemUpgrades::create("", "Longer Days", text, kSomePrice, false, false, false));
        auto* description = dynamic_cast<engine::Label*>(row->getChildByName("description"));
        ASSERT_NE(description, nullptr);
        const engine::Rect card = test_support::worldBox(row);
        const engine::Rect button = test_support::worldBox(row->getBuyButton());
        // The first and last letters mark the top and bottom of the wrapped text. The first text
        // has 72 characters, so letters 0 and 71 are checked. Both texts end in a full stop, so
        // the last letter has a glyph to measure.
        for (const int letter : {0, description->getStringLength() - 1}) {
            engine::Sprite* glyph = description->getLetter(letter);
            ASSERT_NE(glyph, nullptr);
            EXPECT_TRUE(test_support::holds(card, test_support::worldBox(glyph))) << "letter " << letter;
            EXPECT_FALSE(test_support::overlaps(test_support::worldBox(glyph), button)) << "letter " << letter;
        }
    }
}

TEST_F(ItemRowLooks, AFreePriceReadsFreeAndAPaidOneShowsItsAmount) {
    NMVItem* free = onStage(NMVItemRepairs::create("", "Oven", "", Price{{Price::kFunds, 0}}, false, false));
    EXPECT_EQ(free->getBuyButton()->getCaption()->getString(), "Free!");
    NMVItem* paid = onStage(NMVItemRepairs::create("", "Oven", "", kSomePrice, false, false));
    paid->updatePrice(Price{{Price::kFunds, 9900}});
    // The old price of 4500 contains no "99", so finding it shows the caption was redrawn. The
    // match leaves the format partly open: "9900" and "99.00" pass, "9,900" would not.
    EXPECT_NE(paid->getBuyButton()->getCaption()->getString().find("99"), std::string::npos);
    EXPECT_TRUE(paid->getBuyButton()->isVisible());
}

// The price on the buy button reads at 4.5:1 or better over the whole band its letters cover, on the light top
// of the button's gradient and on its darker foot alike.
TEST_F(ItemRowLooks, ThePriceReadsOnTheTopAndTheFootOfTheBuyButton) {
    NMVItem* row = onStage(NMVItemDecorations::create("", "Lamp", "", kSomePrice, false, false, false, false));
    ASSERT_NE(row, nullptr);
    auto* buy = dynamic_cast<AdvButton*>(row->getChildByName("buyButton"));
    ASSERT_NE(buy, nullptr);
    AdvLabel* caption = buy->getCaption();
    ASSERT_NE(caption, nullptr);
    // The drawn colour sits in a different place for each kind of label: the node colour for a
    // system font, the text colour otherwise, with its alpha dropped.
    const engine::Color3B text =
        caption->isSystemFontLabel()
            ? caption->getColor()
            : engine::Color3B(caption->getTextColor().r, caption->getTextColor().g, caption->getTextColor().b);
    // Each band is a tenth of the height and the middle half of the width, so the three cover 0.2
    // to 0.3, 0.45 to 0.55 and 0.7 to 0.8. They are judged one by one, since an average over the
    // whole face could hide a band that is too light.
    for (const float bandBottom : {0.2f, 0.45f, 0.7f}) {
        SCOPED_TRACE(bandBottom);
        engine::Color4B face;
        ASSERT_TRUE(test_support::frameColourIn("ui/nightmenu_board_purple_button_normal",
                                                engine::Rect(0.25f, bandBottom, 0.5f, 0.1f), face));
        EXPECT_GE(CaptionContrast::ratio(text, engine::Color3B(face.r, face.g, face.b)), CaptionContrast::kLeastRatio);
    }
}

}  // namespace
