/*
 * Builds a cover layer whose pictures arrive on timed action chains, and leaves it for the level
 * map once the start button is pressed. init creates the music object before the chains that play
 * through it, then places the pictures and button, and last loads the sheets and pictures of the
 * two tables. The helpers for flying and popping pictures both hand over to startBob when a
 * picture has reached its place. The press handler slides in clouds from a fixed table, and the
 * chain on the first cloud makes the change of scene.
 */
#include "Classes/earlier/myGameStart.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/earlier/sceneSetup.h"
#include "Classes/app/zulConst.h"

namespace {

// The largest 32-bit unsigned count. For p0 a cycle is two moves of 0.5 s, so the count would last
// over a hundred years.
constexpr unsigned kBobCycles = 4294967295u;  // for as long as the cover lives
constexpr int kPopSound = 26;

// The format must hold exactly one integer placeholder, filled with index. A result over 127
// characters is cut to fit the buffer.
std::string formatIndexed(const char* format, int index) {
    char buf[128] = {0};
    std::snprintf(buf, sizeof(buf), format, index);
    return buf;
}

// Both ends are included: 1 to 6 adds six names. With first above last nothing is added.
void addRange(std::vector<std::string>& out, const char* format, int first, int last) {
    for (int n = first; n <= last; ++n) out.push_back(formatIndexed(format, n));
}

// Order matters only in that init loads the files in this sequence. boom_0 stands in the opening
// list, so the range after it starts at 1 and the name is not entered twice.
std::vector<std::string> makePictureTable() {
    std::vector<std::string> t = {"pop/bubble_b.png", "pop/boom_0.png", "newShopUi/newcha.png"};
    addRange(t, "pop/boom_%i.png", 1, 6);
    for (const char* n :
         {"pop/bubble_2.png", "pop/bubble_0.png", "pop/popback_2.png", "mapbackImg/ui_7.png", "mapbackImg/ui_2.png",
          "mapbackImg/ui_3.png", "mapbackImg/star_0.png", "mapbackImg/star_1.png"})
        t.emplace_back(n);
    addRange(t, "mapbackImg/m_m_%i.png", 0, 5);
    for (const char* n : {"map/mapMagic_3.png", "map/n_map_0_5.png", "map/line_in.png"}) t.emplace_back(n);
    addRange(t, "newgamestart/start_%i.png", 0, 7);
    t.emplace_back("newgamefinish/finish_13.png");
    addRange(t, "newShopUi/libao_%i.png", 0, 6);
    addRange(t, "newShopUi/shangdian_%i.png", 0, 16);
    addRange(t, "newShopUi/new_%i.png", 0, 3);
    return t;
}

// The short names in the second list become paths under csb/, so "loading" gives
// csb/loading.plist, a different sheet from loading/loading_index.plist at the top.
std::vector<std::string> makeSheetTable() {
    std::vector<std::string> t = {
        "loading/loading_index.plist",       "map/map.plist",     "pop/pop.plist",
        "newgamefinish/newgamefinish.plist", "teach/teach.plist", "newchoosemap/newchoosemap.plist"};
    // xiaomao is loaded twice; the cache keeps the first load.
    for (const char* n :
         {"loading",   "loading2", "maonv",   "gancuimian",   "xiaoyingwu",  "gancuimian_zhanli", "daxiang",
          "daxiang2",  "liuxing",  "maonv2",  "wuxiaosan",    "chuantouqiu", "dazhuanpan",        "qiehuanqiu",
          "fantanqiu", "shoua",    "sanxiao", "jiejiudongwu", "xiaoeyu_jiu", "xiaomao",           "xiaomao"})
        t.push_back(std::string("csb/") + n + ".plist");
    return t;
}

// Scale 0 now; after `wait` it pops to 1.2 and settles at 1.
engine::FiniteTimeAction* popIn(float wait) {
    // The action does not set the starting scale itself; addPop sets it to 0 before running this.
    // The whole chain takes wait + 0.2 s.
    return engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(0.1f, 1.2f),
                                    engine::ScaleTo::create(0.1f, 1.f));
}

}  // namespace

// Row 0 has a second role: startGameclick hangs the scene change on it, so its seconds also set
// when the map opens. Start x is -150 or 600, so clouds come in from the left and from the right.
// The table is built at the first call and shared afterwards.
const std::vector<myGameStart::StartCloud>& myGameStart::startCloudTable() {
    static const std::vector<StartCloud> table = {
        {1, -150, 160, 731, 0.4f}, {1, 600, 320, 320, 0.2f},  {1, -150, 190, 600, 0.3f}, {1, -150, 150, 450, 0.3f},
        {1, 600, 330, 510, 0.3f},  {1, -150, 160, 260, 0.2f}, {1, -150, 180, 140, 0.4f}, {1, -150, 140, 50, 0.5f},
        {1, 600, 300, 780, 0.4f},  {1, 600, 330, 650, 0.3f},  {1, 600, 350, 190, 0.4f},  {1, 600, 300, 90, 0.2f},
        {0, -150, 110, 731, 0.7f}, {0, 600, 370, 320, 0.4f},  {0, -150, 170, 600, 0.6f}, {0, -150, 120, 450, 0.5f},
        {0, 600, 360, 510, 0.5f},  {0, -150, 110, 260, 0.4f}, {0, -150, 150, 140, 0.6f}, {0, -150, 100, 50, 0.7f},
        {0, 600, 370, 780, 0.7f},  {0, 600, 310, 650, 0.6f},  {0, 600, 330, 190, 0.6f},  {0, 600, 370, 90, 0.7f},
    };
    return table;
}

const std::vector<std::string>& myGameStart::spriteSheetTable() {
    static const std::vector<std::string> table = makeSheetTable();
    return table;
}

const std::vector<std::string>& myGameStart::pictureTable() {
    static const std::vector<std::string> table = makePictureTable();
    return table;
}

// If create() gives null the scene is still returned, only without a cover in it.
engine::Scene* myGameStart::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (myGameStart* cover = create()) scene->addChild(cover);
    return scene;
}

myGameStart* myGameStart::create() { return engine::createAndInit<myGameStart>(); }

// Constructor and destructor are defined here because the header only declares qavMusic, and the
// unique_ptr member needs the full type to delete it.
myGameStart::myGameStart() = default;

myGameStart::~myGameStart() = default;

bool myGameStart::init() {
    if (!engine::Layer::init()) return false;

    addCornerCloseButton(
        this, [this](engine::Ref* sender) { menuCloseCallback(sender); }, 99);

    // Must be set before the pictures are added, as the callbacks made in addPop call music
    // without a null check.
    music.reset(new qavMusic());
    zulConst state;
    for (int i = 0; i <= 3; ++i) music->initMusic(zulConst::getMusic(i));
    music->soundInit(zulConst::getSound(0), false);
    music->playMusic(zulConst::getMusic(0), true);
    for (int i = 0; i <= 41; ++i) music->soundInit(zulConst::getSound(i), false);

    engine::Sprite* back = engine::Sprite::create("fengmian/back_0.png");
    back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    back->setPosition(240, 400);
    addChild(back, 10);

    // Waits of 1.5, 1.6 and 1.7 s plus the 0.3 s flight bring the three in at 1.8, 1.9 and 2.0 s,
    // one after another.
    addFlyIn(p0, "fengmian/p_0.png", -150, -50, 16, 1.5f, 140, 290, 0.5f, 10.f, false);
    addFlyIn(p1, "fengmian/p_1.png", 630, -50, 15, 1.6f, 383, 250, 0.6f, -7.f, true);
    addFlyIn(p2, "fengmian/p_2.png", 630, 800, 15, 1.7f, 273, 470, 0.55f, 6.f, false);
    addPop("fengmian/name.png", 240, 650, 14, 1.f, false, 0.f, 0.f);
    // Only this picture and b_3 get a bob time above 0, and only these two are kept in members.
    b6 = addPop("fengmian/b_6.png", 430, 31, 13, 1.2f, true, 0.7f, -6.f);
    addPop("fengmian/b_5.png", 235, 36, 13, 1.4f, true, 0.f, 0.f);
    addPop("fengmian/b_1.png", 170, 15, 13, 1.6f, true, 0.f, 0.f);
    b3 = addPop("fengmian/b_3.png", 40, 11, 13, 1.8f, true, 0.55f, 6.f);
    addPop("fengmian/b_4.png", 293, 140, 13, 1.8f, true, 0.f, 0.f);

    engine::Sprite* startPicture = engine::Sprite::create("fengmian/start.png");
    qavMenuItemBanner* start =
        qavMenuItemBanner::create(startPicture, startPicture, [this](engine::Ref* sender) { startGameclick(sender); });
    start->setScale(0.f);
    // The wait of 2.2 s lets the last pop (1.8 + 0.2 s) and the last flight (2.0 s) end first. Six
    // steps of 0.1 s follow, the later ones stretching x and y in opposite ways, and the button
    // rests at scale 1 after 2.8 s.
    start->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.2f), engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f),
        engine::ScaleTo::create(0.1f, 1.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.2f, 0.9f),
        engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 1.f, 1.f)));
    start->setActionClick(1);
    engine::Menu* startMenu = engine::Menu::create(static_cast<engine::MenuItem*>(start));
    startMenu->setPosition(240, 110);
    addChild(startMenu, 20);

    // Runs each time a cover is built, so the value set before is overwritten.
    zulConst::setPeopleLife(kLives);

    for (const std::string& sheet : spriteSheetTable()) engine::rt().spriteFrames().addSpriteFramesWithFile(sheet);
    for (const std::string& file : pictureTable())
        if (!file.empty()) engine::rt().textures().addImage(file);
    return true;
}

// Stores the new sprite in the caller's member, then flies it from (x, y) to (tx, ty) in 0.3 s
// after the wait. Bobbing and particles start in a callback at the end of the chain, because
// startBob takes the position it finds as its centre.
void myGameStart::addFlyIn(engine::Sprite*& field, const char* file, float x, float y, int z, float wait, float tx,
                           float ty, float bobSeconds, float bobFirst, bool withParticles) {
    field = engine::Sprite::create(file);
    field->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    field->setPosition(x, y);
    // The callback runs later, so it keeps its own copy of the pointer.
    engine::Sprite* self = field;
    field->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::MoveTo::create(0.3f, engine::Vec2(tx, ty)),
        engine::CallFunc::create([this, self, bobSeconds, bobFirst, withParticles] {
            startBob(self, bobSeconds, bobFirst);
            if (!withParticles) return;
            engine::ParticleSystem* particles = engine::ParticleSystem::createWithFile("qavMagic/fengmian1.plist");
            particles->setAutoRemoveOnFinish(true);
            particles->setPosition(480, 0);
            addChild(particles, 10);
        })));
    addChild(field, z);
}

// The sound and the bob come after the pop has settled: b_6 waits 1.2 s and is heard at 1.4 s. A
// bobSeconds of 0 means the picture stays still.
engine::Sprite* myGameStart::addPop(const char* file, float x, float y, int z, float wait, bool withSound,
                                    float bobSeconds, float bobFirst) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    s->setPosition(x, y);
    s->setScale(0.f);
    s->runAction(
        engine::Sequence::create(popIn(wait), engine::CallFunc::create([this, s, withSound, bobSeconds, bobFirst] {
                                     if (withSound) music->soundPlay(kPopSound, false);
                                     if (bobSeconds > 0.f) startBob(s, bobSeconds, bobFirst);
                                 })));
    addChild(s, z);
    return s;
}

// Call it only when the node has arrived, since the present position becomes the centre of the
// swing. The sign of first picks the direction of the first move: p0 at y 290 with 10 goes up to
// 300, then down to 280, while a negative value starts downwards. The first move covers half the
// distance of the later ones in the same time.
void myGameStart::startBob(engine::Node* node, float seconds, float first) {
    const engine::Vec2 at = node->getPosition();
    node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::MoveTo::create(seconds, engine::Vec2(at.x, at.y + first)),
                                 engine::MoveTo::create(seconds, engine::Vec2(at.x, at.y - first))),
        kBobCycles));
}

void myGameStart::startGameclick(engine::Ref* sender) {
    // The clouds close and the map is asked for once; a press while they
    // close would ask for a second change of scene.
    if (startPressed) return;
    // Never set back to false here, so one cover opens the map once.
    startPressed = true;
    music->soundPlay(zulConst::getSound(0), false);
    const std::vector<StartCloud>& clouds = startCloudTable();
    for (size_t i = 0; i < clouds.size(); ++i) {
        const StartCloud& row = clouds[i];
        engine::Sprite* cloud = engine::Sprite::create(formatIndexed("cloud/cloud_%i.png", row.picture));
        cloud->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        cloud->setPosition(row.startX, row.y);
        engine::MoveTo* slide = engine::MoveTo::create(row.seconds, engine::Vec2(row.endX, row.y));
        // One cloud alone carries the scene change, otherwise it would be asked for 24 times. Its
        // 0.4 s slide plus 1.25 s outlasts the slowest slide of 0.7 s, so all clouds are in place
        // before the map replaces the cover.
        if (i == 0) {
            cloud->runAction(
                engine::Sequence::create(slide, engine::DelayTime::create(1.25f), engine::CallFunc::create([] {
                                             engine::rt().director().replaceScene(newDrawChooseMap::createScene());
                                         })));
        } else {
            cloud->runAction(slide);
        }
        // The high z puts the clouds above the start menu at 20.
        addChild(cloud, 999);
    }
}

void myGameStart::menuCloseCallback(engine::Ref* sender) {}

void myGameStart::nextLayer(float dt) { engine::log("ininin"); }

void myGameStart::loadedCallBack() {}

void myGameStart::callbackOver(engine::Node* node, int n) {}
