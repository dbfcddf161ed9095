#pragma once
// The title popups' scene tests: the title tests' start-up (temporary folder, fixed clock at noon on 15 June 2023,
// loaded profile and rules, a server that never answers), the store's prices fixed in memory, and the night shop
// slot written down instead of opened. show() puts a popup built from a row over the running scene.
#include <string>
#include <vector>

#include "core/RemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/title/TitleRunFlags.h"
#include "platform/StoreProducts.h"
#include "support/WiredLayers.h"
#include "title/TitleScreenPopup.h"
#include "title/TitleTestSupport.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace title_popups_test {

class TitlePopupsTest : public title_test::TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        TitleRunFlags::getInstance().titlePopupsShown = false;  // the run's first title
        platform::StoreProducts::getInstance()->setCatalogue({{"starterpack", "$4.99"},
                                                              {"starterpack20", "$19.99"},
                                                              {"chapter5autobuddybundle", "12,99 \xE2\x82\xBD"},
                                                              {"120pizzagems", "$11.99"},
                                                              {"bundle_pizzeria_deluxe", "$9.99"}});
        links_.slots.nightShopScene = [this](int flags, const std::string& tab) {
            shopsOpened_.push_back(std::to_string(flags) + " " + tab);
            return engine::Scene::create();
        };
        links_.slots.toppingSkinsScene = [this]() {
            shopsOpened_.push_back("topping looks");
            return engine::Scene::create();
        };
        links_.apply();
        profile()->setDay(5);
    }

    static TitlePopupInfo makeRow(const std::string& id, int kind, const std::string& action = "none") {
        TitlePopupInfo row;
        row.id = id;
        row.kind = kind;
        row.action = action;
        row.enabled = true;
        row.maxShows = -1;
        return row;
    }

    // The popup of the row over the running scene, a frame in.
    TitleScreenPopup* show(const TitlePopupInfo& row) {
        TitleScreenPopup* popup = TitleScreenPopup::create(row);
        if (!popup) return nullptr;
        engine::testing::Harness::runningScene()->addChild(popup, 100);
        stepFrames(2);
        return popup;
    }

    static std::string caption(AdvButton* button) {
        return button && button->getCaption() ? button->getCaption()->getString() : std::string("<none>");
    }
    static bool shows(engine::Node* node) {
        for (engine::Node* at = node; at; at = at->getParent())
            if (!at->isVisible()) return false;
        return node != nullptr;
    }
    // The first node of that name below `root`, depth first.
    static engine::Node* findIn(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name) return child;
            if (engine::Node* found = findIn(child, name)) return found;
        }
        return nullptr;
    }

    test_support::ScopedScreenLinks links_;
    std::vector<std::string> shopsOpened_;
};

}  // namespace title_popups_test
