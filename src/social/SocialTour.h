#pragma once
// The guided tour of the social hub: a new player's first visit to a neighbour (tutorial steps 90 to 99:
// Discover, add the neighbour, Friends, visit, a star, back, the avatar) and the chapter-5 hint that points
// at the bear's portrait (steps 113 to 116). The step number lives in the tutorial step machine; the tour is
// the hub's listener of that machine and owns everything else of the tour: which of the player's deeds ends
// which step, the paper banners and the dimmed highlights around the control to use next.
//
// The hub makes one when it is built and keeps it as long as it lives (the hub is the node the banners and
// highlights are added to). It hands the tour its controls as it makes them and reports what the player did:
//
//     SocialTour::begin(startTutorial);                 // first thing of the hub's init
//     tour_ = std::make_unique<SocialTour>(this);
//     tour_->setTarget(SocialTour::Target::DiscoverTab, discoverButton);
//     tour_->setRowControl(SocialTour::RowControl::AddButton, row->getPlayer().localNPCId, addButton);
//     if (tour_->hubBuilt(startTutorial)) showSection(kFriendsSection);   // last thing of the init
//     tour_->sectionShown(SocialTour::Section::Discover);                 // whenever a section opens
//
// Rows are rebuilt often: the hub hands every row's controls over again and the tour keeps only the ones it
// points at (the neighbour's add and visit buttons, the bear's portrait). The shop visit (FriendView) shows
// the tour's star and back steps itself with the tour's banner (addBanner).
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "quests/TutorialSystem.h"

class SocialTour : public TutorialSystem::TutorialListener {
public:
    // The steps of the tour.
    static constexpr int kStartStep = 90;
    static constexpr int kIntroStep = 91;
    static constexpr int kDiscoverStep = 92;
    static constexpr int kAddFriendStep = 93;
    static constexpr int kFriendsStep = 94;
    static constexpr int kVisitStep = 95;
    static constexpr int kGiveStarStep = 96;
    static constexpr int kBackStep = 97;
    static constexpr int kAvatarStep = 98;
    static constexpr int kOutroStep = 99;
    // The chapter-5 hint at the bear's portrait.
    static constexpr int kBearListStep = 113;
    static constexpr int kBearFriendsStep = 114;
    static constexpr int kBearPortraitStep = 115;
    static constexpr int kBearDoneStep = 116;
    // The neighbour the tour befriends and visits, and the bear of the chapter-5 hint.
    static constexpr int32_t kTourFriendId = 10002;
    static constexpr int32_t kBearId = 10004;
    // Names of what the tour adds to the hub, so tests and scenes can find them.
    static constexpr const char* kBannerName = "tour_banner";
    static constexpr const char* kHighlightName = "tour_highlight";
    static constexpr const char* kHandName = "tour_hand";

    // The hub's controls the steps point at.
    enum class Target { DiscoverTab, FriendsTab, AvatarTab, ReceivedTab, SentTab, BlockedTab };
    // Controls of a player's row.
    enum class RowControl { AddButton, VisitButton, Portrait };
    // The hub's sections.
    enum class Section { Friends, Discover, Avatar };

    // `hub`: the layer the banners and highlights go on; it owns the tour and outlives it.
    explicit SocialTour(engine::Node* hub);
    ~SocialTour() override;
    SocialTour(const SocialTour&) = delete;
    SocialTour& operator=(const SocialTour&) = delete;

    // ---- before the hub is built ----
    // Starts the tour when the tablet opened the hub for it: the tutorial runs at step 90, unless a tour left
    // half-way (steps 91 to 98) is resumed where it stopped.
    static void begin(bool startTutorial);
    // While the tour waits at step 90 the friends list shows no server friends (and no further pages).
    static bool hidesServerFriends();
    // At step 113 the local friends list holds only the bear.
    static bool listsOnlyBear();
    // The friends section opens on the local friends page (steps 114 and a hub opened for the tour).
    static bool opensLocalFriendsPage(bool startTutorial);

    // ---- what the hub hands over ----
    void setTarget(Target target, engine::Node* node);
    // A control of the row of local friend `localNPCId`; the tour keeps the ones it points at.
    void setRowControl(RowControl control, int32_t localNPCId, engine::Node* node);

    // ---- what the hub reports ----
    // The hub's build is done. Moves the tour on from step 90 (the intro) and the bear hint from 113, or shows
    // again the banner of a tour step left half-way. True when the hub should open its friends section.
    bool hubBuilt(bool startTutorial);
    // A section is shown (Discover at 92, Friends at 94 and 114, Avatar at 98 end their steps).
    void sectionShown(Section section);
    // The portrait of local friend `localNPCId` was pressed; true when that ended the bear hint's step (the
    // tour then toasts that the bear can be invited).
    bool portraitPressed(int32_t localNPCId);

    // ---- shared with the shop visit ----
    // The tour's paper banner with the popup line `lineKey` across the bottom (or the top) of the window,
    // added to `parent` above its highlights; returns it.
    static engine::Node* addBanner(engine::Node* parent, const std::string& lineKey, bool top);

    // ---- the step machine's calls (steps 90 to 99 and 114) ----
    void showSocialTutorialIntro() override;
    engine::Vec2 getSocialTutorialPosition2() override;
    void showSocialTutorialHint2(Hint hint) override;
    engine::Vec2 getSocialTutorialPosition3() override;
    void showSocialTutorialHint3(Hint hint) override;
    engine::Vec2 getSocialTutorialPosition5() override;
    void showSocialTutorialHint5(Hint hint) override;
    engine::Vec2 getSocialTutorialPosition6() override;
    void showSocialTutorialHint6(Hint hint) override;
    engine::Vec2 getSocialTutorialPosition9() override;
    void showSocialTutorialHint9(Hint hint) override;
    void showSocialTutorialOutro() override;
    void showSocialEntryHint() override;

private:
    // The node a target or row control names now; none when it is gone or never came.
    engine::Node* targetNode(Target target) const;
    engine::Node* rowNode(RowControl control) const;
    // The centre of `node` in the hub's space; the zero point without a node.
    engine::Vec2 centreInHub(engine::Node* node) const;
    // A banner (none for an empty key) and a dimmed highlight around `node`, `growth` times its size, with the
    // hand.
    void highlight(engine::Node* node, const std::string& lineKey, Hint hint, float growth = 1.2f);
    // A banner over a dim without a cut-out; a tap anywhere moves the tour on.
    void fullScreenStep(const std::string& lineKey);
    // Shows the step's banner again for a hub opened at a tour step left half-way.
    void showStepAgain(int step);

    engine::Node* hub_ = nullptr;
    // Kept alive while listed; a node taken out of the hub no longer counts as a target.
    std::map<Target, engine::RefPtr<engine::Node>> targets_;
    std::map<RowControl, engine::RefPtr<engine::Node>> rowControls_;
};
