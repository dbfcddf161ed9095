#pragma once
// Shared pieces of the label tests: counting the letters a label draws through the null renderer, and a
// label subclass that exposes the right-to-left run order.
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Label.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"

namespace label_test {

// The number of quads a node draws in one frame of the harness's null renderer.
inline int drawnQuads(engine::Node* node) {
    engine::NullRenderer* renderer = engine::testing::Harness::renderer();
    renderer->beginFrame();
    node->visit(renderer, engine::AffineTransform::IDENTITY, 0);
    renderer->endFrame();
    return renderer->getLastFrameStats().triangles / 2;
}

// A UTF-8 text from code points.
inline std::string utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

class ProbeLabel : public engine::Label {
public:
    static ProbeLabel* create() { return engine::createAndInit<ProbeLabel>(); }
    using Label::visualRuns;
};

}  // namespace label_test
