#include "app/LateRulesWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "counter/DeliveryEventListener.h"
#include "engine/scene/Sprite.h"
#include "game/AchievementSystem.h"
#include "game/DeliveryManager.h"
#include "ui/DropDownPopupManager.h"
#include "ui/NotificationPopup.h"

namespace lateruleswiring_detail {

constexpr const char* kAchievementIcon = "ui/achievement_icon";

void connectAchievements() {
    AchievementSystem::Hooks hooks;
    hooks.showNotice = [](const std::string& title, const std::string& text) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kAchievementIcon);
        if (NotificationPopup* notice = NotificationPopup::create(title, text, icon))
            DropDownPopupManager::getInstance()->enqueue(notice);
    };
    // stand-in: the decoration work's DecorManager::getItemsBySubtype and getAvailableItemsInCategory fill
    // hooks.decorItemsOfSubtype and hooks.availableDecorInCategory; the kitchen work's stored pizza reviews fill
    // hooks.hasFiveStarReview. Until then the cat, shop-decoration and five-star counts stay 0.
    AchievementSystem::getInstance()->setHooks(std::move(hooks));
}

// Tells every counter listener alive now; a copy of the list, since a listener may go while it is told.
template <class Call>
void tellDeliveryListeners(Call call) {
    const std::vector<DeliveryEventListener*> listeners = DeliveryEventListener::getListeners();
    for (DeliveryEventListener* listener : listeners) call(*listener);
}

void connectDeliveries() {
    DeliveryManager::Hooks hooks;
    hooks.orderDue = [](int index) {
        tellDeliveryListeners([index](DeliveryEventListener& listener) { listener.onDeliveryDue(index); });
    };
    hooks.reminder = [](int index) {
        tellDeliveryListeners([index](DeliveryEventListener& listener) { listener.onDeliveryReminder(index); });
    };
    DeliveryManager::setHooks(std::move(hooks));
}

}  // namespace lateruleswiring_detail

void connectLateRules() {
    lateruleswiring_detail::connectAchievements();
    lateruleswiring_detail::connectDeliveries();
}
