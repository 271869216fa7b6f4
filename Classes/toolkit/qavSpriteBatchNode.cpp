/*
 * Guards a sprite batch so that only ball sprites enter it. Each addChild overload passes its
 * child through isBall and calls the engine's version only when that agrees, so the four overrides
 * have to keep the same check. A refused child is dropped without an error value, and the caller
 * still has a node with no new parent.
 */
#include "Classes/toolkit/qavSpriteBatchNode.h"

#include <cstdio>

#include "Classes/toolkit/qavSprite.h"
#include "engine/Log.h"
#include "engine/Ref.h"

qavSpriteBatchNode* qavSpriteBatchNode::create(const std::string& file, int capacity) {
    auto* b = new qavSpriteBatchNode();
    return engine::autoreleasedOrNull(b, b->initWithFile(file, capacity));
}

qavSpriteBatchNode* qavSpriteBatchNode::createWithTexture(engine::Texture2D* texture, int capacity) {
    auto* b = new qavSpriteBatchNode();
    return engine::autoreleasedOrNull(b, b->initWithTexture(texture, capacity));
}

// Null is refused silently, while a node of another class is also logged. The dynamic_cast accepts
// classes derived from qavSprite too.
bool qavSpriteBatchNode::isBall(engine::Node* child) const {
    if (!child) return false;
    if (!dynamic_cast<qavSprite*>(child)) {
        engine::logAssert(false, "qavSpriteBatchNode only supports qavSprites as children");
        return false;
    }
    return true;
}

void qavSpriteBatchNode::addChild(engine::Node* child) {
    if (isBall(child)) SpriteBatchNode::addChild(child);
}

void qavSpriteBatchNode::addChild(engine::Node* child, int localZ) {
    if (isBall(child)) SpriteBatchNode::addChild(child, localZ);
}

void qavSpriteBatchNode::addChild(engine::Node* child, int localZ, int tag) {
    if (isBall(child)) SpriteBatchNode::addChild(child, localZ, tag);
}

void qavSpriteBatchNode::addChild(engine::Node* child, int localZ, const std::string& name) {
    if (isBall(child)) SpriteBatchNode::addChild(child, localZ, name);
}

std::string qavSpriteBatchNode::getDescription() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "<qavSpriteBatchNode | tag = %d>", getTag());
    return buf;
}
