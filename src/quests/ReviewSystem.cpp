#include "quests/ReviewSystem.h"

void ReviewSystem::loadReviews(const std::string& tableName) { loadedTable_ = tableName; }
