// The reference-counted payload of "score" and "collect_rotate": receivers read the value.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class NotifyInfo : public eng::Ref {
public:
    static NotifyInfo* create(int value) {
        auto* info = new NotifyInfo();
        info->value = value;
        info->autorelease();
        return info;
    }
    int value = 0;
    int32_t extra = 0;
    std::string text;
    bool flag = false;
    eng::Vec2 position;

private:
    NotifyInfo() = default;
};
