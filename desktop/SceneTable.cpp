// The screens that --scene can start with.
#include "Loading.h"
#include "Program.h"
#include "engine/Scene.h"
#include "newDrawChooseMap.h"
#include "newGameFengmian.h"
#include "qzqidong.h"
#include "testQiu.h"

namespace desktop {

engine::Scene* makeSceneByName(const std::string& name) {
    struct Entry {
        const char* name;
        engine::Scene* (*make)();
    };
    static const Entry table[] = {
        {"newGameFengmian", &newGameFengmian::createScene},
        {"Loading", &Loading::createScene},
        {"qzqidong", &qzqidong::createScene},
        {"testQiu", &testQiu::createScene},
        {"newDrawChooseMap", &newDrawChooseMap::createScene},
    };
    for (const Entry& e : table)
        if (name == e.name) return e.make();
    return nullptr;
}

}  // namespace desktop
