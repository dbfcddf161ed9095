#pragma once
// Memory for the next pictures, made ready on the side. A software graphics driver keeps each texture in heap
// memory, and memory the process touches for the first time costs far more than the pixels copied into it
// (tens of milliseconds for one page of a sheet, nearly all of it the system handing over fresh pages). So
// warm() takes blocks from the heap on the main thread (which only moves the heap's end), a helper thread
// touches each of their pages, and once it has, the blocks go back to the heap, where the next pictures find
// them ready. The splash warms the first scenes' memory this way; later, a scene change that hands its new
// pictures to the graphics card a few a frame asks readyFor() before each big one and, while the warm-up it
// started is still on its way, waits a frame instead of touching fresh memory itself.
// The memory ready is an estimate (warm memory handed back, less the pictures made since): the heap shares it
// with everything else the main thread allocates. Once a scene has settled, the heap's free memory goes back
// to the system (frameDrawn). Main thread only.
#include <cstddef>

namespace engine {
namespace picture_memory {

// Starts warming `bytes` (in whole blocks, at most mostWarmBytes()); nothing while a warm-up is still running.
void warm(size_t bytes);
// Starts warming `count` blocks of `pieceBytes` (together at most mostWarmBytes()), for pictures or buffers that
// must each find their memory in one piece: once handed back, the heap gives the next allocations of that size
// the same memory, where the small blocks of warm() may lie apart. Nothing while a warm-up is still running.
// With `blocksPerFrame`, the helper thread touches at most that many blocks of memory a frame (frameDrawn), for a
// warm-up asked while a full screen still shows: it would otherwise take the graphics driver's threads' time in
// the frames it runs; waiting for it (handOver(true)) lets it run at full pace.
void warmInPieces(size_t count, size_t pieceBytes, size_t blocksPerFrame = 0);
// Whether a warm-up's blocks are still held (not yet handed back to the heap).
bool warming();
// Hands the blocks back once they are warm; with `wait`, waits for that first.
void handOver(bool wait);

// Whether a picture of `bytes` finds warm memory now; one bigger than a block of a warm-up needs it in one piece,
// which what pictures freed may no longer be, so it waits for a piece warmed for it and the pictures still to
// come. When it does not find it, starts a warm-up (unless one is on the way) and answers false; true when no
// warm-up can help (a picture bigger than a warm-up, or the heap refused the memory), so nothing waits for ever.
bool readyFor(size_t bytes);
// The pictures still to be made in this scene change come to `bytes` (the asked one included): the next
// warm-up readyFor() starts warms no more than that, so none is left over once the scene is in.
void expectPictures(size_t bytes);
// A picture of `bytes` was made: it took that much of the warm memory.
void used(size_t bytes);
// Memory of `bytes` the program had written went back to the heap (a picture deleted, or a page's pixels once
// on the graphics card): warm memory for the next pictures, as a warm-up's blocks are, so a scene change
// that frees the old scene's pictures warms no more for the new ones than they outgrow it by.
void gaveBack(size_t bytes);
// The warm memory handed back and not yet used by pictures.
size_t readyBytes();
// Counts a drawn frame. Once pictures were made and then none for a while (no warm-up on its way, nothing
// made or asked for: the scene has settled), the free memory the heap keeps for pictures goes back to the
// system, once, so a scene does not hold its predecessor's memory for as long as it shows; the next scene
// change warms what it needs again. True on the frame that gave the memory back.
bool frameDrawn();
// The frames a scene stays settled before its free memory goes back.
int settledFrames();

// The most memory one warm-up takes: the heap hands a larger free end back to the system (GLRenderer's trim
// threshold), warm pages and all.
size_t mostWarmBytes();

}  // namespace picture_memory
}  // namespace engine
