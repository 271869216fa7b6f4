/*
 * Passes each lifecycle call on to the stencil beside the Node base's own, and clips by wrapping
 * the base's visit in a mask pass. Entering calls run the base first and the stencil second, while
 * the two exit calls run in the reverse order. Every use of stencil_ allows for null, so a node
 * without one behaves like a plain Node.
 */
#include "engine/ClippingNode.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAndInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAndInit<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    // Destroyed while its stencil still runs, the node ends that run here, since the reference may
    // be held elsewhere too.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    const RefPtr<Node> old = stencil_;  // kept until it has left
    stencil_ = stencil;
    if (old && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    // A stencil set on a running node has missed both enter calls, so it gets them now; otherwise
    // it waits for this node's own onEnter.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parent) {
    if (!isVisible()) return;
    if (!stencil_) {
        // Nothing to clip against: the children are drawn as they are
        // (inverted: nothing is covered, so everything shows too).
        Node::visit(renderer, parent);
        return;
    }
    AffineTransform world = getNodeToParentTransform().then(parent);
    // Both early returns come before this push, so it is always matched by popStencil at the end.
    renderer.pushStencil(alphaThreshold_, inverted_);
    renderer.beginMaskDrawing();
    stencil_->visit(renderer, world);
    renderer.endMaskDrawing();
    renderer.endStencilMask();
    // The base gets parent, not world, just as in the branch without a stencil; world serves the
    // stencil's drawing alone.
    Node::visit(renderer, parent);
    renderer.popStencil();
}

std::string ClippingNode::getDescription() const { return format("<ClippingNode | Tag = %d>", getTag()); }

}  // namespace engine
