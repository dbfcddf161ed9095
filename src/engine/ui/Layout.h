#pragma once
// A rectangular container widget: panels, the clipped area of the kitchen, the inner container of every
// scroll view. It can fill itself with a solid colour or a two-colour gradient (drawn behind its children) and
// can clip what its children draw to its own rectangle. Clipping also limits touches: a widget inside a
// clipping layout cannot be pressed where the layout hides it. Both clipping types cut along the layout's
// axis-aligned bounds on screen (a scissor rectangle), which is exact for the unrotated panels the game uses.
//
// Layouts are created with create(); they sit at their bottom-left corner (anchor 0, 0), keep the size they
// are given and do not take touches unless asked to.
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    // --- clipping --------------------------------------------------------------------------------------
    virtual void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }
    // The layout's rectangle on screen (world points).
    Rect getWorldRect() const;

    // --- background colour -----------------------------------------------------------------------------
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    // The solid fill colour.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return color_; }
    // The gradient's two colours (start at the top by default).
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return startColor_; }
    const Color3B& getBackGroundEndColor() const { return endColor_; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }
    // The gradient's direction, from the start colour to the end colour.
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return colorVector_; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    // Out of line: the background members need the complete layer types to be built and destroyed.
    Layout();
    ~Layout() override;
    template <class T, class... Args>
    friend T* ::engine::createAndInit(Args&&... args);

    void onSizeChanged() override;
    void updateBackground();

    bool clippingEnabled_ = false;
    ClippingType clippingType_ = ClippingType::SCISSOR;

    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B color_{255, 255, 255};
    Color3B startColor_{255, 255, 255};
    Color3B endColor_{255, 255, 255};
    uint8_t colorOpacity_ = 255;
    Vec2 colorVector_{0, -1};
    RefPtr<LayerColor> colorRender_;
    RefPtr<LayerGradient> gradientRender_;
};

}  // namespace engine::ui
