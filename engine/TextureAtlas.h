// Where small pictures go in the shared texture pages of the GL renderer.
//
// Pictures of at most maxSide texels a side share square pages of pageSide
// texels, so that draws of different pictures can go in one draw call. Each
// entry holds its picture with a border of one texel around it (the renderer
// fills it with the picture's edge texels, so that filtering at the edge
// reads what a texture of its own would give). Entries are packed in shelves
// (rows of the height of their first entry) from the top of a page down.
//
// A released entry leaves a free slot that a later picture of the same or a
// smaller size takes; a page whose entries are all released starts empty
// again. When no page has room, the renderer empties the page with the most
// unheld room (its live entries have to be placed again) so that pictures
// that change size every frame (labels) do not fill the pages with holes.
// This is bookkeeping only: the renderer does the uploads.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class TextureAtlas {
public:
    struct Entry {
        int page = -1;     // -1: the id is not in use
        int x = 0, y = 0;  // the picture's top-left texel in the page (inside the border)
        int w = 0, h = 0;  // the picture's size
    };

    TextureAtlas(int pageSide, int maxSide, int maxPages);

    int pageSide() const { return pageSide_; }
    // Whether a picture of this size goes into a page at all.
    bool fits(int w, int h) const { return w > 0 && h > 0 && w <= maxSide_ && h <= maxSide_; }
    // The id of a new entry for a picture of w x h, or -1 when no page has room.
    int allocate(int w, int h);
    // The entry's place becomes free (for later allocations).
    void release(int id);
    // The page with the most room that no live entry holds, when that is at
    // least a quarter of a page: worth emptying when no page has room; -1
    // when none is.
    int pageToCompact() const;
    // Empties the page: its live entries are dropped (their ids are
    // appended to evicted and are no longer valid).
    void clearPage(int page, std::vector<int>& evicted);

    const Entry& entry(int id) const { return entries_[static_cast<size_t>(id)]; }
    // Pages opened so far (an index stays valid; a page may be empty).
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int liveEntries(int page) const { return pages_[static_cast<size_t>(page)].live; }

private:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;  // border included
    };
    struct Shelf {
        int y = 0, h = 0, used = 0;
    };
    struct Page {
        std::vector<Shelf> shelves;
        std::vector<Box> freeSlots;
        int nextY = 0;  // the top of the space no shelf holds yet
        int live = 0;
    };
    enum class ShelfUse { Snug, New, Any };

    int place(int page, const Box& box, int w, int h);
    int takeFreeSlot(int w, int h, long maxArea);
    int takeShelf(int page, int w, int h, ShelfUse use);
    void reset(Page& p);

    int pageSide_, maxSide_, maxPages_;
    std::vector<Page> pages_;
    std::vector<Entry> entries_;
    std::vector<Box> boxes_;  // per entry id: the area it holds (a free slot it took may be larger)
    std::vector<int> unusedIds_;
};

}  // namespace engine
