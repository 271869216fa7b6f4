/*
 * Wraps one menu item in an autoreleased cloud menu, or gives null when initialising fails.
 */
#include "Classes/earlier/chooseMapCloud.h"

chooseMapCloud* chooseMapCloud::create(engine::MenuItem* item) {
    auto* cloud = new chooseMapCloud();
    return engine::autoreleasedOrNull(cloud, cloud->initWithArray({item}));
}
