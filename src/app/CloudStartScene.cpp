/*
 * Prepares a local profile, opens the title over it and lets the title layer sign in to the server
 * shortly afterwards. The profile, the title flag and the session mode are all set before the
 * scene is created. A successful sign-in passes its data on to ServerAPI::handleLoginData; a
 * failed one leaves a log line.
 */
#include "app/CloudStartScene.h"

#include <map>

#include "app/PopupStartScenes.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/title/TitleRunFlags.h"
#include "platform/GameSettings.h"
#include "title/IntroLayer.h"

namespace cloud_start_detail {
constexpr uint32_t kLocalDay = 12;
constexpr int32_t kLocalFunds = 61500;
constexpr float kSignInAfter = 0.5f;
// The development server's demo account (tools/dev-server, --demo).
constexpr const char* kDemoSession = "dev-demo-session";
}  // namespace cloud_start_detail

engine::Scene* createCloudStartScene(const std::string& start) {
    namespace d = cloud_start_detail;
    if (start != "cloud") return nullptr;
    PlayerProfile* profile = PlayerProfile::getInstance();
    seedGrownUpBirthDate(profile);
    profile->setIntroCompleted(true);
    profile->setDay(d::kLocalDay);
    profile->setFunds(d::kLocalFunds);
    profile->setBrindlexId("");
    profile->setDataRevision(0);
    TitleRunFlags::getInstance().titlePopupsShown = true;
    platform::GameSettings::getInstance().keepSessionInMemory();
    engine::Scene* scene = IntroLayer::createScene();
    IntroLayer* intro = firstLayerOf<IntroLayer>(scene);
    // With no IntroLayer in the scene there is nothing to carry the timer, so the title is
    // returned without a sign-in.
    if (!intro) return scene;
    intro->scheduleOnce(
        [](float) {
            ServerAPI::getInstance()->loginWithSession(
                d::kDemoSession,
                [](uint32_t revision, const std::map<std::string, std::string>& data) {
                    // The two arguments swap places here: the callback receives the revision
                    // first, handleLoginData takes it last.
                    ServerAPI::getInstance()->handleLoginData(data, revision);
                },
                [](const std::string& text, int code) {
                    engine::log("Cloud start: the demo sign-in failed (%d) %s", code, text.c_str());
                });
        },
        d::kSignInAfter, "cloud_start_sign_in");
    return scene;
}
