#include "game/TutorialProgress.h"

namespace tutorialprogress_detail {

// The machine alive now; it comes and goes with the tutorial machine's singleton.
const TutorialProgress* current = nullptr;

}  // namespace tutorialprogress_detail

TutorialProgress::TutorialProgress() { tutorialprogress_detail::current = this; }

TutorialProgress::~TutorialProgress() {
    if (tutorialprogress_detail::current == this) tutorialprogress_detail::current = nullptr;
}

int TutorialProgress::currentStep() {
    const TutorialProgress* progress = tutorialprogress_detail::current;
    return progress ? progress->step : 0;
}
