// An order text read against the shipped topping catalogue and order codes, so the codes, categories and
// fixed pizzas of the real tables are in play: parsed, its categories turned into toppings, written back as
// code text, and its "[n]" count drawn.
#include <string>

#include "core/CSVManager.h"
#include "core/CsvReader.h"
#include "core/ToppingInfo.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/GameManager.h"
#include "game/orders/OrderSpecParser.h"

namespace fuzz_targets {

namespace {

// The shipped toppings and order codes, read once into the current singletons.
void loadCatalogue() {
    GameManager* rules = GameManager::getInstance();
    if (rules->getToppingByCode("ch").id != ToppingInfo::kNoTopping) return;
    auto shipped = [](const std::string& member, bool hasHeader) {
        return splitCsvText(fuzz_support::shippedTable(member), "#", hasHeader);
    };
    rules->setTableSource(shipped);
    CSVManager::getInstance()->setTableSource(shipped);
    rules->loadToppings("toppings.csv");
    CSVManager::getInstance()->loadZuzuzOrderCodes();
    fuzz_support::check(rules->getToppingByCode("ch").id != ToppingInfo::kNoTopping, "the shipped toppings load");
}

}  // namespace

void readOrderSpec(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    loadCatalogue();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<ZuzuzOrder> orders = parseOrderSpec(text);
    const ZuzuzOrder::ToppingCodeOf codeOf = GameManager::getInstance()->toppingCodeOf();
    for (const ZuzuzOrder& order : orders) (void)order.toCodeString(codeOf);
    for (const ZuzuzOrder& order : expandOrderItems(orders)) (void)order.toCodeString(codeOf);
    (void)expandRandomIndex(text);
}

}  // namespace fuzz_targets
