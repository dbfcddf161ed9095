#include "app/SocialHubStartScenes.h"

#include <string>

#include "app/FriendsListStartScene.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Scene.h"
#include "game/social/AvatarCatalogue.h"
#include "game/social/SocialLocalManager.h"
#include "social/AvatarSubPanel.h"
#include "social/SocialLayer.h"

namespace social_hub_start_detail {

// Besides the friends list's three (Nonna Lucia, Oats and Pia Basil).
constexpr int32_t kAlsoBefriended[] = {10006, 10007};
// The two friends whose shops were rated, and their stars.
constexpr int32_t kRated[][2] = {{10005, 12}, {10006, 4}};
constexpr int32_t kPreviewedHat = 7000;
constexpr int kAccessoriesTab = 4;
// A grown-up: every tab of the hub shows.
constexpr int64_t kAgeSeconds = int64_t(30) * 365 * 24 * 3600;

engine::Node* findByName(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findByName(child, name)) return found;
    return nullptr;
}

}  // namespace social_hub_start_detail

void seedSocialHubProfile() {
    namespace d = social_hub_start_detail;
    // The friends list's chapter-4 profile with two more friends, rated shops and a grown-up's birth date.
    seedFriendsListProfile();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setPlayerBirthDate(int32_t(int64_t(getServerTime()) - d::kAgeSeconds));
    for (int32_t id : d::kAlsoBefriended)
        profile->setInt("SOCIAL_LOCAL_" + std::to_string(id) + "_RELATIONSHIP", 2, false);
    SocialLocalManager* locals = SocialLocalManager::getInstance();
    locals->loadNPCs();
    for (const auto& rated : d::kRated) locals->setNPCStars(rated[0], rated[1]);
}

engine::Scene* createSocialHubStartScene(bool avatarEditor) {
    namespace d = social_hub_start_detail;
    engine::Scene* scene = SocialLayer::createScene("12:00PM", false);
    if (!scene || !avatarEditor) return scene;
    auto* hub = dynamic_cast<SocialLayer*>(d::findByName(scene, "social_hub"));
    if (!hub) return scene;
    hub->showSection(SocialLayer::kAvatarSection);
    auto* panel = dynamic_cast<AvatarSubPanel*>(d::findByName(hub, "avatar_panel"));
    if (!panel) return scene;
    panel->selectTab(d::kAccessoriesTab, 13, false);
    panel->selectTab(d::kAccessoriesTab, AvatarComponentInfo::HeadWearSlot, false);
    for (const AvatarComponentInfo& hat : getAvailableAvatarComponents(AvatarComponentInfo::HeadWearSlot))
        if (hat.id == d::kPreviewedHat) panel->selectComponent(hat, false);
    return scene;
}
