/*
 * Collects the quads of the sprites below a node into one vertex list and draws it with a single
 * call. The add functions first pass the child through acceptChild, which refuses non-sprites and
 * sets the sprite's back pointer; the remove functions and the destructor clear that pointer.
 * visit gathers with collect instead of calling the children's own draw, so the clearing of dirty
 * flags has to happen there.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode() = default;

// A child can outlive the node through another reference, so its back pointer must not stay.
SpriteBatchNode::~SpriteBatchNode() {
    for (Node* child : children_) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    }
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    auto* b = new SpriteBatchNode();
    return autoreleasedOrNull(b, b->initWithFile(file, capacity));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* b = new SpriteBatchNode();
    return autoreleasedOrNull(b, b->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!Node::init()) return false;
    capacity_ = capacity <= 0 ? kDefaultCapacity : capacity;
    setTexture(texture);
    vertices_.reserve(static_cast<size_t>(capacity_) * 6);
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& file, int capacity) {
    return initWithTexture(rt().textures().addImage(file), capacity);
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    texture_ = texture;
    blend_ = texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                         : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

bool SpriteBatchNode::acceptChild(Node* child) {
    auto* s = dynamic_cast<Sprite*>(child);
    if (!s) {
        logAssert(false, "SpriteBatchNode only supports Sprites as children");
        return false;
    }
    s->setBatchNode(this);
    // The child is not in children_ yet, hence the + 1.
    reserveFor(children_.size() + 1);
    return true;
}

// Growth from the default runs 29, 40, 54 and so on: (29 + 1) * 4 / 3 = 40. The + 1 matters for a
// capacity of 1, which would otherwise stay 1 and loop forever.
void SpriteBatchNode::reserveFor(size_t quads) {
    // The atlas grows by a third when full, as a quad atlas does.
    while (static_cast<size_t>(capacity_) < quads) capacity_ = (capacity_ + 1) * 4 / 3;
}

void SpriteBatchNode::addChild(Node* child) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int localZ) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child, localZ);
}

void SpriteBatchNode::addChild(Node* child, int localZ, int tag) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child, localZ, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZ, const std::string& name) {
    if (!child || !acceptChild(child)) return;
    Node::addChild(child, localZ, name);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (auto* s = dynamic_cast<Sprite*>(child)) {
        // Checked before the base class unlinks the child; a sprite under another parent keeps its
        // pointer.
        if (s->getParent() == this) s->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : children_) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

// Emits children with negative z, then the node itself, then the rest, which relies on
// sortedChildren being in ascending z. Texture coordinates come from each sprite's own texture
// while the batch's is drawn with, so both need the same layout. An invisible node drops its whole
// branch.
void SpriteBatchNode::collect(Renderer& renderer, Node* node, const AffineTransform& parent, const Rect& visible,
                              std::vector<V2F_C4B_T2F>& out) {
    if (!node->isVisible()) return;
    const AffineTransform t = node->getNodeToParentTransform().then(parent);
    std::vector<Node*> kids = node->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(renderer, kids[i], t, visible, out);
    if (auto* s = dynamic_cast<Sprite*>(node)) {
        // Kept as an index because appending may move the buffer.
        const size_t before = out.size();
        // A quad that cannot change a pixel is left out of the batch.
        if (s->appendWorldQuad(t, visible, out) &&
            renderer.cannotChangeAPixel(blend_, out.data() + before, out.size() - before))
            out.resize(before);
        // Sprite::draw is not called for batched sprites, so their flags are cleared here.
        s->setDirtyRecursively(false);
    }
    for (; i < kids.size(); ++i) collect(renderer, kids[i], t, visible, out);
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parent) {
    if (!isVisible()) return;
    const AffineTransform t = getNodeToParentTransform().then(parent);
    vertices_.clear();
    const Rect visible = renderer.visibleRect();
    for (Node* child : sortedChildren()) collect(renderer, child, t, visible, vertices_);
    if (!vertices_.empty()) renderer.drawTriangles(texture_.get(), blend_, PrimitiveMode::Triangles, vertices_);
}

std::string SpriteBatchNode::getDescription() const { return format("<SpriteBatchNode | tag = %d>", getTag()); }

}  // namespace engine
