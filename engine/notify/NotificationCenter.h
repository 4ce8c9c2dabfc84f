// Synchronous notifications by name between parts of the game that do not hold each other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    /// One registration per target and name: registering the pair again keeps the first one.
    void addObserver(void* target, const std::string& name, Callback callback);
    void removeObserver(void* target, const std::string& name);
    void removeAllObservers(void* target);
    /// Calls every observer of the name, in the order they registered, on the calling thread. An observer
    /// removed during the post is not called after that; one added during the post waits for the next.
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(void* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;

    /// Drops every registration (tests start clean).
    void removeEverything();

private:
    struct Observer {
        void* target;
        Callback callback;
        bool removed = false;
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Observer>>> _observers;
};

} // namespace eng
