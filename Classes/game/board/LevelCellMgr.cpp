// Reading the level map sequence and stepping through it, remembering the place across launches.
#include "game/board/LevelCellMgr.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {
// Both stored ids point at what comes next: the first is the index of the board the next
// loadNextlevelMapInfo call takes, the second the index of the series getNextCellTypes hands out
// next.
const char* const kCurMapIdKey = "cur_map_id";
const char* const kNextIdKey = "next_id";
} // namespace

LevelCellMgr* LevelCellMgr::getInstance() {
    static LevelCellMgr* instance = new LevelCellMgr();
    return instance;
}

LevelCellMgr::LevelCellMgr() {
    auto* ud = eng::UserDefault::getInstance();
    _curMapId = ud->getIntegerForKey(kCurMapIdKey, 0);
    _nextId = ud->getIntegerForKey(kNextIdKey, 0);
}

void LevelCellMgr::resetForTests() {
    _infos.clear();
    _currentInfo = LevelMapInfo{};
    _hasCurrent = false;
    _fileName.clear();
    _version = 0;
    _loaded = false;
    _loadFinishCallback = nullptr;
    auto* ud = eng::UserDefault::getInstance();
    _curMapId = ud->getIntegerForKey(kCurMapIdKey, 0);
    _nextId = ud->getIntegerForKey(kNextIdKey, 0);
}

// The callback runs before init returns, and it also runs when the file is absent or does not
// parse, so the loaded flag says that reading was tried, not that boards exist.
void LevelCellMgr::init(const char* fileName) {
    // parseLevelMaps appends, so without this a second init would list the boards twice.
    _infos.clear();
    _fileName = fileName ? fileName : "";
    initWithFile(_fileName.c_str());
    _loaded = true;
    if (_loadFinishCallback) _loadFinishCallback();
}

void LevelCellMgr::initWithFile(const char* fileName) {
    auto* fu = eng::FileUtils::getInstance();
    if (!fileName || !fu->isFileExist(fileName)) {
        eng::log("LevelCellMgr: no level map file %s", fileName ? fileName : "(null)");
        return;
    }
    initWithData(fu->getStringFromFile(fileName));
}

bool LevelCellMgr::parseLevelMaps(const std::string& text, std::vector<LevelMapInfo>& out, int& version) {
    rapidjson::Document doc;
    // The iterative parser keeps its nesting state off the call stack, so deeply nested text does
    // not cause deep recursion.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // Leaves before out or version is touched, so a failed parse changes neither.
    if (doc.HasParseError() || !doc.IsObject()) {
        return false;
    }
    auto infos = doc.FindMember("levelMapInfos");
    if (infos != doc.MemberEnd() && infos->value.IsArray()) {
        for (const auto& item : infos->value.GetArray()) {
            // A skipped entry takes no index, so the boards after it move up by one; an object
            // without a map is still added, with an empty one.
            if (!item.IsObject()) continue;
            LevelMapInfo info;
            auto map = item.FindMember("map");
            if (map != item.MemberEnd() && map->value.IsArray()) {
                for (const auto& v : map->value.GetArray()) {
                    // Fractions are cut towards zero, 3.7 giving 3. The range test comes before
                    // the cast because converting a double outside int's range is undefined.
                    if (v.IsInt())
                        info.map.push_back(v.GetInt());
                    else if (v.IsNumber() && v.GetDouble() >= -2147483648.0 && v.GetDouble() <= 2147483647.0)
                        info.map.push_back(static_cast<int>(v.GetDouble()));
                }
            }
            auto nexts = item.FindMember("nexts");
            if (nexts != item.MemberEnd() && nexts->value.IsArray()) {
                for (const auto& series : nexts->value.GetArray()) {
                    if (!series.IsArray()) continue;
                    std::vector<int> ids;
                    for (const auto& v : series.GetArray())
                        if (v.IsInt()) ids.push_back(v.GetInt());
                    // An empty series is kept too, so that later ones stay at their refill index.
                    info.nexts.push_back(std::move(ids));
                }
            }
            out.push_back(std::move(info));
        }
    }
    auto v = doc.FindMember("version");
    if (v != doc.MemberEnd() && v->value.IsInt()) version = v->value.GetInt();
    return true;
}

void LevelCellMgr::initWithData(const std::string& text) {
    if (!parseLevelMaps(text, _infos, _version)) eng::log("LevelCellMgr: level map file is not a JSON object");
}

void LevelCellMgr::loadNextlevelMapInfo() {
    if (_infos.empty()) return;
    // Wraps after the last board: with three boards the third call leaves 3 here, and the fourth
    // resets it to 0, takes board 0 and stores 1. It also catches a stored index too large for a
    // shorter list.
    if (_curMapId < 0 || _curMapId >= static_cast<int>(_infos.size())) _curMapId = 0;
    _currentInfo = _infos[_curMapId];
    _hasCurrent = true;
    _curMapId += 1;
    _nextId = 0;
    auto* ud = eng::UserDefault::getInstance();
    ud->setIntegerForKey(kCurMapIdKey, _curMapId);
    ud->setIntegerForKey(kNextIdKey, _nextId);
}

std::vector<int> LevelCellMgr::getNextMap() const {
    return _hasCurrent ? _currentInfo.map : std::vector<int>{};
}

std::vector<int> LevelCellMgr::getNextCellTypes() {
    if (!_hasCurrent) return {};
    const auto& nexts = _currentInfo.nexts;
    // Once the series run out the id stays at nexts.size(), so further calls keep returning empty
    // until another board is taken.
    if (_nextId < 0 || _nextId >= static_cast<int>(nexts.size())) return {};
    std::vector<int> series = nexts[_nextId];
    ++_nextId;
    eng::UserDefault::getInstance()->setIntegerForKey(kNextIdKey, _nextId);
    return series;
}
