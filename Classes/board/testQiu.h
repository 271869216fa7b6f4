// The board: the screen on which one level is played.
//
// The class is large, so its member definitions are spread over files named
// after it and their concern:
//   testQiu.cpp        scene, set-up, level text, cell codes, grid balls
//   testQiuWalls.cpp   walls, pillars, background, launcher pictures
//   testQiuAim.cpp     touches, aim line, ready balls, launch, READY intro
//   testQiuShot.cpp    the tick: shot flight, contacts, landing, scroll
//   testQiuMatch.cpp   neighbours, matching, popping, dropping, the lift after a miss
//   testQiuFall.cpp    falling balls, buckets, bonus shots
//   testQiuScore.cpp   score count-up, star bar, combo banner and magic, praise
//   testQiuFinish.cpp  goals, finishing, continue page, result and fail panels
//   testQiuHud.cpp     HUD, items, pause fan, help and leave pages
//   testQiuTurn.cpp    the turntable and the knock of landing shots
//   testQiuTeach.cpp   tutorials: level 1's item tutorial, panels, spotlights
//   testQiuDecor.cpp   witch, ghost, smoke, vortex pull, critters
//
// The board's process-wide state (shots, level mode, finish state, ...) lives
// in testQiuState.h; its constants in testQiuConst.h.
#pragma once

#include <memory>
#include <string>

#include "Classes/toolkit/qavSprite.h"
#include "Classes/board/testQiuConst.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {
class Action;
class Event;
class LabelAtlas;
class LayerColor;
class MotionStreak;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class qavMusic;
class qavTools;
class testMySprite;
class zulConst;
class newGameFinish;

class testQiu : public engine::Layer {
public:
    // --- board constants ---------------------------------------------------
    static inline const engine::Vec2 shooterSlot{testQiuConst::launcherX,
                                                 testQiuConst::launcherY};                // ball about to be shot
    static inline const engine::Vec2 nextSlot{testQiuConst::nextX, testQiuConst::nextY};  // next ready ball
    // The rest of the board's constants are in testQiuConst.h.

    // Scripted ready colours of levels 0..4 as colour + 1; 0 ends a script.
    static constexpr int scriptedReadyColours[5][10] = {{2, 4, 3, 5}, {1, 2, 2, 3, 3}, {5, 1}, {}, {}};
    // Landing direction in degrees by sector (see getBallAngleIndex).
    static constexpr int landingAngles[6] = {180, 240, 300, 0, 60, 120};
    // The six bucket pillars: x, width, height.
    static constexpr int pillarTable[6][3] = {{3, 20, 125},   {107, 20, 125}, {195, 16, 125},
                                              {280, 18, 125}, {367, 18, 125}, {467, 18, 125}};

    // --- scene and life cycle ------------------------------------------------
    // A new scene with a physics world (gravity (0, -700)) holding one board.
    static engine::Scene* createScene();
    // A built board (autoreleased), or null when the layer cannot initialise.
    static testQiu* create();
    testQiu();
    ~testQiu() override;
    bool init() override;

    // --- set-up (testQiu.cpp) ---------------------------------------------
    void initParameter();
    // Flags n more distinct colours 0..4 in levelColours (at most the colours
    // still unflagged, so it always ends; n <= 0 flags none).
    void createRandomIndex(int n);
    // A random colour among those flagged in levelColours (any of the five,
    // logged, when none is flagged).
    int getRandomIndex();
    // One grid ball of BallType t at board point (x, y), on boardLayer and in gridBalls.
    qavSprite* createAllball(float x, float y, int t);
    // What a cell code of the level text makes at board point (x, y); index
    // is the cell's place in the list (for the log).
    void createCell(int code, float x, float y, int index);
    // A big ball (codes 500-599): its centre at (x, y) and six ring cells.
    void createBigBall(int code, float x, float y, int index);
    // The picture of a big ball of colour d (0-5), with its turning glow, ghost
    // and rim unless withGhost is false; a child of the centre cell at z 1.
    static engine::Sprite* bigBallPicture(int d, bool withGhost);
    // The ball-sheet cell of BallType t: (80 (t % 6), 80 (t / 6), 80, 80).
    static engine::Rect ballRect(int t);
    // A new ball sprite showing the cell of t, centred, scaled to ballDiameter.
    // Without the sheet it shows the cell of the sheet's placeholder, so
    // callers always get an 80 x 80 ball.
    static qavSprite* createBallSprite(int t);
    // A sprite of the cached sheet frame `name`; the engine's placeholder frame
    // when the cache lacks it, so callers always get a sprite.
    static engine::Sprite* cachedFrame(const std::string& name);
    // A rectangle of a picture; when the picture cannot be loaded, the same
    // rectangle of the engine's placeholder for it.
    static engine::Sprite* pictureRect(const std::string& file, const engine::Rect& rect);

    // --- walls, background, launcher (testQiuWalls.cpp) -------------------
    void initGame();
    void initMap();

    // --- touches, aim line, ready balls, launch ------------------------------
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void setLine(float x, float y);  // (-999, -999) hides the line
    void updateLine(float dt);
    void createHitBall(float x, float y);
    bool isHitBall();
    void createReadyBall(int slot, int colour);  // slot 0 launcher, 1 next
    void reMoveReadyBall();
    // A ready ball is still on its way between the two slots.
    bool isReloading();
    // Moves a ready ball to `slot` in 0.1 s (a move isReloading sees).
    static void moveReadyBall(qavSprite* ball, const engine::Vec2& slot);
    void cleanReadyBall(qavSprite* ball);
    void reSetReadyBall();
    void setReadyBall(int type);
    void createReady();
    void updateReady(float dt);
    void readyOK();

    // --- shot flight, contacts, landing, scroll --------------------------------
    void update(float dt) override;
    void checkHitBall();
    void checkHitBallAttackAllBall();
    void moveBall(float dt);
    int getBallAngleIndex(int angle);
    bool isRunMove(qavSprite* ball);
    void createMagic(qavSprite* ball, int kind);  // 0 bomb, 1 lightning

    // --- neighbours, matching, popping, dropping -------------------------------
    engine::RefList<qavSprite> getSixBall(qavSprite* ball, int mode);
    bool checkOverAllBall();
    int checkOverAllBallDown();
    void checkAllreCheck();
    void allBallDown();
    void addHit();
    void allBallMoveUp(float dt);
    float getAllBalllastY();
    void animalOver(qavSprite* ball, int type);
    void reMoveVector(engine::Ref* ref, qavSprite* ball);

    // --- falling balls, buckets, bonus shots -----------------------------------
    void initBackUi();
    qavSprite* createSprite(float x, float y, float vx, float vy, int type);
    void updateSprite(float dt);
    void startCreate(float dt);
    void createDownSprite();
    void callbackOver(engine::Node* node, long value);
    // Start velocity of a released ball from two uniform fractions r1, r2 in
    // [0, 1): vx 50 to 100 to either side, vy 0 to 20 (units per second).
    static engine::Vec2 pushOff(float r1, float r2);
    // Start velocity of a bonus shot: vx 50 to 350 to either side, vy 400 to 600.
    static engine::Vec2 bonusPushOff(float r1, float r2);

    // --- goals, finish and fail ------------------------------------------------
    bool isFinish(int mode);
    int getAnimalNum();
    int getBallNum();
    int getBigPopNum();
    void setFinish(int mode);
    void outOfShotsStep();                    // the continue decision at count 20 of the out-of-shots countdown
    void showContinue();                      // the continue page: use a five-shots item or give up
    void clickContinue(engine::Ref* sender);  // its use button
    // Five more shots from the five-shots item, shown on the shots counter.
    void addFiveShots();
    // One item of the kind used up: its count stored and shown.
    void takeItem(int kind);
    // Deals a ball of random colour into each empty ready slot.
    void fillReadySlots();
    // The board stands so that no shot can be fired in any aim direction: the
    // aim line's first dot is cut wherever it can stand (testQiuAim.cpp).
    bool isLauncherCovered();
    // The loss when the cluster has come down onto the launcher (each tick).
    void checkLauncherReached();
    void loseAtTheLauncher();
    // The continue page is offered and has fully popped in: its buttons act.
    bool continueOpen() const;
    void refuseContinue(engine::Ref* sender);  // its refuse button
    // The dim under a panel or page: a menu holding one black 960 x 1600 item
    // at (x, y) whose clicks do nothing.
    engine::Menu* createBlackMenu(float x, float y);
    // The dim and the result dialog on the board.
    void showResultDialog();
    // One scene change to the level map, however often it is asked for.
    void leaveToMap();
    void onExit() override;
    void showFinish();
    void showFail();
    void showFail_in(engine::Ref* sender);
    void clickGameFinish(engine::Ref* sender);
    void clickBlack(engine::Ref* sender);
    void removeAllball();
    void menuCloseCallback(engine::Ref* sender);

    // --- score, stars, combo, board effects -------------------------------------
    void addScore(int points);
    void updateScore();
    int getStarNum();
    void createSmallStar(float x, float y);
    void createFinsihStar(float x, float y);
    void createHitMagic();
    void createMapMagic();
    void stopMapMagic();
    void createMapEffect(float dt);
    void createMagicText(int n, float x, float y);
    // The praise level of a shot that took n balls: 0 for 5-6 .. 4 for 13 or more.
    static int praiseLevel(int n);
    // x moved so that a picture of that width stays within the screen.
    static float praiseX(float x, float width);

    // --- items, HUD, pause menu, pages -----------------------------------------
    void initUi();
    void useItem(engine::Ref* sender, int kind);
    void clickExchangeBall(engine::Ref* sender);
    void clickPause(engine::Ref* sender);
    void clickPauseBanner(engine::Ref* sender, int index);
    void createHelp();
    void createExit();
    void clickExit_banner(engine::Ref* sender, int value);
    void closePage(engine::Ref* sender, engine::Node* page);
    void gamePause(engine::Ref* sender);
    // The count label of item `kind` shows its count (at least two digits).
    void refreshItemCount(int kind);
    // The ready ball in the launcher, or null.
    qavSprite* launcherBall();

    // --- tutorials ---------------------------------------------------------------
    // -1: level 1's item tutorial; a tutorial panel for the ids of
    // testQiuConst::teach::kPanels; any other id does nothing.
    void createTeach(int id);
    // The tap of a tutorial overlay (taken once it has finished appearing).
    void teachClick(engine::Ref* sender, int id);
    // The overlay has appeared: its tap may be taken.
    void readyOver();
    // A spotlight on (x, y) whose hole shrinks to `size`; tapping the hole
    // calls `callback`. Does nothing while a spotlight is open.
    void createTeachClick(float x, float y, float size, const engine::ccMenuCallback& callback);
    // The tap of a spotlight of sequence `id`.
    void setTeach(engine::Ref* sender, int id);
    // The timed next step of a spotlight sequence.
    void updateTeach(float dt);

    // --- decorations: witch, ghost, smoke, vortex ---------------------------------
    void createRandomMonv(int k);
    void updateRandomMonv(float dt);
    engine::Vec2 getBigPopPoint();
    void createXiaogui(float x, float y, float tx, float ty);
    void moveOver();
    void createWu(float x, float y);
    engine::Sprite* createWus(engine::Ref* sender, float x, float y);
    engine::Sprite* createWus(engine::Ref* sender, float x, float y, float delay);
    void createXuanwo(float x, float y, float vx, float vy, int ballType);
    // One hopping critter of that kind, kept alive with the board (critters);
    // returns the node the board shows.
    engine::Node* createCritter(int kind);
    // The critters of the background: their hops call back into them, so the
    // board keeps them as long as it lives.
    engine::RefList<testMySprite> critters;

    // --- turntable and knocks ---------------------------------------------------
    void startRotationSprite(float speed, float accel);
    void updateXuanzhuan(float dt);
    void setRotationSprite(qavSprite* ball, float cx, float cy, float angle, float radius);
    engine::Action* getAction(int direction, float distance);

    // --- ball lists (retaining) --------------------------------------------------
    engine::RefList<qavSprite> fallingBalls;        // balls falling into the buckets
    engine::RefList<qavSprite> flyingShots;         // shots in flight
    engine::RefList<qavSprite> gridBalls;           // balls on the board
    engine::RefList<qavSprite> topRowStars;         // level-mode-3 top-row marks
    engine::RefList<qavSprite> matchGroup;          // colour-fill result
    engine::RefList<qavSprite> walkerGroup;         // second walker list
    engine::RefList<qavSprite> readyBalls;          // launcher ball and next ball
    engine::RefList<qavSprite> poppingBalls;        // balls whose pop countdown ended this tick
    engine::RefList<engine::Sprite> comboSparkles;  // combo-magic sparkles

    // --- child layers (z order on the board) -------------------------------------
    engine::LayerColor* physicsLayer = nullptr;      // 5: walls, pillars, falling balls
    engine::LayerColor* bucketBackLayer = nullptr;   // 4: buckets behind the falling balls
    engine::LayerColor* bucketFrontLayer = nullptr;  // 6: buckets in front
    engine::LayerColor* launcherLayer = nullptr;     // 6: launcher, ready balls, aim dots
    engine::LayerColor* boardLayer = nullptr;        // 7: grid balls (scrolled, turned)
    engine::LayerColor* backgroundLayer = nullptr;   // 3: background, critters, magic dim
    engine::LayerColor* hudLayer = nullptr;          // 20
    engine::LayerColor* teachLayer = nullptr;        // 21
    engine::LayerColor* pausePanel = nullptr;        // inside pauseLayer
    engine::LayerColor* pauseLayer = nullptr;        // 21
    engine::LayerColor* continuePage = nullptr;      // 25
    engine::LayerColor* exitPage = nullptr;          // 25
    engine::LayerColor* helpPage = nullptr;          // 26
    engine::MotionStreak* fireTrail = nullptr;       // trail of the fire shot

    // --- helpers owned by the board ---------------------------------------------
    std::unique_ptr<qavTools> tools;
    std::unique_ptr<zulConst> state;
    std::unique_ptr<qavMusic> music;
    // Objects that live as long as the board without being its children
    // (the result dialog).
    engine::RefList<engine::Ref> keptObjects;

    // --- aiming and the ready queue ---------------------------------------------
    engine::Sprite* aimDots[testQiuConst::aimDotTotal] = {};
    engine::Vec2 aimStep;                      // one shot step along the current aim
    int aimPhase = 0;                          // crawl phase of the dots, 0..19
    int aimDotCount = 0;                       // dots shown, 0..20
    bool aimCut = false;                       // the line was cut; no more cut tests until setLine
    unsigned char shotReady = 0;               // the launcher may fire
    engine::LayerColor* readyLayer = nullptr;  // container of the READY intro
    int dealtColour = 0;                       // colour drawn for the ready ball being dealt
    engine::LabelAtlas* shotsLabel = nullptr;  // shows the shots left

    // --- level text ------------------------------------------------------------
    float fallTime = 0.f;  // "fallTime:[": kept, not used by the board

    // --- turntable ----------------------------------------------------------------
    engine::Vec2 boardPivot{240.f, 600.f};
    float boardAngle = 0.f;
    float spinSpeed = 0.f;
    float spinAccel = 0.f;

    // --- tutorials ----------------------------------------------------------------
    int tutorialStep = 0;
    int tutorialId = 0;

    // --- HUD, score effects, result ---------------------------------------------
    engine::LabelAtlas* scoreLabel = nullptr;
    engine::LabelAtlas* goalLabel = nullptr;
    engine::LabelAtlas* goalTotalLabel = nullptr;
    engine::LabelAtlas* itemCountLabels[4] = {};
    engine::Sprite* starBarSegments[3] = {};
    newGameFinish* resultDialog = nullptr;  // kept in keptObjects
    int musicMuted = 0;
    int soundMuted = 0;
    int magicTick = 0;
    bool magicRunning = false;
    bool leaving = false;          // the change to the level map has been asked for
    bool continueOffered = false;  // the continue page waits for an answer
};
