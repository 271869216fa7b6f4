// A sprite batch node that takes only ball sprites (qavSprite) as children
// and draws them through one texture. Capacity 0 means the default of 29.
#pragma once

#include <string>

#include "engine/SpriteBatchNode.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

class qavSpriteBatchNode : public engine::SpriteBatchNode {
public:
    static qavSpriteBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);
    static qavSpriteBatchNode* createWithTexture(engine::Texture2D* texture, int capacity = kDefaultCapacity);

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZ) override;
    void addChild(engine::Node* child, int localZ, int tag) override;
    void addChild(engine::Node* child, int localZ, const std::string& name) override;

    std::string getDescription() const override;

    qavSpriteBatchNode() = default;

private:
    // Logs and refuses anything that is not a ball sprite.
    bool isBall(engine::Node* child) const;
};
