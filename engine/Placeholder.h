// Placeholder pictures and the built-in bitmap font.
//
// A picture that is missing or unreadable is replaced by a placeholder: a box
// filled with a colour derived from the file name, a dark two-pixel outline,
// and the file's short name written across it in the built-in font.
//
// Placeholder sizes (placeholderSizeFor), in this order:
//   - a size the caller knows (a sheet's metadata, a frame rectangle) wins;
//   - "pop/bubble_*" ball sheets: 480 x 480 (6 x 6 cells of 80 x 80);
//   - JPEG files: 480 x 800 (our JPEGs are full-screen backgrounds);
//   - a short name carrying a cell size "NAME_WxH.png" (digit strips): 11
//     cells of W x H side by side;
//   - anything else: 64 x 64.
//
// The font: printable ASCII in 5 x 7 glyphs inside 6 x 8 cells, scaled by
// nearest sampling to the cell height asked for. Characters outside the
// printable range draw as '?'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

// RGBA pixels, rows top first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// No placeholder is larger than this on a side, whatever size it is asked
// for (a damaged header, a sheet's metadata): it stays a small picture, and a
// sprite made of it a small touch area.
constexpr int kMaxPlaceholderSide = 1024;

// The default placeholder size for a picture path (see above).
Size placeholderSizeFor(const std::string& path);

// The last path component ("pop/bubble_0.png" -> "bubble_0.png").
std::string shortFileName(const std::string& path);

// A placeholder picture of the given size (1 to kMaxPlaceholderSide a side)
// labelled with `label`.
PixelImage makePlaceholderImage(int width, int height, const std::string& label);

// Width in pixels of one character cell at the given cell height.
int bitmapFontCellWidth(int cellHeight);
// Rasterises ASCII text into RGBA (one line; '\n' starts a new line). Pixels
// of the glyphs get `color`, the rest is fully transparent. cellHeight < 1 is
// taken as 8 (the font's own size).
PixelImage rasterizeText(const std::string& text, int cellHeight, const Color4B& color);
// Draws text into an existing image at (x, y) (top-left of the first cell).
void drawText(PixelImage& image, int x, int y, const std::string& text, int cellHeight, const Color4B& color);

}  // namespace engine
