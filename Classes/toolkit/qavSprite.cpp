/*
 * Builds ball sprites and keeps the state that the board reads from them. Each factory allocates a
 * sprite, runs the matching engine init and hands both to autoreleasedOrNull, so a failed init
 * reaches the caller as null and a good sprite must be added to a parent or retained to stay
 * alive. The remaining methods only copy or test fields; they start no action and remove no node.
 */
#include "Classes/toolkit/qavSprite.h"

#include <cstdio>

#include "engine/Ref.h"
#include "engine/Texture.h"

qavSprite* qavSprite::create(const std::string& file, const engine::Rect& rect) {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->initWithFile(file, rect));
}

qavSprite* qavSprite::create(const std::string& file) {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->initWithFile(file));
}

qavSprite* qavSprite::create() {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->init());
}

qavSprite* qavSprite::createWithTexture(engine::Texture2D* texture) {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->initWithTexture(texture));
}

qavSprite* qavSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->initWithTexture(texture, rect, rotated));
}

qavSprite* qavSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->initWithSpriteFrame(frame));
}

qavSprite* qavSprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new qavSprite();
    return engine::autoreleasedOrNull(s, s->initWithSpriteFrameName(name));
}

void qavSprite::setPositionSprite(float x, float y) {
    boardX = x;
    boardY = y;
    setPosition(x, y);
}

bool qavSprite::isDead() const { return popped != 0 || popCountdown != 0; }

// dead(0) also makes isDead() true, because popped is set whatever n is. The node itself stays in
// its parent.
void qavSprite::dead(int n) {
    popCountdown = n;
    popped = 1;
}

void qavSprite::updateOldPosition() { lastPosition = getPosition(); }

std::string qavSprite::getDescription() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "<Sprite | Tag = %d, TextureID = %d>", getTag(),
                  texture_ ? static_cast<int>(texture_->getName()) : 0);
    return buf;
}
