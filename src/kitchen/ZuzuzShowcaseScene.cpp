/*
 * Shows ten sample pizzas in a captioned grid, each in a different state of topping, baking,
 * freezing or cutting. One table drives both the layout and cellNames(); its names select the
 * recipe in makePizza and become the names of the holder nodes, so a new sample needs a table
 * entry and a branch there. The scene takes its hold on the "Zuzuz" sheet in init, before any
 * pizza is built, gives it up in onExit and takes it again on a later onEnter, with sheetLoaded_
 * keeping loads and unloads paired.
 */
#include "kitchen/ZuzuzShowcaseScene.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "kitchen/DisplayZuzuz.h"
#include "game/orders/OrderSpecParser.h"

namespace zuzuz_showcase_detail {

constexpr int kColumns = 5;
constexpr float kPizzaScale = 0.8f;
// The captions' size on a 768-point-high window; a taller one grows them with the pizzas.
constexpr float kCaptionSize = 20;
constexpr float kDesignHeight = 768;
// Each caption hangs this share of its cell's height under the cell's middle: right under its pizza, well clear
// of the pizza of the row below.
constexpr float kCaptionDrop = 0.32f;

struct Cell {
    const char* name;
    const char* caption;
};
constexpr Cell kCells[] = {
    {"whole", "Whole"},        {"halves", "Half and half"},  {"smile", "Smile"}, {"raw", "Raw"},
    {"cooked", "Cooked"},      {"welldone", "Well done"},    {"burnt", "Burnt"}, {"frozen", "Frozen"},
    {"guides", "Cut, guides"}, {"display", "House special"},
};

// One pizza per cell; null when its code text holds no order.
Zuzuz* makePizza(const std::string& cell) {
    if (cell == "whole") return Zuzuz::createFromCodes(true, "[tms, ch, pe]", "");
    if (cell == "halves") return Zuzuz::createFromCodes(true, "[tms, ch, mu|pes, ch, pe]", "");
    if (cell == "smile") return Zuzuz::createFromCodes(true, "[tms, ch, pe, @smile]", "");
    if (cell == "raw") return Zuzuz::createFromCodes(false, "[tms, ch, ol, bp]", "");
    if (cell == "cooked") return Zuzuz::createFromCodes(true, "[tms, ch, ol, bp]", "");
    if (cell == "welldone" || cell == "burnt") {
        Zuzuz* pizza = Zuzuz::createFromCodes(true, "[tms, ch, sg, on]", "");
        if (!pizza) return nullptr;
        // The states match the rating's limits: 2 meets a well-done wish and 3 counts as
        // overcooked. The state is set before applyBakedLook is called.
        pizza->bakeState = cell == "welldone" ? 2 : 3;
        pizza->applyBakedLook();
        return pizza;
    }
    if (cell == "frozen") {
        Zuzuz* pizza = Zuzuz::createFromCodes(false, "[tms, ch, mu]", "");
        if (!pizza) return nullptr;
        pizza->freezeMode = true;
        for (int step = 0; step < 2; ++step) pizza->prepareBakeStep(false);
        pizza->setBakeProgress(1);
        return pizza;
    }
    if (cell == "guides") {
        // The closing 0 asks for no cuts; a text without a count stands for six. The only cut is
        // the one added below.
        Zuzuz* pizza = Zuzuz::createFromCodes(false, "[tms, ch, pe, 0]", "");
        if (!pizza) return nullptr;
        // The order text carries no count, so it wants the default six cuts while the pizza has
        // just one.
        pizza->setOrders(parseOrderSpec("[tms, ch, pe]"));
        pizza->guided = true;
        pizza->setStage(Zuzuz::kStageCutting);
        pizza->addCut(90, false, false);
        return pizza;
    }
    if (cell == "display") return DisplayZuzuz::createFromCodes("house_special");
    // A name without a branch gives null, and init then shows the caption alone.
    return nullptr;
}

}  // namespace zuzuz_showcase_detail

ZuzuzShowcaseScene* ZuzuzShowcaseScene::create() { return engine::createAndInit<ZuzuzShowcaseScene>(); }

std::vector<std::string> ZuzuzShowcaseScene::cellNames() {
    std::vector<std::string> names;
    for (const auto& cell : zuzuz_showcase_detail::kCells) names.emplace_back(cell.name);
    return names;
}

bool ZuzuzShowcaseScene::init() {
    namespace d = zuzuz_showcase_detail;
    if (!engine::Scene::init()) return false;
    SheetHolds::getInstance()->load("Zuzuz");
    sheetLoaded_ = true;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerGradient::create(engine::Color4B(250, 213, 185, 255), engine::Color4B(214, 168, 134, 255)));

    // Rounds up so that a partly filled last row still gets its height: ten cells make (10 + 4) /
    // 5 = 2 rows, eleven would make 3.
    const int rows = (static_cast<int>(std::size(d::kCells)) + d::kColumns - 1) / d::kColumns;
    const float cellWidth = size.width / d::kColumns;
    const float cellHeight = size.height / static_cast<float>(rows);
    int index = 0;
    for (const d::Cell& cell : d::kCells) {
        const int column = index % d::kColumns;
        const int row = index / d::kColumns;
        ++index;
        engine::Node* holder = engine::Node::create();
        holder->setName(cell.name);
        // Centres the holder in its cell, counting rows from the top although y grows upwards. In
        // a 1000 by 768 window, index 7 is column 2, row 1, at x = 200 * 2.5 = 500 and y = 768 -
        // 384 * 1.5 = 192.
        holder->setPosition(engine::Vec2(cellWidth * (static_cast<float>(column) + 0.5f),
                                         size.height - cellHeight * (static_cast<float>(row) + 0.5f)));
        addChild(holder, 1);
        if (Zuzuz* pizza = d::makePizza(cell.name)) {
            pizza->setName("pizza");
            // Multiplies the scale the pizza already has, so a size set while it was built is
            // kept.
            pizza->setScale(pizza->getScale() * d::kPizzaScale);
            pizza->setPosition(engine::Vec2(0, cellHeight * 0.06f));
            holder->addChild(pizza);
        }
        engine::Label* caption = engine::Label::createWithTTF(cell.caption, "DejaVuSans-Bold.ttf",
                                                              d::kCaptionSize * size.height / d::kDesignHeight);
        caption->setName("caption");
        caption->setTextColor(engine::Color4B(79, 23, 29, 255));
        caption->setPosition(engine::Vec2(0, -cellHeight * d::kCaptionDrop));
        holder->addChild(caption, 1);
    }
    return true;
}

void ZuzuzShowcaseScene::onEnter() {
    engine::Scene::onEnter();
    // On the first entry init already holds the sheet, so loading here would take a second hold
    // that onExit's single unload would not return.
    if (!sheetLoaded_) SheetHolds::getInstance()->load("Zuzuz");
    sheetLoaded_ = true;
}

void ZuzuzShowcaseScene::onExit() {
    engine::Scene::onExit();
    // Clearing the flag afterwards lets the next onEnter load again and stops a repeated exit from
    // unloading twice.
    if (sheetLoaded_) SheetHolds::getInstance()->unload("Zuzuz");
    sheetLoaded_ = false;
}
