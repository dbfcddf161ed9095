#pragma once
// The street in front of the shop on the story's busy days: a waiting crowd held back by barriers on both
// sides of the door, growing over the early afternoon and thinning out later, and two passers-by who take
// turns walking along the pavement into the crowd.
//
// Owned by value by the shop view, which hands in its street background; every figure is a child of that
// background (the passers-by are also retained here). The counter scene starts it with startStreetPassers
// and setCrowdLevel (12) and then sets the level to the hour its clock shows on a 12-hour dial.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class StreetCrowd {
public:
    StreetCrowd() = default;
    ~StreetCrowd();
    StreetCrowd(const StreetCrowd&) = delete;
    StreetCrowd& operator=(const StreetCrowd&) = delete;

    // The street picture the figures stand on (not retained).
    void setBackground(engine::Node* background) { background_ = background; }

    // Barriers on both sides and the two passers-by; the first passer sets off.
    void startStreetPassers();
    // Grows or thins the crowd for the hour (12 opens the street, 1-3 grow it, 4-7 thin it, any other empties
    // it), then shows the barriers the crowd reaches and sends the next passer.
    void setCrowdLevel(int level);
    // Stops every passer, puts them back at the left end and sends one, at random, left into the left crowd
    // or from the right into the right one; the next follows 10 s after that walk ends.
    void sendNextPasser();
    void addCrowd(const std::string& frame, bool leftSide);
    void removeFrontCrowd(bool leftSide);
    void addBarrier(bool leftSide);

    const std::vector<engine::Sprite*>& getCrowds(bool leftSide) const { return leftSide ? crowdsLeft_ : crowdsRight_; }
    const std::vector<engine::Sprite*>& getBarriers(bool leftSide) const {
        return leftSide ? barriersLeft_ : barriersRight_;
    }
    const std::vector<engine::RefPtr<engine::Sprite>>& getPassers() const { return passers_; }

    // The action tag of a passer's walk.
    static constexpr int kWalkTag = 99;

private:
    void lineUpCrowds(bool leftSide);
    void updateBarrierVisibility(bool leftSide);
    float crowdWidth(bool leftSide) const;

    engine::Node* background_ = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> passers_;
    std::vector<engine::Sprite*> crowdsLeft_, crowdsRight_;
    std::vector<engine::Sprite*> barriersLeft_, barriersRight_;
};
