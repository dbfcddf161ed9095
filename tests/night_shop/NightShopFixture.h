#pragma once
// The night-shop purchase tests' set-up: a shop-only night on a chosen day, rows that record how they were
// redrawn, the events posted, the toast's text, the purchase card's buy button, and seasons switched on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "night/NightShopRow.h"
#include "night/NightTestSupport.h"
#include "support/FakeConfigServer.h"
#include "ui/AdvLabel.h"
#include "ui/AdvButton.h"
#include "ui/FloatingTextLayer.h"

namespace night_shop_test {

// Seasons on with a window around 15 June.
inline void turnOn(std::initializer_list<const char*> prefixes) {
    answerSeasonsOnInMidJune(prefixes);
    setServerClockOffset(0);
}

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
    using Harness = night_test::Harness;
    using Touch = engine::ui::Widget::TouchEventType;

    void TearDown() override {
        for (auto* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        RemoteConfig::destroyInstance();
        NightTest::TearDown();
    }

    // A shop-only night (with its category column) on `day`, the night of that day, with these funds and
    // gems.
    NightLayer* openShop(uint32_t day, int32_t funds, int32_t gems = 0) {
        profile()->setDay(day);
        profile()->setFunds(funds);
        profile()->setGems(gems);
        NightLayer* night =
            openNight(DayReceipt(), NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER, "TOPPINGS");
        EXPECT_EQ(night->getNightDay(), static_cast<int32_t>(day));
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

    // A row of the item, registered as the decoration lists register theirs.
    static FakeRow* addItemRow(NightLayer* night, const DecorItemInfo& item) {
        FakeRow* row = FakeRow::create(item.id, item.subType, item);
        night->addChild(row);
        night->addItemRow(row);
        return row;
    }

    // The popup called `name` opened last over the night, or nullptr.
    template <class T = engine::Node>
    static T* newestPopup(const std::string& name) {
        engine::Node* night = Harness::findByName("night");
        if (!night) return nullptr;
        const auto& children = night->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->getName() == name) return dynamic_cast<T*>(*it);
        return nullptr;
    }
    static int popupsNamed(const std::string& name) {
        engine::Node* night = Harness::findByName("night");
        int count = 0;
        if (night)
            for (engine::Node* child : night->getChildren()) count += child->getName() == name;
        return count;
    }

    // Taps the buy button of the purchase card that shows; false without a card.
    bool confirmCard() {
        engine::Node* card = Harness::findByName("purchasePreview");
        engine::Node* buy = card ? Harness::findByName(card, "priceButton") : nullptr;
        if (!buy) return false;
        input().tapNode(buy);
        return true;
    }

    // The first button under `root` drawn with the frame `normalFrame` (a popup's green button), or nullptr.
    static AdvButton* buttonOfFrame(engine::Node* root, const std::string& normalFrame) {
        if (!root) return nullptr;
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normalFrame);
        for (engine::Node* child : root->getChildren()) {
            auto* button = dynamic_cast<AdvButton*>(child);
            if (button && button->getRendererNormal() && button->getRendererNormal()->getSpriteFrame() == wanted)
                return button;
            if (AdvButton* found = buttonOfFrame(child, normalFrame)) return found;
        }
        return nullptr;
    }

private:
    std::map<std::string, int> eventCounts_;
    std::vector<engine::EventListenerCustom*> listeners_;
};

}  // namespace night_shop_test
