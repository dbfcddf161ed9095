/*
 * Turns a start name into a ready scene by seeding the shared singletons first and creating the
 * layer last. The pass scene depends on a chain: the configuration answer switches the season on,
 * the pass manager loads its seasons from it, and the season's level count sizes the claimed lists
 * in the profile. The inbox scene fills the server's message list, opens the title and lets a
 * timer press the news button.
 */
#include "app/PassStartScenes.h"

#include <memory>
#include <vector>

#include "app/OneEventOn.h"
#include "app/PopupStartScenes.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/ZuzuzPassLayer.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/net/NotificationInfo.h"
#include "game/net/ServerAPI.h"
#include "game/title/TitleRunFlags.h"
#include "title/IntroLayer.h"

namespace pass_start_detail {

constexpr int32_t kPassDay = 8;
constexpr int32_t kStoredTokens = 130;
constexpr int32_t kClaimedFreeLevels = 3;
constexpr int32_t kPassGems = 40;
constexpr int32_t kInboxDay = 12;
constexpr float kInboxDelay = 1.0f;
constexpr int64_t kDay = 86400;

// The truffle season named as the configuration's first pass, switched on around today.
class TruffleSeasonOn : public OneEventOn {
public:
    TruffleSeasonOn() : OneEventOn("ZUZUZ_PASS_1") {}
    // The base class builds the enabled flag and the dates; the wrapped callback adds the season's
    // id before the configuration sees the answer. The answer arrives as const, hence the copy.
    void requestConfig(int timeout, AnswerCallback onAnswer) override {
        OneEventOn::requestConfig(timeout, [onAnswer](const Answer& answer) {
            Answer named = answer;
            named.values["ZUZUZ_PASS_1_ID"] = engine::Value(ZuzuzPassManager::kTruffleSeasonId);
            onAnswer(named);
        });
    }
};

engine::Scene* passScene() {
    RemoteConfig* config = RemoteConfig::getInstance();
    // Cleared first, so that no value from an earlier answer stays beside the new ones. The
    // transport answers inside request(), so the season is known by the time loadSeasons runs
    // below.
    config->clearValues();
    config->setTransport(std::make_unique<TruffleSeasonOn>());
    config->request([](bool) {});
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(kPassDay);
    profile->setGems(kPassGems);
    profile->setZuzuzPassTokens(kStoredTokens);
    ZuzuzPassManager* pass = ZuzuzPassManager::getInstance();
    pass->loadSeasons();
    const int32_t levels = pass->getCurrentSeason().levelCount;
    // A negative level count would turn into a huge size_t, so it is raised to 0 first. The loop
    // is bounded by the level count too: with 2 levels only 0 and 1 are marked, with 10 levels 0,
    // 1 and 2.
    std::vector<bool> claimed(size_t(std::max(levels, 0)), false);
    for (int32_t i = 0; i < kClaimedFreeLevels && i < levels; ++i) claimed[size_t(i)] = true;
    // The flag names the track: false is the free one with the claims just marked, true the other
    // with none. Both lists have one entry per level.
    profile->setZuzuzPassClaimed(false, levels, claimed);
    profile->setZuzuzPassClaimed(true, levels, std::vector<bool>(claimed.size(), false));
    // The explanation was seen on an earlier visit: the screen shows at once.
    profile->setZuzuzPassInfoSeen();
    // The two points below are fractions of the visible size, so they follow the screen: at 1000
    // by 600 they are (942, 574.8) and (847, 574.8).
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The meters where the counter's HUD shows them, as its pass button hands them over.
    return ZuzuzPassLayer::createScene(engine::Vec2(0.942f * screen.width, 0.958f * screen.height),
                                       engine::Vec2(0.847f * screen.width, 0.958f * screen.height));
}

// The times count from now, so the messages keep their roles whenever the scene starts: the first
// two are running, begun 2 and 10 days ago, and the third begins in 5 days.
std::vector<NotificationInfo> seededInbox() {
    const int64_t now = getServerTime();
    NotificationInfo festival;
    festival.id = 501;
    festival.startTime = uint32_t(now - 2 * kDay);
    festival.endTime = uint32_t(now + 3 * kDay);
    festival.title = "Truffle Festival";
    festival.body =
        "The truffle season is here![newline][li]Earn pass tokens with daily quests."
        "[newline][li2]Claim a reward on both tracks.[newline]Read more on [url=https://example.org/truffle]our "
        "page[/url] today.";
    NotificationInfo seen;
    seen.id = 502;
    seen.startTime = uint32_t(now - 10 * kDay);
    seen.endTime = uint32_t(now + kDay);
    seen.title = "New decorations";
    seen.body = "Fresh tables and lamps wait in the shop.";
    NotificationInfo coming;
    coming.id = 503;
    coming.startTime = uint32_t(now + 5 * kDay);
    coming.endTime = uint32_t(now + 12 * kDay);
    coming.title = "Pizza Week";
    coming.body = "A week of double tips starts soon.";
    return {festival, seen, coming};
}

engine::Scene* inboxScene() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    seedGrownUpBirthDate(profile);
    profile->setIntroCompleted(true);
    profile->setDay(kInboxDay);
    ServerAPI::getInstance()->setNotifications(seededInbox());
    // Must match the id of the second message above. The festival is then the one message that is
    // both running and unseen.
    profile->setNotificationSeen(502);
    // The start-up offers would cover the message the bell opens.
    TitleRunFlags::getInstance().titlePopupsShown = true;
    engine::Scene* scene = IntroLayer::createScene();
    IntroLayer* title = firstLayerOf<IntroLayer>(scene);
    // Without a title layer there is no button to press, so the scene is returned with the inbox
    // closed.
    if (!title) return scene;
    title->scheduleOnce([title](float) { title->onNewsButton(); }, kInboxDelay, "open_inbox");
    return scene;
}

}  // namespace pass_start_detail

// The name is compared before anything is seeded, so an unknown one leaves the profile and the
// configuration untouched.
engine::Scene* createPassStartScene(const std::string& start) {
    if (start == "pizza_pass") return pass_start_detail::passScene();
    if (start == "inbox") return pass_start_detail::inboxScene();
    return nullptr;
}
