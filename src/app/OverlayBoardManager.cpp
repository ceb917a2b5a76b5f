#include "app/OverlayBoardManager.h"

#include "app/RefreshPassLog.h"
#include "core/BoardLabel.h"
#include "core/Conversions.h"
#include "core/Logging.h"
#include "core/bus/HostBus.h"

#include <algorithm>
#include <optional>

namespace tovik {
namespace {

const QString kBoardPage = QStringLiteral("/motion-board.html");

QSize toQSize(std::uint32_t width, std::uint32_t height) {
    // QSize holds ints; a monitor never comes near 2^31 pixels, but clamp anyway.
    constexpr std::uint32_t maxInt = std::uint32_t(std::numeric_limits<int>::max());
    return QSize(int(std::min(width, maxInt)), int(std::min(height, maxInt)));
}

// Where a board is, as its window reports it; read before and after a reset
// rather than compared with the target, which a window host may round.
struct Placement {
    std::optional<QPoint> position;
    std::optional<QSize> size;
    bool operator==(const Placement&) const = default;
};

Placement placementOf(const HostWindow& board) {
    const Result<QPoint> position = board.outerPosition();
    const Result<QSize> size = board.innerSize();
    return {position ? std::optional(position.value()) : std::nullopt,
            size ? std::optional(size.value()) : std::nullopt};
}

} // namespace

OverlayBoardManager::OverlayBoardManager(WindowHost& windows, HostBus& bus,
                                         ResetOffset resetOffsetPoints)
    : m_windows(windows), m_bus(bus), m_resetOffsetPoints(std::move(resetOffsetPoints)) {}

OverlayBoardManager::OverlayBoardManager(WindowHost& windows, HostBus& bus,
                                         double resetOffsetPoints)
    : OverlayBoardManager(windows, bus, [resetOffsetPoints](const Monitor&) {
          return resetOffsetPoints;
      }) {}

QPoint OverlayBoardManager::resetPosition(const Monitor& monitor) const {
    const std::int32_t offset =
        saturatingToInt32(monitor.scaleFactor * m_resetOffsetPoints(monitor));
    return QPoint(monitor.x, wrappingAdd(monitor.y, offset));
}

QSize OverlayBoardManager::boardSize(const Monitor& monitor) {
    return toQSize(monitor.width, monitor.height);
}

Status OverlayBoardManager::createMotionBoards() {
    const auto monitors = m_windows.monitors();
    if (!monitors)
        return monitors.status();
    for (std::size_t n = 0; n < monitors.value().size(); ++n) {
        if (Status created = createMotionBoard(n, monitors.value()[n]); !created)
            return created;
    }
    return Status::ok();
}

Status OverlayBoardManager::createMotionBoard(std::uint64_t n, const Monitor& monitor) {
    qCInfo(lcBoards).noquote()
        << QStringLiteral("Creating window for monitor %1: position=PhysicalPosition { x: %2, "
                          "y: %3 }, size=PhysicalSize { width: %4, height: %5 }")
               .arg(n)
               .arg(monitor.x)
               .arg(monitor.y)
               .arg(monitor.width)
               .arg(monitor.height);

    WindowAttributes attributes;
    attributes.kind = WindowAttributes::Kind::Board;
    attributes.label = boardLabel(n);
    attributes.page = kBoardPage;
    attributes.title = QStringLiteral("Motion Board %1").arg(n);
    attributes.innerSizeLogical = QSizeF(800, 600);
    attributes.resizable = false;
    attributes.visible = false;
    attributes.transparent = true;
    attributes.decorations = true;
    attributes.alwaysOnTop = true;

    const auto created = m_windows.createWindow(attributes);
    if (!created)
        return created.status();
    HostWindow* board = created.value();

    if (Status s = board->setOuterPosition(QPoint(monitor.x, monitor.y)); !s)
        return s;
    if (Status s = board->setDecorations(false); !s)
        return s;
    if (Status s = board->setInnerSize(boardSize(monitor)); !s)
        return s;
    (void)board->clearNativeBackground(); // skipped silently where not available
    if (Status s = board->show(); !s)
        return s;

    qCInfo(lcBoards).noquote()
        << QStringLiteral("Window %1 created successfully").arg(attributes.label);
    return Status::ok();
}

Status OverlayBoardManager::refreshMotionBoards(bool emitEvent) {
    // A pass asked for with the event is reported in full, as is one that fails.
    RefreshPassLog log(emitEvent);
    log.line(QStringLiteral("Refreshing motion boards..."));
    if (emitEvent)
        m_bus.emitEvent(EventTarget::all(), events::refreshMonitors, nullptr);

    const auto monitorList = m_windows.monitors();
    if (!monitorList) {
        log.changing();
        return monitorList.status();
    }
    const std::vector<Monitor>& monitors = monitorList.value();

    std::vector<QString> existing;
    for (const QString& label : m_windows.windowLabels()) {
        if (label.startsWith(kBoardLabelPrefix))
            existing.push_back(label);
    }
    log.line(QStringLiteral("Found %1 monitors and %2 existing windows")
                 .arg(monitors.size())
                 .arg(existing.size()));

    for (const QString& label : existing) {
        const auto number = boardNumber(label);
        if (!number || *number < monitors.size())
            continue;
        log.changing();
        log.line(QStringLiteral("Closing extra window: %1").arg(label));
        if (HostWindow* board = m_windows.window(label))
            board->close();
    }

    for (std::size_t n = 0; n < monitors.size(); ++n) {
        const Monitor& monitor = monitors[n];
        const QString label = boardLabel(n);
        if (std::find(existing.begin(), existing.end(), label) != existing.end()) {
            log.line(QStringLiteral("Window %1 already exists").arg(label));
            if (HostWindow* board = m_windows.window(label)) {
                log.line(QStringLiteral("Resetting window %1 position and size").arg(label));
                const Placement before = placementOf(*board);
                // A refused reset leaves the board where it is; the next
                // pass tries again.
                (void)board->setOuterPosition(resetPosition(monitor));
                (void)board->setInnerSize(boardSize(monitor));
                if (placementOf(*board) != before)
                    log.changing();
            }
            continue;
        }
        log.changing();
        log.line(QStringLiteral("Creating missing window: %1").arg(label));
        if (Status created = createMotionBoard(n, monitor); !created)
            return created;
    }

    log.line(QStringLiteral("Motion boards refresh completed"));
    return Status::ok();
}

} // namespace tovik
