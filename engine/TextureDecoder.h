// Decoding pictures ahead, off the frame: worker threads that decode picture
// files into RGBA pixels, for the texture cache (engine/Texture.h), which
// asks for the pictures a scene is about to draw and hands the pixels to
// their textures on the main thread.
//
// Rules it keeps:
// - The workers touch nothing but their own queue and the files they decode:
//   no texture, no reference count, no log. A job is a file path, a size and
//   a number (the texture's); its result is pixels or "failed". Everything
//   else happens on the main thread (request, take, claim, release).
// - The pixels decoded and not yet let go by the main thread (being decoded,
//   finished and not taken, or taken and still waiting for their upload) are
//   bounded by the budget given at construction: a worker starts a job only
//   while the bytes in hand stay within it (one job at a time always may
//   start, so a picture larger than the budget is still decoded). Urgent
//   jobs and the others each have a budget of their own, so that what a
//   set-up looked up never holds back what a frame is about to draw.
// - A job the main thread needs now (claim) is waited for while a worker
//   decodes it, answered at once when it is finished, and taken out of the
//   queue (the caller decodes it itself) when no worker has started it.
// - Urgent jobs (what a frame is about to draw) go before the others; of
//   those, workers take the latest first, while a frame that draws takes its
//   pictures in drawing order: when both work on one frame's pictures they
//   meet in the middle. Other jobs are taken in the order asked.
// - A file that does not decode (or claims a side above the cache's limit)
//   comes back as failed, silently: the main thread then decodes it itself
//   when it is drawn, and logs as it always does.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureDecoder {
public:
    TextureDecoder(size_t budgetBytes, size_t laterBudgetBytes, int threads);
    ~TextureDecoder();
    TextureDecoder(const TextureDecoder&) = delete;
    TextureDecoder& operator=(const TextureDecoder&) = delete;

    struct Result {
        unsigned id = 0;
        bool ok = false;
        bool urgent = false;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    // Queues the decoding of a picture file of the given size (its header's)
    // under a number of the caller's (one job per number at a time).
    void request(unsigned id, const std::string& path, int width, int height, bool urgent);
    // Takes a job out of the queue; false when a worker has started it (or
    // there is none).
    bool cancel(unsigned id);
    // Moves every finished result into out. The bytes of a result stay
    // counted until release() is called for them.
    void takeFinished(std::vector<Result>& out);
    // The job of a number, for a frame that needs its pixels now.
    enum class Claim { Decoded, Failed, NotStarted };
    Claim claim(unsigned id, Result& out);
    // The main thread let go of so many bytes of results of an urgent job or
    // another (uploaded, kept for good or dropped).
    void release(size_t bytes, bool urgent);

    // Bytes in hand now (being decoded, finished, taken and not released).
    size_t bytesInHand() const;
    // Jobs queued or being decoded now.
    size_t pending() const;
    // Waits until no job is queued or being decoded (tests, benchmarks).
    void waitIdle();

private:
    struct Job {
        unsigned id = 0;
        std::string path;
        size_t bytes = 0;
        bool urgent = false;
    };
    void work();
    std::deque<Job>* next();  // the queue a worker takes from now (locked; null: none may start)
    static void decode(const Job& job, Result& out);
    static bool removeJob(std::deque<Job>& queue, unsigned id);

    const size_t budget_, laterBudget_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: a job came, bytes went, or stop
    std::condition_variable done_;  // main thread: a job finished
    std::deque<Job> urgent_, later_;
    std::unordered_map<unsigned, size_t> working_;  // id -> bytes
    std::vector<Result> finished_;
    size_t inHand_[2] = {0, 0};  // of other jobs, of urgent ones
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
