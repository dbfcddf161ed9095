/*
 * Renders a node's surroundings once into an off-screen texture of the window's size. The drawing
 * has to stay between beginWithClear and end, which frame the picture. If neither the director nor
 * Renderer::getCurrent supplies a renderer, the result is still returned, cleared and empty.
 */
#include "ui/SceneCapture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "core/CursorFreeDrawing.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"

engine::RenderTexture* captureSceneToTexture(engine::Node* node) {
    if (!node) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getWinSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(int(size.width), int(size.height), engine::RenderTexture::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
    if (!picture) return nullptr;
    // Uses the same whole numbers as the texture, so a window 1280.5 wide gives 1280 for both and
    // the picture is not stretched.
    picture->setContentSize(engine::Size(float(int(size.width)), float(int(size.height))));
    engine::Node* subject = node->getParent() ? node->getParent() : node;
    engine::Renderer* renderer = director->getRenderer() ? director->getRenderer() : engine::Renderer::getCurrent();
    picture->beginWithClear(0, 0, 0, 0, 1.0f);
    if (renderer) {
        // The subject is drawn where it stands on screen.
        const engine::Node* above = subject->getParent();
        // A subject at the root has nothing above it, so its own transform alone places it.
        const engine::AffineTransform parentToWorld =
            above ? above->getNodeToWorldTransform() : engine::AffineTransform::IDENTITY;
        drawWithoutCursor(renderer, subject, parentToWorld);
    }
    // Ending the picture draws what was deferred and flushes: the texture is complete here.
    picture->end();
    return picture;
}
