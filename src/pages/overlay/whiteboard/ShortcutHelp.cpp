#include "ShortcutHelp.h"

#include "BarButton.h"
#include "BoardControls.h"

#include "pages/shared/Settings.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tovik {

namespace {
constexpr int kPadding = 24;
constexpr int kColumnGap = 40;
constexpr int kRowHeight = 30;
constexpr int kHeaderHeight = 26;
constexpr int kSectionGap = 14;
constexpr int kChipHeight = 22;
constexpr int kChipPadding = 7;
constexpr int kChipGap = 6;
constexpr int kDescriptionGap = 20;
constexpr int kSlackPx = 6; // rounding of text advances, so no row gets elided
} // namespace

ShortcutHelp::ShortcutHelp(QWidget* parent)
    : BoardOverlay(parent), m_close(new CardButton(CardButton::Style::Close, this)),
      m_drawingShortcut(DrawingSettings().toggleShortcut),
      m_zoomShortcut(DrawingSettings().zoomShortcut) {
    connect(m_close, &QAbstractButton::clicked, this, &ShortcutHelp::closeRequested);
    connect(this, &BoardOverlay::dismissed, this, &ShortcutHelp::closeRequested);
    setTexts(WhiteBoardTexts());
}

void ShortcutHelp::setDrawingShortcut(const QString& accelerator) {
    if (accelerator == m_drawingShortcut)
        return;
    m_drawingShortcut = accelerator;
    setTexts(m_texts);
}

void ShortcutHelp::setZoomShortcut(const QString& accelerator) {
    if (accelerator == m_zoomShortcut)
        return;
    m_zoomShortcut = accelerator;
    setTexts(m_texts);
}

void ShortcutHelp::setTimerShortcut(const QString& accelerator) {
    if (accelerator == m_timerShortcut)
        return;
    m_timerShortcut = accelerator;
    setTexts(m_texts);
}

void ShortcutHelp::setTexts(const WhiteBoardTexts& texts) {
    m_texts = texts;
    m_titleFont = texts.font(18, QFont::DemiBold);
    m_headerFont = texts.font(12, QFont::DemiBold);
    m_bodyFont = texts.font(14);
    m_keyFont = texts.font(12, QFont::DemiBold);
    m_title = texts.text("help.title");
    m_sections = helpSections(texts, m_drawingShortcut, m_zoomShortcut, m_timerShortcut);
    QString helpKey;
    for (const ActionDescriptor& a : boardControls().actions) {
        if (a.action == BoardAction::Help && !a.keys.empty())
            helpKey = texts.keyText(a.keys.front());
    }
    m_footer = texts.text("help.closeHint",
                          {{"escape", texts.keyText(Qt::Key_Escape)}, {"help", helpKey}});
    m_close->setToolTip(texts.text("help.close"));
    m_close->setAccessibleName(texts.text("help.close"));
    relayout();
}

bool ShortcutHelp::handleKey(const QKeyEvent& event) {
    const KeyCommand command = commandForKey(event.keyCombination());
    const bool helpKey =
        command.kind == KeyCommand::Kind::Action && command.action == BoardAction::Help;
    if (event.key() == Qt::Key_Escape || helpKey) {
        emit closeRequested();
        return true;
    }
    return false;
}

int ShortcutHelp::chipsWidth(const QStringList& keys) const {
    const QFontMetrics fm(m_keyFont);
    int width = 0;
    for (const QString& key : keys)
        width += fm.horizontalAdvance(key) + 2 * kChipPadding;
    return width + kChipGap * std::max<int>(0, int(keys.size()) - 1);
}

int ShortcutHelp::columnWidth(qsizetype firstSection, qsizetype endSection) const {
    const QFontMetrics body(m_bodyFont);
    const QFontMetrics header(m_headerFont);
    int width = 180;
    for (qsizetype s = firstSection; s < endSection && s < m_sections.size(); ++s) {
        width = std::max(width, header.horizontalAdvance(m_sections[s].title));
        for (const HelpRow& row : m_sections[s].rows) {
            width = std::max(width, body.horizontalAdvance(row.description) + kDescriptionGap +
                                        chipsWidth(row.keys) + kSlackPx);
        }
    }
    return width;
}

int ShortcutHelp::columnHeight(qsizetype firstSection, qsizetype endSection) const {
    int height = 0;
    for (qsizetype s = firstSection; s < endSection && s < m_sections.size(); ++s) {
        if (s > firstSection)
            height += kSectionGap;
        height += kHeaderHeight + kRowHeight * int(m_sections[s].rows.size());
    }
    return height;
}

QSize ShortcutHelp::cardSize() const {
    // The tools on the left, everything else on the right.
    const qsizetype n = m_sections.size();
    const int width = 2 * kPadding + columnWidth(0, 1) + kColumnGap + columnWidth(1, n);
    const int columns = std::max(columnHeight(0, 1), columnHeight(1, n));
    const int height = kPadding + QFontMetrics(m_titleFont).height() + 18 + columns + 14 +
                       QFontMetrics(m_bodyFont).height() + kPadding - 4;
    return {width, height};
}

void ShortcutHelp::layoutCard(const QRect& card) {
    const QSize size = m_close->sizeHint();
    m_close->setGeometry(card.right() - 16 - size.width() + 1, card.top() + 16, size.width(),
                         size.height());
}

int ShortcutHelp::paintColumn(QPainter& painter, QPoint origin, int width, qsizetype firstSection,
                              qsizetype endSection) const {
    const QFontMetrics keyMetrics(m_keyFont);
    int y = origin.y();
    for (qsizetype s = firstSection; s < endSection && s < m_sections.size(); ++s) {
        if (s > firstSection)
            y += kSectionGap;
        painter.setFont(m_headerFont);
        painter.setPen(boardStyle::kMuted);
        painter.drawText(QRect(origin.x(), y, width, kHeaderHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, m_sections[s].title);
        y += kHeaderHeight;
        for (const HelpRow& row : m_sections[s].rows) {
            const QRect line(origin.x(), y, width, kRowHeight);
            const int chips = chipsWidth(row.keys);
            painter.setFont(m_bodyFont);
            painter.setPen(boardStyle::kInk);
            const QRect text = line.adjusted(0, 0, -(chips + kDescriptionGap), 0);
            painter.drawText(
                text, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(m_bodyFont).elidedText(row.description, Qt::ElideRight, text.width()));
            int x = line.right() + 1 - chips;
            painter.setFont(m_keyFont);
            for (const QString& key : row.keys) {
                const int w = keyMetrics.horizontalAdvance(key) + 2 * kChipPadding;
                const QRectF chip(x, line.center().y() - kChipHeight / 2.0 + 0.5, w, kChipHeight);
                painter.setPen(QPen(QColor(0xd0, 0xd4, 0xd9), 1.0));
                painter.setBrush(QColor(0xf3, 0xf4, 0xf6));
                painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
                painter.setPen(boardStyle::kInk);
                painter.drawText(chip, Qt::AlignCenter, key);
                x += w + kChipGap;
            }
            y += kRowHeight;
        }
    }
    return y;
}

void ShortcutHelp::paintCard(QPainter& painter, const QRect& card) {
    painter.save();
    painter.setClipRect(card);
    const int titleHeight = QFontMetrics(m_titleFont).height();
    painter.setFont(m_titleFont);
    painter.setPen(boardStyle::kInk);
    painter.drawText(QRect(card.left() + kPadding, card.top() + kPadding - 2,
                           card.width() - 2 * kPadding - 32, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);

    const qsizetype n = m_sections.size();
    const int top = card.top() + kPadding + titleHeight + 18;
    const int left = columnWidth(0, 1);
    const int right = columnWidth(1, n);
    const int leftEnd = paintColumn(painter, QPoint(card.left() + kPadding, top), left, 0, 1);
    const int rightEnd =
        paintColumn(painter, QPoint(card.left() + kPadding + left + kColumnGap, top), right, 1, n);

    painter.setFont(m_bodyFont);
    painter.setPen(boardStyle::kMuted);
    const int footerTop = std::max(leftEnd, rightEnd) + 14;
    painter.drawText(QRect(card.left() + kPadding, footerTop, card.width() - 2 * kPadding,
                           QFontMetrics(m_bodyFont).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_footer);
    painter.restore();
}

} // namespace tovik
