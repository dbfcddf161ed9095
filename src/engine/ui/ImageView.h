#pragma once
// A picture as a widget: shown at its own size, stretched to a size given with ignoreContentAdaptWithSize
// (false) and setContentSize, or nine-sliced with cap insets. Used where a picture has to take part in widget
// layouts and touches (a tappable picture gets setTouchEnabled(true) and a click listener).
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& imageFileName, TextureResType texType);

    void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    // Nine-slicing also makes the picture keep the size it is given.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void ignoreContentAdaptWithSize(bool ignore) override;

    Size getVirtualRendererSize() const override { return textureSize_; }
    Node* getVirtualRenderer() override { return renderer_.get(); }

protected:
    ImageView() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onSizeChanged() override;

    RefPtr<Scale9Sprite> renderer_;
    Size textureSize_;
    bool loaded_ = false;
    bool scale9Enabled_ = false;
    bool prevIgnoreSize_ = true;
    Rect capInsets_;
};

}  // namespace engine::ui
