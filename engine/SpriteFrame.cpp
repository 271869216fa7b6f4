/*
 * Describes pieces of textures as frames, reads them from property-list sheets and caches them by
 * name. loadSheet resolves the file, parses it with parseSpriteSheet, chooses the picture and
 * stores the frames. The cache's tables work together: framesOfFile_ remembers which names a sheet
 * brought into frames_, and loadedFiles_ stops a sheet from being loaded twice. Placeholders live
 * in a table of their own, so a missing name stays missing for getSpriteFrameByName.
 */
#include "engine/SpriteFrame.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/Texture.h"

namespace engine {

// --- SpriteFrame --------------------------------------------------------------

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* f = new SpriteFrame();
    return autoreleasedOrNull(f, f->initWithTexture(texture, rect, rotated, offset, originalSize));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture2D* t = rt().textures().addImage(file, rect.size);
    return createWithTexture(t, rect);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
    // createWithTexture knows nothing of the placeholder mark, so it is copied separately. The
    // texture itself is shared with the original frame.
    f->placeholder_ = placeholder_;
    return f;
}

std::string SpriteFrame::getDescription() const {
    return format("<SpriteFrame | TextureName=%u, Rect = (%g,%g,%g,%g)>", texture_ ? texture_->getName() : 0u,
                  rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height);
}

// --- sheet parsing ------------------------------------------------------------

namespace {

// Every number in the text, in order ("{{1,2},{3,4}}" -> 1 2 3 4).
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* s = text.c_str();
    while (*s) {
        if ((*s >= '0' && *s <= '9') || *s == '-' || *s == '+' || *s == '.') {
            char* end = nullptr;
            float v = std::strtof(s, &end);
            // strtof reads nothing from a lone sign or point; stepping over it keeps the loop from
            // hanging.
            if (end == s) {
                ++s;
                continue;
            }
            out.push_back(v);
            s = end;
        } else {
            ++s;
        }
    }
    return out;
}

// Missing numbers read as 0, so the parsers below turn an empty or short text into zeros instead
// of failing.
float at(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.f; }

// The children of a <dict> as key -> value element.
std::map<std::string, pugi::xml_node> dictEntries(const pugi::xml_node& dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        // The value is the node right after its key, and a repeated key keeps the last value. The
        // nodes are handles into the document, so the map must not outlive it.
        pugi::xml_node v = k.next_sibling();
        if (v) out[k.child_value()] = v;
    }
    return out;
}

std::string textOf(const std::map<std::string, pugi::xml_node>& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? std::string() : std::string(it->second.child_value());
}

bool has(const std::map<std::string, pugi::xml_node>& d, const char* key) { return d.count(key) != 0; }

float numberOf(const std::map<std::string, pugi::xml_node>& d, const char* key) {
    return static_cast<float>(std::atof(textOf(d, key).c_str()));
}

bool boolOf(const std::map<std::string, pugi::xml_node>& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end()) return false;
    // A property list writes a boolean as an element named true or false, without text. Other
    // elements are judged by their exact text, so YES and 1 count but TRUE does not.
    std::string n = it->second.name();
    if (n == "true") return true;
    if (n == "false") return false;
    std::string v = it->second.child_value();
    return v == "true" || v == "YES" || v == "1";
}

}  // namespace

Rect parseRectString(const std::string& text) {
    // The braces are ignored and only the order counts: {{2,3},{40,50}} becomes origin (2, 3) and
    // size 40 x 50.
    std::vector<float> n = numbersIn(text);
    return Rect(at(n, 0), at(n, 1), at(n, 2), at(n, 3));
}

Vec2 parsePointString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return Vec2(at(n, 0), at(n, 1));
}

Size parseSizeString(const std::string& text) {
    std::vector<float> n = numbersIn(text);
    return Size(at(n, 0), at(n, 1));
}

bool parseSpriteSheet(const std::string& xml, SheetData& out, std::string* error) {
    // Emptied first, so a failed parse leaves no frames from an earlier sheet. Missing metadata is
    // no error, and neither is a frames dictionary without usable entries.
    out = SheetData();
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        if (error) *error = res.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) root = doc.child("dict");
    if (!root) {
        if (error) *error = "no property-list dictionary";
        return false;
    }
    auto top = dictEntries(root);
    auto framesIt = top.find("frames");
    if (framesIt == top.end() || std::string(framesIt->second.name()) != "dict") {
        if (error) *error = "no frames dictionary";
        return false;
    }
    auto metaIt = top.find("metadata");
    if (metaIt != top.end()) {
        auto meta = dictEntries(metaIt->second);
        out.textureFileName = textOf(meta, "textureFileName");
        if (out.textureFileName.empty()) out.textureFileName = textOf(meta, "realTextureFileName");
        out.textureSize = parseSizeString(textOf(meta, "size"));
    }
    // Walks the keys directly because dictEntries would sort the frames by name and merge repeated
    // ones.
    for (pugi::xml_node k = framesIt->second.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        if (!v || std::string(v.name()) != "dict") continue;
        auto d = dictEntries(v);
        SheetFrame f;
        f.name = k.child_value();
        // The key that is present tells the layout of the entry: frame, textureRect, or separate
        // width and height numbers. The last one reads no rotation, and an entry with none of
        // these is skipped.
        if (has(d, "frame")) {
            f.rect = parseRectString(textOf(d, "frame"));
            f.rotated = boolOf(d, "rotated");
            f.offset = parsePointString(textOf(d, "offset"));
            f.originalSize = parseSizeString(textOf(d, "sourceSize"));
        } else if (has(d, "textureRect")) {
            f.rect = parseRectString(textOf(d, "textureRect"));
            f.rotated = boolOf(d, "textureRotated");
            f.offset = parsePointString(textOf(d, "spriteOffset"));
            f.originalSize = parseSizeString(textOf(d, "spriteSourceSize"));
        } else if (has(d, "width")) {
            f.rect = Rect(numberOf(d, "x"), numberOf(d, "y"), numberOf(d, "width"), numberOf(d, "height"));
            f.offset = Vec2(numberOf(d, "offsetX"), numberOf(d, "offsetY"));
            f.originalSize = Size(std::abs(numberOf(d, "originalWidth")), std::abs(numberOf(d, "originalHeight")));
        } else {
            continue;
        }
        if (f.rect.size.width < 0 || f.rect.size.height < 0) continue;
        // Without a source size the frame counts as untrimmed: a 40 x 50 rectangle gets an
        // original size of 40 x 50. Zero-sized rectangles pass the check above; negative ones do
        // not.
        if (f.originalSize.width <= 0 || f.originalSize.height <= 0) f.originalSize = f.rect.size;
        out.frames.push_back(f);
    }
    return true;
}

// --- SpriteFrameCache ---------------------------------------------------------

SpriteFrameCache::SpriteFrameCache() = default;
SpriteFrameCache::~SpriteFrameCache() = default;

namespace {

// Different spellings of a path that resolve to one file share a key; a name that cannot be
// resolved stands for itself.
std::string sheetKey(const std::string& plist) {
    std::string full = rt().files().fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { loadSheet(plist, nullptr, nullptr); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    loadSheet(plist, &textureFile, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    loadSheet(plist, nullptr, texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(sheetKey(plist)) != 0;
}

void SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile, Texture2D* texture) {
    const std::string full = rt().files().fullPathForFilename(plist);
    const std::string key = full.empty() ? plist : full;  // as sheetKey() makes it
    // A sheet already loaded is left as it is, even if this call names another picture.
    if (loadedFiles_.count(key)) return;
    if (full.empty()) {
        // insert reports true only the first time, so a sheet is logged once. It is not marked as
        // loaded, so a later call tries again.
        if (logged_.insert("sheet:" + plist).second) log("Missing sprite sheet: %s", plist.c_str());
        return;
    }
    SheetData sheet;
    std::string error;
    if (!parseSpriteSheet(rt().files().getStringFromFile(full), sheet, &error)) {
        if (logged_.insert("sheet:" + plist).second)
            log("Unreadable sprite sheet: %s (%s)", plist.c_str(), error.c_str());
        return;
    }
    // The picture is chosen in this order: the texture passed in, the file passed in, the name in
    // the sheet, and last the sheet's own path with the ending .png.
    if (!texture) {
        std::string texPath;
        if (textureFile && !textureFile->empty()) {
            texPath = *textureFile;
        } else if (!sheet.textureFileName.empty()) {
            // The sheet's picture lies beside it: a name that climbs out of the
            // folder or starts at the root is cut to its last part.
            std::string name = sheet.textureFileName;
            // front() needs the non-empty name that the branch guarantees, and the size test keeps
            // size() - 3 from wrapping round on short names. ../art/a.png is cut to a.png, while
            // art/a.png stays whole.
            const bool escapes = name.front() == '/' || name.front() == '\\' || name == ".." ||
                                 name.compare(0, 3, "../") == 0 || name.find("/../") != std::string::npos ||
                                 (name.size() >= 3 && name.compare(name.size() - 3, 3, "/..") == 0);
            if (escapes) {
                const size_t slash = name.find_last_of("/\\");
                name = slash == std::string::npos ? name : name.substr(slash + 1);
                if (name == "..") name.clear();
                log("Sprite sheet %s names its picture outside its folder (%s); looking for \"%s\" beside it",
                    plist.c_str(), sheet.textureFileName.c_str(), name.c_str());
            }
            texPath = folderOf(full) + name;
        } else {
            texPath = full;
            size_t dot = texPath.rfind('.');
            // Only a dot inside the file name starts an ending: in ui/v1.2/sheet the dot lies
            // before the last slash, so .png is added to the full path. Without a slash, npos + 1
            // wraps to 0 and the comparison still works.
            if (dot != std::string::npos && dot > texPath.find_last_of("/\\") + 1) texPath.resize(dot);
            texPath += ".png";
        }
        Size size = sheet.textureSize;
        if (size.width < 1 || size.height < 1) {
            // The frames' extent stands in for a size the sheet does not state.
            for (const SheetFrame& f : sheet.frames) {
                // A rotated frame covers its height across and its width down: 30 x 50 at (10, 20)
                // reaches x = 60 and y = 50.
                float w = f.rotated ? f.rect.size.height : f.rect.size.width;
                float h = f.rotated ? f.rect.size.width : f.rect.size.height;
                size.width = std::max(size.width, f.rect.origin.x + w);
                size.height = std::max(size.height, f.rect.origin.y + h);
            }
        }
        texture = rt().textures().addImage(texPath, size);
    }
    std::vector<std::string>& names = framesOfFile_[key];
    for (const SheetFrame& f : sheet.frames) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.originalSize);
        // A frame of the same name from an earlier sheet is replaced; sprites showing it hold
        // their own reference.
        frames_[f.name] = frame;
        names.push_back(f.name);
    }
    loadedFiles_.insert(key);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) return nullptr;
    // A frame asked for is a use of its sheet's picture, soon drawn: decoded
    // ahead from now on.
    if (Runtime* r = Runtime::current()) r->textures().noteFrameUse(it->second->getTexture());
    return it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameOrPlaceholder(const std::string& name) {
    // The real frame is tried first, so a sheet loaded later takes over from a placeholder handed
    // out before.
    if (SpriteFrame* f = getSpriteFrameByName(name)) return f;
    auto it = placeholders_.find(name);
    if (it != placeholders_.end()) return it->second.get();
    Size size = placeholderSizeFor(name);
    if (logged_.insert("frame:" + name).second)
        log("Missing sprite frame: %s (placeholder %dx%d)", name.c_str(), static_cast<int>(size.width),
            static_cast<int>(size.height));
    Texture2D* t = rt().textures().placeholderTexture(name, size);
    SpriteFrame* f = SpriteFrame::createWithTexture(t, Rect(0, 0, size.width, size.height));
    f->setPlaceholder(true);
    placeholders_[name] = f;
    return f;
}

// logged_ is kept, so a name reported once stays quiet after the cache is emptied.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    placeholders_.clear();
    framesOfFile_.clear();
    loadedFiles_.clear();
}

// The sheet still counts as loaded, so adding it again does not by itself bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = sheetKey(plist);
    auto it = framesOfFile_.find(key);
    if (it != framesOfFile_.end()) {
        for (const std::string& n : it->second) frames_.erase(n);
        framesOfFile_.erase(it);
    }
    loadedFiles_.erase(key);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means that the cache holds the only reference. erase returns the next
        // position, since the old iterator is no longer valid.
        if (it->second->getReferenceCount() == 1) {
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet whose frames are all gone may be loaded again.
    for (auto it = framesOfFile_.begin(); it != framesOfFile_.end();) {
        auto& names = it->second;
        // For a sheet with frames a and b of which only b is in use, the list shrinks to b and the
        // sheet stays loaded, so adding it again does not restore a.
        names.erase(
            std::remove_if(names.begin(), names.end(), [this](const std::string& n) { return frames_.count(n) == 0; }),
            names.end());
        if (names.empty()) {
            loadedFiles_.erase(it->first);
            it = framesOfFile_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
