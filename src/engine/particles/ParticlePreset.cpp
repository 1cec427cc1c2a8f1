/*
 * Reads a particle effect's settings from JSON, rejects values it cannot use, and blends the
 * colour a particle has at a point of its life. Load starts from a preset holding the member
 * defaults, fills it, checks the ranges and sorts the colour keys before handing it over. ColorAt
 * walks those keys in order, so it relies on that sort; whoever edits the keys afterwards must
 * keep their times ascending.
 */
#include "engine/particles/ParticlePreset.h"

#include "engine/platform/JsonRecord.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <algorithm>

namespace engine {

void ParticlePreset::Reflect(Fields& f)
{
    f("duration", duration)("loop", loop)("startDelay", startDelay)("rate", rate)("bursts", bursts)(
        "maxParticles", maxParticles)("lifetime", lifetime)("speed", speed)("size", size)("sizeOverLife", sizeOverLife)(
        "startColors", startColors)("colorOverLife", colorOverLife)("gravity", gravity)("drag", drag)("shape", shape)(
        "space", space)("unscaledTime", unscaledTime);
}

Color ParticlePreset::ColorAt(float t) const
{
    if (colorOverLife.empty()) return Color::White();
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    // Takes the first key at or after `t` and blends from the one before it: with keys at 0.2 and
    // 0.6, a `t` of 0.3 gives (0.3 - 0.2) / 0.4 = 0.25. Outside the keys the end colours hold.
    for (std::size_t i = 1; i < colorOverLife.size(); ++i) {
        const ParticleColorKey& a = colorOverLife[i - 1];
        const ParticleColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLife.back().color;
}

std::unique_ptr<ParticlePreset> ParticlePreset::Load(AssetSource& source)
{
    auto preset = std::make_unique<ParticlePreset>();
    const std::string& file = source.path;
    JsonRecord::ReadContent(source.ReadJson(), *preset, file);
    const auto range = [&file](const char* name, Vector2 r, bool positive) {
        if (r.x > r.y) throw ContentError(file + ": " + name + ": [min, max] with min above max");
        if (r.x < 0 || (positive && r.y <= 0)) {
            throw ContentError(file + ": " + name +
                               (positive ? ": expected values above 0" : ": expected values of 0 or more"));
        }
    };
    range("lifetime", preset->lifetime, true);
    range("speed", preset->speed, false);
    range("size", preset->size, false);
    // Written as a negated comparison so that NaN is rejected too.
    if (!(preset->duration > 0)) throw ContentError(file + ": duration: expected a number above 0");
    if (preset->rate < 0) throw ContentError(file + ": rate: expected 0 or more particles per second");
    if (preset->maxParticles < 1) throw ContentError(file + ": maxParticles: expected at least 1");
    if (preset->startColors.empty()) throw ContentError(file + ": startColors: expected at least one colour");
    for (std::size_t i = 0; i < preset->bursts.size(); ++i) {
        const ParticleBurst& b = preset->bursts[i];
        const std::string where = file + ": bursts[" + std::to_string(i) + "]";
        if (b.count < 0 || b.cycles < 1 || b.interval < 0 || b.time < 0) {
            throw ContentError(
                where + ": expected a time and interval of 0 or more, a count of 0 or more and at least 1 cycle");
        }
    }
    // Stable, so keys with equal times keep their file order: with two keys at 0.5, ColorAt blends
    // towards the first up to 0.5 and away from the second after it, which makes a hard colour
    // step.
    std::stable_sort(preset->colorOverLife.begin(), preset->colorOverLife.end(),
                     [](const ParticleColorKey& a, const ParticleColorKey& b) { return a.time < b.time; });
    return preset;
}

}  // namespace engine
