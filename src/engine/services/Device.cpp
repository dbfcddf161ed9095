#include "engine/services/Device.h"

#include <SDL.h>

#include <cmath>

namespace engine {

int Device::getDPI() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kDefaultDPI;
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return kDefaultDPI;
    // A display that answers with nonsense is treated like one that does not answer.
    if (!std::isfinite(diagonal) || diagonal < 1.0f) return kDefaultDPI;
    return static_cast<int>(std::lround(diagonal));
}

}  // namespace engine
