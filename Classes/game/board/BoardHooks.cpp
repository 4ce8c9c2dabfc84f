// The registry of the board's services. The defaults reach the advertising bridge, the platform delegate
// and the analytics reporter; the other modes' managers answer as with nothing loaded.
#include "game/board/BoardHooks.h"

#include <vector>

#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"

namespace {

class PlatformBoardServices : public BoardServices {
public:
    bool isVideoAdLoaded() const override { return AdmobManager::getInstance()->isVideoAdLoaded(); }
    bool isNetworkConnected() const override { return PlatformHelper::getInstance()->isNetworkConnected(); }
    void sendEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        if (params.empty()) {
            PlatformHelper::getInstance()->doEventByName(name);
            return;
        }
        std::vector<std::string> keys, values;
        for (const auto& [k, v] : params) {
            keys.push_back(k);
            values.push_back(v);
        }
        PlatformHelper::getInstance()->doEventByParam(name, keys, values);
    }
    void sendGameOverTime(int) override { SendEventMgr::getInstance()->sendGameOverTime(); }
};

BoardServices* current = nullptr;

} // namespace

BoardServices* BoardServices::get() {
    static PlatformBoardServices defaults;
    return current ? current : &defaults;
}

void BoardServices::set(BoardServices* services) { current = services; }
