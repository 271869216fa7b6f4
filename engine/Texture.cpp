/*
 * Decodes picture files into packed RGBA and serves them as shared textures keyed by resolved
 * path. A texture loaded from a file usually starts with just the size from its header; the pixels
 * come when first needed, either from a background decoder's finished job or by decoding on the
 * spot, and unreadable ones become placeholders. After an upload the pixels are freed again if the
 * file can supply them once more. The cache and its textures share the job and budget marks
 * (aheadJob_, heldFor_), which have to be cleared before the decoder goes. Lookups gather between
 * calls of takeDecodedAhead, so sceneChanged has to run before that call empties the lists.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/Renderer.h"
#include "engine/TextureDecoder.h"

namespace engine {

namespace {

// Names start at 1 and double as job ids for the decoder, which is how a finished result finds its
// texture again.
std::atomic<unsigned> g_nextTextureName{1};
std::atomic<unsigned long> g_decodes{0};
std::atomic<unsigned long> g_decodesWhenNeeded{0};
TextureReleaseHook g_releaseHook = nullptr;

// Placeholder sides come from file names and sheets: keep them sane.
int placeholderSide(float v, int fallback) {
    // Clamping before the cast keeps huge floats out of the int conversion. With a fallback of 64,
    // 0.5 gives 64 and 100.7 gives 100.
    if (!(v >= 1.f)) return fallback;  // also NaN
    return v > kMaxPlaceholderSide ? kMaxPlaceholderSide : static_cast<int>(v);
}

// The full path of an existing file; empty when there is none.
std::string resolvePicture(const std::string& path) {
    if (path.empty()) return path;
    // With a Runtime its file lookup decides; without one the path has to open exactly as written.
    if (Runtime* r = Runtime::current()) return r->files().fullPathForFilename(path);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string();
    std::fclose(f);
    return path;
}

void initImageLibraryOnce() {
    static std::once_flag once;
    // Several threads may arrive here together; the late ones wait until the first has finished
    // IMG_Init.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

// --- Image ---------------------------------------------------------------

bool Image::initFromSurface(SDL_Surface* surface) {
    // Takes ownership of the surface and frees it on every path. A null one, as IMG_Load returns
    // on failure, is simply refused, so callers pass the result straight in.
    if (!surface) return false;
    ++g_decodes;
    // A picture decoded as RGBA already is copied as it is; others converted first.
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source surface goes before the result is checked, so a failed conversion does not
        // leak it.
        SDL_FreeSurface(surface);
        if (!rgba) return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    const size_t row = static_cast<size_t>(width_) * 4;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Rows may be padded. A picture 3 pixels wide has 12 bytes of pixels per row; with a pitch of
    // 16 the last 4 bytes of each row must be skipped, so rows are copied one by one.
    if (static_cast<size_t>(rgba->pitch) == row) {
        rgba_.assign(src, src + row * static_cast<size_t>(height_));
    } else {
        rgba_.clear();
        rgba_.reserve(row * static_cast<size_t>(height_));
        for (int y = 0; y < height_; ++y) {
            const uint8_t* line = src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
            rgba_.insert(rgba_.end(), line, line + row);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return width_ > 0 && height_ > 0;
}

namespace {

// Pictures larger than this on a side are refused before decoding: a damaged
// or hostile header must not make the decoder ask for gigabytes.
constexpr uint32_t kMaxImageSide = 8192;

// True when bytes start a PNG whose header claims a side above kMaxImageSide.
bool pngTooLarge(const uint8_t* bytes, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the width (at 16) and the height (at 20). Anything that is not a
    // PNG answers false and is left to the decoder to judge.
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
               uint32_t(bytes[at + 3]);
    };
    return be32(16) > kMaxImageSide || be32(20) > kMaxImageSide;
}

// Bitwise CRC-32 as PNG uses it. The term 0u - (c & 1u) is all ones when the low bit is set and
// zero otherwise, so the polynomial is applied without a branch.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Zero is refused along with oversized sides, and what passes fits an int without loss.
bool sideOk(uint32_t v) { return v >= 1 && v <= kMaxImageSide; }

// The size of a PNG from its header chunk (checked against its CRC).
bool pngSize(const uint8_t* b, size_t n, int& w, int& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8), chunk length (4), type (4), header data (13) and CRC (4).
    if (n < 33 || std::memcmp(b, kSignature, 8) != 0) return false;
    auto be32 = [&](size_t at) {
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
    };
    // The CRC covers the type and the data, 4 + 13 = 17 bytes from offset 12, and is stored right
    // after them at 29.
    if (be32(8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0 || crc32(b + 12, 17) != be32(29)) return false;
    const uint32_t pw = be32(16), ph = be32(20);
    if (!sideOk(pw) || !sideOk(ph)) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// The size of a JPEG from its first start-of-frame marker.
bool jpegSize(const uint8_t* b, size_t n, int& w, int& h) {
    // Walks the segments from the start marker on, without decoding anything, until a frame header
    // gives the size. A byte other than 0xFF where a marker is due ends the walk with false.
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame before the data
        const size_t len = (size_t(b[at + 2]) << 8) | b[at + 3];
        if (len < 2) return false;
        // C4, C8 and CC lie within the frame range but are not frame headers; reading a size from
        // them would give nonsense.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker (2), length (2) and precision (1) come the height at 5 and the
            // width at 7, so nine bytes must be present. The height comes first.
            if (at + 9 > n || len < 7) return false;
            const uint32_t ph = (uint32_t(b[at + 5]) << 8) | b[at + 6];
            const uint32_t pw = (uint32_t(b[at + 7]) << 8) | b[at + 8];
            if (!sideOk(pw) || !sideOk(ph)) return false;
            w = static_cast<int>(pw);
            h = static_cast<int>(ph);
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment of length 16 moves the
        // position on by 18.
        at += 2 + len;
    }
    return false;
}

// The size of a PNG or JPEG file from its first bytes; false when the header
// does not read (the file is then decoded at once, and judged by that).
bool pictureSize(const std::string& path, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // A JPEG whose frame header lies beyond these 64 KB, behind large metadata for instance,
    // answers false and is decoded at once by load().
    std::vector<uint8_t> head(64 * 1024);
    const size_t got = std::fread(head.data(), 1, head.size(), f);
    std::fclose(f);
    return pngSize(head.data(), got, w, h) || jpegSize(head.data(), got, w, h);
}

// Reads just the 24 bytes that pngTooLarge needs. A file that does not open answers false, and the
// decoder then reports the failure.
bool fileTooLarge(const std::string& path) {
    uint8_t head[24] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return pngTooLarge(head, got);
}

}  // namespace

bool Image::initWithImageFile(const std::string& fullPath) {
    if (fullPath.empty()) return false;
    if (fileTooLarge(fullPath)) {
        log("Picture %s claims more than %u pixels on a side; not decoded", fullPath.c_str(), kMaxImageSide);
        return false;
    }
    initImageLibraryOnce();
    return initFromSurface(IMG_Load(fullPath.c_str()));
}

// The same checks and decoding as initWithImageFile, without the log line for an oversized
// picture.
bool Image::initWithImageFileSilently(const std::string& fullPath) {
    if (fullPath.empty() || fileTooLarge(fullPath)) return false;
    initImageLibraryOnce();
    return initFromSurface(IMG_Load(fullPath.c_str()));
}

// Runs the one-time library set-up up front, so that it does not fall into the first decode.
void Image::prepareDecoding() { initImageLibraryOnce(); }

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    if (!data || size == 0) return false;
    if (pngTooLarge(data, size)) {
        log("Picture data claims more than %u pixels on a side; not decoded", kMaxImageSide);
        return false;
    }
    initImageLibraryOnce();
    // SDL reads from the caller's memory without copying it, so data must stay alive until this
    // call returns.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    // The 1 makes SDL_image close the stream itself, whether or not the picture decodes.
    return initFromSurface(IMG_Load_RW(rw, 1));
}

// Copies the pixels, so the caller keeps its buffer, which must hold width * height * 4 bytes: 16
// for a 2 x 2 picture.
bool Image::initWithRawData(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    width_ = width;
    height_ = height;
    rgba_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

bool Image::saveToPNG(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return false;
    initImageLibraryOnce();
    // The surface borrows this image's pixels instead of copying them; freeing it later leaves
    // rgba_ alone. The cast is there because SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

// Positions outside the picture read as transparent black. Inside, with a width of 10, (3, 2) is
// pixel 23 and starts at byte 92.
Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// --- Texture2D -------------------------------------------------------------

void setTextureReleaseHook(TextureReleaseHook hook) { g_releaseHook = hook; }

Texture2D::Texture2D() : name_(g_nextTextureName++) {}

Texture2D::~Texture2D() {
    // Bytes still counted against the decoder's budget are given back before the texture dies.
    settleAhead();
    // The hook runs just for textures that own something on the graphics side: a handle of their
    // own or an entry index of 0 or more.
    if ((glHandle || glEntry >= 0) && g_releaseHook) g_releaseHook(this);
}

Texture2D* Texture2D::createWithPixels(int width, int height, const uint8_t* rgba, bool premultipliedAlpha) {
    auto* t = new Texture2D();
    return autoreleasedOrNull(t, t->initWithPixels(width, height, rgba, premultipliedAlpha));
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    return createWithPixels(image.getWidth(), image.getHeight(), image.getData().data());
}

// A size without area is refused before any state changes. Null pixels are allowed and give a
// fully transparent texture.
bool Texture2D::initWithPixels(int width, int height, const uint8_t* rgba, bool premultipliedAlpha) {
    if (width <= 0 || height <= 0) return false;
    premultiplied_ = premultipliedAlpha;
    updatePixels(width, height, rgba);
    return true;
}

void Texture2D::updatePixels(int width, int height, const uint8_t* rgba) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    size_t n = static_cast<size_t>(width_) * height_ * 4;
    if (rgba) {
        rgba_.assign(rgba, rgba + n);
    } else {
        rgba_.assign(n, 0);
    }
    // The pixels no longer match the file. With no source, uploaded() and drop() keep them, since
    // nothing could bring them back.
    source_.clear();
    loaded_ = true;
    settleAhead();
    noteOpacity();
    // The new version makes an earlier upload stale. A decode still under way is discarded later,
    // because loaded_ is already set when it arrives.
    ++version_;
}

Color4B Texture2D::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const std::vector<uint8_t>& px = getPixels();
    const uint8_t* p = &px[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Marks the pixels as kept, so that neither uploaded() nor drop() frees the buffer behind the
// returned reference. The cost is that this memory is not reclaimed after the upload; code that
// just uploads uses pixelsForUpload().
const std::vector<uint8_t>& Texture2D::getPixels() const {
    ensurePixels();
    keep_ = true;
    settleAhead();  // they stay for good now
    return rgba_;
}

// Does not mark the pixels as kept: the reference is good until uploaded() is called, which may
// free the buffer.
const std::vector<uint8_t>& Texture2D::pixelsForUpload() {
    ensurePixels();
    return rgba_;
}

void Texture2D::uploaded() {
    settleAhead();
    // Pixels are freed only when a source file can supply them again and nobody has asked to keep
    // them.
    if (keep_ || source_.empty() || !loaded_) return;
    // Swapping with an empty vector gives the memory back; clear() would leave the capacity
    // allocated.
    std::vector<uint8_t>().swap(rgba_);
    loaded_ = false;
}

// Returns the held bytes to the decoder's budget. Clearing heldFor_ makes a second call harmless,
// so every path that ends the holding may call it.
void Texture2D::settleAhead() const {
    if (heldFor_) heldFor_->release(heldBytes_, heldUrgent_);
    heldFor_ = nullptr;
    heldBytes_ = 0;
}

// The pixels of a job asked for ahead, for a frame that needs them now;
// false when the caller is to decode them itself.
bool Texture2D::takeClaimed() const {
    TextureDecoder* decoder = aheadJob_;
    // Cleared whatever the claim brings, so one request is claimed at most once;
    // takeDecodedAhead() then drops the entry from asked_.
    aheadJob_ = nullptr;
    if (!decoder) return false;
    TextureDecoder::Result r;
    // The size must match as well, because pixelAt() and the upload index the buffer by width_ and
    // height_.
    if (decoder->claim(name_, r) != TextureDecoder::Claim::Decoded || r.width != width_ || r.height != height_)
        return false;
    rgba_ = std::move(r.rgba);
    loaded_ = true;
    noteOpacity();
    return true;
}

unsigned long Texture2D::decodeCount() { return g_decodes; }
unsigned long Texture2D::decodesWhenNeededCount() { return g_decodesWhenNeeded; }

void Texture2D::noteOpacity() const {
    bool all = !rgba_.empty();
    // Looks at the alpha bytes 3, 7, 11 and so on, and stops at the first that is not 255. A
    // texture without pixels counts as not opaque.
    for (size_t i = 3; all && i < rgba_.size(); i += 4) all = rgba_[i] == 255;
    opaque_ = all;
}

// Records the file and its header size without decoding. The size is usable at once, while the
// pixels wait for ensurePixels() or a job ahead.
void Texture2D::initWithFile(const std::string& file, const std::string& askedName, int width, int height) {
    width_ = width;
    height_ = height;
    source_ = file;
    askedName_ = askedName;
    rgba_.clear();
    loaded_ = false;
    ++version_;
}

// Moves the buffer out of the image, which is left without pixels. With no source file the texture
// keeps these pixels after its upload.
void Texture2D::takePixels(Image& image) {
    width_ = image.getWidth();
    height_ = image.getHeight();
    rgba_ = std::move(image.rgba_);
    source_.clear();
    loaded_ = true;
    noteOpacity();
    ++version_;
}

// Tries the cheapest way first: pixels in memory, then a job asked for ahead, then decoding here
// on the calling thread. It ends with loaded_ set in every case, with a placeholder if need be.
void Texture2D::ensurePixels() const {
    if (loaded_) return;
    if (takeClaimed()) return;
    ++g_decodesWhenNeeded;
    Image image;
    // A file that changed after its header was read can decode to another size; that counts as
    // unreadable too, since sprites already rely on the recorded size.
    if (image.initWithImageFile(source_) && image.getWidth() == width_ && image.getHeight() == height_) {
        rgba_ = std::move(image.rgba_);
        loaded_ = true;
        noteOpacity();
        return;
    }
    // The header read, the picture does not: the placeholder at the header's size.
    log("Missing picture: %s (unreadable, placeholder %dx%d)", askedName_.c_str(), width_, height_);
    PixelImage img = makePlaceholderImage(width_, height_, shortFileName(askedName_));
    rgba_ = std::move(img.rgba);
    // Makes the buffer exactly as long as the recorded size demands, whatever size the placeholder
    // came out at.
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    placeholder_ = true;
    // Without a source the placeholder stays in memory after its upload, and the file is not tried
    // again.
    source_.clear();
    loaded_ = true;
    noteOpacity();
}

std::string Texture2D::getDescription() const {
    return format("<Texture2D | Name = %u | Dimensions = %d x %d>", name_, width_, height_);
}

// --- TextureCache ------------------------------------------------------------

TextureCache::TextureCache() = default;

// Textures can outlive the cache when others hold them. Held bytes are released while the decoder
// still exists, and pointers to it are cleared, before it is destroyed.
TextureCache::~TextureCache() {
    // No texture points at the decoder once it goes.
    for (Held& h : held_) h.texture->settleAhead();
    for (auto& kv : asked_) kv.second.texture->aheadJob_ = nullptr;
    held_.clear();
    asked_.clear();
    lookedUp_.clear();
    setUpToAsk_.clear();
    decoder_.reset();
}

void TextureCache::enableDecodingAhead(size_t budgetBytes, size_t setUpBytes, int threads) {
    // Just the first call counts; later ones leave the existing decoder and its budgets as they
    // are.
    if (!decoder_) decoder_.reset(new TextureDecoder(budgetBytes, setUpBytes, threads));
}

namespace {

// Whether a picture's pixels would have to be decoded to be drawn.
bool needsDecoding(const Texture2D* t, bool loaded, const std::string& source) {
    if (loaded || source.empty()) return false;
    // Uploaded already (its pixels went after the upload): nothing to decode.
    const unsigned v = t->getVersion();
    // An upload made at version 3 no longer counts once the texture is at version 4.
    return !((t->glHandle && t->glVersion == v) || (t->glEntry >= 0 && t->glEntryVersion == v));
}

}  // namespace

// Callers check decoder_ first. A texture with a job under way is not queued twice, but an urgent
// request still clears its set-up mark, so the result is uploaded ahead and a scene change does
// not cancel it.
void TextureCache::request(Texture2D* t, bool urgent) {
    if (!t || t->aheadJob_ || !needsDecoding(t, t->loaded_, t->source_)) {
        // What a frame will draw is no set-up's extra any more.
        auto it = t ? asked_.find(t->getName()) : asked_.end();
        if (urgent && it != asked_.end()) it->second.setUp = false;
        return;
    }
    t->aheadJob_ = decoder_.get();
    asked_[t->getName()] = Asked{t, !urgent};
    decoder_->request(t->getName(), t->source_, t->width_, t->height_, urgent);
}

void TextureCache::decodeAhead(Texture2D* t) {
    if (decoder_) request(t, true);
}

void TextureCache::noteLookedUp(Texture2D* t) {
    // Notes textures that are waiting for pixels or hold pixels decoded ahead; those already
    // uploaded or with pixels of their own need no help.
    if (!decoder_ || !t || !(t->heldFor_ || t->aheadJob_ || needsDecoding(t, t->loaded_, t->source_))) return;
    if (lookedUpSet_.emplace(t->getName(), true).second) lookedUp_.emplace_back(t);
}

void TextureCache::noteFrameUse(Texture2D* t) {
    noteLookedUp(t);
    Runtime* r = Runtime::current();
    // Asks urgently just while a frame is being drawn; at other times the use is merely noted as a
    // lookup.
    if (decoder_ && r && r->inFrame() && r->isDrawing()) request(t, true);
}

// Gives up pixels decoded ahead. The texture stays usable, as ensurePixels() can decode its file
// again; kept pixels and those without a source stay in memory.
void TextureCache::drop(Held& h) {
    Texture2D* t = h.texture.get();
    t->settleAhead();
    if (!t->keep_ && !t->source_.empty()) {
        std::vector<uint8_t>().swap(t->rgba_);
        t->loaded_ = false;
    }
}

// Lets go of what the old scene's set-up asked for and the new scene did not look up. Urgent work
// is left alone.
void TextureCache::sceneChanged(bool askForSetUp) {
    if (!decoder_) return;
    // What the new scene looked up as well stays (asked for or decoded).
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->setUp && it->texture->heldFor_ && !lookedUpSet_.count(it->texture->getName())) {
            drop(*it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = asked_.begin(); it != asked_.end();) {
        // A job a worker has started comes back and is let go when taken.
        if (it->second.setUp && !lookedUpSet_.count(it->first) && decoder_->cancel(it->first)) {
            it->second.texture->aheadJob_ = nullptr;
            it = asked_.erase(it);
        } else {
            ++it;
        }
    }
    // Just copied here; the next takeDecodedAhead() makes the requests.
    if (askForSetUp) setUpToAsk_ = lookedUp_;
}

// Runs in order: ask for the noted set-up pictures, take finished results, forget claimed jobs,
// then upload or let go of what is held. Budget bytes of an accepted result stay charged until its
// texture is settled.
void TextureCache::takeDecodedAhead(Renderer* renderer, uint64_t frame, size_t uploadBudget) {
    if (!decoder_) return;
    for (const RefPtr<Texture2D>& t : setUpToAsk_) request(t.get(), false);
    setUpToAsk_.clear();
    lookedUp_.clear();
    lookedUpSet_.clear();
    std::vector<TextureDecoder::Result> done;
    decoder_->takeFinished(done);
    for (TextureDecoder::Result& r : done) {
        auto it = asked_.find(r.id);
        RefPtr<Texture2D> t;
        bool setUp = false;
        if (it != asked_.end()) {
            t = it->second.texture;
            setUp = it->second.setUp;
            asked_.erase(it);
        }
        const size_t bytes = r.rgba.size();
        // Claimed meanwhile (the drawing thread decoded it) or failed (it is
        // decoded, and logged, when first drawn): nothing to hand over.
        if (!t || t->aheadJob_ != decoder_.get() || t->loaded_ || !r.ok || r.width != t->width_ ||
            r.height != t->height_) {
            // Clearing the mark allows a new request and keeps the first draw from claiming a
            // result that has just been thrown away.
            if (t && t->aheadJob_ == decoder_.get()) t->aheadJob_ = nullptr;
            decoder_->release(bytes, r.urgent);
            continue;
        }
        t->aheadJob_ = nullptr;
        t->rgba_ = std::move(r.rgba);
        t->loaded_ = true;
        t->noteOpacity();
        t->heldFor_ = decoder_.get();
        t->heldBytes_ = bytes;
        t->heldUrgent_ = r.urgent;
        held_.push_back(Held{t, frame, setUp});
    }
    // Claimed jobs leave the list of those asked for.
    for (auto it = asked_.begin(); it != asked_.end();) {
        if (it->second.texture->aheadJob_ != decoder_.get()) {
            it = asked_.erase(it);
        } else {
            ++it;
        }
    }
    size_t uploaded = 0;
    bool any = false;
    for (auto it = held_.begin(); it != held_.end();) {
        Texture2D* t = it->texture.get();
        if (!t->heldFor_) {  // uploaded by a draw, kept or replaced
            it = held_.erase(it);
            continue;
        }
        // What a set-up only looked up waits for its draw in memory (it may
        // never come; the budget bounds what waits): only what a frame will
        // draw is uploaded ahead.
        if (renderer && !it->setUp && (!any || uploaded + t->heldBytes_ <= uploadBudget)) {
            const size_t bytes = t->heldBytes_;
            if (renderer->uploadAhead(t)) {
                t->uploaded();  // the driver has its copy (or had it already)
                uploaded += bytes;
                any = true;
                it = held_.erase(it);
                continue;
            }
        }
        // A picture held since frame 100 is dropped from frame 100 + kAheadFrames on. Set-up
        // pictures do not expire here; sceneChanged() drops them.
        if (!it->setUp && frame >= it->frame + kAheadFrames) {  // not drawn after all: let go
            drop(*it);
            it = held_.erase(it);
            continue;
        }
        ++it;
    }
}

void TextureCache::waitForDecodesAhead() {
    if (decoder_) decoder_->waitIdle();
}

// Different spellings of one existing file share a key; a path with no file behind it is its own
// key.
std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = resolvePicture(path);
    return full.empty() ? path : full;
}

void TextureCache::logMissingOnce(const std::string& path, const std::string& note) {
    // Remembered by path alone, so a second failure with another note stays silent.
    if (!loggedMissing_.insert(path).second) return;
    if (note.empty()) {
        log("Missing picture: %s", path.c_str());
    } else {
        log("Missing picture: %s (%s)", path.c_str(), note.c_str());
    }
}

Texture2D* TextureCache::load(const std::string& path, bool placeholderOnFailure, const Size* size) {
    Runtime* runtime = Runtime::current();
    const unsigned generation = runtime ? runtime->files().searchGeneration() : 0;
    auto known = found_.find(path);
    // A remembered path holds as long as the search generation is unchanged. If its texture has
    // since been removed from the cache, the full lookup below runs again.
    if (known != found_.end() && known->second.generation == generation) {
        auto it = textures_.find(known->second.full);
        if (it != textures_.end()) {
            Texture2D* t = it->second.get();
            if (t->isPlaceholder() && !placeholderOnFailure) return nullptr;
            noteLookedUp(t);
            return t;
        }
    }
    const std::string full = resolvePicture(path);
    // Failed lookups are not remembered, so a file that turns up later is found by its full path,
    // even though a placeholder may sit under the path as asked.
    if (!full.empty()) found_[path] = Found{full, generation};
    const bool found = !full.empty();
    const std::string key = found ? full : path;
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        Texture2D* t = it->second.get();
        if (t->isPlaceholder() && !placeholderOnFailure) return nullptr;
        noteLookedUp(t);
        return t;
    }
    // Decoded when first drawn, at the size its header gives; a picture larger
    // than any placeholder is decoded now, so that one whose data does not
    // read never lends a sprite its header's size.
    int fileW = 0, fileH = 0;
    if (found && pictureSize(key, fileW, fileH) && fileW <= kMaxPlaceholderSide && fileH <= kMaxPlaceholderSide) {
        RefPtr<Texture2D> t = new Texture2D();
        t->release();  // the maker's count: t holds the texture now
        t->initWithFile(key, path, fileW, fileH);
        noteLookedUp(t.get());
        return keep(key, t, key, false);
    }
    // Reached by pictures too large to defer and by files whose header did not read, which
    // includes formats other than PNG and JPEG.
    Image image;
    if (found && image.initWithImageFile(key)) {
        RefPtr<Texture2D> t = new Texture2D();
        t->release();
        t->takePixels(image);
        return keep(key, t, key, false);
    }
    // Nothing is cached for this caller, so the next request tries the file again, though the log
    // line is not repeated.
    if (!placeholderOnFailure) {
        logMissingOnce(path, found ? "unreadable" : "");
        return nullptr;
    }
    // The caller's size is used when both sides are at least 1; 100 x 0 is ignored as a whole, not
    // patched on one side.
    Size s = size && size->width >= 1 && size->height >= 1 ? *size : placeholderSizeFor(path);
    const int w = placeholderSide(s.width, 64), h = placeholderSide(s.height, 64);
    logMissingOnce(path, format("%s placeholder %dx%d", found ? "unreadable," : "using a", w, h));
    PixelImage img = makePlaceholderImage(w, h, shortFileName(path));
    return keep(key, img.width, img.height, img.rgba.data(), path, true);
}

Texture2D* TextureCache::keep(const std::string& key, int width, int height, const uint8_t* rgba,
                              const std::string& path, bool placeholder) {
    RefPtr<Texture2D> t = new Texture2D();
    t->release();  // the maker's count: t holds the texture now
    t->initWithPixels(width, height, rgba);
    return keep(key, t, path, placeholder);
}

// Replaces whatever was stored under the key. The returned pointer is borrowed: a caller that
// needs it past removal from the cache must hold its own reference.
Texture2D* TextureCache::keep(const std::string& key, RefPtr<Texture2D> t, const std::string& path, bool placeholder) {
    t->setPath(path);
    t->setPlaceholder(placeholder);
    textures_[key] = t;
    return t.get();
}

Texture2D* TextureCache::addImage(const std::string& path) { return load(path, true, nullptr); }

Texture2D* TextureCache::addImage(const std::string& path, const Size& placeholderSize) {
    return load(path, true, &placeholderSize);
}

Texture2D* TextureCache::addImageOrNull(const std::string& path) { return load(path, false, nullptr); }

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // The key is tried as given first, which finds placeholders and textures added under free
    // names, and then as a file path.
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

// An unknown key counts as a placeholder as well.
bool TextureCache::isPlaceholderKey(const std::string& key) const {
    Texture2D* t = getTextureForKey(key);
    return !t || t->isPlaceholder();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Scans the whole map, since addTexture() may have stored one texture under several keys.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means this map entry is the sole holder. A texture still held for an upload
        // ahead, or stored under two keys, has a higher count and stays.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    size_t bytes = 0;
    for (const auto& kv : textures_) {
        const Texture2D* t = kv.second.get();
        // The total counts pixels in memory: a loaded 256 x 256 texture adds 256 KB, while one
        // freed after its upload is listed but adds nothing.
        if (t->hasPixelsInMemory()) bytes += static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
        out += format("\"%s\" rc=%u id=%u %d x %d\n", kv.first.c_str(), t->getReferenceCount(), t->getName(),
                      t->getPixelsWide(), t->getPixelsHigh());
    }
    out += format("TextureCache: %zu textures, %.2f KB\n", textures_.size(), bytes / 1024.0);
    return out;
}

Texture2D* TextureCache::placeholderTexture(const std::string& name, const Size& size) {
    const int w = placeholderSide(size.width, 64), h = placeholderSide(size.height, 64);
    // The size is part of the key, so one name at 32 x 32 and at 64 x 64 gives two textures, and
    // asking again returns the same one.
    std::string key = format("placeholder:%s:%dx%d", name.c_str(), w, h);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    PixelImage img = makePlaceholderImage(w, h, shortFileName(name));
    return keep(key, img.width, img.height, img.rgba.data(), name, true);
}

}  // namespace engine
