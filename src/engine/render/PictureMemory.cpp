#include "engine/render/PictureMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <utility>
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
// helper thread takes blocks from the front, the main thread, while it waits for them, from the back. A piece
// bigger than a block is touched a block's length at a time, so either thread's share stays small.
struct WarmUp {
    std::vector<void*> pieces;  // what the heap gave, handed back together
    size_t pieceBytes = kBlockBytes;
    std::vector<std::pair<char*, size_t>> blocks;  // the stretches touched one at a time, at most a block each
    std::thread toucher;
    std::atomic<size_t> front{0};  // blocks the helper claimed
    std::atomic<size_t> back{0};   // blocks the main thread claimed, from the end
    std::atomic<size_t> touchedCount{0};
    // Paced: the helper touches at most this many blocks a frame (0: as fast as it goes), up to `allowed`;
    // `unpaced` once someone waits for the end.
    size_t blocksPerFrame = 0;
    std::atomic<size_t> allowed{0};
    std::atomic<bool> unpaced{false};
};
WarmUp* g_warmUp = nullptr;
size_t g_readyBytes = 0;
// Frames since a picture was last made or asked for; whether one was made since the memory last went back.
int g_quietFrames = 0;
bool g_madeSinceGiveBack = false;
size_t g_expectedBytes = SIZE_MAX;  // the pictures still to come (expectPictures); the largest size_t: unknown
size_t g_pageBytes = 0;
// Warm memory known to lie in one piece: a warm-up's small blocks handed back together join into one span, and a
// piece of a warm-up in pieces is one. A picture bigger than a block needs a span it fits in: the warm memory may
// come to more than it in all and still lie in pieces none of which holds it (what pictures freed lies wherever
// they lay, and what the heap gave out since may have split it), and the picture would then go to fresh memory.
std::vector<size_t> g_spans;
// The spans kept at most (the smallest go first).
constexpr size_t kMostSpans = 64;
// Room past a picture's pixels in a piece warmed for it: what the driver keeps beside a texture's pixels.
constexpr size_t kPieceSlackBytes = 64 * 1024;
// The largest piece a big picture's warm-up takes: well under the size the heap hands to the system's own
// mappings (GLRenderer's mallopt), which would give the memory back as it is freed.
constexpr size_t kMostPieceBytes = size_t(24) << 20;

void addSpan(size_t bytes) {
    if (bytes == 0) return;
    g_spans.push_back(bytes);
    if (g_spans.size() > kMostSpans) g_spans.erase(std::min_element(g_spans.begin(), g_spans.end()));
}

bool hasSpan(size_t bytes) {
    return std::any_of(g_spans.begin(), g_spans.end(), [bytes](size_t span) { return span >= bytes; });
}

// The spans never come to more than the warm memory counted: whatever took that took from them too.
void fitSpansToReady() {
    if (g_readyBytes == 0) g_spans.clear();
    for (size_t& span : g_spans) span = std::min(span, g_readyBytes);
}

// A picture of `bytes` went into the smallest span it fits in; what it left of the span stays one.
void takeSpan(size_t bytes) {
    auto best = g_spans.end();
    for (auto it = g_spans.begin(); it != g_spans.end(); ++it)
        if (*it >= bytes && (best == g_spans.end() || *it < *best)) best = it;
    if (best == g_spans.end()) return;
    *best -= bytes;
    if (*best == 0) g_spans.erase(best);
}

void touchBlock(WarmUp& warm, size_t index) {
    const auto [start, bytes] = warm.blocks[index];
    auto* block = static_cast<volatile char*>(start);
    for (size_t offset = 0; offset < bytes; offset += g_pageBytes) block[offset] = 0;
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

// Gives every piece back to the heap, newest first, so that blocks join into one free span a page of a sheet
// fits in (handed back one at a time, a page would not fit between blocks still held and go to fresh memory).
void handBack(WarmUp& warm) {
    for (size_t i = warm.pieces.size(); i-- > 0;) std::free(warm.pieces[i]);
    g_readyBytes = std::min(g_readyBytes + warm.pieces.size() * warm.pieceBytes, kMostWarmBytes);
    if (warm.pieceBytes == kBlockBytes) {
        addSpan(warm.pieces.size() * warm.pieceBytes);
    } else {
        for (size_t i = 0; i < warm.pieces.size(); ++i) addSpan(warm.pieceBytes);
    }
}

// Takes `count` pieces of `pieceBytes` from the heap and starts the helper thread that touches them, at most
// `blocksPerFrame` blocks a frame when that is not 0.
void startWarmUp(size_t count, size_t pieceBytes, size_t blocksPerFrame) {
    if (g_pageBytes == 0) {
        const long pageSize = sysconf(_SC_PAGESIZE);
        g_pageBytes = pageSize > 0 ? size_t(pageSize) : 4096;
    }
    g_quietFrames = 0;
    auto* warm = new WarmUp();
    warm->pieceBytes = pieceBytes;
    for (size_t i = 0; i < count; ++i) {
        auto* piece = static_cast<char*>(std::malloc(pieceBytes));
        if (!piece) continue;
        warm->pieces.push_back(piece);
        for (size_t offset = 0; offset < pieceBytes; offset += kBlockBytes)
            warm->blocks.emplace_back(piece + offset, std::min(kBlockBytes, pieceBytes - offset));
    }
    if (warm->pieces.empty()) {
        delete warm;
        return;
    }
    warm->blocksPerFrame = blocksPerFrame;
    warm->allowed.store(blocksPerFrame);
    warm->toucher = std::thread([warm] {
        size_t index = 0;
        while (claim(*warm, true, index)) {
            while (warm->blocksPerFrame != 0 && index >= warm->allowed.load() && !warm->unpaced.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            touchBlock(*warm, index);
        }
    });
    g_warmUp = warm;
}
}  // namespace picture_memory_detail

void warm(size_t bytes) {
    namespace d = picture_memory_detail;
    if (d::g_warmUp || bytes == 0) return;
    bytes = std::min(bytes, d::kMostWarmBytes);
    d::startWarmUp((bytes + d::kBlockBytes - 1) / d::kBlockBytes, d::kBlockBytes, 0);
}

void warmInPieces(size_t count, size_t pieceBytes, size_t blocksPerFrame) {
    namespace d = picture_memory_detail;
    if (d::g_warmUp || count == 0 || pieceBytes == 0 || pieceBytes > d::kMostWarmBytes / count) return;
    d::startWarmUp(count, pieceBytes, blocksPerFrame);
}

bool warming() { return picture_memory_detail::g_warmUp != nullptr; }

void handOver(bool wait) {
    namespace d = picture_memory_detail;
    d::WarmUp* warm = d::g_warmUp;
    if (!warm) return;
    if (!wait && warm->touchedCount.load() < warm->blocks.size()) return;
    warm->unpaced.store(true);
    warm->toucher.join();
    d::handBack(*warm);
    delete warm;
    d::g_warmUp = nullptr;
}

bool readyFor(size_t bytes) {
    namespace d = picture_memory_detail;
    d::g_quietFrames = 0;
    // A picture bigger than a block needs a span it fits in as well.
    const bool big = bytes > d::kBlockBytes;
    const auto ready = [bytes, big] { return d::g_readyBytes >= bytes && (!big || d::hasSpan(bytes)); };
    if (ready() || bytes > (big ? d::kMostPieceBytes - d::kPieceSlackBytes : d::kMostWarmBytes)) return true;
    if (!d::g_warmUp) {
        // What the scene change still has to make, as far as one warm-up (and for a big picture one piece) holds.
        const size_t coming = std::min(d::kWarmStepBytes, d::g_expectedBytes);
        d::g_expectedBytes = SIZE_MAX;
        if (big) {
            warmInPieces(1, std::max(bytes + d::kPieceSlackBytes, std::min(coming, d::kMostPieceBytes)));
        } else {
            // New blocks would come out of the warm memory still free first, so a warm-up starts only once the
            // pictures have taken it.
            warm(std::max(bytes, coming));
        }
        if (!d::g_warmUp) return true;
    }
    // Some of the waiting done here (at least a block); the blocks go back to the heap once all are touched.
    const double start = work_budget::now();
    d::WarmUp& warm = *d::g_warmUp;
    size_t index = 0;
    while (d::claim(warm, false, index)) {
        d::touchBlock(warm, index);
        if (work_budget::now() - start >= d::kMainThreadTouchSeconds) break;
    }
    // A test waits for the helper, so the frame the picture goes on does not hang on the helper's pace.
    handOver(work_budget::waitsForSideWork());
    return ready();
}

void expectPictures(size_t bytes) { picture_memory_detail::g_expectedBytes = bytes; }

void used(size_t bytes) {
    picture_memory_detail::g_quietFrames = 0;
    if (bytes > picture_memory_detail::kBlockBytes) picture_memory_detail::takeSpan(bytes);
    picture_memory_detail::g_madeSinceGiveBack = true;
    size_t& ready = picture_memory_detail::g_readyBytes;
    ready -= std::min(bytes, ready);
    picture_memory_detail::fitSpansToReady();
}

void gaveBack(size_t bytes) {
    size_t& ready = picture_memory_detail::g_readyBytes;
    ready = std::min(ready + bytes, picture_memory_detail::kMostWarmBytes);
}

bool frameDrawn() {
    namespace d = picture_memory_detail;
    if (d::g_warmUp) {
        d::g_quietFrames = 0;
        d::g_warmUp->allowed.fetch_add(d::g_warmUp->blocksPerFrame);
    }
    if (!d::g_madeSinceGiveBack || ++d::g_quietFrames < d::kSettledFrames) return false;
    // Every arena's free memory, the middle of the heap included (what a scene change freed for the next
    // pictures and the warm-ups handed back), not only its top.
    malloc_trim(0);
    d::g_readyBytes = 0;
    d::g_spans.clear();
    d::g_madeSinceGiveBack = false;
    d::g_quietFrames = 0;
    return true;
}

int settledFrames() { return picture_memory_detail::kSettledFrames; }

size_t readyBytes() { return picture_memory_detail::g_readyBytes; }

size_t mostWarmBytes() { return picture_memory_detail::kMostWarmBytes; }

}  // namespace picture_memory
}  // namespace engine
