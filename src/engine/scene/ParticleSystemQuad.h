#pragma once
// The particle system that draws: each particle is a square of its size, turned by its spin, showing the
// system's texture in the particle's colour. This is the class the scenes make (from a particle plist, or
// empty with room for n particles and configured by hand); see ParticleSystem for the simulation.
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Read from a particle plist (see ParticleSystem::initWithFile for a missing file).
    static ParticleSystemQuad* create(const std::string& plistFile);
    // An empty gravity-mode system with room for `numberOfParticles`.
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);
    bool init() override;
    bool init(const std::string& plistFile) { return initWithFile(plistFile); }
    bool init(int numberOfParticles) { return initWithTotalParticles(numberOfParticles); }

    // Changes the room for particles and starts the system afresh.
    void setTotalParticles(int total) override;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
