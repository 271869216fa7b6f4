// Pictures: decoded images, textures and the texture cache.
//
// Pixels are kept in memory as straight (not premultiplied) RGBA, rows top
// first; a texture rectangle is given in pixels with its origin at the
// image's top-left corner and y going down. A texture is uploaded to OpenGL
// lazily, by the GL renderer, the first time it is drawn; the null renderer
// never needs it.
//
// Pictures from files are decoded when their pixels are first needed: the
// cache reads a PNG's or JPEG's size from its header (a file whose header
// does not read is decoded at once), and the decoding happens at the first
// upload or pixel read. Once uploaded, a file's pixels are dropped again
// unless something read them through getPixels or pixelAt (they stay from
// then on); they are decoded afresh should a new GL context need them.
// Pixels given by the caller (createWithPixels, updatePixels) always stay.
// A file whose header reads but whose data does not decode becomes the
// placeholder at its header's size when it is decoded, logged as below.
//
// Decoding ahead (GL renderers only): the runtime hands the cache, before a
// frame is drawn, the pictures a new scene (or one still fading in) will
// draw, then those its set-up looked up; a sheet frame used during a frame
// asks for its sheet at once. Worker threads (engine/TextureDecoder.h) decode them off the
// frame, and at the start of each frame's drawing the main thread takes the
// finished pixels into their textures (loaded as if decoded there) and
// uploads the large ones (beyond the renderer's texture pages) within a
// byte budget per frame; small ones are uploaded at their first draw, as
// any other, so that their places in the texture pages do not depend on
// decode timing. A picture drawn before its pixels came is claimed: waited
// for while a worker decodes it, decoded by the drawing thread when no worker
// has started it. The pixels decoded and not uploaded stay within the
// decoder's budgets; what a frame was to draw and did not within
// kAheadFrames frames, and what a set-up looked up that the next scene does
// not, is dropped (and decoded again when drawn). Whatever the timing, a frame draws the
// same pixels: nothing but where the decoding happens changes.
//
// Missing or unreadable pictures: TextureCache::addImage yields a placeholder
// texture (see Placeholder.h for its size) and logs
// "Missing picture: <path> (using a placeholder WxH)" once per path (for a
// file that exists but cannot be decoded: "(unreadable, placeholder WxH)");
// TextureCache::addImageOrNull yields null instead.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Types.h"

struct SDL_Surface;

namespace engine {

class Renderer;
class TextureDecoder;

// A decoded picture (RGBA, rows top first).
class Image {
public:
    // Decodes a PNG or JPEG file (through SDL2_image); false when it cannot.
    bool initWithImageFile(const std::string& fullPath);
    // The same without any log line (for worker threads): false also for a
    // file whose header claims a side above the limit.
    bool initWithImageFileSilently(const std::string& fullPath);
    // Sets the image library up (once per process; done before decoding on
    // another thread).
    static void prepareDecoding();
    // Decodes PNG or JPEG bytes.
    bool initWithImageData(const uint8_t* data, size_t size);
    bool initWithRawData(int width, int height, const uint8_t* rgba);
    // Writes the picture as a PNG file; false on failure.
    bool saveToPNG(const std::string& path) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return rgba_; }
    std::vector<uint8_t>& data() { return rgba_; }
    // The pixel at (x, y), y counted from the top.
    Color4B pixelAt(int x, int y) const;

private:
    bool initFromSurface(::SDL_Surface* surface);
    friend class Texture2D;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

class Texture2D : public Ref {
public:
    // A texture over a copy of the given RGBA pixels (rows top first).
    static Texture2D* createWithPixels(int width, int height, const uint8_t* rgba, bool premultipliedAlpha = false);
    static Texture2D* createWithImage(const Image& image);
    ~Texture2D() override;

    bool initWithPixels(int width, int height, const uint8_t* rgba, bool premultipliedAlpha = false);
    // Replaces the pixels (the size may change); re-uploaded on the next draw.
    void updatePixels(int width, int height, const uint8_t* rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // A number of its own, unique in the process (shown in descriptions).
    unsigned getName() const { return name_; }
    // The file the texture came from (for a placeholder: the missing file).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool on) { placeholder_ = on; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // The pixels (decoded first when they are not in memory); from now on
    // they stay in memory.
    const std::vector<uint8_t>& getPixels() const;
    // The pixel at (x, y), y counted from the top; transparent outside. The
    // pixels stay in memory from now on.
    Color4B pixelAt(int x, int y) const;

    // For the GL renderer: the pixels to upload (decoded when needed), then
    // the word that they are uploaded (a file's pixels nobody read go).
    const std::vector<uint8_t>& pixelsForUpload();
    void uploaded();
    // Whether the decoded pixels are in memory now.
    bool hasPixelsInMemory() const { return loaded_; }
    // True when every pixel is fully opaque (known once the pixels were in
    // memory; false before).
    bool isOpaque() const { return opaque_; }
    // Decodings of picture files in this process (for tests and benchmarks).
    static unsigned long decodeCount();
    // Of those, the ones made by the thread that needed the pixels right
    // then (a draw or a read), not ahead.
    static unsigned long decodesWhenNeededCount();
    // Bumped by every change of the pixels (the GL renderer re-uploads).
    unsigned getVersion() const { return version_; }

    // Backend data of the GL renderer: the GL texture name and the context
    // generation it belongs to.
    unsigned glHandle = 0;
    unsigned glGeneration = 0;
    unsigned glVersion = 0;
    bool glNearest = false;  // sampled without filtering now
    // Its entry in one of the renderer's shared pages (small pictures), of
    // that generation, uploaded at that version; -1 when it has none.
    int glEntry = -1;
    unsigned glEntryGeneration = 0;
    unsigned glEntryVersion = 0;

    std::string getDescription() const;

protected:
    Texture2D();
    friend class TextureCache;

private:
    // A texture of the picture file `file` of the given size, decoded later.
    void initWithFile(const std::string& file, const std::string& askedName, int width, int height);
    // Takes the pixels of a decoded picture without copying them.
    void takePixels(Image& image);
    // Decodes the file when the pixels are not in memory.
    void ensurePixels() const;

    int width_ = 0;
    int height_ = 0;
    unsigned name_ = 0;
    unsigned version_ = 1;
    bool premultiplied_ = false;
    mutable bool placeholder_ = false;
    std::string path_;
    mutable std::string source_;  // the file to decode again ("" when the pixels are the only copy)
    std::string askedName_;       // the file's name as asked for (for the log)
    mutable bool loaded_ = true;
    mutable bool keep_ = false;  // somebody read the pixels: they stay
    mutable bool opaque_ = false;
    void noteOpacity() const;
    mutable std::vector<uint8_t> rgba_;
    // Decoding ahead: the decoder that has this picture's job (null: none),
    // and the bytes of pixels it decoded that wait here for their upload.
    mutable TextureDecoder* aheadJob_ = nullptr;
    mutable TextureDecoder* heldFor_ = nullptr;
    mutable size_t heldBytes_ = 0;
    mutable bool heldUrgent_ = false;
    // The pixels decoded ahead are no longer waiting (uploaded, kept, replaced).
    void settleAhead() const;
    bool takeClaimed() const;
};

// Hook of the GL renderer: frees the GL side of a texture that goes away.
using TextureReleaseHook = void (*)(Texture2D* texture);
void setTextureReleaseHook(TextureReleaseHook hook);

class TextureCache {
public:
    TextureCache();
    ~TextureCache();

    // The texture of a picture file, looked up through the file search paths
    // and cached by full path. A missing or unreadable file yields a
    // placeholder texture of placeholderSizeFor(path) (logged once per path).
    Texture2D* addImage(const std::string& path);
    // The same with the placeholder size given by the caller (when the caller
    // knows how large the picture should be).
    Texture2D* addImage(const std::string& path, const Size& placeholderSize);
    // The texture of a picture file, or null when it cannot be loaded (logged once).
    Texture2D* addImageOrNull(const std::string& path);
    // A texture of the caller's under a key of its own.
    void addTexture(const std::string& key, Texture2D* texture);
    // The cached texture of a key (a name as asked for or a full path); null when none.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Whether the key names a placeholder or nothing (for callers that must know).
    bool isPlaceholderKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }
    std::string getCachedTextureInfo() const;

    // A placeholder texture for a name (cached under "placeholder:<name>:WxH").
    Texture2D* placeholderTexture(const std::string& name, const Size& size);

    // Decoding ahead (off until switched on; the runtime does for GL
    // renderers): at most budgetBytes of decoded pixels waiting for their
    // upload (setUpBytes of them for what a set-up only looked up), decoded
    // by that many worker threads.
    void enableDecodingAhead(size_t budgetBytes, size_t setUpBytes, int threads);
    bool decodesAhead() const { return decoder_ != nullptr; }
    // Asks for the picture's pixels to be decoded ahead, before the other
    // jobs (nothing when they are in memory, uploaded, asked for already, or
    // not from a file): for what a frame will draw.
    void decodeAhead(Texture2D* texture);
    // A new scene is on: what the last one asked for ahead and did not draw
    // is let go, and (askForSetUp) the pictures looked up since the last
    // frame drawn (the new scene's set-up: its preloads, the dialogs it
    // keeps off screen) are asked for after what its frames will draw. Those stay decoded until
    // drawn or until the next scene, within the budget.
    void sceneChanged(bool askForSetUp = true);
    // A picture was looked up (addImage does it; so does the sprite-frame
    // cache for a frame's sheet): what a set-up looks up is asked for ahead.
    void noteLookedUp(Texture2D* texture);
    // A sheet frame of the picture is being used: noted as looked up and,
    // during a frame, asked for at once (a dialog built in a frame's tick is
    // drawn at that frame's end: its sheet is decoded while the frame goes on).
    void noteFrameUse(Texture2D* texture);
    // The main thread's part, before a frame is drawn: the finished pixels
    // go into their textures, large ones are uploaded through the renderer
    // (at most uploadBudget bytes, but always one), pixels of what a frame
    // was to draw left undrawn for kAheadFrames frames are dropped.
    void takeDecodedAhead(Renderer* renderer, uint64_t frame, size_t uploadBudget);
    static constexpr uint64_t kAheadFrames = 300;
    // Waits until the workers have finished every job asked for (tests,
    // benchmarks); the pixels are then taken by the next takeDecodedAhead.
    void waitForDecodesAhead();
    // Pictures asked for ahead and not yet taken or claimed.
    size_t aheadPending() const { return asked_.size(); }

private:
    std::string keyFor(const std::string& path) const;
    Texture2D* load(const std::string& path, bool placeholderOnFailure, const Size* size);
    void logMissingOnce(const std::string& path, const std::string& note);
    // Caches a new texture of the pixels under key and answers it.
    Texture2D* keep(const std::string& key, int width, int height, const uint8_t* rgba, const std::string& path,
                    bool placeholder);
    Texture2D* keep(const std::string& key, RefPtr<Texture2D> t, const std::string& path, bool placeholder);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> loggedMissing_;
    // Where a name asked for was found, and under which search folders: a
    // picture asked for again is found without touching the disk.
    struct Found {
        std::string full;
        unsigned generation = 0;
    };
    std::unordered_map<std::string, Found> found_;

    // Decoding ahead (declared last: its workers stop before the rest goes).
    struct Asked {
        RefPtr<Texture2D> texture;
        bool setUp = false;  // looked up by a scene's set-up (not seen drawn)
    };
    struct Held {
        RefPtr<Texture2D> texture;
        uint64_t frame = 0;
        bool setUp = false;
    };
    void request(Texture2D* t, bool urgent);
    void drop(Held& h);
    std::unordered_map<unsigned, Asked> asked_;  // by texture name
    std::deque<Held> held_;                      // pixels taken, waiting for their upload
    std::vector<RefPtr<Texture2D>> lookedUp_;    // since the last frame drawn (each once)
    std::unordered_map<unsigned, bool> lookedUpSet_;
    std::vector<RefPtr<Texture2D>> setUpToAsk_;
    std::unique_ptr<TextureDecoder> decoder_;
};

}  // namespace engine
