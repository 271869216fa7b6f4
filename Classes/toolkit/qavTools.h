// The game's stateless utility object: reading the level pack and cutting
// values out of a level text, reading whole files, thin settings wrappers,
// plane geometry, frame-animation sprites, floating number labels, two
// one-shot effects and thin audio wrappers (these skip the sound flag).
//
// Geometry works in design coordinates (x right, y up, origin bottom left);
// angles are degrees, counter-clockwise from +x.
#pragma once

#include <set>
#include <string>

#include "engine/Types.h"

namespace engine {
class Action;
class LabelAtlas;
class Layer;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class qavTools {
public:
    qavTools();
    ~qavTools();

    // --- level pack and level text ------------------------------------
    // The level text of the pack entry whose "gateNum" is `number`; "123"
    // when there is none or the file is not a usable pack.
    std::string getJson(const std::string& path, int number);
    // The "gateNum" of every level the pack holds; none when the file is not
    // a usable pack (the log says why).
    std::set<int> packLevels(const std::string& path);
    // The game's level pack.
    static constexpr const char* kLevelPack = "gate/gate_99.json";
    // The value after the first `start` marker up to the next `end` marker
    // (the whole rest when there is no end marker; "" when there is no start
    // marker).
    std::string getTxt(const std::string& text, const std::string& start, const std::string& end);
    // The whole file up to its first zero byte; "" when it cannot be read.
    std::string getFileByName(const std::string& path);

    // --- settings wrappers --------------------------------------------
    void saveValue(const std::string& key, const std::string& value);
    void saveValue(const std::string& key, const char* value);
    void saveValue(const std::string& key, int value);
    void saveValue(const std::string& key, bool value);
    void saveValue(const std::string& key, float value);
    std::string getValue_string(const std::string& key);
    int getValue_int(const std::string& key);
    bool getValue_bool(const std::string& key);
    float getValue_float(const std::string& key);
    // First-run marker "zulXml": false (and marks it) the first time ever,
    // true from then on.
    bool isSaveFile();

    // --- geometry -------------------------------------------------------
    float getRectangle(float x1, float y1, float x2, float y2);
    float getDoublePoint(float x1, float y1, float x2, float y2);
    // Strictly overlapping circles (touching ones do not collide).
    bool circleCollsoin(float x1, float y1, float r1, float x2, float y2, float r2);
    // The point (x1, y1) lies within r of (x2, y2), the rim included.
    bool getPointCircleIn(float x1, float y1, float x2, float y2, float r);
    // The direction of (x1, y1) seen from (x2, y2), -180 to 180 degrees.
    float getPointAngle(float x1, float y1, float x2, float y2);
    // The point at distance r from (cx, cy) in the direction `angle`.
    engine::Vec2 getCircleAnglePoint(float cx, float cy, float angle, float r);
    // The triangle's angle opposite side a (which 0), b (1) or c (2), in
    // degrees; any other `which` answers which itself.
    float getCos(float a, float b, float c, int which);
    bool isCollisionWithBubble(const engine::Vec2& p1, float r1, const engine::Vec2& p2, float r2);

    // --- frame-animation sprites ----------------------------------------
    // `pattern` is a printf format with one integer conversion naming frame
    // k. The sprite runs its animation already; a looping one repeats without
    // end, any other one plays once and then removes itself from its parent.
    engine::Sprite* createFrameSprite(const char* pattern, int n, float x, float y, float delay, bool loop);
    engine::Sprite* createFrameSprite(const char* pattern, int n, float x, float y, float delay, bool loop,
                                      float startDelay);
    // Frames from the loaded sprite-frame cache (names it lacks are skipped).
    engine::Sprite* createFrameSpriteFrame(const char* pattern, int n, float x, float y, float delay, bool loop);
    engine::Sprite* createFrameSpriteFrame(const char* pattern, int n, float x, float y, float delay, bool loop,
                                           float startDelay);
    // Nine frames in the order 0, 1, 1, 2, 2, 3, 4, 5, 6 (n is not used).
    engine::Sprite* createFrameSprite_ice(const char* pattern, int n, float x, float y, float delay, bool loop);
    // A sprite of the file running `sequence` (x and y are not applied).
    engine::Sprite* createActionSprite(const std::string& file, engine::Action* sequence, float x, float y);

    // --- number labels ----------------------------------------------------
    // Both add a centred digit label of `value` to the parent at z with the
    // tag; the label animates and then removes itself.
    engine::LabelAtlas* createNum(int value, float x, float y, int z, int tag, engine::Scene* scene);
    engine::LabelAtlas* createNum(int value, float x, float y, int z, int tag, engine::Layer* layer);
    // Decimal digits of n (0 and -9..9 give 1).
    int getIntNum(int n);
    // End step of the number labels: logs and removes the node.
    void callbackOver(engine::Node* node, long value);

    // --- one-shot effects -----------------------------------------------
    engine::Sprite* createEffect(float x, float y, int a, int b, engine::Scene* scene);
    engine::Sprite* createBoom(float x, float y, int a, engine::Scene* scene);

    // --- audio wrappers (not gated by the sound flag) --------------------
    void initBackgroundMusic(const std::string& path);
    void initEffectMusic(const std::string& path);
    void playerBackroundMusic(const std::string& path, bool loop);
    void playerEffectMusic(const std::string& path, bool loop);
    void pauseBackroundMusic();
    void resumeBackroundMusic();
    void stopBackroundMusic();
    void stopEffectMusic();
    void resumeEffectMusic();
};
