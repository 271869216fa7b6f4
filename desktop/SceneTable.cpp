// The screens that --scene can start with.
#include "Classes/app/Loading.h"
#include "Program.h"
#include "Classes/earlier/TemplateScene.h"
#include "Classes/earlier/drawChooseMap.h"
#include "Classes/earlier/drawReady.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "Classes/earlier/inGame.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/earlier/myGameStart.h"
#include "Classes/app/newGameFengmian.h"
#include "Classes/app/qzqidong.h"
#include "Classes/earlier/testMy.h"
#include "Classes/board/testQiu.h"
#include "Classes/earlier/testQiuMode.h"

namespace desktop {

namespace {

struct Entry {
    const char* name;
    engine::Scene* (*make)();
};

// Every screen of the game, today's chain first, then the earlier set.
const Entry kScenes[] = {
    {"newGameFengmian", &newGameFengmian::createScene},
    {"Loading", &Loading::createScene},
    {"qzqidong", &qzqidong::createScene},
    {"testQiu", &testQiu::createScene},
    {"newDrawChooseMap", &newDrawChooseMap::createScene},
    {"inGame", &inGame::createScene},
    {"drawChooseMap", &drawChooseMap::createScene},
    {"drawReady", &drawReady::createScene},
    {"myGameStart", &myGameStart::createScene},
    {"TemplateScene", &TemplateScene::createScene},
    {"testMy", &testMy::createScene},
    {"testQiuMode", &testQiuMode::createScene},
};

}  // namespace

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const Entry& e : kScenes) names.emplace_back(e.name);
    return names;
}

engine::Scene* makeSceneByName(const std::string& name) {
    for (const Entry& e : kScenes) {
        if (name != e.name) continue;
        // In the live chain the cover has loaded the shared pictures and sheets
        // long before any other screen is made; a screen entered directly gets
        // them first too, so it looks as it does in play.
        // The progress too: the store is read back as the cover reads it at
        // launch (a first run writes the first-run values), so that a level
        // played this way shows and saves the player's real lives, items and stars.
        if (name != "newGameFengmian") {
            engine::log("--scene %s: reading the stored progress as the cover does", e.name);
            newGameFengmian::readStoredProgress();
        }
        if (name != "newGameFengmian" && name != "qzqidong") {
            engine::log("--scene %s: loading the cover's pictures and sprite sheets first", e.name);
            for (const std::string& file : newGameFengmian::texturePreloadTable())
                engine::rt().textures().addImage(file);
            for (const std::string& sheet : newGameFengmian::spriteSheetTable())
                engine::rt().spriteFrames().addSpriteFramesWithFile(sheet);
        }
        return e.make();
    }
    return nullptr;
}

}  // namespace desktop
