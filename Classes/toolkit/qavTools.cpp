/*
 * Collects the helpers that screens and the board share: level texts read from a JSON pack, saved
 * settings, aiming and collision geometry, self-removing animations and number labels, and audio
 * calls. Files, settings, cached frames and sound are reached through engine::rt(), while the
 * geometry works from its arguments alone. Level lookups parse the pack anew on each call and
 * search its entries in order. The sprite builders share one routine that decides between looping
 * and playing once, and a sprite that plays once leaves its parent at the end, so callers must not
 * hold on to it.
 */
#include "Classes/toolkit/qavTools.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

// What getJson answers when the pack holds no such level.
const char* const kNoLevel = "123";

// pi as the aiming code has always used it, and the full double value the
// triangle solver uses; both shape the results.
const double kPiShort = 3.1415926;
const double kPiFull = 3.141592653589793;

// Prints the frame pattern with k into a zeroed 128-byte buffer.
std::string frameName(const char* pattern, int k) {
    // The pattern is a printf format and needs exactly one integer conversion:
    // "pop/popboom_%d.png" with k = 3 gives "pop/popboom_3.png". Names are cut at 127 characters,
    // and a null pattern gives an empty name.
    char name[128];
    std::memset(name, 0, sizeof name);
    if (pattern) std::snprintf(name, sizeof name, pattern, k);
    return name;
}

// Runs the animation on the sprite: endless when looping (after the start
// delay, if any), otherwise once and then the sprite leaves its parent.
void runFrameAnimation(engine::Sprite* sprite, engine::Animation* animation, bool loop, float startDelay,
                       bool hasStartDelay) {
    // The last picture stays on the sprite when the animation ends. The animation itself counts
    // one pass, as the repeating is left to the actions wrapped around it below.
    animation->setRestoreOriginalFrame(false);
    animation->setLoops(1);
    engine::Animate* animate = engine::Animate::create(animation);
    if (loop) {
        if (hasStartDelay) {
            // The delay has to happen once, so it stands outside the repeat. A repeat counted to
            // UINT_MAX can be a step of a sequence and is endless in practice.
            sprite->runAction(engine::Sequence::create(engine::DelayTime::create(startDelay),
                                                       engine::Repeat::create(animate, UINT_MAX)));
        } else {
            sprite->runAction(engine::RepeatForever::create(animate));
        }
    } else if (hasStartDelay) {
        // RemoveSelf comes last, so the sprite leaves its parent only after the final frame has
        // had its time. A caller that needs the sprite later has to retain it.
        sprite->runAction(
            engine::Sequence::create(engine::DelayTime::create(startDelay), animate, engine::RemoveSelf::create()));
    } else {
        sprite->runAction(engine::Sequence::create(animate, engine::RemoveSelf::create()));
    }
}

// The numbers in order choose the picture files and their sequence; a number given twice holds its
// picture for two delays. The sprite is returned without a parent, so the caller must add it
// before it can be seen.
engine::Sprite* fileFrameSprite(const char* pattern, const std::vector<int>& order, float x, float y, float delay,
                                bool loop, float startDelay, bool hasStartDelay) {
    engine::Sprite* sprite = engine::Sprite::create();
    engine::Animation* animation = engine::Animation::create();
    for (int k : order) animation->addSpriteFrameWithFile(frameName(pattern, k));
    animation->setDelayPerUnit(delay);
    runFrameAnimation(sprite, animation, loop, startDelay, hasStartDelay);
    sprite->setPosition(x, y);
    return sprite;
}

// Takes frames 0 to n - 1 by name from the sprite-frame cache, so their sheet must be loaded
// before this is called.
engine::Sprite* cachedFrameSprite(const char* pattern, int n, float x, float y, float delay, bool loop,
                                  float startDelay, bool hasStartDelay) {
    engine::Sprite* sprite = engine::Sprite::create();
    std::vector<engine::SpriteFrame*> frames;
    for (int k = 0; k < n; ++k) {
        const std::string name = frameName(pattern, k);
        engine::SpriteFrame* frame = engine::rt().spriteFrames().getSpriteFrameByName(name);
        if (frame) {
            frames.push_back(frame);
        } else {
            engine::log("qavTools: frame %s is not in the sprite-frame cache, skipped", name.c_str());
        }
    }
    // A skipped frame shortens the animation instead of leaving a gap: five names at 0.04 s last
    // 0.20 s, but only 0.16 s when one is absent.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay, 1);
    runFrameAnimation(sprite, animation, loop, startDelay, hasStartDelay);
    sprite->setPosition(x, y);
    return sprite;
}

// countUp(3) gives 0, 1, 2; zero or a negative n gives an empty list.
std::vector<int> countUp(int n) {
    std::vector<int> order;
    for (int k = 0; k < n; ++k) order.push_back(k);
    return order;
}

// The digit label of a value, centred at (x, y), added to the parent.
engine::LabelAtlas* makeNumber(int value, const char* strip, int w, int h, float x, float y, int z, int tag,
                               engine::Node* parent) {
    // The strip is cut into cells of w by h, the first of which is the digit 0, so the pictures
    // must follow the character order from '0'.
    engine::LabelAtlas* label = engine::LabelAtlas::create(std::to_string(value), strip, w, h, '0');
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(x, y);
    // With a parent, addChild sets both z and the tag. Without one the tag is set by hand and z is
    // lost, so a caller that adds the label later has to give z again.
    if (parent) {
        parent->addChild(label, z, tag);
    } else {
        label->setTag(tag);
        engine::log("qavTools::createNum: no parent for the number %d", value);
    }
    return label;
}

// The end step of the number labels; it must not depend on the qavTools
// object that made the label, which may be gone by then.
void endOfNumber(engine::Node* node) { qavTools().callbackOver(node, 1000); }

}  // namespace

qavTools::qavTools() = default;
qavTools::~qavTools() = default;

// --- level pack and level text -------------------------------------------------

namespace {

// The "allNum" array of the pack, parsed into `doc`; null when the pack is
// missing or not a usable pack, the log saying why and then `consequence`.
const rapidjson::Value* packEntries(rapidjson::Document& doc, const std::string& path, const std::string& consequence) {
    // The returned pointer points into doc, which the caller owns; doc must outlive every use of
    // it and must not be parsed again meanwhile.
    const std::string full = engine::rt().files().fullPathForFilename(path);
    if (full.empty()) {
        engine::log("level pack %s: the file is missing; %s", path.c_str(), consequence.c_str());
        return nullptr;
    }
    const std::string text = engine::rt().files().getStringFromFile(full);

    // Iterative parsing keeps deep nesting off the call stack; every value is
    // type-tested before it is read.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        engine::log("level pack %s: not readable JSON (byte %u: %s); %s", path.c_str(),
                    static_cast<unsigned>(doc.GetErrorOffset()), rapidjson::GetParseError_En(doc.GetParseError()),
                    consequence.c_str());
        return nullptr;
    }
    if (!doc.IsObject()) {
        engine::log("level pack %s: the root is not an object; %s", path.c_str(), consequence.c_str());
        return nullptr;
    }
    const auto all = doc.FindMember("allNum");
    if (all == doc.MemberEnd() || !all->value.IsArray()) {
        engine::log("level pack %s: no \"allNum\" array; %s", path.c_str(), consequence.c_str());
        return nullptr;
    }
    return &all->value;
}

// A level entry of the pack: its "gateNum" and its text; false for any
// other element.
bool levelEntry(const rapidjson::Value& element, int& gateNum, const rapidjson::Value*& index) {
    // An entry has the form {"gate": {"index": "...", "gateNum": 7}}. Each type is tested before
    // the next member is looked up, and gateNum and index are written only on success. A gateNum
    // of "7" or 7.0 fails IsInt, so such an entry does not count as a level.
    if (!element.IsObject()) return false;
    const auto gate = element.FindMember("gate");
    if (gate == element.MemberEnd() || !gate->value.IsObject()) return false;
    const auto i = gate->value.FindMember("index");
    const auto n = gate->value.FindMember("gateNum");
    if (i == gate->value.MemberEnd() || !i->value.IsString() || n == gate->value.MemberEnd() || !n->value.IsInt())
        return false;
    gateNum = n->value.GetInt();
    index = &i->value;
    return true;
}

}  // namespace

std::string qavTools::getJson(const std::string& path, int number) {
    // A pack that is missing or broken gives every level the text "123"; the
    // log says why.
    rapidjson::Document doc;
    const rapidjson::Value* all = packEntries(doc, path, "no text for gateNum " + std::to_string(number));
    // The answer is the same for a broken pack and for an absent level, so a caller can tell the
    // two apart only in the log.
    if (!all) return kNoLevel;
    unsigned skipped = 0;
    for (const auto& element : all->GetArray()) {
        int gateNum = 0;
        const rapidjson::Value* index = nullptr;
        if (!levelEntry(element, gateNum, index)) {
            ++skipped;
            continue;
        }
        // The first matching entry wins when a gateNum occurs twice. The text is copied out by its
        // length, both to keep any zero byte inside it and because doc, which holds it, ends with
        // this call.
        if (gateNum == number) return std::string(index->GetString(), index->GetStringLength());
    }
    engine::log("level pack %s: no entry with gateNum %d (%u entries, %u of them not levels)", path.c_str(), number,
                static_cast<unsigned>(all->Size()), skipped);
    return kNoLevel;
}

std::set<int> qavTools::packLevels(const std::string& path) {
    // The set sorts the numbers and merges duplicates, so its size can be smaller than the number
    // of entries. It is empty when the pack cannot be used.
    std::set<int> numbers;
    rapidjson::Document doc;
    const rapidjson::Value* all = packEntries(doc, path, "it holds no levels");
    if (!all) return numbers;
    for (const auto& element : all->GetArray()) {
        int gateNum = 0;
        const rapidjson::Value* index = nullptr;
        if (levelEntry(element, gateNum, index)) numbers.insert(gateNum);
    }
    return numbers;
}

// Returns what lies between the first start and the next end: getTxt("a[12]b", "[", "]") gives
// "12". Without start the result is empty; without end it runs to the end of the text.
std::string qavTools::getTxt(const std::string& text, const std::string& start, const std::string& end) {
    const size_t at = text.find(start);
    if (at == std::string::npos) return std::string();
    // The search for end begins behind start, so both marks may be the same string: "|ab|" with
    // "|" twice gives "ab".
    const std::string rest = text.substr(at + start.size());
    const size_t stop = rest.find(end);
    return stop == std::string::npos ? rest : rest.substr(0, stop);
}

std::string qavTools::getFileByName(const std::string& path) {
    const std::string full = engine::rt().files().fullPathForFilename(path);
    engine::log("path = %s", full.c_str());
    // Binary mode keeps the bytes as stored, so the length measured by seeking matches what fread
    // delivers.
    FILE* file = full.empty() ? nullptr : std::fopen(full.c_str(), "rb");
    if (!file) {
        engine::log("open file error.");
        return std::string();
    }
    long length = 0;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    // ftell answers -1 on failure; as a size that would become a huge number, so it is treated as
    // an empty file.
    if (length < 0) length = 0;
    std::rewind(file);
    engine::log("count the file content len = %d", static_cast<int>(length));

    // The extra byte holds the terminator, and it also makes the request at least 1 byte for an
    // empty file.
    char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!buffer) {
        engine::log("malloc space is not enough.");
        std::fclose(file);
        return std::string();
    }
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(length), file);
    // The end is set by the bytes really read, not by the measured length, so a short read leaves
    // no uninitialised bytes in the text.
    buffer[got] = '\0';
    engine::log("has read Length = %d", static_cast<int>(got));
    engine::log("has read content = %s", buffer);
    // Built from a C string, so the content ends at the first zero byte; this suits text files,
    // not binary ones.
    std::string content(buffer);
    std::fclose(file);
    std::free(buffer);
    return content;
}

// --- settings wrappers ------------------------------------------------------------

void qavTools::saveValue(const std::string& key, const std::string& value) {
    engine::rt().settings().setStringForKey(key, value);
    engine::rt().settings().flush();
}

// Without this overload a string literal would go to the bool version, since C++ prefers the
// built-in pointer-to-bool conversion over building a std::string. Null is stored as an empty
// string.
void qavTools::saveValue(const std::string& key, const char* value) { saveValue(key, std::string(value ? value : "")); }

void qavTools::saveValue(const std::string& key, int value) {
    engine::rt().settings().setIntegerForKey(key, value);
    engine::rt().settings().flush();
}

void qavTools::saveValue(const std::string& key, bool value) { engine::rt().settings().setBoolForKey(key, value); }

void qavTools::saveValue(const std::string& key, float value) {
    engine::rt().settings().setFloatForKey(key, value);
    engine::rt().settings().flush();
}

std::string qavTools::getValue_string(const std::string& key) { return engine::rt().settings().getStringForKey(key); }
int qavTools::getValue_int(const std::string& key) { return engine::rt().settings().getIntegerForKey(key); }
bool qavTools::getValue_bool(const std::string& key) { return engine::rt().settings().getBoolForKey(key); }
float qavTools::getValue_float(const std::string& key) { return engine::rt().settings().getFloatForKey(key); }

// Asking changes the answer: the first call sets the flag, flushes it and returns false, and later
// calls return true while the setting remains. Call it once and keep the result if several places
// need it.
bool qavTools::isSaveFile() {
    if (engine::rt().settings().getBoolForKey("zulXml", false)) return true;
    engine::rt().settings().setBoolForKey("zulXml", true);
    engine::rt().settings().flush();
    return false;
}

// --- geometry ------------------------------------------------------------------------

float qavTools::getRectangle(float x1, float y1, float x2, float y2) {
    // Plain distance between two points: (0, 0) and (3, 4) give 5.
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float qavTools::getDoublePoint(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

bool qavTools::circleCollsoin(float x1, float y1, float r1, float x2, float y2, float r2) {
    // Circles that just touch do not collide: radii 10 and 10 at distance 20 give false.
    return getRectangle(x1, y1, x2, y2) < r1 + r2;
}

bool qavTools::getPointCircleIn(float x1, float y1, float x2, float y2, float r) {
    // Here the rim counts as inside, unlike in the circle test above.
    return getRectangle(x1, y1, x2, y2) <= r;
}

float qavTools::getPointAngle(float x1, float y1, float x2, float y2) {
    // The direction runs from the second point to the first, in degrees from about -180 to 180:
    // (0, 10) seen from (0, 0) is 90. Two equal points give 0.
    const float a = std::atan2(y1 - y2, x1 - x2);
    return static_cast<float>(static_cast<double>(a) / kPiShort * 180.0);
}

engine::Vec2 qavTools::getCircleAnglePoint(float cx, float cy, float angle, float r) {
    // The reverse of getPointAngle, using the same short pi so that both conversions agree: centre
    // (0, 0), angle 90 and radius 10 give about (0, 10).
    const double a = static_cast<double>(angle) * kPiShort / 180.0;
    const float x = static_cast<float>(cx + r * std::cos(a));
    const float y = static_cast<float>(cy + r * std::sin(a));
    return engine::Vec2(x, y);
}

float qavTools::getCos(float a, float b, float c, int which) {
    // Law of cosines, where each angle lies opposite the side of its letter and which picks it:
    // sides 3, 4, 5 with which = 2 give (9 + 16 - 25) / 24 = 0, so 90 degrees.
    const float cosA = (b * b + c * c - a * a) / ((b + b) * c);
    const float cosB = (a * a + c * c - b * b) / ((a + a) * c);
    const float cosC = (a * a + b * b - c * c) / ((a + a) * b);
    float cosine;
    switch (which) {
        case 0: cosine = cosA; break;
        case 1: cosine = cosB; break;
        case 2: cosine = cosC; break;
        // Any other selector comes back as a number itself, so 7 gives 7.0 and not an angle.
        default: return static_cast<float>(which);
    }
    // A side of length 0 has no angle; rounding on a flat triangle can push
    // the cosine just past +-1. Neither may give the aim a NaN.
    if (!std::isfinite(cosine)) return 0.0f;
    // Sides that cannot close a triangle are clamped here as well: 1, 1, 5 with which = 2 gives
    // -11.5, which becomes -1 and so 180 degrees.
    if (cosine > 1.0f) cosine = 1.0f;
    if (cosine < -1.0f) cosine = -1.0f;
    // This is still radians times 180; the division by pi follows in double on the next line.
    const float degrees = std::acos(cosine) * 180.0f;
    return static_cast<float>(static_cast<double>(degrees) / kPiFull);
}

bool qavTools::isCollisionWithBubble(const engine::Vec2& p1, float r1, const engine::Vec2& p2, float r2) {
    // Widened to double before subtracting. Comparing squares spares the square root, and touching
    // bubbles again do not count as a hit.
    const double dx = static_cast<double>(p1.x) - p2.x;
    const double dy = static_cast<double>(p1.y) - p2.y;
    const double reach = static_cast<double>(r1) + r2;
    return reach * reach > dx * dx + dy * dy;
}

// --- frame-animation sprites ----------------------------------------------------------

engine::Sprite* qavTools::createFrameSprite(const char* pattern, int n, float x, float y, float delay, bool loop) {
    return fileFrameSprite(pattern, countUp(n), x, y, delay, loop, 0.f, false);
}

engine::Sprite* qavTools::createFrameSprite(const char* pattern, int n, float x, float y, float delay, bool loop,
                                            float startDelay) {
    // The delayed form is used even for a startDelay of 0, so a looping sprite then runs the
    // counted repeat instead of RepeatForever.
    return fileFrameSprite(pattern, countUp(n), x, y, delay, loop, startDelay, true);
}

engine::Sprite* qavTools::createFrameSpriteFrame(const char* pattern, int n, float x, float y, float delay, bool loop) {
    return cachedFrameSprite(pattern, n, x, y, delay, loop, 0.f, false);
}

engine::Sprite* qavTools::createFrameSpriteFrame(const char* pattern, int n, float x, float y, float delay, bool loop,
                                                 float startDelay) {
    return cachedFrameSprite(pattern, n, x, y, delay, loop, startDelay, true);
}

engine::Sprite* qavTools::createFrameSprite_ice(const char* pattern, int n, float x, float y, float delay, bool loop) {
    // The order decides the length: nine steps over seven pictures, with 1 and 2 held twice as
    // long, so a delay of 0.1 s makes one pass of 0.9 s.
    static const std::vector<int> kIceOrder = {0, 1, 1, 2, 2, 3, 4, 5, 6};
    return fileFrameSprite(pattern, kIceOrder, x, y, delay, loop, 0.f, false);
}

engine::Sprite* qavTools::createActionSprite(const std::string& file, engine::Action* sequence, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sequence) sprite->runAction(sequence);
    return sprite;
}

// --- number labels ----------------------------------------------------------------------

engine::LabelAtlas* qavTools::createNum(int value, float x, float y, int z, int tag, engine::Scene* scene) {
    engine::LabelAtlas* label = makeNumber(value, "number/number_17x31_w.png", 17, 31, x, y, z, tag, scene);
    label->setScale(0.1f);
    // Grows, settles, waits, then rises while fading: 0.1 + 0.1 + 0.8 + 0.1 = 1.1 s, the spawn
    // lasting as long as its longer part. After that the label removes itself, so the returned
    // pointer is good only for that time unless retained.
    label->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 0.7f), engine::DelayTime::create(0.8f),
        engine::Spawn::create(engine::MoveBy::create(0.05f, engine::Vec2(0.f, 30.f)), engine::FadeOut::create(0.1f)),
        engine::CallFuncN::create(endOfNumber)));
    return label;
}

engine::LabelAtlas* qavTools::createNum(int value, float x, float y, int z, int tag, engine::Layer* layer) {
    engine::LabelAtlas* label = makeNumber(value, "number/q_num.png", 19, 21, x, y, z, tag, layer);
    label->setOpacity(20);
    // The removal belongs to this sequence, which takes 0.6 s because the move outlasts the fade.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.1f), engine::MoveBy::create(0.6f, engine::Vec2(0.f, 15.f))),
        engine::CallFuncN::create(endOfNumber)));
    // Runs beside the first sequence and is timed to it: 0.05 + 0.05 + 0.4 + 0.1 = 0.6 s. Change
    // both together, or the label goes before its scaling ends or lingers after it.
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.05f, 1.2f, 1.0f),
                                              engine::ScaleTo::create(0.05f, 1.0f, 1.2f),
                                              engine::DelayTime::create(0.4f), engine::ScaleTo::create(0.1f, 1.4f)));
    return label;
}

int qavTools::getIntNum(int n) {
    int digits = 0;
    // The body runs before the test so that 0 counts as one digit. Division truncates towards
    // zero, so -45 goes to -4 and then 0, giving 2; the sign is not counted.
    do {
        n /= 10;
        ++digits;
    } while (n != 0);
    return digits;
}

void qavTools::callbackOver(engine::Node* node, long value) {
    engine::log("sprite Over!");
    // Leaving the parent may release the node, so nothing may use it after this.
    if (node) node->removeFromParent();
}

// --- one-shot effects ----------------------------------------------------------------------

engine::Sprite* qavTools::createEffect(float x, float y, int a, int b, engine::Scene* scene) {
    // Five frames of 0.04 s play for 0.2 s, then the sprite removes itself. With a null scene it
    // is returned without a parent for the caller to add.
    engine::Sprite* sprite = createFrameSprite("pop/popboom_%d.png", 5, x, y, 0.04f, false);
    sprite->setScale(1.0f);
    if (scene) scene->addChild(sprite, 5);
    return sprite;
}

engine::Sprite* qavTools::createBoom(float x, float y, int a, engine::Scene* scene) {
    // Uses pictures 0 to 7, so the blast lasts 0.32 s before the sprite removes itself.
    engine::Sprite* sprite = createFrameSprite("effect/zhadan_%d.png", 8, x, y, 0.04f, false);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (scene) scene->addChild(sprite, 5);
    return sprite;
}

// --- audio wrappers -------------------------------------------------------------------------

void qavTools::initBackgroundMusic(const std::string& path) { engine::rt().audio().preloadBackgroundMusic(path); }
void qavTools::initEffectMusic(const std::string& path) { engine::rt().audio().preloadEffect(path); }

void qavTools::playerBackroundMusic(const std::string& path, bool loop) {
    engine::rt().audio().playBackgroundMusic(path, loop);
}

void qavTools::playerEffectMusic(const std::string& path, bool loop) {
    // Callers choose only the file and the looping; the three numbers are the same for every
    // effect played through here.
    engine::rt().audio().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void qavTools::pauseBackroundMusic() { engine::rt().audio().pauseBackgroundMusic(); }
void qavTools::resumeBackroundMusic() { engine::rt().audio().resumeBackgroundMusic(); }
void qavTools::stopBackroundMusic() { engine::rt().audio().stopBackgroundMusic(false); }
void qavTools::stopEffectMusic() { engine::rt().audio().stopEffect(0); }
void qavTools::resumeEffectMusic() {}
