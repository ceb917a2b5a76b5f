// What the input listener costs per hook event: time and heap allocations of
// InputListener::handle() for pointer moves (the desktop's busiest event) and
// for key presses and releases, fed by a hook that names keys as X11 does.
// Prints figures; asserts nothing.

#include "LinuxNamingHook.h"
#include "app/InputListener.h"
#include "core/bus/HostBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <atomic>
#include <cstddef>
#include <new>
#include <thread>

namespace {

// Per thread: each figure counts what the measuring thread allocates.
thread_local unsigned long long g_allocations = 0;

} // namespace

// Every heap allocation of the process is counted: operator new here, and
// malloc (QString and QByteArray allocate with it, not with new) by taking
// the place of glibc's entry points.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
    ++g_allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++g_allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    ++g_allocations;
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}

using namespace tovik;

namespace {

struct Figures {
    double nsPerEvent = 0;
    double allocationsPerEvent = 0;
};

// Calls make(i) and handles the result `count` times.
template <typename Make> Figures measure(InputListener& listener, long count, Make make) {
    const unsigned long long before = g_allocations;
    QElapsedTimer clock;
    clock.start();
    for (long i = 0; i < count; ++i)
        listener.handle(make(i));
    const double ns = double(clock.nsecsElapsed());
    return {ns / double(count), double(g_allocations - before) / double(count)};
}

HookEvent moveTo(long i) {
    HookEvent e;
    e.kind = HookEvent::Kind::PointerMove;
    e.x = double(i % 3840);
    e.y = double(i % 1080);
    return e;
}

// Presses and releases in turn, over the letter keys of the top row (X11
// keycodes 24 to 33: KeyQ to KeyP).
HookEvent keyStroke(long i) {
    HookEvent e;
    e.kind = i % 2 ? HookEvent::Kind::KeyRelease : HookEvent::Kind::KeyPress;
    e.keycode = 24 + unsigned(i / 2 % 10);
    return e;
}

void print(QTextStream& out, const char* what, const Figures& f) {
    out << QStringLiteral("%1 %2 ns/event  %3 allocations/event\n")
               .arg(QLatin1String(what), -44)
               .arg(f.nsPerEvent, 8, 'f', 1)
               .arg(f.allocationsPerEvent, 6, 'f', 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    constexpr long kMoves = 20'000'000;
    constexpr long kKeys = 2'000'000;
    constexpr long kPostedKeys = 1'000'000;

    HostBus bus;
    QObject page; // one listener per input event, as a page registers them
    unsigned long long delivered = 0;
    for (const char* event : {"key-press", "key-release", "mouse-click"})
        bus.listenApp(QString::fromLatin1(event), &page,
                      [&delivered](const Json&) { ++delivered; });
    InputListener listener(bus, std::make_unique<LinuxNamingHook>());

    // Warm up: first-use allocations (category lookups, static strings).
    measure(listener, 1000, moveTo);
    measure(listener, 1000, keyStroke);

    out << "input listener cost per hook event (goal: pointer move < 100 ns, 0 allocations)\n";
    print(out, "pointer move", measure(listener, kMoves, moveTo));
    print(out, "key press/release, delivered on this thread", measure(listener, kKeys, keyStroke));

    // As in the program: handle() on a listener thread while the main loop
    // delivers what it posts. The figure is the listener thread's own cost.
    delivered = 0;
    Figures posted;
    std::thread hookThread([&] {
        posted = measure(listener, kPostedKeys, keyStroke);
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    hookThread.join();
    print(out, "key press/release, posted from a thread", posted);
    out << QStringLiteral("(%1 of %2 posted events delivered by the main loop)\n")
               .arg(delivered)
               .arg(kPostedKeys);
    return 0;
}
