#pragma once
// The picture wall of the seven special visitors (game/story/PictureWall): framed pictures on a brick wall that
// scrolls sideways, "???" in a locked frame for those not met yet, and a red "New!" on the one met last until
// its picture is opened. Opening a picture shows the character's detail (its name and quote once met, a hint
// before), with a back arrow to the wall. The night menu pushes the night wall in a scene of its own over a
// picture of the menu (createScene); the pause menu adds the day wall to itself (create(false)). Holds the
// "Character Collection" sheet while it exists.
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"
#include "ui/PopupView.h"

namespace engine {
class Scene;
}

class CharacterCollectionView : public PopupView {
public:
    // The night wall or the day wall.
    static CharacterCollectionView* create(bool night);
    // The night wall over `background` (may be null), for the caller to push.
    static engine::Scene* createScene(engine::Node* background);
    using PopupView::init;
    virtual bool init(bool night);

    // The picture of that visitor's name, on the wall.
    engine::Node* getPicture(const std::string& name) const;
    // Opens the visitor's detail, as releasing its picture does.
    void showCharacterDetail(engine::Node* picture);
    // Back to the wall, as the back arrow does.
    void showWall();
    engine::Node* getWallLayer() const { return pictures_.get(); }
    engine::Node* getDetailLayer() const { return detail_.get(); }

protected:
    CharacterCollectionView() = default;
    ~CharacterCollectionView() override;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildWall();
    void onPictureTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool night_ = false;
    bool sheetLoaded_ = false;
    engine::Size panel_;
    engine::RefPtr<engine::Node> pictures_;
    engine::RefPtr<engine::Node> detail_;
};
