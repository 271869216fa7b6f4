// The cover screen, first scene of every launch.
//
// Its scene factory preloads the pictures of texturePreloadTable() before the
// first frame. init writes the first-run values into the game state, or
// copies the stored progress back (levels 0 to 59, then a repair pass that
// opens the level after a finished one). Over its first ten ticks of 0.01 s
// it starts the menu music and warms up the sounds (tick 3), loads the sprite
// sheets (tick 5) and shows the start button (tick 10). The start button lays
// 26 clouds over the screen and changes to the level map 1.65 s later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Widgets.h"

namespace engine {
class Scene;
}

class qavMusic;

class newGameFengmian : public engine::Layer {
public:
    // One cloud of the start button's cover: picture "cloud/cloud_%i.png",
    // start x, target x, y and seconds of its slide.
    struct CloudRow {
        int picture;
        float startX, targetX, y, seconds;
    };

    static constexpr int kBackTag = 150;
    static constexpr int kLevelsReadBack = 60;

    static engine::Scene* createScene();
    static newGameFengmian* create();

    // The pictures preloaded by createScene, in order.
    static const std::vector<std::string>& texturePreloadTable();
    // The sprite sheets loaded at tick 5, in order (26 loads).
    static const std::vector<std::string>& spriteSheetTable();
    static const std::vector<CloudRow>& cloudCoverTable();

    newGameFengmian();
    ~newGameFengmian() override;

    bool init() override;
    void update(float dt) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    void setKefuButton(engine::Node* parent, int z);
    void kefuBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setCheckBoxWithSMS(engine::Node* parent, int z);
    void sendSMSOnStartGame(engine::Node* node);
    void initImg();
    void startGameclick(engine::Ref* sender);

    void loadedCallBack();
    void callbackOver(engine::Ref* sender, long value);
    void menuCloseCallback(engine::Ref* sender);
    void nextLayer(float dt);

    int getCoverTicks() const { return coverTicks; }
    qavMusic* getMusic() const { return music.get(); }

    // What the cover does with the settings store at launch: a first run
    // writes the first-run values, a later one reads the progress back into
    // the game state. A screen entered without the cover does it too.
    static void readStoredProgress();

private:
    static void writeFirstRun();
    static void loadProgress();

    int coverTicks = 0;
    std::unique_ptr<qavMusic> music;
};
