// A timed action that counts the number shown by a text widget from one value to another.
#pragma once

#include <string>

#include "engine/action/Action.h"

/// Shows floor((to - from) * t + from) after the prefix (the number alone without one) on a text, a
/// bitmap-font text or an atlas text widget; any other target is left alone.
class ActionTextFromTo : public eng::ActionInterval {
public:
    static ActionTextFromTo* create(float duration, int from, int to, std::string prefix);
    bool initWithDuration(float duration, int from, int to, std::string prefix);

    std::string getDescription() const override { return "ActionTextFromTo"; }
    /// Same duration, values and prefix.
    ActionTextFromTo* clone() const override;
    /// Counts back: from and to exchanged.
    ActionTextFromTo* reverse() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

    int getFrom() const { return _from; }
    int getTo() const { return _to; }
    const std::string& getPrefix() const { return _prefix; }

    /// The text shown at t.
    std::string textAt(float t) const;

private:
    int _from = 0;
    int _to = 0;
    std::string _prefix;
};
