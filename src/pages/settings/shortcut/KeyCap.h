#pragma once
// One key of a key combination, drawn as a small raised key cap.

#include <QFont>
#include <QSize>
#include <QString>

class QPainter;

namespace tovik {

// What a cap shows for one accelerator part: arrows as an arrow with a short
// name ("↑ up"), Command as "⌘", on macOS the other modifiers as their
// symbols ("⌃", "⌥", "⇧"), single characters in upper case, anything else as
// written ("Ctrl", "F5", "Space").
QString keyCapText(const QString& part, bool mac);

class KeyCap {
public:
    // `base` is the font of the widget the cap is drawn in.
    KeyCap(QString text, const QFont& base);

    const QString& text() const { return m_text; }
    QSize size() const;
    // Draws the cap with its top-left corner at `topLeft`.
    void paint(QPainter& painter, QPoint topLeft) const;

private:
    QString m_text;
    QFont m_font;
};

} // namespace tovik
