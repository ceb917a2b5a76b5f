#pragma once
// The privacy permissions a platform asks the user for before the input hook
// may listen and the sheet's pictures may show the desktop (macOS:
// Accessibility, Input Monitoring, Screen Recording). Platforms that need
// none have no such service.

#include <memory>

namespace tovik {

class PermissionService {
public:
    virtual ~PermissionService() = default;

    virtual bool accessibilityGranted() = 0;
    // Shows the system's prompt when not granted.
    virtual void requestAccessibility() = 0;
    virtual bool inputMonitoringGranted() = 0;
    // Asks the system, or opens the system's settings pane after a refusal.
    virtual void requestInputMonitoring() = 0;
    // Without it the desktop's picture holds the wallpaper and no window.
    virtual bool screenRecordingGranted() = 0;
    // Asks the system (its prompt the first time), or opens the Screen Recording pane.
    virtual void requestScreenRecording() = 0;
};

namespace native {

// This platform's permission service, or null when it needs none.
std::unique_ptr<PermissionService> createPermissionService();

} // namespace native
} // namespace tovik
