// Shows dialogs on top of the running scene and remembers the one shown last, which a screen change closes.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class BasicDialog;

/// There is no stack: the manager remembers one dialog, the last one shown.
class DialogMgr {
public:
    static DialogMgr* getInstance();

    /// Local z-order of every dialog in the scene: above the screen layer, below the overlay.
    static constexpr int kDialogZOrder = 101;

    /// Opens a dialog by name over the running scene: refused (null) while the quit dialog waits, unless it
    /// is "dialog_quit" itself; the parameters are set before the dialog enters, so its set-up reads them.
    BasicDialog* show(const std::string& name, void* params = nullptr);
    /// Adds the dialog to the running scene and makes it the top dialog.
    void show(eng::Node* dialog);
    /// Forgets the top when it has this dialog's name, then removes the dialog; false for null.
    bool close(eng::Node* dialog);
    /// Closes the top dialog; false when there is none.
    bool closeTop();
    /// The top dialog, or null (also when it has left the scene by other means since it was shown).
    eng::Node* getTop();
    /// The director's running scene, remembered for the next operations.
    eng::Node* verifyCurrentScene();
    /// A dialog left the scene or is being destroyed: forgotten if it is the top.
    void dialogGone(const eng::Node* dialog) {
        if (top == dialog) top = nullptr;
    }
    /// Forgets the scene and the top dialog (tests only).
    void resetForTests();

private:
    DialogMgr() = default;
    /// Drops the remembered top when it is no longer a child of the running scene, so that a dialog that
    /// was removed (and perhaps freed) behind the manager's back is never touched.
    void forgetStaleTop();

    eng::Node* scene = nullptr;
    eng::Node* top = nullptr;
};
