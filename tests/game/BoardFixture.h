// A real board on the headless runtime, emptied of its level's balls, on which
// a test lays out a small board of its own and drives it frame by frame (each
// frame runs the board's three ticks once).
#pragma once

#include <string>
#include <vector>

#include "Classes/qavSprite.h"
#include "Classes/testQiu.h"
#include "Classes/testQiuState.h"
#include "Classes/zulConst.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

class BoardFixture : public EngineTest {
public:
    BoardFixture() {
        testQiuState::restoreLoadValues();
        zulConst::resetForTests();
        zulConst::setGate(10);  // a plain level: no tutorial, clear-the-board, model 1
        engine::Scene* scene = testQiu::createScene();
        rt().director().runWithScene(scene);
        for (engine::Node* n : scene->getChildren())
            if (auto* b = dynamic_cast<testQiu*>(n)) board = b;
        frames(1);
        clearBoard();
        testQiuState::boardState.levelMode = 1;
        testQiuState::boardState.creepMode = 0;
        testQiuState::boardState.shotsLeft = 30;
        testQiuState::boardState.comboCount = 0;
        testQiuState::boardState.finishState = 0;
        testQiuState::boardState.boardTop = kRow0 + D / 2.f;  // row 0 of the board's lattice at kRow0
    }
    ~BoardFixture() override {
        kept.clear();
        dropScenes();
        testQiuState::restoreLoadValues();
        zulConst::resetForTests();
    }

protected:
    static constexpr float D = testQiuConst::ballDiameter;
    static constexpr float kRow0 = 600.f;  // y of row 0 of the fixture boards

    // Takes every ball and shot of the level off the board.
    void clearBoard() {
        for (qavSprite* b : board->gridBalls) b->removeFromParent();
        board->gridBalls.clear();
        for (qavSprite* s : board->flyingShots) s->removeFromParent();
        board->flyingShots.clear();
        board->boardLayer->setPosition(0.f, 0.f);
        testQiuState::boardState.levelScore = 0;
        testQiuState::boardState.shownScore = 0;
    }

    // The centre of cell (row, column), rows counted down from kRow0.
    static engine::Vec2 cell(int row, int col) {
        return engine::Vec2(static_cast<float>(row % 2 + 1) * D / 2.f + static_cast<float>(col) * D,
                            kRow0 - static_cast<float>(row) * testQiuConst::rowHeight);
    }
    qavSprite* put(int row, int col, int type) {
        const engine::Vec2 p = cell(row, col);
        return putAt(p.x, p.y, type);
    }
    qavSprite* putAt(float x, float y, int type) {
        qavSprite* b = board->createAllball(x, y, type);
        kept.pushBack(b);
        return b;
    }
    // Eleven anchors straight above the cells of row 0.
    void anchorRow() {
        for (int k = 0; k < testQiuConst::cellsPerRow; ++k)
            board->createAllball(D / 2.f + static_cast<float>(k) * D, kRow0 + testQiuConst::rowHeight,
                                 testQiuConst::kAnchor);
    }

    // A shot of `type` at screen point p flying v per tick.
    qavSprite* shoot(int type, engine::Vec2 p, engine::Vec2 v = engine::Vec2(0.f, 0.f)) {
        qavSprite* s = testQiu::createBallSprite(type);
        s->BallType = type;
        s->shotVelocity = v;
        s->setPosition(p);
        board->launcherLayer->addChild(s, 1);
        board->flyingShots.pushBack(s);
        kept.pushBack(s);
        return s;
    }

    // Times the board played the sound file music/sound/<file>.
    size_t soundsPlayed(const char* file) {
        return rt().audio().countCalls(engine::AudioCallKind::PlayEffect, std::string("music/sound/") + file);
    }

    bool onBoard(const qavSprite* b) const { return board->gridBalls.contains(b); }
    size_t ballsOfType(int type) const {
        size_t n = 0;
        for (const qavSprite* b : board->gridBalls) n += b->BallType == type ? 1 : 0;
        return n;
    }

    testQiu* board = nullptr;
    // Every ball and shot a test made stays readable after it leaves the board.
    engine::RefList<qavSprite> kept;
};
