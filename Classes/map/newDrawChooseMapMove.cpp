// The level map's navigation: drag and fling with one finger, pinch zoom
// about the fingers' midpoint with two, the per-frame tick (inertia, clamp to
// the map's edges, the push back from an edge when zoomed in) and the glide
// that carries the map to a level node.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Label.h"
#include "engine/Log.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"

namespace {
// Held as int, so H / 5 and H / 10 in updateMove are whole-number divisions.
const int W = newDrawChooseMap::kMapWidth;
const int H = newDrawChooseMap::kMapHeight;
}  // namespace

void newDrawChooseMap::onTouchBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    touchDown = 1;
    // lastTouch is not updated while locked; the flag tells onTouchMoved to take its first
    // position as the baseline.
    if (inputLocked) dragBaselineStale = 1;
    if (inputLocked || touches.empty()) return;
    dragBaselineStale = 0;
    lastTouch = touches.front()->getLocation();
    pinching = touches.size() > 1 ? 1 : 0;
    // Two fingers landing together start a pinch: its baseline is their
    // distance now, not whatever an earlier pinch left.
    if (pinching) {
        const engine::Vec2 a = touches[0]->getLocation();
        const engine::Vec2 b = touches[1]->getLocation();
        lastPinchDistance = tools->getDoublePoint(a.x, a.y, b.x, b.y);
    }
}

void newDrawChooseMap::onTouchMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (inputLocked) return;
    if (touches.size() == 1) {
        // The finger left over from a pinch does not drag, as lastTouch is out of date and the map
        // would jump. The next onTouchBegan with one finger clears pinching.
        if (pinching == 1) return;
        const engine::Vec2 p = touches[0]->getLocation();
        // A finger that went down while the input was locked drags from where
        // it is now, not from a place it left long ago.
        if (dragBaselineStale) {
            lastTouch = p;
            dragBaselineStale = 0;
        }
        // Last minus current, because updateMove subtracts it: a finger going 10 right gives -10,
        // damped to -8, and the map moves 8 right. The map itself is not moved here.
        mapVelocity = lastTouch - p;
        lastTouch = p;
    } else if (touches.size() == 2) {
        const engine::Vec2 a = touches[0]->getLocation();
        const engine::Vec2 b = touches[1]->getLocation();
        // When a second finger joins a drag, the baseline becomes the present distance, so this
        // first event zooms by 0.
        if (pinching != 1) lastPinchDistance = tools->getDoublePoint(a.x, a.y, b.x, b.y);
        pinching = 1;
        const float d = tools->getDoublePoint(a.x, a.y, b.x, b.y);
        // The sum is cut to a whole number and then halved as one: 101 + 204 = 305 gives 152.
        const float px = static_cast<float>(static_cast<int>(std::fabs(a.x + b.x)) / 2);
        const float py = static_cast<float>(static_cast<int>(std::fabs(a.y + b.y)) / 2);
        // Two zoom units for each whole unit of change: 100 to 107.6 gives 14. A change below 1
        // gives 0.
        const int amount = 2 * static_cast<int>(std::fabs(d - lastPinchDistance));
        layerZoom(px, py, lastPinchDistance < d ? 0 : 1, amount);
        lastPinchDistance = d;
    }
}

void newDrawChooseMap::onTouchEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // The velocity is kept, so the map coasts on as a fling, and updateMove may now push it off an
    // edge.
    if (!inputLocked) touchDown = 0;
}

void newDrawChooseMap::onTouchCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {}

// Zooms in for direction 0 and out otherwise, keeping the map point under (px, py) in place. A
// mapZoom of 1024 is scale 1, and 512 is 0.5.
void newDrawChooseMap::layerZoom(float px, float py, int direction, int amount) {
    const float wOld = mapLayer->getScaleX() * W;
    const float hOld = mapLayer->getScaleY() * H;
    if (direction == 0) {
        mapZoom += amount;
        if (mapZoom > kMaxZoom) mapZoom = kMaxZoom;
    } else {
        mapZoom -= amount;
        if (mapZoom < kMinZoom) mapZoom = kMinZoom;
    }
    const float scale = mapZoom / 1024.f;
    mapLayer->setScale(scale, scale);
    const float wNew = mapLayer->getScaleX() * W;
    const float hNew = mapLayer->getScaleY() * H;
    // A growth by r shifts a point by (r - 1) times its distance from the map's corner, which is
    // taken back here. From scale 0.5 to 0.6 with px 240 and mapPos.x -160: 0.2 * 400 = 80, so
    // mapPos.x becomes -240.
    const float moveX = (wNew / wOld - 1) * (px - mapPos.x);
    const float moveY = (hNew / hOld - 1) * (py - mapPos.y);
    mapPos.x -= moveX;
    mapPos.y -= moveY;
    mapLayer->setPosition(mapPos);
    engine::log("oldtx = %f,%f", static_cast<double>(wOld), static_cast<double>(hOld));
    engine::log("newtx = %f,%f", static_cast<double>(wNew), static_cast<double>(hNew));
    engine::log("linetx = %f,%f", static_cast<double>(moveX), static_cast<double>(moveY));
    engine::log("move X = %f, Y = %f", static_cast<double>(moveX), static_cast<double>(moveY));

    const float s = mapLayer->getScaleX();
    // Zooming can bare an edge, so the corner is held between 480 - W * s and 0 across, and 800 -
    // H * s and 0 up; setMove then applies the clamped place.
    if (mapPos.x > 0) mapPos.x = 0;
    if (mapPos.y > 0) mapPos.y = 0;
    if (mapPos.x < 480 - W * s) mapPos.x = 480 - W * s;
    if (mapPos.y < 800 - H * s) mapPos.y = 800 - H * s;
    setMove(0, 0);
}

// Decides whether the wheel may zoom. A new overlay that should hold the wheel off needs its tag
// in this list.
bool newDrawChooseMap::pinchReachesMap() const {
    if (inputLocked) return false;
    for (int tag : {kPageBlockerTag, kPageDimTag, kDialogDimTag, kHintDimTag, kHintBlockerTag, kHintMenuTag})
        if (getChildByTag(tag)) return false;
    return true;
}

void newDrawChooseMap::onMouseScroll(engine::EventMouse* event) {
    const float notches = event->getScrollY();
    if (notches == 0.f || !pinchReachesMap()) return;
    const engine::Vec2 at = event->getLocation();
    // The pinch's midpoint is taken in whole units, as the fingers' is.
    const float px = static_cast<float>(static_cast<int>(std::fabs(at.x)));
    const float py = static_cast<float>(static_cast<int>(std::fabs(at.y)));
    // The sign only picks the direction, so the amount uses the size, doubled as for a pinch.
    const int amount = 2 * static_cast<int>(std::fabs(notches) * kWheelNotchSpread);
    layerZoom(px, py, notches > 0 ? 0 : 1, amount);
}

void newDrawChooseMap::updateMove(float dt) {
    const std::string lives = std::to_string(zulConst::getPeopleLife());
    if (lifeLabel->getString() != lives) lifeLabel->setString(lives);

    // Damping is per call and ignores dt: a velocity of (10, 10) moves the map 8 and 9, then 6.4
    // and 8.1.
    mapVelocity.y = mapVelocity.y / 10 * 9;
    mapVelocity.x = mapVelocity.x / 10 * 8;
    mapPos.x -= mapVelocity.x;
    mapPos.y -= mapVelocity.y;

    const float s = mapLayer->getScaleX();
    if (mapPos.x > 0) mapPos.x = 0;
    if (mapPos.y > 0) mapPos.y = 0;
    if (mapPos.x < 480 - W * s) mapPos.x = 480 - W * s;
    if (mapPos.y < 800 - H * s) mapPos.y = 800 - H * s;

    // No push while a finger is down, nor before 40 glide ticks are counted, as it would work
    // against the glide.
    if (touchDown != 1 && glideCounter > 39 && mapZoom > 600) {
        const float w = W * s;
        const float h = H * s;
        // Within a fiftieth of the width from an edge the map is driven back inside. With w =
        // 1000, an x below -500 sets -10, and the next tick moves it 8 right. Vertically the band
        // is about 5 units and the push about 10 at scale 1.
        if (mapPos.x < (480 - w) + w / 50) mapVelocity.x = -(w / 100);
        if (mapPos.x > -(w / 50)) mapVelocity.x = w / 100;
        if (mapPos.y < (800 - h) + h / (H / 5)) mapVelocity.y = -(h / (H / 10));
        if (mapPos.y > -(h / (H / 5))) mapVelocity.y = h / (H / 10);
    }
    setMove(0, 0);
}

// The arguments are ignored: callers change mapPos first and this puts the layer there.
void newDrawChooseMap::setMove(float, float) { mapLayer->setPosition(mapPos); }

int newDrawChooseMap::getTargetMap(float dx, float dy, int count, float ratio) {
    engine::log("y = %f   %f  %f", static_cast<double>(dx), static_cast<double>(dy), static_cast<double>(mapPos.y));
    // A leftover fling would otherwise add to the glide and carry the map past its target.
    mapVelocity = engine::Vec2();
    glideCounter = 0;
    if (count > kLevelCount) count = kLevelCount;
    // A negative count would turn into a huge repeat number in the cast to unsigned below.
    if (count < 0) count = 0;
    for (int i = 0; i < count; ++i) {
        const float e = dy / ratio;
        glideStepY[i] = dy - e;
        dy = e;
    }
    for (int i = 0; i < count; ++i) {
        const float e = dx / ratio;
        glideStepX[i] = dx - e;
        dx = e;
        engine::log("x = %f", static_cast<double>(glideStepX[i]));
    }
    schedule(&newDrawChooseMap::setTargetMapMove, 0.016f, static_cast<unsigned>(count), 0.f);
    return 0;
}

// Applies one prepared step to mapPos; updateMove clamps it and moves the layer. The counter rises
// even past the last step, since updateMove waits for it.
void newDrawChooseMap::setTargetMapMove(float dt) {
    if (glideCounter <= kGlideSteps - 1) {
        mapPos.y += glideStepY[glideCounter];
        mapPos.x += glideStepX[glideCounter];
    }
    ++glideCounter;
}
