/*
 * Builds sprites from a texture, a picture file or a sheet frame, and turns them into textured
 * triangles. The create functions end in the three-argument initWithTexture, which resets the
 * sprite and sets its texture and rectangle. Later changes keep rect_, the content size and
 * offsetPosition_ in step. The quad is not cached: getLocalQuad works it out from those fields at
 * each call, and appendWorldQuad transforms and culls it for draw and for a batch node alike.
 */
#include "engine/Sprite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SpriteFrame.h"

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithSpriteFrameName(name));
}

// --- init paths ---------------------------------------------------------------

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) {
        logAssert(false, "Invalid filename for sprite");
        return false;
    }
    Texture2D* t = rt().textures().addImage(file);
    return t && initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    if (file.empty()) {
        logAssert(false, "Invalid filename for sprite");
        return false;
    }
    // A null result fails the init here. The rectangle overload of initWithTexture would accept it
    // and leave a sprite with a size but no picture.
    Texture2D* t = rt().textures().addImageOrNull(file);
    return t && initWithTexture(t, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // The texture's own size becomes the rectangle, so null is refused. The overloads that take a
    // rectangle let null through, which init() relies on for its empty sprite.
    if (!texture) {
        logAssert(false, "Invalid texture for sprite");
        return false;
    }
    return initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// The offset is zeroed before setTextureRect, because updateOffsetPosition reads it there.
// setAnchorPoint and setTextureRect both mark the sprite dirty, so the flags are cleared only
// after them.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    flippedX_ = flippedY_ = false;
    unflippedOffsetFromCenter_ = Vec2::ZERO;
    frame_.reset();
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    batchNode_ = nullptr;
    dirty_ = recursiveDirty_ = false;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logAssert(false, "Invalid spriteFrame for sprite");
        return false;
    }
    // This must come before setSpriteFrame: it clears frame_ and the trim offset and sets the
    // content size to the trimmed rectangle. setSpriteFrame then puts in the frame's offset and
    // untrimmed size.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (name.empty()) {
        logAssert(false, "Invalid spriteFrameName");
        return false;
    }
    SpriteFrame* frame = rt().spriteFrames().getSpriteFrameByName(name);
    if (!frame) {
        logAssert(false, "Invalid spriteFrameName: %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// --- texture and rectangle --------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
    if (texture_.get() != texture) texture_ = texture;
    updateBlendFunc();
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* t = rt().textures().addImage(file);
    setTexture(t);
    unflippedOffsetFromCenter_ = Vec2::ZERO;
    Rect r;
    if (t) r.size = t->getContentSize();
    setTextureRect(r);
}

void Sprite::updateBlendFunc() {
    if (blendSetByCaller_) return;
    blend_ = texture_ && texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                           : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The rectangle's size is that of the visible part seen upright, even when it is stored turned.
// Both sizes must be set before updateOffsetPosition, which works from their difference.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rectRotated_ = rotated;
    rect_ = rect;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
    markDirtyRecursively();
}

// Centres the trimmed rectangle in the content box, then shifts it by the trim offset, mirrored
// for each flip. With content 100 x 80, rectangle 60 x 50 and offset (3, -2), the result is (3 +
// 20, -2 + 15) = (23, 13); flipped in x it is (-3 + 20, 13) = (17, 13).
void Sprite::updateOffsetPosition() {
    Vec2 rel = unflippedOffsetFromCenter_;
    if (flippedX_) rel.x = -rel.x;
    if (flippedY_) rel.y = -rel.y;
    offsetPosition_.x = rel.x + (contentSize_.width - rect_.size.width) / 2;
    offsetPosition_.y = rel.y + (contentSize_.height - rect_.size.height) / 2;
}

// --- frames -----------------------------------------------------------------

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holds the frame through the virtual calls below, until frame_ takes its own reference.
    RefPtr<SpriteFrame> keep(frame);
    unflippedOffsetFromCenter_ = frame->getOffset();
    if (frame->getTexture() != texture_.get()) setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    frame_ = frame;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = rt().spriteFrames().getSpriteFrameByName(frameName);
    if (!f) {
        logAssert(false, "Invalid spriteFrameName: %s", frameName.c_str());
        return;
    }
    setSpriteFrame(f);
}

// frame_ can be out of date after a direct setTexture or setTextureRect, so it is returned only
// while it still describes what is shown. A frame built here is not stored, so another call builds
// another one.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (frame_ && isFrameDisplayed(frame_.get())) return frame_.get();
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, unflippedOffsetFromCenter_,
                                          contentSize_);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->getOffset() == unflippedOffsetFromCenter_ && frame->isRotated() == rectRotated_;
}

// --- flips and dirty flags ------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateOffsetPosition();
    markDirtyRecursively();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateOffsetPosition();
    markDirtyRecursively();
}

void Sprite::setDirtyRecursively(bool dirty) {
    recursiveDirty_ = dirty;
    setDirty(dirty);
    for (Node* child : children_) {
        // Only sprite children are followed; a plain node in between ends the walk on its branch.
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setDirtyRecursively(dirty);
    }
}

void Sprite::markDirtyRecursively() {
    // A set flag means the children were marked already, so several changes between two draws walk
    // the tree once.
    if (!recursiveDirty_) setDirtyRecursively(true);
}

void Sprite::setPosition(const Vec2& pos) {
    // The base class stores the value, then the sprite is marked. The setters from here to
    // setVisible follow this pattern and, unlike the flips, do not first compare with the old
    // value.
    Node::setPosition(pos);
    markDirtyRecursively();
}

void Sprite::setRotation(float degrees) {
    Node::setRotation(degrees);
    markDirtyRecursively();
}

void Sprite::setScale(float s) {
    Node::setScale(s);
    markDirtyRecursively();
}

void Sprite::setScale(float sx, float sy) {
    Node::setScale(sx, sy);
    markDirtyRecursively();
}

void Sprite::setScaleX(float sx) {
    Node::setScaleX(sx);
    markDirtyRecursively();
}

void Sprite::setScaleY(float sy) {
    Node::setScaleY(sy);
    markDirtyRecursively();
}

void Sprite::setSkewX(float degrees) {
    Node::setSkewX(degrees);
    markDirtyRecursively();
}

void Sprite::setSkewY(float degrees) {
    Node::setSkewY(degrees);
    markDirtyRecursively();
}

void Sprite::setAnchorPoint(const Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    markDirtyRecursively();
}

void Sprite::setIgnoreAnchorPointForPosition(bool ignore) {
    Node::setIgnoreAnchorPointForPosition(ignore);
    markDirtyRecursively();
}

void Sprite::setVisible(bool visible) {
    Node::setVisible(visible);
    markDirtyRecursively();
}

// --- drawing ----------------------------------------------------------------------

Quad Sprite::getLocalQuad() const {
    Quad q;
    const float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    q.bl.pos = Vec2(x1, y1);
    q.br.pos = Vec2(x2, y1);
    q.tl.pos = Vec2(x1, y2);
    q.tr.pos = Vec2(x2, y2);

    if (texture_ && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        const float W = static_cast<float>(texture_->getPixelsWide());
        const float H = static_cast<float>(texture_->getPixelsHigh());
        // v = 0 is the image's top row.
        if (rectRotated_) {
            // Stored turned 90 degrees clockwise: the picture's left edge runs
            // along the top of its place in the texture.
            const float left = rect_.origin.x / W, right = (rect_.origin.x + rect_.size.height) / W;
            // The turned picture takes up its height across and its width down the texture. A 30 x
            // 50 rectangle at (10, 20) in a 100 x 200 texture gives u from 0.1 to 0.6 and v from
            // 0.1 to 0.25.
            const float top = rect_.origin.y / H, bottom = (rect_.origin.y + rect_.size.width) / H;
            q.bl.u = left, q.bl.v = top;
            q.tl.u = right, q.tl.v = top;
            q.br.u = left, q.br.v = bottom;
            q.tr.u = right, q.tr.v = bottom;
        } else {
            const float left = rect_.origin.x / W, right = (rect_.origin.x + rect_.size.width) / W;
            const float top = rect_.origin.y / H, bottom = (rect_.origin.y + rect_.size.height) / H;
            q.tl.u = left, q.tl.v = top;
            q.bl.u = left, q.bl.v = bottom;
            q.tr.u = right, q.tr.v = top;
            q.br.u = right, q.br.v = bottom;
        }
        // A flip leaves the corner positions alone and trades the texture corners. Both u and v
        // are swapped because in a rotated frame the left and right corners differ in v, not in u.
        if (flippedX_) {
            std::swap(q.tl.u, q.tr.u), std::swap(q.tl.v, q.tr.v);
            std::swap(q.bl.u, q.br.u), std::swap(q.bl.v, q.br.v);
        }
        if (flippedY_) {
            std::swap(q.tl.u, q.bl.u), std::swap(q.tl.v, q.bl.v);
            std::swap(q.tr.u, q.br.u), std::swap(q.tr.v, q.br.v);
        }
    }

    const Color3B& c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    Color4B col(c.r, c.g, c.b, a);
    // The products are computed as int, so they do not overflow, and the division drops the
    // fraction: 200 at opacity 128 gives 25600 / 255 = 100.
    if (texture_ && texture_->hasPremultipliedAlpha()) {
        col.r = static_cast<uint8_t>(c.r * a / 255);
        col.g = static_cast<uint8_t>(c.g * a / 255);
        col.b = static_cast<uint8_t>(c.b * a / 255);
    }
    q.tl.color = q.bl.color = q.tr.color = q.br.color = col;
    return q;
}

bool Sprite::appendWorldQuad(const AffineTransform& t, const Rect& visible, std::vector<V2F_C4B_T2F>& out) const {
    if (rect_.size.width <= 0.f || rect_.size.height <= 0.f) return false;
    Quad q = getLocalQuad();
    q.tl.pos = t.apply(q.tl.pos);
    q.bl.pos = t.apply(q.bl.pos);
    q.tr.pos = t.apply(q.tr.pos);
    q.br.pos = t.apply(q.br.pos);
    // The test uses the box around the transformed corners, so a turned quad may be kept although
    // it misses the view. A quad that just touches the edge is kept as well.
    const float minX = std::min({q.tl.pos.x, q.bl.pos.x, q.tr.pos.x, q.br.pos.x});
    const float maxX = std::max({q.tl.pos.x, q.bl.pos.x, q.tr.pos.x, q.br.pos.x});
    const float minY = std::min({q.tl.pos.y, q.bl.pos.y, q.tr.pos.y, q.br.pos.y});
    const float maxY = std::max({q.tl.pos.y, q.bl.pos.y, q.tr.pos.y, q.br.pos.y});
    if (maxX < visible.getMinX() || minX > visible.getMaxX() || maxY < visible.getMinY() || minY > visible.getMaxY())
        return false;
    // Two triangles share the edge from bl to tr, which makes six vertices per quad. They go
    // behind what out already holds, as a batch needs.
    out.insert(out.end(), {q.tl, q.bl, q.tr, q.tr, q.bl, q.br});
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    // One buffer for every sprite's quad (drawing is single-threaded).
    static std::vector<V2F_C4B_T2F> verts;
    verts.clear();
    if (appendWorldQuad(transform, renderer.visibleRect(), verts) && !renderer.cannotChangeAPixel(blend_, verts))
        renderer.drawTriangles(texture_.get(), blend_, PrimitiveMode::Triangles, verts);
    // The flags are cleared even if nothing was drawn, and for this sprite alone; sprite children
    // clear theirs in their own draw.
    dirty_ = recursiveDirty_ = false;
}

std::string Sprite::getDescription() const {
    return format("<Sprite | Tag = %d, TextureID = %d>", getTag(),
                  texture_ ? static_cast<int>(texture_->getName()) : 0);
}

}  // namespace engine
