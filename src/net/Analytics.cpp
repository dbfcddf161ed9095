#include "net/Analytics.h"

#include "engine/base/Log.h"

void Analytics::sendGenericEvent(const std::string& text) {
    // stand-in: sent as one diagnostic message over the server transport; logged so it is not lost.
    engine::log("Analytics event: %s", text.c_str());
}
