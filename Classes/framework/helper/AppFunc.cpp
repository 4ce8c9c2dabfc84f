// Small game-wide actions shared by several screens and dialogs.
#include "framework/helper/AppFunc.h"

#include "framework/helper/CStrinCfg.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/Toast.h"

namespace {
// The advertising bridge's load error codes.
constexpr int kErrorNetwork = 2;
constexpr int kErrorNoFill = 3;
} // namespace

void AppFunc::toShowVideoFail(const std::string& location) {
    const int code = AdmobManager::getInstance()->getVideoLoadErrorCode();
    PlatformHelper::getInstance()->doEventByValue2("ad_reward_fail", "location", location, "errorCode",
                                                   std::to_string(code));
    const char* key = code == kErrorNoFill ? "ads_no_fill_tip" : code == kErrorNetwork ? "ads_no_net_tip" : "ads_loading_tip";
    showToast(getLocalString(key));
}
