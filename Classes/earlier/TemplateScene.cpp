/*
 * Wraps one layer in a scene: createScene gets the layer from create, whose init fills it, and a
 * press on the close button replaces the whole scene by that of newGameFengmian over 1.5 seconds.
 */
#include "Classes/earlier/TemplateScene.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/app/newGameFengmian.h"
#include "Classes/earlier/sceneSetup.h"

engine::Scene* TemplateScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When create gives null, the caller still gets a scene, just an empty one.
    if (TemplateScene* layer = create()) scene->addChild(layer);
    return scene;
}

TemplateScene* TemplateScene::create() { return engine::createAndInit<TemplateScene>(); }

bool TemplateScene::init() {
    if (!engine::Layer::init()) return false;
    engine::GLContextAttrs attrs;
    attrs.r = attrs.g = attrs.b = attrs.a = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    engine::GLView::setGLContextAttrs(attrs);

    addCornerCloseButton(
        this, [this](engine::Ref* sender) { menuCloseCallback(sender); }, 1);

    engine::Sprite* channel = engine::Sprite::create("fengmian/QZ.png");
    channel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    channel->setPosition(240, 400);
    addChild(channel, 999);
    return true;
}

void TemplateScene::menuCloseCallback(engine::Ref* sender) {
    engine::rt().director().replaceScene(newGameFengmian::createScene(), 1.5f);
}
