// Resident memory of a burst of keys that arrives while the main thread is
// stalled: the listener thread handles 20,000 keystrokes (press and release)
// while the main thread blocks, then the main loop delivers what was kept.
// Prints VmRSS before, during the stall and after delivery; asserts nothing.

#include "LinuxNamingHook.h"
#include "app/InputListener.h"
#include "core/bus/HostBus.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <thread>

using namespace tovik;

namespace {

double rssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Presses and releases in turn, over the letter keys of the top row.
HookEvent keyStroke(long i) {
    HookEvent e;
    e.kind = i % 2 ? HookEvent::Kind::KeyRelease : HookEvent::Kind::KeyPress;
    e.keycode = 24 + unsigned(i / 2 % 10);
    return e;
}

void burst(InputListener& listener, long keystrokes) {
    std::thread hookThread([&] {
        for (long i = 0; i < 2 * keystrokes; ++i)
            listener.handle(keyStroke(i));
    });
    hookThread.join(); // the stall: the main loop runs only afterwards
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr long kKeystrokes = 20'000;

    HostBus bus;
    QObject page; // one listener per input event, as a page registers them
    long delivered = 0, lost = 0;
    for (const char* event : {"key-press", "key-release", "mouse-click"})
        bus.listenApp(QString::fromLatin1(event), &page, [&delivered](const Json&) { ++delivered; });
    bus.listenApp(QStringLiteral("input-lost"), &page, [&lost](const Json&) { ++lost; });
    InputListener listener(bus, std::make_unique<LinuxNamingHook>());

    // Warm up: first-use allocations, thread start-up, the queue's slots.
    burst(listener, 2'000);
    QCoreApplication::processEvents();
    delivered = lost = 0;

    const double before = rssMb();
    burst(listener, kKeystrokes);
    const double stalled = rssMb();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    const double after = rssMb();

    out << QStringLiteral("%1 keystrokes (%2 events) while the main thread is stalled\n")
               .arg(kKeystrokes)
               .arg(2 * kKeystrokes);
    out << QStringLiteral("RSS before %1 MB, stalled %2 MB, after delivery %3 MB (%4%5 MB)\n")
               .arg(before, 0, 'f', 1)
               .arg(stalled, 0, 'f', 1)
               .arg(after, 0, 'f', 1)
               .arg(after >= before ? "+" : "")
               .arg(after - before, 0, 'f', 1);
    out << QStringLiteral("delivered %1 input events and %2 \"input-lost\"\n")
               .arg(delivered)
               .arg(lost);
    return 0;
}
