#pragma once
// The review texts that critics and customers leave for a made pizza, read from this language's
// "reviews.csv". One instance, made on first use; the game-state manager has it load its table at
// start-up and after every change of language.
//
// It remembers which table it was asked for and holds no reviews.
// stand-in: the quests and tablet work completes this class (reading the reviews, handing them out).
#include <string>

#include "engine/base/Singleton.h"

class ReviewSystem : public engine::Singleton<ReviewSystem> {
public:
    void loadReviews(const std::string& tableName);
    // The table the last load asked for ("" before the first).
    const std::string& getLoadedTable() const { return loadedTable_; }

private:
    friend class engine::Singleton<ReviewSystem>;
    ReviewSystem() = default;
    std::string loadedTable_;
};
