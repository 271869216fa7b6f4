// Text nodes: the digit-atlas label (characters cut from an image strip) and
// the system-font label (text rasterised through SDL2_ttf).
//
// LabelAtlas: each character c takes the strip cell c - startChar, cells laid
// out row-major (columns = strip width / cell width, rows counted from the
// top). The content size is characters x cell width by cell height; a
// character with no cell in the strip keeps its place and draws nothing.
// When the strip picture is missing, the text is drawn in the built-in bitmap
// font at the cell size instead (logged once per strip). Anchor (0, 0).
//
// Label: content size from the font's measurement of the text (or the given
// dimensions, the text aligned inside them). A font name that is a readable
// .ttf or .otf file (as given or in the asset tree) is that font; any other
// name stands for the installed default font. When no font can be opened the
// built-in bitmap font is used (logged). The text is rasterised into a texture when it or its look
// changes and drawn as one quad. Anchor (0.5, 0.5).
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class LabelAtlas : public Node {
public:
    LabelAtlas() = default;  // use create()
    ~LabelAtlas() override;

    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startCharMap);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    // The strip, or null when it could not be loaded.
    Texture2D* getTexture() const { return strip_.get(); }
    // True when the strip is missing and the built-in font draws the text.
    bool isUsingFallbackFont() const { return strip_ == nullptr; }
    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        blendSet_ = true;
    }
    BlendFunc getBlendFunc() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

private:
    void updateFallback();

    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = '0';
    RefPtr<Texture2D> strip_;
    RefPtr<Texture2D> fallback_;  // the text in the built-in font (missing strip)
    BlendFunc blend_;
    bool blendSet_ = false;
};

class Label : public Node {
public:
    Label() = default;  // use one of the create functions
    ~Label() override;

    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* create();
    bool init() override;
    bool initWithFont(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                      TextHAlignment hAlign, TextVAlignment vAlign);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    // The colour of the glyphs (the node colour tints it further).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // An outline of outlineSize pixels around the glyphs (TrueType fonts only).
    void enableOutline(const Color4B& color, int outlineSize = 1);
    void disableOutline();
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlign) { setHorizontalAlignment(hAlign); }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The rasterised text (null for an empty text).
    Texture2D* getTexture() const { return texture_.get(); }
    bool isUsingBuiltInFont() const { return builtIn_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_;
    Color4B outlineColor_;
    int outlineSize_ = 0;
    bool builtIn_ = false;
    bool ready_ = false;
    RefPtr<Texture2D> texture_;
    Vec2 textOrigin_;  // bottom-left of the text quad in node space
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
