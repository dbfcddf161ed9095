#include "app/ChapterRulesWiring.h"

#include <string>
#include <utility>

#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "game/ChapterLinks.h"
#include "game/social/SocialLocalManager.h"
#include "story/GotItemLayer.h"
#include "ui/FloatingTextLayer.h"

namespace chapterruleswiring_detail {

std::string relationshipKey(int32_t npcId) { return "SOCIAL_LOCAL_" + std::to_string(npcId) + "_RELATIONSHIP"; }

}  // namespace chapterruleswiring_detail

void connectChapterRules() {
    using chapterruleswiring_detail::relationshipKey;
    chapter_links::Hooks hooks;
    // The scenes open over the running one without a picture of it.
    // stand-in: the story work passes a snapshot of the running scene as the background.
    hooks.makeItemScene = [](const std::string& name, const std::string& description, const std::string& icon,
                             const chapter_links::CloseCallback& onClose) {
        return GotItemLayer::createItemScene(nullptr, icon, name, description, onClose);
    };
    hooks.makeNoteScene = [](const std::string& name, const std::string& note,
                             const chapter_links::CloseCallback& onClose) {
        return GotItemLayer::createNoteScene(nullptr, name, note, onClose);
    };
    hooks.makeStonePieceScene = [](int piece, const chapter_links::CloseCallback& onClose) {
        return GotItemLayer::createStonePieceScene(nullptr, piece, onClose);
    };
    // A friend the social manager has not read yet is known by the relationship its profile key keeps.
    hooks.npcRelationship = [](int32_t npcId) {
        const SocialPlayerInfo npc = SocialLocalManager::getInstance()->getNPC(npcId);
        if (npc.localNPCId == npcId) return npc.relationship;
        return PlayerProfile::getInstance()->getInt(relationshipKey(npcId), SocialPlayerInfo::kNone);
    };
    hooks.removeNpcFriend = [](int32_t npcId) {
        SocialLocalManager* friends = SocialLocalManager::getInstance();
        SocialPlayerInfo npc = friends->getNPC(npcId);
        npc.localNPCId = npcId;  // so the friend's own key is cleared even before its record is read
        friends->removeNPCFriend(npc);
    };
    hooks.showFloatingText = [](const std::string& text) { FloatingTextLayer::show(text); };
    hooks.equipDecorItem = [](int32_t itemId) { DecorManager::getInstance()->equipItem(itemId); };
    chapter_links::setHooks(std::move(hooks));
}
