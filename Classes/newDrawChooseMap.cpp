/*
 * Returns a new scene on each call, without adding a layer.
 */
#include "newDrawChooseMap.h"

#include "engine/Log.h"
#include "engine/Scene.h"

engine::Scene* newDrawChooseMap::createScene() {
    engine::log("newDrawChooseMap: entered the level map");
    return engine::Scene::create();
}
