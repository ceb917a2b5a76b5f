#pragma once
// The transient notice of the overlay page: an information message with a
// close button, anchored at the page's top right, zooming in over 225 ms and
// out over 195 ms, closing by itself 1500 ms after it opened, or at a click
// anywhere on the page but on the notice. It keeps its place among the
// page's layers, under the click effects and the keystroke bubble.

#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace tovik {

class Notice : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEnterMs = 225;
    static constexpr int kLeaveMs = 195;
    static constexpr int kAutoCloseMs = 1500;
    static constexpr int kWidth = 300;
    static constexpr int kMaxWidth = 520;

    explicit Notice(QWidget* page);

    static constexpr int kMaxLines = 2;

    // A longer message widens the notice (up to kMaxWidth), then wraps to a
    // second line (the end of which is left out if even that is too little);
    // a message to be read at leisure may stay longer.
    void open(const QString& message, int autoCloseMs = kAutoCloseMs);
    // Whether the message would show whole, in at most kMaxLines lines.
    bool fits(const QString& message) const;
    // The lines the open message shows.
    QStringList lines() const;
    void close();
    // A click on the page, pressed and released at these points of the
    // page: unless both lie on the notice, it is a click away that closes it.
    void pageClicked(QPointF press, QPointF release);
    bool isOpen() const { return m_open; }
    QString message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    int widthFor(const QString& message) const;
    int widestTextPx() const;
    int textWidthPx() const;
    QFont messageFont() const;
    QRect closeButtonRect() const;

    bool m_open = false;
    QString m_message;
    double m_zoom = 0; // 0 hidden, 1 full size
    QVariantAnimation m_zoomAnimation;
    QTimer m_autoClose;
};

} // namespace tovik
