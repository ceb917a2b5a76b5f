#pragma once
// What every motion board shows: click effects, the keystroke echo, the
// pointer's highlight when one is chosen and, in drawing mode, the drawing
// sheet; and how the board switches between click-through and drawing when
// the host sends "toggle-cursor-events".

#include "core/Page.h"
#include "core/SystemType.h"
#include "pages/shared/Settings.h"

#include "core/Json.h"
#include "core/Result.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tovik {

class BoardPicture;
class BoardZoom;
class BusStoreService;
struct ClickEvent;
struct KeyEvent;
struct WheelEvent;
struct ZoomSwitch;
class Catalogue;
class BreakTimerView;
class ClickEffectLayer;
class KeystrokeEcho;
class Notice;
class PageClicks;
class PointerHighlighter;
class SettingsModel;
class WhiteBoard;

class OverlayPage : public Page {
    Q_OBJECT
public:
    static constexpr int kKeepVisibleMs = 1000;
    // How long the sheet says that it does not have the keyboard.
    static constexpr int kKeyboardNoticeMs = 5000;

    OverlayPage(PageWindow& window, HostBus& bus);
    ~OverlayPage() override;

    QWidget* view() override { return m_view.get(); }
    bool drawsNothing() const override;

    // The page's state, as a test or a diagnostic reads it.
    bool isClickThrough() const { return m_clickThrough; }
    QString language() const;
    QString echoText() const;
    const Notice& notice() const { return *m_notice; }
    const ClickEffectLayer& effects() const { return *m_effects; }
    const WhiteBoard& whiteBoard() const { return *m_whiteBoard; }
    const PointerHighlighter& highlighter() const { return *m_highlighter; }
    const BoardPicture& picture() const { return *m_picture; }
    const BreakTimerView& breakTimer() const { return *m_breakTimer; }
    const BoardZoom& zoom() const { return *m_zoom; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSettings();
    void followSettings();
    void followDrawing(const DrawingSettings& drawing);
    void listenToHost();
    void logListenerSetUp();

    void toggleMode();
    void askToLeaveDrawing();
    void enterDrawing();
    void enterClickThrough();
    void reportKeyboard(const Status& taken);
    void startBreakTimer();
    void takeKeyboardForBreakTimer();
    void endBreakTimer();
    void logBreakTimer(const char* what);
    void reportBreakTimer();
    void keepVisible();

    // The still zoom (zoom/BoardZoom.h): the board takes clicks and keys
    // while zoomed, as in drawing mode, and gives them back after.
    void makeZoom();
    void followZoom(const ZoomSwitch& zoom);
    void askToLeaveZoom();
    bool takeClicksAndKeys();
    // The pointer as the hook saw it last, in the page's points.
    std::optional<QPoint> pointerOnPage() const;

    void relayClick(const ClickEvent& click);
    void onPageClick(QPointF press, QPointF release);
    void playClickEffect(QPointF pagePos);
    void onKeyPress(const KeyEvent& event);
    void onKeyRelease(const KeyEvent& event);
    void onWheel(const WheelEvent& event);

    void setMouseSettings(const MouseSettings& mouse);
    void setKeyboardSettings(const KeyboardSettings& keyboard);
    void setLanguage(const QString& code);
    bool echoEnabled() const;
    // Whether a key pressed or the wheel turned now shows on this board
    // (`echoMonitors`).
    bool echoesOnThisBoard() const;
    // A desktop position of the pointer in this page's pixels; nothing when
    // it lies on another board or the window's place cannot be read.
    std::optional<QPoint> pointerOnPage(double x, double y) const;
    // The same position in this page's pixels wherever it lies.
    std::optional<QPoint> toPage(double x, double y) const;
    // Hands the pointer to a bubble placed beside it (`echoPosition`): from
    // "pointer-move", and from the hook's last position before the bubble
    // shows something new.
    void followPointer(double x, double y);
    void followLastPointer();
    bool typesIntoBoard() const;

    std::unique_ptr<QWidget> m_view;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<BusStoreService> m_stores;
    std::unique_ptr<SettingsModel> m_settings;
    HostSystem m_system;

    bool m_clickThrough = true;
    // Until the store has been read: no click effect; echo on, click echo off.
    std::optional<MouseSettings> m_mouse;
    std::optional<KeyboardSettings> m_keyboard;

    QWidget* m_mainLayer = nullptr; // the drawing sheet's layer: hidden in click-through mode
    WhiteBoard* m_whiteBoard = nullptr;
    PointerHighlighter* m_highlighter = nullptr; // hidden in drawing mode
    Notice* m_notice = nullptr;
    BreakTimerView* m_breakTimer = nullptr; // over the sheet and the notice while it runs
    ClickEffectLayer* m_effects = nullptr;
    PageClicks* m_clicks = nullptr; // the user's own, in drawing mode
    std::unique_ptr<KeystrokeEcho> m_echo;
    std::unique_ptr<BoardPicture> m_picture;
    std::unique_ptr<BoardZoom> m_zoom;
    DrawingSettings m_drawing; // as stored, for the zoom's sheet
    QTimer m_keepVisible;
};

} // namespace tovik
