#pragma once
// Keeps a button's caption readable on the button's own picture. A screen asks for a caption colour that suits
// its style (maroon on the cream dialogue buttons, white on the green "go" buttons); where that colour would sit
// under a 4.5:1 contrast on the face of the picture it is drawn on (relative luminance, the usual measure of
// readable text), the caption takes the nearest colour of the same hue that reaches it: lighter on a dark face,
// darker on a light one. Every AdvButton caption goes through here, so a new screen cannot bring back dark text
// on a green button.
#include <string>

#include "engine/base/Color.h"

class CaptionContrast {
public:
    static constexpr float kLeastRatio = 4.5f;

    // `wanted`, or the nearest colour of its hue that reads on the face of the frame `frameName`. A frame whose
    // face cannot be told leaves `wanted` as it is.
    static engine::Color4B readableOn(const std::string& frameName, const engine::Color4B& wanted);
    // The nearest colour of `wanted`'s hue that reads on `face`.
    static engine::Color3B readableOn(const engine::Color3B& face, const engine::Color3B& wanted);
    // The mean colour of the frame's opaque middle, where its caption sits; false when it cannot be told.
    static bool faceColour(const std::string& frameName, engine::Color3B& face);
    // The edge a light caption draws round its letters on `face`: the face's own dark shade, dark enough that
    // `caption` reads on it. A face is rarely one colour (the band of light along a button's top), so a light
    // caption keeps its contrast where it crosses a lighter part.
    static engine::Color3B edgeFor(const engine::Color3B& face, const engine::Color3B& caption);
    // Whether `caption` is the lighter of the two.
    static bool isLighter(const engine::Color3B& caption, const engine::Color3B& face);
    // The contrast of two colours, from 1 (the same) to 21 (black on white).
    static float ratio(const engine::Color3B& a, const engine::Color3B& b);
};
