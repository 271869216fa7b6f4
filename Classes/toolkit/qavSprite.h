// The board's ball sprite: an engine sprite that also carries the state of
// one ball (kind, flight, walker marks, pop countdown, special marks and its
// place on the board). Every grid ball, ready ball, shot and falling ball is
// one of these.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Types.h"

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

class qavSprite : public engine::Sprite {
public:
    // A rectangle of a picture; null when the picture cannot be loaded.
    static qavSprite* create(const std::string& file, const engine::Rect& rect);
    // The whole picture (the engine's placeholder when it is missing).
    static qavSprite* create(const std::string& file);
    // No texture (the critters' body).
    static qavSprite* create();
    static qavSprite* createWithTexture(engine::Texture2D* texture);
    static qavSprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated = false);
    static qavSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    // Null (and "Invalid spriteFrameName: <name>" in the log) for a name the cache lacks.
    static qavSprite* createWithSpriteFrameName(const std::string& name);

    // Keeps (x, y) in boardX/boardY, then places the node like setPosition.
    virtual void setPositionSprite(float x, float y);
    // Popped, or counting down to its pop.
    bool isDead() const;
    // Starts the pop: popCountdown = n, popped = 1.
    void dead(int n);
    // Copies the node position into lastPosition.
    void updateOldPosition();

    std::string getDescription() const override;

    // --- ball state ------------------------------------------------------
    engine::Vec2 lastPosition;        // copied by updateOldPosition
    int spinStep = 0;                 // degrees per tick of a falling ball
    engine::Vec2 shotVelocity;        // displacement per tick of a shot
    float shotHeading = 0.f;          // flight direction of a shot, degrees
    int BallType = 0;                 // kind of the ball
    unsigned char visitMark = 0;      // colour-fill walker mark
    unsigned char anchorMark = 0;     // held by an anchor
    unsigned char shakeMark = 0;      // knock walker mark
    unsigned char popped = 0;         // the pop has started
    int holderKind = 0;               // big-animal holder: 0 none, 1, 2
    int bigType = 0;                  // 0 plain; 1.. ring cell (code + 1); 91.. centre (code + 91)
    int popCountdown = 0;             // ticks before a popping ball goes; 0 not counting
    unsigned char holdsAnimal = 0;    // an animal sits in this ball
    unsigned char minusFiveMark = 0;  // popping it costs five shots
    unsigned char topRowMark = 0;     // marked top-row ball of level mode 3
    unsigned char smokeCover = 0;     // covered by smoke
    int vortexHits = 0;               // shots a vortex can still swallow
    int scoreValue = 0;               // points when it pops
    float boardX = 0.f;               // position on the board layer, kept by setPositionSprite
    float boardY = 0.f;
    int matchColour = 0;  // colour carried through a flood fill

    qavSprite() = default;
};
