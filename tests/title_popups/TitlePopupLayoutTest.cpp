// The plain title popups: event countdowns, the owned count of a decoration set, the previews' defaults and the
// seen count.
#include "garden/GardenDecorController.h"
#include "support/FakeConfigServer.h"
#include "support/NodeBounds.h"
#include "title_popups/TitlePopupsFixture.h"

using title_popups_test::TitlePopupsTest;

namespace {

// Checks the popups that sell nothing by themselves, mostly by filling a row, passing it to show()
// and reading the labels of the popup that comes back. What a popup reads, such as the remote
// dates, the owned decorations or the row's keys, is set before show(), since the labels are
// compared straight afterwards. The two preview tests need no popup: they hand item lists to
// shopPreviewParts() and gardenPreviewItems() and compare ids. Where one popup follows another in
// a test, lookups by name or counts depend on the order in which they are shown and removed.
DecorItemInfo decorItem(int32_t id, const char* category, const char* subType = "", const char* slot = "") {
    DecorItemInfo item;
    item.id = id;
    item.category = category;
    item.subType = subType;
    item.slot = slot;
    return item;
}

}  // namespace

TEST_F(TitlePopupsTest, EventPopupsShowTheirDatesAndCountdownByTheirKeys) {
    answerRemoteConfigWith({{"EVENT_START", engine::Value("6/20")}, {"EVENT_END", engine::Value("6/30")}});
    struct Case {
        int kind;
        std::vector<std::string> keys;
        bool dates;
        const char* prefix;  // nullptr: no countdown
    };
    // The number of keys decides what a PreEvent popup shows: three keys give dates and countdown,
    // one gives the countdown alone, none gives neither. The last case has the same single key as
    // the second, so its different prefix can come only from the kind.
    const Case cases[] = {
        {TitlePopupInfo::PreEvent, {"EVENT_START", "EVENT_START", "EVENT_END"}, true, "Event starts in:"},
        {TitlePopupInfo::PreEvent, {"EVENT_START"}, false, "Event starts in:"},
        {TitlePopupInfo::PreEvent, {}, false, nullptr},
        {TitlePopupInfo::StartEvent, {"EVENT_START"}, false, "Event ends in:"},
    };
    for (const Case& c : cases) {
        TitlePopupInfo row = makeRow("event", c.kind);
        row.timerKeys = c.keys;
        TitleScreenPopup* popup = show(row);
        ASSERT_NE(popup, nullptr);
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys");
        EXPECT_EQ(popup->getDateLabel() != nullptr, c.dates);
        // The last day shown is the day before the end date.
        if (c.dates) {
            // The configured end 6/30 is taken as the first moment after the event, so the text
            // ends with June 29, while the start 6/20 is shown as it is.
            EXPECT_EQ(popup->getDateLabel()->getString(), "Event runs June 20 - June 29");
        }
        // An ASSERT, because the lines below read through the label; a missing countdown has to
        // end the test here.
        ASSERT_EQ(popup->getCountdownLabel() != nullptr, c.prefix != nullptr);
        if (!c.prefix) continue;
        // Four and a half days from noon on 15 June to the start of 20 June, the time in the event colour.
        const std::string text = popup->getCountdownLabel()->getString();
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the prefix.
        EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << text;
        EXPECT_NE(text.find("4d:12h"), std::string::npos) << text;
        // front() on an empty list of colour runs would be undefined, so the list is checked
        // first.
        ASSERT_FALSE(popup->getCountdownLabel()->getColorRuns().empty());
        EXPECT_EQ(popup->getCountdownLabel()->getColorRuns().front().color, engine::Color4B(0xEE, 0x4B, 0x2B, 255));
        popup->removeFromParent();
    }
}

TEST_F(TitlePopupsTest, ADecorSetCountsTheOwnedPiecesOfItsSets) {
    profile()->unlockDecor(32, WriteMode::Active);  // the pizza poster of the poster set
    TitlePopupInfo row = makeRow("posters", TitlePopupInfo::DecorSet);
    row.items = {"POSTER_SET"};
    struct Case {
        const char* key;
        const char* text;
        engine::Color3B color;
    };
    // Both cases use the same set with its one owned piece; only the description key differs. The
    // owned line carries the count and the highlight colour, the ordinary description keeps the
    // text colour, so the colour follows the key and not the set.
    const Case cases[] = {
        {"check_decor_owned", "You already own 1 of these pieces.", TitleScreenPopup::HIGHLIGHT_COLOR},
        {"spring_sale_description", "A fern, a clock and a lucky cat: the shop feels like home.",
         TitleScreenPopup::TEXT_COLOR},
    };
    for (const Case& c : cases) {
        row.descriptionKey = c.key;
        TitleScreenPopup* popup = show(row);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getDescriptionLabel(), nullptr);
        EXPECT_EQ(popup->getDescriptionLabel()->getString(), c.text);
        EXPECT_EQ(popup->getDescriptionLabel()->getColor(), c.color) << c.key;
        popup->removeFromParent();
    }
}

// "You already own 0 of these pieces" tells nothing: a set of which nothing is owned says nothing of owning,
// and neither does a bundle.
TEST_F(TitlePopupsTest, NothingOwnedMeansNoAlreadyOwnLine) {
    TitlePopupInfo row = makeRow("posters", TitlePopupInfo::DecorSet);
    row.items = {"POSTER_SET"};
    row.descriptionKey = "check_decor_owned";
    TitleScreenPopup* popup = show(row);
    ASSERT_NE(popup, nullptr);
    const engine::Label* description = popup->getDescriptionLabel();
    // Leaving the label out and leaving it empty are both accepted, as the player sees the same in
    // either case.
    EXPECT_TRUE(description == nullptr || description->getString().empty());
    // This popup has to go before the bundle is shown: the search for "description" further down
    // names no root, so it could otherwise find this popup's label.
    popup->removeFromParent();

    TitlePopupInfo bundle = makeRow("pizzeria_deluxe_bundle", TitlePopupInfo::BundleSet, "make_purchase");
    bundle.items = {"bundle_pizzeria_deluxe"};
    bundle.image = "bundle_pizzeria";
    bundle.descriptionKey = "check_decor_owned";
    TitleScreenPopup* offer = show(bundle);
    ASSERT_NE(offer, nullptr);
    // Makes sure that the bundle really has nothing owned; with a count above 0 the empty text
    // expected below would prove nothing.
    ASSERT_EQ(offer->getBundleContents().ownedCount, 0);
    auto* text = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName("description"));
    EXPECT_TRUE(text == nullptr || text->getString().empty());
}

TEST_F(TitlePopupsTest, AShopPreviewFillsWhatTheItemsLeaveOpen) {
    const DecorItemInfo wall = decorItem(5, "1_SHOP_WALL");
    const DecorItemInfo fern = decorItem(30, "0_SHOP_ITEM");
    const DecorItemInfo frame = decorItem(140, "0_SHOP_ITEM", "DOORFRAME");
    struct Case {
        std::vector<DecorItemInfo> items;
        std::vector<int32_t> decorations;
        int32_t wall;
        bool boxShown;
    };
    // Decoration 136 is added when no DOORFRAME item is given. With fern 30 and wall 5, the fern
    // stays a decoration, 136 joins it and 5 becomes the wall. With frame 140 and the fern, 136
    // stays out, and the frame is not listed among the decorations either.
    const Case cases[] = {
        {{}, {136}, 0, false},
        {{fern, wall}, {30, 136}, 5, false},
        {{frame, fern}, {30}, 0, false},
    };
    for (const Case& c : cases) {
        const title_popups::ShopPreviewParts parts = title_popups::shopPreviewParts(c.items);
        std::vector<int32_t> ids;
        for (const DecorItemInfo& item : parts.decorations) ids.push_back(item.id);
        // Whole lists are compared, so the order counts too: the given items come first and the
        // added default last.
        EXPECT_EQ(ids, c.decorations);
        // An id of 0 stands for a part that no item filled. No case has a floor or a box, so those
        // two stay 0 throughout.
        EXPECT_EQ(parts.wall.id, c.wall);
        EXPECT_EQ(parts.floor.id, 0);
        EXPECT_EQ(parts.box.id, 0);
        EXPECT_EQ(parts.boxShown, c.boxShown);
    }
}

TEST_F(TitlePopupsTest, AGardenPreviewAddsTheDefaultOfEveryOpenSlot) {
    const DecorItemInfo tree = decorItem(77, "5_GARDEN_ITEM", "", "G_TREE");
    const DecorItemInfo bench = decorItem(78, "5_GARDEN_ITEM", "", "G_BENCH");
    const DecorItemInfo lawn = decorItem(79, "5_GARDEN_ITEM", "", "G_FLOOR");
    // Defaults 1 to 6 stand for the slots in order; the table has no sixth, so the last slot adds nothing
    // (a default without a picture would be drawn as a placeholder).
    struct Case {
        std::vector<DecorItemInfo> items;
        std::vector<int32_t> defaultsAdded;
    };
    // The lawn in G_FLOOR takes the place of default 1, which leaves 2 to 5. The tree and the
    // bench keep none of the defaults 1 to 5 out, so {lawn, bench} gives six items: the two given
    // and four defaults.
    const Case cases[] = {
        {{}, {1, 2, 3, 4, 5}}, {{tree}, {1, 2, 3, 4, 5}}, {{bench}, {1, 2, 3, 4, 5}}, {{lawn, bench}, {2, 3, 4, 5}}};
    for (const Case& c : cases) {
        const std::vector<DecorItemInfo> shown = title_popups::gardenPreviewItems(c.items);
        // The loops below index by both lengths, so a wrong size must stop the test before they
        // run. The given items keep their order at the front and the defaults follow.
        ASSERT_EQ(shown.size(), c.items.size() + c.defaultsAdded.size());
        for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(shown[i].id, c.items[i].id);
        for (size_t i = 0; i < c.defaultsAdded.size(); ++i) {
            EXPECT_EQ(shown[c.items.size() + i].id, c.defaultsAdded[i]);
            EXPECT_FALSE(shown[c.items.size() + i].spriteName.empty()) << "every default has a picture";
        }
    }
}

// The garden set's popup shows the garden's own picture with the set and the defaults in place, in its window.
TEST_F(TitlePopupsTest, TheGardenSetShowsItsPiecesInTheGardensPicture) {
    TitleScreenPopup* popup = show(makeRow("earth_garden_set", TitlePopupInfo::GardenSet));
    ASSERT_NE(popup, nullptr);
    engine::Node* clip = engine::testing::Harness::findByName(popup, "gardenPreview");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->getChildren().size(), 1u);
    auto* garden = dynamic_cast<GardenDecorController*>(clip->getChildren().front());
    ASSERT_NE(garden, nullptr) << "the garden's own picture";
    EXPECT_FALSE(garden->getDecorNodes().empty()) << "the pieces stand in the garden";
    // Window and preview have different parents, so both boxes are taken in world coordinates
    // before they are compared.
    const engine::Rect window = test_support::worldBox(popup->getWindow());
    const engine::Rect shown = test_support::worldBox(clip);
    // Both boxes are upright rectangles, so when two opposite corners of the preview lie in the
    // window, all of it does.
    EXPECT_TRUE(window.containsPoint(shown.origin) &&
                window.containsPoint(engine::Vec2(shown.getMaxX(), shown.getMaxY())));
}

TEST_F(TitlePopupsTest, EachBuildRaisesTheSeenCountAndTheTitleTextFollowsItsKey) {
    TitlePopupInfo row = makeRow("news", TitlePopupInfo::Standard);
    row.titleKey = "2021winter_premium_bundle_title";
    // Two separate popups from one row: the count belongs to the row's id and must outlive the
    // popup that raised it.
    for (int i = 0; i < 2; ++i) {
        TitleScreenPopup* popup = show(row);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "Festive Bundle");
        popup->removeFromParent();
    }
    EXPECT_EQ(profile()->getPopupTitleSeen("news"), 2);
    // Reads the same count by its stored key, the row's id followed by "_popup_title_seen", so a
    // renamed key shows up here even if the getter still agrees with itself.
    EXPECT_EQ(profile()->getInt("news_popup_title_seen", 0), 2);
}
