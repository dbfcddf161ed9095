#include "quests/ReviewSystem.h"

ReviewSystem* ReviewSystem::getInstance() {
    static ReviewSystem instance;
    return &instance;
}

// stand-in: the quests and tablet work reads the reviews of the table.
void ReviewSystem::loadReviews(const std::string& tableName) { loadedTable_ = tableName; }
