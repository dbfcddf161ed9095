/*
 * Draws a bubble for one garden slot and keeps its timer bar and gem price in step with the plant
 * record in the player profile. Creation builds the child nodes once; show() then picks the slot,
 * callback and free flag that later refreshes rely on. Two clocks drive it from there: the
 * per-frame update moves the bar and countdown, and a timer on the skip button rewrites the price.
 * No plant data is kept between refreshes, as each one reads the record again by bed and slot
 * number.
 */
#include "core/CSVManager.h"
#include "core/RemoteConfig.h"
#include "game/garden/GardenSeeds.h"
#include "garden/GardenPlantStatusPopup.h"

#include "core/GardenPlant.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/garden/GardenBedRules.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace plant_popup_detail {

const engine::Color3B kTextColour(79, 23, 29);
const engine::Color3B kBarColour(111, 162, 190);
constexpr const char* kPriceKey = "Update_gem_value";
constexpr float kPriceEvery = 0.5f;

engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    return sprite;
}

std::string languageCode() { return getGameLanguageCode(false); }

}  // namespace plant_popup_detail

namespace ppd = plant_popup_detail;

GardenPlantStatusPopup* GardenPlantStatusPopup::create() { return engine::createAndInit<GardenPlantStatusPopup>(); }

// Fails when the background can't be made, since the other parts hang from it. Other missing parts
// don't fail creation, which is why the rest of the class tests its pointers before use.
bool GardenPlantStatusPopup::init() {
    if (!engine::Node::init()) return false;
    bed_ = 0;
    slot_ = 0;
    buildLayout();
    scheduleUpdate();
    return background_ != nullptr;
}

void GardenPlantStatusPopup::buildLayout() {
    background_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("Gardenbed/Popup/popup_bg");
    if (!background_) return;
    addChild(background_.get());
    // Positions and sizes below are shares of the background, so art of another size keeps the
    // layout. With a height of 200 the title gets a font size of 40 and sits at y = 167.
    const engine::Size size = background_->getContentSize();
    const float w = size.width, h = size.height;
    const std::string bitmapFont = getBitmapFontName(ppd::languageCode(), false);

    title_ = AdvLabel::create(bitmapFont, "", engine::TextHAlignment::CENTER);
    if (title_) {
        title_->setBMFontSize(0.2f * h);
        title_->setDimensions(0.9f * w, 0.2f * h);
        title_->setOverflow(engine::Label::Overflow::SHRINK);
        title_->setColor(ppd::kTextColour);
        title_->setPosition(0.5f * w, 0.835f * h);
        background_->addChild(title_.get());
    }
    if (engine::Sprite* timer = ppd::frameSprite("Gardenbed/Popup/popup_timer")) {
        timer->setPosition(0.2f * w, 0.55f * h);
        background_->addChild(timer);
    }
    barOutline_ = ppd::frameSprite("Gardenbed/Popup/progress_bar_outline");
    if (barOutline_) {
        barOutline_->setPosition(0.57f * w, 0.55f * h);
        background_->addChild(barOutline_.get());
        // The bar and the time label are children of the outline, so they are measured in its
        // space and are hidden along with it.
        const engine::Size outline = barOutline_->getContentSize();
        if (engine::Sprite* inner = ppd::frameSprite("Gardenbed/Popup/progress_bar_inner")) {
            bar_ = engine::ProgressTimer::create(inner);
            if (bar_) {
                bar_->setType(engine::ProgressTimer::Type::BAR);
                // A midpoint on the left edge and a change rate along x alone make the bar fill
                // from left to right at full height.
                bar_->setMidpoint(engine::Vec2(0, 0.5f));
                bar_->setBarChangeRate(engine::Vec2(1, 0));
                bar_->setColor(ppd::kBarColour);
                bar_->setPosition(outline.width / 2, outline.height / 2);
                barOutline_->addChild(bar_.get());
            }
        }
        timeLabel_ = AdvLabel::create(bitmapFont, "", engine::TextHAlignment::CENTER);
        if (timeLabel_) {
            timeLabel_->setBMFontSize(0.8f * outline.height);
            timeLabel_->setDimensions(0.9f * outline.width, 0.8f * outline.height);
            timeLabel_->setOverflow(engine::Label::Overflow::SHRINK);
            timeLabel_->setColor(ppd::kTextColour);
            timeLabel_->setPosition(outline.width / 2, outline.height * 0.55f);
            barOutline_->addChild(timeLabel_.get(), 2);
        }
    }
    if (engine::Sprite* bolt = ppd::frameSprite("ui/lightning_bolt")) {
        bolt->setPosition(0.2f * w, 0.25f * h);
        background_->addChild(bolt);
    }
    skipButton_ = AdvButton::create("Gardenbed/Popup/popup_button", "Gardenbed/Popup/popup_button_pressed",
                                    "Gardenbed/Popup/popup_button_pressed");
    if (skipButton_) {
        skipButton_->setName("skip");
        skipButton_->setClickSound("Audio/Button Forward", 1.0f);
        skipButton_->setPosition(engine::Vec2(0.57f * w, 0.25f * h));
        skipButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Acts when the touch is released on the button, not on the press, and does nothing
            // while no callback is set.
            if (type == engine::ui::Widget::TouchEventType::ENDED && onSkip_) {
                // The callback may hide or move the bubble; keep a copy while it runs.
                const SkipCallback skip = onSkip_;
                skip();
            }
        });
        skipButton_->schedule([this](float) { refreshSkipPrice(); }, ppd::kPriceEvery, ppd::kPriceKey);
        background_->addChild(skipButton_.get());
    }
    // Sets the caption at once instead of waiting half a second for the timer's first run.
    refreshSkipPrice();
}

void GardenPlantStatusPopup::refreshSkipPrice() {
    if (!skipButton_) return;
    const GardenPlant plant = PlayerProfile::getInstance()->getGardenBed(bed_, slot_);
    PriceEntries price;
    // A free skip leaves the list empty, so no gem amount is passed on. Otherwise the cost follows
    // the growth timer and has to be worked out anew on each call.
    if (!freeSkip_) price.push_back({1, garden_bed::skipGems(plant.growthTimer, false)});
    const engine::Color4B colour(ppd::kTextColour.r, ppd::kTextColour.g, ppd::kTextColour.b, 255);
    skipButton_->setTitle(formatPrice(price), getBitmapFontName(ppd::languageCode(), false), 0.9f * 0.5f, colour,
                          colour);
}

void GardenPlantStatusPopup::show(int bed, int slot, const SkipCallback& onSkip, bool freeSkip) {
    onSkip_ = onSkip;
    const GardenPlant plant = PlayerProfile::getInstance()->getGardenBed(bed, slot);
    if (!garden_bed::isPlanted(plant)) {
        setVisible(false);
        return;
    }
    refreshSkipPrice();
    if (title_)
        title_->setString(GardenSeeds(*CSVManager::getInstance(), *GameManager::getInstance(),
                                      *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                              .name(plant.seedType));
    if (bed == bed_ && slot == slot_) {
        setVisible(!isVisible());
        return;
    }
    setVisible(true);
    bed_ = bed;
    slot_ = slot;
    freeSkip_ = freeSkip;
    if (background_) {
        // A new arrow is made for each change of slot, so the old one must leave the background
        // first or arrows would pile up.
        if (arrow_) arrow_->removeFromParent();
        arrow_ = ppd::frameSprite("Gardenbed/Popup/popup_arrow_down");
        if (arrow_) {
            const engine::Size size = background_->getContentSize();
            // Slots run in rows of three, and the arrow leans toward the plant's column: slot % 3
            // - 1 gives -1, 0 or 1, hence 0.3, 0.5 or 0.7 of the width. Slot 5 on a bubble 300
            // wide gives 5 % 3 - 1 = 1 and x = 210.
            arrow_->setPosition(0.5f * size.width + (slot % 3 - 1) * 0.2f * size.width,
                                0.0447f * size.height - arrow_->getContentSize().height / 2);
            background_->addChild(arrow_.get(), -1);
        }
    }
    // The caption depends on bed_, slot_ and freeSkip_, so it has to be written again after they
    // change.
    refreshSkipPrice();
}

void GardenPlantStatusPopup::update(float) {
    if (!isVisible()) return;
    const GardenPlant plant = PlayerProfile::getInstance()->getGardenBed(bed_, slot_);
    if (!garden_bed::isPlanted(plant)) return;
    switch (plant.plantState) {
    case garden_bed::kPlanted:
    case garden_bed::kWithered:
        if (barOutline_) barOutline_->setVisible(true);
        if (bar_) bar_->setPercentage(0);
        break;
    case garden_bed::kGrowing:
        if (bar_) {
            // The bar shows the share of growing time still left: 30 left of 120 gives 25 percent.
            // A maxGrowth of zero gives an empty bar instead of a division by zero.
            const float share = plant.maxGrowth > 0 ? float(plant.growthTimer) / float(plant.maxGrowth) : 0.0f;
            bar_->setPercentage(share * 100.0f);
            bar_->setColor(ppd::kBarColour);
        }
        if (barOutline_) barOutline_->setVisible(true);
        if (timeLabel_) timeLabel_->setString(formatCountdown(plant.growthTimer, true));
        break;
    // Once hidden here, update() stops at its first test until show() makes the bubble visible
    // again.
    case garden_bed::kGrown: setVisible(false); break;
    default: break;
    }
}
