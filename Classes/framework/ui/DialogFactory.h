// Turns a dialog name into a new dialog; each dialog's own file registers its name.
#pragma once

#include <functional>
#include <new>
#include <string>

#include "framework/ui/BasicDialog.h"

class DialogFactory {
public:
    /// Makes a new dialog (constructed, set up, autoreleased) or answers null when that fails.
    using Creator = std::function<BasicDialog*()>;

    /// Called from a static initialiser in the dialog's own file; answers true so that it can initialise
    /// a file-scope flag. An empty name or creator is refused (false); a name registered again is replaced.
    static bool registerDialog(const std::string& name, Creator creator);
    /// What is registered under the name now (empty when nothing), so that tests can put it back.
    static Creator registeredDialog(const std::string& name);
    /// Forgets a name (tests only).
    static void unregisterDialog(const std::string& name);

    /// A new dialog of the name, named with it, not added anywhere; null for a name nobody registered
    /// (names are compared exactly) or a creation that failed.
    static BasicDialog* getDialogByName(const std::string& name);

    /// The usual creator: allocate without throwing, run init(), autorelease; null when init fails.
    template <typename T> static Creator creator() {
        return []() -> BasicDialog* {
            T* dialog = new (std::nothrow) T();
            if (!dialog) return nullptr;
            if (!dialog->init()) {
                delete dialog;
                return nullptr;
            }
            dialog->autorelease();
            return dialog;
        };
    }
};
