// Fuzz target: a particle design of any content gives no system or one that runs and draws sanely.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/visual/ParticleSystem.h"

// Parses the bytes as a property list, sets up a particle system from it, then updates and draws
// it for eight steps of 0.05 s, 0.4 s in all. The live particle count is checked after each
// update, before drawing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        eng::LogCapture::start(true);
        std::string dir = (std::filesystem::temp_directory_path() / "tessarin-fuzz-particles").string() + "/";
        std::filesystem::create_directories(dir);
        eng::FileUtils::getInstance()->setWritablePath(dir);
        return true;
    }();
    (void)ready;
    eng::LogCapture::clear();
    eng::PlistValue root;
    // Text that does not parse ends here, before there is a system to release.
    if (!eng::plist::parse(reinterpret_cast<const char*>(data), size, root, "fuzz")) return 0;
    auto* p = new eng::ParticleSystemQuad();
    if (p->initWithDictionary(root, "", "fuzz")) {
        if (p->getTotalParticles() < 1 || p->getTotalParticles() > eng::ParticleSystem::MAX_PARTICLES || !p->getTexture())
            __builtin_trap();
        eng::NullRenderer renderer;
        for (int i = 0; i < 8; ++i) {
            p->update(0.05f);
            if (p->getParticleCount() > p->getTotalParticles()) __builtin_trap();
            renderer.beginFrame();
            p->draw(&renderer, eng::AffineTransform::identity());
            renderer.endFrame();
        }
    }
    // The system was made with new, so this reference is given up whether or not its set-up
    // succeeded.
    p->release();
    // Empties the shared cache so that textures from one input do not carry over to the next.
    eng::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
