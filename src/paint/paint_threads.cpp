#include "paint/paint_threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// More threads than this gain little: the bands then share the memory bus more than they
// share work.
constexpr int kMostPaintThreads = 4;

class PaintThreads {
public:
    PaintThreads() : threads_(PaintThreadCount()) {
        for (int t = 1; t < threads_; ++t) std::thread([this, t] { work(t); }).detach();
    }

    void run(int jobs, const std::function<void(int)>& job) {
        std::lock_guard turn(turn_);
        const int helpers = std::min(jobs, threads_) - 1;
        if (helpers > 0) {
            std::lock_guard lock(m_);
            job_ = &job;
            jobs_ = jobs;
            pending_ = helpers;
            ++generation_;
        }
        if (helpers > 0) start_.notify_all();
        for (int k = 0; k < jobs; k += threads_) job(k);
        if (helpers <= 0) return;
        std::unique_lock lock(m_);
        done_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    void work(int t) {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_);
        for (;;) {
            start_.wait(lock, [&] { return generation_ != seen; });
            seen = generation_;
            if (t >= jobs_) continue;
            const std::function<void(int)>* job = job_;
            const int jobs = jobs_;
            lock.unlock();
            for (int k = t; k < jobs; k += threads_) (*job)(k);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    const int threads_;
    std::mutex turn_;   // one paint at a time
    std::mutex m_;
    std::condition_variable start_, done_;
    std::uint64_t generation_ = 0;
    const std::function<void(int)>* job_ = nullptr;
    int jobs_ = 0;
    int pending_ = 0;
};

// Started by the first paint that has bands to share, not when the painter asks how many
// there will be: an empty page at start-up needs no threads. Never destroyed: its threads
// wait on it until the program ends.
PaintThreads& threads() {
    static PaintThreads* const pool = new PaintThreads;
    return *pool;
}

}  // namespace

int PaintThreadCount() {
    static const int count = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostPaintThreads);
    return count;
}

void RunPaintJobs(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 0) return;
    threads().run(jobs, job);
}
