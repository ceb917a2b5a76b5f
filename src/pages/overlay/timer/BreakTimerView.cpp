#include "BreakTimerView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <numbers>

namespace tovik {
namespace {

const QColor kDim(0, 0, 0, 170);
// The follower's window is opaque: the dimmed desktop's colour, about.
const QColor kFollowerBackground(11, 32, 53);
const QColor kClock(255, 255, 255);
// A paused clock is dimmer, that the pause shows from afar.
constexpr double kPausedOpacity = 0.55;
// At zero the clock breathes between full and this, once per period.
constexpr double kPulseLowest = 0.45;
constexpr int kPulsePeriodMs = 2000;
constexpr int kPulseFrameMs = 40;
// The time of day is looked at again at least this often.
constexpr int kIdleTickMs = 1000;

// The locale's short time, without seconds where it has them ("C"): the
// line changes once a minute.
QString timeOfDay(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]?s+")));
    return locale.toString(QTime::currentTime(), format.trimmed());
}

} // namespace

BreakTimerView::BreakTimerView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    m_clock.start();
    m_tick.setSingleShot(true);
    connect(&m_tick, &QTimer::timeout, this, &BreakTimerView::tick);
    relayout();
    // Over a board it shows only while it runs; a window of its own shows it
    // with the window.
    if (parent)
        hide();
}

void BreakTimerView::start(int minutes) {
    m_countdown.start(minutes, nowMs());
    m_running = true;
    m_timeOfDay = timeOfDay(m_locale);
    // Where the page stacked it: over the sheet, under the effects and the bubble.
    show();
    setFocus();
    update();
    scheduleTick();
}

QString BreakTimerView::clockText() const { return m_countdown.text(nowMs()); }

BreakTimerState BreakTimerView::state() const {
    return BreakTimerState{m_running, m_countdown.isPaused(),
                           double(m_countdown.remainingMs(nowMs()))};
}

void BreakTimerView::setFollower() {
    m_follower = true;
    m_countdown.follow(0, true, nowMs());
    m_timeOfDay = timeOfDay(m_locale);
    scheduleTick();
}

void BreakTimerView::follow(const BreakTimerState& state) {
    m_running = state.running;
    m_countdown.follow(std::int64_t(state.remainingMs), state.paused || !state.running, nowMs());
    update();
    scheduleTick();
}

void BreakTimerView::end() {
    m_running = false;
    m_tick.stop();
    hide();
    emit ended();
}

namespace {

// Up and Down add or remove a minute, Space pauses, Escape ends.
QString steerOfKey(int key) {
    switch (key) {
    case Qt::Key_Up: return QStringLiteral("more");
    case Qt::Key_Down: return QStringLiteral("less");
    case Qt::Key_Space: return QStringLiteral("pause");
    case Qt::Key_Escape: return QStringLiteral("end");
    default: return {};
    }
}

} // namespace

void BreakTimerView::keyPressEvent(QKeyEvent* event) {
    const QString key = steerOfKey(event->key());
    if (key.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_follower)
        emit steerAsked(key);
    else
        steer(key);
}

void BreakTimerView::steer(const QString& key) {
    if (m_follower || !m_running)
        return;
    const std::int64_t now = nowMs();
    if (key == QLatin1String("more"))
        m_countdown.addMinutes(1, now);
    else if (key == QLatin1String("less"))
        m_countdown.addMinutes(-1, now);
    else if (key == QLatin1String("pause"))
        m_countdown.togglePause(now);
    else if (key == QLatin1String("end"))
        return end();
    else
        return;
    update();
    scheduleTick();
    emit adjusted();
}

void BreakTimerView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit clicked();
}

void BreakTimerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void BreakTimerView::relayout() {
    m_layout = layoutClock(size(), clockBaseFont());
    const QRect clock = m_layout.clockRect.toAlignedRect();
    m_clockArea = QFontMetrics(m_layout.clockFont)
                      .boundingRect(clock, Qt::AlignCenter, QLatin1String(kWidestClockText))
                      .marginsAdded(QMargins(8, 8, 8, 8)) & clock;
    m_clockImageText.clear();
}

void BreakTimerView::tick() {
    const QString shownTime = timeOfDay(m_locale);
    if (shownTime != m_timeOfDay) {
        m_timeOfDay = shownTime;
        update(m_layout.timeOfDayRect.toAlignedRect());
    }
    update(m_clockArea);
    if (const QString shown = clockText(); shown != m_shownText) {
        m_shownText = shown;
        emit secondPassed();
    }
    scheduleTick();
}

// Only when something shown changes: the next second, a frame of the pulse,
// or the time of day.
void BreakTimerView::scheduleTick() {
    if (!m_running && !m_follower)
        return;
    const std::int64_t now = nowMs();
    if (m_running && m_countdown.reachedZero(now)) {
        m_tick.start(kPulseFrameMs);
        return;
    }
    const std::int64_t next = m_countdown.msUntilNextChange(now);
    m_tick.start(next > 0 ? int(std::min<std::int64_t>(next, kIdleTickMs)) : kIdleTickMs);
}

double BreakTimerView::clockOpacity() const {
    const std::int64_t now = nowMs();
    if (m_running && m_countdown.reachedZero(now)) {
        const double phase = double(now % kPulsePeriodMs) / kPulsePeriodMs;
        const double wave = (1 + std::cos(2 * std::numbers::pi * phase)) / 2;
        return kPulseLowest + (1 - kPulseLowest) * wave;
    }
    return m_countdown.isPaused() ? kPausedOpacity : 1.0;
}

const QImage& BreakTimerView::clockImage() {
    const QString text = clockText();
    if (text == m_clockImageText && !m_clockImage.isNull())
        return m_clockImage;
    m_clockImageText = text;
    m_clockImage = QImage(m_clockArea.size() * devicePixelRatioF(),
                          QImage::Format_ARGB32_Premultiplied);
    m_clockImage.setDevicePixelRatio(devicePixelRatioF());
    m_clockImage.fill(Qt::transparent);
    QPainter p(&m_clockImage);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(kClock);
    p.setFont(m_layout.clockFont);
    p.drawText(QRect(QPoint(), m_clockArea.size()), Qt::AlignCenter, text);
    return m_clockImage;
}

void BreakTimerView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(event->rect(), m_follower ? kFollowerBackground : kDim);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (event->rect().intersects(m_clockArea)) {
        p.setOpacity(clockOpacity());
        p.drawImage(m_clockArea.topLeft(), clockImage());
        p.setOpacity(1);
    }
    if (event->rect().intersects(m_layout.timeOfDayRect.toAlignedRect())) {
        QColor small = kClock;
        small.setAlphaF(0.8f);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(small);
        p.setFont(m_layout.timeOfDayFont);
        p.drawText(m_layout.timeOfDayRect, Qt::AlignCenter, m_timeOfDay);
    }
}

} // namespace tovik
