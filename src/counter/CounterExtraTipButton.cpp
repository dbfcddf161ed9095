// The counter column's extra-tip button: while the booster runs, its countdown and the "+50%" it pays.
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"

namespace counter_extra_tip_button_detail {

constexpr const char* kButtonId = "EXTRA_TIP";
// The booster's share of the tip, as the button says it.
constexpr int kExtraTipPercent = 50;
const engine::Color3B kLabelColour(170, 180, 130);

}  // namespace counter_extra_tip_button_detail

// Gives the button neither a badge nor a click callback: it only shows the countdown and the
// percentage, and leaves through the countdown callback that addEventButton sets.
void CounterEventButtonLayer::addExtraTipButton() {
    namespace d = counter_extra_tip_button_detail;
    // A button already in the column is kept, as adding it again would replace it and move it to
    // the bottom.
    if (!DayRules(*GameManager::getInstance(), *PlayerProfile::getInstance()).isExtraTipRunning() ||
        findButton(d::kButtonId))
        return;
    CounterEventButton* button = CounterEventButton::createWithCountdown(
        "ui/extra_tips_icon", int64_t(PlayerProfile::getInstance()->getExtraTipEndedTime()));
    if (!button) return;
    button->setName("extraTipButton");
    // Joins the column before the label is made, so if the label fails the countdown still shows.
    addEventButton(d::kButtonId, button);
    // The doubled percent sign prints as one, so 50 gives "+50%".
    const std::string text =
        formatLocalized(I18N::translate("+%d%%", "%d is extra tip amount as update reward, initialy was set to 50"),
                        d::kExtraTipPercent);
    AdvLabel* label = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), true), text);
    if (!label) return;
    label->setName("extraTipLabel");
    label->setFontSize(label->getFontSize() * 0.5f);
    label->setColor(d::kLabelColour);
    const engine::Size size = button->getContentSize();
    // In the button's own space, a little below its middle: on a 100 by 100 button this is (50,
    // 40).
    label->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.4f));
    button->addChild(label);
}
