// Fuzz target: a layout document of any content builds a tree and a timeline, or nothing, without harm;
// what it builds can be played through.
#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/visual/VisualCaches.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::LogCapture::start(true);
        return true;
    }();
    (void)quiet;
    eng::Data bytes(data, size);
    {
        eng::RefPtr<eng::Node> root(eng::LayoutLoader::createNode(bytes, "fuzz.csb"));
        eng::RefPtr<eng::ActionTimeline> timeline(eng::LayoutLoader::createTimeline(bytes, "fuzz.csb"));
        if (root) {
            root->setContentSize(eng::Size(720, 1280));
            eng::ui::Helper::doLayout(root.get());
        }
        if (root && timeline) {
            // Stepped by hand: the node is on no scene.
            timeline->startWithTarget(root.get());
            timeline->addOnceFrameCallFunc(3, [] {});
            for (const eng::AnimationInfo& info : timeline->getAnimationInfos()) {
                timeline->play(info.name, false);
                for (float dt : {0.f, 1.f / 60.f, 0.5f, 1.f / 60.f, 3.f}) timeline->step(dt);
                timeline->play(info.name, true);
                for (float dt : {0.f, 1.f / 60.f, 7.f, 1.f / 60.f}) timeline->step(dt);
            }
            timeline->gotoFrameAndPlay(0, timeline->getDuration(), true);
            timeline->step(0.f);
            timeline->step(100.f);
            timeline->stop();
        }
    }
    eng::AutoreleasePool::getInstance()->clear();
    // Fonts, pictures and frames the input loaded go too, so that inputs do not pile them up.
    eng::resetVisualCachesForTests();
    eng::LogCapture::clear();
    return 0;
}
