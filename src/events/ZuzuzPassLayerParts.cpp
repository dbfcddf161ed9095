/*
 * Makes the pass screen's widgets and turns one level's reward into a credit or a displayed
 * number. The caption and width helpers ignore a null widget, so a caller may hand on a failed
 * creation unchecked. Both reward functions branch on the level's kind, and "CONTENT" is the one
 * kind credited as a story topping.
 */
#include "events/ZuzuzPassLayerParts.h"

#include "decor/RewardManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace zuzuz_pass_parts {

namespace detail {
constexpr const char* kClick = "Audio/Button Forward";
constexpr float kCaptionSize = 0.4f;
}  // namespace detail

AdvButton* makeButton(const std::string& normal, const std::string& pressed, const std::function<void()>& onRelease,
                      const std::string& disabled) {
    AdvButton* button = AdvButton::create(normal, pressed, disabled.empty() ? normal : disabled);
    if (!button) return nullptr;
    button->setClickSound(detail::kClick);
    generic_event_parts::onRelease(button, onRelease);
    return button;
}

void caption(AdvButton* button, const std::string& text) {
    if (!button) return;
    const engine::Color4B dark(generic_event_parts::kDarkText, 255);
    button->setTitle(text, generic_event_parts::fontName(), detail::kCaptionSize, dark, dark, 0.9f, 0.9f);
}

void fitWidth(AdvLabel* label, float width) {
    if (!label || width <= 0) return;
    const float shown = label->getContentSize().width * label->getScale();
    // The limit applies to the drawn width: a label 200 wide at scale 0.5 shows 100, so a limit of
    // 80 gives 0.5 * 80 / 100 = 0.4.
    if (shown > width) label->setScale(label->getScale() * width / shown);
}

bool grantLevel(const ZuzuzPassLevel& level, const std::string& toppingCode) {
    RewardManager* rewards = RewardManager::getInstance();
    if (level.kind == "CONTENT") return rewards->grantStoryTopping(level.id, toppingCode, level.amount);
    return rewards->grantCategorizedReward(level.kind, level.id, level.amount);
}

int32_t boxCount(const ZuzuzPassLevel& level) {
    if (level.kind == "CONTENT" || level.kind == "TOPPING") return level.amount;
    return RewardManager::getInstance()->getDisplayAmount(level.id, level.amount, false);
}

}  // namespace zuzuz_pass_parts
