#pragma once
// A box that shows an accelerator as key caps and, once clicked, records the
// next key combination pressed in it.
//
// While recording it takes every key (Tab, Escape, Backspace and Alt
// combinations included) as part of the combination; there is no cancel
// key: leaving the box stops recording. A clear button appears while the
// pointer rests on a box that holds a value.

#include "ShortcutRecording.h"

#include <QString>
#include <QWidget>

class QAbstractButton;

namespace tovik {

class Catalogue;
class Notifier;

class ShortcutRecorder : public QWidget {
    Q_OBJECT
public:
    // The host's `system` decides the Meta key and the modifier symbols. The
    // catalogue gives the text of a refused combination.
    ShortcutRecorder(Notifier& notifier, const Catalogue& catalogue, HostSystem system,
                     QWidget* parent = nullptr);

    // Shows an accelerator; empty: not set. Does not emit changed().
    void setValue(const QString& accelerator);
    QString value() const { return m_value; }

    bool isRecording() const { return m_recording.isRecording(); }
    QString pending() const { return m_recording.pending(); }
    // The texts of the caps shown, in order.
    QStringList capTexts() const;
    QAbstractButton* clearButton() const;

    QSize sizeHint() const override;

signals:
    // A recorded accelerator, or the empty text from the clear button. The
    // box shows it once the receiver has called setValue().
    void changed(const QString& accelerator);

protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startRecording();
    void apply(const ShortcutRecording::Step& step);
    // Takes the caps and the clear button's visibility from the state.
    void refresh();
    QSize contentSize() const;

    Notifier& m_notifier;
    const Catalogue& m_catalogue;
    bool m_mac;
    KeyboardPlatform m_keyboard;
    ShortcutRecording m_recording;
    QString m_value;
    bool m_hovered = false;
    QStringList m_caps; // the cap texts shown
    QAbstractButton* m_clear;
};

} // namespace tovik
