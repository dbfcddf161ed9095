#pragma once
// Cicero's pizza shop, a chapter-5 visit (VisitingScene): a tall picture of the shop with Cicero behind his
// counter, a door with an item behind it, the magazine with the article to find, and the wall switch whose
// cover opens and which, switched on, puts out the oven's fire and uncovers the hidden dough. When Cicero has
// been arrested or is hiding the shop is empty and the visit has no clock; after his arrest his note lies on
// the counter, and the switch answers only once the note is read.
//
// The collection app's visit button opens it through createScene.
#include <string>
#include <vector>

#include "story/VisitingScene.h"

class SceneCiceroShop : public VisitingScene {
public:
    static constexpr int kDoorOpen = 2;
    static constexpr int kNote = 13;
    static constexpr int kDough = 27;
    // The item that lies behind the door.
    static constexpr int kItemBehindDoor = 12;

    static engine::Scene* createScene(const std::string& visitId, bool investigationVisit);
    static SceneCiceroShop* create(const std::string& visitId, bool investigationVisit);

    // ---- VisitingScene ----
    void buildScene() override;
    void showFullBodyFigure(float duration, const std::function<void()>& done) override;
    void hideFullBodyFigure(float duration, const std::function<void()>& done) override;
    void createDialogueFigure() override;
    void afterInit() override;
    void onVisitTimeUp() override;

    // ---- CharacterDelegate ----
    void tryToStay() override;

    // ---- what tests read ----
    engine::Sprite* getDoor() const { return door_; }
    engine::Sprite* getMagazine() const { return magazine_; }
    engine::Sprite* getNote() const { return note_; }
    engine::Sprite* getSwitch() const { return switch_; }
    engine::Sprite* getDough() const { return dough_; }
    engine::Sprite* getDoughBackground() const { return doughBackground_; }
    engine::Sprite* getFire() const { return fire_; }
    const std::vector<engine::Node*>& getHotspots() const { return hotspots_; }
    bool isDoughReachable() const { return doughReachable_; }

    ~SceneCiceroShop() override;

protected:
    SceneCiceroShop() = default;

private:
    bool onShopTouch(engine::Touch* touch);
    void switchOn();

    engine::Sprite* foreground_ = nullptr;
    engine::Sprite* door_ = nullptr;
    engine::Sprite* fire_ = nullptr;
    engine::Sprite* dough_ = nullptr;
    engine::Sprite* doughBackground_ = nullptr;
    engine::Sprite* doughCover_ = nullptr;
    engine::Sprite* switch_ = nullptr;
    engine::Sprite* switchCover_ = nullptr;
    engine::Sprite* magazine_ = nullptr;
    engine::Sprite* note_ = nullptr;
    engine::Node* articleHighlight_ = nullptr;
    std::vector<engine::Node*> hotspots_;
    bool arrested_ = false;
    bool hiding_ = false;
    bool doughReachable_ = false;
    bool doughCollected_ = false;
    bool switchCoverOpen_ = false;
    bool switchedOn_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> shopListener_;
};
