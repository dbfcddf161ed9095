#pragma once
// A box that is ticked or not: the language list, option switches. It is drawn from a background picture
// (with optional pictures for the pressed and disabled backgrounds) and a cross picture shown on top while
// selected. Releasing a press on it flips the selection and reports SELECTED or UNSELECTED to the listener
// given to addEventListener; setSelected changes it quietly. A disabled box greys out unless it has disabled
// pictures of its own.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType texType = TextureResType::LOCAL);
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                      TextureResType texType);

    // Loads every picture; an empty name leaves that one out.
    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType texType = TextureResType::LOCAL);

    // Changes the selection without reporting it.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(const ccCheckBoxCallback& callback) { eventCallback_ = callback; }

    Scale9Sprite* getRendererBackground() const { return pictures_[BACKGROUND].get(); }
    Scale9Sprite* getRendererFrontCross() const { return pictures_[CROSS].get(); }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override { return pictures_[BACKGROUND].get(); }

protected:
    CheckBox() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    enum Picture { BACKGROUND, BACKGROUND_SELECTED, CROSS, BACKGROUND_DISABLED, CROSS_DISABLED, PICTURE_COUNT };

    void loadPicture(Picture picture, const std::string& name, TextureResType texType);
    void releaseUpEvent() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void refreshLook();
    void show(Picture picture, bool visible);

    RefPtr<Scale9Sprite> pictures_[PICTURE_COUNT];
    Size sizes_[PICTURE_COUNT];
    bool loaded_[PICTURE_COUNT] = {};
    bool selected_ = false;
    ccCheckBoxCallback eventCallback_;
};

}  // namespace engine::ui
