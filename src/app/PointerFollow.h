#pragma once
// Carries the pointer's motion to the boards while they highlight it or
// place the key echo beside it.
//
// The input listener only stores each motion (one atomic pair, as for
// every other use of the position); nothing of that hot path changes. While
// the stored mouse settings ask for a halo or the spotlight, or the keyboard
// settings for the echo beside the pointer (and the echo is on), a timer here
// samples the stored position once a frame of the primary screen and sends
// "pointer-move" to every window when it moved since the last one sent. With
// neither asked for the timer is stopped and nothing is sent. Until the
// pointer has moved from where the stored position starts (0,0), nothing is
// sent either: the boards show no halo, and the spotlight veils them whole.

#include "core/PointerSampler.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace tovik {

class HostBus;
class SettingsModel;
class StoreService;
struct KeyboardSettings;
struct MouseSettings;

class PointerFollow : public QObject {
    Q_OBJECT
public:
    using PositionSource = std::function<PointerSample()>;

    // Follows the stored mouse and keyboard settings and every update of
    // them after; `position` reads the pointer (by default the position the
    // input listener stored last).
    PointerFollow(HostBus& bus, StoreService& stores, PositionSource position = {});
    ~PointerFollow() override;

    // Whether a highlight or the echo beside the pointer is on, and so the
    // frame timer running.
    bool isFollowing() const { return m_frame.isActive(); }
    // The next frame sends the position even if it has not moved: for
    // boards created since it was last sent.
    void resend() { m_sampler.reset(); }

private:
    void follow(const MouseSettings& mouse);
    void follow(const KeyboardSettings& keyboard);
    void followIfAsked();
    void sample();

    HostBus& m_bus;
    PositionSource m_position;
    std::unique_ptr<SettingsModel> m_settings;
    PointerSampler m_sampler;
    bool m_positionKnown = false; // the pointer has been anywhere but 0,0
    bool m_highlightOn = false;
    bool m_echoBesidePointer = false;
    QTimer m_frame;
};

} // namespace tovik
