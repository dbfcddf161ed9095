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
// items and evidence pages, their detail pages and the puzzles), Ch5InvestigationLayerLog.cpp (the log),
// Ch5InvestigationLayerCharacters.cpp (the characters' cards and profiles, calls and visits).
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

    // ---- calls and visits (Ch5InvestigationLayerCharacters.cpp)
    // The character's call button, visit button or nothing, as its story step offers.
    AdvButton* buildCallOrVisitButton(const std::string& characterId);
    AdvButton* buildCallButton(const std::string& characterId, const std::string& target);
    AdvButton* buildVisitButton(const std::string& characterId, const std::string& target, bool visitFlag);
    // A call stores the appointment the counter honours next and says so.
    void onCallClicked(const std::string& characterId, const std::string& target);
    // A visit: refused on a day without visits, free first, then offered for gems.
    void onVisitClicked(const std::string& characterId, const std::string& target, bool visitFlag);
    void showRevisitPopup();
    bool canAffordGems(int price) const;
    void payForRevisit(int price);
    // Counts the visit, closes the app and fades into the character's place.
    void startVisit();
    // The place of a character: Revovure's, Cicero's or Keh's shop, else the arena.
    static engine::Scene* createVisitScene(const std::string& characterId, const std::string& target, bool visitFlag);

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
    AdvButton* buildCharacterCard(const engine::Size& card, const std::string& characterId, int notifications);
    void onCharacterCardClicked(const std::string& characterId, engine::Node* badge);
    engine::Node* buildCharacterPanel(const engine::Size& panel, const std::string& characterId,
                                      std::vector<std::string> notices);
    engine::Node* buildFactRow(float width, const std::string& text, const std::string& caption, int current,
                               int maximum, const std::string& characterId, const std::string& notice);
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
    // The fact notices as the app opened with them, by character, and those a profile marked ("character:fact").
    std::map<std::string, std::vector<std::string>> factNotices_;
    std::set<std::string> markedFacts_;
    // The visit asked for, kept while the revisit popup asks for gems.
    struct PendingVisit {
        std::string characterId, target;
        bool visitFlag = false;
        bool requested = false;
    };
    PendingVisit pendingVisit_;
    bool buffered_ = false;
};
