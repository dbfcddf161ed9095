// The title signed in to the development server's demo account: its entry asks for the commands kept for the
// account and applies them once; the gift's notice shows the amount and a later entry applies nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/NumberFormat.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/testing/InputSimulator.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/net/ServerCommandTable.h"
#include "game/title/TitleRunFlags.h"
#include "net_social/NetSocialFixture.h"
#include "title/IntroLayer.h"
#include "ui/AdvLabel.h"
#include "ui/GotFundsInformer.h"
#include "ui/MoneyMeter.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

using net_social_test::NetSocialTest;

class CommandsScene : public NetSocialTest {
public:
    CommandsScene() : NetSocialTest("commands-scene") { demo_ = true; }
    void SetUp() override {
        NetSocialTest::SetUp();
        api->setSession("dev-demo-session");
        profile->setPlayerBirthDate(int32_t(1686830400 - 30 * 365 * 86400LL));
        profile->setIntroCompleted(true);
        profile->setDay(5);
        profile->setFunds(12000);
        profile->setBrindlexId("demo");
        profile->save();
        TitleRunFlags::getInstance().titlePopupsShown = true;
    }
    IntroLayer* openTitle() {
        engine::Scene* scene = IntroLayer::createScene();
        engine::testing::Harness::runScene(scene);
        return dynamic_cast<IntroLayer*>(engine::testing::Harness::findByName(scene, "intro"));
    }
    // The amount the gift box on the title shows; empty while there is none.
    static std::string giftShown() {
        engine::Node* title = engine::testing::Harness::findByName("intro");
        if (!title) return "";
        for (engine::Node* child : title->getChildren())
            if (dynamic_cast<GotFundsInformer*>(child))
                if (auto* amount = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(child, "amount")))
                    return amount->getString();
        return "";
    }
    // The gift box of one currency ("VM" funds, "PG" gems) over the title, or none.
    static GotFundsInformer* giftBox(bool funds) {
        engine::Node* title = engine::testing::Harness::findByName("intro");
        if (!title) return nullptr;
        const std::string fundsText = formatNumber(500, false);
        for (engine::Node* child : title->getChildren())
            if (auto* box = dynamic_cast<GotFundsInformer*>(child))
                if (auto* amount = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(box, "amount")))
                    if ((amount->getString() == fundsText) == funds) return box;
        return nullptr;
    }
    static void tapScreenCentre() {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        engine::testing::Harness::input().tap(engine::Vec2(0.5f * win.width, 0.5f * win.height));
    }
    int32_t savedFunds() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        return profile->getFunds();
    }
};

// Entered as the game enters it: the loading screen builds the title behind itself and hands over later, so the
// answers come before the title is on stage. The typed write's return to the title waits for it, and the title
// it brings back is the one that shows the gifts.
TEST_F(CommandsScene, TheDemoGiftShowsOnceAndIsSavedOnce) {
    engine::RefPtr<engine::Scene> title(IntroLayer::createScene());
    // Both account answers applied behind the loading screen: the gift and the typed write.
    ASSERT_TRUE(stepUntil(
        [this] { return profile->getFunds() == 12000 + 500 && profile->getBool("zuzuz_pass_info_seen", false); }));
    engine::testing::Harness::runScene(title.get());
    ASSERT_TRUE(stepUntil([] { return !giftShown().empty(); })) << "the gift's notice never showed";
    EXPECT_EQ(giftShown(), formatNumber(500, false));
    // The typed write brings the title back once, and that entry asks for nothing again.
    EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), 1u);
    EXPECT_EQ(received(GetServerCommandsCustomByBrindlexID::kMessageId), 1u);
    EXPECT_TRUE(profile->getBool("zuzuz_pass_info_seen", false));
    EXPECT_EQ(savedFunds(), 12000 + 500);
    EXPECT_TRUE(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isUnlockedById(6));

    // Every command was handed out once: a later entry of the player's own asks again, applies nothing more
    // and stays.
    DayScenes::goToTitleScene();
    ASSERT_TRUE(stepUntil([this] { return received(GetServerCommandsByBrindlexID::kMessageId) == 2; }));
    engine::testing::Harness::advance(2.0f);
    EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), 2u);
    EXPECT_EQ(savedFunds(), 12000 + 500);
}

// The gifts wait in their boxes, one box over the title at a time; a tap opens it, its amount flies into the
// meter of its own currency, which counts up to the balance, and once it has gone the next box comes: the
// funds into a money meter beside the gem badge.
TEST_F(CommandsScene, EachOpenedGiftFliesIntoTheMeterOfItsCurrency) {
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([] { return giftBox(true) != nullptr; })) << "the gift of funds never showed";
    EXPECT_EQ(giftBox(false), nullptr) << "the gems' box shows over the funds' box";
    const int32_t funds = profile->getFunds();
    const int32_t gems = profile->getGems();
    auto* moneyMeter = dynamic_cast<MoneyMeter*>(engine::testing::Harness::findByName(giftBox(true), "moneyMeter"));
    ASSERT_NE(moneyMeter, nullptr) << "a gift of funds has no money meter to fly into";
    EXPECT_EQ(engine::testing::Harness::findByName(giftBox(true), "gemMeter"), nullptr);
    EXPECT_EQ(moneyMeter->getLabel()->getString(), formatNumber(funds - 500, false));
    const engine::Rect moneyBox = moneyMeter->getBoundingBox();

    tapScreenCentre();
    engine::testing::Harness::advance(3.5f);
    EXPECT_EQ(moneyMeter->getLabel()->getString(), formatNumber(funds, false));
    engine::testing::Harness::advance(1.5f);
    EXPECT_EQ(giftBox(true), nullptr);
    ASSERT_TRUE(stepUntil([] { return giftBox(false) != nullptr; })) << "the gems' box never followed";
    engine::Node* gemMeter = engine::testing::Harness::findByName(giftBox(false), "gemMeter");
    ASSERT_NE(gemMeter, nullptr);
    // Side by side along the top edge: the money meter's right edge is left of the gem badge.
    EXPECT_LT(moneyBox.getMaxX(), gemMeter->getPositionX() - gemMeter->getBoundingBox().size.width);

    tapScreenCentre();
    engine::testing::Harness::advance(5.0f);
    EXPECT_EQ(giftBox(false), nullptr);
    EXPECT_EQ(profile->getGems(), gems);
    EXPECT_EQ(profile->getFunds(), funds);
}

// A list of (name, value) commands as the server answers them.
std::unique_ptr<ServerMessage> commandList(const std::string& name, int32_t value, int count) {
    auto list = std::make_unique<ServerCommandsList>();
    const wire::Fields& fields = *list->fields().at(0).record;
    for (int i = 0; i < count; ++i) {
        wire::Record record = wire::emptyRecord(fields);
        record.values[0].text = name;
        record.values[1].number = static_cast<uint32_t>(value);
        list->field(0).records.push_back(std::move(record));
    }
    return list;
}

// A server that repeats its answer (faulty, or hostile) with a gift and a typed write that changes the value
// each time: the write brings the title back once, that entry asks for nothing, and the gift is taken once.
TEST_F(CommandsScene, ARepeatedAnswerIsTakenOncePerEntryOfThePlayersOwn) {
    const std::string gems = ServerCommandTable::shared().nameOf("gift_gems");
    answer(GetServerCommandsByBrindlexID::kMessageId,
           [gems](const ServerMessage&) { return commandList(gems, 30, 1); });
    auto step = std::make_shared<int>(0);
    answer(GetServerCommandsCustomByBrindlexID::kMessageId, [step](const ServerMessage&) {
        auto list = std::make_unique<ServerCommandsCustomList>();
        wire::Record record = wire::emptyRecord(*list->fields().at(0).record);
        record.values[0].text = "int";
        record.values[1].text = "chapter_4_progress";
        record.values[2].text = std::to_string(1 + (*step)++ % 2);
        list->field(0).records.push_back(std::move(record));
        return std::unique_ptr<ServerMessage>(std::move(list));
    });
    const int32_t before = profile->getGems();
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([this, before] {
        return profile->getGems() == before + 30 && profile->getInt("chapter_4_progress", 0) == 1 &&
               engine::testing::Harness::findByName("intro") && !giftShown().empty();
    }));
    engine::testing::Harness::advance(30.0f);
    EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), 1u);
    EXPECT_EQ(received(GetServerCommandsCustomByBrindlexID::kMessageId), 1u);
    EXPECT_EQ(profile->getGems(), before + 30);
}

// Gifts of one currency share one box with their total, however many came.
TEST_F(CommandsScene, ManyGiftsShowAsOneBoxWithTheirTotal) {
    const std::string gems = ServerCommandTable::shared().nameOf("gift_gems");
    answer(GetServerCommandsByBrindlexID::kMessageId,
           [gems](const ServerMessage&) { return commandList(gems, 5, 1000); });
    const int32_t before = profile->getGems();
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([] { return !giftShown().empty(); })) << "the gifts' box never showed";
    EXPECT_EQ(profile->getGems(), before + 5000);
    int boxes = 0;
    for (engine::Node* child : engine::testing::Harness::findByName("intro")->getChildren())
        boxes += dynamic_cast<GotFundsInformer*>(child) != nullptr;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(giftShown(), "5000");
}

// A server that answers every entry of the title with the same command, of every kind the game takes: the
// command is applied once, and whatever return to the title it brings about (a chapter start, a new day) asks
// the server nothing again.
TEST_F(CommandsScene, EveryKindOfCommandRepeatedByTheServerIsAppliedOncePerEntry) {
    const ServerCommandTable& table = ServerCommandTable::shared();
    answer(GetServerCommandsCustomByBrindlexID::kMessageId,
           [](const ServerMessage&) { return std::make_unique<ServerCommandsCustomList>(); });
    const char* kinds[] = {"unlock_topping",
                           "remove_topping",
                           "gift_funds",
                           "gift_gems",
                           "add_winter_candies",
                           "unlock_decoration",
                           "unlock_wall",
                           "unlock_floor",
                           "unlock_pizza_box",
                           "unlock_garden_decoration",
                           "unlock_dialogue_bubble",
                           "unlock_emblem",
                           "unlock_topping_skin",
                           "unlock_exterior",
                           "grant_upgrade",
                           "complete_achievement",
                           "set_day",
                           "set_chapter_state",
                           "upload_profile_file",
                           "upload_analytics_cache",
                           "reset_analytics",
                           "set_purchase_total",
                           "clear_offer_flag",
                           "reset_winter_visitor",
                           "remove_buddies_and_late_toppings",
                           "reset_funds_and_gems",
                           "restart_chapter_4",
                           "add_event_task_progress",
                           "add_garden_seeds",
                           "unlock_avatar_component",
                           "reset_event_rewards",
                           "add_pass_tokens",
                           "bulk_purchase_topping",
                           "repair_login_streak",
                           "start_chapter_2",
                           "start_chapter_3",
                           "start_chapter_4",
                           "start_late_chapter_4",
                           "set_up_chapter_5"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        const ServerCommandTable::Row* row = table.findKind(kind);
        ASSERT_NE(row, nullptr);
        const std::string name = row->name;
        // The day stays the player's own: day 1 would open the first day's story instead of the title.
        const int32_t value = std::string(kind) == "set_day" ? 5 : int32_t(row->lowest);
        answer(GetServerCommandsByBrindlexID::kMessageId,
               [name, value](const ServerMessage&) { return commandList(name, value, 1); });
        const size_t before = received(GetServerCommandsByBrindlexID::kMessageId);
        ASSERT_NE(openTitle(), nullptr);
        ASSERT_TRUE(stepUntil([&] { return received(GetServerCommandsByBrindlexID::kMessageId) > before; }));
        // Ten seconds of play: time for the answer, the return to the title it may bring and a fade or two.
        for (int frame = 0; frame < 300; ++frame) {
            engine::testing::Harness::step(1.0f / 30.0f);
            test_support::waitForTheNetwork(10);
        }
        EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), before + 1);
    }
    // A chapter start is applied once: money the player has since spent stays spent.
    answer(GetServerCommandsByBrindlexID::kMessageId,
           [&table](const ServerMessage&) { return commandList(table.nameOf("start_chapter_4"), 0, 1); });
    profile->setFunds(1);
    ASSERT_NE(openTitle(), nullptr);
    ASSERT_TRUE(stepUntil([this] { return profile->getFunds() == 100000; }));
    profile->setFunds(700);
    for (int frame = 0; frame < 300; ++frame) {
        engine::testing::Harness::step(1.0f / 30.0f);
        test_support::waitForTheNetwork(10);
    }
    EXPECT_EQ(profile->getFunds(), 700);
}

}  // namespace
