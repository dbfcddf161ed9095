#pragma once
// The big order ticket: a paper sheet over a dimmed screen with what the customer said when ordering, built
// from a top, repeated middles and a bottom so that it grows with the text, the lines alternating in colour
// and side. A sheet taller than the screen can be dragged between its starting place and its bottom edge; a
// tap without a drag asks to close it. The counter opens one from its small order ticket and closes it back
// into that ticket; the layer fills the screen and swallows the touches while it shows.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class BigTicketLayer : public engine::LayerColor {
public:
    // The lines' colours, alternating from the first line.
    static const engine::Color3B kFirstLineColor;
    static const engine::Color3B kSecondLineColor;

    // The sheet with `lines`, its top-left corner at `ticketX` at the height `top` (the screen's top edge when
    // negative), growing out of a small ticket `smallWidth` wide; the shade darkens and the sheet grows to full
    // size in half a second.
    static BigTicketLayer* create(const std::vector<std::string>& lines, float ticketX, float smallWidth,
                                  float top = -1.0f);
    bool init(const std::vector<std::string>& lines, float ticketX, float smallWidth, float top);

    // What a tap without a drag does (the counter closes the ticket).
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
    // The sheet shrinks back into `smallTicket` (shown again at once; may be null) while the shade fades, then
    // the layer removes itself; touches are no longer taken.
    void close(engine::Node* smallTicket);

    engine::Sprite* getSheet() const { return sheet_; }
    // Hangs `node` (anchored at its middle) `gap` below the sheet's bottom edge, centred, and counts it in the
    // sheet's height, so that a drag brings it into view as it does the sheet's bottom.
    void addUnderSheet(engine::Node* node, float gap);
    // The sheet's full height with all its pieces.
    float getSheetHeight() const { return sheetHeight_; }

protected:
    BigTicketLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // The order's lines under the sheet's top, then as many middles as they need and the bottom.
    void addLines(const std::vector<std::string>& lines);
    void addTouchListener();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded();

    engine::Sprite* sheet_ = nullptr;
    float sheetHeight_ = 0;
    float top_ = 0;  // where the sheet's top rests; a drag never takes it lower
    engine::Vec2 dragStart_;
    bool dragging_ = false;
    std::function<void()> onTap_;
};
