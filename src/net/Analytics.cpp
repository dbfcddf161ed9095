#include "net/Analytics.h"

#include "engine/base/Log.h"

Analytics* Analytics::getInstance() {
    // Retained once by its creator and never released before exit.
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::sendGenericEvent(const std::string& text) {
    // No transport yet: the diagnostic goes to the log so it is not lost.
    engine::log("Analytics event: %s", text.c_str());
}
