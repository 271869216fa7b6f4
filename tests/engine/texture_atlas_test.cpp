// Packing of small pictures into the GL renderer's shared pages: entries
// with their borders stay apart and inside their page, freed room is taken
// again, and pictures that change size every frame do not make pages grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/TextureAtlas.h"

namespace {

using engine::TextureAtlas;

// Every live entry, border included, inside its page and apart from the others.
void expectApart(const TextureAtlas& atlas, const std::vector<int>& ids) {
    const int side = atlas.pageSide();
    for (size_t i = 0; i < ids.size(); ++i) {
        const TextureAtlas::Entry& a = atlas.entry(ids[i]);
        ASSERT_GE(a.page, 0) << ids[i];
        ASSERT_GE(a.x - 1, 0);
        ASSERT_GE(a.y - 1, 0);
        ASSERT_LE(a.x + a.w + 1, side);
        ASSERT_LE(a.y + a.h + 1, side);
        for (size_t j = 0; j < i; ++j) {
            const TextureAtlas::Entry& b = atlas.entry(ids[j]);
            if (a.page != b.page) continue;
            const bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 || a.y + a.h + 1 <= b.y - 1 ||
                               b.y + b.h + 1 <= a.y - 1;
            ASSERT_TRUE(apart) << ids[i] << " and " << ids[j];
        }
    }
}

TEST(TextureAtlas, EntriesOfMixedSizesStayApartInsideTheirPagesUntilThePagesAreFull) {
    TextureAtlas atlas(256, 64, 2);
    std::vector<int> ids;
    const int sizes[][2] = {{64, 64}, {1, 1}, {30, 7}, {7, 30}, {64, 1}, {1, 64}, {17, 17}, {40, 22}};
    for (int round = 0; round < 200; ++round) {
        const int* s = sizes[round % 8];
        const int id = atlas.allocate(s[0], s[1]);
        if (id < 0) break;
        EXPECT_EQ(atlas.entry(id).w, s[0]);
        EXPECT_EQ(atlas.entry(id).h, s[1]);
        ids.push_back(id);
    }
    expectApart(atlas, ids);
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_GT(ids.size(), 20u);
    EXPECT_LT(ids.size(), 200u);  // two pages of 256 do not hold all of them
    EXPECT_EQ(atlas.allocate(64, 64), -1);
}

TEST(TextureAtlas, OnlyPicturesUpToTheLargestSideGoIn) {
    TextureAtlas atlas(1024, 256, 4);
    EXPECT_TRUE(atlas.fits(256, 256));
    EXPECT_TRUE(atlas.fits(1, 256));
    EXPECT_FALSE(atlas.fits(257, 10));
    EXPECT_FALSE(atlas.fits(10, 257));
    EXPECT_FALSE(atlas.fits(0, 10));
    EXPECT_EQ(atlas.allocate(300, 10), -1);
    EXPECT_EQ(atlas.pageCount(), 0);
    // A side as large as the page leaves no room for the border.
    TextureAtlas tiny(16, 256, 1);
    EXPECT_TRUE(tiny.fits(14, 14));
    EXPECT_FALSE(tiny.fits(15, 14));
}

TEST(TextureAtlas, ReleasedRoomIsTakenByTheSameOrASmallerPicture) {
    TextureAtlas atlas(128, 64, 1);
    const int a = atlas.allocate(40, 40);
    const int b = atlas.allocate(40, 40);
    const int c = atlas.allocate(40, 40);
    const TextureAtlas::Entry middle = atlas.entry(b);
    atlas.release(b);
    const int d = atlas.allocate(30, 38);  // fits where b was
    EXPECT_EQ(atlas.entry(d).x, middle.x);
    EXPECT_EQ(atlas.entry(d).y, middle.y);
    expectApart(atlas, {a, c, d});
    // The last one of a shelf gives its room back to the shelf.
    atlas.release(c);
    const int e = atlas.allocate(42, 40);
    EXPECT_EQ(atlas.entry(e).y, middle.y);
    expectApart(atlas, {a, d, e});
    // All released: the page starts empty again (its shelves were 42 high).
    for (int id : {a, d, e}) atlas.release(id);
    EXPECT_EQ(atlas.liveEntries(0), 0);
    std::vector<int> quarters;
    for (int i = 0; i < 4; ++i) quarters.push_back(atlas.allocate(62, 62));
    EXPECT_EQ(atlas.entry(quarters[0]).x, 1);
    EXPECT_EQ(atlas.entry(quarters[0]).y, 1);
    expectApart(atlas, quarters);
}

// A label whose text, and so its size, changes every frame: its old entry
// goes when its new one comes. One page does for that, the way the renderer
// uses it: when no page has room, the roomiest one is emptied and what was
// in it placed again; that is needed now and then only.
TEST(TextureAtlas, PicturesChangingSizeEveryFrameDoNotFillThePages) {
    TextureAtlas atlas(1024, 256, 1);
    std::vector<int> live;  // 30 fixed pictures of 80 x 80, then two labels
    std::vector<std::pair<int, int>> sizes;
    int compactions = 0;
    auto allocate = [&](int w, int h) {
        int id = atlas.allocate(w, h);
        if (id < 0 && atlas.pageToCompact() >= 0) {
            ++compactions;
            std::vector<int> evicted;
            atlas.clearPage(atlas.pageToCompact(), evicted);
            id = atlas.allocate(w, h);
            for (size_t k = 0; k < live.size(); ++k) {
                if (std::find(evicted.begin(), evicted.end(), live[k]) == evicted.end()) continue;
                live[k] = atlas.allocate(sizes[k].first, sizes[k].second);
                EXPECT_GE(live[k], 0);
            }
        }
        return id;
    };
    for (int i = 0; i < 32; ++i) {
        sizes.emplace_back(i < 30 ? 80 : 50, i < 30 ? 80 : 20);
        live.push_back(allocate(sizes.back().first, sizes.back().second));
    }
    unsigned seed = 7;
    const int frames = 20000;
    for (int frame = 0; frame < frames; ++frame) {
        seed = seed * 1103515245u + 12345u;
        const int w = 10 + static_cast<int>(seed >> 16) % 240, h = 12 + static_cast<int>(seed >> 8) % 40;
        for (size_t k : {size_t{30}, size_t{31}}) {
            if (k == 31 && frame % 3 != 0) continue;
            const int side = k == 30 ? w : h, other = k == 30 ? h : w;  // the second one stands up
            const int old = live[k];
            const int next = allocate(side, other);
            ASSERT_GE(next, 0) << frame;
            if (live[k] == old) atlas.release(old);  // else it went with a compaction
            live[k] = next;
            sizes[k] = {side, other};
        }
    }
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_LT(compactions, frames / 100);
    expectApart(atlas, live);
}

TEST(TextureAtlas, CompactingEmptiesThePageWithTheMostHolesAndDropsItsEntries) {
    TextureAtlas atlas(128, 64, 2);
    std::vector<int> first, second;
    for (int i = 0; i < 9; ++i) first.push_back(atlas.allocate(40, 40));   // page 0 full
    for (int i = 0; i < 9; ++i) second.push_back(atlas.allocate(40, 40));  // page 1 full
    ASSERT_EQ(atlas.pageCount(), 2);
    ASSERT_EQ(atlas.allocate(60, 60), -1);
    EXPECT_EQ(atlas.pageToCompact(), -1);                                            // no room: nothing worth it
    for (int i : {0, 1, 3, 4, 6, 7}) atlas.release(second[static_cast<size_t>(i)]);  // the first two of each row
    atlas.release(first[0]);
    ASSERT_EQ(atlas.allocate(60, 60), -1);  // room only in holes 84 x 42
    ASSERT_EQ(atlas.pageToCompact(), 1);
    std::vector<int> evicted;
    atlas.clearPage(1, evicted);
    EXPECT_EQ(evicted, (std::vector<int>{second[2], second[5], second[8]}));
    EXPECT_EQ(atlas.liveEntries(1), 0);
    const int big = atlas.allocate(60, 60);
    ASSERT_GE(big, 0);
    EXPECT_EQ(atlas.entry(big).page, 1);
}

}  // namespace
