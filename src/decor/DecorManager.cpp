#include "decor/DecorManager.h"

DecorManager* DecorManager::getInstance() {
    static DecorManager* instance = new DecorManager();
    return instance;
}

std::vector<DecorItemInfo> DecorManager::getItemsBySet(const std::string& setName) {
    std::vector<DecorItemInfo> rows;
    for (const DecorItemInfo& item : items_)
        if (item.setName == setName) rows.push_back(item);
    return rows;
}
