#include "game/story/FigContestBoard.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/RestaurantTitle.h"

namespace fig_contest_board_detail {
// Keh gains 30 points every 15 days, starting a day behind.
constexpr float kKehPoints = 30.0f, kKehDays = 15.0f;
// Cicero makes four fifths of the player's figs, two pizzas behind.
constexpr float kCiceroShare = 0.8f, kCiceroBehind = 2.0f;
}  // namespace fig_contest_board_detail

std::vector<FigContestBoard::Row> FigContestBoard::rows(int daysSinceStart, int figPizzas,
                                                        const std::string& revovureName, const std::string& kehName,
                                                        const std::string& ciceroName, const std::string& playerTitle) {
    namespace d = fig_contest_board_detail;
    const float figs = static_cast<float>(figPizzas);
    std::vector<Row> board = {
        {"avatar_revovure", revovureName, 0.0f},
        {"avatar_keh", kehName, (static_cast<float>(daysSinceStart) - 1.0f) / d::kKehDays * d::kKehPoints},
        {"avatar_cicero", ciceroName, std::max(0.0f, figs * d::kCiceroShare - d::kCiceroBehind)},
        {"player", playerTitle, figs},
    };
    // A row moves up only past rows with a strictly smaller score, so a tie keeps the table's order.
    std::stable_sort(board.begin(), board.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return board;
}

std::vector<FigContestBoard::Row> FigContestBoard::currentRows() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    const CSVManager* lines = CSVManager::getInstance();
    return rows(manager->getDay() - profile->getCh5FigStartDay(), profile->getChapter5FigPizzasMade(),
                lines->getMiscLine("shop_name_revovure"), lines->getMiscLine("shop_name_keh"),
                lines->getMiscLine("shop_name_cicero"), RestaurantTitle(*PlayerProfile::getInstance()).get());
}

float FigContestBoard::barWidth(float score, float rowWidth) {
    return std::max(0.0f, (score / kFullScore + kStub) * 0.5f * rowWidth);
}

int FigContestBoard::shownScore(float score) { return std::max(0, static_cast<int>(score)); }
