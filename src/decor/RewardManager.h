#pragma once
// Turns a reward into what the player gets and sees. Events, quests and story hooks describe a reward by a
// kind word and an amount: a resource ("FUNDS" in hundredths, "GEMS", "OVEN_BOOST", "TIP_BOOST" in seconds,
// "FERTILIZER", "SEED", "WINTERMINT", "REFUSE", "AD_TICKET", "AVOCADO_PERMIT", "AVOCADO_SEEDS") or a
// decoration, named by its sub-type and id. This is the one place that credits such a reward to the player
// profile (and saves it), picks the icon that shows it and builds the popup that explains it, so every event
// screen credits and shows rewards alike.
//
// One process-wide object, made on first use; it keeps only the kind -> icon table.
#include <cstdint>
#include <map>
#include <string>

#include "core/DecorItemInfo.h"
#include "engine/base/Singleton.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class RewardManager : public engine::Singleton<RewardManager> {
public:
    // The icon frame of a reward, under the calling event's sprite folder ("GenericEvent/" ...): the resource
    // kinds have their own frame; a topping (category "TOPPING") is "rewardIcons/TOPPING-<code>", any other
    // kind "rewardIcons/<kind>-<amount>".
    std::string getIconPath(int32_t amount, const std::string& kind, const std::string& folder,
                            const std::string& category);
    // A sprite of that icon. Decorated, a tip booster carries its "24h" label and gems and refuse tokens are
    // drawn larger.
    engine::Sprite* createRewardIcon(int32_t amount, bool decorated, const std::string& kind, const std::string& folder,
                                     const std::string& category);
    // The number written next to the icon: whole money units for funds, the count for counted resources,
    // and for anything else 1 (or 0 when the caller shows an item without a number).
    int32_t getDisplayAmount(const std::string& kind, int32_t amount, bool itemFlag);

    // Credits the reward and saves the profile. True when something was credited and the caller is to show
    // it; false when nothing was credited (an unknown decoration, a seed with nothing plantable) or when this
    // call already put up the gift popup of a decoration (`showPopup`).
    bool grantReward(const std::string& kind, int32_t amount, bool showPopup);
    // A reward of a category: "DECOR"/"OTHER" as grantReward without a popup; "TOPPING" by code (a negative
    // amount unlocks it, else its stock grows); "AVATAR" parts "AVATAR", "COLOR", "HEAD", "BODY" by id;
    // "UPGRADE" by name. Saves; false only for an avatar part word nobody knows.
    bool grantCategorizedReward(const std::string& category, const std::string& kind, int32_t amount);
    // Marks the story content `contentName` as reached, then grants the topping.
    bool grantStoryTopping(const std::string& contentName, const std::string& kind, int32_t amount);
    // Makes a decoration the current one of its kind (wall, floor, box, topping skin or shop decoration) and
    // has the interior redraw itself. Saving is the caller's.
    void equipDecoration(const DecorItemInfo& item);
    // The popup that explains a reward, not yet added anywhere; null for the resources without a description.
    engine::Node* createRewardInfoPopup(const std::string& kind, int32_t amount);

    // The resource kinds with an icon of their own, in the order of the icon table.
    static bool isResourceKind(const std::string& kind);

private:
    friend class engine::Singleton<RewardManager>;
    RewardManager() = default;
    const std::map<std::string, std::string>& iconTable();
    bool grantDecoration(const std::string& subType, int32_t id, bool showPopup);
    engine::Node* createDecorationPreview(const std::string& subType, int32_t id);

    std::map<std::string, std::string> icons_;
};
