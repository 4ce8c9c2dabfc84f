// Registers a test's own dialog under a name for the life of one test, then puts back what was there.
#pragma once

#include <string>

#include "framework/ui/DialogFactory.h"

namespace fwtest {

class ScopedDialog {
public:
    ScopedDialog(std::string name, DialogFactory::Creator creator)
        : _name(std::move(name)), _saved(DialogFactory::registeredDialog(_name)) {
        DialogFactory::registerDialog(_name, std::move(creator));
    }
    ~ScopedDialog() {
        if (_saved) DialogFactory::registerDialog(_name, std::move(_saved));
        else DialogFactory::unregisterDialog(_name);
    }
    ScopedDialog(const ScopedDialog&) = delete;
    ScopedDialog& operator=(const ScopedDialog&) = delete;

private:
    std::string _name;
    DialogFactory::Creator _saved;
};

} // namespace fwtest
