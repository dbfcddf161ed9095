#pragma once
// Revovure's shop, a chapter-5 visit (VisitingScene): a tall picture of his shop with a fire and its smoke, a
// closed box holding a bag of zucchini seeds (a piece of evidence), and the chapter's items hidden in the
// picture. On an investigation visit the player may search: open the box, take the seed bag, tap the items; the
// first such visit asks Revovure's leave with a notice. It is also where the tutorial first shows how to talk
// to a visited character. Opened by the collection app's visit button through createScene.
#include <string>
#include <vector>

#include "story/VisitingScene.h"

class SceneRevovureShop : public VisitingScene {
public:
    static engine::Scene* createScene(const std::string& visitId, bool investigationVisit);
    static SceneRevovureShop* create(const std::string& visitId, bool investigationVisit);

    void buildScene() override;
    void showFullBodyFigure(float duration, const std::function<void()>& done) override;
    void hideFullBodyFigure(float duration, const std::function<void()>& done) override;
    void createDialogueFigure() override;
    void onVisitTimeUp() override;
    void tryToStay() override;
    // The tutorial's step 125: the hand and the spotlight on Revovure.
    void showShopVisitHint() override;

    engine::Sprite* getBox() const { return box_; }
    engine::Sprite* getSeedBag() const { return seedBag_; }
    engine::Node* getSeedBagSparkle() const { return sparkle_; }
    const std::vector<engine::Node*>& getHotspots() const { return hotspots_; }

    ~SceneRevovureShop() override;

protected:
    SceneRevovureShop() = default;

private:
    bool onShopTouch(engine::Touch* touch);
    void openingCheck();

    engine::RefPtr<engine::EventListenerTouchOneByOne> shopListener_;
    engine::Sprite* foreground_ = nullptr;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* seedBag_ = nullptr;
    engine::Node* sparkle_ = nullptr;
    std::vector<engine::Node*> hotspots_;
};
