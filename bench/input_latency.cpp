// Delay from a key press on the X server to its "key-press" event on the
// main thread: the real X11 input hook and InputListener, a bus listener on
// the main loop, and key presses injected with XTest on a connection of their
// own, one every few milliseconds. Prints p50 / p99 / max; asserts nothing.
//
// The keys go to a small window of the bench's own that takes the focus, like
// the application a presenter types into. Two runs: while that window takes
// the keys, and while it ignores them. The X server holds recorded input for
// a listen-only hook until it has some other output to send (or 1 KB of
// recorded input), so the second run shows what happens when no client of
// the desktop takes the keys.
//
// Runs on $DISPLAY; bench/input_latency.py provides a private desktop.
//
// The listener asks the terminal prompt check before each key press, as in
// the application; "without-prompt-check" leaves it out, to compare.
//
//     input_latency [presses per run] [without-prompt-check]     (default 1000)

#include "app/InputListener.h"
#include "core/bus/HostBus.h"
#include "platform/InputHook.h"
#include "platform/Services.h"
#include "platform/TerminalPrompt.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

// Xlib last: its macros (Status, KeyPress, None, ...) clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tovik;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr auto kSpacing = milliseconds(2); // between a press, its release and the next press
constexpr auto kWarmUpTimeout = std::chrono::seconds(10);
constexpr auto kLastArrivals = milliseconds(500); // wait for stragglers after the last press

// One timed run: when each press was injected, and how long each took to arrive.
struct Run {
    const char* what;
    long keyEventMask;
    std::vector<std::atomic<Clock::rep>> sentAt;
    std::vector<double> delayUs;
    std::atomic<int> arrived{0};

    Run(const char* w, long mask, int presses)
        : what(w), keyEventMask(mask), sentAt(size_t(presses)) {
        delayUs.reserve(size_t(presses));
    }
};

// The bench's own window and the XTest connection that types into it. Used
// by the injecting thread only, once set up.
class Typist {
public:
    bool open() {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return false;
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
            return false;
        m_timedKey = XKeysymToKeycode(m_display, XK_Pause);
        m_warmUpKey = XKeysymToKeycode(m_display, XK_F12);
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 240, 120, 0,
                                       0, 0xffffff);
        XStoreName(m_display, m_window, "input latency");
        XSelectInput(m_display, m_window, ExposureMask);
        XMapWindow(m_display, m_window);
        // Viewable (exposed) before it can take the focus.
        for (XEvent e; XWindowEvent(m_display, m_window, ExposureMask, &e), e.type != Expose;) {
        }
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        return true;
    }
    ~Typist() {
        if (m_display)
            XCloseDisplay(m_display);
    }

    void takeKeys(long mask) {
        XSelectInput(m_display, m_window, ExposureMask | mask);
        XSync(m_display, False);
    }
    void tap(bool timedKey) {
        const unsigned code = timedKey ? m_timedKey : m_warmUpKey;
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XFlush(m_display);
        std::this_thread::sleep_for(kSpacing);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XFlush(m_display);
        // Read what the window got, so that its queue stays short.
        while (XPending(m_display) > 0) {
            XEvent e;
            XNextEvent(m_display, &e);
        }
    }

private:
    Display* m_display = nullptr;
    Window m_window = 0;
    unsigned m_timedKey = 0;
    unsigned m_warmUpKey = 0;
};

double percentile(const std::vector<double>& sorted, double p) {
    return sorted[size_t(p * double(sorted.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    Typist typist;
    if (!typist.open()) {
        err << "cannot type on the display \"" << qEnvironmentVariable("DISPLAY")
            << "\" (no display, or no XTEST extension)\n";
        return 1;
    }

    Run runs[] = {{"focused window takes the keys", KeyPressMask | KeyReleaseMask, presses},
                  {"focused window ignores the keys", NoEventMask, presses}};
    std::atomic<Run*> timing{nullptr};
    std::atomic<int> warmUpArrivals{0};

    HostBus bus;
    QObject page;
    bus.listenApp(QStringLiteral("key-press"), &page, [&](const Json& payload) {
        const Clock::time_point now = Clock::now();
        Run* run = timing.load();
        if (payload.value("key", "") != "Pause" || !run) {
            ++warmUpArrivals;
            return;
        }
        const int n = run->arrived++;
        if (n < presses)
            run->delayUs.push_back(
                std::chrono::duration<double, std::micro>(
                    now - Clock::time_point(Clock::duration(run->sentAt[size_t(n)])))
                    .count());
    });
    InputListener listener(bus, native::createInputHook());
    const bool promptCheck = !(argc > 2 && qstrcmp(argv[2], "without-prompt-check") == 0);
    if (promptCheck)
        listener.setPromptCheck(native::createTerminalPromptCheck(), [](bool) {});
    listener.start();

    bool hookSilent = false;
    std::thread injecting([&] {
        // The hook installs itself asynchronously: tap until a tap arrives.
        typist.takeKeys(KeyPressMask | KeyReleaseMask);
        const Clock::time_point giveUp = Clock::now() + kWarmUpTimeout;
        while (warmUpArrivals == 0 && !hookSilent) {
            typist.tap(false);
            std::this_thread::sleep_for(milliseconds(50));
            hookSilent = Clock::now() > giveUp;
        }
        for (Run& run : runs) {
            if (hookSilent)
                break;
            typist.takeKeys(run.keyEventMask);
            timing = &run;
            for (int i = 0; i < presses; ++i) {
                run.sentAt[size_t(i)] = Clock::now().time_since_epoch().count();
                typist.tap(true);
                std::this_thread::sleep_for(kSpacing);
            }
            std::this_thread::sleep_for(kLastArrivals);
        }
        timing = nullptr;
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    injecting.join();

    if (hookSilent) {
        err << "no key press arrived within 10 s on \"" << qEnvironmentVariable("DISPLAY")
            << "\"\n";
        return 1;
    }
    out << "key press on the X server -> \"key-press\" on the main thread, " << presses
        << " presses " << (kSpacing * 2).count() << " ms apart, "
        << (promptCheck ? "with" : "without") << " the terminal prompt check (goal: p99 < 1 ms)\n";
    for (Run& run : runs) {
        std::sort(run.delayUs.begin(), run.delayUs.end());
        out << QStringLiteral("%1  ").arg(QLatin1String(run.what), -33);
        if (run.delayUs.empty()) {
            out << "none arrived\n";
            continue;
        }
        out << QStringLiteral("p50 %1 us  p99 %2 us  max %3 us  (%4 of %5 arrived)\n")
                   .arg(percentile(run.delayUs, 0.50), 6, 'f', 0)
                   .arg(percentile(run.delayUs, 0.99), 6, 'f', 0)
                   .arg(run.delayUs.back(), 6, 'f', 0)
                   .arg(run.delayUs.size())
                   .arg(presses);
    }
    return 0;
}
