#include "title/TitleScreenPopupHandler.h"

#include "engine/events/EventDispatcher.h"
#include "game/GameManager.h"

TitleScreenPopupHandler* TitleScreenPopupHandler::create(float x1, float y1, float x2, float y2) {
    return engine::createAndInit<TitleScreenPopupHandler>(x1, y1, x2, y2);
}

bool TitleScreenPopupHandler::init(float, float, float, float) {
    if (!engine::Node::init()) return false;
    setName("titlePopups");
    GameManager::getInstance()->titlePopupsShown = true;
    return true;
}

void TitleScreenPopupHandler::onEnter() {
    engine::Node::onEnter();
    if (ended_) return;
    ended_ = true;
    getEventDispatcher()->dispatchCustomEvent("SHOW_BRINDLEX_REMINDER");
}
