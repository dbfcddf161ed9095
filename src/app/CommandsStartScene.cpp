/*
 * Fills the profile for a signed-in player, gives ServerAPI the matching session and returns the
 * title scene. Everything is in place before IntroLayer::createScene runs, so the title can find
 * an account and a session from its first moment; unlike the cloud start scene, nothing is
 * scheduled for later.
 */
#include "app/CommandsStartScene.h"

#include "app/PopupStartScenes.h"
#include "core/PlayerProfile.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/title/TitleRunFlags.h"
#include "platform/GameSettings.h"
#include "title/IntroLayer.h"

namespace commands_start_detail {
constexpr uint32_t kDay = 5;
constexpr int32_t kFunds = 12000;
constexpr int32_t kGems = 30;
// The development server's demo account (tools/dev-server, --demo).
constexpr const char* kDemoSession = "dev-demo-session";
constexpr const char* kDemoAccount = "demo";
}  // namespace commands_start_detail

engine::Scene* createCommandsStartScene(const std::string& start) {
    namespace d = commands_start_detail;
    if (start != "commands") return nullptr;
    PlayerProfile* profile = PlayerProfile::getInstance();
    seedGrownUpBirthDate(profile);
    profile->setDataCollectionOptOut(false);
    profile->setIntroCompleted(true);
    profile->setDay(d::kDay);
    profile->setFunds(d::kFunds);
    profile->setGems(d::kGems);
    profile->setBrindlexId(d::kDemoAccount);
    TitleRunFlags::getInstance().titlePopupsShown = true;
    // Signed in for this run only: the player's own sign-in stays as it was.
    platform::GameSettings::getInstance().keepSessionInMemory();
    // Set after keepSessionInMemory, so that this session already falls under the memory-only
    // mode.
    ServerAPI::getInstance()->setSession(d::kDemoSession);
    return IntroLayer::createScene();
}
