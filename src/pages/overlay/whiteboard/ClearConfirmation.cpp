#include "ClearConfirmation.h"

#include "BarButton.h"
#include "BoardControls.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tovik {

namespace {
constexpr int kPadding = 24;
constexpr int kCardWidth = 400;
constexpr int kGap = 10;
} // namespace

ClearConfirmation::ClearConfirmation(QWidget* parent)
    : BoardOverlay(parent), m_confirm(new CardButton(CardButton::Style::Danger, this)),
      m_cancel(new CardButton(CardButton::Style::Quiet, this)) {
    connect(m_confirm, &QAbstractButton::clicked, this, &ClearConfirmation::confirmed);
    connect(m_cancel, &QAbstractButton::clicked, this, &ClearConfirmation::cancelled);
    connect(this, &BoardOverlay::dismissed, this, &ClearConfirmation::cancelled);
    setTexts(WhiteBoardTexts());
}

void ClearConfirmation::setTexts(const WhiteBoardTexts& texts) {
    m_titleFont = texts.font(17, QFont::DemiBold);
    m_bodyFont = texts.font(14);
    m_title = texts.text("clear.title");
    QString undoKey;
    for (const ActionDescriptor& a : boardControls().actions) {
        if (a.action == BoardAction::Undo && !a.keys.empty())
            undoKey = texts.keyText(a.keys.front());
    }
    m_message = texts.text("clear.message", {{"undo", undoKey}});
    const QFont buttonFont = texts.font(14, QFont::DemiBold);
    m_confirm->setLabel(texts.text("clear.confirm"), texts.keyText(Qt::Key_Enter), buttonFont);
    m_cancel->setLabel(texts.text("clear.cancel"), texts.keyText(Qt::Key_Escape), buttonFont);
    relayout();
}

bool ClearConfirmation::handleKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit confirmed();
        return true;
    case Qt::Key_Escape:
        emit cancelled();
        return true;
    default:
        return false;
    }
}

int ClearConfirmation::messageHeight(int width) const {
    return QFontMetrics(m_bodyFont)
        .boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, m_message)
        .height();
}

QSize ClearConfirmation::cardSize() const {
    const int buttons = m_confirm->sizeHint().width() + m_cancel->sizeHint().width() + kGap;
    const int width = std::max(kCardWidth, buttons + 2 * kPadding);
    const int text = width - 2 * kPadding;
    const int height = kPadding + QFontMetrics(m_titleFont).height() + 8 + messageHeight(text) +
                       20 + m_confirm->sizeHint().height() + kPadding - 4;
    return {width, height};
}

void ClearConfirmation::layoutCard(const QRect& card) {
    const QSize confirm = m_confirm->sizeHint();
    const QSize cancel = m_cancel->sizeHint();
    const int y = card.bottom() - (kPadding - 4) - confirm.height() + 1;
    m_confirm->setGeometry(card.right() - kPadding - confirm.width() + 1, y, confirm.width(),
                           confirm.height());
    m_cancel->setGeometry(m_confirm->x() - kGap - cancel.width(), y, cancel.width(),
                          cancel.height());
}

void ClearConfirmation::paintCard(QPainter& painter, const QRect& card) {
    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter.setPen(boardStyle::kInk);
    painter.setFont(m_titleFont);
    const int titleHeight = QFontMetrics(m_titleFont).height();
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setPen(boardStyle::kMuted);
    painter.setFont(m_bodyFont);
    painter.drawText(QRect(inner.left(), inner.top() + titleHeight + 8, inner.width(),
                           messageHeight(inner.width())),
                     Qt::TextWordWrap, m_message);
}

} // namespace tovik
