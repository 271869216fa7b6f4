// A node that draws its sprite children through one texture in one batch.
//
// Only sprites may be children (anything else is refused with an assertion
// log). Every descendant sprite is drawn with the batch node's texture and
// blend function, in the usual drawing order, as one list of triangles.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 29;

    // A batch over a picture file (placeholder when missing); capacity 0 means 29.
    static SpriteBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return texture_.get(); }
    virtual void setTexture(Texture2D* texture);
    virtual void setBlendFunc(const BlendFunc& blendFunc) { blend_ = blendFunc; }
    virtual const BlendFunc& getBlendFunc() const { return blend_; }
    // Quads the atlas holds room for (grows as sprites are added).
    int getCapacity() const { return capacity_; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZ) override;
    void addChild(Node* child, int localZ, int tag) override;
    void addChild(Node* child, int localZ, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer& renderer, const AffineTransform& parent) override;
    std::string getDescription() const override;

protected:
    SpriteBatchNode();
    virtual bool initWithTexture(Texture2D* texture, int capacity);
    virtual bool initWithFile(const std::string& file, int capacity);
    bool acceptChild(Node* child);
    void collect(Renderer& renderer, Node* node, const AffineTransform& parent, const Rect& visible,
                 std::vector<V2F_C4B_T2F>& out);
    void reserveFor(size_t quads);

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    int capacity_ = kDefaultCapacity;
    std::vector<V2F_C4B_T2F> vertices_;
};

}  // namespace engine
