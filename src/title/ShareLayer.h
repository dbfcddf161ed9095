#pragma once
// The photo the player took of the shop, with a "Share!" button that hands the picture, a text and the
// game's store link to the system's share sheet (the desktop has none: the share is counted and the lesson
// goes on, nothing else). It always lives in a scene of its own that the caller pushes, over the picture
// with the HUD.
//
// In the share lesson the text is one of the visiting celebrity's captions, the dialog points the lesson's
// hand at its Share button, and sharing moves the lesson on.
#include "engine/base/RefPtr.h"
#include "quests/TutorialSystem.h"
#include "ui/PopupView.h"

namespace engine {
class EventListenerCustom;
class Scene;
}  // namespace engine

class ShareLayer : public PopupView, public TutorialSystem::TutorialListener {
public:
    // A platform share sheet that closed: the dialog leaves. Nothing on the desktop posts it.
    static constexpr const char* kShareSheetClosedEvent = "SHARE_SHEET_CLOSED";
    static constexpr const char* kShareStat = "total_photo_share";
    // `photo` is the picture without the HUD (a render texture); `background` the one with it, shown behind.
    static engine::Scene* createScene(engine::Node* photo, engine::Node* background);
    using PopupView::init;
    bool init(engine::Node* photo, engine::Node* background);

    // The Share button's press.
    void share();
    AdvButton* getShareButton() const { return shareButton_.get(); }
    bool isInLesson() const { return lesson_; }

    void showSharePathHint(Hint hint) override;
    engine::Node* getShareTarget() override;
    std::vector<engine::Vec2> getSharePath() override;

protected:
    ShareLayer() = default;
    ~ShareLayer() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildContent();

    engine::RefPtr<engine::Node> background_;
    engine::RefPtr<engine::Node> photo_;
    engine::RefPtr<AdvButton> shareButton_;
    engine::EventListenerCustom* closedListener_ = nullptr;
    bool lesson_ = false;
};
