// The scene tree and the key-value store as JSON, so that a scripted run can be checked from outside.
#include "engine/desktop/SceneDump.h"

#include <cmath>
#include <filesystem>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/app/GLView.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng::desktop {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Deep enough for any real layout; a deeper tree is cut off rather than recursing without end.
constexpr int kMaxDepth = 256;

/// JSON has no NaN or infinity: such a value (a broken transform, say) is written as null instead of
/// leaving its key without a value.
void writeNumber(Writer& w, double value) {
    if (std::isfinite(value))
        w.Double(value);
    else
        w.Null();
}

void writeString(Writer& w, const std::string& s) { w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size())); }

void writeSize(Writer& w, const char* key, const Size& size) {
    w.Key(key);
    w.StartObject();
    w.Key("width");
    writeNumber(w, size.width);
    w.Key("height");
    writeNumber(w, size.height);
    w.EndObject();
}

void writeNode(Writer& w, Node* node, int depth) {
    node->sortAllChildren();
    w.StartObject();
    w.Key("name");
    writeString(w, node->getName());
    w.Key("kind");
    writeString(w, node->getDescription());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("z");
    w.Int(node->getLocalZOrder());
    w.Key("x");
    writeNumber(w, node->getPositionX());
    w.Key("y");
    writeNumber(w, node->getPositionY());
    const Vec2 world = node->convertToWorldSpaceAR(Vec2::ZERO);
    w.Key("worldX");
    writeNumber(w, world.x);
    w.Key("worldY");
    writeNumber(w, world.y);
    w.Key("width");
    writeNumber(w, node->getContentSize().width);
    w.Key("height");
    writeNumber(w, node->getContentSize().height);
    w.Key("scaleX");
    writeNumber(w, node->getScaleX());
    w.Key("scaleY");
    writeNumber(w, node->getScaleY());
    w.Key("rotation");
    writeNumber(w, node->getRotation());
    w.Key("opacity");
    w.Int(node->getOpacity());
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("children");
    w.StartArray();
    if (depth < kMaxDepth) {
        for (Node* child : node->getChildren()) writeNode(w, child, depth + 1);
    }
    w.EndArray();
    w.EndObject();
}

} // namespace

std::string dumpNodeJson(Node* node) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    if (node)
        writeNode(w, node, 0);
    else
        w.Null();
    return buffer.GetString();
}

std::string dumpStateJson() {
    Director* director = Director::getInstance();
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("frames");
    w.Uint64(director->getTotalFrames());
    GLView* view = director->getOpenGLView();
    writeSize(w, "frameSize", view ? view->getFrameSize() : Size::ZERO);
    writeSize(w, "designSize", view ? view->getDesignResolutionSize() : Size::ZERO);
    writeSize(w, "visibleSize", director->getVisibleSize());
    w.Key("scene");
    if (Scene* scene = director->getRunningScene()) {
        writeNode(w, scene, 0);
    } else {
        w.Null();
    }
    w.Key("store");
    w.StartObject();
    UserDefault* store = UserDefault::getInstance();
    for (const std::string& key : store->allKeys()) {
        writeString(w, key);
        writeString(w, store->getStringForKey(key, ""));
    }
    w.EndObject();
    w.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

bool writeStateJson(const std::string& path) {
    // Relative to where the program was started, not to the game's writable folder.
    std::error_code ec;
    const std::string full = std::filesystem::absolute(path, ec).string();
    if (ec || !FileUtils::getInstance()->writeStringToFile(dumpStateJson(), full)) {
        log("desktop: cannot write the state to %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace eng::desktop
