// The piece tables: groups of piece kinds, score bands and forced rules, and the weighted draw of
// the group from which the tray takes its next piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One score band.
struct LevelInfo {
    int min = 0;
    int max = 0; // -1: no upper bound
    std::vector<int> group_weights;
};

/// One forced rule, taking precedence over the bands in given revive situations.
struct ForceInfo {
    std::string desc;
    bool need_revive = false;   // only after a revive of this game
    int need_revive_times = 0;  // only while at least this many revives are left
    bool is_all = false;        // only while a rewarded video is loaded; measures the whole score
    int min = 0;
    int max = 0; // -1: no upper bound
    std::vector<int> group_weights;
};

class CellTypeMgr {
public:
    static CellTypeMgr* getInstance();
    virtual ~CellTypeMgr() = default;

    virtual void setConfigCells(const std::vector<int>& cells);
    virtual std::vector<int> getConfigCells(int count);
    virtual bool getAdsLoadState();
    virtual void setAdsLoadState(bool loaded);

    /// Empties the tables, remembers the path and loads it.
    void init(const char* path);
    /// Adds the tables of a file found through the search paths; false when there is none.
    bool initWithFile(const char* path);
    /// Adds the tables of a JSON text; text that is not a JSON object adds nothing.
    void initWithData(const std::string& text);

    /// The group of the first forced rule that applies and yields one, or an empty list.
    std::vector<int> getForceRandomIds(int scoreBefore, int scoreSince, int revivesLeft);
    /// The group of the first band holding the score that yields one, else the fallback (group 0,
    /// or {0} when it is missing). Never empty.
    std::vector<int> getCanRandomIds(int score);
    /// The weighted draw of one group; empty when the weights sum below 1 or land on no group.
    std::vector<int> getRandomIds(const std::vector<int>& weights);

    /// The group a draw r (1 .. sum of the weights) lands on, -1 for none. Missing and empty groups
    /// are walked past with r unchanged.
    int groupForDraw(const std::vector<int>& weights, int64_t r) const;

    const std::vector<std::vector<int>>& getIdGroups() const { return _idGroups; }
    const std::vector<LevelInfo>& getLevels() const { return _levels; }
    const std::vector<ForceInfo>& getForces() const { return _forces; }
    int getVersion() const { return _version; }
    bool isLoaded() const { return _loaded; }
    const std::string& getName() const { return _name; }

protected:
    explicit CellTypeMgr(std::string name = "CellTypeMgr");
    bool hasGroup(int index) const;
    std::vector<int> fallbackIds() const;

    bool _adsLoadState = false;
    std::vector<std::vector<int>> _idGroups;
    std::vector<LevelInfo> _levels;
    std::vector<ForceInfo> _forces;
    std::string _path; // empty until init
    int _version = 0;
    bool _loaded = false;
    std::string _name;

private:
    bool _warnedNoBands = false;
};
