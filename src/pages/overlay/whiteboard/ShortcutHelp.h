#pragma once
// The shortcut help: a card listing every key of the whiteboard, built from
// the control table. Escape or "?" closes it, as do its close button and a
// click beside it.

#include "BoardOverlay.h"
#include "HelpContent.h"

class QKeyEvent;

namespace tovik {

class ShortcutHelp : public BoardOverlay {
    Q_OBJECT
public:
    explicit ShortcutHelp(QWidget* parent);

    void setTexts(const WhiteBoardTexts& texts);
    // The drawing shortcut as stored, listed with Escape as the way out.
    void setDrawingShortcut(const QString& accelerator);
    // The break timer's shortcut as stored, listed when there is one.
    void setTimerShortcut(const QString& accelerator);
    // The still zoom's shortcut as stored, listed after it.
    void setZoomShortcut(const QString& accelerator);
    // Closes on Escape or "?"; swallows every other key while open. Returns
    // whether the key closed it.
    bool handleKey(const QKeyEvent& event);

    const QList<HelpSection>& sections() const { return m_sections; }
    QString title() const { return m_title; }
    QAbstractButton* closeButton() const { return m_close; }

signals:
    void closeRequested();

protected:
    QSize cardSize() const override;
    void layoutCard(const QRect& card) override;
    void paintCard(QPainter& painter, const QRect& card) override;

private:
    int columnWidth(qsizetype firstSection, qsizetype endSection) const;
    int columnHeight(qsizetype firstSection, qsizetype endSection) const;
    int chipsWidth(const QStringList& keys) const;
    int paintColumn(QPainter& painter, QPoint origin, int width, qsizetype firstSection,
                    qsizetype endSection) const;

    CardButton* m_close;
    WhiteBoardTexts m_texts;
    QString m_drawingShortcut;
    QString m_timerShortcut;
    QString m_zoomShortcut;
    QList<HelpSection> m_sections;
    QString m_title;
    QString m_footer;
    QFont m_titleFont;
    QFont m_headerFont;
    QFont m_bodyFont;
    QFont m_keyFont;
};

} // namespace tovik
