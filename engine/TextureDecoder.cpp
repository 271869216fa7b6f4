#include "engine/TextureDecoder.h"

#include <algorithm>
#include <utility>

#include "engine/Texture.h"

namespace engine {

TextureDecoder::TextureDecoder(size_t budgetBytes, int threads) : budget_(budgetBytes) {
    Image::prepareDecoding();  // the image library is set up before any worker runs
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { work(); });
}

TextureDecoder::~TextureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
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
    done_.wait(lock, [&] { return working_.count(id) == 0; });
    for (auto it = finished_.begin(); it != finished_.end(); ++it) {
        if (it->id != id) continue;
        out = std::move(*it);
        finished_.erase(it);
        // The caller uploads them at once: they leave the count now.
        inHand_ -= std::min(inHand_, out.rgba.size());
        lock.unlock();
        wake_.notify_all();
        return out.ok ? Claim::Decoded : Claim::Failed;
    }
    return Claim::NotStarted;
}

void TextureDecoder::release(size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inHand_ -= std::min(inHand_, bytes);
    }
    wake_.notify_all();
}

size_t TextureDecoder::bytesInHand() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inHand_;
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
    const Job& job = q == &urgent_ ? q->back() : q->front();
    return inHand_ == 0 || inHand_ + job.bytes <= budget_ ? q : nullptr;
}

void TextureDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        std::deque<Job>* q = nullptr;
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
        working_[job.id] = job.bytes;
        inHand_ += job.bytes;
        lock.unlock();
        Result r;
        decode(job, r);
        lock.lock();
        // What is counted from now on is what the result holds.
        inHand_ -= std::min(inHand_, job.bytes);
        inHand_ += r.rgba.size();
        working_.erase(job.id);
        finished_.push_back(std::move(r));
        done_.notify_all();
    }
}

void TextureDecoder::decode(const Job& job, Result& out) {
    out.id = job.id;
    Image image;
    out.ok = image.initWithImageFileSilently(job.path) && image.getData().size() == job.bytes;
    if (!out.ok) return;
    out.width = image.getWidth();
    out.height = image.getHeight();
    out.rgba = std::move(image.data());
}

}  // namespace engine
