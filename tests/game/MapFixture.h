// A real level map on the headless runtime. Each test sets the game state
// (lives, open levels, a level just won, the stored refill start) before it
// builds the map, then drives it frame by frame or through its handlers.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "Classes/newDrawChooseMap.h"
#include "Classes/newGameStart.h"
#include "Classes/zulConst.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "support/EngineTest.h"

class MapFixture : public EngineTest {
public:
    MapFixture() {
        zulConst::resetForTests();
        newDrawChooseMap::setExitPending(false);
        rt().clock().set(kNow);
        zulConst::setPeopleLife(5);
    }
    ~MapFixture() override { dropScenes(); }

protected:
    static constexpr double kNow = 1.7e9;

    newDrawChooseMap* buildMap() {
        engine::Scene* scene = newDrawChooseMap::createScene();
        if (rt().director().getRunningScene()) rt().director().replaceScene(scene);
        else rt().director().runWithScene(scene);
        map = nullptr;
        for (engine::Node* n : scene->getChildren())
            if (auto* m = dynamic_cast<newDrawChooseMap*>(n)) map = m;
        EXPECT_NE(map, nullptr);
        return map;
    }
    // The wall-clock second, moved by hand (frames also move it).
    void setClock(double seconds) { rt().clock().set(seconds); }
    int64_t storedTime() { return rt().settings().getInteger64ForKey("time", 0); }
    void storeTime(int64_t t) { rt().settings().setInteger64ForKey("time", t); }
    // Frames for `seconds` at 60 frames a second.
    void runSeconds(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    size_t effectCount(const std::string& file) {
        return rt().audio().countCalls(engine::AudioCallKind::PlayEffect, file);
    }
    // The centre of a node of mapLayer in design units.
    engine::Vec2 onScreen(const engine::Vec2& mapPoint) {
        engine::LayerColor* layer = map->getMapLayer();
        return engine::Vec2(layer->getPositionX() + mapPoint.x * layer->getScaleX(),
                            layer->getPositionY() + mapPoint.y * layer->getScaleY());
    }
    engine::Vec2 gatePoint(int k) {
        newDrawChooseMap::GatePos p = newDrawChooseMap::gatePosTable(k);
        return engine::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // Records level k as just won with `stars` (over `best` before).
    void recordWin(int k, int stars, int best = 0) {
        zulConst::setGateOpen(k, 1);
        if (best) zulConst::setStarNum(k, best);
        zulConst::setFinish(k);
        zulConst::setFinishStar(stars);
        zulConst::setStarNum(k, stars);
    }

    newDrawChooseMap* map = nullptr;
};
