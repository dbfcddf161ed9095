#pragma once
// The night-shop purchase tests' set-up: a shop-only night on a chosen day, rows that record how they were
// redrawn, the events posted, and the toast's text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "night/NightShopRow.h"
#include "night/NightTestSupport.h"
#include "support/FakeConfigServer.h"
#include "ui/AdvLabel.h"
#include "ui/AdvButton.h"
#include "ui/FloatingTextLayer.h"

namespace night_shop_test {

// A shop row that remembers its last redraw.
class FakeRow : public engine::Node, public NightShopRow {
public:
    static FakeRow* create(int32_t tag, const std::string& name, const DecorItemInfo& item = {}) {
        FakeRow* row = engine::createAndInit<FakeRow>();
        row->setTag(tag);
        row->setName(name);
        row->item_ = item;
        row->button_ = engine::Node::create();
        row->addChild(row->button_);
        return row;
    }
    void updateLook(bool inUse, bool) override {
        looks.push_back(inUse);
        lastInUse = inUse;
    }
    DecorItemInfo getItem() const override { return item_; }
    void updatePrice(int32_t amount) override { price = amount; }
    bool isRegularStock() const override { return false; }
    // What a row handler receives as its sender.
    engine::Node* button() const { return button_; }

    std::vector<bool> looks;
    bool lastInUse = false;
    int32_t price = -1;

private:
    DecorItemInfo item_;
    engine::Node* button_ = nullptr;
};

class NightShopTest : public night_test::NightTest {
protected:
    using Touch = engine::ui::Widget::TouchEventType;

    void TearDown() override {
        for (auto* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        RemoteConfig::destroyInstance();
        NightTest::TearDown();
    }

    // The title's shop-only night (with its category column) on `day`, with these funds and gems.
    NightLayer* openShop(uint32_t day, int32_t funds, int32_t gems = 0) {
        profile()->setDay(day);
        profile()->setFunds(funds);
        profile()->setGems(gems);
        NightLayer* night = openNight(DayReceipt(), 11, "TOPPINGS");
        night->nightDay = static_cast<int32_t>(day);
        return night;
    }

    // Counts every dispatch of the event.
    int& countEvent(const std::string& name) {
        int& count = eventCounts_[name];
        listeners_.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [&count](engine::EventCustom*) { ++count; }));
        return count;
    }

    static std::string toast() {
        FloatingTextLayer* layer = FloatingTextLayer::getShared();
        return layer && layer->getLabel() ? layer->getLabel()->getString() : "";
    }

    // Seasons on with a window around 15 June.
    static void turnOn(std::initializer_list<const char*> prefixes) {
        engine::ValueMap values;
        for (const char* prefix : prefixes) {
            values[std::string(prefix) + "_ENABLED"] = engine::Value(true);
            values[std::string(prefix) + "_START_DATE"] = engine::Value("6/10");
            values[std::string(prefix) + "_END_DATE"] = engine::Value("6/20");
        }
        RemoteConfig::destroyInstance();
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
        setServerClockOffset(0);
    }

    // Registers the row as showing its item, as the list builders do.
    static FakeRow* addItemRow(NightLayer* night, const DecorItemInfo& item) {
        FakeRow* row = FakeRow::create(item.id, item.subType, item);
        night->addChild(row);
        night->itemRows[{item.category, item.id}].push_back(row);
        return row;
    }

private:
    std::map<std::string, int> eventCounts_;
    std::vector<engine::EventListenerCustom*> listeners_;
};

}  // namespace night_shop_test
