// The earlier board's shooter: the two ready balls and the choice of their
// colours, the dotted aim guide, firing, the touch handlers, the swap of the
// ready balls, the four magic buttons, and pause and resume.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/earlier/inGame.h"
#include "Classes/earlier/inGameState.h"
#include "engine/Actions.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MotionStreak.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

using namespace inGameState;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kPauseMenuTag = 3000;
constexpr int kFire = 17;
constexpr int kDragon = 18;

int randomColour() { return static_cast<int>(engine::rt().random().rand01() * 5.f); }

// A ball in a cell that is not falling.
bool placed(const bubble& b) { return b.cell != -1 && !b.falling; }

// The ball jumping to or from a spot is between them.
bool onSpot(const engine::Sprite* s) {
    // A missing ball counts as on its spot and so never blocks shooterIdle. The comparison is
    // exact, since a finished jump leaves the ball on its target.
    if (!s) return true;
    const float x = s->getPositionX();
    return x == inGame::launcherSpot.x || x == inGame::waitingSpot.x;
}

void popIn(engine::Sprite* ball) {
    ball->setScale(0.f);
    ball->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, gameState.ballPitch / 80.f * 1.2f),
                                             engine::ScaleTo::create(0.1f, gameState.ballPitch / 80.f)));
}

}  // namespace

// --- counting -------------------------------------------------------------------

bool inGame::getBubble_type(int t) {
    for (int i = 0; i < gameState.allPop; ++i) {
        const bubble& b = bubbleTable[i];
        // Asks for a ball at rest: one that is popping, bouncing or has ay other than 0 does not
        // count. Kind 50 gives false even when it is there.
        if (placed(b) && b.type == t && b.type != 50 && b.lifeTicks == 0 && b.bounceTicks == 0 && b.ay == 0.f)
            return true;
    }
    return false;
}

// Ignores its argument and counts balls of any kind but 50. Bouncing balls are included, so this
// can be above 0 while getBubble_type finds nothing.
int inGame::getBubble_num(int) {
    int n = 0;
    for (int i = 0; i < gameState.allPop; ++i) {
        const bubble& b = bubbleTable[i];
        if (placed(b) && b.type != 50 && b.lifeTicks == 0) ++n;
    }
    return n;
}

int inGame::getSpriteNum() {
    int n = 0;
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < gameState.allPop; ++i) {
            const bubble& b = bubbleTable[i];
            if (placed(b) && b.type == k + kRescueOffset && b.lifeTicks == 0) ++n;
        }
    }
    return n;
}

bool inGame::checkSpritePopIn(int kind) {
    if (gameState.levelModel != 1 || gameState.goalType != 0) return true;
    for (int i = 0; i < gameState.allPop; ++i)
        if (bubbleTable[i].cell != -1 && bubbleTable[i].type == kind) return true;
    return false;
}

// The rescue kind counts as its colour because checkBubbleOver lets the two match, so a ready ball
// of that colour is still of use.
bool inGame::colourOnBoard(int k) { return getBubble_type(k) || getBubble_type(k + kRescueOffset); }

// --- ready colours --------------------------------------------------------------------

void inGame::readyColourRule() {
    std::vector<int> onBoard;
    for (int k = 0; k < 5; ++k)
        if (colourOnBoard(k)) onBoard.push_back(k);
    // With two colours left, nextColour is overwritten and the two take turns. For colours 1 and
    // 4, twoColourTurn going from 7 to 8 gives 1, and the next call gives 4.
    if (onBoard.size() == 2) {
        ++gameState.twoColourTurn;
        nextColour = onBoard[static_cast<size_t>(gameState.twoColourTurn % 2)];
        engine::log(" The ball only two colors!!!");
        return;
    }
    const int countable = getBubble_num(0);
    if ((getBubble_type(kDragon) && countable != 1 && gameState.levelModel == 0) ||
        (gameState.levelModel == 1 && countable > 0))
        checkBubbleType(0);
}

// Keeps nextColour if some placed ball has it, even one that is popping or bouncing. A new draw
// must pass the stricter colourOnBoard; if no colour does, the first draw stands. After 1000
// misses the lowest colour present is taken. The argument is not used.
void inGame::checkBubbleType(int) {
    auto placedColour = [](int k) {
        for (int i = 0; i < gameState.allPop; ++i) {
            const bubble& b = bubbleTable[i];
            if (placed(b) && (b.type == k || b.type == k + kRescueOffset)) return true;
        }
        return false;
    };
    if (placedColour(nextColour)) return;
    bool anyOnBoard = false;
    for (int k = 0; k < 5 && !anyOnBoard; ++k) anyOnBoard = colourOnBoard(k);
    // Draw until a colour on the board comes up; the bound only guards
    // against a random source that never gives one.
    for (int tries = 0; tries < 1000; ++tries) {
        nextColour = randomColour();
        if (!anyOnBoard || colourOnBoard(nextColour)) return;
    }
    for (int k = 0; k < 5; ++k) {
        if (colourOnBoard(k)) {
            nextColour = k;
            return;
        }
    }
}

void inGame::reCheckHitBubble() {
    // With no colour left on the board there is nothing to take: the ready
    // balls keep theirs (a draw each tick would only make them flicker).
    bool anyOnBoard = false;
    for (int k = 0; k < 5 && !anyOnBoard; ++k) anyOnBoard = colourOnBoard(k);
    if (!anyOnBoard) return;
    auto recheck = [this](engine::Sprite* ball, int& kind) {
        // The wild and fire balls of the magic buttons keep their kind.
        if (!ball || kind == kWild || kind == kFire) return;
        if (kind >= 0 && kind < 5 && colourOnBoard(kind)) return;
        // checkBubbleType starts from whatever nextColour was left at, not from this ball's old
        // kind, so a new draw is made only if that colour is gone too.
        checkBubbleType(0);
        kind = nextColour;
        ball->setTextureRect(bubble::ballRect(kind));
    };
    recheck(readySpriteA, readyTypeA);
    recheck(readySpriteB, readyTypeB);
}

// --- making ready balls -----------------------------------------------------------------

void inGame::newCreateBubble(int which) { newCreateBubble(which, randomColour()); }

void inGame::newCreateBubble(int which, int colour) {
    // The colour passed in is only a wish: readyColourRule may replace it, so picture and kind are
    // taken from nextColour afterwards. A which of 0 fills the waiting spot and slot B, other
    // values the launcher and slot A.
    nextColour = colour;
    readyColourRule();
    engine::Sprite* ball = bubble::ballPicture(nextColour);
    ball->setScale(gameState.ballPitch / 80.f);
    if (which == 0) {
        if (readySpriteB) readySpriteB->removeFromParent();
        ball->setPosition(waitingSpot);
        readySpriteB = ball;
        readyTypeB = nextColour;
    } else {
        if (readySpriteA) readySpriteA->removeFromParent();
        ball->setPosition(launcherSpot);
        readySpriteA = ball;
        readyTypeA = nextColour;
    }
    addChild(ball, 25);
}

// Turns a ready ball into the given kind without asking readyColourRule, so wild and fire balls
// stay as asked. An x above 150 is the launcher side; if ball A is not there, B is taken.
void inGame::createNewBubble(int kind) {
    engine::Sprite* ball = nullptr;
    if (readySpriteA && readySpriteA->getPositionX() > 150.f) {
        readyTypeA = kind;
        ball = readySpriteA;
    } else if (readySpriteB) {
        readyTypeB = kind;
        ball = readySpriteB;
    }
    if (!ball) return;
    ball->setTextureRect(bubble::ballRect(kind));
    popIn(ball);
}

void inGame::createNewBubble() {
    nextColour = randomColour();
    const int countable = getBubble_num(0);
    if ((getBubble_type(kDragon) && countable != 1 && gameState.levelModel == 0) ||
        (gameState.levelModel == 1 && countable > 0))
        checkBubbleType(0);
    if (previewSprite) previewSprite->removeFromParent();
    previewSprite = bubble::ballPicture(nextColour);
    previewSprite->setScale(gameState.ballPitch / 80.f);
    previewSprite->setPosition(launcherSpot);
    addChild(previewSprite, 18);
}

// --- aiming and firing ------------------------------------------------------------------

bool inGame::shooterIdle() const { return onSpot(readySpriteA) && onSpot(readySpriteB); }

bool inGame::boardPaused() { return engine::rt().scheduler().isTargetPaused(this); }

bool inGame::reloadRunning() { return reloadTicks != 0 || isScheduled(&inGame::peopleMove); }

bool inGame::bannerEnabled() {
    // A missing menu gives false. The enabled state doubles as a flag for play: setBanner(false),
    // at a pause or after the last shot, also makes shooterReady refuse.
    auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kPauseMenuTag));
    return menu && menu->isEnabled();
}

bool inGame::shooterReady() {
    return shotCooldown == 0 && reloadTicks == 0 && shooterIdle() && bannerEnabled() &&
           !(gameState.levelModel == 1 && gameState.levelShots == 0);
}

engine::Sprite* inGame::launcherBall(int& kind) {
    // Position decides which ball is fired, not the slot, because newChangeBubble moves the
    // sprites and leaves A and B as they are. If neither is past x = 150, the result is null with
    // kind -1.
    kind = -1;
    if (readySpriteA && readySpriteA->getPositionX() > 150.f) {
        kind = readyTypeA;
        return readySpriteA;
    }
    if (readySpriteB && readySpriteB->getPositionX() > 150.f) {
        kind = readyTypeB;
        return readySpriteB;
    }
    return nullptr;
}

// The point (0, 76), the launcher and the touch form a triangle, and getCos turns its sides into
// whole degrees. The step has length 8: 90 degrees give (0, 8), straight up, and 60 give about
// (-4, 6.9), up and to the left.
void inGame::aimStep(float x, float y, float& ux, float& uy) {
    const float d1 = getRectangle(0.f, 76.f, x, y);
    const float d2 = getRectangle(launcherSpot.x, launcherSpot.y, x, y);
    const int theta = getCos(240.f, d1, d2, 1);
    const float rad = static_cast<float>(theta) * kPi / 180.f;
    ux = -8.f * std::cos(rad);
    uy = 8.f * std::sin(rad);
}

void inGame::setLine(float vx, float vy) {
    int kind = -1;
    launcherBall(kind);
    if (guideColour != kind) {
        guideColour = kind;
        // A guide with no ball at the launcher keeps its last dots.
        if (kind >= 0) {
            for (engine::Sprite* dot : lineDots)
                if (dot) dot->setTextureRect(engine::Rect(16.f * static_cast<float>(kind), 0.f, 16.f, 16.f));
        }
    }
    for (int i = 0; i < 8; ++i) {
        if (!lineDots[i]) continue;
        // Dots lie two steps apart. With a step of length 8, dot 0 is on the launcher and dot 7 is
        // 112 away.
        const float step = 2.f * static_cast<float>(i);
        lineDots[i]->setPosition(bubble::launcherX + step * vx, bubble::launcherY + step * vy);
    }
}

// The start and move of a touch call this with fire false, which only sets the guide; the end
// calls it with true to shoot as well. While shooterReady is false, neither happens.
void inGame::createHit(float x, float y, bool fire) {
    float ux = 0.f, uy = 0.f;
    aimStep(x, y, ux, uy);
    const float d2 = getRectangle(launcherSpot.x, launcherSpot.y, x, y);
    engine::log("test %f , %f , %f, %d, ", static_cast<double>(ux), static_cast<double>(uy), static_cast<double>(d2),
                static_cast<int>(std::lround(std::atan2(uy, -ux) * 180.f / kPi)));
    engine::log("clockTime = %i", shotCooldown);
    if (!shooterReady()) return;
    setLine(ux, uy);

    bubble& shot = shotBalls[0];
    if (!fire || !shot.still) return;

    int kind = -1;
    engine::Sprite* ball = launcherBall(kind);
    if (!ball) return;
    // The ready ball is hidden, not removed, and shotBalls[0] flies in its place, so the slot
    // keeps its sprite and kind.
    ball->setVisible(false);
    nextColour = kind;

    const bool wasActive = shot.active;
    shot.initBubble(nextColour, 1.5f * ux, 1.5f * uy, true);
    if (!wasActive) addChild(shot.getSprite(), 18);
    shot.initFinish();

    if (gameState.trailOn) {
        if (shotTrail) shotTrail->removeFromParent();
        char texture[64];
        std::snprintf(texture, sizeof texture, "effect/effect_%i.png", nextColour == kWild ? 5 : nextColour % 5);
        shotTrail = engine::MotionStreak::create(0.3f, 1.f, 30.f, engine::Color3B(255, 255, 255), texture);
        shotTrail->setPosition(bubble::launcherX, bubble::launcherY);
        addChild(shotTrail, 10);
    }

    // shooterReady waits for the cooldown to reach 0, and reloadRunning is true while peopleMove
    // is scheduled, which holds back a swap.
    shotCooldown = 30;
    schedule(&inGame::peopleMove, 0.01f, 61, 0.f);
    reloadTicks = 0;
    peopleUpdate(0);

    if (gameState.levelModel == 1) {
        --gameState.levelShots;
        if (shotsDigits) {
            char text[16];
            std::snprintf(text, sizeof text, "%i", gameState.levelShots);
            shotsDigits->setString(text);
        }
        if (gameState.levelShots == 0) {
            // After the last shot the disabled menu stops shooting and pausing. setfail comes 1.5
            // s later and not at once, which leaves the last ball time to fly.
            setBanner(false);
            scheduleOnce(&inGame::setfail, 1.5f);
        }
    }
    setLine(-999.f, -999.f);
}

bool inGame::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 p = touch->getLocation();
    if (p.y > static_cast<float>(gameState.touchLine) + gameState.ballPitch / 2.f) createHit(p.x, p.y, false);
    // The touch is claimed even below the line, since its move and end are delivered only if the
    // start was claimed. A drag may begin low and aim once it is higher.
    return true;
}

void inGame::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 p = touch->getLocation();
    if (p.y > static_cast<float>(gameState.touchLine) + gameState.ballPitch / 2.f) createHit(p.x, p.y, false);
}

void inGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 p = touch->getLocation();
    // Letting go at or below the line fires nothing, so a shot can be called off by dragging down.
    // With touchLine 200 and ballPitch 48 the limit is y = 224.
    if (p.y > static_cast<float>(gameState.touchLine) + gameState.ballPitch / 2.f) createHit(p.x, p.y, true);
}

// --- swap and magic buttons ----------------------------------------------------------------

void inGame::newChangeBubble() {
    // During the reload the fired ball is hidden at the launcher; a swap
    // then would bring it back there and the next shot would be invisible.
    // Nor does anything move under a pause or result dialog.
    if (!shooterIdle() || reloadRunning() || boardPaused()) return;
    peopleUpdate(1);
    peopleUpdate(0);
    for (engine::Sprite* ball : {readySpriteB, readySpriteA}) {
        if (!ball) continue;
        // The sprites trade places while readySpriteA, readySpriteB and their kinds stay as they
        // are. During the 0.4 s jump they are off their spots, so shooterIdle is false and no shot
        // or second swap starts.
        const engine::Vec2 to = ball->getPositionX() < 150.f ? launcherSpot : waitingSpot;
        ball->runAction(engine::JumpTo::create(0.4f, to, 50.f, 1));
    }
}

void inGame::clickChangeBubble(engine::Ref*) { newChangeBubble(); }

void inGame::clickMagic(engine::Ref*, int i) {
    if (!shooterIdle() || boardPaused()) return;
    switch (i) {
        case 0: createCongratulations(); break;
        case 1: useMagic(6, 0); break;
        case 2: useMagic(2, 0); break;
        case 3: newChangeBubble(); break;
        default: break;
    }
}

void inGame::clickNengliang(engine::Ref*) { useMagic(3, 0); }

// --- pause -----------------------------------------------------------------------------------

void inGame::setBanner(bool on) {
    if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kPauseMenuTag))) menu->setEnabled(on);
}

void inGame::clickBanner_pause(engine::Ref*) {
    if (gameState.boardLive != 1 || !shooterIdle() || reloadTicks != 0 || !pauseDialog) return;
    setBanner(false);
    game_Pause();
    // The same dialog object serves each pause, so its contents are cleared and built again before
    // the buttons are added.
    pauseDialog->clear();
    pauseDialog->initUi();
    pauseDialog->setTag(kDialogTag);
    auto resumeButton = [this](const char* file, float pressedScale, float x, float y) {
        engine::Sprite* pressed = engine::Sprite::create(file);
        pressed->setScale(pressedScale);
        pauseDialog->addBanner(
            engine::Vec2(x, y), engine::Sprite::create(file), pressed,
            [this](engine::Ref* sender) { clickBanner_continue(sender); }, 91);
    };
    resumeButton("gamemenu/pause_1.png", 1.1f, 240.f, 502.f);
    resumeButton("gamemenu/pause_4.png", 1.15f, 420.f, 616.f);
    addChild(pauseDialog.get(), 90);
}

// An enabled menu means the board is already running, because game_Pause switches it off and
// game_Resume on. That is how a second tap is recognised.
void inGame::clickBanner_continue(engine::Ref*) {
    // Both continue buttons (and a quick second tap) end up here; the board
    // resumes once.
    if (!pauseDialog || bannerEnabled()) return;
    pauseDialog->finishLayer();
    game_Resume();
}

void inGame::game_Pause() {
    setBanner(false);
    // Every tick and action of the board holds where it is, the score
    // count-up, a slide and a pending match included, and goes on at resume.
    pause();
}

void inGame::game_Resume() {
    setBanner(true);
    resume();
}

// Opens nothing itself; the result tells the caller whether both ready balls are on their spots.
bool inGame::clickBanner_money(engine::Ref*) { return shooterIdle(); }
