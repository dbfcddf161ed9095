#include "engine/render/PageDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Utils.h"
#include "engine/render/ArtBakedSheet.h"

namespace engine {

class PageDecoder::Job {
public:
    enum class State { Queued, Running, Done };
    ~Job();
    std::string path;
    int width = 0, height = 0;
    State state = State::Queued;
    Texture2D::SharedPixels pixels;
    bool counted = false;  // a worker took it up and its pixels are not yet taken: they count as held
};

namespace page_decoder_detail {

// A day's sheets are a few dozen pages: two decoding at once halve the wait behind the black screen and still
// leave the main thread and the renderer their cores; with two cores or fewer, one decodes, or the scene being
// built and the frames would take turns with both.
constexpr unsigned kThreads = 2;
unsigned threadCount() { return std::clamp(utils::usableCores() - 1, 1u, kThreads); }
// Decoded pages not yet taken are memory the game holds twice (here and, once uploaded, in the driver), and a
// scene change's memory peaks while the old scene's pictures and the new ones' are both held: the pages being
// decoded and those waiting to be taken come to at most this much (a worker starts a page only while they are
// under it, or when none is held), so a day's queued sheets never sit decoded all at once. One big page: the
// workers stay a page ahead of the main thread, which takes a page a frame or more behind the fade; a second
// page held ahead showed as 4 MB more at the title's peak and brought it in only a frame or two sooner.
constexpr size_t kMostHeldBytes = size_t(4) << 20;

size_t pageBytes(const PageDecoder::Job& job) {
    return size_t(std::max(0, job.width)) * size_t(std::max(0, job.height)) * 4;
}

// Set when the program's end has stopped the workers: a job dropped after that has nobody to tell.
bool g_workersGone = false;

class Worker {
public:
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            g_workersGone = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads) thread.join();
    }

    void start() {
        if (!threads.empty()) return;
        for (unsigned i = 0, n = threadCount(); i < n; ++i) threads.emplace_back([this] { run(); });
    }

    // Decodes outside the lock and records the result; the caller has marked the job Running. `waiting` says
    // whether the pixels wait for their taker (a worker's page, held from its start until it is taken or
    // dropped, see kMostHeldBytes) or are taken at once.
    void decode(PageDecoder::Job& job, bool waiting) {
        Texture2D::SharedPixels pixels = ArtBakedSheet::decodePage(job.path, job.width, job.height);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (waiting && !pixels) release(job);
            job.pixels = std::move(pixels);
            job.state = PageDecoder::Job::State::Done;
        }
        done.notify_all();
    }

    // The job's pixels leave the count of those waiting (taken, or their job dropped); under the lock.
    void release(PageDecoder::Job& job) {
        if (!job.counted) return;
        job.counted = false;
        heldBytes -= std::min(heldBytes, pageBytes(job));
        wake.notify_all();
    }

    // Whether a worker may start the next queued page now; under the lock. Jobs the main thread took over or
    // dropped leave the queue here.
    bool mayStartNext() {
        while (!queue.empty() && queue.front()->state != PageDecoder::Job::State::Queued) queue.pop_front();
        return !queue.empty() && (heldBytes == 0 || heldBytes + pageBytes(*queue.front()) <= kMostHeldBytes);
    }

    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<PageDecoder::JobPtr> queue;
    size_t running = 0;
    size_t heldBytes = 0;  // pages a worker is decoding or has decoded, not yet taken
    bool stopping = false;
    std::vector<std::thread> threads;

private:
    void run() {
        for (;;) {
            PageDecoder::JobPtr job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || mayStartNext(); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
                job->state = PageDecoder::Job::State::Running;
                job->counted = true;
                heldBytes += pageBytes(*job);
                ++running;
            }
            decode(*job, true);
            // A page dropped meanwhile is let go here, before the worker counts as idle.
            job.reset();
            std::lock_guard<std::mutex> lock(mutex);
            --running;
        }
    }
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace page_decoder_detail

PageDecoder::Job::~Job() {
    // A job is dropped under no lock of its own: its texture went before taking the pixels. Its last holder is
    // the only one to see it, so a job that holds nothing (one the queue lets go of under the lock, dropped or
    // taken over) needs no lock.
    if (!counted || page_decoder_detail::g_workersGone) return;
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.release(*this);
}

PageDecoder::JobPtr PageDecoder::submit(const std::string& path, int width, int height) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->width = width;
    job->height = height;
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.start();
        w.queue.push_back(job);
    }
    w.wake.notify_one();
    return job;
}

bool PageDecoder::isDone(const JobPtr& job) {
    if (!job) return true;
    std::lock_guard<std::mutex> lock(page_decoder_detail::worker().mutex);
    return job->state == Job::State::Done;
}

Texture2D::SharedPixels PageDecoder::take(const JobPtr& job) {
    if (!job) return nullptr;
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (job->state == Job::State::Queued) {
        // Needed now: decoded here rather than after the pages queued before it.
        job->state = Job::State::Running;
        lock.unlock();
        w.decode(*job, false);
        lock.lock();
    }
    w.done.wait(lock, [&] { return job->state == Job::State::Done; });
    w.release(*job);
    return job->pixels;
}

void PageDecoder::drop(const JobPtr& job) {
    if (!job) return;
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (job->state == Job::State::Queued) job->state = Job::State::Done;
}

size_t PageDecoder::heldBytes() {
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.heldBytes;
}

size_t PageDecoder::mostHeldBytes() { return page_decoder_detail::kMostHeldBytes; }

size_t PageDecoder::busyCount() {
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    size_t queued = 0;
    for (const JobPtr& job : w.queue)
        if (job->state == Job::State::Queued) ++queued;
    return queued + w.running;
}

}  // namespace engine
