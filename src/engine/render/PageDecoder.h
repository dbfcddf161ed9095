#pragma once
// Baked art pages decoded away from the main thread. A scene change asks for a sheet's pages while the old
// scene still shows; reading and decoding a page (a PNG of up to 2048x2048) and premultiplying it runs here,
// a page at a time on each of two worker threads, and the main thread only hands the finished pixels to the
// graphics card. The worker touches no engine state: a job is a file path and the page size its frame table
// names, and its result is the premultiplied pixels or nothing (a missing, oversized or damaged page).
// Jobs are shared between the asker and the workers; the workers start on first use and are stopped and
// joined when the program ends.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class PageDecoder {
public:
    class Job;
    using JobPtr = std::shared_ptr<Job>;

    // Queues the page at `path`, which must be a PNG of `width` x `height` pixels.
    static JobPtr submit(const std::string& path, int width, int height);
    // Whether the job's result is in (decoded or failed).
    static bool isDone(const JobPtr& job);
    // The job's premultiplied pixels; null when the page could not be read. A job the worker has not started
    // is decoded here at once; one it is working on is waited for.
    static Texture2D::SharedPixels take(const JobPtr& job);
    // The asker no longer wants the page: one still queued is never decoded (one being decoded is dropped once
    // done, when its last holder lets it go).
    static void drop(const JobPtr& job);
    // Jobs queued or being decoded now.
    static size_t busyCount();
    // The bytes of the pages the workers are decoding or have decoded and nobody took yet: at most
    // mostHeldBytes(), or one page when a single page is larger.
    static size_t heldBytes();
    static size_t mostHeldBytes();
};

}  // namespace engine
