#include "kitchen/RecipeBookOpening.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "kitchen/RecipeBook.h"

namespace recipe_book_opening {

namespace recipe_book_opening_detail {

constexpr const char* kStepKey = "recipe_book_opening";
// Work a frame may spend taking decoded pages in while the book waits for them.
constexpr double kPageBudgetSeconds = 0.006;

}  // namespace recipe_book_opening_detail

engine::Scene* createScene(std::function<engine::Node*()> picture) {
    namespace d = recipe_book_opening_detail;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    struct Opening {
        std::function<engine::Node*()> picture;
        int step = 0;
        bool backdrop = false;
        RecipeBook* book = nullptr;  // held by the scene once built
        int framesWaited = 0;
    };
    auto opening = std::make_shared<Opening>();
    opening->picture = std::move(picture);
    scene->schedule(
        [scene, opening](float) {
            engine::Director* director = engine::Director::getInstance();
            if (opening->step == 0) {
                // The picture of the screen under the book, drawn alone this frame.
                opening->step = 1;
                if (engine::Node* backdrop = opening->picture ? opening->picture() : nullptr) {
                    const engine::Size visible = director->getVisibleSize();
                    backdrop->setPosition(visible.width / 2, visible.height / 2);
                    scene->addChild(backdrop, -1);
                    opening->backdrop = true;
                }
                opening->picture = nullptr;
                return;
            }
            if (opening->step == 1) {
                opening->step = 2;
                RecipeBook* book = RecipeBook::create();
                if (!book) {
                    engine::logOnce("recipe-book-not-built",
                                    "Recipe book: its pictures are missing, the book stays closed");
                    scene->unschedule(d::kStepKey);
                    director->popScene();
                    return;
                }
                book->shownAsScene = true;
                if (opening->backdrop)
                    if (engine::LayerColor* dim = book->getDimLayer())
                        dim->setOpacity(RecipeBook::BACKDROP_DIM_OPACITY);
                // Hidden until its pages are in: a hidden book draws nothing, so no frame waits for a page.
                book->setVisible(false);
                scene->addChild(book);
                opening->book = book;
                // Its pages have only started decoding: they are taken in from the next frame on (at once under
                // a test, whose side work is waited for).
                if (!engine::work_budget::waitsForSideWork()) return;
            }
            const bool pagesComing = engine::Texture2D::finishPendingTextures(d::kPageBudgetSeconds);
            if (pagesComing && ++opening->framesWaited < kMostFramesWaitingForPages) return;
            opening->book->setVisible(true);
            scene->unschedule(d::kStepKey);
        },
        d::kStepKey);
    return scene;
}

}  // namespace recipe_book_opening
