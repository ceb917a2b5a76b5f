#include "OverlayPage.h"

#include "BoardPicture.h"
#include "Notice.h"
#include "PageClicks.h"
#include "PageCoordinates.h"
#include "core/FixedTexts.h"
#include "echo/EchoBubble.h"
#include "echo/KeystrokeEcho.h"
#include "pointer/PointerHighlightLayer.h"
#include "pointer/PointerHighlighter.h"
#include "timer/BreakTimerView.h"
#include "effects/ClickEffectLayer.h"
#include "whiteboard/WhiteBoard.h"
#include "whiteboard/WhiteBoardToolBar.h"
#include "zoom/BoardZoom.h"
#include "zoom/StillZoom.h"

#include "core/DirectDrawing.h"
#include "core/Logging.h"
#include "core/PageWindow.h"
#include "core/PointerPosition.h"
#include "core/bus/HostBus.h"
#include "core/bus/HostMessages.h"
#include "core/bus/InputEvents.h"
#include "core/bus/ZoomMessages.h"
#include "pages/shared/BusStoreService.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace tovik {

OverlayPage::OverlayPage(PageWindow& window, HostBus& bus)
    : Page(window, bus), m_view(std::make_unique<QWidget>()),
      m_catalogue(std::make_unique<Catalogue>()), m_stores(std::make_unique<BusStoreService>(bus)),
      m_settings(std::make_unique<SettingsModel>(bus, *m_stores)) {
    // The page draws only its own marks; everywhere else the desktop shows.
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->setAttribute(Qt::WA_NoSystemBackground);

    m_system = choiceNamed<SystemType>(bus.invokeSync(commands::osType).valueOr(QString()));

    // Bottom to top: drawing sheet, pointer highlight, notice, break timer,
    // click effects, echo bubble.
    m_mainLayer = new QWidget(m_view.get());
    auto* layout = new QVBoxLayout(m_mainLayer);
    layout->setContentsMargins(0, 0, 0, 0);
    m_whiteBoard = new WhiteBoard(m_mainLayer);
    layout->addWidget(m_whiteBoard);
    m_mainLayer->hide();
    m_highlighter = new PointerHighlighter(m_view.get(), bus, window, m_system);
    m_notice = new Notice(m_view.get());
    m_breakTimer = new BreakTimerView(m_view.get());
    connect(m_breakTimer, &BreakTimerView::ended, this, &OverlayPage::endBreakTimer);
    connect(m_breakTimer, &BreakTimerView::adjusted, this, [this] {
        logBreakTimer("set to");
        reportBreakTimer();
    });
    connect(m_breakTimer, &BreakTimerView::secondPassed, this, &OverlayPage::reportBreakTimer);
    connect(m_breakTimer, &BreakTimerView::clicked, this,
            &OverlayPage::takeKeyboardForBreakTimer);
    m_effects = new ClickEffectLayer(m_view.get());
    m_view->installEventFilter(this); // keeps the main layer as large as the page
    m_clicks = new PageClicks(m_view.get());
    connect(m_clicks, &PageClicks::clicked, this, &OverlayPage::onPageClick);

    m_echo = std::make_unique<KeystrokeEcho>(
        m_view.get(),
        KeyLabelSource{m_system,
                       [this](const QString& key) { return m_catalogue->translate(key); },
                       LabelStyle::Names, [this] { return m_catalogue->language(); }});
    // The bubble's text is what the user types: a key name line, per board.
    // The effects go straight onto the window where the platform allows,
    // under the bubble wherever it shows.
    m_effects->drawDirectlyWith(window.directDrawing(), [this] {
        // A zoom drawn straight leaves Qt's store an older view to restore.
        if (m_zoom && m_zoom->view().drawsDirectly())
            return m_view->rect();
        const EchoBubble* bubble = m_echo->bubble();
        return bubble ? bubble->shownRect() : QRect();
    });
    m_echo->setTextObserver([this](const QString& text) {
        qCDebug(lcKeys).noquote()
            << QStringLiteral("[%1] Echo bubble: \"%2\"").arg(this->window().label(), text);
    });

    m_picture = std::make_unique<BoardPicture>(
        bus, window.label(), *m_view, *m_whiteBoard, *m_notice,
        QList<QWidget*>{m_whiteBoard->toolBar(), m_notice, m_effects});
    connect(m_whiteBoard, &WhiteBoard::pictureRequested, m_picture.get(), &BoardPicture::take);
    connect(m_whiteBoard, &WhiteBoard::leaveRequested, this, &OverlayPage::askToLeaveDrawing);
    makeZoom();

    readSettings();
    listenToHost();

    // A board starts click-through: it never takes focus or a click.
    if (window.setFocusable(false))
        (void)window.setIgnoreCursorEvents(m_clickThrough);

    m_keepVisible.setInterval(kKeepVisibleMs);
    connect(&m_keepVisible, &QTimer::timeout, this, &OverlayPage::keepVisible);
    m_keepVisible.start();
}

OverlayPage::~OverlayPage() = default;

QString OverlayPage::language() const { return m_catalogue->language(); }
QString OverlayPage::echoText() const { return m_echo->text(); }

bool OverlayPage::drawsNothing() const {
    // A layer with nothing to show is hidden, but for the click effects and
    // the bubble, which draw only while they run.
    const EchoBubble* bubble = m_echo->bubble();
    return m_mainLayer->isHidden() && m_zoom->view().isHidden() && m_notice->isHidden() &&
           m_breakTimer->isHidden() &&
           m_highlighter->layer().isHidden() && !m_effects->isAnimating() &&
           m_echo->text().isEmpty() && !(bubble && bubble->isAnimating());
}

void OverlayPage::readSettings() {
    const Result<Settings> settings = m_settings->settings();
    if (!settings) {
        qCWarning(lcOverlay).noquote() << "加载鼠标设置失败:" << settings.error();
        qCWarning(lcOverlay).noquote() << "加载键盘设置失败:" << settings.error();
        return;
    }
    setMouseSettings(settings.value().mouse);
    setKeyboardSettings(settings.value().keyboard);
    followDrawing(settings.value().drawing);
    // The stored language, so that labels and the drawing sheet do not fall
    // back to the default after a restart.
    if (const std::optional<QString>& language = settings.value().language;
        language && !language->isEmpty())
        setLanguage(*language);
}

// What the settings page stores reaches the board from the next click or key on.
void OverlayPage::followSettings() {
    SettingsModel* settings = m_settings.get();
    connect(settings, &SettingsModel::languageChanged, this, [this](const QString& language) {
        qCInfo(lcOverlay).noquote()
            << "Received language-updated event:" << toQString(Json(language.toStdString()));
        setLanguage(language);
    });
    connect(settings, &SettingsModel::mouseChanged, this,
            [this](const MouseSettings& mouse, const Json& stored) {
                qCInfo(lcOverlay).noquote()
                    << "Received mouse-settings-updated event:" << toQString(stored);
                setMouseSettings(mouse);
            });
    connect(settings, &SettingsModel::keyboardChanged, this,
            [this](const KeyboardSettings& keyboard, const Json& stored) {
                qCInfo(lcOverlay).noquote()
                    << "Received keyboard-settings-updated event:" << toQString(stored);
                setKeyboardSettings(keyboard);
            });
    connect(settings, &SettingsModel::drawingChanged, this,
            [this](const DrawingSettings& drawing, const Json&) { followDrawing(drawing); });
}

void OverlayPage::followDrawing(const DrawingSettings& drawing) {
    m_drawing = drawing;
    for (WhiteBoard* sheet : {m_whiteBoard, m_zoom->sheet()}) {
        if (sheet) {
            sheet->setDrawingShortcut(drawing.toggleShortcut);
            sheet->setZoomShortcut(drawing.zoomShortcut);
            sheet->setTimerShortcut(drawing.timerShortcut);
        }
    }
    m_zoom->setFactor(drawing.zoomFactor);
}

void OverlayPage::listenToHost() {
    HostBus& host = bus();
    const QString label = window().label();
    host.listenOnWindow(label, events::toggleCursorEvents, this,
                        [this](const Nothing&) { toggleMode(); });
    host.listenOnWindow(label, events::startBreakTimer, this,
                        [this](const Nothing&) { startBreakTimer(); });
    // From the Timer window; a board without a running timer does nothing.
    host.listenOnWindow(label, events::steerBreakTimer, this,
                        [this](const BreakTimerSteer& steer) { m_breakTimer->steer(steer.key); });
    host.listenOnWindow(label, events::mouseClick, this,
                        [this](const ClickEvent& click) { relayClick(click); });
    host.listenOnWindow(label, events::keyPress, this,
                        [this](const KeyEvent& key) { onKeyPress(key); });
    host.listenOnWindow(label, events::keyRelease, this,
                        [this](const KeyEvent& key) { onKeyRelease(key); });
    host.listenOnWindow(label, events::mouseWheel, this,
                        [this](const WheelEvent& wheel) { onWheel(wheel); });
    host.listenOnWindow(label, events::pointerMove, this, [this](const PointerEvent& pointer) {
        followPointer(pointer.x, pointer.y);
    });
    host.listenOnWindow(label, events::refreshMonitors, this, [this](const Json& payload) {
        qCInfo(lcOverlay).noquote() << "refresh-monitors event received:" << toQString(payload);
        m_echo->clear();
        // The picture shows a monitor that may have gone or moved.
        if (m_zoom->isZoomed())
            askToLeaveZoom();
    });
    host.listenOnWindow(label, events::zoomBoard, this,
                        [this](const ZoomSwitch& zoom) { followZoom(zoom); });
    // The hook lost track of the keyboard: whatever the bubble shows may be stuck.
    host.listenOnWindow(label, events::inputLost, this, [this](const Nothing&) { m_echo->clear(); });

    followSettings();
    logListenerSetUp();
}

void OverlayPage::logListenerSetUp() {
    qCInfo(lcOverlay).noquote() << QStringLiteral("[%1] 设置事件监听器").arg(window().label());
}

void OverlayPage::toggleMode() {
    qCInfo(lcOverlay).noquote() << "toggle-cursor-events event received";
    qCInfo(lcOverlay).noquote() << QStringLiteral("[%1] 收到 toggle-cursor-events 事件, 当前状态: %2")
                                       .arg(window().label(), m_clickThrough ? "true" : "false");
    // While zoomed the sheet is the zoom's own, over the zoomed picture.
    if (m_zoom->isZoomedIn()) {
        m_zoom->toggleSheet();
        return;
    }
    // The layers change at once; the window follows step by step.
    m_clickThrough = !m_clickThrough;
    m_mainLayer->setVisible(!m_clickThrough);
    m_highlighter->setDrawing(!m_clickThrough);
    m_clicks->setListening(!m_clickThrough);
    bus().invoke(commands::boardDrawing, BoardDrawing{window().label(), !m_clickThrough}, nullptr);
    logListenerSetUp();
    if (m_clickThrough)
        enterClickThrough();
    else
        enterDrawing();
}

// The road of the drawing shortcut, for this board whichever monitor the pointer is on.
void OverlayPage::askToLeaveDrawing() {
    if (m_clickThrough && !m_zoom->isSheetOpen())
        return;
    bus().invoke(commands::triggerDrawingMode, DrawingModeRequest{window().label()}, nullptr);
}

void OverlayPage::enterDrawing() {
    m_notice->open(fixed::kDrawingNotice);
    m_echo->clear();
    if (!takeClicksAndKeys())
        return;
    if (m_breakTimer->isRunning())
        m_breakTimer->setFocus();
    else
        m_whiteBoard->setFocus();
    // The page hears the user's own clicks on the board, to play the effect there too.
    m_clicks->watch(m_view->window()->windowHandle());
    window().takeKeyboard([this](const Status& taken) { reportKeyboard(taken); });
}

bool OverlayPage::takeClicksAndKeys() {
    PageWindow& w = window();
    return w.setFocusable(true) && w.setIgnoreCursorEvents(false) && w.setFocus();
}

void OverlayPage::makeZoom() {
    BoardZoom::Hooks hooks;
    hooks.pointer = [this] {
        const PointerSample pointer = MOUSE_POSITION.load();
        return QPointF(toPage(pointer.x, pointer.y).value_or(QPoint()));
    };
    // The bubble's layer covers the page and stays shown: it counts only
    // while it shows a text, where it shows it.
    hooks.chrome = [this] {
        QList<BoardZoom::Chrome> shown;
        if (m_notice->isVisible())
            shown.append({m_notice, m_notice->geometry()});
        if (EchoBubble* bubble = m_echo->bubble(); bubble && !m_echo->text().isEmpty())
            shown.append({bubble, bubble->shownRect()});
        return shown;
    };
    hooks.entered = [this] {
        m_clicks->setListening(true);
        if (!takeClicksAndKeys())
            return;
        m_clicks->watch(m_view->window()->windowHandle());
        window().takeKeyboard([this](const Status& taken) { reportKeyboard(taken); });
    };
    hooks.left = [this] {
        if (!m_clickThrough)
            return;
        m_clicks->setListening(false);
        enterClickThrough();
    };
    hooks.sheetMade = [this](WhiteBoard& sheet) {
        sheet.setLanguage(m_catalogue->language());
        sheet.setDrawingShortcut(m_drawing.toggleShortcut);
        sheet.setZoomShortcut(m_drawing.zoomShortcut);
        connect(&sheet, &WhiteBoard::leaveRequested, this, &OverlayPage::askToLeaveDrawing);
    };
    m_zoom = std::make_unique<BoardZoom>(bus(), window(), *m_view, *m_notice, std::move(hooks));
    if (DirectDrawing* drawing = window().directDrawing()) {
        m_zoom->view().drawDirectlyWith(drawing->picture(), [this] {
            QRegion above;
            const std::initializer_list<const QWidget*> layers{
                m_mainLayer, &m_highlighter->layer(), m_notice, m_breakTimer};
            for (const QWidget* layer : layers) {
                if (layer->isVisible())
                    above += layer->geometry();
            }
            if (const EchoBubble* bubble = m_echo->bubble())
                above += bubble->shownRect();
            if (m_effects->isAnimating())
                above += m_effects->geometry();
            return above;
        });
    }
    connect(m_zoom.get(), &BoardZoom::leaveRequested, this, &OverlayPage::askToLeaveZoom);
}

void OverlayPage::followZoom(const ZoomSwitch& zoom) {
    qCInfo(lcOverlay).noquote()
        << QStringLiteral("[%1] zoom-board event received: %2").arg(window().label(), zoom.on ? "in" : "out");
    if (!zoom.on) {
        m_zoom->zoomOut();
        return;
    }
    // The plain sheet's ink lies on the desktop, not on a picture of it.
    if (!m_clickThrough) {
        askToLeaveZoom();
        return;
    }
    m_zoom->zoomIn();
}

// Through the host, which knows which board is zoomed.
void OverlayPage::askToLeaveZoom() {
    bus().invoke(commands::triggerZoom, DrawingModeRequest{window().label()}, nullptr);
}

// Keys typed on a sheet without the keyboard would go to the window beneath,
// shortcuts and text alike: the user must know.
void OverlayPage::reportKeyboard(const Status& taken) {
    if (taken || m_clickThrough)
        return;
    qCWarning(lcOverlay).noquote() << "The sheet does not have the keyboard:" << taken.error();
    m_notice->open(m_whiteBoard->texts().text("keyboard.notTaken"), kKeyboardNoticeMs);
}

void OverlayPage::enterClickThrough() {
    m_echo->clear();
    // The timer keeps the keyboard and the clicks until it is ended.
    if (m_breakTimer->isRunning()) {
        m_breakTimer->setFocus();
        return;
    }
    PageWindow& w = window();
    // Each step only after the previous one succeeded; a refusal leaves the
    // window as it is, and the next toggle tries again.
    (void)(w.setFocusable(false) && w.hide() && w.show() && w.setIgnoreCursorEvents(true));
}

// Over whatever the board shows, drawing sheet or not; the other boards stay
// as they are.
void OverlayPage::startBreakTimer() {
    const Result<DrawingSettings> drawing = m_settings->section<DrawingSettings>();
    const double minutes = drawing ? drawing.value().timerMinutes : DrawingSettings().timerMinutes;
    m_echo->clear();
    m_breakTimer->setGeometry(m_view->rect());
    m_breakTimer->start(int(std::lround(minutes)));
    logBreakTimer("started at");
    reportBreakTimer();
    takeKeyboardForBreakTimer();
}

void OverlayPage::takeKeyboardForBreakTimer() {
    PageWindow& w = window();
    if (!w.setFocusable(true) || !w.setIgnoreCursorEvents(false) || !w.setFocus())
        return;
    m_breakTimer->setFocus();
    w.takeKeyboard([this](const Status& taken) {
        if (!taken && m_breakTimer->isRunning())
            qCWarning(lcOverlay).noquote() << "The break timer does not have the keyboard:"
                                           << taken.error();
    });
}

void OverlayPage::endBreakTimer() {
    logBreakTimer("ended at");
    reportBreakTimer();
    if (m_clickThrough) {
        enterClickThrough();
        return;
    }
    m_whiteBoard->setFocus();
}

// For the Timer window, wherever it is.
void OverlayPage::reportBreakTimer() {
    bus().emitEvent(EventTarget::all(), events::breakTimerState, m_breakTimer->state());
}

void OverlayPage::logBreakTimer(const char* what) {
    qCInfo(lcOverlay).noquote() << QStringLiteral("[%1] Break timer %2 %3%4")
                                       .arg(window().label(), QLatin1String(what),
                                            m_breakTimer->clockText(),
                                            m_breakTimer->isPaused() ? QStringLiteral(", paused")
                                                                     : QString());
}

void OverlayPage::keepVisible() {
    PageWindow& w = window();
    const Result<bool> visible = w.isVisible();
    if (!visible || visible.value())
        return;
    // As above; the next check tries again.
    (void)(w.show() && w.unminimize() && w.setAlwaysOnBottom(false) && w.setAlwaysOnTop(true));
}

void OverlayPage::relayClick(const ClickEvent& click) {
    if (!m_clickThrough || m_zoom->isZoomed())
        return;
    qCInfo(lcOverlay).noquote() << "mouse-click event received:" << toQString(click.toJson());
    const Result<QPoint> inner = window().innerPosition();
    const Result<double> scale = window().scaleFactor();
    if (!inner || !scale || scale.value() <= 0) {
        qCWarning(lcOverlay).noquote() << "Error handling mouse-click event:"
                                       << (!inner   ? inner.error()
                                           : !scale ? scale.error()
                                                    : QStringLiteral("bad position"));
        return;
    }
    qCInfo(lcOverlay).noquote() << "Window Inner position:" << inner.value() << "Scale factor:"
                                << scale.value() << "OS Type:" << hostSystemName(m_system);
    const QPoint page = toPageCoordinates(click.x, click.y, inner.value(),
                                          scale.value(), m_system);
    qCInfo(lcOverlay).noquote() << QStringLiteral("Converted coordinates: { windowX: %1, windowY: %2 }")
                                       .arg(page.x())
                                       .arg(page.y());
    // Outside this page: the click was on another monitor.
    if (!m_view->rect().contains(page))
        return;
    onPageClick(page, page);
}

void OverlayPage::onPageClick(QPointF press, QPointF release) {
    m_notice->pageClicked(press, release);
    playClickEffect(release);
}

void OverlayPage::playClickEffect(QPointF pagePos) {
    if (!m_mouse || !m_mouse->enableClickEffect)
        return;
    m_effects->play(m_mouse->clickEffectType, pagePos, m_mouse->scale, m_mouse->speed);
}

bool OverlayPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view.get() && event->type() == QEvent::Resize) {
        m_mainLayer->setGeometry(m_view->rect());
        m_zoom->view().setGeometry(m_view->rect());
        m_breakTimer->setGeometry(m_view->rect());
    }
    return Page::eventFilter(watched, event);
}

bool OverlayPage::echoEnabled() const { return !m_keyboard || m_keyboard->enableKeyboardEcho; }

bool OverlayPage::echoesOnThisBoard() const {
    const EchoMonitors which = m_keyboard ? m_keyboard->echoMonitors : EchoMonitors::All;
    if (which == EchoMonitors::Primary)
        return m_view->screen() == QGuiApplication::primaryScreen();
    if (which != EchoMonitors::Pointer)
        return true;
    // The pointer as the hook saw it last, in the same coordinates as a click.
    const PointerSample pointer = MOUSE_POSITION.load();
    return pointerOnPage(pointer.x, pointer.y).has_value();
}

std::optional<QPoint> OverlayPage::pointerOnPage(double x, double y) const {
    const std::optional<QPoint> page = toPage(x, y);
    if (!page || !m_view->rect().contains(*page))
        return std::nullopt;
    return page;
}

// In the same coordinates as a click, off the page too.
std::optional<QPoint> OverlayPage::toPage(double x, double y) const {
    const Result<QPoint> inner = window().innerPosition();
    const Result<double> scale = window().scaleFactor();
    if (!inner || !scale || scale.value() <= 0)
        return std::nullopt;
    return toPageCoordinates(x, y, inner.value(), scale.value(), m_system);
}

void OverlayPage::followPointer(double x, double y) {
    if (m_keyboard && m_keyboard->echoPosition == EchoPosition::Pointer && echoEnabled())
        m_echo->setPointer(pointerOnPage(x, y));
}

void OverlayPage::followLastPointer() {
    // 0,0 is where the stored position starts before the hook has seen any
    // motion: no better than not knowing.
    const PointerSample pointer = MOUSE_POSITION.load();
    if (pointer != PointerSample{})
        followPointer(pointer.x, pointer.y);
}

void OverlayPage::onKeyPress(const KeyEvent& event) {
    if (!echoEnabled() || !echoesOnThisBoard())
        return;
    const QString& key = event.key;
    // What the user types stays out of the log unless asked for.
    qCDebug(lcKeys).noquote() << "key-press event received:" << key;
    if (key.isEmpty())
        return;
    followLastPointer();
    m_echo->press(key, typesIntoBoard(), event.text);
}

void OverlayPage::onKeyRelease(const KeyEvent& event) {
    if (!echoEnabled())
        return;
    const QString& key = event.key;
    qCDebug(lcKeys).noquote() << "key-release event received:" << key;
    if (!key.isEmpty())
        m_echo->release(key);
}

void OverlayPage::onWheel(const WheelEvent& event) {
    if (!echoEnabled() || !echoesOnThisBoard())
        return;
    followLastPointer();
    m_echo->scroll(event.direction, typesIntoBoard());
}

// Keys typed into a focused board go onto its sheet and are not echoed; a
// zoomed board has the focus for its own keys alone, and the echo goes on.
bool OverlayPage::typesIntoBoard() const {
    if (m_zoom->isZoomed() && !m_zoom->isSheetOpen())
        return false;
    const Result<bool> focused = window().isFocused();
    return focused && focused.value();
}

void OverlayPage::setMouseSettings(const MouseSettings& mouse) {
    m_mouse = mouse;
    m_highlighter->setMouseSettings(mouse);
    if (!echoEnabled())
        m_echo->clear();
}

void OverlayPage::setKeyboardSettings(const KeyboardSettings& keyboard) {
    m_keyboard = keyboard;
    followLastPointer(); // the preview shows where the pointer is
    m_echo->applySettings(*m_keyboard);
    if (!echoEnabled())
        m_echo->clear();
}

void OverlayPage::setLanguage(const QString& code) {
    m_catalogue->setLanguage(code);
    m_breakTimer->setLocale(QLocale(code));
    m_whiteBoard->setLanguage(code);
    if (WhiteBoard* sheet = m_zoom->sheet())
        sheet->setLanguage(code);
}

} // namespace tovik
