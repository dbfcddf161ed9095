#pragma once
// A label that reacts to a tap: it opens a web address in the browser, or calls a callback when one is
// given. A tap counts only when it is released within 5 points of where it went down and over the text
// (not to the right of a short last line). Only http and https addresses ever reach the browser: the
// addresses come from tables and server texts.
#include <functional>
#include <string>

#include "ui/AdvLabel.h"

class HyperlinkLabel : public AdvLabel {
public:
    static const engine::Color3B LINK_COLOR;
    static const engine::Color3B VISITED_COLOR;
    // The farthest a release may be from its touch-down and still count as a tap.
    static constexpr float TAP_SLOP = 5.0f;

    // A ".fnt" file is a bitmap font; any other name a system font at `fontSize`.
    static HyperlinkLabel* create(const std::string& fontFile, const std::string& text, const std::string& address,
                                  float fontSize, const std::function<void()>& callback = nullptr);
    virtual bool initLink(const std::string& fontFile, const std::string& text, const std::string& address,
                          float fontSize, const std::function<void()>& callback);

    const std::string& getAddress() const { return address_; }
    // Drawn in the link colours while set (from construction).
    bool linkColoring = true;

protected:
    HyperlinkLabel() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void onTap(const engine::Vec2& worldPoint);

    std::function<void()> callback_;
    std::string address_;
    engine::Vec2 touchDown_;
};
