#include "net/Analytics.h"

#include "engine/base/Log.h"

void Analytics::sendGenericEvent(const std::string& text) {
    // No transport yet: the diagnostic goes to the log so it is not lost.
    engine::log("Analytics event: %s", text.c_str());
}
