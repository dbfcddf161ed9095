#include "kitchen/RecipeBookOpening.h"

#include <memory>
#include <utility>

#include "core/CursorFreeDrawing.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/PictureMemory.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/services/Director.h"
#include "kitchen/RecipeBook.h"

namespace recipe_book_opening {

namespace recipe_book_opening_detail {

constexpr const char* kStepKey = "recipe_book_opening";
// The frames the copy may wait for warm memory (the screen shows meanwhile) before it is made all the same: the
// window's size a block of memory a frame, and a few more.
constexpr int kMostFramesWaitingForMemory = 10;
// The blocks of the copy's memory warmed a frame: the screen it shows meanwhile keeps the graphics driver's
// threads busy, and a helper touching the whole of it at once would take their time in one frame.
constexpr size_t kCopyBlocksPerFrame = 1;
// Room past the copy's pixels in its warmed piece: what the driver keeps beside a texture's pixels.
constexpr size_t kCopySlackBytes = 64 * 1024;

// The book's scene. Until its picture is copied, it draws the screen it was opened from in place of its own
// children (the picture among them, still blank then).
class OpeningScene : public engine::Scene {
public:
    OpeningScene() = default;

    engine::RefPtr<engine::Node> screen;               // drawn until a frame of it is copied, then let go
    engine::RefPtr<engine::RenderTexture> copiedInto;  // set while the next frame is to be copied

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override {
        // Only a frame of the window shows the screen; a picture taken of this scene shows what it holds.
        if (!screen || !renderer || renderer->getCurrentRenderTarget()) {
            engine::Scene::visit(renderer, parentTransform, parentFlags);
            return;
        }
        const engine::Node* above = screen->getParent();
        drawWithoutCursor(renderer, screen.get(),
                          above ? above->getNodeToWorldTransform() : engine::AffineTransform::IDENTITY);
        if (!copiedInto) return;
        copiedInto->copyNextFrame();
        copiedInto = nullptr;
        screen = nullptr;
    }
};

struct Opening {
    std::function<engine::Node*()> picture;  // the picture made on the first frame, when no screen is copied
    bool backdropPlaced = false;             // the first step, the picture under the book, is done
    engine::Node* backdrop = nullptr;        // the picture the book lies over, held by the scene
    bool warming = false;                    // the copy's memory is being warmed
    int framesWaitedForMemory = 0;
};

// Whether the memory the copy's picture takes is warm. The screen shows a few frames more while it is warmed on
// the side, since memory touched for the first time costs a software graphics driver far more than the copy
// itself (10-14 ms for the window's size); it is warmed in one piece, since what the heap says it keeps free
// may lie scattered in pieces too small for the picture. A test waits for it at once.
bool memoryReadyForCopy(Opening& opening) {
    namespace memory = engine::picture_memory;
    const bool waits = engine::work_budget::waitsForSideWork();
    if (++opening.framesWaitedForMemory > kMostFramesWaitingForMemory) return true;
    if (!opening.warming) {
        // A warm-up already on its way (the last scene change's) goes first.
        memory::handOver(waits);
        if (memory::warming()) return false;
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float scale = engine::Director::getInstance()->getContentScaleFactor();
        memory::warmInPieces(1, size_t(visible.width * scale) * size_t(visible.height * scale) * 4 + kCopySlackBytes,
                             kCopyBlocksPerFrame);
        opening.warming = true;
    }
    memory::handOver(waits);
    return !memory::warming();
}

// The picture the book lies over, on the scene's first frame.
void placeBackdrop(OpeningScene* scene, Opening& opening) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Node* backdrop = nullptr;
    if (scene->screen) {
        engine::RenderTexture* copy = engine::RenderTexture::create(int(visible.width), int(visible.height),
                                                                    engine::RenderTexture::PixelFormat::RGBA8888,
                                                                    engine::RenderTexture::DepthStencilFormat::NONE);
        scene->copiedInto = copy;
        backdrop = copy;
    } else if (opening.picture) {
        backdrop = opening.picture();
    }
    opening.picture = nullptr;
    if (!backdrop) {
        scene->screen = nullptr;
        return;
    }
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(backdrop, -1);
    opening.backdrop = backdrop;
}

engine::Scene* makeScene(engine::Node* screen, std::function<engine::Node*()> picture) {
    auto* scene = engine::createAndInit<OpeningScene>();
    if (!scene) return nullptr;
    // Named for the frame statistics, which otherwise count the book's frames with the screen it left.
    scene->setName("recipeBookOpening");
    scene->screen = screen;
    auto opening = std::make_shared<Opening>();
    opening->picture = std::move(picture);
    scene->schedule(
        [scene, opening](float) {
            engine::Director* director = engine::Director::getInstance();
            if (!opening->backdropPlaced) {
                // The picture of the screen under the book: a copy of this frame, which shows the screen (once the
                // memory for it is warm), or one drawn alone this frame.
                if (scene->screen && !memoryReadyForCopy(*opening)) return;
                opening->backdropPlaced = true;
                placeBackdrop(scene, *opening);
                return;
            }
            // A frame that was never drawn (a headless run skips them) copied nothing: the picture stays blank.
            scene->screen = nullptr;
            scene->copiedInto = nullptr;
            RecipeBook* book = RecipeBook::create();
            if (!book) {
                engine::logOnce("recipe-book-not-built",
                                "Recipe book: its pictures are missing, the book stays closed");
                scene->unschedule(kStepKey);
                director->popScene();
                return;
            }
            book->shownAsScene = true;
            scene->addChild(book);
            // Its pages have only started decoding: hidden until they are in and it was drawn once out of
            // sight, no frame waits for a page or for the driver's drawing code. The picture under it darkens as
            // it shows.
            engine::Node* backdrop = opening->backdrop;
            engine::showWhenReady(book, [book, backdrop] {
                if (backdrop) book->dimBackdrop(backdrop);
            });
            scene->unschedule(kStepKey);
        },
        kStepKey);
    return scene;
}

}  // namespace recipe_book_opening_detail

engine::Scene* createSceneOver(engine::Node* screen) {
    if (!screen) return createScene(nullptr);
    return recipe_book_opening_detail::makeScene(screen, nullptr);
}

engine::Scene* createScene(std::function<engine::Node*()> picture) {
    return recipe_book_opening_detail::makeScene(nullptr, std::move(picture));
}

}  // namespace recipe_book_opening
