#include "quests/TutorialSystem.h"

#include <algorithm>

namespace tutorial_system_detail {

std::vector<TutorialSystem::TutorialListener*>& listeners() {
    static std::vector<TutorialSystem::TutorialListener*> list;
    return list;
}

// Calls `call` on every listener alive, oldest first; one destroyed by an earlier call is passed over.
template <class Call>
void broadcast(Call call) {
    const std::vector<TutorialSystem::TutorialListener*> snapshot = listeners();
    for (TutorialSystem::TutorialListener* listener : snapshot) {
        const auto& live = listeners();
        if (std::find(live.begin(), live.end(), listener) != live.end()) call(listener);
    }
}

}  // namespace tutorial_system_detail

TutorialSystem::TutorialListener::TutorialListener() { tutorial_system_detail::listeners().push_back(this); }

TutorialSystem::TutorialListener::~TutorialListener() {
    auto& list = tutorial_system_detail::listeners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<TutorialSystem::TutorialListener*>& TutorialSystem::TutorialListener::getListeners() {
    return tutorial_system_detail::listeners();
}

int TutorialSystem::nextStep() {
    switch (step) {
    case kRefuseSwapStep:
        step = kRefuseButtonStep;
        active = true;
        tutorial_system_detail::broadcast(
            [](TutorialListener* listener) { listener->highlightCharacterButton(kRefuseButtonTag); });
        break;
    case kRefuseButtonStep:
        step = 0;
        active = false;
        break;
    default: break;  // stand-in: the tutorial work adds the other steps' transitions
    }
    return step;
}
