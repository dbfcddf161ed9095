#include "game/art/LowEndGpu.h"

#include "engine/render/Renderer.h"

namespace low_end_gpu_detail {

// Graphics chips by vendor on which the scenes build plain nodes instead of clipping nodes.
struct LowEndGpu {
    const char* vendor;
    const char* renderer;
};
constexpr LowEndGpu kLowEndGpus[] = {{"Qualcomm", "Adreno (TM) 308"}};

}  // namespace low_end_gpu_detail

bool isLowEndGpu() {
    const engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (!renderer) return false;
    return isLowEndGpuNamed(renderer->getGpuVendor(), renderer->getGpuRenderer());
}

bool isLowEndGpuNamed(const std::string& vendor, const std::string& renderer) {
    for (const auto& gpu : low_end_gpu_detail::kLowEndGpus)
        if (vendor == gpu.vendor && renderer == gpu.renderer) return true;
    return false;
}
