#pragma once
// The sweet-specter dining set: five small tables, each swaying on its own, with chairs and pillows, laid out
// inside the set's picture. The shop view's decoration factory builds it and walks its tables to set them
// floating.
#include <functional>
#include <vector>

#include "core/DecorItemInfo.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class TablesSingle : public engine::Sprite {
public:
    static TablesSingle* create(const DecorItemInfo& record);
    // Calls `visit` with each table (not the chairs) and its index, 0 to 4 in order.
    void forEachTable(const std::function<void(engine::Sprite*, int)>& visit) const;

    static constexpr int kTables = 5;

protected:
    TablesSingle() = default;
    bool initWithRecord(const DecorItemInfo& record);

private:
    std::string folder() const { return "sprites/" + record_.spriteName + "/"; }

    DecorItemInfo record_;
    std::vector<engine::Sprite*> tables_;
};
