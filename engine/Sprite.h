// The sprite: a node drawn as one textured quad.
//
// Texture rectangles are in pixels with the origin at the image's top-left
// corner and y going down (ball cell (c, r) of an 80-pixel grid is
// Rect(80c, 80r, 80, 80)). The content size is the whole image's size for a
// sprite of a file, the rectangle's size for a sprite of a rectangle, and the
// untrimmed (original) size for a sprite of a sheet frame.
//
// Blending: our pictures are loaded with straight alpha, so a sprite starts
// with SRC_ALPHA / ONE_MINUS_SRC_ALPHA; a texture marked premultiplied starts
// with ONE / ONE_MINUS_SRC_ALPHA and gets its colour multiplied by opacity.
//
// Dirty flags: every change of position, rotation, scale, skew, anchor,
// visibility, flips or texture rectangle marks the sprite and, once, its
// sprite children dirty (a sprite that is already recursively dirty is not
// marked again); drawing clears the flags.
//
// The game subclasses Sprite (its ball sprite): the position path is virtual
// (Node::setPosition), and the init paths below are protected so that a
// subclass's own create functions can use them.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame;
class SpriteBatchNode;

class Sprite : public Node {
public:
    // An empty sprite: no texture, 0 x 0, draws nothing.
    static Sprite* create();
    // The whole picture (a placeholder when the file is missing).
    static Sprite* create(const std::string& file);
    // A rectangle of a picture; null when the picture cannot be loaded.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A cached sheet frame; a name the cache does not hold logs
    // "Invalid spriteFrameName: <name>" through the assertion log and yields null.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    // --- texture ----------------------------------------------------------
    virtual void setTexture(Texture2D* texture);
    // The whole picture of a file (placeholder when missing).
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }

    // Shows a rectangle of the texture; the content size becomes its size.
    // A zero-sized rectangle draws nothing.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the quad sits inside the content box (trimmed frames, flips).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // --- frames -----------------------------------------------------------
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame shown now (the one set, or a new one describing the texture rectangle).
    SpriteFrame* getSpriteFrame() const;
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;

    // --- look -------------------------------------------------------------
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // A blend function set here stays when the texture changes later.
    virtual void setBlendFunc(const BlendFunc& blendFunc) {
        blend_ = blendFunc;
        blendSetByCaller_ = true;
    }
    virtual const BlendFunc& getBlendFunc() const { return blend_; }

    // --- dirty flags ------------------------------------------------------
    virtual void setDirty(bool dirty) { dirty_ = dirty; }
    virtual bool isDirty() const { return dirty_; }
    virtual void setDirtyRecursively(bool dirty);
    bool isRecursiveDirty() const { return recursiveDirty_; }

    // --- batching ---------------------------------------------------------
    SpriteBatchNode* getBatchNode() const { return batchNode_; }
    virtual void setBatchNode(SpriteBatchNode* batch) { batchNode_ = batch; }

    // The quad in node space (vertex positions, texture coordinates, colour).
    Quad getLocalQuad() const;
    // Appends the two triangles of the quad under `transform` (node to world);
    // false (nothing appended) when the quad is empty or outside `visible`.
    bool appendWorldQuad(const AffineTransform& transform, const Rect& visible, std::vector<V2F_C4B_T2F>& out) const;

    // --- node overrides ---------------------------------------------------
    using Node::setPosition;
    void setPosition(const Vec2& pos) override;
    void setRotation(float degrees) override;
    void setScale(float s) override;
    void setScale(float sx, float sy) override;
    void setScaleX(float sx) override;
    void setScaleY(float sy) override;
    void setSkewX(float degrees) override;
    void setSkewY(float degrees) override;
    void setAnchorPoint(const Vec2& anchor) override;
    void setIgnoreAnchorPointForPosition(bool ignore) override;
    void setVisible(bool visible) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    std::string getDescription() const override;

    bool init() override;

protected:
    Sprite();
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Marks this sprite and its sprite children dirty unless already marked.
    void markDirtyRecursively();
    void updateBlendFunc();
    void updateOffsetPosition();

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffsetFromCenter_;
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool blendSetByCaller_ = false;
    bool dirty_ = false;
    bool recursiveDirty_ = false;
    SpriteBatchNode* batchNode_ = nullptr;
};

}  // namespace engine
