// The toast for a rewarded video that is not there follows the advertising bridge's last load error.
#include <gtest/gtest.h>

#include "JvmTestSupport.h"
#include "engine/app/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/visual/Label.h"
#include "framework/helper/AppFunc.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/AdmobManager.h"

namespace {

class VideoFailToastTest : public jvmtest::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        eng::GLView* view = eng::GLView::create("test", eng::Size(720, 1280));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::SHOW_ALL);
        eng::Director::getInstance()->setOpenGLView(view);
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        step();
        // Loads the texts that getLocalString answers with in the comparisons below.
        CStrinCfg::getInstance()->loadString("db/language/english.xml");
    }
    /// The text of the newest toast's label.
    static std::string toastText() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        // Goes from the last child to the first, so among nodes of z order 1000 the one added last
        // is met first. A node at that order without a Label as direct child is passed over, and
        // "" means that none was found.
        for (auto it = scene->getChildren().rbegin(); it != scene->getChildren().rend(); ++it) {
            if ((*it)->getLocalZOrder() != 1000) continue;
            for (eng::Node* child : (*it)->getChildren())
                if (auto* label = dynamic_cast<eng::Label*>(child)) return label->getString();
        }
        return "";
    }
};

TEST_F(VideoFailToastTest, TheToastAndTheReportFollowTheLastLoadError) {
    struct Case {
        const char* errorCode; // what the Java part reports; "" for a video that loaded
        int code;
        const char* key;
    };
    // The successful load comes last on purpose: it must bring the code back to 0 after the 1 of
    // the row before, although both rows show the same text.
    const Case cases[] = {
        {"3", 3, "ads_no_fill_tip"},
        {"2", 2, "ads_no_net_tip"},
        {"1", 1, "ads_loading_tip"},
        {"", 0, "ads_loading_tip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // *c.errorCode is the string's first character, so "" counts as no error. The error code
        // setting then keeps its old value, which must not matter for a video that loads.
        setSetting("video_available", *c.errorCode ? "false" : "true");
        if (*c.errorCode) setSetting("video_error_code", c.errorCode);
        // The order matters: awaitJava waits until the answer is queued, and step lets it take
        // effect. Without the step the manager would still hold the previous row's code.
        AdmobManager::getInstance()->toLoadVideoAd();
        awaitJava();
        step();
        ASSERT_EQ(AdmobManager::getInstance()->getVideoLoadErrorCode(), c.code);
        // Drops the events of the load, so that the next take holds the failure report alone. For
        // the first row that is location "classic_revive" with errorCode 3.
        analytics();
        AppFunc::toShowVideoFail("classic_revive");
        EXPECT_EQ(analytics(), (std::vector<std::string>{"param\tad_reward_fail\tlocation&errorCode\tclassic_revive&" +
                                                         std::to_string(c.code)}));
        EXPECT_EQ(toastText(), getLocalString(c.key));
        EXPECT_NE(toastText(), c.key); // the text, not the key
    }
}

} // namespace
