/*
 * Builds a particle emitter from code, a preset or a property-list file, then steps it each frame
 * and turns the live particles into triangles. Settings are read when a particle is born:
 * addParticle rolls its start values and per-second rates, and update applies those rates until
 * the lifetime runs out. Changing a start or end setting therefore affects later particles, while
 * gravity_ and mode_ are read on each step and act on living ones too. The tick begins in onEnter,
 * and draw reads what the last update left in particles_.
 */
#include "engine/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
float rad(float degrees) { return degrees * kPi / 180.f; }

// The values of a property-list <dict>, by key, as text.
struct PlistDict {
    std::map<std::string, std::string> values;
    bool has(const char* key) const { return values.count(key) != 0; }
    // Falls back when the key is absent or its text is empty. Text that is not a number gives 0
    // through atof, not the fallback.
    float number(const char* key, float fallback = 0.f) const {
        auto it = values.find(key);
        if (it == values.end() || it->second.empty()) return fallback;
        return static_cast<float>(std::atof(it->second.c_str()));
    }
    std::string text(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// Fills out from the top-level dict and returns false with the reason in why when the XML does not
// parse or has no such dict. Nested dicts and arrays are not descended into. When a key occurs
// twice, the later value wins.
bool readPlist(const std::string& xml, PlistDict& out, std::string& why) {
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        why = res.description();
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        why = "no <plist><dict>";
        return false;
    }
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        // A property list pairs a key with its value by position: the value is the sibling element
        // right after the key.
        pugi::xml_node v = k.next_sibling();
        if (!v) continue;
        const std::string name = v.name();
        // Booleans are empty elements whose tag name is the value, so they are stored as "1" or
        // "0" for number() to read.
        out.values[k.child_value()] = name == "true" ? "1" : name == "false" ? "0" : v.child_value();
    }
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/sun.plist" gives
// "fx/", and a bare "sun.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float clamp01(float v) { return v < 0.f ? 0.f : v > 1.f ? 1.f : v; }

}  // namespace

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = new ParticleSystem();
    return autoreleasedOrNull(p, p->initWithTotalParticles(count));
}

ParticleSystem* ParticleSystem::createWithFile(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    return autoreleasedOrNull(p, p->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createSun(int count) {
    ParticleSystem* p = createWithTotalParticles(count);
    if (!p) return nullptr;
    // Also marks the blend as chosen, so giving the sun a texture later does not replace the
    // additive blend.
    p->setBlendAdditive(true);
    p->duration_ = kDurationInfinity;
    p->mode_ = Mode::Gravity;
    p->gravity_ = Vec2(0.f, 0.f);
    p->radialAccel_ = 0.f;
    p->radialAccelVar_ = 0.f;
    p->speed_ = 20.f;
    p->speedVar_ = 5.f;
    p->angle_ = 90.f;
    // A spread of 360 either side of 90 covers the whole circle, so particles leave in all
    // directions.
    p->angleVar_ = 360.f;
    p->posVar_ = Vec2(0.f, 0.f);
    p->life_ = 1.f;
    p->lifeVar_ = 0.5f;
    p->startSize_ = 30.f;
    p->startSizeVar_ = 10.f;
    p->endSize_ = kStartSizeEqualToEndSize;
    // Births per second that keep about count particles alive: 100 particles living 1 second on
    // average need 100 a second.
    p->emissionRate_ = p->life_ > 0.f ? static_cast<float>(count) / p->life_ : 0.f;
    p->startColor_ = Color4F(0.76f, 0.25f, 0.12f, 1.f);
    p->startColorVar_ = Color4F(0.f, 0.f, 0.f, 0.f);
    // Under additive blending black adds nothing, so going to black is what fades the particle
    // out, although alpha stays at 1.
    p->endColor_ = Color4F(0.f, 0.f, 0.f, 1.f);
    p->endColorVar_ = Color4F(0.f, 0.f, 0.f, 0.f);
    return p;
}

// The emitter is active from here on, but with the default emission rate of 0 nothing is born
// until a rate is set.
bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    total_ = std::max(0, count);
    particles_.reserve(static_cast<size_t>(total_));
    startColorVar_ = endColorVar_ = Color4F(0.f, 0.f, 0.f, 0.f);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    active_ = true;
    return true;
}

// Starts with a capacity of 0 because the real one is known only after the file is read. A file
// that is missing or unreadable still returns true, so the caller gets a node it can add to the
// scene; missingFile_ tells the two outcomes apart.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!initWithTotalParticles(0)) return false;
    const std::string full = rt().files().fullPathForFilename(plistFile);
    std::string why;
    PlistDict d;
    if (full.empty()) {
        log("ParticleSystem: particle file %s not found", plistFile.c_str());
    } else if (!readPlist(rt().files().getStringFromFile(full), d, why)) {
        log("ParticleSystem: particle file %s cannot be read (%s)", plistFile.c_str(), why.c_str());
    } else {
        // Must come before the emission rate below, which may be derived from total_.
        setTotalParticles(static_cast<int>(d.number("maxParticles")));
        angle_ = d.number("angle");
        angleVar_ = d.number("angleVariance");
        // Without the key the emitter runs for ever. A fallback of 0 would end emission on the
        // first update.
        duration_ = d.number("duration", kDurationInfinity);
        // One key is enough to fix the blend; the other factor then takes its default. blendSet_
        // has to be set before setTexture runs further down, or the texture would choose the blend
        // instead.
        if (d.has("blendFuncSource") || d.has("blendFuncDestination")) {
            blend_.src = static_cast<uint32_t>(d.number("blendFuncSource", blend::SRC_ALPHA));
            blend_.dst = static_cast<uint32_t>(d.number("blendFuncDestination", blend::ONE_MINUS_SRC_ALPHA));
            blendSet_ = true;
        }
        startColor_ = Color4F(d.number("startColorRed"), d.number("startColorGreen"), d.number("startColorBlue"),
                              d.number("startColorAlpha"));
        startColorVar_ = Color4F(d.number("startColorVarianceRed"), d.number("startColorVarianceGreen"),
                                 d.number("startColorVarianceBlue"), d.number("startColorVarianceAlpha"));
        endColor_ = Color4F(d.number("finishColorRed"), d.number("finishColorGreen"), d.number("finishColorBlue"),
                            d.number("finishColorAlpha"));
        endColorVar_ = Color4F(d.number("finishColorVarianceRed"), d.number("finishColorVarianceGreen"),
                               d.number("finishColorVarianceBlue"), d.number("finishColorVarianceAlpha"));
        startSize_ = d.number("startParticleSize");
        startSizeVar_ = d.number("startParticleSizeVariance");
        endSize_ = d.number("finishParticleSize");
        endSizeVar_ = d.number("finishParticleSizeVariance");
        posVar_ = Vec2(d.number("sourcePositionVariancex"), d.number("sourcePositionVariancey"));
        startSpin_ = d.number("rotationStart");
        startSpinVar_ = d.number("rotationStartVariance");
        endSpin_ = d.number("rotationEnd");
        endSpinVar_ = d.number("rotationEndVariance");
        // Type 1 selects radius mode; other values, or no key, mean gravity mode.
        mode_ = static_cast<int>(d.number("emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
        gravity_ = Vec2(d.number("gravityx"), d.number("gravityy"));
        speed_ = d.number("speed");
        speedVar_ = d.number("speedVariance");
        radialAccel_ = d.number("radialAcceleration");
        radialAccelVar_ = d.number("radialAccelVariance");
        tangentialAccel_ = d.number("tangentialAcceleration");
        tangentialAccelVar_ = d.number("tangentialAccelVariance");
        // The file's maximum radius is the start and its minimum the end, so particles normally
        // spiral inwards.
        startRadius_ = d.number("maxRadius");
        startRadiusVar_ = d.number("maxRadiusVariance");
        endRadius_ = d.number("minRadius");
        rotatePerSecond_ = d.number("rotatePerSecond");
        rotatePerSecondVar_ = d.number("rotatePerSecondVariance");
        life_ = d.number("particleLifespan");
        lifeVar_ = d.number("particleLifespanVariance");
        if (d.has("emissionRate")) {
            emissionRate_ = d.number("emissionRate");
        } else {
            // For example, 200 particles with a lifespan of 4 seconds give 50 births a second. A
            // lifespan of 0 gives a rate of 0, which update treats as no emission.
            emissionRate_ = life_ > 0.f ? static_cast<float>(total_) / life_ : 0.f;
        }
        const std::string texture = d.text("textureFileName");
        if (!texture.empty()) {
            // The picture next to the particle file wins; otherwise the bare name is left to the
            // texture cache's own lookup.
            const std::string beside = folderOf(plistFile) + texture;
            setTexture(rt().textures().addImage(rt().files().isFileExist(beside) ? beside : texture));
        }
        return true;
    }
    // Reached only when the file was missing or unreadable. active_ has to be cleared because
    // initWithTotalParticles has already set it.
    missingFile_ = true;
    active_ = false;
    duration_ = 0.f;
    return true;
}

// Lowering the limit drops the surplus at once, newest first, since new particles are appended at
// the end. The emission rate is not recalculated.
void ParticleSystem::setTotalParticles(int n) {
    total_ = std::max(0, n);
    if (particles_.size() > static_cast<size_t>(total_)) particles_.resize(static_cast<size_t>(total_));
    particles_.reserve(static_cast<size_t>(total_));
}

// Picks the blend to match the texture's alpha unless one was chosen explicitly. A null texture
// gets the non-premultiplied blend.
void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    if (!blendSet_) {
        blend_ = texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                             : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

bool ParticleSystem::isBlendAdditive() const { return blend_.dst == blend::ONE; }

// Switching additive off also counts as an explicit choice: the blend is taken from the present
// texture, and later setTexture calls leave it alone.
void ParticleSystem::setBlendAdditive(bool additive) {
    blendSet_ = true;
    if (additive) {
        blend_ = BlendFunc::ADDITIVE;
    } else {
        blend_ = texture_ && texture_->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                               : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

// Ends emission only. Particles already alive go on moving and fading in update until their time
// is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.f;
}

// Does nothing for an emitter whose file failed to load, as it has no settings to emit with. An
// emitter that removed itself gets its tick back from onEnter when it is added again.
void ParticleSystem::resetSystem() {
    if (missingFile_) return;
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

float ParticleSystem::randomMinus1To1() { return rt().random().rand01() * 2.f - 1.f; }

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * randomMinus1To1());
    p.pos = Vec2(posVar_.x * randomMinus1To1(), posVar_.y * randomMinus1To1());
    p.startPos = Vec2(0.f, 0.f);

    auto colour = [this](const Color4F& base, const Color4F& var) {
        return Color4F(clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
                       clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1()));
    };
    const Color4F start = colour(startColor_, startColorVar_);
    const Color4F end = colour(endColor_, endColorVar_);
    p.color = start;
    // Divisor for the per-second rates below. A particle born with no lifetime would divide by 0,
    // so 1 stands in; the ageing loop of the same update then drops it.
    const float t = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    p.deltaColor = Color4F((end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t, (end.a - start.a) / t);

    const float startSize = std::max(0.f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    if (endSize_ == static_cast<float>(kStartSizeEqualToEndSize)) {
        p.deltaSize = 0.f;
    } else {
        const float endSize = std::max(0.f, endSize_ + endSizeVar_ * randomMinus1To1());
        // Change per second: from 30 to 10 over 2 seconds gives -10.
        p.deltaSize = (endSize - startSize) / t;
    }
    const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / t;

    const float a = rad(angle_ + angleVar_ * randomMinus1To1());
    if (mode_ == Mode::Gravity) {
        const float s = speed_ + speedVar_ * randomMinus1To1();
        p.dir = Vec2(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius_ - startRadius) / t;
        p.angle = a;
        // Despite the field's name the value is stored in radians per second, which is what update
        // adds to angle.
        p.degreesPerSecond = rad(rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1());
        // Replaces the position rolled from posVar_, so the position variance has no effect in
        // radius mode.
        p.pos = Vec2(std::cos(a) * startRadius, std::sin(a) * startRadius);
    }
    particles_.push_back(p);
}

void ParticleSystem::onEnter() {
    // The base call comes first: a tick added while the node is not yet running would be added
    // paused.
    Node::onEnter();
    scheduleUpdate();
}

// The order is emit, check the duration, then age. New particles are thus moved by the full dt in
// the step they are born, and the step that reaches the duration still emits.
void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.f) {
        const float rate = 1.f / emissionRate_;
        // Time is not saved up while the emitter is full, so a long spell at the limit does not
        // cause a burst once places come free.
        if (particles_.size() < static_cast<size_t>(total_)) emitCounter_ += dt;
        // At 50 births a second the interval is 0.02; a step of 0.05 from a zero counter emits two
        // particles and carries about 0.01 over to the next step.
        while (particles_.size() < static_cast<size_t>(total_) && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
    }
    if (active_) {
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
    }

    // Age and move the particles; the dead ones go.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) continue;
        if (mode_ == Mode::Gravity) {
            Vec2 radial;
            const float len = p.pos.length();
            // A particle exactly on the source has no outward direction. Leaving radial at zero
            // avoids dividing by 0, and gravity alone accelerates it.
            if (len > 0.f) radial = Vec2(p.pos.x / len, p.pos.y / len);
            // The outward unit vector turned a quarter counter-clockwise; at (3, 4) outward is
            // (0.6, 0.8) and this is (-0.8, 0.6) before scaling. It must be taken before radial is
            // scaled on the next line.
            const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
            radial = Vec2(radial.x * p.radialAccel, radial.y * p.radialAccel);
            // Velocity changes before position, so the new velocity already moves the particle in
            // this step.
            p.dir = Vec2(p.dir.x + (radial.x + tangential.x + gravity_.x) * dt,
                         p.dir.y + (radial.y + tangential.y + gravity_.y) * dt);
            p.pos = Vec2(p.pos.x + p.dir.x * dt, p.pos.y + p.dir.y * dt);
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        }
        p.color = Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                          clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Survivors keep their order, oldest first, which is also the drawing order and what
    // setTotalParticles relies on when it trims the end.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0.f; }),
        particles_.end());

    // An emitter with a missing file also meets this on its first update if auto remove is on.
    // Removal may release the last reference to this object, so it has to stay the final step,
    // with no member touched afterwards.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (particles_.empty()) return;
    std::vector<V2F_C4B_T2F> tris;
    tris.reserve(particles_.size() * 6);
    const float opacity = getDisplayedOpacity() / 255.f;
    // A source factor of ONE means the blend does not multiply by alpha, so the colour must carry
    // it already. Full red at alpha 0.5 is sent as red 127 in that case and as red 255 otherwise,
    // with alpha 127 in both.
    const bool premultiply = blend_.src == blend::ONE;
    for (const Particle& p : particles_) {
        const float half = p.size * 0.5f;
        if (half <= 0.f) continue;
        const float alpha = clamp01(p.color.a) * opacity;
        const float k = premultiply ? alpha : 1.f;
        const Color4B col(static_cast<uint8_t>(clamp01(p.color.r) * k * 255.f),
                          static_cast<uint8_t>(clamp01(p.color.g) * k * 255.f),
                          static_cast<uint8_t>(clamp01(p.color.b) * k * 255.f), static_cast<uint8_t>(alpha * 255.f));
        // Rotation is clockwise in degrees, as for nodes.
        const float r = -rad(p.rotation);
        const float cr = std::cos(r), sr = std::sin(r);
        // Turns the corner offset about the particle's centre, moves it to the particle's place in
        // emitter space, then applies the node's transform.
        auto corner = [&](float dx, float dy, float u, float v) {
            V2F_C4B_T2F out;
            out.pos = transform.apply(Vec2(p.pos.x + dx * cr - dy * sr, p.pos.y + dx * sr + dy * cr));
            out.color = col;
            out.u = u;
            out.v = v;
            return out;
        };
        // v runs downwards, so the top corners take v = 0.
        const V2F_C4B_T2F tl = corner(-half, half, 0.f, 0.f), bl = corner(-half, -half, 0.f, 1.f);
        const V2F_C4B_T2F tr = corner(half, half, 1.f, 0.f), br = corner(half, -half, 1.f, 1.f);
        // Two triangles share the edge from bottom left to top right, six vertices in all,
        // matching the reserve above.
        tris.push_back(tl);
        tris.push_back(bl);
        tris.push_back(tr);
        tris.push_back(tr);
        tris.push_back(bl);
        tris.push_back(br);
    }
    // The list can still be empty here when all live particles have shrunk to size 0.
    if (!tris.empty()) renderer.drawTriangles(texture_.get(), blend_, PrimitiveMode::Triangles, tris);
}

std::string ParticleSystem::getDescription() const {
    return format("<ParticleSystem | Tag = %d, Particles = %d>", getTag(), getParticleCount());
}

}  // namespace engine
