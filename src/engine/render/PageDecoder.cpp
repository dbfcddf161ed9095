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
    bool counted = false;  // its pixels count as decoded and not yet taken
};

namespace page_decoder_detail {

// A day's sheets are a few dozen pages: two decoding at once halve the wait behind the black screen and still
// leave the main thread and the renderer their cores; with two cores or fewer, one decodes, or the scene being
// built and the frames would take turns with both.
constexpr unsigned kThreads = 2;
unsigned threadCount() { return std::clamp(utils::usableCores() - 1, 1u, kThreads); }
// Decoded pages not yet taken are memory the game holds twice (here and, once uploaded, in the driver): the
// workers wait while this much is waiting to be taken, so a day's queued sheets never sit decoded all at once.
constexpr size_t kMostWaitingBytes = size_t(16) << 20;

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
    // whether the pixels wait for their taker (the workers' results) or are taken at once.
    void decode(PageDecoder::Job& job, bool waiting) {
        Texture2D::SharedPixels pixels = ArtBakedSheet::decodePage(job.path, job.width, job.height);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (waiting && pixels) {
                job.counted = true;
                waitingBytes += pixels->size();
            }
            job.pixels = std::move(pixels);
            job.state = PageDecoder::Job::State::Done;
        }
        done.notify_all();
    }

    // The job's pixels leave the count of those waiting (taken, or their job dropped); under the lock.
    void release(PageDecoder::Job& job) {
        if (!job.counted) return;
        job.counted = false;
        if (job.pixels) waitingBytes -= std::min(waitingBytes, job.pixels->size());
        wake.notify_all();
    }

    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<PageDecoder::JobPtr> queue;
    size_t running = 0;
    size_t waitingBytes = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

private:
    void run() {
        for (;;) {
            PageDecoder::JobPtr job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || (!queue.empty() && waitingBytes < kMostWaitingBytes); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
                // The main thread may have taken it over already.
                if (job->state != PageDecoder::Job::State::Queued) continue;
                job->state = PageDecoder::Job::State::Running;
                ++running;
            }
            decode(*job, true);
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
    // A job is dropped under no lock of its own: its texture went before taking the pixels.
    if (page_decoder_detail::g_workersGone) return;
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

size_t PageDecoder::busyCount() {
    page_decoder_detail::Worker& w = page_decoder_detail::worker();
    std::lock_guard<std::mutex> lock(w.mutex);
    size_t queued = 0;
    for (const JobPtr& job : w.queue)
        if (job->state == Job::State::Queued) ++queued;
    return queued + w.running;
}

}  // namespace engine
