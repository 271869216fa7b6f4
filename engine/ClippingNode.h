// A node that draws its children only where its stencil node draws (or, when
// inverted, everywhere but there).
//
// The stencil is not a child: it is never hit-tested and never listed among
// the children, but it enters, leaves and is cleaned up with the clipping
// node, so actions run on it as on any node in the scene. It is drawn with the
// clipping node's transform, as if it were a child at z 0.
//
// Alpha threshold: only stencil pixels whose alpha is above it mark the mask.
// 1 (the default) marks the whole quad of every stencil primitive; 0 keeps
// every pixel that is not fully transparent.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ClippingNode() = default;  // use create()
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer& renderer, const AffineTransform& parent) override;
    std::string getDescription() const override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace engine
