/*
 * Builds a node tree and a matching timeline from the same JSON description, and plays the
 * timeline on that tree. CSLoader parses the file separately for each of the two, and they are
 * joined only when the timeline starts on a node: bindKeyedNodes then looks up the keyed nodes by
 * their names. From there step() turns elapsed time into a current frame, applyKeys() writes that
 * frame's values to the nodes, and fireLastFrame() reports the end of a pass. The tree must
 * therefore be complete before the timeline is run, as nodes added later are not looked up until
 * the next binding.
 */
#include "engine/EditorFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

// ---------------------------------------------------------------------------
// ActionTimeline

ActionTimeline::~ActionTimeline() = default;

// The end frame is set after setDuration() because that only ever lowers it: with a duration of
// 90, the default end of 60 would otherwise remain. The result is autoreleased, so a caller that
// wants to keep it must run or retain it.
ActionTimeline* ActionTimeline::create(int durationFrames) {
    auto* t = new ActionTimeline();
    t->setDuration(durationFrames);
    t->start_ = 0;
    t->end_ = t->duration_;
    t->autorelease();
    return t;
}

// A negative length counts as 0. Shortening pulls the range and the current frame inside the new
// length, but lengthening does not widen the range: going from 60 to 90 leaves the end at 60 until
// a goto sets a new one.
void ActionTimeline::setDuration(int frames) {
    duration_ = std::max(0, frames);
    start_ = std::min(start_, duration_);
    end_ = std::min(end_, duration_);
    current_ = std::min(current_, duration_);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, duration_, loop); }

// Clamps the start to the timeline and the end to between start and duration, so the range is
// never negative. With a duration of 60, a request for 50 to 20 becomes the empty range 50 to 50.
// The new generation tells a step() in progress that its callback restarted the play, and the
// start frame's values are shown at once, without waiting for a step.
void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    start_ = std::max(0, std::min(startFrame, duration_));
    end_ = std::max(start_, std::min(endFrame, duration_));
    current_ = start_;
    position_ = 0.0;
    loop_ = loop;
    playing_ = true;
    ended_ = false;
    ++generation_;
    applyKeys();
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    current_ = std::max(0, std::min(frame, duration_));
    // A frame inside the current range keeps that range, so resume() goes on to the same end. A
    // frame outside it opens the whole timeline. In a range of 10 to 30, frame 20 gives position
    // 10; frame 45 gives the range 0 to duration and position 45.
    if (current_ < start_ || current_ > end_) {
        start_ = 0;
        end_ = duration_;
    }
    position_ = current_ - start_;
    playing_ = false;
    // Clearing this lets resume() work again even after a once-play has finished.
    ended_ = false;
    ++generation_;
    applyKeys();
}

void ActionTimeline::pause() { playing_ = false; }

void ActionTimeline::resume() {
    if (ended_) return;
    playing_ = true;
}

// A name that already exists gets the new range. The frames are stored unchecked;
// gotoFrameAndPlay() clamps them when the range is played.
void ActionTimeline::addAnimationInfo(const std::string& name, int startFrame, int endFrame) {
    for (Range& r : ranges_)
        if (r.name == name) {
            r.start = startFrame;
            r.end = endFrame;
            return;
        }
    ranges_.push_back(Range{name, startFrame, endFrame});
}

bool ActionTimeline::hasAnimationInfo(const std::string& name) const {
    return std::any_of(ranges_.begin(), ranges_.end(), [&](const Range& r) { return r.name == name; });
}

void ActionTimeline::play(const std::string& name, bool loop) {
    for (const Range& r : ranges_)
        if (r.name == name) {
            gotoFrameAndPlay(r.start, r.end, loop);
            return;
        }
    log("ActionTimeline: no animation named \"%s\"", name.c_str());
}

void ActionTimeline::startWithTarget(Node* target) {
    // Running the timeline on a node keeps whatever play was asked for before.
    Action::startWithTarget(target);
    // Must follow the base call, because the lookup begins at target_.
    bindKeyedNodes();
}

// Sorts the tracks by frame, which valueAt() and the picture search in applyKeys() rely on. The
// sort is stable, so keys on the same frame keep the order they were given in. If the timeline is
// already running on a node, the lookup is done again so that the new keys take effect at once.
void ActionTimeline::addNodeKeys(NodeKeys keys) {
    auto byFrame = [](const NumberKey& l, const NumberKey& r) { return l.at < r.at; };
    for (std::vector<NumberKey>* v : {&keys.position, &keys.scale, &keys.rotation, &keys.opacity})
        std::stable_sort(v->begin(), v->end(), byFrame);
    std::stable_sort(
        keys.frames.begin(), keys.frames.end(),
        [](const std::pair<int, std::string>& l, const std::pair<int, std::string>& r) { return l.first < r.first; });
    Keyed k;
    k.keys = std::move(keys);
    keyed_.push_back(std::move(k));
    if (target_) bindKeyedNodes();
}

// Starts every entry afresh, since the target may have changed. Resetting shownFrameKey makes
// applyKeys() set the picture again on the newly found node. A path such as body, head is followed
// one child at a time; if a name is missing, the entry keeps a null node and applyKeys() passes
// over it.
void ActionTimeline::bindKeyedNodes() {
    for (Keyed& k : keyed_) {
        k.node = nullptr;
        k.isTarget = false;
        k.shownFrameKey = -1;
        if (!target_) continue;
        if (k.keys.path.empty()) {
            k.isTarget = true;  // not retained: the target owns its actions
            continue;
        }
        Node* n = target_;
        for (const std::string& name : k.keys.path) {
            n = n->getChildByName(name);
            if (!n) break;
        }
        k.node = n;
    }
    applyKeys();
}

namespace {

// The value of a track on `frame`: held before the first and after the last
// key, linear in between.
void valueAt(const std::vector<ActionTimeline::NumberKey>& keys, int frame, float& a, float& b) {
    if (frame <= keys.front().at) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    // Together with the test above, this ensures that the search below stops before the end of the
    // track.
    if (frame >= keys.back().at) {
        a = keys.back().a;
        b = keys.back().b;
        return;
    }
    size_t i = 1;
    while (keys[i].at <= frame) ++i;  // keys[i - 1].at <= frame < keys[i].at
    const ActionTimeline::NumberKey& k0 = keys[i - 1];
    const ActionTimeline::NumberKey& k1 = keys[i];
    // The two frames always differ here, so the division is never by zero, even with several keys
    // on one frame. With 0 at frame 10 and 100 at frame 30, frame 15 gives t = 0.25 and the value
    // 25.
    const float t = static_cast<float>(frame - k0.at) / static_cast<float>(k1.at - k0.at);
    a = k0.a + (k1.a - k0.a) * t;
    b = k0.b + (k1.b - k0.b) * t;
}

}  // namespace

// Writes the current frame's values to the nodes that were found. An empty track is skipped, which
// leaves that property alone and keeps valueAt() from reading a missing first key.
void ActionTimeline::applyKeys() {
    for (Keyed& k : keyed_) {
        Node* n = k.isTarget ? target_ : k.node.get();
        if (!n) continue;
        const NodeKeys& keys = k.keys;
        float a = 0.f, b = 0.f;
        if (!keys.position.empty()) {
            valueAt(keys.position, current_, a, b);
            n->setPosition(a, b);
        }
        if (!keys.scale.empty()) {
            valueAt(keys.scale, current_, a, b);
            n->setScale(a, b);
        }
        if (!keys.rotation.empty()) {
            valueAt(keys.rotation, current_, a, b);
            n->setRotation(a);
        }
        if (!keys.opacity.empty()) {
            valueAt(keys.opacity, current_, a, b);
            // Keys are stored as the file gives them, so the limit to 0 to 255 is applied here,
            // before the conversion to a byte.
            n->setOpacity(static_cast<uint8_t>(std::lround(std::max(0.f, std::min(255.f, a)))));
        }
        if (!keys.frames.empty()) {
            // Finds the last key at or before the current frame; before the first key, index 0
            // holds. With keys on 0, 10 and 20, frame 14 shows index 1.
            int shown = 0;
            while (shown + 1 < static_cast<int>(keys.frames.size()) &&
                   keys.frames[static_cast<size_t>(shown) + 1].first <= current_)
                ++shown;
            auto* sprite = dynamic_cast<Sprite*>(n);
            // The picture is looked up and set only when the key changes, not on every step.
            if (sprite && shown != k.shownFrameKey) {
                k.shownFrameKey = shown;
                sprite->setSpriteFrame(
                    rt().spriteFrames().getSpriteFrameOrPlaceholder(keys.frames[static_cast<size_t>(shown)].second));
            }
        }
    }
}

// Without a callback nothing can have released the timeline, so the answer is true.
bool ActionTimeline::fireLastFrame() {
    if (!lastFrame_) return true;
    // A copy: the callback may clear or replace itself, or drop the last
    // reference to this timeline (removing its node with cleanup).
    std::function<void()> callback = lastFrame_;
    // Keeps the timeline alive until this method returns. If this is then the only reference left,
    // the object is destroyed on return, so after a false result the caller must not touch any
    // member.
    const RefPtr<ActionTimeline> self(this);
    callback();
    return getReferenceCount() != 1;  // not only ours left
}

void ActionTimeline::step(float dt) {
    // Written as a negated comparison so that a NaN step is refused as well.
    if (!playing_ || !(dt > 0.f)) return;
    position_ += static_cast<double>(dt) * kFramesPerSecond * speed_;
    const int length = end_ - start_;
    if (length <= 0) {
        // A pass of no frames ends on every step.
        current_ = end_;
        if (!loop_) {
            playing_ = false;
            ended_ = true;
        }
        applyKeys();
        // The result is not needed, because no member is used after the call.
        fireLastFrame();
        return;
    }
    // A long step may finish several looping passes; each calls back once.
    for (int guard = 0; guard < 64; ++guard) {
        // The small addition makes up for rounding in the summed steps: a position of 2.99995
        // already counts as frame 3. In a range of 10 to 40, position 12.5 gives frame 22.
        const int frame = start_ + static_cast<int>(std::floor(position_ + 1e-4));
        if (frame < end_) {
            current_ = frame;
            applyKeys();
            return;
        }
        current_ = end_;
        // The end frame's values are set before the callback runs. A loop that lands exactly on
        // the end then goes round again in the same step and finishes on the start frame.
        applyKeys();
        if (loop_) {
            // Carries the surplus into the next pass: with a length of 30, position 70 calls back
            // at 70 and at 40, then stands at 10. The lower limit matters when the tolerance ended
            // the pass slightly early, which would leave a negative position.
            position_ = std::max(0.0, position_ - length);
        } else {
            position_ = length;
            playing_ = false;
            ended_ = true;
        }
        // The position and flags are already updated, so a goto or pause made by the callback is
        // not overwritten. If the generation changed, the position belongs to a new play and the
        // remaining time is dropped.
        const unsigned generation = generation_;
        if (!fireLastFrame()) return;
        if (generation != generation_ || !playing_) return;
    }
    // Reached after 64 passes in one step. A one-frame loop given 120 frames at once calls back 64
    // times, and the other 56 are discarded.
    position_ = 0.0;
    current_ = start_;
    applyKeys();
}

// ---------------------------------------------------------------------------
// CSLoader

namespace {

// Limits both addChildren() and collectKeys(), which count levels alike, so keys are gathered just
// as deep as nodes are built.
constexpr int kMaxDepth = 32;

// Paths already reported as unreadable, per runtime.
bool firstReport(const std::string& path) {
    static const Runtime* owner = nullptr;
    static std::string ownerData;
    static std::set<std::string> reported;
    const Runtime* now = Runtime::current();
    std::string data = now ? rt().files().getWritablePath() : std::string();
    // The writable path is compared too, since a new runtime could have the same address as an
    // earlier one.
    if (now != owner || data != ownerData) {
        owner = now;
        ownerData = data;
        reported.clear();
    }
    return reported.insert(path).second;
}

// Reads and parses the description; false (logged once) when unreadable.
bool loadDescription(const std::string& file, rapidjson::Document& doc) {
    FileUtils& files = rt().files();
    const std::string full = files.fullPathForFilename(file);
    std::string why;
    if (full.empty()) {
        why = "not found";
    } else {
        const std::string text = files.getStringFromFile(full);
        size_t first = text.find_first_not_of(" \t\r\n");
        // An empty or blank file is caught by the first test, which must precede the character
        // access.
        if (first == std::string::npos || text[first] != '{') {
            why = "not a readable description (editor binary export?)";
        } else {
            // The iterative parser does not recurse, so deep nesting in a file cannot exhaust the
            // call stack while parsing.
            doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
            if (doc.HasParseError())
                why = format("broken JSON at offset %u: %s", static_cast<unsigned>(doc.GetErrorOffset()),
                             rapidjson::GetParseError_En(doc.GetParseError()));
            else if (!doc.IsObject()) why = "not a JSON object";
        }
    }
    if (why.empty()) return true;
    // Node and timeline are usually loaded from the same file, and this keeps the second failure
    // from being logged again.
    if (!firstReport(file)) return false;
    if (full.empty())
        log("CSLoader: editor file %s not found; using an empty node and a one-second timeline", file.c_str());
    else
        log("CSLoader: cannot read editor file %s (%s): %s; using an empty node and a one-second timeline",
            file.c_str(), full.c_str(), why.c_str());
    return false;
}

// Callers must go by the result: x and y stay as they were when the key is missing or of the wrong
// type, but may be overwritten when a value is not finite.
bool readPair(const rapidjson::Value& obj, const char* key, float& x, float& y) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsArray() || it->value.Size() != 2) return false;
    const rapidjson::Value& a = it->value;
    if (!a[0].IsNumber() || !a[1].IsNumber()) return false;
    x = a[0].GetFloat();
    y = a[1].GetFloat();
    return std::isfinite(x) && std::isfinite(y);
}

bool readNumber(const rapidjson::Value& obj, const char* key, float& v) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsNumber()) return false;
    v = it->value.GetFloat();
    return std::isfinite(v);
}

// Leaves v alone on failure, so callers can preset a default. A number written with a decimal
// point is not an integer here: a duration of 90.0 is refused and the default stays.
bool readInt(const rapidjson::Value& obj, const char* key, int& v) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsInt()) return false;
    v = it->value.GetInt();
    return true;
}

bool readString(const rapidjson::Value& obj, const char* key, std::string& v) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsString()) return false;
    v.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Declared ahead because makeChild() and addChildren() call each other.
void addChildren(Node* parent, const rapidjson::Value& obj, int depth);

// A non-empty "sprite" wins over "frame", which is then not tried even if the sprite cannot be
// made. A plain node stands in when neither gives one, so the result can be used without a null
// check.
Node* makeChild(const rapidjson::Value& c, int depth) {
    std::string picture;
    Node* node = nullptr;
    if (readString(c, "sprite", picture) && !picture.empty()) node = Sprite::create(picture);
    else if (readString(c, "frame", picture) && !picture.empty()) node = Sprite::createWithSpriteFrameName(picture);
    if (!node) node = Node::create();
    node->setCascadeOpacityEnabled(true);

    std::string name;
    if (readString(c, "name", name)) node->setName(name);
    int i = 0;
    if (readInt(c, "tag", i)) node->setTag(i);
    float x = 0.f, y = 0.f;
    if (readPair(c, "anchor", x, y)) node->setAnchorPoint(Vec2(x, y));
    if (readPair(c, "position", x, y)) node->setPosition(x, y);
    // The key holds either one number or a pair, so at most one of the two readers accepts it.
    if (readNumber(c, "scale", x)) node->setScale(x);
    else if (readPair(c, "scale", x, y)) node->setScale(x, y);
    if (readNumber(c, "rotation", x)) node->setRotation(x);
    if (readNumber(c, "opacity", x)) node->setOpacity(static_cast<uint8_t>(std::max(0.f, std::min(255.f, x))));
    auto vis = c.FindMember("visible");
    if (vis != c.MemberEnd() && vis->value.IsBool()) node->setVisible(vis->value.GetBool());
    addChildren(node, c, depth + 1);
    return node;
}

void addChildren(Node* parent, const rapidjson::Value& obj, int depth) {
    auto it = obj.FindMember("children");
    if (it == obj.MemberEnd() || !it->value.IsArray()) return;
    if (depth >= kMaxDepth) {
        log("CSLoader: node tree deeper than %d levels; the rest is left out", kMaxDepth);
        return;
    }
    for (const rapidjson::Value& c : it->value.GetArray()) {
        if (!c.IsObject()) continue;
        int z = 0;
        readInt(c, "z", z);
        // The child comes back with its own subtree already built, and is attached afterwards. A
        // missing or unusable "z" leaves 0.
        parent->addChild(makeChild(c, depth), z);
    }
}

// The keyframes of `obj` (a node description) and of the nodes below it.
void collectKeys(const rapidjson::Value& obj, std::vector<std::string>& path, int depth, ActionTimeline* t) {
    auto keys = obj.FindMember("keys");
    if (keys != obj.MemberEnd() && keys->value.IsArray()) {
        ActionTimeline::NodeKeys nk;
        nk.path = path;
        for (const rapidjson::Value& k : keys->value.GetArray()) {
            int at = 0;
            // A key without a whole-number frame has no place on a track and is dropped.
            if (!k.IsObject() || !readInt(k, "at", at)) continue;
            float x = 0.f, y = 0.f;
            if (readPair(k, "position", x, y)) nk.position.push_back({at, x, y});
            if (readNumber(k, "scale", x)) nk.scale.push_back({at, x, x});
            else if (readPair(k, "scale", x, y)) nk.scale.push_back({at, x, y});
            if (readNumber(k, "rotation", x)) nk.rotation.push_back({at, x, 0.f});
            if (readNumber(k, "opacity", x)) nk.opacity.push_back({at, x, 0.f});
            std::string frame;
            if (readString(k, "frame", frame) && !frame.empty()) nk.frames.emplace_back(at, frame);
        }
        if (!nk.position.empty() || !nk.scale.empty() || !nk.rotation.empty() || !nk.opacity.empty() ||
            !nk.frames.empty())
            t->addNodeKeys(std::move(nk));
    }
    auto children = obj.FindMember("children");
    if (children == obj.MemberEnd() || !children->value.IsArray() || depth >= kMaxDepth) return;
    for (const rapidjson::Value& c : children->value.GetArray()) {
        if (!c.IsObject()) continue;
        std::string name;
        // Skipping the child also skips everything below it, as those paths would lack a name.
        if (!readString(c, "name", name) || name.empty()) continue;  // unnamed: its keys cannot be found
        path.push_back(name);
        collectKeys(c, path, depth + 1, t);
        path.pop_back();
    }
}

}  // namespace

Node* CSLoader::createNode(const std::string& file) {
    Node* root = Node::create();
    root->setCascadeOpacityEnabled(true);
    rapidjson::Document doc;
    if (!loadDescription(file, doc)) return root;
    float w = 0.f, h = 0.f;
    // Negative sizes are raised to 0.
    if (readPair(doc, "size", w, h)) root->setContentSize(Size(std::max(0.f, w), std::max(0.f, h)));
    std::string name;
    if (readString(doc, "name", name)) root->setName(name);
    addChildren(root, doc, 0);
    return root;
}

ActionTimeline* CSLoader::createTimeline(const std::string& file) {
    rapidjson::Document doc;
    if (!loadDescription(file, doc)) return ActionTimeline::create(ActionTimeline::kFramesPerSecond);
    int duration = ActionTimeline::kFramesPerSecond;
    // The preset 60 stays when the key is missing or not a whole number.
    readInt(doc, "duration", duration);
    ActionTimeline* t = ActionTimeline::create(std::max(0, duration));
    auto it = doc.FindMember("animations");
    if (it != doc.MemberEnd() && it->value.IsArray()) {
        for (const rapidjson::Value& a : it->value.GetArray()) {
            if (!a.IsObject()) continue;
            std::string name;
            int start = 0, end = 0;
            // An entry lacking a name or either frame is left out.
            if (readString(a, "name", name) && readInt(a, "start", start) && readInt(a, "end", end))
                t->addAnimationInfo(name, start, end);
        }
    }
    std::vector<std::string> path;
    // The timeline has no target yet, so the keys are only stored; the lookup happens when it is
    // run on a node.
    collectKeys(doc, path, 0, t);
    return t;
}

}  // namespace engine
