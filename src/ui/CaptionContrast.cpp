#include "ui/CaptionContrast.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace caption_contrast_detail {

// The caption sits in the middle of its button: the face is read there, clear of the rim and the shine.
constexpr float kFaceLeft = 0.2f, kFaceRight = 0.8f, kFaceBottom = 0.25f, kFaceTop = 0.75f;
// Pixels this opaque belong to the face.
constexpr int kOpaque = 200;
// Steps from the wanted colour towards white or black.
constexpr int kMixSteps = 40;
// A light caption's edge starts at the face's shade half-way to black.
constexpr int kEdgeFirstStep = kMixSteps / 2;

float luminance(const engine::Color3B& c) {
    auto linear = [](uint8_t v) {
        const float s = float(v) / 255.0f;
        return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

engine::Color3B mix(const engine::Color3B& from, const engine::Color3B& to, float t) {
    auto channel = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t)); };
    return engine::Color3B(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b));
}

// What a caption sits on: the mean of the face's opaque middle, and its darkest row (the shade along the
// bottom of a button is darker than the mean).
struct Face {
    engine::Color3B mean, darkest;
};

// The face of `rect` (in the picture's pixels, row 0 at the top), colours as stored.
template <class Pixel>
bool meanOfMiddle(int x0, int y0, int width, int height, Pixel pixel, Face& face) {
    double sum[3] = {0, 0, 0};
    int count = 0;
    float darkest = 2;
    for (int y = y0 + int(height * (1 - kFaceTop)); y < y0 + int(height * (1 - kFaceBottom)); ++y) {
        double row[3] = {0, 0, 0};
        int inRow = 0;
        for (int x = x0 + int(width * kFaceLeft); x < x0 + int(width * kFaceRight); ++x) {
            const engine::Color4B c = pixel(x, y);
            if (c.a < kOpaque) continue;
            row[0] += c.r;
            row[1] += c.g;
            row[2] += c.b;
            ++inRow;
        }
        if (inRow == 0) continue;
        for (int i = 0; i < 3; ++i) sum[i] += row[i];
        count += inRow;
        const engine::Color3B mean(uint8_t(row[0] / inRow), uint8_t(row[1] / inRow), uint8_t(row[2] / inRow));
        const float l = luminance(mean);
        if (l < darkest) darkest = l, face.darkest = mean;
    }
    if (count == 0) return false;
    face.mean = engine::Color3B(uint8_t(sum[0] / count), uint8_t(sum[1] / count), uint8_t(sum[2] / count));
    return true;
}

bool readFace(const std::string& frameName, Face& face) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // A page whose pixels are still to come is not waited for: the frame alone is drawn quicker.
    if (frame && !frame->isPlaceholder() && frame->getTexture() && !frame->getTexture()->isPending() &&
        !frame->getTexture()->getPixelData().empty()) {
        const engine::Texture2D* texture = frame->getTexture();
        const engine::Rect r = frame->getRectInPixels();
        return meanOfMiddle(
            int(r.getMinX()), int(r.getMinY()), int(r.size.width), int(r.size.height),
            [texture](int x, int y) {
                const uint32_t p = texture->getPixelRGBA(x, y);
                const int a = int(p & 0xff);
                auto un = [a](uint32_t v) { return uint8_t(a ? std::min<uint32_t>(255, v * 255 / a) : 0); };
                return engine::Color4B(un(p >> 24 & 0xff), un(p >> 16 & 0xff), un(p >> 8 & 0xff), uint8_t(a));
            },
            face);
    }
    // Pictures drawn from a recipe keep no copy once on the card: the recipe is drawn once more, on the side.
    const engine::ArtRecipe* recipe = engine::ArtLibrary::getInstance()->findFrame(frameName);
    if (!recipe) return false;
    engine::Image picture;
    engine::ArtLibrary::getInstance()->renderRecipe(*recipe, picture);
    if (picture.getWidth() <= 0) return false;
    return meanOfMiddle(
        0, 0, picture.getWidth(), picture.getHeight(), [&picture](int x, int y) { return picture.getPixel(x, y); },
        face);
}

}  // namespace caption_contrast_detail

using namespace caption_contrast_detail;

float CaptionContrast::ratio(const engine::Color3B& a, const engine::Color3B& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

namespace caption_contrast_detail {

// A frame's face does not change while the game runs; each is read once.
bool knownFace(const std::string& frameName, Face& face) {
    static std::map<std::string, std::pair<bool, Face>> known;
    auto found = known.find(frameName);
    if (found == known.end()) {
        Face read;
        const bool ok = !frameName.empty() && readFace(frameName, read);
        found = known.emplace(frameName, std::make_pair(ok, read)).first;
    }
    face = found->second.second;
    return found->second.first;
}

}  // namespace caption_contrast_detail

bool CaptionContrast::faceColour(const std::string& frameName, engine::Color3B& face) {
    Face read;
    if (!knownFace(frameName, read)) return false;
    face = read.mean;
    return true;
}

engine::Color3B CaptionContrast::readableOn(const engine::Color3B& face, const engine::Color3B& wanted) {
    if (ratio(face, wanted) >= kLeastRatio) return wanted;
    const engine::Color3B white(255, 255, 255), black(0, 0, 0);
    for (int step = 1; step <= kMixSteps; ++step) {
        const float t = float(step) / kMixSteps;
        const engine::Color3B lighter = mix(wanted, white, t), darker = mix(wanted, black, t);
        const float light = ratio(face, lighter), dark = ratio(face, darker);
        if (light >= kLeastRatio || dark >= kLeastRatio) return light >= dark ? lighter : darker;
    }
    return ratio(face, white) >= ratio(face, black) ? white : black;
}

bool CaptionContrast::isLighter(const engine::Color3B& caption, const engine::Color3B& face) {
    return luminance(caption) > luminance(face);
}

engine::Color3B CaptionContrast::edgeFor(const engine::Color3B& face, const engine::Color3B& caption) {
    const engine::Color3B black(0, 0, 0);
    for (int step = kEdgeFirstStep; step <= kMixSteps; ++step) {
        const engine::Color3B edge = mix(face, black, float(step) / kMixSteps);
        if (ratio(edge, caption) >= kLeastRatio) return edge;
    }
    return black;
}

engine::Color4B CaptionContrast::readableOn(const std::string& frameName, const engine::Color4B& wanted) {
    Face face;
    if (!knownFace(frameName, face)) return wanted;
    // Read on the face as a whole; a caption that stays dark is then deepened until it reads where the face is
    // darkest too. A light one keeps its colour: its edge (AdvButton) carries it across a lighter band.
    engine::Color3B shown = readableOn(face.mean, engine::Color3B(wanted.r, wanted.g, wanted.b));
    if (luminance(shown) < luminance(face.mean)) {
        const engine::Color3B dark = shown, black(0, 0, 0);
        for (int step = 1; step <= kMixSteps && ratio(shown, face.darkest) < kLeastRatio; ++step)
            shown = mix(dark, black, float(step) / kMixSteps);
    }
    return engine::Color4B(shown.r, shown.g, shown.b, wanted.a);
}
