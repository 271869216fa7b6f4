// The earlier board: a bubble shooter on a fixed grid of 11 cells a row whose
// whole cluster slides down the screen (descending levels, model 0) or waits
// for a limited number of shots (model 1). Nothing in the live screen chain
// enters it; `bubble --scene inGame --level N` does.
//
// The class is spread over files by concern:
//   inGame.cpp        scene, level loading, pictures, HUD, intro, score, shooters
//   inGameGrid.cpp    grid geometry, placing balls, the play tick, slides,
//                     neighbour lists
//   inGameShooter.cpp the ready balls and their colours, aiming, firing,
//                     the swap, the magic buttons, pause and resume
//   inGameMatch.cpp   the hanging search, the colour match after a landing,
//                     ice, the magic items
//   inGameFinish.cpp  the end of a level: win and loss, the result and fail
//                     dialogs, saving, the buttons that leave the board
// The state that outlives one board (level values, shown score, the 600 ball
// records, the grid arrays) is in inGameState.h.
#pragma once

#include <memory>
#include <string>

#include "Classes/earlier/bubble.h"
#include "Classes/earlier/uiGameFinish.h"
#include "Classes/earlier/uiGamePause.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Event;
class LabelAtlas;
class LayerColor;
class Menu;
class MotionStreak;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class qavTools;
class zulConst;

class inGame : public engine::Layer {
public:
    static constexpr const char* levelPackFile = "gate/gate_99.json";
    static constexpr int kListSize = 20;  // nudgeList, boomList
    // The two spots of the ready balls.
    static inline const engine::Vec2 launcherSpot{240.f, 76.f};
    static inline const engine::Vec2 waitingSpot{136.f, 62.f};

    // --- scene and life cycle (inGame.cpp) ------------------------------------
    static engine::Scene* createScene();
    static inGame* create();
    inGame();
    ~inGame() override;
    bool init() override;

    // --- level loading, pictures, HUD ------------------------------------------
    void initGame();
    // Reads the level values of a level text into the board's state (the
    // keys of initGame step 5 to 8); returns the index list.
    std::string loadLevelText(const std::string& text);
    void initMap();
    void initNewUi();
    void initUi();
    void gameStart();
    void jiaoxue_click(engine::Ref* sender);

    // --- score and HUD stars ----------------------------------------------------
    void addScore(int n);
    void updateScore(float dt);
    void createFinsihStar(float x, float y);

    // --- shooter characters and reload -------------------------------------------
    void peopleUpdate(int who);
    void peopleMove(float dt);
    void createCongratulations();
    void onUpdate(float dt);
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    // --- grid, play tick, slides, neighbours (inGameGrid.cpp) ------------------
    // Centre of cell (col, row) at the current mapOffset.
    static engine::Vec2 cellCentre(int col, int row, float mapOffset);
    // Places what the cell code of the index list asks for at (col, row).
    void placeCode(int code, int col, int row);
    void addHit(int col, int row, int type);
    void addHit(int col, int row, int type, int sub);
    int getBubbleIndex(int cell);
    void update(float dt) override;
    // The snapping table: the cell offset (dc, dr) for a shot touching a ball
    // of (col, row) from `angle` degrees; false when the shot flies on.
    static bool snapOffset(int col, int row, int angle, int& dc, int& dr);
    bool circleCollsoin(float x1, float y1, float r1, float x2, float y2, float r2);
    float getRectangle(float x1, float y1, float x2, float y2);
    int getCos(float a, float b, float c, int which);
    void hitUp(float dt);
    void hitMagicDown(float dt);
    void hitMagicUp(float dt);
    void hitGameOverUp(float dt);
    void checkMoveBubble(int col, int row, int n);
    void addMoveBubble(int cell, int direction);
    void checkMoveBoom(int col, int row, int code);
    void addMoveBoom(int cell, int code);
    void menuCloseCallback(engine::Ref* sender);

    // The existing neighbour cells of (col, row) in the board's order (left,
    // right, then the up and down cells); returns how many (at most 6).
    static int neighbourCells(int col, int row, int out[6]);

    // --- hanging search, match, magic (inGameMatch.cpp) --------------------------
    // The grid arrays made afresh: cellType from the placed balls (in a
    // cell, not falling), matchList and dropList empty.
    void rebuildGrid();
    void checkPopDown();
    void checkAllBubbleOver();
    void checkBubbleIn(int col, int row);
    void addBubbleDead(int cell);
    void clearAllBubbleDead();
    void checkOverBubble(float dt);
    void checkBubble(int col, int row, int colour);
    void checkBubbleOver(int col, int row, int colour);
    void addBubbleOver(int cell);
    void checkBubble_all(int col, int row);
    void useMagic(int kind, int arg);
    void createMagic(int kind, float x, float y);
    // Points for each ball of a match of n: 100, 150, 200, 250, then 300.
    static int matchPoints(int n);
    // The pull of a dropped ball: 0.3 to 0.9 in steps of 0.1.
    static float fallPull();

    // --- end of a level (inGameFinish.cpp) --------------------------------------
    void gameFinish(bool win);
    void setfail(float dt);
    void setfinish(float dt);
    void setfinishMagic(float dt);
    void clickBanner_finishOver(engine::Ref* sender);
    void clickBanner_finishReturn(engine::Ref* sender);
    void clickBanner_Next(engine::Ref* sender);
    // Points for each ball left at a win of n balls: 100 under 3, else
    // 50 n - 50 up to 300.
    static int winPoints(int n);
    // Stars of a result: one per HUD threshold of the level reached.
    static int resultStars(int score);

    // --- ready balls, aiming, controls (inGameShooter.cpp) ------------------------
    void newCreateBubble(int which);
    void newCreateBubble(int which, int colour);
    void createNewBubble(int kind);
    void createNewBubble();
    // The colour of a new ready ball (nextColour) after the board's rules:
    // alternating when two colours are left, else one on the board.
    void readyColourRule();
    void checkBubbleType(int n);
    void reCheckHitBubble();
    bool getBubble_type(int t);
    int getBubble_num(int n);
    int getSpriteNum();
    bool checkSpritePopIn(int kind);
    // Colour k (or its rescue ball) is on the board.
    bool colourOnBoard(int k);
    void setLine(float vx, float vy);
    void createHit(float x, float y, bool fire);
    // The aim step for a touch at (x, y): 8 units a tick toward the finger
    // (a touch below the launcher counts as its mirror image above).
    void aimStep(float x, float y, float& ux, float& uy);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void newChangeBubble();
    void clickChangeBubble(engine::Ref* sender);
    void clickMagic(engine::Ref* sender, int i);
    void clickNengliang(engine::Ref* sender);
    void setBanner(bool on);
    bool bannerEnabled();
    void clickBanner_pause(engine::Ref* sender);
    void clickBanner_continue(engine::Ref* sender);
    void game_Pause();
    void game_Resume();
    bool clickBanner_money(engine::Ref* sender);
    // No ready ball is jumping (both stand on their spots).
    bool shooterIdle() const;
    // The board's ticks are held (a pause, result or fail dialog is shown).
    bool boardPaused();
    // The reload after a shot is under way.
    bool reloadRunning();
    // The shooter may aim and fire.
    bool shooterReady();
    // The ready ball at the launcher (right of x 150), or null; `kind` gets
    // its kind (or -1).
    engine::Sprite* launcherBall(int& kind);

    // --- fields ------------------------------------------------------------------
    bubble shotBalls[5];
    float mapOffset = 0.f;
    engine::MotionStreak* shotTrail = nullptr;
    engine::Sprite* topLine = nullptr;
    int nextColour = 0;
    engine::Sprite* previewSprite = nullptr;
    std::unique_ptr<qavTools> tools;
    int shotCooldown = 0;
    int nudgeList[kListSize] = {};
    int boomList[kListSize] = {};
    int targetScore = 0;
    int scoreIncrement = 0;
    engine::RefPtr<uiGamePause> pauseDialog;
    engine::RefPtr<uiGameFinish> finishDialog;
    int starTarget = 0;
    std::unique_ptr<zulConst> state;
    engine::LabelAtlas* scoreDigits = nullptr;
    engine::LabelAtlas* shotsDigits = nullptr;
    engine::LabelAtlas* goalDigits = nullptr;
    engine::Sprite* throwerSprite = nullptr;
    engine::Sprite* loaderSprite = nullptr;
    engine::Sprite* lineDots[8] = {};
    int guideColour = 0;
    engine::Sprite* readySpriteA = nullptr;
    engine::Sprite* readySpriteB = nullptr;
    int reloadTicks = 0;
    int readyTypeB = 0;
    int readyTypeA = 0;
    int landedCol = 0, landedRow = 0, landedType = 0;
    engine::Sprite* scoreBar = nullptr;
    engine::LayerColor* tutorialPanel = nullptr;

private:
    // What a touch of the shot on a grid ball leaves to the play tick.
    enum class Contact {
        Settle,   // the shot settles beside the ball
        Done,     // handled: the tick goes on with the next grid ball
        EndTick,  // handled: the grid loop ends
    };
    Contact touchBall(bubble& shot, bubble& ball);
    // The shot settles in (col, row); false (the shot is gone) when the cell
    // lies below the grid.
    bool settleShot(bubble& shot, int col, int row);
    // The heart of a rescue ball flying to the HUD.
    void heartFlight(float x, float y);
    void popEffect(float x, float y);
    // A touch at `point` (world) begins on one of the magic buttons.
    bool onMagicButton(const engine::Vec2& point);
    // The limited-shot goals: the level is won once they are met (after a
    // match, a blast, a lightning strike or a fire ball).
    void checkGoals();

    engine::Menu* magicMenus[4] = {};
};
