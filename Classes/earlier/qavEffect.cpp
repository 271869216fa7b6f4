/*
 * Makes a short-lived star sprite that runs its own action chain in the running scene and needs no
 * further calls.
 */
#include "Classes/earlier/qavEffect.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

void qavEffect::init() { engine::log("init effect"); }

engine::Sprite* qavEffect::createStar(const engine::Vec2& point, int) {
    engine::Sprite* star = engine::Sprite::create("effect/magic_0.png");
    star->setPosition(point);
    // Each offset ends up between -150 and 149: a = 0 gives -150, a = 299 gives 149. The remainder
    // folds a value of 300 back to 0.
    const int a = static_cast<int>(engine::rt().random().rand01() * 300.f);
    const int b = static_cast<int>(engine::rt().random().rand01() * 300.f);
    const engine::Vec2 to(point.x + static_cast<float>(a % 300 - 150), point.y + static_cast<float>(b % 300 - 150));
    star->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::RotateTo::create(0.5f, 720.f),
                                                       engine::MoveTo::create(0.5f, to), engine::FadeOut::create(0.5f)),
                                 engine::RemoveSelf::create()));
    // With no running scene the star is returned without a parent.
    if (engine::Scene* scene = engine::rt().director().getRunningScene()) scene->addChild(star, 100);
    return star;
}
