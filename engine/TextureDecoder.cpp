/*
 * Turns queued picture jobs into RGBA results on worker threads, with one mutex guarding the
 * queues, the jobs being decoded, the results and the byte counts. request() queues a job, next()
 * picks a queue whose budget has room, and work() decodes outside the lock and files the result.
 * Bytes collected by takeFinished() go on filling the budget until release() gives them back,
 * while claim() gives them back itself.
 */
#include "engine/TextureDecoder.h"

#include <algorithm>
#include <utility>

#include "engine/Texture.h"
#include "engine/WorkerThread.h"

namespace engine {

TextureDecoder::TextureDecoder(size_t budgetBytes, size_t laterBudgetBytes, int threads)
    : budget_(budgetBytes), laterBudget_(laterBudgetBytes) {
    Image::prepareDecoding();      // the image library is set up before any worker runs
    const SignalsBlocked blocked;  // the workers keep every signal blocked
    // At least one worker starts even for a count of 0 or less, or queued jobs would have no
    // thread to run them.
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

TextureDecoder::~TextureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Queued jobs are dropped, but a job being decoded runs to its end. The lock goes before
        // join() because that worker needs it again to file its result.
        urgent_.clear();
        later_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TextureDecoder::request(unsigned id, const std::string& path, int width, int height, bool urgent) {
    Job job;
    job.id = id;
    job.path = path;
    job.urgent = urgent;
    // Four bytes for each pixel: 256 by 128 gives 131072. The sides are widened first so that the
    // product is not computed in int, and decode() later holds the pixels to this exact size.
    job.bytes = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        (urgent ? urgent_ : later_).push_back(std::move(job));
    }
    wake_.notify_one();
}

bool TextureDecoder::removeJob(std::deque<Job>& queue, unsigned id) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->id == id) {
            queue.erase(it);
            return true;
        }
    }
    return false;
}

bool TextureDecoder::cancel(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    return removeJob(urgent_, id) || removeJob(later_, id);
}

void TextureDecoder::takeFinished(std::vector<Result>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Result& r : finished_) out.push_back(std::move(r));
    finished_.clear();
}

TextureDecoder::Claim TextureDecoder::claim(unsigned id, Result& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (removeJob(urgent_, id) || removeJob(later_, id)) return Claim::NotStarted;
    // Waiting gives up the mutex, so the worker can file its result. Afterwards the id is either
    // in finished_ or unknown here.
    done_.wait(lock, [&] { return working_.count(id) == 0; });
    for (auto it = finished_.begin(); it != finished_.end(); ++it) {
        if (it->id != id) continue;
        out = std::move(*it);
        finished_.erase(it);
        // The caller uploads them at once: they leave the count now.
        size_t& inHand = inHand_[out.urgent ? 1 : 0];
        // The count is unsigned: taking off more than it holds would wrap it to a huge value.
        inHand -= std::min(inHand, out.rgba.size());
        lock.unlock();
        wake_.notify_all();
        return out.ok ? Claim::Decoded : Claim::Failed;
    }
    return Claim::NotStarted;
}

void TextureDecoder::release(size_t bytes, bool urgent) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t& inHand = inHand_[urgent ? 1 : 0];
        inHand -= std::min(inHand, bytes);
    }
    wake_.notify_all();
}

size_t TextureDecoder::bytesInHand() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inHand_[0] + inHand_[1];
}

size_t TextureDecoder::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return urgent_.size() + later_.size() + working_.size();
}

void TextureDecoder::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return urgent_.empty() && later_.empty() && working_.empty(); });
}

std::deque<TextureDecoder::Job>* TextureDecoder::next() {
    std::deque<Job>* q = !urgent_.empty() ? &urgent_ : !later_.empty() ? &later_ : nullptr;
    if (!q) return nullptr;
    const bool urgent = q == &urgent_;
    const Job& job = urgent ? q->back() : q->front();
    const size_t inHand = inHand_[urgent ? 1 : 0];
    // With a budget of 100 and 70 in hand, a job of 30 may start and one of 31 waits; with 0 in
    // hand even a job of 500 may start.
    if (inHand == 0 || inHand + job.bytes <= (urgent ? budget_ : laterBudget_)) return q;
    // Urgent jobs wait for room: the others may go meanwhile.
    if (urgent && !later_.empty()) {
        const size_t other = inHand_[0];
        if (other == 0 || other + later_.front().bytes <= laterBudget_) return &later_;
    }
    return nullptr;
}

void TextureDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        std::deque<Job>* q = nullptr;
        // The predicate runs under the lock and leaves its choice in q, which stays valid for the
        // pop below.
        wake_.wait(lock, [&] { return stop_ || (q = next()) != nullptr; });
        if (stop_) return;
        Job job;
        if (q == &urgent_) {
            job = std::move(q->back());
            q->pop_back();
        } else {
            job = std::move(q->front());
            q->pop_front();
        }
        // Done in the same locked stretch as the pop, so claim() cannot find a started job missing
        // from both places.
        working_[job.id] = job.bytes;
        size_t& inHand = inHand_[job.urgent ? 1 : 0];
        inHand += job.bytes;
        lock.unlock();
        Result r;
        decode(job, r);
        lock.lock();
        // What is counted from now on is what the result holds.
        inHand -= std::min(inHand, job.bytes);
        inHand += r.rgba.size();
        working_.erase(job.id);
        finished_.push_back(std::move(r));
        done_.notify_all();
    }
}

void TextureDecoder::decode(const Job& job, Result& out) {
    out.id = job.id;
    out.urgent = job.urgent;
    Image image;
    // A file whose pixels do not fill the size given to request() fails too, as the budget was
    // checked against that size.
    out.ok = image.initWithImageFileSilently(job.path) && image.getData().size() == job.bytes;
    if (!out.ok) return;
    out.width = image.getWidth();
    out.height = image.getHeight();
    out.rgba = std::move(image.data());
}

}  // namespace engine
