// The shared game state of the whole process: lives, diamonds, coins, the four
// item counts, which levels are open and their best stars, the current level,
// the level just won, the map's scroll position, the sound flag and the music
// and sound tables.
//
// A zulConst is only a handle: every value lives in process-wide static
// storage, so all handles (and the static calls, zulConst::getGate()) see the
// same state. Every stored value is written to the settings store, as an
// integer, in the call that changes it.
//
// Tables are fixed-size (80 open flags, 120 star entries, 4 items, 5 item
// prices, 5 music entries, 45 sounds). An index outside a table is refused
// with a log line: setters change nothing, getters answer 0 or "".
#pragma once

class zulConst {
public:
    zulConst();
    ~zulConst();

    static const int kGateOpenCount = 80;
    static const int kStarCount = 120;
    static const int kItemCount = 4;
    static const int kItemMoneyCount = 5;
    static const int kMusicCount = 5;
    static const int kSoundCount = 45;
    // Levels of the level map (0-59): the only levels a win can record.
    static const int kMapLevelCount = 60;

    // First-run marker path (qavTools::isSaveFile): loads the diamonds after an
    // earlier run, otherwise clears coins and diamonds.
    static void init();

    // Lives ("life").
    static void setPeopleLife(int n);
    static int getPeopleLife();

    // Diamonds ("zuanshi").
    static void addDiamond(int d);
    static void returnDiamond(int n);
    static int getDiamond();
    static void saveMoney();
    static int loadMoney();

    // Coins (memory only).
    // a + b held within the int range, as every count adds: a count at the
    // top of the range stays there instead of wrapping round to a negative.
    static int addHeld(int a, int b);
    static void addMoney(int n);
    static void returnMoney(int n);
    static int getMoney();

    // Levels, counted from 0 ("gate_%i.png", "gate_star_%i.png").
    // Level 0 is always open: asking to lock it stores it open (logged).
    static void setGateOpen(int i, int v);
    static int getGateOpen(int i);
    // Keeps the best of the stored and the given stars, then stores the best.
    static void setStarNum(int i, int s);
    static int getStarNum(int i);
    // The current level (memory only).
    static void setGate(int i);
    static int getGate();

    // The level just won (-1: none), its stars and its best stars before.
    // Only -1 and the map's levels 0-59 are taken: a level the map has no
    // node for (the earlier map's edit level 99) is refused with a log line.
    static void setFinish(int i);
    static int getFinish();
    static void setFinishStar(int s);
    static int getFinishStar();
    static int getOldStar();

    // Items 0-3 ("item_%i.png").
    static int setItemNum(int i, int n);
    // Adds d; a result below 1 becomes 0. Returns the new count.
    static int addItemNum(int i, int d);
    static int getItemNum(int i);
    static int getItemMoney(int i);

    // The map's scroll position (memory only); i is 0 or 1.
    static void setMap(int i, float v);
    static float getMap(int i);

    // The sound flag: gates music and sound effects alike.
    static void setMusic(bool b);
    static bool isMusic();

    // Table paths ("" for an index outside the table).
    static const char* getMusic(int i);
    static const char* getSound(int i);

    // Puts every value back to its process-start value (for tests; the game
    // never calls it).
    static void resetForTests();
};
