/*
 * Builds the contents of the start dialog and runs the sequence that spends a life and leads to
 * the loading scene. initUi makes a fresh panel and setGate stores the level in a variable shared
 * across the file; both must come before initFinish, which reads that number to pick the mode
 * picture and the digits. createMagicInGame then takes the life and sends the hearts off, and the
 * last heart calls inGameStart. It tests startRunning but leaves setting it to its callers.
 */
#include "Classes/map/newGameStart.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/app/Loading.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/app/zulConst.h"

namespace {

// The 1-based number of the level the dialog shows; shared by every dialog.
int startGate = 0;

engine::Sprite* picture(const std::string& file, float x, float y) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(x, y);
    return s;
}

}  // namespace

newGameStart* newGameStart::create() { return engine::createAndInit<newGameStart>(); }

// Making a new dialog resets the shared number for existing dialogs too, so setGate has to be
// called after construction.
newGameStart::newGameStart() { startGate = 0; }

newGameStart::~newGameStart() = default;

void newGameStart::setGate(int n) { startGate = n; }

int newGameStart::getStartGate() { return startGate; }
void newGameStart::restoreProcessValues() { startGate = 0; }

void newGameStart::initUi() {
    // The base version is named outright: this class's own clear returns early while startRunning
    // is set and would also reset dialogShown.
    qavLayer::clear();
    initLayer();
    panel->setScale(0.f);
    addLayerAction(qavMenuItemBanner::createJellyAction());
}

int newGameStart::levelMode(int n) {
    qavTools tools;
    const std::string text = tools.getJson("gate/gate_99.json", n);
    const std::string value = tools.getTxt(text, "model_1_type:[", "]");
    if (value.empty()) {
        engine::log("newGameStart: level %d has no \"model_1_type:[\"; showing goal mode 0", n);
        return 0;
    }
    // atoi reads only the leading number, so "2,5" gives 2, and text that starts with no number
    // gives mode 0 without the log line above.
    return std::atoi(value.c_str());
}

std::string newGameStart::levelLabelText(int n) {
    qavTools tools;
    std::string text = std::to_string(n);
    // One zero goes in front for each digit short of three: 7 becomes "007", 42 becomes "042", and
    // 1234 stays as it is.
    for (int digits = tools.getIntNum(n); digits < 3; ++digits) text = "0" + text;
    return text;
}

void newGameStart::initFinish() {
    dialogShown = 1;
    // A flag left over from an earlier start would make createMagicInGame and clear return without
    // doing anything.
    startRunning = 0;
    addSprite(picture("newgamestart/start_0.png", 240, 455), 10);

    const int mode = levelMode(startGate);
    engine::Sprite* plate = picture("newgamestart/start_1.png", 220, 387);
    char name[128] = {0};
    std::snprintf(name, sizeof name, "newgamestart/mode_%d.png", mode);
    engine::Sprite* modePicture = picture(name, 30, 90);
    modePicture->setScale(0.8f);
    plate->addChild(modePicture, 1);
    plate->addChild(picture("newgamestart/mode_name.png", 18, 210), 1);
    addSprite(plate, 15);

    addSprite(picture("newgamestart/start_2.png", 236, 680), 11);

    engine::Sprite* light = picture("newgamestart/start_5.png", 240, 400);
    light->setScale(0.f);
    light->runAction(engine::Sequence::create(engine::DelayTime::create(0.16f), engine::ScaleTo::create(0.1f, 1.2f),
                                              engine::ScaleTo::create(0.1f, 1.f)));
    // This runs alongside the pop-in above. At 3 degrees per 0.1 s a full turn takes 12 s, and the
    // huge repeat count makes the turning last as long as the dialog does in practice.
    light->runAction(engine::Repeat::create(engine::RotateBy::create(0.1f, 3.f), 4294967295u));
    addSprite(light, 9);

    // The picture is a strip of 32 by 41 cells beginning at '0', so the digit 7 comes from the
    // eighth cell.
    engine::LabelAtlas* number =
        engine::LabelAtlas::create(levelLabelText(startGate), "newgamefinish/finish_13.png", 32, 41, '0');
    number->setPosition(240, 687);
    number->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    number->setTag(kLevelLabelTag);
    addSprite(number, 20);
}

void newGameStart::createMagicInGame() {
    if (startRunning) return;
    // The count is lowered without a check for zero, so a caller must first make sure that at
    // least one life is left.
    zulConst::setPeopleLife(zulConst::getPeopleLife() - 1);
    // Going from 5 to 4 starts the refill period and going from 3 to 2 starts it over, while going
    // from 6 to 5 leaves it alone.
    if (zulConst::getPeopleLife() <= 4) newDrawChooseMap::storeRefillStart(newDrawChooseMap::wallClockSecond());

    engine::Random& random = engine::rt().random();
    // Later hearts are larger, more opaque and leave sooner: heart 0 waits 0.3 s and heart 5 only
    // 0.05 s. Heart 5 calls inGameStart after about 1.35 s, when the others, done by 1.2 s at the
    // latest, have already removed themselves.
    for (int i = 0; i < kHeartCount; ++i) {
        engine::Sprite* heart = picture("newchoosemapUi/moveLife.png", 240, 800);
        heart->setScale(0.4f + 0.1f * i);
        heart->setOpacity(static_cast<uint8_t>(165 + 15 * i));
        addSprite(heart, 99);
        const float r1 = random.rand01();
        const float r2 = random.rand01();
        const float r3 = random.rand01();
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::DelayTime::create(0.3f - 0.05f * i),
            engine::MoveTo::create(0.1f, engine::Vec2(220 + 40 * r1, 600)),
            engine::MoveTo::create(0.15f, engine::Vec2(220 + 40 * r2, 480)),
            engine::MoveTo::create(0.2f, engine::Vec2(220 + 40 * r3, 350)),
            engine::MoveTo::create(0.25f, engine::Vec2(240, 220)),
            engine::ScaleTo::create(0.1f, 1.2f),
        };
        if (i < kHeartCount - 1) {
            steps.push_back(engine::ScaleTo::create(0.1f, 1.f));
        } else {
            steps.push_back(engine::CallFunc::create([] {
                qavMusic music;
                music.soundPlay(zulConst::getSound(8), false);
            }));
            steps.push_back(engine::Spawn::create(engine::ScaleTo::create(0.5f, 8.f), engine::FadeOut::create(0.5f)));
            // The callback holds a bare pointer to the dialog, which must therefore outlive the
            // flight of the hearts.
            steps.push_back(engine::CallFunc::create([this] { inGameStart(); }));
        }
        steps.push_back(engine::RemoveSelf::create());
        heart->runAction(engine::Sequence::create(steps));
    }
}

void newGameStart::inGameStart() { engine::rt().director().replaceScene(Loading::createScene(), 1.5f); }

void newGameStart::clear() {
    // Emptying the panel now would take away the heart whose last step opens the loading scene.
    if (startRunning) return;
    dialogShown = 0;
    qavLayer::clear();
}

void newGameStart::clickStartGame(engine::Ref* sender) {
    qavMusic music;
    music.soundPlay(zulConst::getSound(7), false);
    if (zulConst::getPeopleLife() > 0) {
        createMagicInGame();
        // Set after the call, because createMagicInGame does nothing once the flag is up.
        startRunning = 1;
    }
}
