// The board's tutorials: the item tutorial that opens level 1, the tutorial
// panel that plays an editor animation for a tutorial id, and the spotlight
// that darkens the screen but for one hole with a pointing hand, chained into
// short scripted sequences whose taps fire the launcher or swap the ready
// balls. While one is shown `tutorialLevel` blocks shots, items and the pause
// panel; a tutorial's tap counts only once it has finished appearing
// (`teachClickAllowed`).
#include <memory>
#include <string>

#include "Classes/app/noTouchLayer.h"
#include "Classes/toolkit/qavMenuItemBanner.h"
#include "Classes/app/qavMusic.h"
#include "Classes/toolkit/qavTools.h"
#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuConst.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/EditorFile.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using testQiuState::boardState;
using namespace testQiuConst;
using namespace testQiuConst::teach;

namespace {

constexpr float kParkedDot = -998.f;  // a first aim dot that counts as shown
constexpr float kHiddenDot = -999.f;

// Linear search of kPanels by id. An id without an entry gives null, and createTeach then returns
// before it has changed any state.
const Panel* panelOf(int id) {
    for (const Panel& p : kPanels)
        if (p.id == id) return &p;
    return nullptr;
}

// A full-screen colour layer (960 x 1600 from its origin) made into a button
// at the screen centre, in a menu at the origin.
engine::Menu* fullScreenButton(uint8_t alpha, const engine::ccMenuCallback& callback) {
    // The same layer serves as the normal and the pressed picture, so a press changes nothing on
    // screen. Alpha 127 dims what lies below; alpha 0 gives an invisible button that still takes
    // taps.
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, alpha), 960.f, 1600.f);
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    qavMenuItemBanner* item = qavMenuItemBanner::create(cover, cover, callback);
    item->setPosition(240.f, 400.f);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(0.f, 0.f);
    menu->setAnchorPoint(engine::Vec2(0.f, 0.f));
    return menu;
}

}  // namespace

// --- the item tutorial and the panel ------------------------------------------------------

void testQiu::createTeach(int id) {
    // The item tutorial has a layout of its own and needs no kPanels entry, so the lookup is
    // skipped for it. Both checks come before tutorialLevel is set; otherwise an unknown id would
    // leave the board blocked with nothing to tap.
    const Panel* panel = id == kItemTutorial ? nullptr : panelOf(id);
    if (id != kItemTutorial && !panel) return;
    boardState.tutorialLevel = 1;
    auto dim = [this](int z) {
        addChild(fullScreenButton(127, [this](engine::Ref* sender) { clickBlack(sender); }), z, kDimTag);
    };

    if (id == kItemTutorial) {
        dim(22);
        engine::log("init teach");
        // Copies of the four item buttons are drawn above the dim layer. Each gets its own tag,
        // because teachClick clears this tutorial by walking the tags from kDimTag to
        // kTapCatcherTag; a child added here with a tag outside that range would stay on the
        // board.
        for (int k = 0; k < 4; ++k) {
            engine::Sprite* item = engine::Sprite::create(engine::format("mapbackImg/item_%d.png", k));
            item->setPosition(kItemCopyX[k] + 50.f, kItemCopyY);
            // Counts are padded to two digits: 7 shows as "07", 12 as "12".
            const int count = zulConst::getItemNum(k);
            engine::LabelAtlas* label =
                engine::LabelAtlas::create(count > 9 ? engine::format("%i", count) : engine::format("0%i", count),
                                           "mapbackImg/item_num.png", 16, 19, '0');
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPosition(38.f, 10.f);
            item->addChild(label);
            engine::log("inits ");
            addChild(item, 22, kItemCopyTag + k);
        }
        engine::Sprite* note = engine::Sprite::create("newShopUi/new_1.png");
        note->setPosition(240.f, 110.f);
        addChild(note, 22, kItemNoteTag);
        addChild(fullScreenButton(0, [this](engine::Ref* sender) { teachClick(sender, kItemTutorial); }), 22,
                 kTapCatcherTag);
        // Nothing here is animated in, so taps count at once instead of after a pop-in.
        readyOver();
        return;
    }

    dim(20);
    // Closed until the last step of the pop-in below calls readyOver; a tap on the button before
    // that is ignored by teachClick.
    boardState.teachClickAllowed = 0;
    teachLayer->removeAllChildren();

    engine::Sprite* card = cachedFrame("teach_0.png");
    card->setPosition(0.f, 60.f);
    teachLayer->addChild(card, 0);

    engine::Sprite* plate = cachedFrame("teach_1.png");
    engine::Sprite* word = cachedFrame("teach_2.png");
    word->setPosition(100.f, 50.f);
    plate->addChild(word);
    qavMenuItemBanner* button =
        qavMenuItemBanner::create(plate, plate, [this, id](engine::Ref* sender) { teachClick(sender, id); });
    button->setPosition(20.f, -200.f);
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(0.f, 0.f);
    teachLayer->addChild(menu, 5, kPanelMenuTag);

    // A caption containing a slash is loaded as an image file; without one it is the name of a
    // cached frame.
    const std::string caption = panel->caption;
    engine::Sprite* title =
        caption.find('/') != std::string::npos ? engine::Sprite::create(caption) : cachedFrame(caption);
    title->setPosition(74.f, -36.f);
    teachLayer->addChild(title, 6);

    engine::Node* animation = engine::CSLoader::createNode(panel->animation);
    engine::ActionTimeline* timeline = engine::CSLoader::createTimeline(panel->animation);
    animation->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    animation->setPosition(panel->x, panel->y);
    teachLayer->addChild(animation, 5);

    // The shrink started by teachClick may still be running on this layer. Left alone it would
    // compete with the pop-in over the scale.
    teachLayer->stopAllActions();
    teachLayer->setPosition(240.f, 400.f);
    teachLayer->setScale(0.f);
    // Six scalings of 0.1 s each, so the button starts to work about 0.6 s after the panel opens.
    teachLayer->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.f),
                                 engine::ScaleTo::create(0.1f, 1.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.2f, 0.9f),
                                 engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 1.f, 1.f),
                                 engine::CallFunc::create([this] { readyOver(); })));
}

void testQiu::readyOver() {
    boardState.teachClickAllowed = 1;
    engine::log("teach_click2 = %i", boardState.teachClickAllowed);
}

// Takes the tap on either kind of tutorial. The item tutorial simply closes; panels 0, 1 and 2 go
// on to the first spotlight of their sequence, and other panels end here with play unblocked.
void testQiu::teachClick(engine::Ref*, int id) {
    engine::log("teach_click1 = %i", boardState.teachClickAllowed);
    if (boardState.teachClickAllowed != 1 || boardState.tutorialLevel != 1) return;
    // The sound object is made on first need, since this tap may come before anything else has
    // created it.
    if (!music) music.reset(new qavMusic());
    music->soundPlay(sound::kButton, false);
    boardState.tutorialLevel = 0;

    if (id == kItemTutorial) {
        engine::log("click this");
        for (int tag = kDimTag; tag <= kTapCatcherTag; ++tag) removeChildByTag(tag);
        return;
    }

    removeChildByTag(kDimTag);
    teachLayer->stopAllActions();
    // The panel shrinks away in 0.25 s but keeps its children; the next createTeach empties the
    // layer.
    teachLayer->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.2f), engine::ScaleTo::create(0.1f, 0.f)));
    float x = 0.f, y = 0.f, size = kSpotBaseSize;
    switch (id) {
        case 0:
            tutorialStep = 0;
            tutorialId = 0;
            boardState.tutorialLevel = 1;
            x = 437.f, y = 518.f;
            break;
        case 1:
            tutorialStep = 0;
            tutorialId = 1;
            x = 240.f, y = 200.f, size = 110.f;
            break;
        case 2:
            tutorialStep = 0;
            tutorialId = 2;
            x = 470.f, y = 420.f;
            break;
        default: return;
    }
    // Copied for the callback because tutorialId can change before the tap arrives: setTeach
    // overwrites it with kNextPanelId.
    const int sequence = tutorialId;
    createTeachClick(x, y, size, [this, sequence](engine::Ref* sender) { setTeach(sender, sequence); });
}

// --- the spotlight -------------------------------------------------------------------------

void testQiu::createTeachClick(float x, float y, float size, const engine::ccMenuCallback& callback) {
    // A spotlight already open keeps its hole, hand and target.
    if (getChildByTag(kSpotBlockerTag)) return;
    // Reached only when no blocker is present. Leftover pieces go first, so that each tag names a
    // single child.
    removeChildByTag(kSpotSwallowTag);
    removeChildByTag(kSpotClipTag);
    removeChildByTag(kSpotHandTag);

    // The spotlight's tags double as z-orders, so changing a tag constant also changes which layer
    // lies on top.
    addChild(noTouchLayer::create(), kSpotBlockerTag, kSpotBlockerTag);
    addChild(fullScreenButton(0, [this](engine::Ref* sender) { clickBlack(sender); }), kSpotSwallowTag,
             kSpotSwallowTag);

    // A size equal to kSpotBaseSize gives scale 1. Hole and tap target share this scale, so the
    // area that takes the tap matches the hole once it has closed in.
    const float scale = size / kSpotBaseSize;
    engine::Sprite* hole = engine::Sprite::create("test_rect.png");
    hole->setPosition(x, y);
    hole->setScale(30.f);
    hole->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.5f, scale)));
    engine::ClippingNode* clip = engine::ClippingNode::create(hole);
    // Inverted clipping draws the dark layer everywhere except over the stencil. With the
    // threshold at 0, stencil pixels count as hole wherever their alpha is above 0.
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), viewWidth, viewHeight));

    // The target uses the hole's own picture and sits inside the inverted clip, so it is masked
    // out and only its touch area matters.
    engine::Sprite* target = engine::Sprite::create("test_rect.png");
    target->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::MenuItemSprite* tap = engine::MenuItemSprite::create(target, target, callback);
    tap->setPosition(x, y);
    tap->setScale(scale);
    engine::Menu* menu = engine::Menu::create(tap);
    menu->setPosition(0.f, 0.f);
    clip->addChild(menu);
    addChild(clip, kSpotClipTag, kSpotClipTag);

    if (!tools) tools.reset(new qavTools());
    engine::Sprite* hand = tools->createFrameSpriteFrame("xiaoshou_%d.png", 2, x, y, 0.4f, true, 0.16f);
    // The point a fifth across and seven tenths up the hand picture rests on the target.
    hand->setAnchorPoint(engine::Vec2(0.2f, 0.7f));
    addChild(hand, 1000, kSpotHandTag);
}

namespace {

// Takes the open spotlight away.
void closeSpotlight(testQiu& board) {
    board.removeChildByTag(kSpotSwallowTag);
    board.removeChildByTag(kSpotClipTag);
    board.removeChildByTag(kSpotHandTag);
    // createTeachClick returns at once while this child exists, so leaving it would keep the next
    // spotlight from opening.
    board.removeChildByTag(kSpotBlockerTag);
}

// Fires the launcher ball toward (x, y) as if the player had aimed there.
void scriptedShot(testQiu& board, float x, float y) {
    // All of this must be in place before createHitBall: the tutorial block lifted, a direct aim,
    // a ready shot and a first dot that counts as shown. Afterwards the dot is hidden and the aim
    // cleared, so no aim is left over.
    boardState.tutorialLevel = 0;
    boardState.touchState = 0;
    board.shotReady = 1;
    if (board.aimDots[0]) board.aimDots[0]->setPositionX(kParkedDot);
    board.createHitBall(x, y);
    if (board.aimDots[0]) board.aimDots[0]->setPositionX(kHiddenDot);
    boardState.touchState = -1;
    boardState.tutorialLevel = 0;
}

}  // namespace

// Runs the tap on a spotlight, where id is the sequence and tutorialStep the place in it. The
// spotlight is closed before the shot or swap, and updateTeach opens the next one.
void testQiu::setTeach(engine::Ref*, int id) {
    auto takeOut = [this, id] {
        closeSpotlight(*this);
        if ((id == 0 || id == 2) && tutorialStep == 0) tutorialStep = 1;
    };
    if (id == 0) {
        takeOut();
        // takeOut has just moved step 0 to 1, so the first tap lands here and aims at x = 480 - 43
        // = 437, the centre of the hole teachClick opened. After 0.8 s updateTeach finds
        // kNextPanelId and opens that panel.
        if (tutorialStep == 1) {
            scriptedShot(*this, 480.f - 43.f * static_cast<float>(tutorialStep), 518.f);
            tutorialId = kNextPanelId;
            scheduleOnce(&testQiu::updateTeach, 0.8f);
        } else {
            boardState.tutorialLevel = 0;
        }
    } else if (id == 1 && tutorialStep == 0) {
        takeOut();
        // The block is lifted only for the swap of the ready balls, then set again for the 0.3 s
        // until the next spotlight.
        boardState.tutorialLevel = 0;
        reMoveReadyBall();
        boardState.tutorialLevel = 1;
        tutorialStep = 1;
        scheduleOnce(&testQiu::updateTeach, 0.3f);
    } else if (id == 1 && tutorialStep >= 2 && tutorialStep <= 6) {
        takeOut();
        // updateTeach raises the step after opening the spotlight, hence the offset of 2: the one
        // opened at step 1 used kTargets[0], and its tap arrives at step 2 and reads kTargets[0]
        // again.
        const float* aim = kTargets[tutorialStep - 2];
        scriptedShot(*this, aim[0], aim[1]);
    } else if (id == 2) {
        // The first tap moves tutorialStep from 0 to 1, the value updateTeach needs to open this
        // sequence's second spotlight.
        takeOut();
        scriptedShot(*this, 480.f, 420.f);
    }
    engine::log("tesaths %d ", id);
}

// Opens the next part of the running tutorial from tutorialId and tutorialStep. When no branch
// matches, nothing opens, which is how a sequence ends.
void testQiu::updateTeach(float) {
    engine::log("in over!!!!!!!!!!!!!!!!!!!!");
    if (tutorialId == 0 && tutorialStep <= 1) {
        tutorialStep += 1;
        createTeachClick(480.f - 43.f * static_cast<float>(tutorialStep), 518.f, kSpotBaseSize,
                         [this](engine::Ref* sender) { setTeach(sender, 0); });
    } else if (tutorialId == 1 && tutorialStep <= 5) {
        // Step 0 never reaches here: the sequence's first tap makes it 1.
        const float* aim = kTargets[tutorialStep >= 1 ? tutorialStep - 1 : 0];
        // Steps 1 to 5 show kTargets[0] to kTargets[4]; the last one leaves the step at 6, the
        // highest setTeach accepts.
        createTeachClick(aim[0], aim[1], kSpotBaseSize, [this](engine::Ref* sender) { setTeach(sender, 1); });
        tutorialStep += 1;
    } else if (tutorialId == 2 && tutorialStep == 1) {
        createTeachClick(240.f, 389.f, kSpotBaseSize, [this](engine::Ref* sender) { setTeach(sender, 2); });
        // At step 2 this branch no longer matches, so the second spotlight opens once per run.
        tutorialStep += 1;
    } else if (tutorialId == kNextPanelId) {
        createTeach(kNextPanelId);
    }
}
