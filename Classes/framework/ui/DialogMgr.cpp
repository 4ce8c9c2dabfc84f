// Shows dialogs on top of the running scene and remembers the one shown last, which a screen change closes.
#include "framework/ui/DialogMgr.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/helper/GameData.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogFactory.h"

// Looks up the running scene afresh for each show, adds the dialog to it as a child and keeps a
// bare pointer to it as the top. Since that pointer holds no reference, closing a dialog or
// reading the top goes through forgetStaleTop first, which checks it against the scene's children.
DialogMgr* DialogMgr::getInstance() {
    static DialogMgr instance;
    return &instance;
}

eng::Node* DialogMgr::verifyCurrentScene() {
    scene = eng::Director::getInstance()->getRunningScene();
    return scene;
}

void DialogMgr::forgetStaleTop() {
    if (!top) return;
    verifyCurrentScene();
    // Compares addresses only: the remembered pointer is not dereferenced until it is known to be live.
    bool live = false;
    if (scene) {
        const auto& children = scene->getChildren();
        live = std::find(children.begin(), children.end(), top) != children.end();
    }
    if (!live) top = nullptr;
}

BasicDialog* DialogMgr::show(const std::string& name, void* params) {
    if (GameData::getInstance()->getIsWaitQuiting() && !name.empty() && name != "dialog_quit") return nullptr;
    verifyCurrentScene();
    if (!scene) return nullptr;
    BasicDialog* dialog = DialogFactory::getDialogByName(name);
    if (!dialog) return nullptr;
    if (params) dialog->setParams(params);
    // Set before addChild, so that a dialog opened while this one enters stays the top instead of
    // being overwritten.
    top = dialog;
    scene->addChild(dialog, kDialogZOrder);
    return dialog;
}

void DialogMgr::show(eng::Node* dialog) {
    if (!dialog) return;
    verifyCurrentScene();
    if (!scene) return;
    top = dialog;
    scene->addChild(dialog, kDialogZOrder);
}

bool DialogMgr::close(eng::Node* dialog) {
    if (!dialog) return false;
    forgetStaleTop();
    // Reads the name through top, which is why forgetStaleTop has to run first.
    if (top && top->getName() == dialog->getName()) top = nullptr;
    dialog->removeFromParent();
    return true;
}

bool DialogMgr::closeTop() {
    forgetStaleTop();
    if (!top) return false;
    // close takes the pointer by value, so clearing top inside it does not lose the dialog to
    // remove.
    close(top);
    return true;
}

eng::Node* DialogMgr::getTop() {
    forgetStaleTop();
    return top;
}

void DialogMgr::resetForTests() {
    scene = nullptr;
    top = nullptr;
}
