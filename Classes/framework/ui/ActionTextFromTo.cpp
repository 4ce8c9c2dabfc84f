// Counting a number up or down in a text widget.
#include "framework/ui/ActionTextFromTo.h"

#include <cmath>
#include <utility>

#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

// Counts a number in a text widget from t alone. update finds the widget kind and sets the string
// textAt builds; nothing is kept between frames or read from the target, so the same t gives the
// same text.
ActionTextFromTo* ActionTextFromTo::create(float duration, int from, int to, std::string prefix) {
    auto* action = new ActionTextFromTo();
    if (action->initWithDuration(duration, from, to, std::move(prefix))) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ActionTextFromTo::initWithDuration(float duration, int from, int to, std::string prefix) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _from = from;
    _to = to;
    _prefix = std::move(prefix);
    return true;
}

ActionTextFromTo* ActionTextFromTo::clone() const { return create(_duration, _from, _to, _prefix); }

ActionTextFromTo* ActionTextFromTo::reverse() const { return create(_duration, _to, _from, _prefix); }

void ActionTextFromTo::startWithTarget(eng::Node* target) { ActionInterval::startWithTarget(target); }

std::string ActionTextFromTo::textAt(float t) const {
    // Floor rounds down on both sides of zero: from 0 to 10, t = 0.25 gives 2, and from 0 to -10
    // it gives -3, where a plain cast would give -2. The subtraction is done in int, so the
    // difference must fit one.
    float value = std::floor(float(_to - _from) * t + float(_from));
    int shown = int(value);
    return _prefix.empty() ? std::to_string(shown) : _prefix + std::to_string(shown);
}

void ActionTextFromTo::update(float t) {
    if (!_target) return;
    // The string is built inside the matching branch, so other targets cost only the casts.
    if (auto* text = dynamic_cast<eng::ui::Text*>(_target))
        text->setString(textAt(t));
    else if (auto* bmText = dynamic_cast<eng::ui::TextBMFont*>(_target))
        bmText->setString(textAt(t));
    else if (auto* atlasText = dynamic_cast<eng::ui::TextAtlas*>(_target))
        atlasText->setString(textAt(t));
}
