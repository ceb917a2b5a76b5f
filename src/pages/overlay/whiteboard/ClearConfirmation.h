#pragma once
// The small dialog that asks before the whole sheet is cleared. Enter (or
// its Clear button) confirms, Escape (or Cancel, or a click beside it) cancels.

#include "BoardOverlay.h"
#include "WhiteBoardTexts.h"

class QKeyEvent;

namespace tovik {

class ClearConfirmation : public BoardOverlay {
    Q_OBJECT
public:
    explicit ClearConfirmation(QWidget* parent);

    void setTexts(const WhiteBoardTexts& texts);
    // Confirms on Enter, cancels on Escape; swallows every other key while
    // open. Returns whether the key was one of the two.
    bool handleKey(const QKeyEvent& event);

    QAbstractButton* confirmButton() const { return m_confirm; }
    QAbstractButton* cancelButton() const { return m_cancel; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }

signals:
    void confirmed();
    void cancelled();

protected:
    QSize cardSize() const override;
    void layoutCard(const QRect& card) override;
    void paintCard(QPainter& painter, const QRect& card) override;

private:
    int messageHeight(int width) const;

    CardButton* m_confirm;
    CardButton* m_cancel;
    QString m_title;
    QString m_message;
    QFont m_titleFont;
    QFont m_bodyFont;
};

} // namespace tovik
