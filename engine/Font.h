// Fonts for system-font labels: a cache of opened TrueType fonts.
//
// A font name ending in .ttf, .TTF or .otf that is a readable file (as given
// or in the asset tree) is used as it stands; any other name resolves to the
// installed DejaVu Sans. Fonts are kept open by
// (path, size) and closed when the cache goes away (with the runtime).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/Runtime.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font

namespace engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font file a font name stands for: the font file itself when it is
    // readable (as given, or found through the resource files), else the
    // default font.
    std::string resolve(const std::string& fontName) const;
    // The opened font for (name, size in points), null when it cannot be
    // opened (logged once per path).
    _TTF_Font* font(const std::string& fontName, int size);
    size_t openCount() const { return fonts_.size(); }
    // True the first time it is asked for a key (for "logged once" notes of
    // the text nodes, kept per runtime).
    bool reportOnce(const std::string& key) { return reported_.insert(key).second; }

    static const char* defaultFontPath();

private:
    bool ensureInit();
    bool ttfInitialised_ = false;
    bool ttfInitFailed_ = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::set<std::string> failedPaths_;
    std::set<std::string> reported_;
};

}  // namespace engine
