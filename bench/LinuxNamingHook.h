#pragma once
// A hook that is never installed: a bench calls InputListener::handle()
// itself, and keys are named as on X11.

#include "core/keys/LinuxKeyNames.h"
#include "platform/InputHook.h"

namespace tovik {

class LinuxNamingHook : public InputHook {
public:
    Status run(const Callback&) override { return Status::ok(); }
    void stop() override {}
    QString keyName(unsigned keycode) const override { return linuxKeyName(keycode); }
};

} // namespace tovik
