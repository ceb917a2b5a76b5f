#pragma once
// The break timer on a board: the screen dimmed, a large clock counting
// down, the time of day small beneath it. Up and Down add or remove a
// minute, Space pauses and resumes, Escape ends. At zero the clock shows
// "0:00" and pulses gently until the timer is ended.
//
// The view only draws and hears keys; the page gives it the keyboard and
// the clicks while it shows.

#include "BreakCountdown.h"
#include "ClockLayout.h"

#include "core/bus/HostMessages.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QTimer>
#include <QWidget>

namespace tovik {

class BreakTimerView : public QWidget {
    Q_OBJECT
public:
    explicit BreakTimerView(QWidget* parent = nullptr);

    // Shows the view counting down from `minutes`, or starts it afresh.
    void start(int minutes);
    // What the view shows now, for another window to follow.
    BreakTimerState state() const;
    // A view that only follows another's state: on an opaque background,
    // shown whether a timer runs or not (a stopped one shows dimmed, as when
    // paused). Its keys go to the timer it follows (steerAsked).
    void setFollower();
    void follow(const BreakTimerState& state);
    bool isRunning() const { return m_running; }
    QString clockText() const;
    bool isPaused() const { return m_countdown.isPaused(); }
    // What a key of the Timer window does here, as the key itself would:
    // "more", "less", "pause", "end" (BreakTimerSteer).
    void steer(const QString& key);

    // The time of day in the page's language.
    void setLocale(const QLocale& locale) { m_locale = locale; }

signals:
    // A key changed the countdown: a minute more or less, a pause.
    void adjusted();
    // The shown seconds changed as time went by.
    void secondPassed();
    // Escape: the view has hidden itself.
    void ended();
    // A click on the view: the keyboard may have gone to a window elsewhere.
    void clicked();
    // A follower's key for the timer it follows (BreakTimerSteer's names).
    void steerAsked(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int64_t nowMs() const { return m_clock.elapsed(); }
    void end();
    void tick();
    void scheduleTick();
    double clockOpacity() const;
    // The clock's digits drawn once per text: the pulse only blends them.
    const QImage& clockImage();
    void relayout();

    BreakCountdown m_countdown;
    QElapsedTimer m_clock;
    QTimer m_tick;
    ClockLayout m_layout;
    QRect m_clockArea; // where the widest clock text lies: what a tick repaints
    QImage m_clockImage;
    QString m_clockImageText;
    QLocale m_locale;
    QString m_timeOfDay;
    QString m_shownText; // as last ticked
    bool m_running = false;
    bool m_follower = false;
};

} // namespace tovik
