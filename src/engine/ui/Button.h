#pragma once
// A push button drawn from up to three pictures: normal, pressed and disabled. While a press is held over it
// the pressed picture shows (or, with no pressed picture, the normal one grows by the zoom scale); a disabled
// button shows its disabled picture, or the normal one greyed. Pictures are stretched to the button's size, or
// nine-sliced with cap insets when nine-slicing is on (which also makes the button keep the size it is given
// instead of its picture's). An optional title label is centred on the button.
//
// Made by create() with picture names (frame names with TextureResType::PLIST, files with LOCAL); the game's
// own button class builds on it. Clicks arrive through Widget's click and touch callbacks.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                      TextureResType texType);

    // --- pictures --------------------------------------------------------------------------------------
    // Loads the three pictures; an empty name leaves that state without a picture of its own.
    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
                      TextureResType texType = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);
    Scale9Sprite* getRendererNormal() const { return normalRenderer_.get(); }
    Scale9Sprite* getRendererClicked() const { return clickedRenderer_.get(); }
    Scale9Sprite* getRendererDisabled() const { return disabledRenderer_.get(); }
    // The natural size of the normal picture.
    const Size& getNormalTextureSize() const { return normalTextureSize_; }
    bool isNormalTextureLoaded() const { return normalLoaded_; }

    // --- nine-slicing ----------------------------------------------------------------------------------
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // Cap insets of all three pictures (see Scale9Sprite for the rectangle's meaning).
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets);
    void setCapInsetsPressedRenderer(const Rect& capInsets);
    void setCapInsetsDisabledRenderer(const Rect& capInsets);
    const Rect& getCapInsetsNormalRenderer() const { return capInsetsNormal_; }
    const Rect& getCapInsetsPressedRenderer() const { return capInsetsPressed_; }
    const Rect& getCapInsetsDisabledRenderer() const { return capInsetsDisabled_; }

    // --- press effect ----------------------------------------------------------------------------------
    // With a pressed picture, whether it zooms in while held (a button without one always zooms).
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // How much bigger the pressed look is: 0.1 grows it by a tenth, 0 turns zooming off.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // --- title -----------------------------------------------------------------------------------------
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return fontSize_; }
    // A ".ttf"/".otf" file, a ".fnt" bitmap font or a system font name.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return fontName_; }
    void setTitleAlignment(TextHAlignment hAlignment);
    void setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    // The title label (made on first use by the title setters; nullptr before).
    Label* getTitleRenderer() const { return titleRenderer_.get(); }
    Label* getTitleLabel() const { return titleRenderer_.get(); }
    // Replaces the title label with the game's own.
    void setTitleLabel(Label* label);

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Button() = default;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

    void createTitleRenderer();
    // Sizes and centres one picture renderer.
    void adaptRenderer(Scale9Sprite* renderer, const Size& textureSize, bool loaded);
    void setGreyed(bool greyed);
    // Scales a renderer to `scale`, over a short moment when `animated`.
    void zoomRenderer(Node* renderer, float scale, bool animated);

    RefPtr<Scale9Sprite> normalRenderer_, clickedRenderer_, disabledRenderer_;
    RefPtr<Label> titleRenderer_;
    Size normalTextureSize_, pressedTextureSize_, disabledTextureSize_;
    bool normalLoaded_ = false, pressedLoaded_ = false, disabledLoaded_ = false;
    bool scale9Enabled_ = false;
    bool prevIgnoreSize_ = true;
    Rect capInsetsNormal_, capInsetsPressed_, capInsetsDisabled_;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
    float fontSize_ = 14;
    std::string fontName_;
};

}  // namespace engine::ui
