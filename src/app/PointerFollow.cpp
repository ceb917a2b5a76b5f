#include "app/PointerFollow.h"

#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/InputEvents.h"
#include "pages/overlay/FrameInterval.h"
#include "pages/shared/Settings.h"
#include "pages/shared/SettingsModel.h"

#include <QGuiApplication>

namespace tovik {
namespace {

PointerSample lastHookPosition() {
    return MOUSE_POSITION.load();
}

} // namespace

PointerFollow::PointerFollow(HostBus& bus, StoreService& stores, PositionSource position)
    : m_bus(bus), m_position(position ? std::move(position) : PositionSource(lastHookPosition)),
      m_settings(std::make_unique<SettingsModel>(bus, stores)) {
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &PointerFollow::sample);

    // A store that cannot be read leaves the highlight off and the echo in
    // its place, as by default.
    if (const Result<MouseSettings> mouse = m_settings->section<MouseSettings>())
        follow(mouse.value());
    if (const Result<KeyboardSettings> keyboard = m_settings->section<KeyboardSettings>())
        follow(keyboard.value());
    connect(m_settings.get(), &SettingsModel::mouseChanged, this,
            [this](const MouseSettings& mouse) { follow(mouse); });
    connect(m_settings.get(), &SettingsModel::keyboardChanged, this,
            [this](const KeyboardSettings& keyboard) { follow(keyboard); });
}

PointerFollow::~PointerFollow() = default;

void PointerFollow::follow(const MouseSettings& mouse) {
    m_highlightOn = mouse.pointerHighlight != PointerHighlight::Off;
    followIfAsked();
}

void PointerFollow::follow(const KeyboardSettings& keyboard) {
    m_echoBesidePointer =
        keyboard.enableKeyboardEcho && keyboard.echoPosition == EchoPosition::Pointer;
    followIfAsked();
}

void PointerFollow::followIfAsked() {
    const bool on = m_highlightOn || m_echoBesidePointer;
    if (on == m_frame.isActive())
        return;
    if (!on) {
        m_frame.stop();
        return;
    }
    // Boards that were dark until now have not heard where the pointer is.
    m_sampler.reset();
    m_frame.start(frameIntervalMs(QGuiApplication::primaryScreen()));
    sample();
}

void PointerFollow::sample() {
    const PointerSample now = m_position();
    // The stored position starts at 0,0 before the hook has seen any motion:
    // no highlight in a corner the pointer may never have been in.
    if (!m_positionKnown && now == PointerSample{})
        return;
    m_positionKnown = true;
    if (const std::optional<PointerSample> moved = m_sampler.take(now))
        m_bus.emitEvent(EventTarget::all(), events::pointerMove, PointerEvent{moved->x, moved->y});
}

} // namespace tovik
