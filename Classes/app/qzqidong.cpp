/*
 * Shows one picture in a scene of its own; a one-shot timer set in init then hands over to the
 * scene of newGameFengmian.
 */
#include "Classes/app/qzqidong.h"

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/app/newGameFengmian.h"

engine::Scene* qzqidong::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If create gives null, the scene is returned empty, without the timer that leads on.
    if (qzqidong* layer = create()) scene->addChild(layer);
    return scene;
}

qzqidong* qzqidong::create() { return engine::createAndInit<qzqidong>(); }

qzqidong::qzqidong() = default;

qzqidong::~qzqidong() = default;

bool qzqidong::init() {
    if (!engine::Layer::init()) return false;
    engine::Sprite* picture = engine::Sprite::create("fengmian/QZ.png");
    picture->setPosition(240, 400);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(picture, 999);
    scheduleOnce(&qzqidong::nextLayer, 3.0f);
    return true;
}

// The cover's scene is built before the swap, so the splash stays up during that work.
void qzqidong::nextLayer(float dt) { engine::rt().director().replaceScene(newGameFengmian::createScene()); }

void qzqidong::menuCloseCallback(engine::Ref* sender) { engine::rt().director().end(); }
