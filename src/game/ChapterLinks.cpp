/*
 * Forwards each request of the chapter rules to a hook held in one shared set, or falls back when
 * that hook is empty. Every call looks the hook up afresh, so a set installed later takes effect
 * at the next call. Hooks must be connected before the rules run, or the requests made until then
 * get only the fallback.
 */
#include "game/ChapterLinks.h"

#include <utility>

#include "engine/base/Log.h"

namespace chapter_links {

namespace chapterlinks_detail {

// Made on first use, so hooks set before any other static is built are never overwritten.
Hooks& hooks() {
    static Hooks instance;
    return instance;
}

void reportMissing(const char* hook) {
    // The key includes the hook's name, so each missing hook is reported separately and one does
    // not silence another.
    engine::logOnce(std::string("chapter-links-") + hook, "Chapter rules: the \"%s\" hook is not connected", hook);
}

}  // namespace chapterlinks_detail

// A hook left empty in the new set becomes unconnected, even if the previous set had it; sets are
// not merged.
void setHooks(Hooks hooks) { chapterlinks_detail::hooks() = std::move(hooks); }

engine::Scene* makeItemScene(const std::string& name, const std::string& description, const std::string& icon,
                             const CloseCallback& onClose) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    if (hooks.makeItemScene) return hooks.makeItemScene(name, description, icon, onClose);
    chapterlinks_detail::reportMissing("makeItemScene");
    return nullptr;
}

engine::Scene* makeNoteScene(const std::string& name, const std::string& note, const CloseCallback& onClose) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    if (hooks.makeNoteScene) return hooks.makeNoteScene(name, note, onClose);
    chapterlinks_detail::reportMissing("makeNoteScene");
    return nullptr;
}

engine::Scene* makeStonePieceScene(int piece, const CloseCallback& onClose) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    if (hooks.makeStonePieceScene) return hooks.makeStonePieceScene(piece, onClose);
    chapterlinks_detail::reportMissing("makeStonePieceScene");
    return nullptr;
}

int32_t npcRelationship(int32_t npcId) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    if (hooks.npcRelationship) return hooks.npcRelationship(npcId);
    chapterlinks_detail::reportMissing("npcRelationship");
    return 0;
}

void removeNpcFriend(int32_t npcId) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    // Returning the void call ends the function here, so the missing-hook report is reached only
    // when the hook is empty.
    if (hooks.removeNpcFriend) return hooks.removeNpcFriend(npcId);
    chapterlinks_detail::reportMissing("removeNpcFriend");
}

void showFloatingText(const std::string& text) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    if (hooks.showFloatingText) return hooks.showFloatingText(text);
    // Unlike the other fallbacks, this logs the notice's own text each time, so the message is not
    // lost. The "%s" keeps percent signs in the text from being read as formatting.
    engine::log("%s", text.c_str());
}

void equipDecorItem(int32_t itemId) {
    const Hooks& hooks = chapterlinks_detail::hooks();
    if (hooks.equipDecorItem) return hooks.equipDecorItem(itemId);
    chapterlinks_detail::reportMissing("equipDecorItem");
}

}  // namespace chapter_links
