#pragma once
// What the chapter rules of the game-state manager (the chapter start set-up, the chapter-5 collection and its
// reset) ask of the folders above the game rules: the story's got-item scenes, the local friends of the social
// screens, the floating notice and the decoration catalogue's equipping. The game rules never include those
// folders; the app connects these hooks once at start-up (app/ChapterRulesWiring.h, called by connectLayers),
// and every test program does the same. A hook left empty gives the safe answer written beside it, and logs once.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace chapter_links {

// Runs when the player closes a got-item scene; may be empty.
using CloseCallback = std::function<void()>;

struct Hooks {
    // The got-item scenes (autoreleased, not yet pushed): an item with its icon frame, a note, a stone-slab
    // piece (1 to 7). Empty: nullptr, and nothing is shown (the collection is still recorded).
    std::function<engine::Scene*(const std::string& name, const std::string& description, const std::string& icon,
                                 const CloseCallback& onClose)>
        makeItemScene;
    std::function<engine::Scene*(const std::string& name, const std::string& note, const CloseCallback& onClose)>
        makeNoteScene;
    std::function<engine::Scene*(int piece, const CloseCallback& onClose)> makeStonePieceScene;
    // The relationship of a local friend by id (2: friends). Empty: 0, not friends.
    std::function<int32_t(int32_t npcId)> npcRelationship;
    // Ends the friendship with a local friend. Empty: nothing.
    std::function<void(int32_t npcId)> removeNpcFriend;
    // A short notice floating over the running scene. Empty: the engine log.
    std::function<void(const std::string& text)> showFloatingText;
    // Equips a decoration of the catalogue (owned, in use, in its slot). Empty: nothing.
    std::function<void(int32_t itemId)> equipDecorItem;
};

// Replaces every hook at once.
void setHooks(Hooks hooks);

engine::Scene* makeItemScene(const std::string& name, const std::string& description, const std::string& icon,
                             const CloseCallback& onClose);
engine::Scene* makeNoteScene(const std::string& name, const std::string& note, const CloseCallback& onClose);
engine::Scene* makeStonePieceScene(int piece, const CloseCallback& onClose);
int32_t npcRelationship(int32_t npcId);
void removeNpcFriend(int32_t npcId);
void showFloatingText(const std::string& text);
void equipDecorItem(int32_t itemId);

}  // namespace chapter_links
