#include "Classes/app/Loading.h"

#include "engine/Director.h"
#include "engine/EditorFile.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "Classes/toolkit/layerTouches.h"
#include "Classes/toolkit/qavSprite.h"
#include "Classes/board/testQiu.h"

namespace {

const char* const kAnimationFiles[Loading::kAnimationCount] = {
    "csb/mannv_maonvzuokanzhayanshuohua.csb", "csb/maonv_maonvwangyoukan.csb",
    "csb/maonv_maonvwangyoukanzhayan.csb",    "csb/maonv_maonvyoukanshuohua.csb",
    "csb/maonv_maonvzuokanzhayan.csb",        "csb/maonv_zuoyouyamaonv_nlaihuidong.csb",
};

}  // namespace

const char* Loading::animationFile(int index) {
    if (index < 0 || index >= kAnimationCount) return "";
    return kAnimationFiles[index];
}

engine::Scene* Loading::createScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    engine::PhysicsWorld* world = scene->getPhysicsWorld();
    world->setDebugDrawMask(engine::PhysicsWorld::DEBUGDRAW_ALL);
    world->setGravity(engine::Vec2(0.f, -500.f));
    if (Loading* layer = create()) scene->addChild(layer);
    return scene;
}

Loading* Loading::create() { return engine::createAndInit<Loading>(); }

Loading::Loading() = default;

Loading::~Loading() = default;

bool Loading::init() {
    if (!engine::Layer::init()) return false;

    listenToTouches(this, true);

    loadingTicks = 0;
    // A missing bar picture stands in at the bar's full size.
    loadingBar = engine::Sprite::createWithTexture(
        engine::rt().textures().addImage("loading/loading_2.png", engine::Size(kBarWidth, 31)));
    loadingBar->setPosition(71, 291);
    loadingBar->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    loadingBar->setTextureRect(engine::Rect(0, 0, 0, 31));
    addChild(loadingBar, 4);

    animationIndex = static_cast<int>(engine::rt().random().rand01() * kAnimationCount);
    if (animationIndex >= kAnimationCount) animationIndex = kAnimationCount - 1;
    const char* file = kAnimationFiles[animationIndex];
    engine::Node* character = engine::CSLoader::createNode(file);
    character->setPosition(240, 400);
    engine::ActionTimeline* timeline = engine::CSLoader::createTimeline(file);
    character->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    character->setScale(0.8f);
    addChild(character, 1);

    schedule(&Loading::run, 0.01f);
    return true;
}

void Loading::run(float dt) {
    const int t = loadingTicks;
    if (t == 10) {
        struct Picture {
            const char* file;
            float y;
            int z;
        };
        const Picture pictures[] = {{"loading/loading_0.png", 400, 0},
                                    {"loading/loading_3.png", 260, 2},
                                    {"loading/loading_1.png", 290, 2},
                                    {"loading/loading_4.png", 290, 6}};
        for (const Picture& p : pictures) {
            engine::Sprite* s = engine::Sprite::create(p.file);
            s->setPosition(240, p.y);
            addChild(s, p.z);
        }
    }
    if (t <= kBarWidth) loadingBar->setTextureRect(engine::Rect(0, 0, static_cast<float>(t), 31));
    ++loadingTicks;
    // The ticks go on during the fade without further effect.
    if (loadingTicks == kBoardTick) {
        boardScene = testQiu::createScene();
        engine::log("Loading: board scene made at tick %d", loadingTicks);
        if (boardScene) engine::rt().director().replaceScene(boardScene, 1.5f);
        else engine::log("Loading: the board scene could not be made");
    }
}

void Loading::update(float dt) {}

void Loading::menuCloseCallback(engine::Ref* sender) {}

// The screen takes every touch and does nothing with it.
bool Loading::onTouchBegan(engine::Touch* touch, engine::Event* event) { return true; }

void Loading::onTouchMoved(engine::Touch* touch, engine::Event* event) {}

void Loading::onTouchEnded(engine::Touch* touch, engine::Event* event) {}
