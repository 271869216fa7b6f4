// The level map's pages (popped in over a dimmed, touch-blocked screen), the
// dispatcher of its HUD buttons, the exit page and the customer-service and
// about buttons that call the host, the settings page with its music and
// sound switches, and the pictures the map preloads. The shop's own content
// is in newDrawChooseMapShop.cpp.
#include <utility>

#include "Classes/app/GameApp.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "Classes/map/newDrawChooseMap.h"
#include "Classes/map/newDrawChooseMapShared.h"
#include "Classes/app/noTouchLayer.h"
#include "Classes/app/qavLayer.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"

using mapparts::pictureAt;

// Two groups of four rows, music at y 60 and sound at y 10. The order matters: fillSettingsPage
// finds the switches by row number, so a row put in or moved shifts them.
const std::vector<newDrawChooseMap::PageRow>& newDrawChooseMap::settingsLayoutTable() {
    static const std::vector<PageRow> table = {
        {"newShopUi/shezhi_1.png", -80, 60}, {"newShopUi/shezhi_0.png", 90, 60},  {"newShopUi/shezhi_3.png", 70, 60},
        {"newShopUi/shezhi_4.png", 110, 60}, {"newShopUi/shezhi_2.png", -80, 10}, {"newShopUi/shezhi_0.png", 90, 10},
        {"newShopUi/shezhi_3.png", 70, 10},  {"newShopUi/shezhi_4.png", 110, 10},
    };
    return table;
}

// An on mark at x 113 and an off mark at x 67 for each switch. showSoundMarks finds them by these
// tags and shows one of each pair.
const std::vector<newDrawChooseMap::ToggleRow>& newDrawChooseMap::settingsToggleTable() {
    static const std::vector<ToggleRow> table = {
        {"newShopUi/shezhi_5.png", 113, 61, kMusicOnMarkTag},
        {"newShopUi/shezhi_6.png", 67, 61, kMusicOffMarkTag},
        {"newShopUi/shezhi_5.png", 113, 11, kSoundOnMarkTag},
        {"newShopUi/shezhi_6.png", 67, 11, kSoundOffMarkTag},
    };
    return table;
}

// The files initImg loads ahead of use. A name must match the one used for drawing, as
// shangdian_0.png does in fillShopPage, or the preload gains nothing.
const std::vector<const char*>& newDrawChooseMap::mapPreloadTable() {
    static const std::vector<const char*> table = {
        "newgamestart/start_0.png",  "newgamestart/start_1.png",    "newgamestart/start_2.png",
        "newgamestart/start_3.png",  "newgamestart/start_4.png",    "newgamestart/start_5.png",
        "newgamestart/start_6.png",  "newgamestart/start_7.png",    "newgamefinish/finish_13.png",
        "newShopUi/shangdian_0.png", "newchoosemapUi/moveLife.png",
    };
    return table;
}

// A clear 1 by 1 layer at the screen's centre, so the positions of its children count from there.
// Scale 0 keeps the page out of sight until openPage grows it.
engine::LayerColor* newDrawChooseMap::makePage() {
    engine::LayerColor* page = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    page->setPosition(240, 400);
    page->setScale(0.f);
    return page;
}

// The layers must exist before the fill calls, which add children to them; fillShopPage also hangs
// itemTab into shopPage. The tab keeps its full scale because it grows and shrinks with that page.
void newDrawChooseMap::initPage() {
    shopPage = makePage();
    itemTab = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 1, 1);
    itemTab->setPosition(0, 0);
    settingsPage = makePage();
    mapExitPage = makePage();
    fillShopPage();
    fillSettingsPage();
    fillExitPage();
}

// The one image serves as both the normal and the pressed picture. The menu sits at (0, 0), so x
// and y are the parent's coordinates, while z orders the menu. The item is returned, not the menu
// around it.
engine::Node* newDrawChooseMap::addPageButton(engine::Node* parent, engine::Node* image, float x, float y, int z,
                                              const std::function<void(engine::Ref*)>& onPress) {
    qavMenuItemBanner* item = qavMenuItemBanner::create(image, image, onPress);
    item->setPosition(x, y);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

void newDrawChooseMap::fillSettingsPage() {
    settingsPage->addChild(pictureAt("newShopUi/libao_12.png", 0, 0), 1);
    addPageButton(settingsPage, engine::Sprite::create("newShopUi/shezhi_7.png"), 0, -65, 5,
                  qavLayer::whileOpen(settingsPage, [this](engine::Ref* s) { closePage(s, settingsPage); }));
    const std::vector<PageRow>& rows = settingsLayoutTable();
    for (size_t row = 0; row < rows.size(); ++row) {
        const PageRow& r = rows[row];
        settingsPage->addChild(pictureAt(r.picture, r.x, r.y), 2);
        engine::log("py = %f", static_cast<double>(r.x));
        engine::log("py = %f", static_cast<double>(r.y));
        // Rows 1 and 5 are the two switch tracks in settingsLayoutTable.
        if (row == 1 || row == 5) {
            // The switch itself: an invisible copy of the track takes the press.
            engine::Sprite* image = engine::Sprite::create(r.picture);
            image->setOpacity(0);
            // Whole-number division: row 1 gives 0 for music and row 5 gives 1 for sound, the
            // values clickSetMusic takes.
            const int which = static_cast<int>(row / 4);
            addPageButton(
                settingsPage, image, r.x, r.y, 10,
                qavLayer::whileOpen(settingsPage, [this, which](engine::Ref* s) { clickSetMusic(s, which); }));
        }
    }
    // The marks start hidden at z 3, over the tracks at 2 and under the press areas at 10.
    for (const ToggleRow& t : settingsToggleTable()) {
        engine::Sprite* mark = pictureAt(t.picture, t.x, t.y);
        mark->setVisible(false);
        mark->setTag(t.tag);
        settingsPage->addChild(mark, 3);
    }
    // Comes last, because the marks are looked up by tag and one not yet added would be skipped
    // and stay hidden.
    showSoundMarks();
}

// The marks follow the engine's volumes: exactly 0 is off, any other is on.
void newDrawChooseMap::showSoundMarks() {
    // Compared with exactly 0, the value clickSetMusic sets for off; a very low volume still shows
    // as on.
    const bool musicOn = music->getVol() != 0.f;
    const bool soundOn = music->soundGetVol() != 0.f;
    // Each pair gets opposite values, so the on and off marks of a switch are not shown together.
    const std::pair<int, bool> marks[] = {{kMusicOnMarkTag, musicOn},
                                          {kMusicOffMarkTag, !musicOn},
                                          {kSoundOnMarkTag, soundOn},
                                          {kSoundOffMarkTag, !soundOn}};
    for (const auto& m : marks)
        if (engine::Node* mark = settingsPage->getChildByTag(m.first)) mark->setVisible(m.second);
}

// Switches between 0 and 0.5. An earlier volume is not remembered: 0.8 turned off and on again
// comes back as 0.5.
void newDrawChooseMap::clickSetMusic(engine::Ref* sender, int which) {
    engine::log("setmusic %f ,%f", static_cast<double>(music->getVol()), static_cast<double>(music->soundGetVol()));
    if (which == 0) {
        music->setVol(music->getVol() == 0.f ? 0.5f : 0.f);
        music->soundPlay(mapstate::clickSoundFile(), false);
    } else if (which == 1) {
        if (music->soundGetVol() == 0.f) {
            // The volume is raised before the click is played, so the click can be heard; turning
            // the sound off plays none.
            music->soundVol(0.5f);
            music->soundPlay(mapstate::clickSoundFile(), false);
        } else {
            music->soundVol(0.f);
        }
    }
    showSoundMarks();
}

// The right button passes 2 to clickExit and stays in the game; the left one passes 0 and leaves
// it.
void newDrawChooseMap::fillExitPage() {
    mapExitPage->addChild(pictureAt("newShopUi/libao_12.png", 0, 0), 1);
    mapExitPage->addChild(pictureAt("newShopUi/huodong_2.png", 0, 0), 2);
    mapExitPage->addChild(pictureAt("newShopUi/tuichu_0.png", 0, 50), 3);
    addPageButton(mapExitPage, engine::Sprite::create("newShopUi/tuichu_2.png"), 47, -70, 5,
                  qavLayer::whileOpen(mapExitPage, [this](engine::Ref* s) { clickExit(s, 2); }));
    addPageButton(mapExitPage, engine::Sprite::create("newShopUi/tuichu_1.png"), -47, -70, 5,
                  qavLayer::whileOpen(mapExitPage, [this](engine::Ref* s) { clickExit(s, 0); }));
}

// A half-black layer, twice the 480 by 800 screen each way and centred on it, made into a menu
// item so that it takes the presses aimed at what lies beneath. The tag is how the open and close
// methods find it.
engine::Node* newDrawChooseMap::makeDimMenu(int tag) {
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127), 960, 1600);
    dim->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dim->setPosition(0, 0);
    qavMenuItemBanner* item = qavMenuItemBanner::create(dim, dim, [this](engine::Ref* s) { clickBlack(s); });
    item->setPosition(240, 400);
    engine::Menu* menu = engine::Menu::create(static_cast<engine::MenuItem*>(item));
    menu->setPosition(0, 0);
    menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    menu->setTag(tag);
    return menu;
}

void newDrawChooseMap::openPage(engine::Ref* sender, engine::Node* page) {
    if (!page || getChildByTag(kPageDimTag) || getChildByTag(kPageBlockerTag)) return;
    noTouchLayer* blocker = noTouchLayer::create();
    blocker->setTag(kPageBlockerTag);
    page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
    // These two tagged children are the record that a page is open; closePage, openPage and
    // pinchReachesMap all look for them.
    addChild(blocker, 20);
    addChild(makeDimMenu(kPageDimTag), 20);
}

void newDrawChooseMap::closePage(engine::Ref* sender, engine::Node* page) {
    // The dim marks an open page; a blocker that is already gone does not
    // keep the page open for good.
    if (!page || !getChildByTag(kPageDimTag)) return;
    music->soundPlay(mapstate::clickSoundFile(), false);
    // Removed at once, not after the animation, so a second press during the 0.2 s of shrinking is
    // turned away by the check above. The page itself is kept at scale 0 and can be opened again.
    removeChildByTag(kPageDimTag);
    if (getChildByTag(kPageBlockerTag)) removeChildByTag(kPageBlockerTag);
    page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.f)));
}

// A hint page's variant: its own dim (8009) above everything, no blocker.
void newDrawChooseMap::opentishiPage(engine::Ref* sender, engine::Node* page) {
    // Only the hint's own dim is checked, so a hint can open over a normal page, whose dim and
    // blocker lie at z 20 against 30 here.
    if (!page || getChildByTag(kHintDimTag)) return;
    page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f)));
    addChild(makeDimMenu(kHintDimTag), 30);
}

// Takes away only the hint's dim; the dim and blocker of a page opened beneath it stay in place.
void newDrawChooseMap::closetishiPage(engine::Ref* sender, engine::Node* page) {
    if (!page || !getChildByTag(kHintDimTag)) return;
    music->soundPlay(mapstate::clickSoundFile(), false);
    removeChildByTag(kHintDimTag);
    page->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.f)));
}

// Empty because the dim only has to absorb the press: touching beside a page does not close it.
void newDrawChooseMap::clickBlack(engine::Ref* sender) {}

// Runs the HUD button with this number. The click sounds first for any number, even one with no
// case.
void newDrawChooseMap::clickBanner_shangcheng(engine::Ref* sender, int button) {
    music->soundPlay(mapstate::clickSoundFile(), false);
    switch (button) {
        case 0: openPage(sender, shopPage); break;
        case 3: openPage(sender, settingsPage); break;
        case 4:
            music->soundStop(mapstate::clickSoundVoice());
            music->stopMusic();
            break;
        case 8:
            // Kept in mapstate, shared by all maps of the process, so it outlasts this map object.
            // Choice 2 of clickExit clears it.
            mapstate::exitPending = true;
            openPage(sender, mapExitPage);
            break;
        case 9: {
            // The bar's present scale decides, not a stored flag: below 0.5 it opens, otherwise it
            // closes. A press during the animation therefore goes by how far the bar has come.
            engine::ActionInterval* scale = itemBar->getScaleX() < 0.5f ? engine::ScaleTo::create(0.15f, 1.f, 1.f)
                                                                        : engine::ScaleTo::create(0.15f, 0.f, 0.f);
            itemBar->runAction(engine::EaseExponentialOut::create(scale));
            break;
        }
        default: break;
    }
}

// Choice 0 leaves the game through the host. Choices 1 and 2 both close the page, but only 2
// clears exitPending.
void newDrawChooseMap::clickExit(engine::Ref* sender, int choice) {
    if (choice == 0) {
        GameApp::onExit();
    } else if (choice == 1) {
        closePage(sender, mapExitPage);
    } else if (choice == 2) {
        closePage(sender, mapExitPage);
        mapstate::exitPending = false;
    }
}

// Does nothing without a parent. The listener is called for each phase of a touch, and
// kefuBtnWithCallback picks out the one that counts.
void newDrawChooseMap::setKefuButton(engine::Node* parent, int z) {
    if (!parent) return;
    engine::ui::Button* button = engine::ui::Button::create("kefu/Menu_btn_kefu.png");
    button->setName("kefuBtn");
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(40, 140);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { kefuBtnWithCallback(sender, type); });
    parent->addChild(button, z);
    engine::log("init");
}

void newDrawChooseMap::kefuBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Only a finger lifted on the button counts; without the test the host would also be called on
    // press and on move.
    if (type == engine::ui::Widget::TouchEventType::ENDED) GameApp::showKeFu4Java();
}

// Built like the customer-service button, but at the right side of the 480-wide screen and with
// its own handler.
void newDrawChooseMap::setAbout(engine::Node* parent, int z) {
    if (!parent) return;
    engine::ui::Button* button = engine::ui::Button::create("kefu/Menu_btn_about.png");
    button->setName("more");
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPosition(440, 400);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { AboutBtnWithCallback(sender, type); });
    parent->addChild(button, z);
}

void newDrawChooseMap::AboutBtnWithCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) GameApp::showGameAbout();
}

void newDrawChooseMap::initImg() {
    // Loads the pictures into the texture cache now, so the first page or label that needs one
    // does not wait for the file.
    for (const char* file : mapPreloadTable()) engine::rt().textures().addImage(file);
}

void newDrawChooseMap::menuCloseCallback(engine::Ref* sender) { engine::rt().director().end(); }
