#include "engine/render/PictureMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/base/WorkBudget.h"

namespace engine {
namespace picture_memory {

namespace picture_memory_detail {
// Blocks far under the size the heap hands to the system's own mappings (GLRenderer's mallopt), so they come
// from the heap the pictures use, and small enough that touching one costs the main thread only a few
// milliseconds.
constexpr size_t kBlockBytes = size_t(1) << 20;
// Half the free memory the heap keeps at its end (GLRenderer's trim threshold), so a warm-up handed back on
// top of what the last scene freed is still kept.
constexpr size_t kMostWarmBytes = size_t(64) << 20;
// What a scene change warms at a time: a few pages of a sheet.
constexpr size_t kWarmStepBytes = size_t(32) << 20;
// About two seconds at the game's frame rate: past a scene change's loading and its first popups built ahead.
constexpr int kSettledFrames = 120;
// The main thread's share of a warm-up it waits for, per ask: a part of a frame's loading slice.
constexpr double kMainThreadTouchSeconds = 0.008;

// The blocks are touched by a write to every page from the program itself (a page the system fills on request
// is, on the virtual machines the game is tested on, still slow at its first write from the program). The
// helper thread takes blocks from the front, the main thread, while it waits for them, from the back.
struct WarmUp {
    std::vector<void*> blocks;
    size_t blockBytes = kBlockBytes;
    std::vector<std::atomic<bool>> done;
    std::thread toucher;
    std::atomic<size_t> front{0};  // blocks the helper claimed
    std::atomic<size_t> back{0};   // blocks the main thread claimed, from the end
    std::atomic<size_t> touchedCount{0};
};
WarmUp* g_warmUp = nullptr;
size_t g_readyBytes = 0;
// Frames since a picture was last made or asked for; whether one was made since the memory last went back.
int g_quietFrames = 0;
bool g_madeSinceGiveBack = false;
size_t g_expectedBytes = SIZE_MAX;  // the pictures still to come (expectPictures); the largest size_t: unknown
size_t g_pageBytes = 0;

void touchBlock(WarmUp& warm, size_t index) {
    auto* block = static_cast<volatile char*>(warm.blocks[index]);
    for (size_t offset = 0; offset < warm.blockBytes; offset += g_pageBytes) block[offset] = 0;
    warm.done[index].store(true);
    warm.touchedCount.fetch_add(1);
}

// Claims the next block for the helper (from the front) or the main thread (from the back); false when every
// block is claimed.
bool claim(WarmUp& warm, bool fromFront, size_t& index) {
    const size_t count = warm.blocks.size();
    for (;;) {
        size_t front = warm.front.load(), back = warm.back.load();
        if (front + back >= count) return false;
        if (fromFront ? warm.front.compare_exchange_weak(front, front + 1)
                      : warm.back.compare_exchange_weak(back, back + 1)) {
            index = fromFront ? front : count - 1 - back;
            return true;
        }
    }
}

// Gives every block back to the heap, newest first, so that they join into one free span a page of a sheet
// fits in (handed back one at a time, a page would not fit between blocks still held and go to fresh memory).
void handBack(WarmUp& warm) {
    for (size_t i = warm.blocks.size(); i-- > 0;) std::free(warm.blocks[i]);
    g_readyBytes = std::min(g_readyBytes + warm.blocks.size() * warm.blockBytes, kMostWarmBytes);
}

// Takes `count` blocks of `blockBytes` from the heap and starts the helper thread that touches them.
void startWarmUp(size_t count, size_t blockBytes) {
    if (g_pageBytes == 0) {
        const long pageSize = sysconf(_SC_PAGESIZE);
        g_pageBytes = pageSize > 0 ? size_t(pageSize) : 4096;
    }
    g_quietFrames = 0;
    auto* warm = new WarmUp();
    warm->blockBytes = blockBytes;
    for (size_t i = 0; i < count; ++i)
        if (void* block = std::malloc(blockBytes)) warm->blocks.push_back(block);
    if (warm->blocks.empty()) {
        delete warm;
        return;
    }
    warm->done = std::vector<std::atomic<bool>>(warm->blocks.size());
    warm->toucher = std::thread([warm] {
        size_t index = 0;
        while (claim(*warm, true, index)) touchBlock(*warm, index);
    });
    g_warmUp = warm;
}
}  // namespace picture_memory_detail

void warm(size_t bytes) {
    namespace d = picture_memory_detail;
    if (d::g_warmUp || bytes == 0) return;
    bytes = std::min(bytes, d::kMostWarmBytes);
    d::startWarmUp((bytes + d::kBlockBytes - 1) / d::kBlockBytes, d::kBlockBytes);
}

void warmInPieces(size_t count, size_t pieceBytes) {
    namespace d = picture_memory_detail;
    if (d::g_warmUp || count == 0 || pieceBytes == 0 || pieceBytes > d::kMostWarmBytes / count) return;
    d::startWarmUp(count, pieceBytes);
}

bool warming() { return picture_memory_detail::g_warmUp != nullptr; }

void handOver(bool wait) {
    namespace d = picture_memory_detail;
    d::WarmUp* warm = d::g_warmUp;
    if (!warm) return;
    if (!wait && warm->touchedCount.load() < warm->blocks.size()) return;
    warm->toucher.join();
    d::handBack(*warm);
    delete warm;
    d::g_warmUp = nullptr;
}

bool readyFor(size_t bytes) {
    namespace d = picture_memory_detail;
    d::g_quietFrames = 0;
    if (d::g_readyBytes >= bytes || bytes > d::kMostWarmBytes) return true;
    if (!d::g_warmUp) {
        // New blocks would come out of the warm memory still free first, so a warm-up starts only once the
        // pictures have taken it.
        warm(std::max(bytes, std::min(d::kWarmStepBytes, d::g_expectedBytes)));
        d::g_expectedBytes = SIZE_MAX;
        if (!d::g_warmUp) return true;
    }
    // Some of the waiting done here (at least a block, and none of a warm-up in pieces, each too big for a share
    // of a frame); the blocks go back to the heap once all are touched.
    const double start = work_budget::now();
    d::WarmUp& warm = *d::g_warmUp;
    size_t index = 0;
    while (warm.blockBytes <= d::kBlockBytes && d::claim(warm, false, index)) {
        d::touchBlock(warm, index);
        if (work_budget::now() - start >= d::kMainThreadTouchSeconds) break;
    }
    // A test waits for the helper, so the frame the picture goes on does not hang on the helper's pace.
    handOver(work_budget::waitsForSideWork());
    return d::g_readyBytes >= bytes;
}

void expectPictures(size_t bytes) { picture_memory_detail::g_expectedBytes = bytes; }

void used(size_t bytes) {
    picture_memory_detail::g_quietFrames = 0;
    picture_memory_detail::g_madeSinceGiveBack = true;
    size_t& ready = picture_memory_detail::g_readyBytes;
    ready -= std::min(bytes, ready);
}

void gaveBack(size_t bytes) {
    size_t& ready = picture_memory_detail::g_readyBytes;
    ready = std::min(ready + bytes, picture_memory_detail::kMostWarmBytes);
}

bool frameDrawn() {
    namespace d = picture_memory_detail;
    if (d::g_warmUp) d::g_quietFrames = 0;
    if (!d::g_madeSinceGiveBack || ++d::g_quietFrames < d::kSettledFrames) return false;
    // Every arena's free memory, the middle of the heap included (what a scene change freed for the next
    // pictures and the warm-ups handed back), not only its top.
    malloc_trim(0);
    d::g_readyBytes = 0;
    d::g_madeSinceGiveBack = false;
    d::g_quietFrames = 0;
    return true;
}

int settledFrames() { return picture_memory_detail::kSettledFrames; }

size_t readyBytes() { return picture_memory_detail::g_readyBytes; }

size_t mostWarmBytes() { return picture_memory_detail::kMostWarmBytes; }

}  // namespace picture_memory
}  // namespace engine
