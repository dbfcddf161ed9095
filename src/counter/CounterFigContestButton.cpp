// The counter column's fig-contest button in chapter 5: from the contest's start to the end of the first act it
// shows how many of the 75 fig pizzas the player has made, and opens the contest's board over a picture of
// the counter.
#include <string>

#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "ui/AdvLabel.h"
#include "ui/CounterEventButton.h"

namespace counter_fig_contest_button_detail {

constexpr const char* kButtonId = "CH5_FIG";
constexpr const char* kCheckEvent = "CH5_FIG_CHECK";
// The contest asks for this many fig pizzas.
constexpr int kGoal = 75;
const engine::Color3B kText(79, 23, 29);

std::string count(const char* slash) {
    return std::to_string(PlayerProfile::getInstance()->getChapter5FigPizzasMade()) + slash + std::to_string(kGoal);
}

}  // namespace counter_fig_contest_button_detail

void CounterEventButtonLayer::addFigContestButton() {
    namespace d = counter_fig_contest_button_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getCh5FigStartDay() == 0 || profile->getChapter5CurrentAct() > 1) return;
    if (findButton(d::kButtonId)) return;
    CounterEventButton* button = CounterEventButton::create("ui/fig_contest_icon");
    if (!button) return;
    button->setName("figContestButton");
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        button->stopAllActions();
        if (engine::Scene* board = screen_links::call(&screen_links::Slots::figContestBoardScene, hostViews().picture))
            engine::Director::getInstance()->pushScene(board);
    });
    const engine::Size size = button->getContentSize();
    if (AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), d::count("/"),
                                           engine::TextHAlignment::CENTER)) {
        label->setName("countLabel");
        label->setColor(d::kText);
        label->setDimensions(0.8f * size.width, 0.3f * size.height);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->enableWrap(false);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setPosition(0.5f * size.width, 0.17f * size.height);
        button->addChild(label);
    }
    addEventButton(d::kButtonId, button);
    // A fig pizza made in the kitchen rewrites the count.
    listenForBadge(d::kCheckEvent, d::kButtonId, button, [button] {
        if (auto* label = dynamic_cast<AdvLabel*>(button->getChildByName("countLabel")))
            label->setString(d::count(" / "));
    });
}
