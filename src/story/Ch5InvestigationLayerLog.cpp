// The investigation app's Log tab: one column per day on which evidence was shown to someone, newest first.
#include <algorithm>

#include "core/I18nUtils.h"
#include "engine/ui/ScrollView.h"
#include "game/story/InvestigationRules.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/Ch5InvestigationLogViewItem.h"

// Gives each logged day its own column in a horizontal scroll view, in the order
// readInvestigationLog returns them.
engine::Node* Ch5InvestigationLayer::buildLogPage(const engine::Size& page) {
    const engine::Size frame = FullScreenAppLayer::frameSize("MyPad_Collection/log/log_item_frame");
    const float m = getMargin();
    // Shrinks a column to fit the page with a margin above and below, and never enlarges it. A
    // page 500 high with margins of 20 and a frame 920 high gives 460 / 920 = 0.5. A frame height
    // of zero gives 1 instead of a division by zero.
    const float q = frame.height > 0 ? std::min(1.0f, (page.height - 2 * m) / frame.height) : 1.0f;
    const std::vector<investigation::LogDay> days = investigation::readInvestigationLog();
    engine::Node* node = engine::Node::create();
    node->setContentSize(page);
    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scroll->setContentSize(page);
    // There is one more margin than columns: three days 200 wide after scaling, with margins of
    // 20, need 600 + 80 = 680.
    const float inner = float(days.size()) * frame.width * q + float(days.size() + 1) * m;
    scroll->setInnerContainerSize(engine::Size(std::max(inner, page.width), page.height));
    scroll->setInertiaScrollEnabled(true);
    scroll->setScrollBarEnabled(false);
    scroll->setAnchorPoint(engine::Vec2::ZERO);
    scroll->setName("scroll");
    node->addChild(scroll);
    // The translation is outside text: its "%d" is replaced by hand, so no other conversion can reach a printf.
    const std::string title = I18N::translate("Day %d", "%d will replaced with number");
    auto dayTitle = [&title](int day) {
        std::string text = title;
        const size_t at = text.find("%d");
        if (at != std::string::npos) text.replace(at, 2, std::to_string(day));
        return text;
    };
    for (size_t k = 0; k < days.size(); ++k) {
        Ch5InvestigationLogViewItem* item = Ch5InvestigationLogViewItem::create();
        if (!item) continue;
        const investigation::LogDay& day = days[k];
        item->setTitle(dayTitle(day.day));
        for (const auto& [character, evidence] : day.rows) {
            item->addCharacterRow(character);
            for (const std::string& shown : evidence) item->addEvidenceCell(shown, character);
        }
        // Adding the first row already ran a layout, but before its cells existed, so this pass
        // must come last.
        item->layoutRows();
        item->setScale(q);
        // Centre of slot k: with scaled width 200 and margin 20, day 1 stands at 220 + 100 + 20 =
        // 340.
        item->setPosition((frame.width * q + m) * float(k) + frame.width * q / 2 + m, page.height / 2);
        item->setName("day_" + std::to_string(k));
        scroll->getInnerContainer()->addChild(item);
    }
    return node;
}
