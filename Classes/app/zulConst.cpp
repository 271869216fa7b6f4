/*
 * Keeps the game state in one file-level object, g_state, which the static methods read and write.
 * Getters answer from memory. The store is read back here only for the diamonds, in loadMoney;
 * levels, stars, items and lives have to be put back at launch by a caller through the setters.
 * The setters for levels, stars and items check the index with inTable, change memory, then write
 * the value through storeIndexed.
 */
#include "Classes/app/zulConst.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "Classes/toolkit/qavTools.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

namespace {

const char* const kMusicTable[zulConst::kMusicCount] = {
    "music/music/ingame_music_0.mp3",   // the cover
    "music/music/ingame_xuanguan.mp3",  // the level map
    "music/music/ingame_music_0.mp3",   // the board, map type 1
    "music/music/ingame_music_0.mp3",   // map type 2
    "music/music/ingame_music_0.mp3",   // map type 3
};

// Callers choose a sound by its position, so moving or inserting an entry changes what they play;
// 29 to 31, for example, are the first three star sounds. Keep the list as long as kSoundCount: a
// missing entry would be a null pointer, and qavMusic::soundPlay reads the first character of what
// it gets.
const char* const kSoundTable[zulConst::kSoundCount] = {
    "music/sound/banner1.ogg",
    "music/sound/ingame_start.mp3",
    "music/sound/game_clear.mp3",
    "music/sound/game_good.mp3",
    "music/sound/game_cool.mp3",
    "music/sound/game_great.mp3",
    "music/sound/game_excelent.mp3",
    "music/sound/start_movelife_0.ogg",
    "music/sound/start_movelife_1.ogg",
    "music/sound/game_checkpop.ogg",
    "music/sound/game_hit.ogg",
    "music/sound/item_qicai_0.ogg",
    "music/sound/item_qicai_1.ogg",
    "music/sound/item_qicai_2.ogg",
    "music/sound/item_chuantou_0.ogg",
    "music/sound/item_chuantou_1.ogg",
    "music/sound/item_chuantou_2.ogg",
    "music/sound/item_zhadan_0.ogg",
    "music/sound/item_zhadan_1.ogg",
    "music/sound/item_zhadan_2.ogg",
    "music/sound/magic_shandian.ogg",
    "music/sound/game_popover.ogg",
    "music/sound/game_double.ogg",
    "music/sound/game_down_0.ogg",
    "music/sound/game_down_1.ogg",
    "music/sound/game_down_2.ogg",
    "music/sound/game_overpen.ogg",
    "music/sound/game_poppeng.mp3",
    "music/sound/gate_openclock.ogg",
    "music/sound/ingame_success_star_0.ogg",
    "music/sound/ingame_success_star_1.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_success.mp3",
    "music/sound/ingame_vector.mp3",
    "music/sound/ingame_score_over.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_success_star_2.ogg",
    "music/sound/ingame_finishmusic.ogg",
    "music/sound/game_fanbei_fire.ogg",
    "music/sound/ingame_failmusic.ogg",
    "music/sound/ingame_win.mp3",
};

// Process-wide state; every zulConst handle reads and writes these.
struct State {
    int peopleLife = 0;
    int diamond = 0;
    int money = 0;
    int gate = 0;
    // Only element 0 gets the 1, the rest are 0: at process start the first level alone is open.
    int gateOpen[zulConst::kGateOpenCount] = {1};
    int starNum[zulConst::kStarCount] = {};
    int itemNum[zulConst::kItemCount] = {1, 2, 3, 4};
    int itemMoney[zulConst::kItemMoneyCount] = {12, 12, 24, 35, 28};
    // On at each process start, because setMusic changes memory only.
    bool musicOn = true;
    int finish = -1;
    int finishStar = -1;
    int oldStar = 0;
    float mapScroll[2] = {0.f, 0.f};
};

State g_state;

// True when 0 <= i < size; otherwise logs the refusal.
bool inTable(int i, int size, const char* what, const char* op) {
    // With size 80, index 79 passes, while 80 and -1 are logged and refused. The caller then
    // returns its own neutral answer.
    if (i >= 0 && i < size) return true;
    engine::log("zulConst::%s: %s index %d is outside 0-%d, refused", op, what, i, size - 1);
    return false;
}

// Writes an integer under the key made from the printf format and the index.
void storeIndexed(const char* format, int index, int value) {
    char key[128];
    std::memset(key, 0, sizeof key);
    std::snprintf(key, sizeof key, format, index);
    // Index 7 with "gate_%i.png" gives the key "gate_7.png"; the ending is just part of the key
    // and no file is opened. Changing a format would cut players off from the progress stored
    // under the old keys.
    engine::rt().settings().setIntegerForKey(key, value);
}

}  // namespace

zulConst::zulConst() = default;
zulConst::~zulConst() = default;

void zulConst::init() {
    qavTools tools;
    // Either branch changes memory only. The zeros are not written to the store, and after an
    // earlier run the coins are left as they are.
    if (tools.isSaveFile()) {
        loadMoney();
    } else {
        g_state.money = 0;
        g_state.diamond = 0;
    }
}

// --- lives, diamonds, coins ------------------------------------------------

// A count read back at the top of the range (an out-of-range stored value
// reads as INT_MAX) stays there when more is added.
int zulConst::addHeld(int a, int b) {
    // The sum is made in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 + 5
    // is 2147483652 there and comes back as 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum));
}

void zulConst::setPeopleLife(int n) {
    g_state.peopleLife = n;
    engine::rt().settings().setIntegerForKey("life", n);
}

int zulConst::getPeopleLife() { return g_state.peopleLife; }

void zulConst::addDiamond(int d) {
    // A negative d lowers the count, with no floor at 0 as in addItemNum, so a caller that spends
    // has to compare with getDiamond first.
    g_state.diamond = addHeld(g_state.diamond, d);
    saveMoney();
}

// Replaces the count with n, it does not add to it; returnMoney does the same for the coins.
void zulConst::returnDiamond(int n) {
    g_state.diamond = n;
    saveMoney();
}

int zulConst::getDiamond() { return g_state.diamond; }

void zulConst::saveMoney() { engine::rt().settings().setIntegerForKey("zuanshi", g_state.diamond); }

int zulConst::loadMoney() {
    // A store without the key gives 0. Overwriting memory loses nothing, since addDiamond and
    // returnDiamond save at once.
    g_state.diamond = engine::rt().settings().getIntegerForKey("zuanshi", 0);
    return g_state.diamond;
}

void zulConst::addMoney(int n) { g_state.money = addHeld(g_state.money, n); }
void zulConst::returnMoney(int n) { g_state.money = n; }
int zulConst::getMoney() { return g_state.money; }

// --- levels and stars --------------------------------------------------------

void zulConst::setGateOpen(int i, int v) {
    if (!inTable(i, kGateOpenCount, "level", "setGateOpen")) return;
    // The first level is always open: a store that lost (or zeroed) its
    // "gate_0.png" would otherwise lock the whole game for good.
    if (i == 0 && v == 0) {
        engine::log("zulConst: the first level is always open; kept open and stored as open");
        v = 1;
    }
    g_state.gateOpen[i] = v;
    storeIndexed("gate_%i.png", i, v);
}

int zulConst::getGateOpen(int i) {
    if (!inTable(i, kGateOpenCount, "level", "getGateOpen")) return 0;
    return g_state.gateOpen[i];
}

void zulConst::setStarNum(int i, int s) {
    if (!inTable(i, kStarCount, "level", "setStarNum")) return;
    // With a best of 2, a result of 1 leaves 2 and a result of 3 raises it. This call can
    // therefore never lower a level's stars, and s has no upper limit here.
    if (s >= g_state.starNum[i]) g_state.starNum[i] = s;
    storeIndexed("gate_star_%i.png", i, g_state.starNum[i]);
}

int zulConst::getStarNum(int i) {
    if (!inTable(i, kStarCount, "level", "getStarNum")) return 0;
    return g_state.starNum[i];
}

void zulConst::setGate(int i) {
    engine::log("in set gate %i", i);
    g_state.gate = i;
}

int zulConst::getGate() { return g_state.gate; }

// --- the level just won ------------------------------------------------------

void zulConst::setFinish(int i) {
    // -1 is let through before inTable, which would log it as an error. A refused index leaves the
    // previous level in place.
    if (i != -1 && !inTable(i, kMapLevelCount, "finished level", "setFinish")) return;
    g_state.finish = i;
}
int zulConst::getFinish() { return g_state.finish; }

// Call it after setFinish, whose level it looks up, and before setStarNum. For a level with a best
// of 1 won with 3 stars, getOldStar then gives 1 and getFinishStar 3; with setStarNum called first
// both would give 3.
void zulConst::setFinishStar(int s) {
    // The best stars before this win (setStarNum comes after). No finished
    // level (-1) has no earlier best.
    if (g_state.finish == -1) {
        g_state.oldStar = 0;
    } else {
        g_state.oldStar = getStarNum(g_state.finish);
    }
    g_state.finishStar = s;
}

int zulConst::getFinishStar() { return g_state.finishStar; }
int zulConst::getOldStar() { return g_state.oldStar; }

// --- items -------------------------------------------------------------------

int zulConst::setItemNum(int i, int n) {
    if (!inTable(i, kItemCount, "item", "setItemNum")) return 0;
    g_state.itemNum[i] = n;
    storeIndexed("item_%i.png", i, n);
    return n;
}

int zulConst::addItemNum(int i, int d) {
    // The 0 for a refused index looks the same to the caller as a count that has run out.
    if (!inTable(i, kItemCount, "item", "addItemNum")) return 0;
    int n = addHeld(g_state.itemNum[i], d);
    // Taking 5 from a count of 2 gives -3, which is stored as 0.
    if (n < 1) n = 0;
    g_state.itemNum[i] = n;
    storeIndexed("item_%i.png", i, n);
    return n;
}

int zulConst::getItemNum(int i) {
    if (!inTable(i, kItemCount, "item", "getItemNum")) return 0;
    return g_state.itemNum[i];
}

int zulConst::getItemMoney(int i) {
    if (!inTable(i, kItemMoneyCount, "item price", "getItemMoney")) return 0;
    return g_state.itemMoney[i];
}

// --- map scroll --------------------------------------------------------------

void zulConst::setMap(int i, float v) {
    // Another index is ignored without a log line, unlike in the tables.
    if (i == 0 || i == 1) g_state.mapScroll[i] = v;
}

float zulConst::getMap(int i) {
    if (i == 0 || i == 1) return g_state.mapScroll[i];
    return 0.0f;
}

// --- sound -------------------------------------------------------------------

void zulConst::setMusic(bool b) { g_state.musicOn = b; }
bool zulConst::isMusic() { return g_state.musicOn; }

const char* zulConst::getMusic(int i) {
    // Answers an empty string and not null, so that callers can look at the first character
    // without a null test.
    if (!inTable(i, kMusicCount, "music", "getMusic")) return "";
    return kMusicTable[i];
}

const char* zulConst::getSound(int i) {
    if (!inTable(i, kSoundCount, "sound", "getSound")) return "";
    return kSoundTable[i];
}

// Assigning a fresh State also covers fields added later, as long as they have initialisers. The
// settings store keeps its values.
void zulConst::resetForTests() { g_state = State(); }
