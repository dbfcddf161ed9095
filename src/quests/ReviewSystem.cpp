#include "quests/ReviewSystem.h"

ReviewSystem* ReviewSystem::getInstance() {
    static ReviewSystem instance;
    return &instance;
}

void ReviewSystem::loadReviews(const std::string& tableName) { loadedTable_ = tableName; }
