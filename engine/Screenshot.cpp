/*
 * Reads the renderer's pixels back as RGBA and writes them as a PNG, substituting an opaque black
 * picture when the read fails or the buffer does not match the reported size.
 */
#include "engine/Screenshot.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

bool saveScreenshot(Renderer& renderer, const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!renderer.readPixels(w, h, rgba) || w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4) {
        log("Screenshot: this renderer cannot read back its frame; %s is black", path.c_str());
        w = 480;
        h = 800;
        rgba.assign(static_cast<size_t>(w) * h * 4, 0);
        // Alpha is the fourth byte of each pixel; left at 0, the picture would be transparent.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    Image image;
    image.initWithRawData(w, h, rgba.data());
    if (!image.saveToPNG(path)) {
        log("Screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
