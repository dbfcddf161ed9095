#pragma once
// Memory for the next pictures, made ready on the side. A software graphics driver keeps each texture in heap
// memory, and memory the process touches for the first time costs far more than the pixels copied into it
// (tens of milliseconds for one page of a sheet, nearly all of it the system handing over fresh pages). So
// while the splash shows, warm() takes blocks from the heap on the main thread (which only moves the heap's
// end), a helper thread touches each of their pages, and once it has, the blocks go back to the heap, where
// the first scenes' pictures find them ready. Main thread only.
#include <cstddef>

namespace engine {
namespace picture_memory {

// Starts warming `bytes` (in whole blocks); nothing while a warm-up is still running.
void warm(size_t bytes);
// Whether a warm-up's blocks are still held (not yet handed back to the heap).
bool warming();
// Hands the blocks back once they are warm; with `wait`, waits for that first.
void handOver(bool wait);

}  // namespace picture_memory
}  // namespace engine
