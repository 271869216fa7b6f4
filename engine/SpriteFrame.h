// Sprite frames and the sprite-frame cache (property-list sprite sheets).
//
// A frame is a rectangle of a texture in pixels (origin at the image's top
// left, y down). The rectangle's size is the frame's own (unrotated) size; a
// rotated frame is stored in the sheet turned 90 degrees clockwise, so it
// covers rect.size.height x rect.size.width pixels of the texture. `offset`
// is the trimmed rectangle's centre relative to the centre of the untrimmed
// picture (y up) and `originalSize` the untrimmed size.
//
// Sheets are XML property lists with a "frames" dictionary and an optional
// "metadata" dictionary. Both common key sets are read:
//   frame / offset / rotated / sourceColorRect / sourceSize, and
//   textureRect / spriteOffset / textureRotated / spriteSourceSize;
// as well as the oldest form x / y / width / height / offsetX / offsetY /
// originalWidth / originalHeight. The texture is the metadata's
// "textureFileName" (or "realTextureFileName"), resolved beside the sheet;
// without one, the sheet's name with ".png". A missing texture becomes a
// placeholder of the sheet's "size" (or the frames' extent).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Runtime.h"
#include "engine/Types.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // A frame over the whole texture or one rectangle of it.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    // A frame of a picture file (placeholder when it is missing).
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }
    // Placeholder frames stand in for frames a sheet did not have.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool on) { placeholder_ = on; }

    SpriteFrame* clone() const;
    std::string getDescription() const;

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    bool placeholder_ = false;
};

// One frame as a sheet describes it (before a texture is attached).
struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

struct SheetData {
    std::vector<SheetFrame> frames;
    std::string textureFileName;  // as written in the metadata (may be empty)
    Size textureSize;             // from the metadata "size" (may be zero)
};

// Parses the text of a property-list sheet; false (with `error`) when it is not one.
bool parseSpriteSheet(const std::string& xml, SheetData& out, std::string* error = nullptr);
// "{{x,y},{w,h}}" -> Rect and "{x,y}" -> Vec2 / Size; missing numbers read as 0.
Rect parseRectString(const std::string& text);
Vec2 parsePointString(const std::string& text);
Size parseSizeString(const std::string& text);

class SpriteFrameCache {
public:
    SpriteFrameCache();
    ~SpriteFrameCache();

    // Loads every frame of a sheet (once per sheet); an unreadable sheet is logged once.
    void addSpriteFramesWithFile(const std::string& plist);
    // The same, with the texture file given by the caller.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of that name; null when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame of that name, or a placeholder frame for it (logged once per name).
    SpriteFrame* getSpriteFrameOrPlaceholder(const std::string& name);

    void removeSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    void loadSheet(const std::string& plist, const std::string* textureFile, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, RefPtr<SpriteFrame>> placeholders_;
    std::map<std::string, std::vector<std::string>> framesOfFile_;  // sheet -> frame names
    std::set<std::string> loadedFiles_;
    std::set<std::string> logged_;
};

}  // namespace engine
