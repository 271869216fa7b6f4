// One ball of the earlier board: a plain record (not a node) holding the
// ball's kind, its place and motion, and a handle on its picture.
//
// The earlier board keeps 600 of them in a table that outlives its scenes
// (inGame.h); a record is free (cell -1, not active, still) until the board
// places a ball in it. Motion is per tick (the board's 0.01 s play tick): a
// velocity and its change, the short nudge of a neighbour of a landing, the
// fall with its one bounce on the floor, and the pop countdowns.
#pragma once

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace engine {
class Action;
}  // namespace engine

class bubble {
public:
    // Drawn size of a ball (its picture is an 80-pixel cell of the ball sheet).
    static constexpr float ballSize = 42.5f;
    static constexpr const char* sheet = "pop/bubble_0.png";
    // Where a shot starts.
    static constexpr float launcherX = 245.f;
    static constexpr float launcherY = 85.f;
    // The floor a falling ball bounces on.
    static constexpr float floorY = 120.f;

    bubble();
    ~bubble();

    // The picture and motion of a ball of kind `type`; does not add the
    // picture to the scene and leaves cell, active and still alone.
    void initBubble(int type, float vx, float vy, bool atLauncher);
    void setBubblePoint(float x, float y);
    engine::Sprite* getSprite() const { return sprite.get(); }
    void initFinish();
    // Frees the record: no cell, not active, still, and every motion and
    // countdown back to zero, so a record freed mid-pop or mid-bounce comes
    // back as a plain ball. The picture handle is let go (not removed).
    void clean();
    // When active: frees the record and takes its picture off the scene.
    void hitOver();
    // Drops the ball (it leaves its cell; the record stays active while it falls).
    void hitDown(float h);
    void hitDown_score(float h, int points);
    void bubbleAttackMove(int n, int direction);
    void setMoveDown(float d);
    void updateSprite();
    void setType(int t);
    void reSetType(int t);
    engine::Action* setState(int n);
    // Lets go of the picture handle only (the board's scene is going away).
    void dropSprite() { sprite.reset(); }

    // The 80 x 80 cell of kind t in the ball sheet (kinds the sheet has no
    // cell for show the plain-ball cell 14).
    static engine::Rect ballRect(int t);
    // A picture of kind t at the board's ball scale, centred.
    static engine::Sprite* ballPicture(int t);

    unsigned char active = 0;
    unsigned char still = 1;
    int type = 0;
    float x = 0.f, y = 0.f;
    float vx = 0.f, vy = 0.f;
    float ax = 0.f, ay = 0.f;
    int lifeTicks = 0;
    int cell = -1;
    engine::RefPtr<engine::Sprite> sprite;
    int subValue = 0;
    float nudgeDx = 0.f, nudgeDy = 0.f;
    float nudgeDdx = 0.f, nudgeDdy = 0.f;
    float nudgeTicks = 0.f;
    unsigned char falling = 0;
    int bounceTicks = 0;
    int fallScore = 0;

private:
    void resetMotion();
    // What the nudge under way has moved the ball so far.
    float nudgeShiftX = 0.f, nudgeShiftY = 0.f;
};
