/*
 * Keeps one process-wide set of callbacks and forwards core's questions to it. setCoreHooks fills
 * the set; each function in core_hooks fetches it afresh, so a later replacement takes effect at
 * the next call. Every forwarder tests its hook before use, because calling an empty std::function
 * throws.
 */
#include "core/CoreHooks.h"

#include <utility>

#include "engine/base/Log.h"

namespace corehooks_detail {

// Made on first use, so a hook set before any other static is built is never overwritten by its constructor.
CoreHooks& hooks() {
    static CoreHooks instance;
    return instance;
}

}  // namespace corehooks_detail

// The whole set is overwritten, so a member left empty in the argument clears the hook that was
// there before.
void setCoreHooks(CoreHooks hooks) { corehooks_detail::hooks() = std::move(hooks); }

namespace core_hooks {

ToppingInfo toppingById(int32_t id) {
    const CoreHooks& hooks = corehooks_detail::hooks();
    return hooks.toppingById ? hooks.toppingById(id) : ToppingInfo();
}

ToppingInfo toppingByCode(const std::string& code) {
    const CoreHooks& hooks = corehooks_detail::hooks();
    return hooks.toppingByCode ? hooks.toppingByCode(code) : ToppingInfo();
}

std::vector<DecorItemInfo> decorItemsOfSet(const std::string& setName) {
    const CoreHooks& hooks = corehooks_detail::hooks();
    return hooks.decorItemsOfSet ? hooks.decorItemsOfSet(setName) : std::vector<DecorItemInfo>();
}

bool ownsAnyMascot() {
    const CoreHooks& hooks = corehooks_detail::hooks();
    // The && tests the hook first, so an empty one gives false without being called.
    return hooks.ownsAnyMascot && hooks.ownsAnyMascot();
}

bool ownsAnyTableSet() {
    const CoreHooks& hooks = corehooks_detail::hooks();
    return hooks.ownsAnyTableSet && hooks.ownsAnyTableSet();
}

int dailyQuestSlotCount() {
    const CoreHooks& hooks = corehooks_detail::hooks();
    return hooks.dailyQuestSlotCount ? hooks.dailyQuestSlotCount() : 0;
}

int currentChapter() {
    const CoreHooks& hooks = corehooks_detail::hooks();
    return hooks.currentChapter ? hooks.currentChapter() : 1;
}

void sendDiagnosticEvent(const std::string& text) {
    const CoreHooks& hooks = corehooks_detail::hooks();
    // In the log the text is passed as an argument, so a percent sign in it is not taken as a
    // format.
    if (hooks.sendDiagnosticEvent) hooks.sendDiagnosticEvent(text);
    else engine::log("Diagnostic event: %s", text.c_str());
}

}  // namespace core_hooks
