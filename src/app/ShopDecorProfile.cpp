#include "app/ShopDecorProfile.h"

#include <algorithm>
#include <string>

#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "night/NightLayer.h"
#include "night/NightShopRow.h"

namespace shop_decor_detail {

constexpr uint32_t kDay = 30;
constexpr int32_t kFunds = 4000000;  // 40,000 in cents
constexpr uint32_t kLastOvenRepair = 5;
// A poster, a wall clock and a lucky cat, and the counter cactus (it waits for the eggplant). No table: the
// tables and their candles wait for the tables upgrade.
constexpr int kOwnedDecor[] = {32, 31, 35, 64};
constexpr const char* kTab = "DECORATION";
// The night as the title opens it.
constexpr int32_t kFromTitle = 11;

}  // namespace shop_decor_detail

void seedShopDecorProfile() {
    namespace d = shop_decor_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDay(d::kDay);
    profile->setFunds(d::kFunds);
    profile->setLastOvenRepair(d::kLastOvenRepair);
    for (int id : d::kOwnedDecor) profile->unlockDecor(id, WriteMode::Active);
    profile->activateDecor(31, WriteMode::Active);
}

namespace shop_decor_detail {

// The decorations list, once the night has built it (its panels are made a few frames after the scene).
engine::ui::ScrollView* decorationList(engine::Node* scene) {
    engine::Node* node = scene;
    for (const char* name : {"night", "menuFrame", "panelArea"}) node = node ? node->getChildByName(name) : nullptr;
    return node ? dynamic_cast<engine::ui::ScrollView*>(node->getChildByName(std::string("panel_") + kTab)) : nullptr;
}

// The list puts what the player has not bought first; the view starts a row before the first bought one, so
// both kinds of row show at once. That row stands where the list's first row stands, whole, at the list's margin.
void showFirstOwnedRow(engine::ui::ScrollView* list) {
    const float room = list->getInnerContainerSize().width - list->getContentSize().width;
    if (room <= 0) return;
    float firstX = -1, previousX = 0;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) {
        const auto* row = dynamic_cast<const NightShopRow*>(child);
        if (!row) continue;
        if (firstX < 0) firstX = previousX = child->getPositionX();
        if (row->getItem().owned) {
            const float target = std::clamp(previousX - firstX, 0.0f, room);
            list->scrollToPercentHorizontal(100.0f * target / room, 0.0f, false);
            return;
        }
        previousX = child->getPositionX();
    }
}

}  // namespace shop_decor_detail

engine::Scene* createShopDecorScene() {
    namespace d = shop_decor_detail;
    seedShopDecorProfile();
    engine::Scene* scene = NightLayer::createScene(DayReceipt(), d::kFromTitle, d::kTab);
    engine::Node* night = scene ? scene->getChildByName("night") : nullptr;
    if (!night) return scene;
    // Looked for every frame until the list is there; then the view moves once and the watch stops.
    night->schedule(
        [scene, night](float) {
            engine::ui::ScrollView* list = d::decorationList(scene);
            if (!list) return;
            d::showFirstOwnedRow(list);
            night->unschedule("start_scene_show_owned_decor");
        },
        "start_scene_show_owned_decor");
    return scene;
}
