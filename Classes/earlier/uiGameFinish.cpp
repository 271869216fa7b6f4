/*
 * Builds a result panel in two steps and then lets its numbers be changed in place. initUi throws
 * the old content away and starts an empty panel; initFinish or initFail fills it through
 * buildPanel, which takes the first texts from finishValues. The label setters write to the labels
 * alone, so the next build starts from finishValues again.
 */
#include "Classes/earlier/uiGameFinish.h"

#include <cstdio>
#include <string>

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

std::string asText(int n) {
    char buf[32] = {};
    std::snprintf(buf, sizeof buf, "%i", n);
    return buf;
}

}  // namespace

uiGameFinish::uiGameFinish() = default;
uiGameFinish::~uiGameFinish() = default;

// The references would otherwise keep the labels alive after their panel has gone.
void uiGameFinish::dropLabels() {
    scoreLabel = nullptr;
    finishScoreLabel = nullptr;
    gateLabel = nullptr;
    hitLabel = nullptr;
    shownStars = 0;
}

void uiGameFinish::initUi() {
    dropLabels();
    removeAllChildren();
    // The dialog leaves its parent as well, so the caller has to add it again for each showing.
    removeFromParent();
    initLayer();
    // The scale must be 0 before the action starts: the pop then runs from nothing to 1.2 in 0.1 s
    // and settles at 1 after 0.2 s.
    panel->setScale(0.f);
    addLayerAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
}

// Read by the next initFinish; a panel already built doesn't change, and initFail passes 0 without
// touching the stored count.
void uiGameFinish::setStartNum(int n) { finishValues[kStars] = n; }

void uiGameFinish::initFinish() { buildPanel(finishValues[kStars]); }

void uiGameFinish::initFail() { buildPanel(0); }

void uiGameFinish::buildPanel(int stars) {
    if (!panel) {
        engine::log("uiGameFinish: no panel to build on (initUi first)");
        return;
    }
    engine::Sprite* plate = engine::Sprite::create("gamefinish/finish_0.png");
    plate->setPosition(240.f, 400.f);
    addSprite(plate, 90);

    struct Star {
        const char* file;
        float x, y, wait;
    };
    // Each star takes 0.2 s to pop, so one ends as the next begins: 0.2 to 0.4 s, 0.4 to 0.6 s,
    // 0.6 to 0.8 s.
    static const Star kStarsAt[3] = {{"gamefinish/star_0.png", 161.f, 623.f, 0.2f},
                                     {"gamefinish/star_1.png", 236.f, 636.f, 0.4f},
                                     {"gamefinish/star_0.png", 311.f, 623.f, 0.6f}};
    shownStars = 0;
    for (int k = 0; k < 3; ++k) {
        // With stars = 2, k = 0 and 1 pass and k = 2 stops (2 < 3). Zero or less shows none, more
        // than 3 shows three.
        if (stars < k + 1) break;
        engine::Sprite* star = engine::Sprite::create(kStarsAt[k].file);
        star->setPosition(kStarsAt[k].x, kStarsAt[k].y);
        star->setScale(0.f);
        star->runAction(engine::Sequence::create(engine::DelayTime::create(kStarsAt[k].wait),
                                                 engine::ScaleTo::create(0.1f, 1.2f),
                                                 engine::ScaleTo::create(0.1f, 1.f)));
        addSprite(star, 90);
        ++shownStars;
    }

    auto label = [this](int value, const char* strip, int w, int h, float x, float y) {
        engine::LabelAtlas* l = engine::LabelAtlas::create(asText(value), strip, w, h, '0');
        // Anchored at the middle of its lower edge, a number stays centred on x when its digit
        // count changes, as from 9 to 10.
        l->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        l->setPosition(x, y);
        addSprite(l, 91);
        return l;
    };
    scoreLabel = label(finishValues[kScore], "number/number_37x37.png", 37, 37, 230.f, 331.f);
    finishScoreLabel = label(finishValues[kFinishScore], "number/number_12x20.png", 12, 20, 300.f, 307.f);
    gateLabel = label(finishValues[kGate], "number/number_20x19.png", 20, 19, 267.f, 487.f);
    hitLabel = label(finishValues[kHit], "number/number_hit_26x25.png", 26, 25, 315.f, 250.f);
}

// A label can outlive its panel through our reference, so its parent is compared with the current
// panel; a number for an old label is logged and dropped.
void uiGameFinish::setLabel(engine::LabelAtlas* l, int n, const char* which) {
    // A panel popped out or cleared keeps no labels of ours.
    if (!l || !panel || l->getParent() != panel) {
        engine::log("uiGameFinish: no %s label to set (no panel built)", which);
        return;
    }
    l->setString(asText(n));
}

void uiGameFinish::setScore(int n) { setLabel(scoreLabel.get(), n, "score"); }
void uiGameFinish::setFinishScore(int n) { setLabel(finishScoreLabel.get(), n, "finish score"); }
void uiGameFinish::setGate(int n) { setLabel(gateLabel.get(), n, "level"); }
void uiGameFinish::setHit(int n) { setLabel(hitLabel.get(), n, "hit"); }

void uiGameFinish::updateScore(float) {}
void uiGameFinish::game_replay(engine::Ref*) {}
void uiGameFinish::game_next(engine::Ref*) {}

void uiGameFinish::clear() {
    dropLabels();
    qavLayer::clear();
}
