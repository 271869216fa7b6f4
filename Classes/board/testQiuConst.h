// The board's constants, named once: its geometry, the ball kinds, the sound
// table entries the board plays and the walks of testQiu::getSixBall.
// Values that follow from others are computed from them.
#pragma once

namespace testQiuConst {

// --- geometry (design units, 480 x 800, origin bottom left) -------------------
constexpr float viewWidth = 480.f;
constexpr float viewHeight = 800.f;
constexpr float cellSize = 80.f;                      // one cell of the ball sheet
constexpr float ballDiameter = 43.6f;                 // also the pitch of a row's cells
constexpr float ballRadius = ballDiameter / 2.f;      // 21.8
constexpr float ballScale = ballDiameter / cellSize;  // 0.545: a sheet cell drawn as a ball
constexpr float rowHeight = 38.f;                     // vertical pitch of the rows
constexpr int cellsPerRow = 11;
constexpr int maxRows = 100;                              // rows a level text may build
constexpr int maxCells = maxRows * cellsPerRow;           // 1,100: cells past these are ignored
constexpr float shotDiameter = 26.f;                      // collision diameter of a shot
constexpr float shotRadius = shotDiameter / 2.f;          // 13
constexpr float shotSpeed = 14.f;                         // units per 0.016 s tick
constexpr float nearRange = 1.5f * ballDiameter;          // 65.4: the six neighbour cells
constexpr float blastRange = 2.2f * ballDiameter;         // 95.92: a bomb's reach
constexpr float halfRow = rowHeight / 2.f;                // 19: a lightning strike's reach above and below
constexpr float creepStep = 0.1f;                         // per-tick descent of a creeping board
constexpr float moveUpLine = 380.f;                       // lift line after a miss
constexpr float liftStep = rowHeight / 5.f;               // 7.6: one of the five steps of the lift
constexpr float scrollStopLine = moveUpLine + rowHeight;  // 418
constexpr float fastScrollLine = viewHeight - 84.f;       // 716
constexpr float launcherX = 240.f;                        // the ball about to be shot
constexpr float launcherY = 249.f;
constexpr float nextX = 287.f;  // the next ready ball
constexpr float nextY = 187.f;
constexpr float leftWall = ballRadius;               // 21.8: shots bounce here
constexpr float rightWall = viewWidth - ballRadius;  // 458.2
constexpr int aimDotTotal = 20;
constexpr float aimDotRadius = shotDiameter / 2.f * 1.05f;  // 13.65: an aim dot as the line's cut test sees it
constexpr int topRowGoal = 6;                               // marked top-row balls to bring down
constexpr int maxThresholds = 12;                           // score thresholds a level text may give

constexpr const char* ballSheet = "pop/bubble_0.png";
constexpr int minusFiveCell = 15;  // the sheet cell of the minus-five mark
constexpr int smokeCell = 29;      // the sheet cell of the smoke cover
constexpr const char* levelPackFile = "gate/gate_99.json";

// --- tags of the HUD and the pages --------------------------------------------
constexpr int pausePanelTag = 408;   // the pause fan in pauseLayer
constexpr int pauseButtonTag = 100;  // 100..103: the fan's buttons (music, sound, help, leave)
constexpr int pauseOffTag = 200;     // 200, 201: the music and sound buttons switched off
constexpr int pageDimTag = 8009;     // the dim menu under a page
constexpr int readyMoveTag = 3001;   // the move of a ready ball between its two slots (an action)
constexpr int closeItemTag = 3002;   // the board's close menu, never shown

// --- ball kinds (BallType; also the ball sheet's cell) ------------------------
enum BallKind : int {
    kColourFirst = 0,  // 0..4: the five colours
    kColourLast = 4,
    kRainbow = 5,
    kAnchor = 6,
    kLightning = 7,
    kColourTaker = 8,
    kBigCell = 9,  // a cell of a big body (centre, ring, big-animal holder, code 10)
    kBomb = 13,
    kPlain = 14,  // an ordinary ball that never matches
    kFire = 17,
    kAnimalPicture = 19,  // 19..23: the animal pictures, colour + 19, while a ball is made
    kHub = 26,            // the turntable hub
    kVortex = 27,
    kSmallAnimal = 28,
    kAnimal30 = 30,
    kAnimal31 = 31,
};

// --- entries of the game's sound table that the board plays --------------------
namespace sound {
constexpr int kButton = 0;            // "banner1.ogg"
constexpr int kStart = 1;             // "ingame_start.mp3"
constexpr int kPraiseFirst = 2;       // "game_clear.mp3" .. 6 "game_excelent.mp3": the praise levels 0..4
constexpr int kExchange = 9;          // "game_checkpop.ogg": the ready balls swapped
constexpr int kHit = 10;              // "game_hit.ogg"
constexpr int kRainbowItem = 11;      // "item_qicai_0.ogg": the rainbow item used
constexpr int kRainbowShot = 12;      // "item_qicai_1.ogg"
constexpr int kFireItem = 14;         // "item_chuantou_0.ogg": the fire item used
constexpr int kFireGo = 15;           // "item_chuantou_1.ogg"
constexpr int kFireStart = 16;        // "item_chuantou_2.ogg"
constexpr int kBombItem = 17;         // "item_zhadan_0.ogg": the bomb item used
constexpr int kBombShot = 18;         // "item_zhadan_1.ogg": a bomb ball put into the launcher
constexpr int kBombBlast = 19;        // "item_zhadan_2.ogg": a bomb going off
constexpr int kLightning = 20;        // "magic_shandian.ogg"
constexpr int kPopped = 21;           // "game_popover.ogg"
constexpr int kComboDouble = 22;      // "game_double.ogg": the combo magic starts
constexpr int kBucketSide = 23;       // "game_down_0.ogg"
constexpr int kBucketInner = 24;      // "game_down_1.ogg"
constexpr int kBucketMiddle = 25;     // "game_down_2.ogg"
constexpr int kBonusShot = 26;        // "game_overpen.ogg"
constexpr int kBumped = 27;           // "game_poppeng.mp3"
constexpr int kResultStarFirst = 29;  // "ingame_success_star_0.ogg" .. 31: the result's stars
constexpr int kTwoStars = 32;         // "ingame_success.mp3"
constexpr int kThreeStars = 33;       // "ingame_vector.mp3"
constexpr int kScoreOver = 34;        // "ingame_score_over.ogg": the result's count-up is done
constexpr int kFinishMusic = 41;      // "ingame_finishmusic.ogg"
constexpr int kMagicLoop = 42;        // "game_fanbei_fire.ogg": the combo magic
constexpr int kFailMusic = 43;        // "ingame_failmusic.ogg"
constexpr int kOneStar = 44;          // "ingame_win.mp3"
}  // namespace sound

// --- the walks of testQiu::getSixBall ------------------------------------------
enum SixBallWalk : int {
    kWalkNear = 0,             // the balls within nearRange
    kWalkColour = 1,           // colour flood into matchGroup, returned
    kWalkAnchor = 2,           // hold flood from a root (anchorMark)
    kWalkKnockFirst = 3,       // knock the first ring 4 units away (returned)
    kWalkKnockSecond = 4,      // knock the second ring 2 units away
    kWalkLightningRow = 5,     // a lightning strike along the row
    kWalkBombBlast = 6,        // a bomb blast
    kWalkColourRainbow = 10,   // colour flood of a rainbow shot (not returned)
    kWalkBigLanding = 20,      // a landed shot next to a big ball
    kWalkBigPop = 21,          // pop the big ball whose centre is near
    kWalkBigRecolour = 22,     // recolour the big ball to the walker's colour
    kWalkBigRingColour = 23,   // the ring takes its centre's colour
    kWalkBigRingPop = 24,      // the ring of a popped big ball pops with it
    kWalkSmokeClear = 30,      // smoke next to the walker clears
    kWalkBigAnimalFree = 60,   // a blast frees the first big animal in reach
    kWalkBigAnimalCells = 61,  // the cells of a freed big animal pop
};

// --- tutorials (testQiuTeach.cpp) -----------------------------------------------
namespace teach {
constexpr int kItemTutorial = -1;  // createTeach id of level 1's item tutorial
// Tags on the board.
constexpr int kDimTag = 98;                                    // the dim under an item tutorial or a panel
constexpr int kItemCopyTag = 99;                               // 99..102: the copies of the four item buttons
constexpr int kItemNoteTag = 103;                              // the explanation picture
constexpr int kTapCatcherTag = 104;                            // the full-screen tap catcher of the item tutorial
constexpr int kSpotBlockerTag = 996;                           // a spotlight's touch blocker: open while it exists
constexpr int kSpotHandTag = 997;                              // its pointing hand
constexpr int kSpotSwallowTag = 998;                           // its tap-swallowing full-screen item
constexpr int kSpotClipTag = 999;                              // its clipping node with the dark layer
constexpr int kPanelMenuTag = 505;                             // on teachLayer: the panel's button menu
constexpr float kSpotBaseSize = 71.f;                          // the stencil picture's size
constexpr float kItemCopyX[4] = {122.f, 211.f, 300.f, 389.f};  // + 50: the HUD item buttons
constexpr float kItemCopyY = 34.f;
// A tutorial panel: its id, editor animation, the animation's offset and caption.
struct Panel {
    int id;
    const char* animation;
    float x, y;
    const char* caption;  // a cached frame, or a file when it has a folder
};
constexpr Panel kPanels[] = {
    {0, "csb/sanxiao.csb", 0.f, 60.f, "teach_t_0.png"},
    {1, "csb/qiehuanqiu.csb", 50.f, 10.f, "teach_t_1.png"},
    {2, "csb/fantanqiu.csb", 0.f, 60.f, "teach_t_2.png"},
    {3, "csb/dazhuanpan.csb", 20.f, 165.f, "teach_t_3.png"},
    {5, "csb/jiejiudongwu.csb", 0.f, 60.f, "teach_t_4.png"},
    {7, "csb/chuantouqiu.csb", 35.f, 30.f, "teach_t_5.png"},
    {8, "csb/wuxiaosan.csb", 0.f, 60.f, "teach_t_6.png"},
    {35, "csb/boss_jiaoxue.csb", 0.f, 60.f, "teach/teach_t_8.png"},
    {1001, "csb/liuxing.csb", 0.f, 60.f, "teach_t_7.png"},
};
// Aims of the id-1 sequence's spotlights and shots.
constexpr float kTargets[5][2] = {{240.f, 389.f}, {240.f, 560.f}, {240.f, 590.f}, {135.f, 590.f}, {350.f, 590.f}};
constexpr int kNextPanelId = 1001;  // the panel that follows the id-0 sequence
}  // namespace teach

// --- decorations (testQiuDecor.cpp) ----------------------------------------------
namespace decor {
constexpr int kWitchTag = 894;    // the witch, on the board
constexpr int kRandomWitch = 99;  // createRandomMonv: pick one of the animations
constexpr int kWitchAnimations = 6;
constexpr const char* witchAnimation[kWitchAnimations] = {
    "csb/mannv_maonvzuokanzhayanshuohua.csb", "csb/maonv_maonvwangyoukan.csb",
    "csb/maonv_maonvwangyoukanzhayan.csb",    "csb/maonv_maonvyoukanshuohua.csb",
    "csb/maonv_maonvzuokanzhayan.csb",        "csb/maonv_zuoyouyamaonv_nlaihuidong.csb"};
constexpr float witchX = 410.f;
constexpr float witchY = 220.f;
constexpr float witchScaleX = 0.6405405f;
constexpr float witchScaleY = 0.7233334f;
constexpr int kGhostTag = 505;        // the ghost, on boardLayer
constexpr int kGhostMoveTag = 506;    // the ghost's way to the next big ball (an action)
constexpr int kTimelineTag = 894;     // an editor node's timeline (an action)
constexpr float kNoBigBall = 9999.f;  // y of getBigPopPoint when no big ball is left
}  // namespace decor

}  // namespace testQiuConst
