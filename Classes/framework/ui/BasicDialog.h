// The base of every dialog: the darkening mask, the opening timeline "get" and the opener's parameters.
#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "framework/ui/BasicLayer.h"

class BasicDialog : public BasicLayer {
public:
    BasicDialog() = default;
    ~BasicDialog() override;

    /// Set by whoever opens the dialog, before it enters the scene; its meaning belongs to each dialog.
    virtual void setParams(void* p) { params = p; }
    virtual void* getParams() { return params; }

    /// Binds the layout centred, puts a fresh mask behind it and fades it in to 153 over 1/6 s, and plays
    /// the file's timeline "get" once. Without a layout or a timeline there is nothing to play.
    void bindNodeCsb(const std::string& file) override;
    /// Tells the dialog manager it is gone, so that it never remembers a dialog off the scene.
    void onExit() override;

    /// DialogMgr::show(this) and DialogMgr::close(this).
    void show();
    bool close();

    eng::ActionTimeline* getTimeline() const { return timeline.get(); }
    eng::Scale9Sprite* getMask() const { return mask; }

protected:
    eng::RefPtr<eng::ActionTimeline> timeline;
    void* params = nullptr;
    eng::Scale9Sprite* mask = nullptr;
};
