// Reading the piece tables and drawing groups from them.
#include "game/board/CellTypeMgr.h"

#include <random>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "game/board/PieceShapes.h"

namespace {

// Loads the piece tables from JSON and draws a group of kind ids by weight. init empties the
// tables and passes the file's text to initWithData, which appends what it can read and skips
// entries of the wrong type. Forced rules and score bands both end in getRandomIds, which picks a
// random number and lets groupForDraw turn it into a group. Weights refer to groups by position,
// so the order of _idGroups carries meaning.
void readInt(const rapidjson::Value& obj, const char* key, int& out) {
    auto it = obj.FindMember(key);
    if (it != obj.MemberEnd() && it->value.IsInt()) out = it->value.GetInt();
}

// As with readInt, a missing key or a value of another type leaves out untouched, so the default
// set in the struct stands.
void readBool(const rapidjson::Value& obj, const char* key, bool& out) {
    auto it = obj.FindMember(key);
    if (it != obj.MemberEnd() && it->value.IsBool()) out = it->value.IsTrue();
}

void readWeights(const rapidjson::Value& obj, std::vector<int>& out) {
    auto it = obj.FindMember("group_weights");
    if (it == obj.MemberEnd() || !it->value.IsArray()) return;
    for (const auto& w : it->value.GetArray())
        if (w.IsInt()) out.push_back(w.GetInt());
}

// Both ends are inclusive and a max of -1 leaves the band open: 100 to 200 holds 200, and 100 to
// -1 holds every score from 100 up.
bool inRange(int score, int min, int max) { return score >= min && (max == -1 || score <= max); }

} // namespace

CellTypeMgr::CellTypeMgr(std::string name) : _name(std::move(name)) {}

CellTypeMgr* CellTypeMgr::getInstance() {
    // Built on the first call and never deleted, so it stays usable until the process ends.
    static CellTypeMgr* instance = new CellTypeMgr();
    return instance;
}

void CellTypeMgr::setConfigCells(const std::vector<int>&) {}
std::vector<int> CellTypeMgr::getConfigCells(int) { return {}; }
bool CellTypeMgr::getAdsLoadState() { return _adsLoadState; }
void CellTypeMgr::setAdsLoadState(bool loaded) { _adsLoadState = loaded; }

void CellTypeMgr::init(const char* path) {
    // The loaders only append, so without this clearing a second init would add its tables to the
    // first ones.
    _idGroups.clear();
    _levels.clear();
    _forces.clear();
    _path = path ? path : "";
    _warnedNoBands = false;
    initWithFile(_path.c_str());
    // Set even when no file was found: it says that init has run, not that a table was read.
    _loaded = true;
}

bool CellTypeMgr::initWithFile(const char* path) {
    auto* fu = eng::FileUtils::getInstance();
    if (!path || !fu->isFileExist(path)) {
        eng::log("%s: no piece table at %s", _name.c_str(), path ? path : "(null)");
        return false;
    }
    initWithData(fu->getStringFromFile(path));
    return true;
}

void CellTypeMgr::initWithData(const std::string& text) {
    rapidjson::Document doc;
    // The iterative flag keeps deeply nested text from using up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::log("%s: piece table is not a JSON object", _name.c_str());
        return;
    }
    auto groups = doc.FindMember("id_groups");
    if (groups != doc.MemberEnd() && groups->value.IsArray()) {
        for (const auto& g : groups->value.GetArray()) {
            if (!g.IsArray()) continue;
            // Only kind ids the tray can map are kept, so a pick never indexes past its kind table.
            std::vector<int> ids;
            size_t dropped = 0;
            for (const auto& id : g.GetArray()) {
                if (id.IsInt() && PieceShapes::isValidKind(id.GetInt()))
                    ids.push_back(id.GetInt());
                else
                    ++dropped;
            }
            if (dropped > 0)
                eng::log("%s: group %zu: dropped %zu ids that are not kind ids 0 to %d", _name.c_str(),
                         _idGroups.size(), dropped, PieceShapes::kTrayKindCount - 1);
            // A group emptied by the filter still takes its slot, so later groups keep their
            // index. [[-1], [2]] is stored as {} and {2}, and the second weight still means {2}.
            _idGroups.push_back(std::move(ids));
        }
    }
    auto levels = doc.FindMember("levels");
    if (levels != doc.MemberEnd() && levels->value.IsArray()) {
        for (const auto& l : levels->value.GetArray()) {
            if (!l.IsObject()) continue;
            LevelInfo info;
            readInt(l, "min", info.min);
            readInt(l, "max", info.max);
            readWeights(l, info.group_weights);
            _levels.push_back(std::move(info));
        }
    }
    auto forces = doc.FindMember("force");
    if (forces != doc.MemberEnd() && forces->value.IsArray()) {
        for (const auto& f : forces->value.GetArray()) {
            if (!f.IsObject()) continue;
            ForceInfo info;
            auto desc = f.FindMember("desc");
            if (desc != f.MemberEnd() && desc->value.IsString())
                info.desc.assign(desc->value.GetString(), desc->value.GetStringLength());
            readBool(f, "need_revive", info.need_revive);
            readInt(f, "need_revive_times", info.need_revive_times);
            readBool(f, "is_all", info.is_all);
            readInt(f, "min", info.min);
            readInt(f, "max", info.max);
            readWeights(f, info.group_weights);
            _forces.push_back(std::move(info));
        }
    }
    readInt(doc, "version", _version);
}

bool CellTypeMgr::hasGroup(int index) const {
    // An empty group is as good as a missing one: nothing can be picked from it.
    return index >= 0 && index < static_cast<int>(_idGroups.size()) && !_idGroups[index].empty();
}

std::vector<int> CellTypeMgr::fallbackIds() const { return hasGroup(0) ? _idGroups[0] : std::vector<int>{0}; }

int CellTypeMgr::groupForDraw(const std::vector<int>& weights, int64_t r) const {
    for (size_t i = 0; i < weights.size(); ++i) {
        // r counts down through the weights. With weights {3, 0, 2} and r = 4, the first leaves 1,
        // the zero weight is passed because 1 > 0, and 1 <= 2 lands on group 2. Since r stays at
        // least 1, a weight of 0 is not landed on.
        if (r > weights[i]) {
            r -= weights[i];
            continue;
        }
        if (hasGroup(static_cast<int>(i))) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> CellTypeMgr::getRandomIds(const std::vector<int>& weights) {
    int64_t sum = 0; // 64 bits: a table of large weights cannot wrap the sum
    for (int w : weights) sum += w;
    // The distribution below needs a range of at least one number, which a sum of 0 or less cannot
    // give.
    if (sum < 1) return {};
    std::uniform_int_distribution<int64_t> dist(1, sum);
    int g = groupForDraw(weights, dist(eng::Random::engine()));
    return g >= 0 ? _idGroups[g] : std::vector<int>{};
}

std::vector<int> CellTypeMgr::getForceRandomIds(int scoreBefore, int scoreSince, int revivesLeft) {
    // Rules are tried in table order. One that applies but draws no group lets the next have its
    // turn.
    for (const ForceInfo& f : _forces) {
        if (f.is_all && !_adsLoadState) continue;
        if (revivesLeft < f.need_revive_times) continue;
        // With two revives left, rules that need a revive are passed over.
        if (revivesLeft == 2 && f.need_revive) continue;
        // With 5000 points before and 300 since, an is_all rule measures 5300 and another rule
        // 300. The 64-bit sum cannot overflow.
        int64_t measured = static_cast<int64_t>(scoreSince) + (f.is_all ? scoreBefore : 0);
        if (measured < f.min || (f.max != -1 && measured > f.max)) continue;
        std::vector<int> ids = getRandomIds(f.group_weights);
        if (!ids.empty()) return ids;
    }
    return {};
}

std::vector<int> CellTypeMgr::getCanRandomIds(int score) {
    if (_levels.empty()) {
        // Before init there is no table to complain about, so kind 0 is handed out without a log
        // line.
        if (!_loaded) return {0};
        if (!_warnedNoBands) {
            // Said once: a table without bands stays so, and every pick takes the fallback group.
            _warnedNoBands = true;
            eng::log("%s: %s (version %d) has no score bands; pieces come from group 0", _name.c_str(),
                     _path.c_str(), _version);
        }
        return fallbackIds();
    }
    // Where bands overlap, the earlier one wins unless its draw yields no group.
    for (const LevelInfo& l : _levels) {
        if (!inRange(score, l.min, l.max)) continue;
        std::vector<int> ids = getRandomIds(l.group_weights);
        if (!ids.empty()) return ids;
    }
    return fallbackIds();
}
