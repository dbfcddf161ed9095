#include "net/Analytics.h"

#include "engine/base/Log.h"

Analytics* Analytics::getInstance() {
    // Retained once by its creator and never released before exit.
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::sendGenericEvent(const std::string& text) {
    // stand-in: sent as one diagnostic message over the server transport; logged so it is not lost.
    engine::log("Analytics event: %s", text.c_str());
}
