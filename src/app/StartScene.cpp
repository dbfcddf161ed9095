#include "app/StartScene.h"
#include "app/SocialHubStartScenes.h"

#include <cstdlib>
#include <string>
#include <tuple>

#include "app/CounterPropsProfile.h"
#include "app/DecorItemsProfile.h"
#include "app/DemoScene.h"
#include "app/FriendVisitStartScenes.h"
#include "app/FriendsListStartScene.h"
#include "app/FestivalStartScenes.h"
#include "app/GenericEventStartScene.h"
#include "app/PassStartScenes.h"
#include "app/EventCounterStartScenes.h"
#include "app/SeasonalStartScenes.h"
#include "app/GardenReadyProfile.h"
#include "app/GardenBedProfile.h"
#include "app/GardenSceneProfile.h"
#include "app/InvestigationProfile.h"
#include "app/VisitStartScenes.h"
#include "app/PopupStartScenes.h"
#include "app/CloudStartScene.h"
#include "app/CommandsStartScene.h"
#include "app/SettingsStartScenes.h"
#include "app/CalmStartScenes.h"
#include "app/TimeAttackStartScene.h"
#include "app/TitleStartScenes.h"
#include "app/StoryExtrasStartScenes.h"
#include "app/StoryVisitorProfile.h"
#include "app/StreetProfile.h"
#include "app/TitlePopupsStartScene.h"
#include "app/RecipeBookStartScenes.h"
#include "app/ShopDecorProfile.h"
#include "counter/CounterLayer.h"
#include "decor/DecorItemsShowcase.h"
#include "decor/ShopInteriorShowcase.h"
#include "decor/StreetShowcase.h"
#include "engine/base/Log.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenBedLayer.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/decor/DecorManager.h"
#include "game/visits/QuestSystem.h"
#include "title/AgeGate.h"
#include "title/IntroLayer.h"

#include "kitchen/ZuzuzShowcaseScene.h"      // the development sheet of pizzas
#include "kitchen/KitchenHostScene.h"        // a new profile's kitchen in its drawer window
#include "night/NightLayer.h"                // the night menu as the title opens it
#include "quests/tablet/AchievementLayer.h"  // the tablet's achievements on a seeded profile
#include "quests/tablet/TimelineLayer.h"     // the tablet's story timeline on a running event
#include "game/quests/DeliveryManager.h"     // the tablet start scene's delivery orders
#include "game/quests/QuestManager.h"        // and its daily quests
#include "game/reviews/ZuzuzRecipe.h"        // and its reviewed pizzas
#include "core/ProfileWriteMode.h"
#include "core/CalendarDates.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"

// The news start scene: a fixed show of news.csv rows (a story with its picture, Dr. Price twice, the critic, a
// customer's review, a joke with the skip control, one of Oliver's pizza facts and the closing line).
#include "core/CSVManager.h"
#include "night/NewsLayer.h"

namespace startscene_news {
std::vector<NewsEntry> fixedShow() {
    static const int32_t kIds[] = {1, 7, 8, 10, 21, 57, 74, 85};
    std::vector<NewsEntry> show;
    for (int32_t id : kIds)
        for (const auto& [key, rows] : CSVManager::getInstance()->getNews())
            for (const NewsEntry& row : rows)
                if (row.id == id) show.push_back(row);
    return show;
}
}  // namespace startscene_news

// The day start scene. On a fresh profile day 1 opens with Revovure's greeting, whose one answer the player
// gives before she orders (the game waits for it, and her words take most of ten seconds to come out). This
// development view starts her visit on the line that answer leads to, so the day's first order shows at once;
// the game itself is unchanged.
namespace startscene_day {
constexpr const char* kGreeting = "revovure_day1";
constexpr const char* kFirstOrder = "revovure_day1_force";

void openOnTheFirstOrder() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getDay() != 1 || profile->isTutorialCompleted()) return;
    for (std::vector<VisitDefinition>& visits : QuestSystem::getInstance()->visitLists)
        for (VisitDefinition& visit : visits)
            if (visit.dialogue == kGreeting) visit.dialogue = kFirstOrder;
}
}  // namespace startscene_day

// The pause menu start scene: a day-4 counter that opens its pause menu (the column open at once) 1.6 seconds
// after it starts running, once the shop is on screen, so the menu shows over the frozen counter. At that moment
// the two bears on the street have passed each other and stand apart in the doorway.
namespace startscene_pause {
engine::Scene* dayFourCounterPaused() {
    PlayerProfile::getInstance()->setDay(4);
    engine::Scene* scene = CounterLayer::createScene(false, false);
    CounterLayer* counter = nullptr;
    for (engine::Node* child : scene->getChildren())
        if ((counter = dynamic_cast<CounterLayer*>(child))) break;
    if (counter) counter->scheduleOnce([counter](float) { counter->onMenuButton(); }, 1.6f, "open_pause_menu");
    return scene;
}
}  // namespace startscene_pause

void preloadStartSceneSheets() {
    const char* named = std::getenv("FORNALIA_START_SCENE");
    const std::string start = named ? named : "";
    for (const char* dayScene :
         {"counter", "day", "news", "shop", "shop_decor", "kitchen", "interior", "decor_items", "street", "pause_menu",
          "tablet", "generic_event", "generic_event_short", "recipe_book", "house_special", "topping_skins",
          "counter_props", "story_visitor", "share_photo", "counter_events", "promo_ads", "proposal",
          // The event counters, the hunt and the visits borrow the day's pictures, which the counter below them
          // holds in play.
          "egg_hunt", "castle_night", "food_truck", "keh_shop", "revovure_shop", "arena", "cicero_shop"}) {
        if (start != dayScene) continue;
        SheetHolds::getInstance()->preload(SheetHolds::daySheets(), true);
        return;
    }
    // The timed session opens over the title.
    if (!start.empty() && start != "title" && start != "title_popups" && start != "time_attack_session") return;
    // The title decides on its first play once it is built; the profile's word now is the same.
    PlayerProfile* profile = PlayerProfile::getInstance();
    std::vector<std::string> sheets = IntroLayer::sheetsToShow(!profile->isIntroCompleted() && profile->getDay() == 1);
    // Over it the age gate, for a player who has not given their age, and the dialogue bubble in use.
    if (profile->getPlayerAge() <= 0) sheets.push_back(AgeGate::SHEET);
    sheets.push_back(
        DecorManager::getInstance()->getDialogueBubbleItem(int(profile->getCurrentDialogueBox())).extraSheet);
    SheetHolds::getInstance()->preload(sheets, false);
}

namespace startscene_achievements {
// Day 6 with the story's last chapter open (the shipped Story achievements belong to it): the first two of
// the linked facts pair done and not yet claimed, the hidden tablet puzzle still open.
engine::Scene* seededApp() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(6);
    profile->setStoryProgress("Ch5", "act1_peppertiti_conv1");
    profile->setGems(25);
    for (const auto& [id, variable, target] :
         {std::tuple<int32_t, const char*, uint32_t>{55, "total_revovure_facts", 5}, {56, "total_keh_facts", 5}}) {
        profile->setStoryVariable(target, true, variable);
        profile->setAchievementCompleted(id, true);
    }
    engine::Scene* scene = AchievementLayer::createScene("10:30");
    if (!scene || scene->getChildren().empty()) return scene;
    if (auto* app = dynamic_cast<AchievementLayer*>(scene->getChildren().front())) app->selectCategory(1);
    return scene;
}
}  // namespace startscene_achievements

namespace startscene_timeline {
// Answers the configuration request at once with the Valentine event switched on around today.
class ValentineOnly : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        constexpr int64_t kDay = 86400;
        const int64_t now = getServerTime();
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.values["VALENTINES_23_ENABLED"] = engine::Value(true);
        answer.values["VALENTINES_23_START_DATE"] = engine::Value(formatMonthDay(now - 3 * kDay));
        answer.values["VALENTINES_23_END_DATE"] = engine::Value(formatMonthDay(now + 10 * kDay));
        answer.serverTime = uint32_t(now);
        onAnswer(answer);
    }
};

// Day 6, the Valentine story started and at its third step, its configuration held in memory.
engine::Scene* seededApp() {
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::make_unique<ValentineOnly>());
    config->request([](bool) {});
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(6);
    profile->setEventStarted("VALENTINES_23_PROPOSAL", true);
    profile->setEventProgress("VALENTINES_23_PROPOSAL", 2);
    return TimelineLayer::createScene("10:30");
}
}  // namespace startscene_timeline

// The tablet start scene: a day-8 counter in chapter 2 with the pizza warmer and the tablet, DuVire offering
// two orders (the first one's time has passed), two quests ready to claim and three reviewed pizzas; the tablet
// opens over the counter once the shop is on screen.
namespace startscene_tablet {
constexpr int32_t kDayLength = 600;

ZuzuzRecipe reviewed(int stars, uint8_t window, const char* name, std::vector<int> toppings) {
    ZuzuzRecipe record;
    record.stars = stars;
    record.windowStyle = window;
    record.reviewId = 0;
    record.reviewerName = name;
    record.bakeState = 1;
    int8_t step = 0;
    for (int topping : toppings) {
        auto& pieces = record.toppingPositions[topping];
        for (int i = 0; i < 6; ++i) {
            step = static_cast<int8_t>(step + 37);
            pieces.emplace_back(static_cast<int8_t>(step % 90 - 45), static_cast<int8_t>((step * 3) % 90 - 45));
        }
    }
    return record;
}

engine::Scene* counterWithTablet() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(8);
    profile->setChapter2Progress(1);
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    profile->activateUpgrade(WriteMode::Active, "MyPad");
    profile->setDuvireUnlocked();
    profile->setDuvireHasSeenTutorial();

    ZuzuzReviewHistory::getInstance()->records = {
        reviewed(5, 4, "Revovure", {ToppingInfo::kTomatoSauce, ToppingInfo::kCheese}),
        reviewed(4, 8, "Keh", {ToppingInfo::kTomatoSauce, ToppingInfo::kCheese, ToppingInfo::kSlicedTomato}),
        reviewed(4, 9, "Oliver", {ToppingInfo::kPestoSauce, ToppingInfo::kCheese, ToppingInfo::kChicken})};

    QuestManager* quests = QuestManager::getInstance();
    quests->rebuildQuestIndex();
    quests->clearDailyQuests();
    for (int32_t slot = 0; slot < quests->getSlotCount(); ++slot) quests->generateQuest(slot);
    for (int32_t slot : {0, 1}) {
        profile->setDailyQuestCurrentAmount(slot, profile->getDailyQuestTotalAmount(slot));
        profile->setDailyQuestState(slot, QuestManager::kReached);
    }

    engine::Scene* scene = CounterLayer::createScene(false, false);
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(kDayLength);
    if (!deliveries->getOrders().empty()) deliveries->update(deliveries->getOrders().front().dueTime + 0.001f);
    CounterLayer* counter = nullptr;
    for (engine::Node* child : scene->getChildren())
        if ((counter = dynamic_cast<CounterLayer*>(child))) break;
    if (counter) counter->scheduleOnce([counter](float) { counter->openTablet(""); }, 2.0f, "open_tablet");
    return scene;
}
}  // namespace startscene_tablet

namespace startscene_seeded {
// The start scenes that make up a profile of their own (another day, funds, what is owned) over the player's:
// it stays in memory, so nothing they do is saved over the player's progress.
constexpr const char* kScenes[] = {"pause_menu",
                                   "decor_items",
                                   "garden_shop",
                                   "shop_decor",
                                   "achievements",
                                   "timeline",
                                   "tablet",
                                   "counter_props",
                                   "street",
                                   "recipe_book",
                                   "house_special",
                                   "topping_skins",
                                   "generic_event",
                                   "generic_event_short",
                                   "funds_gift",
                                   "promo_code",
                                   "final_day",
                                   "story_visitor",
                                   "settings",
                                   "share_photo",
                                   "title_popups",
                                   "garden",
                                   "first_play",
                                   "street_car",
                                   "returning",
                                   "cloud",
                                   "pizza_pass",
                                   "inbox",
                                   "investigation",
                                   "garden_bed",
                                   "egg_hunt",
                                   "halloween",
                                   "easter_visit",
                                   "counter_events",
                                   "friends_list",
                                   "keh_shop",
                                   "revovure_shop",
                                   "summer_event",
                                   "three_day_event",
                                   "winter_festival",
                                   "picture_wall",
                                   "promo_ads",
                                   "time_attack_session",
                                   "friend_shop",
                                   "friend_garden",
                                   "social_tutorial",
                                   "arena",
                                   "cicero_shop",
                                   "calm_mode",
                                   "proposal",
                                   "castle_night",
                                   "food_truck",
                                   "social_hub",
                                   "avatar_editor",
                                   "time_attack"};

bool makesUpItsProfile(const std::string& start) {
    for (const char* scene : kScenes)
        if (start == scene) return true;
    return false;
}
}  // namespace startscene_seeded

engine::Scene* makeStartScene() {
    const char* named = std::getenv("FORNALIA_START_SCENE");
    const std::string start = named ? named : "";
    if (startscene_seeded::makesUpItsProfile(start)) PlayerProfile::getInstance()->keepInMemory();
    if (start == "pizzas") return ZuzuzShowcaseScene::create();
    if (start == "kitchen") {
        if (engine::Scene* kitchen = KitchenHostScene::create()) return kitchen;
    }
    // A profile that skipped the title has nothing to make: without sauce and cheese no order suits anyone.
    if (start == "counter" || start == "day" || start == "pause_menu" || start == "tablet" || start == "share_photo")
        KitchenHostScene::giveStartingKit();
    if (start == "tablet") return startscene_tablet::counterWithTablet();
    if (start == "counter") return CounterLayer::createScene(false, false);
    if (start == "pause_menu") return startscene_pause::dayFourCounterPaused();
    if (start == "generic_event" || start == "generic_event_short")
        return makeGenericEventStartScene(start == "generic_event_short");
    if (start == "counter_props") return createCounterPropsScene();
    if (engine::Scene* seasonal = makeSeasonalStartScene(start)) return seasonal;
    if (engine::Scene* eventCounter = makeEventCounterStartScene(start)) return eventCounter;
    if (engine::Scene* festival = makeFestivalStartScene(start)) return festival;
    if (start == "story_visitor") return createStoryVisitorScene();
    if (start == "friends_list") {
        seedFriendsListProfile();
        return createFriendsListScene();
    }
    if (engine::Scene* visit = makeFriendVisitStartScene(start)) return visit;
    if (start == "social_hub" || start == "avatar_editor") {
        seedSocialHubProfile();
        return createSocialHubStartScene(start == "avatar_editor");
    }
    if (start == "picture_wall") return createPictureWallStartScene();
    if (start == "promo_ads") return createPromoAdsStartScene();
    if (start == "day") {
        startscene_day::openOnTheFirstOrder();
        if (engine::Scene* opening =
                DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).createDayStartScene())
            return opening;
    }
    if (start == "demo") return DemoScene::createScene();
    if (start == "interior") return ShopInteriorShowcase::createScene();
    if (start == "street") {
        seedStreetProfile();
        return StreetShowcase::createScene();
    }
    if (start == "decor_items") {
        seedDecorItemsProfile();
        return DecorItemsShowcase::createScene();
    }
    if (start == "shop") return NightLayer::createScene(DayReceipt(), 11, "TOPPINGS");
    if (start == "garden_shop") {
        seedGardenReadyProfile();
        seedGardenShopSale();
        return NightLayer::createScene(DayReceipt(), 11, "GARDEN_SEEDS");
    }
    if (start == "garden") {
        seedGardenSceneProfile();
        if (engine::Scene* garden = CounterGardenLayer::createScene(false, 1.0f, false)) return garden;
    }
    if (start == "garden_bed") {
        seedGardenBedProfile();
        if (engine::Scene* garden = CounterGardenLayer::createScene(false, 1.0f, false)) {
            // The close-up goes over the garden, so Back lands where a player's Back would.
            garden->scheduleOnce(
                [](float) {
                    if (engine::Scene* bed = GardenBedLayer::createScene(2, 1.0f))
                        engine::Director::getInstance()->pushScene(bed);
                },
                0.01f, "open_bed_close_up");
            return garden;
        }
    }
    if (start == "shop_decor") return createShopDecorScene();
    if (engine::Scene* book = createRecipeBookStartScene(start)) return book;
    if (start == "achievements") {
        if (engine::Scene* app = startscene_achievements::seededApp()) return app;
    }
    if (start == "investigation") {
        if (engine::Scene* app = createInvestigationStartScene()) return app;
    }
    if (engine::Scene* visit = createVisitStartScene(start)) return visit;
    if (start == "timeline") {
        if (engine::Scene* app = startscene_timeline::seededApp()) return app;
    }
    if (engine::Scene* popups = createPopupStartScene(start)) return popups;
    if (engine::Scene* settings = createSettingsStartScene(start)) return settings;
    if (engine::Scene* cloud = createCloudStartScene(start)) return cloud;
    if (engine::Scene* commands = createCommandsStartScene(start)) return commands;
    if (engine::Scene* pass = createPassStartScene(start)) return pass;
    if (start == "title_popups") return createTitlePopupsStartScene();
    if (engine::Scene* calm = createCalmStartScene(start)) return calm;
    if (start == "time_attack_session") {
        if (engine::Scene* session = createTimeAttackStartScene()) return session;
    }
    if (start == "time_attack") {
        if (engine::Scene* night = createTimeAttackPopupStartScene()) return night;
    }
    if (engine::Scene* title = createTitleStartScene(start)) return title;
    if (start == "news") {
        std::vector<NewsEntry> show = startscene_news::fixedShow();
        if (!show.empty()) return NewsLayer::createScene(std::move(show));
    }
    if (!start.empty() && start != "title")
        engine::log("FORNALIA_START_SCENE=%s is not a scene; the title opens", start.c_str());
    return IntroLayer::createScene();
}
