/*
 * Draws text nodes in two ways: LabelAtlas builds one textured quad per character from an image
 * strip, while Label rasterises its whole text into a texture and draws that as a single quad. In
 * LabelAtlas, setString updates the content size, and only without a strip does it also redraw a
 * fallback texture. In Label, the setters store a value and call render, which rebuilds the
 * texture, content size and text origin that draw later reads. Both share the helpers that compute
 * the vertex colour and append two triangles in node space, and both pass their vertices to the
 * renderer only if these could change a pixel.
 */
#include "engine/Label.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Placeholder.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// The vertex colour of a textured node: the displayed colour and opacity,
// multiplied through when the blend expects premultiplied colours.
Color4B vertexColor(const Color3B& c, uint8_t opacity, const BlendFunc& blend) {
    // A source factor of ONE means the blend no longer multiplies by alpha, so it is done here.
    // The products are computed as int and cannot overflow: red 200 at opacity 128 gives 200 * 128
    // / 255 = 100.
    if (blend.src == blend::ONE) {
        return Color4B(static_cast<uint8_t>(c.r * opacity / 255), static_cast<uint8_t>(c.g * opacity / 255),
                       static_cast<uint8_t>(c.b * opacity / 255), opacity);
    }
    return Color4B(c.r, c.g, c.b, opacity);
}

V2F_C4B_T2F vertex(const AffineTransform& t, float x, float y, float u, float v, const Color4B& color) {
    V2F_C4B_T2F out;
    out.pos = t.apply(Vec2(x, y));
    out.u = u;
    out.v = v;
    out.color = color;
    return out;
}

// Two triangles (tl, bl, tr, tr, bl, br) of the rectangle (x0, y0)-(x1, y1)
// in node space showing the texture area (u0, vTop)-(u1, vBottom).
void appendQuad(std::vector<V2F_C4B_T2F>& out, const AffineTransform& t, float x0, float y0, float x1, float y1,
                float u0, float vTop, float u1, float vBottom, const Color4B& color) {
    // Node space has y pointing up while texture rows run top first, so the upper edge y1 takes
    // vTop and the lower edge y0 takes vBottom. Swapping them would turn the text upside down.
    V2F_C4B_T2F tl = vertex(t, x0, y1, u0, vTop, color);
    V2F_C4B_T2F bl = vertex(t, x0, y0, u0, vBottom, color);
    V2F_C4B_T2F tr = vertex(t, x1, y1, u1, vTop, color);
    V2F_C4B_T2F br = vertex(t, x1, y0, u1, vBottom, color);
    out.insert(out.end(), {tl, bl, tr, tr, bl, br});
}

}  // namespace

// ---------------------------------------------------------------------------
// LabelAtlas

LabelAtlas::~LabelAtlas() = default;

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startCharMap) {
    auto* label = new LabelAtlas();
    return autoreleasedOrNull(label, label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap));
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startCharMap) {
    if (!Node::init()) return false;
    charMapFile_ = charMapFile;
    itemWidth_ = std::max(0, itemWidth);
    itemHeight_ = std::max(0, itemHeight);
    startChar_ = startCharMap;
    // The strip must be loaded before setString runs, because setString decides by strip_ whether
    // to build the fallback texture. A missing strip is not a failure: the node is still created.
    strip_ = rt().textures().addImageOrNull(charMapFile);
    // The prefix keeps this key apart from the "label:" keys that Label::render reports under.
    if (!strip_ && rt().fonts().reportOnce("strip:" + charMapFile)) {
        log("LabelAtlas: digit strip %s is missing, drawing with the built-in font", charMapFile.c_str());
    }
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // The length is counted in bytes, one cell per byte: a text of 4 bytes with cells of 20 x 30
    // gives a content size of 80 x 30.
    setContentSize(Size(static_cast<float>(text_.size()) * itemWidth_, static_cast<float>(itemHeight_)));
    // The fallback texture holds the text itself, so it has to be rebuilt on every change. With a
    // strip nothing is prepared, as draw cuts the cells out each time.
    if (!strip_) updateFallback();
}

BlendFunc LabelAtlas::getBlendFunc() const {
    if (blendSet_) return blend_;
    // Without an explicit blend function the choice follows the texture that will be drawn. draw
    // passes the same result to vertexColor, so vertex colours and blend function agree on
    // premultiplication.
    Texture2D* t = strip_ ? strip_.get() : fallback_.get();
    return t && t->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void LabelAtlas::updateFallback() {
    const int w = static_cast<int>(text_.size()) * itemWidth_;
    const int h = itemHeight_;
    // An empty text or an empty cell has no pixels; dropping the texture makes sure the former
    // text is not drawn again.
    if (w <= 0 || h <= 0) {
        fallback_.reset();
        return;
    }
    // The largest glyph size whose cell fits the strip's cell.
    int glyph = h;
    while (glyph > 1 && bitmapFontCellWidth(glyph) > itemWidth_) --glyph;
    // The search above starts at the cell height and stops at size 1 even if that is still too
    // wide. Each glyph is then centred in its cell: glyphs 16 wide in cells 20 wide put the fourth
    // character at x = 3 * 20 + 2 = 62.
    const int glyphW = bitmapFontCellWidth(glyph);
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // White glyphs let the vertex colour alone set the tint at draw time, so a colour change needs
    // no new texture.
    const Color4B white(255, 255, 255, 255);
    for (size_t i = 0; i < text_.size(); ++i) {
        int x = static_cast<int>(i) * itemWidth_ + (itemWidth_ - glyphW) / 2;
        drawText(img, x, (h - glyph) / 2, std::string(1, text_[i]), glyph, white);
    }
    fallback_ = Texture2D::createWithPixels(w, h, img.rgba.data());
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    // Also protects the divisions by the cell size further down.
    if (text_.empty() || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    const BlendFunc blend = getBlendFunc();
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), blend);
    const float iw = static_cast<float>(itemWidth_);
    const float ih = static_cast<float>(itemHeight_);
    std::vector<V2F_C4B_T2F> out;

    if (!strip_) {
        if (!fallback_) return;
        // The fallback picture already contains the complete text, so one quad over the whole
        // content area is enough.
        appendQuad(out, transform, 0.f, 0.f, getContentSize().width, ih, 0.f, 0.f, 1.f, 1.f, color);
        if (!renderer.cannotChangeAPixel(blend, out))
            renderer.drawTriangles(fallback_.get(), blend, PrimitiveMode::Triangles, out);
        return;
    }

    const int texW = strip_->getPixelsWide();
    const int texH = strip_->getPixelsHigh();
    // Integer division drops a partial cell at the right or bottom edge. A strip smaller than one
    // cell has no columns or rows, and returning then avoids a modulo by zero.
    const int columns = texW / itemWidth_;
    const int rows = texH / itemHeight_;
    if (columns <= 0 || rows <= 0) return;
    out.reserve(text_.size() * 6);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast to unsigned char keeps bytes above 127 from turning negative where char is
        // signed. With start character '0', the character '7' gives 55 - 48 = 7; in a strip of 5
        // columns that is column 2, row 1.
        const int index = static_cast<int>(static_cast<unsigned char>(text_[i])) - startChar_;
        if (index < 0) continue;
        const int column = index % columns;
        const int row = index / columns;
        if (row >= rows) continue;
        // The position comes from the index in the text, not from the number of quads so far, so a
        // skipped character leaves a gap of one cell.
        const float x0 = static_cast<float>(i) * iw;
        const float u0 = static_cast<float>(column * itemWidth_) / static_cast<float>(texW);
        const float u1 = static_cast<float>((column + 1) * itemWidth_) / static_cast<float>(texW);
        const float vTop = static_cast<float>(row * itemHeight_) / static_cast<float>(texH);
        const float vBottom = static_cast<float>((row + 1) * itemHeight_) / static_cast<float>(texH);
        appendQuad(out, transform, x0, 0.f, x0 + iw, ih, u0, vTop, u1, vBottom, color);
    }
    if (!out.empty() && !renderer.cannotChangeAPixel(blend, out))
        renderer.drawTriangles(strip_.get(), blend, PrimitiveMode::Triangles, out);
}

std::string LabelAtlas::getDescription() const {
    return format("<LabelAtlas | Tag = %d, Label = '%s'>", getTag(), text_.c_str());
}

// ---------------------------------------------------------------------------
// Label

namespace {

// Straight-alpha RGBA pixels of an SDL surface, rows top first.
bool surfacePixels(SDL_Surface* surface, PixelImage& out) {
    // Accepting null lets the caller pass an SDL_ttf result straight in. The source surface still
    // belongs to the caller; only the converted copy is freed here.
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // SDL may pad rows, so the pitch can exceed width * 4 and the rows are copied one by one
        // into the tightly packed buffer.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + out.width * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Paints the coverage (alpha) of `glyphs` in `color` over `canvas` at (ox, oy).
void paintOver(PixelImage& canvas, const PixelImage& glyphs, int ox, int oy, const Color4B& color) {
    // Source-over blending on straight alpha. Only the alpha of the glyph picture is read, its own
    // colour is ignored, and pixels falling outside the canvas are clipped.
    for (int y = 0; y < glyphs.height; ++y) {
        int cy = y + oy;
        if (cy < 0 || cy >= canvas.height) continue;
        for (int x = 0; x < glyphs.width; ++x) {
            int cx = x + ox;
            if (cx < 0 || cx >= canvas.width) continue;
            float sa = glyphs.rgba[(static_cast<size_t>(y) * glyphs.width + x) * 4 + 3] / 255.f * color.a / 255.f;
            // Skipping empty coverage saves work and also keeps oa above zero; on a still
            // transparent canvas the division below would otherwise be 0 / 0.
            if (sa <= 0.f) continue;
            uint8_t* d = &canvas.rgba[(static_cast<size_t>(cy) * canvas.width + cx) * 4];
            float da = d[3] / 255.f;
            float oa = sa + da * (1.f - sa);
            const uint8_t src[3] = {color.r, color.g, color.b};
            for (int k = 0; k < 3; ++k) {
                // The colour is weighted by both alphas and divided by the result's alpha, because
                // the canvas stores straight colours. Coverage 128 in opaque white over opaque
                // black gives sa = 0.502, oa = 1 and 128 in each channel. The clamp to 255 catches
                // float rounding before the narrowing cast.
                float c = (src[k] * sa + d[k] * da * (1.f - sa)) / oa;
                d[k] = static_cast<uint8_t>(std::lround(std::min(255.f, c)));
            }
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.f));
        }
    }
}

int ttfAlign(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::CENTER: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::RIGHT: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

Label::~Label() = default;

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    return autoreleasedOrNull(label, label->initWithFont(text, fontName, fontSize, dimensions, hAlign, vAlign));
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::create() { return createAndInit<Label>(); }

// An empty text still goes through the full set-up, so a label from create() is ready for the
// setters.
bool Label::init() { return initWithFont("", "", 12.f, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP); }

bool Label::initWithFont(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    // A size of zero or less becomes 12 here, whereas setSystemFontSize ignores such a value and
    // keeps the current size.
    fontSize_ = fontSize > 0.f ? fontSize : 12.f;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    // Must be set before render, which does nothing while the flag is false. Setters called before
    // this point therefore only store their value; a text colour or outline stored that way is
    // still used by this first render.
    ready_ = true;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void Label::setSystemFontSize(float size) {
    if (size <= 0.f || size == fontSize_) return;
    fontSize_ = size;
    render();
}

// The red, green and blue parts are baked into the texture, hence the new rasterisation.
void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    render();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    // Size 0 means no outline, and a negative size is treated the same. Unlike most setters this
    // one does not compare with the old values, so every call rasterises again.
    outlineSize_ = std::max(0, outlineSize);
    render();
}

void Label::disableOutline() {
    if (outlineSize_ == 0) return;
    outlineSize_ = 0;
    render();
}

void Label::setDimensions(float width, float height) {
    // A width or height of 0 means that the box takes the text's own size on that axis; a positive
    // width is also the wrap width in render.
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    render();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment hAlign) {
    if (hAlign == hAlign_) return;
    hAlign_ = hAlign;
    render();
}

void Label::setVerticalAlignment(TextVAlignment vAlign) {
    if (vAlign == vAlign_) return;
    vAlign_ = vAlign;
    render();
}

void Label::render() {
    if (!ready_) return;
    // Cleared first, so an empty text or a failed rasterisation leaves no texture and draw shows
    // nothing instead of the former text.
    texture_.reset();
    builtIn_ = false;
    PixelImage img;
    const int points = std::max(1, static_cast<int>(std::lround(fontSize_)));
    // The glyphs are painted fully opaque; the alpha of the text colour is applied in draw, where
    // it fades glyphs and outline together.
    const Color4B glyphColor(textColor_.r, textColor_.g, textColor_.b, 255);

    TTF_Font* font = rt().fonts().font(fontName_, points);
    if (font) {
        if (!text_.empty()) {
            // With a wrap width of 0, SDL_ttf breaks lines only at newline characters.
            const Uint32 wrap = dimensions_.width > 0.f ? static_cast<Uint32>(dimensions_.width) : 0;
            // Alignment and outline are settings stored in the TTF_Font, which outlives this call,
            // so both are set before rendering and the outline is put back to 0 after use.
            TTF_SetFontWrappedAlign(font, ttfAlign(hAlign_));
            TTF_SetFontOutline(font, 0);
            // The colour does not matter here, since paintOver takes only the coverage from these
            // pictures.
            const SDL_Color white{255, 255, 255, 255};
            PixelImage glyphs;
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
            bool ok = surfacePixels(s, glyphs);
            if (s) SDL_FreeSurface(s);
            if (ok) {
                PixelImage outline;
                bool haveOutline = false;
                if (outlineSize_ > 0) {
                    TTF_SetFontOutline(font, outlineSize_);
                    SDL_Surface* o = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
                    TTF_SetFontOutline(font, 0);
                    haveOutline = surfacePixels(o, outline);
                    if (o) SDL_FreeSurface(o);
                }
                // The outlined rendering extends past the plain one by the outline size on each
                // side, so the fill is shifted by that amount. Glyphs of 100 x 20 with an outline
                // of 2 need at least 104 x 24, with the fill at (2, 2). If the outline could not
                // be rendered, the pad is 0 and the plain glyphs are kept.
                const int pad = haveOutline ? outlineSize_ : 0;
                img.width = std::max(glyphs.width + 2 * pad, haveOutline ? outline.width : 0);
                img.height = std::max(glyphs.height + 2 * pad, haveOutline ? outline.height : 0);
                img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
                // The outline goes first, because its picture also covers the inside of the glyphs
                // and the fill has to end up on top.
                if (haveOutline) paintOver(img, outline, 0, 0, outlineColor_);
                paintOver(img, glyphs, pad, pad, glyphColor);
            }
        }
    } else {
        builtIn_ = true;
        if (rt().fonts().reportOnce("label:" + fontName_)) {
            log("Label: font %s cannot be opened, drawing with the built-in font", fontName_.c_str());
        }
        // The built-in font gets neither the wrap width nor the outline, so those settings have no
        // effect on this path.
        if (!text_.empty()) img = rasterizeText(text_, points, glyphColor);
    }

    const float w = static_cast<float>(img.width);
    const float h = static_cast<float>(img.height);
    // From here on both font paths are handled alike. An empty text leaves the picture at 0 x 0,
    // so the content size is then just the given dimensions, or zero.
    const Size box(dimensions_.width > 0.f ? dimensions_.width : w, dimensions_.height > 0.f ? dimensions_.height : h);
    setContentSize(box);
    // LEFT and BOTTOM keep offset 0, as y points up. A text of 80 x 20 in a box of 200 x 50 gets x
    // = 60 when centred and x = 120 at the right; y is 30 at the top and 15 when centred. A text
    // larger than its box gives negative offsets and sticks out, as nothing is clipped here.
    float x = 0.f, y = 0.f;
    if (hAlign_ == TextHAlignment::CENTER) x = (box.width - w) * 0.5f;
    if (hAlign_ == TextHAlignment::RIGHT) x = box.width - w;
    if (vAlign_ == TextVAlignment::TOP) y = box.height - h;
    if (vAlign_ == TextVAlignment::CENTER) y = (box.height - h) * 0.5f;
    textOrigin_ = Vec2(x, y);
    if (img.width > 0 && img.height > 0) {
        texture_ = Texture2D::createWithPixels(img.width, img.height, img.rgba.data());
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_) return;
    Color3B tint = getDisplayedColor();
    // Multiplies the node's opacity by the text colour's alpha, which render left out of the
    // glyphs: 128 and 128 give 128 * 128 / 255 = 64.
    uint8_t opacity = static_cast<uint8_t>(getDisplayedOpacity() * textColor_.a / 255);
    const Color4B color = vertexColor(tint, opacity, blend_);
    const float x0 = textOrigin_.x, y0 = textOrigin_.y;
    // The quad has the size of the texture, not of the content box, at one texture pixel per node
    // unit, so given dimensions move the text without stretching it.
    const float x1 = x0 + static_cast<float>(texture_->getPixelsWide());
    const float y1 = y0 + static_cast<float>(texture_->getPixelsHigh());
    std::vector<V2F_C4B_T2F> out;
    appendQuad(out, transform, x0, y0, x1, y1, 0.f, 0.f, 1.f, 1.f, color);
    if (!renderer.cannotChangeAPixel(blend_, out))
        renderer.drawTriangles(texture_.get(), blend_, PrimitiveMode::Triangles, out);
}

std::string Label::getDescription() const {
    return format("<Label | Tag = %d, Label = '%s'>", getTag(), text_.c_str());
}

}  // namespace engine
