// Small pictures and atlases written by the tests themselves into their own writable folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "support/TestEnvironment.h"

namespace visuals_test {

/// Straight RGBA pixels of one colour.
inline std::vector<uint8_t> solid(uint32_t w, uint32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> p(size_t(w) * h * 4);
    for (size_t i = 0; i < p.size(); i += 4) {
        p[i] = r;
        p[i + 1] = g;
        p[i + 2] = b;
        p[i + 3] = a;
    }
    return p;
}

inline std::vector<uint8_t> pngOf(const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h) {
    return eng::Image::encodePng(rgba.data(), w, h);
}

/// Writes a file below the writable folder (which the file lookup searches first); folders are made.
inline std::string writeFile(const harness::TestEnvironment& env, const std::string& name, const std::string& bytes) {
    std::string full = env.writablePath() + name;
    auto slash = full.find_last_of('/');
    eng::FileUtils::getInstance()->createDirectory(full.substr(0, slash));
    EXPECT_TRUE(eng::FileUtils::getInstance()->writeStringToFile(bytes, full)) << full;
    return full;
}

inline std::string writePng(const harness::TestEnvironment& env, const std::string& name, uint32_t w, uint32_t h,
                            uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255) {
    auto png = pngOf(solid(w, h, r, g, b, a), w, h);
    return writeFile(env, name, std::string(png.begin(), png.end()));
}

struct FrameSpec {
    std::string name;
    int x, y, w, h;
    bool rotated = false;
    int offsetX = 0, offsetY = 0;
    int sourceW = 0, sourceH = 0;  // 0: the frame's own size
};

/// A format-2 atlas, as the asset generator writes them.
inline std::string atlasText(const std::vector<FrameSpec>& frames, int texW, int texH,
                             const std::string& textureName = "atlas.png") {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const FrameSpec& f : frames) {
        int sw = f.sourceW ? f.sourceW : f.w, sh = f.sourceH ? f.sourceH : f.h;
        s += "<key>" + f.name + "</key>\n<dict>\n";
        s += "<key>frame</key><string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" +
             std::to_string(f.w) + "," + std::to_string(f.h) + "}}</string>\n";
        s += "<key>offset</key><string>{" + std::to_string(f.offsetX) + "," + std::to_string(f.offsetY) + "}</string>\n";
        s += std::string("<key>rotated</key>") + (f.rotated ? "<true/>" : "<false/>") + "\n";
        s += "<key>sourceSize</key><string>{" + std::to_string(sw) + "," + std::to_string(sh) + "}</string>\n";
        s += "</dict>\n";
    }
    s += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n<key>size</key><string>{" +
         std::to_string(texW) + "," + std::to_string(texH) + "}</string>\n<key>textureFileName</key><string>" +
         textureName + "</string>\n</dict>\n</dict>\n</plist>\n";
    return s;
}

/// Waits (without any clock) until the loader thread has handed every result to the main-thread
/// queue, then steps one frame so that the queued results run.
inline void finishAsyncLoads() {
    while (eng::TextureCache::getInstance()->pendingAsyncLoads() > 0) std::this_thread::yield();
    eng::Director::getInstance()->step(1.f / 60.f);
}

} // namespace visuals_test
