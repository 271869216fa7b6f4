/*
 * Opens fonts on first use and hands out shared pointers to them. font() resolves the name, looks
 * in the cache, and only then starts SDL_ttf and opens the file. The cache owns the fonts, so
 * callers must not close them or keep them beyond its life.
 */
#include "engine/Font.h"

#include <SDL2/SDL_ttf.h>

#include <cstdio>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {
bool readableFile(const std::string& path) {
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
}  // namespace

FontCache::FontCache() = default;

FontCache::~FontCache() {
    // Fonts are closed before TTF_Quit, because closing one needs the library still running.
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    if (ttfInitialised_) TTF_Quit();
}

const char* FontCache::defaultFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::string FontCache::resolve(const std::string& fontName) const {
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        // The size test comes first, so the subtraction cannot wrap for names shorter than the
        // suffix.
        return fontName.size() >= s.size() && fontName.compare(fontName.size() - s.size(), s.size(), s) == 0;
    };
    if (endsWith(".ttf") || endsWith(".TTF") || endsWith(".otf")) {
        if (readableFile(fontName)) return fontName;
        std::string inResources = rt().files().fullPathForFilename(fontName);
        if (readableFile(inResources)) return inResources;
    }
    return defaultFontPath();
}

bool FontCache::ensureInit() {
    if (ttfInitialised_) return true;
    if (ttfInitFailed_) return false;
    // TTF_Init counts its calls; ours is matched by TTF_Quit in the destructor.
    if (TTF_Init() != 0) {
        log("Font: TTF_Init failed: %s", TTF_GetError());
        ttfInitFailed_ = true;
        return false;
    }
    ttfInitialised_ = true;
    return true;
}

_TTF_Font* FontCache::font(const std::string& fontName, int size) {
    if (size <= 0) size = 1;
    std::string path = resolve(fontName);
    // Keyed by the resolved path, so different names that fall back to the default share one font
    // per size.
    auto key = std::make_pair(path, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Failures are kept by path alone: one failed size also stops attempts at others.
    if (failedPaths_.count(path)) return nullptr;
    if (!ensureInit()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        log("Font: cannot open font %s: %s", path.c_str(), TTF_GetError());
        failedPaths_.insert(path);
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

}  // namespace engine
