#pragma once
// A button of the whiteboard's tool bar: painted by a function given to it,
// with a quiet hover and an accent when checked. It never takes keyboard
// focus, so the whiteboard keeps every key.

#include <QAbstractButton>

#include <functional>

namespace tovik {

// Colours shared by the tool bar, the dialog and the help view.
namespace boardStyle {
inline const QColor kAccent(0x1c, 0x64, 0xf2);
inline const QColor kAccentSoft(0x1c, 0x64, 0xf2, 0x24);
inline const QColor kInk(0x1f, 0x23, 0x28);
inline const QColor kMuted(0x5f, 0x66, 0x70);
inline const QColor kHover(0, 0, 0, 0x12);
inline const QColor kSurface(0xff, 0xff, 0xff, 0xf5);
inline const QColor kBorder(0, 0, 0, 0x26);
} // namespace boardStyle

class BarButton : public QAbstractButton {
    Q_OBJECT
public:
    // Paints the button's face in its rect; `colour` is the state's icon colour.
    using Face = std::function<void(QPainter& painter, const QRectF& rect, const QColor& colour)>;

    BarButton(QSize size, Face face, QWidget* parent = nullptr);

    void setFace(Face face) { m_face = std::move(face); }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize m_size;
    Face m_face;
    bool m_hovered = false;
};

} // namespace tovik
