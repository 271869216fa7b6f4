// A soak of every level of our pack: scripted fingers shoot at several
// rhythms (a tap every 36 frames, random gaps, one-frame taps), press the
// swap button and the item buttons at random moments (a second finger, so a
// press may fall in the very frame of a shot) and answer the continue page
// at random; under several seeds every run must end in the result or the
// fail panel within a bounded number of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "Classes/board/testQiu.h"
#include "Classes/board/testQiuState.h"
#include "Classes/app/zulConst.h"
#include "game/fixtures/AimSearch.h"
#include "game/fixtures/PackBoardFixture.h"

namespace {

using engine::Vec2;
using testQiuState::boardState;

enum class Rhythm { Every36, RandomGaps, OneFrame };
constexpr Rhythm kRhythms[] = {Rhythm::Every36, Rhythm::RandomGaps, Rhythm::OneFrame};
constexpr unsigned kSeeds[] = {1, 2, 3};
constexpr int kFrameLimit = 30000;  // more than any level's shots at the slowest rhythm need
const Vec2 kContinueUse(160.f, 290.f);
const Vec2 kContinueRefuse(320.f, 290.f);

class BoardSoak : public PackBoardFixture, public ::testing::WithParamInterface<int> {
protected:
    // Plays one run; returns the frames from the level's start to its end,
    // or -1 when it has not ended within the limit.
    int playRun(int level, Rhythm rhythm, unsigned seed) {
        if (!startLevel(level)) return -1;
        for (int k = 0; k < zulConst::kItemCount; ++k) zulConst::setItemNum(k, 2);
        std::mt19937 random(seed * 7919u + static_cast<unsigned>(level) * 31u + static_cast<unsigned>(rhythm));
        auto chance = [&](int percent) { return static_cast<int>(random() % 100u) < percent; };
        auto between = [&](int lo, int hi) {
            return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1));
        };
        // Every aim a finger above the launcher can give.
        std::uniform_real_distribution<float> aimX(0.f, 480.f), aimY(275.f, 725.f);

        startFrame = rt().frameCount();
        playIntoLevel();
        bool buttonDown = false;  // a second finger on a swap or item button
        Vec2 buttonAt;
        int buttonLift = 0;
        int misses = 0;  // taps in a row that could have fired and did not

        while (!ended() && frame() < kFrameLimit) {
            if (board->continueOffered && chance(30)) {
                tap(chance(50) ? kContinueUse : kContinueRefuse);
                continue;
            }
            if (misses >= 5) {
                // The line hardly shows: look for an aim that fires, as a player would.
                aimsearch::fire(
                    rt(), *board, [&] { return Vec2(aimX(random), aimY(random)); }, 60,
                    [this] { return canFireNow() && !ended(); });
                misses = 0;
                continue;
            }
            // Now and then a swap or an item, lifted 0 to 8 frames into the tap below.
            if (!buttonDown && chance(25)) {
                buttonAt = chance(70) ? kSwapButton : itemButton(between(0, 3));
                press(buttonAt, 1);
                buttonDown = true;
                buttonLift = between(0, 8);
            }
            const Vec2 at(aimX(random), aimY(random));
            int hold = 2, wait = 32;
            if (rhythm == Rhythm::RandomGaps) {
                hold = between(0, 20);
                wait = between(0, 60);
            } else if (rhythm == Rhythm::OneFrame) {
                hold = 1;
                wait = 0;
            }
            const bool couldFire = canFireNow();
            const int shots = testQiuState::boardState.shotsLeft;
            press(at);
            run(1);
            for (int i = 0; i < hold; ++i) {
                if (i == hold / 2) move(Vec2(at.x + 1.f, at.y + 2.f));
                run(1);
            }
            release(Vec2(at.x + 1.f, at.y + 2.f));
            for (int i = 0; i <= wait || (buttonDown && i <= buttonLift); ++i) {
                if (buttonDown && i == buttonLift) {
                    release(buttonAt, 1);
                    buttonDown = false;
                }
                run(1);
            }
            misses = couldFire && testQiuState::boardState.shotsLeft == shots ? misses + 1 : 0;
            if (!readyBallsInPlace() && misplacedAt < 0) misplacedAt = frame();
        }
        if (buttonDown) release(buttonAt, 1);
        return ended() ? frame() : -1;
    }

    // In play, with no move running, the ready balls stand one in the launcher
    // and, while a second shot is left, one in the next slot.
    bool readyBallsInPlace() const {
        const auto& st = testQiuState::boardState;
        if (st.finishState != 0 || st.shotsLeft == 0 || ended() || board->isReloading()) return true;
        const size_t balls = board->readyBalls.size();
        return ballsOn(testQiu::shooterSlot) == 1 && ballsOn(testQiu::nextSlot) == (balls == 2 ? 1 : 0) &&
               balls >= (st.shotsLeft > 1 ? 2u : 1u);
    }

    // Nothing but the line stands between the finger and a shot.
    bool canFireNow() const {
        const auto& st = testQiuState::boardState;
        return st.finishState == 0 && st.aimCooldown == 0 && st.shotsLeft > 0 && board->shotReady == 1 &&
               !st.tutorialLevel && ballsOn(testQiu::shooterSlot) == 1 && !board->continueOffered;
    }

    void run(int n) {
        for (int i = 0; i < n && !ended(); ++i) frames(1);
    }
    int frame() { return static_cast<int>(rt().frameCount() - startFrame); }

    uint64_t startFrame = 0;
    int misplacedAt = -1;  // the first frame at which the ready balls stood wrong
};

TEST_P(BoardSoak, EveryRunEndsInTheResultOrTheFailPanel) {
    const int level = GetParam();
    int longest = 0;
    int runs = 0;
    for (Rhythm rhythm : kRhythms) {
        for (unsigned seed : kSeeds) {
            SCOPED_TRACE(testing::Message()
                         << "level " << level << ", rhythm " << static_cast<int>(rhythm) << ", seed " << seed);
            misplacedAt = -1;
            const int frames = playRun(level, rhythm, seed);
            EXPECT_EQ(misplacedAt, -1) << "the ready balls stood out of their places";
            EXPECT_GT(frames, 0) << "not ended after " << kFrameLimit << " frames: finish state "
                                 << boardState.finishState << ", shots " << boardState.shotsLeft << ", ready balls "
                                 << board->readyBalls.size() << ", continue page " << board->continueOffered;
            longest = std::max(longest, frames);
            ++runs;
        }
    }
    std::printf("level %d: %d runs, the longest %d frames\n", level, runs, longest);
}

INSTANTIATE_TEST_SUITE_P(OurPack, BoardSoak, ::testing::Range(0, PackBoardFixture::kLevels));

}  // namespace
