#pragma once
// The tablet's "collection" app in chapter 5: the investigation. A full-screen tablet app with up to four
// tabs in its side bar: Characters (always), Items (once something is collected), Evidence (once a piece is
// found) and Log (once something was shown to someone). Cards open detail pages with a back button; the
// locked diary and the broken stone slab carry an Examine button that opens their puzzle. Badges mark what is
// new: they come from the profile's notification buffer when the app opens, are consumed as the player
// leaves the tab (or the character's profile) that showed them, and what is still marked is written back
// when the app closes. The puzzle badges stay until their puzzle is solved.
//
// The tablet pushes createScene(clockText) (through the screen links, wired in app/ScreenWiring.cpp). What
// the pages show is worked out by game/story/InvestigationRules; what solving a puzzle gives, by
// game/story/PuzzleRewards.
//
// Sources: Ch5InvestigationLayer.cpp (frame, tabs, badges, closing), Ch5InvestigationLayerCards.cpp (the
// items and evidence pages, their detail pages and the puzzles), Ch5InvestigationLayerLog.cpp (the log).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "quests/tablet/FullScreenAppLayer.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine
class AdvButton;
struct Ch5CollectableItem;

class Ch5InvestigationLayer : public FullScreenAppLayer {
public:
    // Tab indices (the side bar lists the present ones as Characters, Items, Evidence, Log).
    static constexpr int kCharactersTab = 0;
    static constexpr int kEvidenceTab = 1;
    static constexpr int kItemsTab = 2;
    static constexpr int kLogTab = 3;
    // Dispatched when the app closes, after the buffer is written: the tablet redraws its badge.
    static constexpr const char* NOTIFS_EVENT = "SHOW_COLLECTION_APP_NOTIFS";

    // A scene holding the app, which pops it when closed; nullptr when the app cannot be built.
    static engine::Scene* createScene(const std::string& clockText);
    static Ch5InvestigationLayer* create(const std::string& clockText);
    bool init(const std::string& clockText) override;

    // Shows tab n (leaving the detail page of the tab that was current, even when it is n).
    void selectTab(int index);
    int getCurrentTab() const { return currentTab_; }
    bool hasTab(int index) const { return tabPages_.count(index) > 0; }

    void showItemPanel(const Ch5CollectableItem& item);
    void showEvidencePanel(const std::string& key);
    void showCharacterPanel(const std::string& characterId);
    void closeCharacterPanel();
    void closeItemPanel();
    void closeEvidencePanel();

    // After a puzzle: the evidence's card and detail page read its record again; the Evidence tab is built
    // anew from the profile and shown.
    void refreshEvidencePanel(const std::string& key);
    void rebuildEvidenceTab();
    // The puzzles' completion callbacks.
    void onDiarySolved(const std::string& key);
    void onStoneSlabSolved(const std::string& key);

    // The tutorial's pointers at Octavia's and Revovure's call buttons.
    void showInvestigationHint1() override;
    void showInvestigationHint2() override;

protected:
    Ch5InvestigationLayer() = default;
    ~Ch5InvestigationLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // ---- frame and tabs (Ch5InvestigationLayer.cpp)
    engine::Node* makePage(int index, engine::Node* content);
    void addTab(int index, const std::string& frames, bool badge);
    void leaveTab(int index);
    void onBackButton();
    void openDetail();
    void highlightCallButton(AdvButton* button);
    std::string composeBuffer() const;

    // ---- the pages (Ch5InvestigationLayerCards.cpp, Ch5InvestigationLayerLog.cpp)
    engine::Node* buildCharacterPage(const engine::Size& page,
                                     const std::map<std::string, std::vector<std::string>>& facts);
    engine::Node* buildItemPage(const engine::Size& page, const std::vector<std::string>& notices);
    engine::Node* buildEvidencePage(const engine::Size& page, const std::vector<std::string>& notices);
    engine::Node* buildLogPage(const engine::Size& page);
    AdvButton* buildItemCard(const engine::Size& card, const Ch5CollectableItem& item, bool notice);
    AdvButton* buildEvidenceCard(const engine::Size& card, const std::string& key, bool notice);
    engine::Node* buildItemPanel(const engine::Size& panel, const Ch5CollectableItem& item);
    engine::Node* buildEvidencePanel(const engine::Size& panel, const std::string& key);
    // The picture, title with its ornaments and description of a detail page; returns the inner size.
    engine::Size fillPanel(engine::Node* panel, const std::string& picture, const std::string& title,
                           const std::string& description);
    void addExamineButton(engine::Node* panel, const engine::Size& inner, const std::string& key,
                          const std::string& icon);
    void placePanel(engine::Node* panel);

    int currentTab_ = kCharactersTab;
    engine::Size pageSize_;
    engine::Vec2 pageOrigin_;
    std::map<int, AdvButton*> tabButtons_;
    std::map<int, engine::Node*> tabPages_;
    std::map<int, engine::Sprite*> tabBadges_;
    std::map<std::string, engine::Node*> characterPanels_;
    std::map<std::string, engine::Node*> itemPanels_;
    std::map<std::string, engine::Node*> evidencePanels_;
    std::map<std::string, AdvButton*> evidenceCards_;
    std::map<std::string, std::vector<engine::Node*>> descriptionBadges_;
    std::vector<engine::Node*> evidenceBadges_;
    std::map<std::string, std::vector<engine::Node*>> puzzleBadges_;
    std::vector<engine::Node*> itemBadges_;
    std::map<std::string, std::vector<engine::Node*>> hintSprites_;
    AdvButton* backButton_ = nullptr;
    AdvButton* octaviaButton_ = nullptr;
    AdvButton* revovureButton_ = nullptr;
    std::string openCharacter_, openItem_, openEvidence_;
    // Evidence whose news the player has seen while the app is open: a rebuilt Evidence page does not mark
    // it again, though the profile's buffer keeps it until the app closes.
    std::set<std::string> seenEvidence_;
    // stand-in: the fact notices as they came in, written back unchanged while the Characters page has no
    // profiles of its own to show and consume them (the character profiles replace this).
    std::map<std::string, std::vector<std::string>> pendingFacts_;
    bool buffered_ = false;
};
