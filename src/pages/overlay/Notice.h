#pragma once
// The transient notice of the overlay page: an information message with a
// close button, anchored at the page's top right, zooming in over 225 ms and
// out over 195 ms, closing by itself 1500 ms after it opened.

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

    explicit Notice(QWidget* page);

    void open(const QString& message);
    void close();
    bool isOpen() const { return m_open; }
    QString message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QRect closeButtonRect() const;

    bool m_open = false;
    QString m_message;
    double m_zoom = 0; // 0 hidden, 1 full size
    QVariantAnimation m_zoomAnimation;
    QTimer m_autoClose;
};

} // namespace tovik
