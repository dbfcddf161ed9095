#pragma once
// A node that draws simple shapes it is given: dots, thick segments, filled and outlined polygons,
// rectangles and circles. Shapes accumulate in the node's own space until clear(); they are drawn with the
// node's transform and faded by its displayed opacity (the node's colour does not tint them: each shape
// brings its own colour, straight alpha 0..1). Lines (drawLine, drawRect, drawCircle, outlined polygons
// without a border width) are a fixed width on screen, set by setLineWidth, whatever the node's scale.
// Debug outlines, touch ripples and simple masks for clipping nodes are made with it.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // A filled disc.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A thick line with round ends; `radius` is half its thickness.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A convex polygon filled with `fillColor`, with a border of `borderWidth` in `borderColor` drawn over its
    // edges (none when the width is 0 or the border colour is transparent).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, unsigned int count, const Color4F& color);
    // A closed (or open) outline of lines.
    void drawPoly(const Vec2* vertices, unsigned int count, bool closePolygon, const Color4F& color);
    // Rectangles from one corner to the opposite one.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // Circle outlines: `angle` (radians) turns where the segments start, `segments` sets the smoothness, and
    // `drawLineToCenter` adds a radius line at the start angle. The scales stretch it into an ellipse.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    // Forgets every shape.
    void clear();

    // Width in points of the lines drawn by drawLine, drawRect, drawPoly and drawCircle (default 1).
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    DrawNode() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    struct Line {
        Vec2 from, to;
        Color4B color;  // premultiplied
    };
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addFan(const std::vector<Vec2>& outline, const Color4B& color);
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments,
                                          float scaleX, float scaleY);

    std::vector<Vertex> triangles_;  // three per triangle, node space
    std::vector<Line> lines_;        // node space; widened on screen when drawn
    std::vector<Vertex> worldVertices_;
    std::vector<uint32_t> worldIndices_;
    float lineWidth_ = 1.0f;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
