#include "quests/ReviewSystem.h"

// stand-in: the quests and tablet work reads the reviews of the table.
void ReviewSystem::loadReviews(const std::string& tableName) { loadedTable_ = tableName; }
