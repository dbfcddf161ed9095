/*
 * Turns the particles moved by the base class into one batch of textured triangles. The draw
 * method walks the live particles, appends four vertices and six indices for each one with a
 * positive size, and hands the lot to the renderer in a single call. The vertex and index lists
 * are members, emptied and refilled on each draw that has particles to show, so nothing in them
 * carries over between frames.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <cmath>

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createAndInit<ParticleSystemQuad>(plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    return createAndInit<ParticleSystemQuad>(numberOfParticles);
}

bool ParticleSystemQuad::init() { return initWithTotalParticles(150); }

// Restarting drops the particles alive, so a smaller room never starts out overfilled.
void ParticleSystemQuad::setTotalParticles(int total) {
    ParticleSystem::setTotalParticles(total);
    resetSystem();
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (particles_.empty() || displayedOpacity_ == 0) return;
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    const float fade = displayedOpacity_ / 255.0f;
    // Clamps before the cast, since a value outside 0..1 would not fit a byte.
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };

    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const float a = p.color.a * fade;
        // Premultiplied blending needs colour already scaled by alpha: full red at alpha 0.5 is
        // stored as 128, otherwise as 255.
        const float m = opacityModifyRGB_ ? a : 1.0f;
        const Color4B color(channel(p.color.r * m), channel(p.color.g * m), channel(p.color.b * m), channel(a));
        const Vec2 centre = drawPosition(p);
        const float half = p.size / 2;
        // Spin is clockwise in degrees, like node rotation.
        const float radians = -p.rotation * 0.01745329251994329577f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        // Turns the corner about the particle's centre first, then applies the node's transform.
        auto corner = [&](float x, float y) {
            return transform.apply(Vec2(centre.x + x * cs - y * sn, centre.y + x * sn + y * cs));
        };
        auto base = uint32_t(vertices_.size());
        vertices_.push_back({corner(-half, -half), Vec2(0, 1), color});
        vertices_.push_back({corner(half, -half), Vec2(1, 1), color});
        vertices_.push_back({corner(-half, half), Vec2(0, 0), color});
        vertices_.push_back({corner(half, half), Vec2(1, 0), color});
        // Two triangles sharing the edge between corners 1 and 2.
        for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices_.push_back(base + k);
    }
    if (indices_.empty()) return;
    renderer->drawTriangles(texture_.get(), blendFunc_, vertices_.data(), vertices_.size(), indices_.data(),
                            indices_.size());
}

}  // namespace engine
