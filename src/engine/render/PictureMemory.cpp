#include "engine/render/PictureMemory.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace engine {
namespace picture_memory {

namespace picture_memory_detail {
// Blocks well under the size the heap hands to the system's own mappings (GLRenderer's mallopt), so they come
// from the heap the pictures use.
constexpr size_t kBlockBytes = size_t(8) << 20;

struct WarmUp {
    std::vector<void*> blocks;
    std::thread toucher;
    std::atomic<bool> touched{false};
};
WarmUp* g_warmUp = nullptr;
}  // namespace picture_memory_detail

void warm(size_t bytes) {
    namespace d = picture_memory_detail;
    if (d::g_warmUp || bytes == 0) return;
    auto* warm = new d::WarmUp();
    for (size_t taken = 0; taken < bytes; taken += d::kBlockBytes)
        if (void* block = std::malloc(d::kBlockBytes)) warm->blocks.push_back(block);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const size_t page = pageSize > 0 ? size_t(pageSize) : 4096;
    warm->toucher = std::thread([warm, page] {
        for (void* block : warm->blocks)
            for (size_t offset = 0; offset < d::kBlockBytes; offset += page)
                static_cast<volatile char*>(block)[offset] = 0;
        warm->touched = true;
    });
    d::g_warmUp = warm;
}

bool warming() { return picture_memory_detail::g_warmUp != nullptr; }

void handOver(bool wait) {
    namespace d = picture_memory_detail;
    d::WarmUp* warm = d::g_warmUp;
    if (!warm || (!wait && !warm->touched)) return;
    warm->toucher.join();
    for (auto block = warm->blocks.rbegin(); block != warm->blocks.rend(); ++block) std::free(*block);
    delete warm;
    d::g_warmUp = nullptr;
}

}  // namespace picture_memory
}  // namespace engine
