// A small effect of the earlier scenes: a spinning star that flies off and
// fades. No state of its own; make one where needed.
#pragma once

#include "engine/Types.h"

namespace engine {
class Sprite;
}

class qavEffect {
public:
    void init();
    // One star at `point` in the running scene (z 100): it turns to 720
    // degrees, flies up to 150 units off in x and y and fades, all in 0.5 s,
    // then removes itself. n is not used.
    engine::Sprite* createStar(const engine::Vec2& point, int n);
};
