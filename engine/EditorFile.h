// Editor animation files: a node tree and its timeline in one file.
//
// The game names files such as "csb/sanxiao.csb". The editor's own binary
// export cannot be read here; what the loader reads is a small JSON
// description of the same content, which our own animations are written in
// (tools/make_anims.py makes those under Resources/csb/):
//
//   {
//     "name": "sanxiao",               the root node's name (default none)
//     "duration": 60,                  frames, at 60 frames per second (default 60)
//     "size": [w, h],                  content size of the root node (default 0 x 0)
//     "animations": [                  named frame ranges for ActionTimeline::play
//       {"name": "idle", "start": 0, "end": 30}
//     ],
//     "children": [                    child nodes, drawn in order
//       {"name": "head",               all keys optional
//        "tag": 3,
//        "sprite": "csb/maonv.png",    a picture file ...
//        "frame": "maonv_0.png",       ... or a cached sprite frame (node when neither)
//        "position": [x, y], "anchor": [ax, ay],
//        "scale": s or [sx, sy], "rotation": degrees (clockwise),
//        "z": 0, "opacity": 255, "visible": true,
//        "keys": [ ... ],              keyframes of this node (below)
//        "children": [ ... ]}
//     ]
//   }
//
// Keyframes: "keys" is a list of objects, each naming a frame "at" and one or
// more values the node reaches on that frame:
//
//   {"at": 30, "position": [x, y], "scale": s or [sx, sy],
//    "rotation": degrees, "opacity": 0-255, "frame": "maonv_eyes_1.png"}
//
// Each of the five values runs on its own: only the keys that name it count
// for it. Between two of its keys a value moves linearly with the frame;
// before its first key it holds the first key's value, after its last key the
// last one's. "frame" (the cached sprite frame a sprite node shows) does not
// move: it steps to a key's frame on that key's frame. A value no key names
// keeps what the node's own description set. The timeline finds a keyed node
// by the path of names from the root down to it, so a keyed node and every
// node above it (the root excepted) need a "name"; the root's own "keys"
// animate the root (which the game places, so our files key only the nodes
// below it). The timeline sets the values of its current frame when it
// is run on the node and on every frame it plays or is sent to, so the last
// key's values stand when the last-frame callback is called. Nodes made by
// this loader pass their opacity on to their children.
//
// Anything else (the binary export, a missing file, broken JSON, a root that
// is not an object) is unreadable: it is logged once per path and the loader
// answers an empty node (content size 0 x 0) and a 60-frame (one second)
// timeline that still reaches its last frame and calls its callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Plays the frames of an editor file on its node (node->runAction(timeline)).
//
// Frames advance at 60 per second scaled by the time speed: one per frame at
// 1/60 s. A pass runs from the start frame to the end frame; reaching the end
// frame calls the last-frame callback once. A once-play then stops on the end
// frame; a looping play goes back to the start frame and calls the callback
// again at the end of every pass. Playing again restarts from the given frame.
// A new timeline stands paused on frame 0 until told to play. The timeline is
// never done: it stays on its node until removed.
class ActionTimeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;

    static ActionTimeline* create(int durationFrames = kFramesPerSecond);
    ~ActionTimeline() override;

    // Plays from startFrame to the last frame (the duration).
    void gotoFrameAndPlay(int startFrame, bool loop = true);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Stands still on `frame`.
    void gotoFrameAndPause(int frame);
    void pause();
    // Goes on after pause() (not after a once-play has ended).
    void resume();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    // Plays a frame range named in the file; an unknown name is logged.
    void play(const std::string& name, bool loop);
    void addAnimationInfo(const std::string& name, int startFrame, int endFrame);
    bool hasAnimationInfo(const std::string& name) const;

    void setLastFrameCallFunc(std::function<void()> callback) { lastFrame_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    int getDuration() const { return duration_; }
    void setDuration(int frames);
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getCurrentFrame() const { return current_; }
    void setTimeSpeed(float speed) { speed_ = speed > 0.f ? speed : 0.f; }
    float getTimeSpeed() const { return speed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    // Keyframes of one node, found by its path of names from the root (empty:
    // the root). CSLoader::createTimeline fills them from the file's "keys".
    struct NumberKey {
        int at;
        float a, b;  // x and y of a position or scale; a alone otherwise
    };
    struct NodeKeys {
        std::vector<std::string> path;
        std::vector<NumberKey> position, scale, rotation, opacity;
        std::vector<std::pair<int, std::string>> frames;
    };
    void addNodeKeys(NodeKeys keys);
    size_t getKeyedNodeCount() const { return keyed_.size(); }

private:
    ActionTimeline() = default;
    // Finds the keyed nodes below the target; then sets the current frame's values.
    void bindKeyedNodes();
    void applyKeys();
    // Calls the callback; false when the call destroyed this timeline.
    bool fireLastFrame();

    struct Range {
        std::string name;
        int start, end;
    };
    int duration_ = kFramesPerSecond;
    int start_ = 0;
    int end_ = kFramesPerSecond;
    int current_ = 0;
    double position_ = 0.0;  // frames played since the start frame
    bool playing_ = false;
    bool loop_ = false;
    bool ended_ = false;  // a once-play reached its end
    float speed_ = 1.f;
    unsigned generation_ = 0;  // bumped by every goto
    std::function<void()> lastFrame_;
    std::vector<Range> ranges_;
    struct Keyed {
        NodeKeys keys;
        RefPtr<Node> node;  // null: not found below the target (or the target itself)
        bool isTarget = false;
        int shownFrameKey = -1;  // index of the "frame" key last set
    };
    std::vector<Keyed> keyed_;
};

class CSLoader {
public:
    // The node tree of an editor file (autoreleased; never null).
    static Node* createNode(const std::string& file);
    // The timeline of an editor file (autoreleased; never null).
    static ActionTimeline* createTimeline(const std::string& file);
};

}  // namespace engine
