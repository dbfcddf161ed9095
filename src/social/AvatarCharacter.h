#pragma once
// A player's figure drawn from an avatar string: one sprite layer per part (body, head, hair, eyes, clothes,
// wear ...), some with a layer behind the head, tinted by the skin tone and the hair colour, with outlines
// round coloured parts and a mouth on top; or, for a few special accounts, one ready-made portrait. Made by
// the portrait button, the avatar editor and the visits; the editor changes parts one by one, the portrait
// button swaps the whole string. What each layer shows comes from AvatarLook (game/social), which is
// tested without a scene; this node only applies it and keeps the sprite sheets of the shown parts held.
#include <cstdint>
#include <map>
#include <string>

#include "core/AvatarColor.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/social/AvatarLook.h"
#include "game/social/AvatarString.h"

class AvatarCharacter : public engine::Node {
public:
    static constexpr int kOutlineTag = 9;
    static constexpr int32_t kMouthLayer = 17;
    static constexpr int kMouthZOrder = 51;
    static constexpr const char* kPortraitSheet = "Portraits";
    static constexpr const char* kPortraitPrefix = "portraits/";

    // A premium string gives a portrait figure, any other string a figure of parts. nullptr on failure.
    static AvatarCharacter* createWithAvatarString(const std::string& avatar);
    static AvatarCharacter* createPremium(const std::string& name);
    static AvatarCharacter* createWithComponents(const AvatarComponents& parts);
    static std::string parsePremiumName(const std::string& avatar) { return AvatarString::parsePremiumName(avatar); }
    static AvatarComponents parseAvatarString(const std::string& avatar) { return AvatarString::parse(avatar); }
    // A head-and-shoulders portrait cut to a circle of `radius`, the head filling it (a ready-made portrait
    // fills it whole): the round window of a name tag. The node is 2 x radius square and anchored at its
    // middle. nullptr on failure.
    static engine::Node* createRoundPortrait(const std::string& avatar, float radius);

    ~AvatarCharacter() override;

    // The string of the figure shown now ("premium:<name>" for a portrait).
    std::string getAvatarString() const;
    // Rebuilds this node from another string (a portrait may become a figure of parts and back).
    void setAvatarString(const std::string& avatar);
    // The editor's live changes: put a part into its slot, take a slot's part away, and tint everything again.
    void setComponent(const AvatarComponentInfo& part);
    void removeComponent(int32_t slot);
    void refreshTints();

    bool isPremium() const { return premium_; }
    // The front and back sprite of a slot (kMouthLayer: the mouth); nullptr when the figure has none.
    engine::Sprite* getLayer(int32_t slot) const;
    engine::Sprite* getBackLayer(int32_t slot) const;
    // The part in a slot; nullptr when the slot is empty.
    const AvatarComponentInfo* getComponent(int32_t slot) const;

protected:
    AvatarCharacter() = default;
    bool initPremium(const std::string& name);
    bool initWithComponents(const AvatarComponents& parts);

private:
    AvatarLook look() const;
    void applyLook(const AvatarLayerLook& look);
    static void applyOutline(engine::Sprite* layer, const std::string& frame, const engine::Color3B& tint);
    engine::Sprite* makeLayer(const std::string& frame, int zOrder);
    void clearFigure();

    AvatarComponents components_;             // slots 0 to 12
    std::map<int32_t, AvatarColor> colours_;  // 14 (hair colour), 15 (skin tone)
    std::map<int32_t, engine::RefPtr<engine::Sprite>> layers_;
    std::map<int32_t, engine::RefPtr<engine::Sprite>> backLayers_;
    std::map<int32_t, std::string> heldSheets_;  // slot -> the sheet held while its part shows
    std::string premiumName_;
    std::string premiumSheet_;
    engine::RefPtr<engine::Sprite> premiumSprite_;
    bool premium_ = false;
};
