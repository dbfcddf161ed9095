#pragma once
// Chapter 3's "RiderId" board: a popup in a scene of its own, pushed by the counter's RiderId button over a
// picture of the counter. A panel at the top shows the player's rank; below it scroll the ten best shops of
// the ranking (game/story/RiderIdRanking), each with its avatar square and a name plate, the leader crowned
// and the player's own row outlined in red. Opening it names the rivals the first time and remembers the rank
// the player has now seen. Holds the "Leaderboard Sprites" sheet while it exists.
#include <vector>

#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class Ch3LeaderboardLayer : public PopupView {
public:
    // `rivalOrder` names rivals 1-9 in the order they are ranked.
    static Ch3LeaderboardLayer* create(const std::vector<int>& rivalOrder);
    // The popup over `backdrop` (may be null), for the caller to push.
    static engine::Scene* createScene(const std::vector<int>& rivalOrder, engine::Node* backdrop);
    using PopupView::init;
    virtual bool init(const std::vector<int>& rivalOrder);

protected:
    Ch3LeaderboardLayer() = default;
    ~Ch3LeaderboardLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildRanking(const std::vector<int>& rivalOrder);

    bool sheetLoaded_ = false;
};
