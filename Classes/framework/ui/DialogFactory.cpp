// Turns a dialog name into a new dialog; each dialog's own file registers its name.
#include "framework/ui/DialogFactory.h"

#include <map>

namespace {
// Keeps one table from dialog name to creator function; registration fills it, and getDialogByName
// looks a name up and runs its creator.
std::map<std::string, DialogFactory::Creator>& registry() {
    // Built on the first call, so a static initialiser in another file can register whatever the
    // order of initialisation.
    static std::map<std::string, DialogFactory::Creator> table;
    return table;
}
} // namespace

bool DialogFactory::registerDialog(const std::string& name, Creator creator) {
    if (name.empty() || !creator) return false;
    registry()[name] = std::move(creator);
    return true;
}

DialogFactory::Creator DialogFactory::registeredDialog(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? Creator() : it->second;
}

void DialogFactory::unregisterDialog(const std::string& name) { registry().erase(name); }

BasicDialog* DialogFactory::getDialogByName(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) return nullptr;
    BasicDialog* dialog = it->second();
    // DialogMgr::close compares these names to recognise the top dialog.
    if (dialog) dialog->setName(name);
    return dialog;
}
