#include "app/PrivacyGuard.h"

#include "platform/PrivacyWatch.h"

namespace tovik {
namespace {

constexpr unsigned bit(PrivacyGuard::Source source) { return static_cast<unsigned>(source); }

// The sources that hide the mouse buttons' echo as well as the keys.
constexpr unsigned kHideButtons = bit(PrivacyGuard::Source::ScreenLocked) |
                                  bit(PrivacyGuard::Source::Paused) |
                                  bit(PrivacyGuard::Source::ExcludedApp);

} // namespace

PrivacyGuard::PrivacyGuard(std::function<void()> engaged) : m_engaged(std::move(engaged)) {}

void PrivacyGuard::setEngagedHandler(std::function<void()> engaged) {
    m_engaged = std::move(engaged);
}

void PrivacyGuard::setChangedHandler(std::function<void()> changed) {
    m_changed = std::move(changed);
}

bool PrivacyGuard::hides(unsigned sources, Echo echo) {
    return echo == Echo::Key ? sources != 0 : (sources & kHideButtons) != 0;
}

bool PrivacyGuard::hides(Echo echo) const {
    return hides(m_sources.load(std::memory_order_acquire), echo);
}

bool PrivacyGuard::hides(Echo echo, Source besides) const {
    return hides(m_sources.load(std::memory_order_acquire) & ~bit(besides), echo);
}

bool PrivacyGuard::isActive(Source source) const {
    return (m_sources.load(std::memory_order_acquire) & bit(source)) != 0;
}

void PrivacyGuard::set(Source source, bool active) {
    const unsigned before = m_sources.load(std::memory_order_acquire);
    const unsigned after = active ? before | bit(source) : before & ~bit(source);
    if (after == before)
        return;
    m_sources.store(after, std::memory_order_release);
    const bool newlyHidden = (hides(after, Echo::Key) && !hides(before, Echo::Key)) ||
                             (hides(after, Echo::Button) && !hides(before, Echo::Button));
    if (newlyHidden && m_engaged)
        m_engaged();
    // A moment of doubt is nobody's business but the input listener's.
    if (m_changed && source != Source::Unsure)
        m_changed();
}

void PrivacyGuard::follow(PrivacyWatch& watch, Source source) {
    watch.setUnsureHandler([this](bool unsure) { set(Source::Unsure, unsure); });
    watch.start([this, source](bool active) { set(source, active); });
}

} // namespace tovik
