#include "engine/TextureAtlas.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace engine {

namespace {

long area(int w, int h) { return static_cast<long>(w) * h; }

}  // namespace

TextureAtlas::TextureAtlas(int pageSide, int maxSide, int maxPages)
    : pageSide_(pageSide), maxSide_(maxSide < pageSide - 2 ? maxSide : pageSide - 2), maxPages_(maxPages) {}

int TextureAtlas::allocate(int w, int h) {
    if (!fits(w, h)) return -1;
    const long need = area(w + 2, h + 2);
    // A free slot of about the size first, then room on a shelf of about
    // the height, then a new shelf; only then a larger free slot or shelf,
    // and last a new page.
    int id = takeFreeSlot(w, h, 2 * need);
    for (int p = 0; id < 0 && p < pageCount(); ++p) id = takeShelf(p, w, h, ShelfUse::Snug);
    for (int p = 0; id < 0 && p < pageCount(); ++p) id = takeShelf(p, w, h, ShelfUse::New);
    if (id < 0) id = takeFreeSlot(w, h, LONG_MAX);
    for (int p = 0; id < 0 && p < pageCount(); ++p) id = takeShelf(p, w, h, ShelfUse::Any);
    if (id < 0 && pageCount() < maxPages_) {
        pages_.emplace_back();
        id = takeShelf(pageCount() - 1, w, h, ShelfUse::New);
    }
    return id;
}

int TextureAtlas::takeFreeSlot(int w, int h, long maxArea) {
    // Free slots lie in shelves at their full height: a picture takes the
    // left part of one (the rest stays free), the one it fills best.
    const int bw = w + 2, bh = h + 2;
    int bestPage = -1;
    size_t bestSlot = 0;
    long bestArea = LONG_MAX;
    int bestW = 0;
    for (int p = 0; p < pageCount(); ++p) {
        const std::vector<Box>& slots = pages_[static_cast<size_t>(p)].freeSlots;
        for (size_t k = 0; k < slots.size(); ++k) {
            const Box& b = slots[k];
            const long a = area(bw, b.h);
            if (b.w >= bw && b.h >= bh && a <= maxArea && (a < bestArea || (a == bestArea && b.w < bestW))) {
                bestPage = p;
                bestSlot = k;
                bestArea = a;
                bestW = b.w;
            }
        }
    }
    if (bestPage < 0) return -1;
    std::vector<Box>& slots = pages_[static_cast<size_t>(bestPage)].freeSlots;
    Box& slot = slots[bestSlot];
    const Box box{slot.x, slot.y, bw, slot.h};
    if (slot.w > bw) {
        slot.x += bw;
        slot.w -= bw;
    } else {
        slot = slots.back();
        slots.pop_back();
    }
    return place(bestPage, box, w, h);
}

int TextureAtlas::takeShelf(int page, int w, int h, ShelfUse use) {
    Page& p = pages_[static_cast<size_t>(page)];
    const int bw = w + 2, bh = h + 2;
    if (use == ShelfUse::New) {
        // An empty shelf, cut to the height (the rest stays an empty
        // shelf), or a new one below the others.
        size_t best = p.shelves.size();
        for (size_t k = 0; k < p.shelves.size(); ++k) {
            const Shelf& s = p.shelves[k];
            if (s.used == 0 && s.h >= bh && (best == p.shelves.size() || s.h < p.shelves[best].h)) best = k;
        }
        if (best == p.shelves.size()) {
            if (p.nextY + bh > pageSide_) return -1;
            p.shelves.push_back(Shelf{p.nextY, bh, 0});
            p.nextY += bh;
        } else if (p.shelves[best].h > bh) {
            const Shelf rest{p.shelves[best].y + bh, p.shelves[best].h - bh, 0};
            p.shelves[best].h = bh;
            p.shelves.insert(p.shelves.begin() + static_cast<std::ptrdiff_t>(best) + 1, rest);
        }
        Shelf& s = p.shelves[best];
        s.used = bw;
        return place(page, Box{0, s.y, bw, bh}, w, h);
    }
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves) {
        const bool snug = use == ShelfUse::Any || 2 * s.h <= 3 * bh;
        if (s.h >= bh && snug && pageSide_ - s.used >= bw && (!best || s.h < best->h)) best = &s;
    }
    if (!best) return -1;
    const Box box{best->used, best->y, bw, best->h};
    best->used += bw;
    return place(page, box, w, h);
}

int TextureAtlas::place(int page, const Box& box, int w, int h) {
    int id;
    if (!unusedIds_.empty()) {
        id = unusedIds_.back();
        unusedIds_.pop_back();
    } else {
        id = static_cast<int>(entries_.size());
        entries_.emplace_back();
        boxes_.emplace_back();
    }
    entries_[static_cast<size_t>(id)] = Entry{page, box.x + 1, box.y + 1, w, h};
    boxes_[static_cast<size_t>(id)] = box;
    ++pages_[static_cast<size_t>(page)].live;
    return id;
}

void TextureAtlas::release(int id) {
    if (id < 0 || id >= static_cast<int>(entries_.size())) return;
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.page < 0) return;
    Page& p = pages_[static_cast<size_t>(e.page)];
    e.page = -1;
    unusedIds_.push_back(id);
    if (--p.live == 0) {
        reset(p);
        return;
    }
    // The room joins the free slots beside it; at the end of its shelf it
    // goes back to the shelf, and an empty last shelf gives back its height.
    Box freed = boxes_[static_cast<size_t>(id)];
    for (size_t k = 0; k < p.freeSlots.size();) {
        const Box& b = p.freeSlots[k];
        if (b.y == freed.y && (b.x + b.w == freed.x || freed.x + freed.w == b.x)) {
            freed.w += b.w;
            freed.x = std::min(freed.x, b.x);
            p.freeSlots[k] = p.freeSlots.back();
            p.freeSlots.pop_back();
        } else {
            ++k;
        }
    }
    for (size_t k = 0; k < p.shelves.size(); ++k) {
        Shelf& s = p.shelves[k];
        if (s.y != freed.y) continue;
        if (freed.x + freed.w != s.used) break;
        s.used = freed.x;
        if (s.used > 0) return;
        // Empty: one with the empty shelves beside it (shelves lie in order
        // from the top), and the space below the others when it is last.
        if (k + 1 < p.shelves.size() && p.shelves[k + 1].used == 0) {
            s.h += p.shelves[k + 1].h;
            p.shelves.erase(p.shelves.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
        if (k > 0 && p.shelves[k - 1].used == 0) {
            p.shelves[k - 1].h += s.h;
            p.shelves.erase(p.shelves.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (p.shelves.back().used == 0) {
            p.nextY = p.shelves.back().y;
            p.shelves.pop_back();
        }
        return;
    }
    p.freeSlots.push_back(freed);
}

int TextureAtlas::pageToCompact() const {
    // The room of a page that no live entry holds: free slots, shelf ends
    // and the space below the shelves.
    std::vector<long> held(pages_.size(), 0);
    for (size_t id = 0; id < entries_.size(); ++id)
        if (entries_[id].page >= 0) held[static_cast<size_t>(entries_[id].page)] += area(boxes_[id].w, boxes_[id].h);
    int best = -1;
    long bestRoom = 0;
    for (int k = 0; k < pageCount(); ++k) {
        const long room = area(pageSide_, pageSide_) - held[static_cast<size_t>(k)];
        if (pages_[static_cast<size_t>(k)].live > 0 && room > bestRoom) {
            best = k;
            bestRoom = room;
        }
    }
    return best >= 0 && 4 * bestRoom >= area(pageSide_, pageSide_) ? best : -1;
}

void TextureAtlas::clearPage(int page, std::vector<int>& evicted) {
    if (page < 0 || page >= pageCount()) return;
    for (size_t id = 0; id < entries_.size(); ++id) {
        if (entries_[id].page != page) continue;
        entries_[id].page = -1;
        unusedIds_.push_back(static_cast<int>(id));
        evicted.push_back(static_cast<int>(id));
    }
    reset(pages_[static_cast<size_t>(page)]);
}

void TextureAtlas::reset(Page& p) {
    p.shelves.clear();
    p.freeSlots.clear();
    p.nextY = 0;
    p.live = 0;
}

}  // namespace engine
