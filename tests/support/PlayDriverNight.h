#pragma once
// The play driver's hands at night: the receipt read off its lines, the shop's tabs opened, a topping, an
// upgrade or a decoration bought with its row's buy button and the purchase card's pay button, and Next Day
// pressed. Each purchase checks that what was paid for is owned and says what it cost.
//
//     int32_t total = 0;
//     ASSERT_TRUE(test_support::PlayDriverNight::readReceiptLine("total", "Total", total));
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/GameManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "night/NightShopRow.h"
#include "support/NodeBounds.h"
#include "support/PlayDriver.h"
#include "support/ShownText.h"

namespace test_support {

class PlayDriverNight {
public:
    using Vec2 = engine::Vec2;

    // ---- the receipt ----------------------------------------------------------------------------------------
    // An amount as the receipt writes it ("12.34", "-5.00", "7") in hundredths; false for none or a rounded one.
    static bool parseAmount(const std::string& text, int32_t& amount) {
        std::string digits;
        for (char c : text)
            if ((c >= '0' && c <= '9') || c == '-') digits += c;
        if (digits.empty() || digits == "-" || text.find('K') != std::string::npos) return false;
        amount = std::stoi(digits);
        if (text.find('.') == std::string::npos) amount *= 100;
        return true;
    }
    // The amount of the receipt's line `key` ("total", "rent", "refunds"), found as the line "receipt_<key>" with
    // its "money", or as a "receiptLine<n>" whose caption reads `caption`; false when no such line shows.
    static bool readReceiptLine(const std::string& key, const std::string& caption, int32_t& amount) {
        if (engine::Node* line = PlayDriver::shown("receipt_" + key))
            return parseAmount(shownText(PlayDriver::shown("money", line)), amount);
        for (engine::Node* line : PlayDriver::shownWithPrefix("receiptLine")) {
            if (shownText(PlayDriver::shown("caption", line)) == caption)
                return parseAmount(shownText(PlayDriver::shown("amount", line)), amount);
        }
        return false;
    }

    // ---- what the shop owns ---------------------------------------------------------------------------------
    static PlayerToppings toppings() {
        return PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance());
    }
    static PlayerUpgrades upgrades() {
        return PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance());
    }
    // The ids of the toppings the shop owns.
    static std::vector<int32_t> ownedToppingIds() {
        std::vector<int32_t> ids;
        for (const ToppingInfo& topping : GameManager::getInstance()->getToppingList())
            if (toppings().isOwned(topping.id)) ids.push_back(topping.id);
        return ids;
    }
    static int32_t ownedToppings() { return int32_t(ownedToppingIds().size()); }
    // The funds a topping costs (0 when it has no funds price).
    static int32_t fundsPrice(const ToppingInfo& topping) {
        int32_t funds = 0;
        for (const auto& entry : topping.purchasePrice)
            if (entry.first == Price::kFunds) funds += entry.second;
        return funds;
    }
    // The funds of a price; -1 when it asks for gems as well (not what this player spends).
    static int32_t fundsOf(const std::vector<std::pair<int32_t, int32_t>>& price) {
        int32_t funds = 0;
        for (const auto& entry : price) {
            if (entry.first == Price::kFunds) funds += entry.second;
            else if (entry.second > 0) return -1;
        }
        return funds;
    }

    // ---- buying ---------------------------------------------------------------------------------------------
    // Whether the row offers its item for sale: its buy button shows and can be pressed (a locked row's button
    // shows greyed).
    static bool onSale(engine::Node* row) {
        auto* buy = dynamic_cast<engine::ui::Widget*>(row ? PlayDriver::shown("buyButton", row) : nullptr);
        return buy && buy->isEnabled();
    }
    // Buys the topping of the night's row with its buy button and the purchase card's pay button; what it cost.
    // The topping is owned afterwards: the stock of toppings grows by it.
    static int32_t buyTopping(engine::Node* row, int32_t toppingId) {
        if (!row) {
            ADD_FAILURE() << "no row for topping " << toppingId;
            return 0;
        }
        const int32_t toppingsBefore = ownedToppings();
        EXPECT_TRUE(PlayDriver::tap(PlayDriver::shown("buyButton", row)));
        PlayDriver::pass(0.5f);
        if (!PlayDriver::waitFor("purchasePreview", 3.0f)) {
            ADD_FAILURE() << "the purchase card of topping " << toppingId;
            return 0;
        }
        engine::Node* card = PlayDriver::shown("purchasePreview");
        engine::Node* pay = PlayDriver::shown("priceButton", card);
        if (!pay) pay = PlayDriver::shown("buyButton", card);
        EXPECT_TRUE(PlayDriver::tap(pay));
        PlayDriver::pass(1.0f);
        EXPECT_TRUE(toppings().isOwned(toppingId)) << "topping " << toppingId << " is owned";
        EXPECT_EQ(ownedToppings(), toppingsBefore + 1) << "the stock of toppings grows by one";
        const int32_t price = fundsPrice(GameManager::getInstance()->getToppingById(toppingId));
        EXPECT_GT(price, 0);
        return price;
    }

    // Pays on the purchase card when one comes up: the topping's or upgrade's card, or the picture of the shop
    // with the decoration in place.
    static void payOnCard() {
        PlayDriver::waitUntil(
            [] { return PlayDriver::onScreen("purchasePreview") || PlayDriver::onScreen("interiorPreview"); }, 1.0f);
        engine::Node* pay = nullptr;
        if (engine::Node* card = PlayDriver::shown("purchasePreview")) {
            pay = PlayDriver::shown("priceButton", card);
            if (!pay) pay = PlayDriver::shown("buyButton", card);
        } else if (engine::Node* shop = PlayDriver::shown("interiorPreview")) {
            pay = PlayDriver::shown("previewButton", shop);
        } else {
            return;
        }
        EXPECT_TRUE(PlayDriver::tap(pay)) << "the purchase card's pay button";
        PlayDriver::pass(1.0f);
    }

    // Opens a category of the night's shop (a sub-category through its parent) and returns its panel.
    static engine::Node* openShopPanel(const std::string& parent, const std::string& category) {
        if (!parent.empty()) {
            EXPECT_TRUE(PlayDriver::tap(parent)) << "the " << parent << " tab";
            PlayDriver::pass(1.0f);
        }
        EXPECT_TRUE(PlayDriver::tap(category)) << "the " << category << " tab";
        PlayDriver::pass(1.0f);
        return PlayDriver::shown("panel_" + category);
    }

    // What a decoration bought cost, and which it was (0 when none was bought).
    struct Bought {
        int32_t price = 0;
        int32_t id = 0;
    };
    // The first decoration of the shop's list the money covers, bought with its buy button; it is placed in the
    // shop at once or comes with the next morning's delivery.
    static Bought buyDecoration() {
        SCOPED_TRACE("a decoration bought");
        engine::Node* panel = openShopPanel("DECORATIONS", "DECORATION");
        if (!panel) {
            ADD_FAILURE() << "the decorations list shows; the screen shows " << PlayDriver::screenOutline(4);
            return {};
        }
        PlayerProfile* profile = PlayerProfile::getInstance();
        const int32_t funds = profile->getFunds();
        for (engine::Node* node : PlayDriver::shownWithPrefix("", panel)) {
            auto* row = dynamic_cast<NightShopRow*>(node);
            if (!row || row->owned) continue;
            const DecorItemInfo item = row->getItem();
            const int32_t price = fundsOf(item.costs);
            engine::Node* buy = PlayDriver::shown("buyButton", node);
            if (item.id <= 0 || price <= 0 || price > funds || !buy || profile->isDecorUnlocked(item.id)) continue;
            // Only a row wholly inside the list's window can be pressed.
            if (!worldBox(panel).containsPoint(PlayDriver::middleOf(buy))) continue;
            EXPECT_TRUE(PlayDriver::tap(buy));
            PlayDriver::pass(1.0f);
            payOnCard();
            EXPECT_TRUE(profile->isDecorUnlocked(item.id)) << "decoration " << item.id << " is owned";
            EXPECT_TRUE(profile->isDecorActivated(item.id) || row->awaitingDelivery)
                << "decoration " << item.id << " is placed or on its way";
            return {price, item.id};
        }
        ADD_FAILURE() << "no decoration the money covers";
        return {};
    }

    // Buys an upgrade of the shop's list: the one named (`name`), or with none named the first not owned yet
    // that the money covers. What it cost; 0 when none was bought (a failure when `mustBuy`).
    static int32_t buyUpgrade(const std::string& name = "", bool mustBuy = true) {
        SCOPED_TRACE("an upgrade bought");
        engine::Node* panel = openShopPanel("", "UPGRADES");
        if (!panel) {
            ADD_FAILURE() << "the upgrades list shows; the screen shows " << PlayDriver::screenOutline(4);
            return 0;
        }
        const int32_t funds = PlayerProfile::getInstance()->getFunds();
        for (engine::Node* node : PlayDriver::shownWithPrefix("", panel)) {
            if (!dynamic_cast<NightShopRow*>(node) || upgrades().has(node->getName())) continue;
            if (!name.empty() && node->getName() != name) continue;
            const UpgradeInfo upgrade = upgrades().byName(node->getName());
            const int32_t price = fundsOf(upgrade.price);
            engine::Node* buy = PlayDriver::shown("buyButton", node);
            if (upgrade.name.empty() || price <= 0 || price > funds || !buy) continue;
            if (!worldBox(panel).containsPoint(PlayDriver::middleOf(buy))) continue;
            EXPECT_TRUE(PlayDriver::tap(buy));
            PlayDriver::pass(1.0f);
            payOnCard();
            EXPECT_TRUE(upgrades().has(upgrade.name)) << "upgrade " << upgrade.name << " is owned";
            return price;
        }
        if (mustBuy) ADD_FAILURE() << "no upgrade " << name << " the money covers";
        return 0;
    }

    // The upgrade the night's hand points at (a night that waits for what the story needs opens on the upgrades
    // with the hand on its buy button), bought with that button and the card's pay button; what it cost, 0 when
    // no hand points into the upgrades.
    static int32_t buyWhereTheHandPoints() {
        engine::Node* panel = PlayDriver::shown("panel_UPGRADES");
        engine::Node* hand = panel ? PlayDriver::shown("tutorialHand", panel) : nullptr;
        if (!hand) return 0;
        const Vec2 tip = hand->getParent()->convertToWorldSpace(hand->getPosition());
        for (engine::Node* node : PlayDriver::shownWithPrefix("", panel)) {
            engine::Node* buy = dynamic_cast<NightShopRow*>(node) ? PlayDriver::shown("buyButton", node) : nullptr;
            if (!buy || !worldBox(buy).containsPoint(tip)) continue;
            const UpgradeInfo upgrade = upgrades().byName(node->getName());
            EXPECT_TRUE(PlayDriver::tap(buy));
            PlayDriver::pass(1.0f);
            payOnCard();
            EXPECT_TRUE(upgrades().has(upgrade.name)) << "upgrade " << upgrade.name << " is owned";
            return fundsOf(upgrade.price);
        }
        ADD_FAILURE() << "the night's hand points at no buy button of the upgrades";
        return 0;
    }

    // Presses Next Day once it shows; false when it does not within a few seconds.
    static bool nextDay() {
        if (!PlayDriver::waitFor("dayButton", 5.0f)) return false;
        if (!PlayDriver::tap("dayButton")) return false;
        PlayDriver::pass(1.0f);
        return true;
    }
};

}  // namespace test_support
