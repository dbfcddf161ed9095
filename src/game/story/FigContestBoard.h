#pragma once
// The standings of chapter 5's fig-pizza contest: four shops (Revovure's, Keh's, Cicero's and the player's)
// ranked by a score worked out from the player's own fig pizzas and the days since the contest began. Nothing
// comes from a server. The board popup (story's Ch5LeaderBoard) lays these rows out; the sizes of a row's bar
// and the number it shows are decided here so they can be checked without a scene.
#include <string>
#include <vector>

class FigContestBoard {
public:
    // A bar of this score fills its row's half width (plus the small stub every bar has).
    static constexpr float kFullScore = 75.0f;
    // Even a score of 0 shows a sliver of bar.
    static constexpr float kStub = 0.02f;

    struct Row {
        std::string avatar;  // "avatar_revovure", "avatar_keh", "avatar_cicero" or "player"
        std::string name;    // the shop name shown
        float score = 0;
    };

    // The four rows, highest score first; equal scores keep the order Revovure, Keh, Cicero, player.
    // `daysSinceStart` is today minus the contest's start day, `figPizzas` the fig pizzas the player made.
    static std::vector<Row> rows(int daysSinceStart, int figPizzas, const std::string& revovureName,
                                 const std::string& kehName, const std::string& ciceroName,
                                 const std::string& playerTitle);
    // The four rows as the profile and the game stand now, with the shop names from the tables.
    static std::vector<Row> currentRows();

    // The bar's width in a row `rowWidth` wide: never below nothing (Keh's first day scores below zero).
    static float barWidth(float score, float rowWidth);
    // Green from a score of 1, grey below.
    static bool barIsGreen(float score) { return score >= 1.0f; }
    // The whole points shown beside the bar, never below 0.
    static int shownScore(float score);
};
