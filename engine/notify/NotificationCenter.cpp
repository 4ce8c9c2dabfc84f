// Notification delivery that stays correct while observers come and go inside a post.
#include "engine/notify/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: observers may be dropped by objects that die during static destruction.
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Callback callback) {
    if (!callback) {
        log("NotificationCenter: ignoring an empty observer of '%s'", name.c_str());
        return;
    }
    auto& list = _observers[name];
    for (auto& o : list)
        if (o->target == target) return;
    list.push_back(std::make_shared<Observer>(Observer{target, std::move(callback)}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    std::shared_ptr<Observer> dropped;  // destroyed last: what its callback owns may come back here
    auto it = _observers.find(name);
    if (it == _observers.end()) return;
    auto& list = it->second;
    for (auto o = list.begin(); o != list.end(); ++o) {
        if ((*o)->target == target) {
            (*o)->removed = true;
            dropped = std::move(*o);
            list.erase(o);
            break;
        }
    }
    if (list.empty()) _observers.erase(it);
}

void NotificationCenter::removeAllObservers(void* target) {
    std::vector<std::shared_ptr<Observer>> dropped;  // destroyed once the registry is consistent again
    for (auto it = _observers.begin(); it != _observers.end();) {
        auto& list = it->second;
        std::erase_if(list, [target, &dropped](std::shared_ptr<Observer>& o) {
            if (o->target != target) return false;
            o->removed = true;
            dropped.push_back(o);
            return true;
        });
        it = list.empty() ? _observers.erase(it) : std::next(it);
    }
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    auto it = _observers.find(name);
    if (it == _observers.end()) return;
    // A snapshot keeps each observer (and the callback being run) alive whatever the handlers change.
    std::vector<std::shared_ptr<Observer>> snapshot = it->second;
    RefPtr<Ref> keep(object);
    for (auto& o : snapshot)
        if (!o->removed) o->callback(object);
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
    auto it = _observers.find(name);
    if (it == _observers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [target](const std::shared_ptr<Observer>& o) { return o->target == target; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    auto it = _observers.find(name);
    return it == _observers.end() ? 0 : it->second.size();
}

void NotificationCenter::removeEverything() {
    auto dropped = std::move(_observers);
    _observers.clear();
    for (auto& [name, list] : dropped)
        for (auto& o : list) o->removed = true;
}

} // namespace eng
