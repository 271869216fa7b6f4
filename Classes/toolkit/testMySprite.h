// A hopping critter of the board's background (and of the test scene): an
// animated picture on a body node that hops between places for ever.
//
// Two moving modes take turns: off-screen runs (runnerHops > 0), in which the
// critter jumps to a point just off the left (-120) or right (600) side of the
// screen, and waypoint hops (runnerHops == 0) between the twelve points of
// critterWaypoints. The last off-screen run deals 6 to 11 waypoint hops
// (waypointHops); the last of those deals 2 to 4 off-screen runs again. A
// critter that starts in waypoint mode (waypointHops 0) stays in it.
//
// Only the body is shown (getMySprite; the caller adds it to a layer); its
// actions call back into this object, so whoever makes a critter keeps it
// alive as long as the body plays. Releasing the critter stops the body.
#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Types.h"

class qavSprite;

namespace engine {
class Sprite;
}

class testMySprite : public engine::Layer {
public:
    static constexpr int kPictureTag = 10;    // the picture, a child of the body
    static constexpr int kAnimationTag = 99;  // the picture's frame animation
    static constexpr int kWaypointCount = 12;
    static const engine::Vec2 critterWaypoints[kWaypointCount];

    // A critter of kind 0..2 (autoreleased), already hopping.
    static testMySprite* create(int kind);
    testMySprite();
    ~testMySprite() override;

    using engine::Layer::init;
    bool init(int kind);
    // Picks the next hop and starts it; the end of the hop calls it again.
    void setMove();
    // The picture's three frames at `seconds` each, looping.
    void setDelay(float seconds);
    // The body: the node to show.
    qavSprite* getMySprite() const { return critterBody.get(); }
    void updates(float dt);

    engine::RefPtr<qavSprite> critterBody;
    engine::Sprite* picture = nullptr;  // child of critterBody, tag 10
    int critterKind = 0;
    float hopDuration = 0.f;  // seconds of the running hop
    int waypointHops = 0;     // waypoint hops left before the next runs
    int runnerHops = 0;       // off-screen runs left
    engine::Vec2 hopTarget;   // where the running hop lands
};
