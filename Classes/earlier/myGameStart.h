// The earlier cover: a background with three characters that fly in and bob,
// a title and five small pictures that pop in with a sound, a jelly start
// button, and the loading of music, sound effects, sprite sheets and pictures.
// Building it sets the lives to 99 (stored). Its start button closes 24
// clouds over the screen and opens today's level map 1.65 s after the press;
// pressing it again while the clouds close changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class qavMusic;

class myGameStart : public engine::Layer {
public:
    // One cloud of the start button: picture "cloud/cloud_%i.png", start x,
    // end x, y and seconds of its slide.
    struct StartCloud {
        int picture;
        float startX, endX, y, seconds;
    };
    static constexpr int kLives = 99;

    static engine::Scene* createScene();
    static myGameStart* create();

    static const std::vector<StartCloud>& startCloudTable();
    // The sprite sheets and the pictures init loads, in order.
    static const std::vector<std::string>& spriteSheetTable();
    static const std::vector<std::string>& pictureTable();

    myGameStart();
    ~myGameStart() override;

    bool init() override;
    void startGameclick(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void nextLayer(float dt);
    void loadedCallBack();
    void callbackOver(engine::Node* node, int n);

    qavMusic* getMusic() const { return music.get(); }

private:
    void addFlyIn(engine::Sprite*& field, const char* file, float x, float y, int z, float wait, float tx, float ty,
                  float bobSeconds, float bobUp, bool withParticles);
    engine::Sprite* addPop(const char* file, float x, float y, int z, float wait, bool withSound, float bobSeconds,
                           float bobFirst);
    void startBob(engine::Node* node, float seconds, float first);

    engine::Sprite* p0 = nullptr;
    engine::Sprite* p1 = nullptr;
    engine::Sprite* p2 = nullptr;
    engine::Sprite* b6 = nullptr;
    engine::Sprite* b3 = nullptr;
    std::unique_ptr<qavMusic> music;
    bool startPressed = false;  // the clouds are closing; the map is on its way
};
