/*
 * Forwards each order question to a std::function held in one shared Hooks object, which setHooks
 * fills. The forwarders that return a value share one path: fetch the hooks, call the matching one
 * if it is connected, else report its name and return a fixed fallback. sendDiagnostic falls back
 * to the log instead of reporting.
 */
#include "game/OrderLinks.h"

#include <utility>

#include "engine/base/Log.h"

namespace order_links {

namespace orderlinks_detail {

// Made on first use, so hooks set before any other static is built are never overwritten.
Hooks& hooks() {
    static Hooks instance;
    return instance;
}

// The log key contains the hook's name, so each unconnected hook gets a log entry of its own.
void reportMissing(const char* hook) {
    engine::logOnce(std::string("order-links-") + hook, "Order rules: the \"%s\" hook is not connected", hook);
}

}  // namespace orderlinks_detail

// Nothing is merged: a hook left empty in the argument is empty afterwards, even if it was
// connected before.
void setHooks(Hooks hooks) { orderlinks_detail::hooks() = std::move(hooks); }

std::vector<ZuzuzOrder> parseOrders(const std::string& text) {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.parseOrders) return hooks.parseOrders(text);
    orderlinks_detail::reportMissing("parseOrders");
    return {};
}

CategoryMap buildCategoryMap() {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.buildCategoryMap) return hooks.buildCategoryMap();
    orderlinks_detail::reportMissing("buildCategoryMap");
    return {};
}

std::vector<ZuzuzOrder> resolveOrders(const std::vector<ZuzuzOrder>& orders, const CategoryMap& categories) {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.resolveOrders) return hooks.resolveOrders(orders, categories);
    orderlinks_detail::reportMissing("resolveOrders");
    // Category words stay unresolved here. An empty list would tell the caller that a category
    // cannot be served.
    return orders;
}

bool characterMayCome(const std::string& characterId) {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.characterMayCome) return hooks.characterMayCome(characterId);
    orderlinks_detail::reportMissing("characterMayCome");
    return true;
}

std::string dialogueLineText(const std::string& lineId) {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.dialogueLineText) return hooks.dialogueLineText(lineId);
    orderlinks_detail::reportMissing("dialogueLineText");
    return std::string();
}

std::string addGeneratedLine(const LineOption& first, const LineOption& second, const std::string& text) {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.addGeneratedLine) return hooks.addGeneratedLine(first, second, text);
    orderlinks_detail::reportMissing("addGeneratedLine");
    return std::string();
}

void sendDiagnostic(const std::string& text) {
    const Hooks& hooks = orderlinks_detail::hooks();
    if (hooks.sendDiagnostic) {
        hooks.sendDiagnostic(text);
        return;
    }
    // Passed through "%s" so that a percent sign in the text is printed and not read as a format.
    engine::log("%s", text.c_str());
}

}  // namespace order_links
