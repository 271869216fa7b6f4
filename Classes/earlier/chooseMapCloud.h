// A drifting cloud of the earlier map: a menu holding the cloud's button that
// also keeps the cloud's height on the map before scrolling.
#pragma once

#include "engine/Menu.h"

class chooseMapCloud : public engine::Menu {
public:
    static chooseMapCloud* create(engine::MenuItem* item);

    float getBaseHeight() const { return baseHeight; }
    void setBaseHeight(float h) { baseHeight = h; }

private:
    float baseHeight = 0.f;
};
