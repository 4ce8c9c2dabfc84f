// A sequence of prepared boards, each with scripted series of next pieces, and where the player is in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct LevelMapInfo {
    std::vector<int> map;                // the prepared board, one entry per square
    std::vector<std::vector<int>> nexts; // per tray refill, the piece type ids to deal
};

class LevelCellMgr {
public:
    static LevelCellMgr* getInstance();
    virtual ~LevelCellMgr() = default;

    /// Empties the list, reads the file, sets the loaded flag and runs the load-finish callback.
    void init(const char* fileName);
    void initWithFile(const char* fileName);
    /// Appends the boards of a JSON text and stores its version.
    void initWithData(const std::string& text);

    /// Takes the next board (starting again after the last) and its first piece series.
    void loadNextlevelMapInfo();
    /// The current board's map; empty without one.
    std::vector<int> getNextMap() const;
    /// The current board's next piece series; empty when there is none left.
    std::vector<int> getNextCellTypes();

    std::function<void()> getLoadFinishCallback() const { return _loadFinishCallback; }
    void setLoadFinishCallback(std::function<void()> callback) { _loadFinishCallback = std::move(callback); }

    const std::vector<LevelMapInfo>& getInfos() const { return _infos; }
    int getVersion() const { return _version; }
    bool isLoaded() const { return _loaded; }
    int getCurMapId() const { return _curMapId; }
    int getNextId() const { return _nextId; }

    /// Appends the boards of a JSON text to `out` and sets `version` when the text has one; false
    /// when the text is not a JSON object.
    static bool parseLevelMaps(const std::string& text, std::vector<LevelMapInfo>& out, int& version);

    /// Forgets the list and reads the two stored ids again (tests start from a clean store).
    void resetForTests();

protected:
    LevelCellMgr();

    std::vector<LevelMapInfo> _infos;
    LevelMapInfo _currentInfo; // a copy: a later init does not take it away
    bool _hasCurrent = false;
    std::string _fileName;
    int _version = 0;
    bool _loaded = false;
    std::function<void()> _loadFinishCallback;
    int _curMapId = 0;
    int _nextId = 0;
};
