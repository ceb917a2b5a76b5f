#include "WhiteBoardToolBar.h"

#include "BarButton.h"
#include "ToolIcons.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tovik {

namespace {

constexpr int kShadowPx = 6; // around the bar, for its soft shadow
constexpr int kTopMarginPx = 10;
constexpr int kSideMarginPx = 8;
const QSize kToolSize(34, 34);
const QSize kSwatchSize(24, 34);
const QSize kWidthSize(28, 34);

QWidget* separator(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedSize(9, 22);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setAttribute(Qt::WA_NoSystemBackground);
    return line;
}

void paintSwatch(QPainter& painter, const QRectF& rect, QRgb rgb, bool checked) {
    const QPointF centre = rect.center();
    if (checked) {
        painter.setPen(QPen(boardStyle::kAccent, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 9.5, 9.5);
    }
    painter.setPen(QPen(boardStyle::kBorder, 1.0));
    painter.setBrush(QColor::fromRgb(rgb));
    painter.drawEllipse(centre, 7.0, 7.0);
}

} // namespace

QPoint toolBarPosition(QSize board, QSize bar) {
    const int centred = (board.width() - bar.width()) / 2;
    const int limit = board.width() - kNoticeReservePx + kShadowPx;
    const int x = std::min(centred, limit - bar.width());
    if (x >= kSideMarginPx - kShadowPx)
        return {x, kTopMarginPx - kShadowPx};
    return {std::max(centred, 0), kNoticeBottomPx + kTopMarginPx - kShadowPx};
}

WhiteBoardToolBar::WhiteBoardToolBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kShadowPx + 5, kShadowPx + 3, kShadowPx + 5, kShadowPx + 3);
    row->setSpacing(1);
    addToolButtons(*row);
    row->addWidget(separator(this));
    addColourButtons(*row);
    row->addWidget(separator(this));
    addWidthButtons(*row);
    row->addWidget(separator(this));
    addActionButtons(*row);
    adjustSize();
}

void WhiteBoardToolBar::addToolButtons(QHBoxLayout& row) {
    const auto& tools = boardControls().tools;
    for (size_t i = 0; i < tools.size(); ++i) {
        const Tool tool = tools[i].tool;
        if (!tools[i].onToolBar) {
            m_tools << nullptr; // the list keeps the table's places
            continue;
        }
        auto* button = new BarButton(
            kToolSize,
            [tool](QPainter& p, const QRectF& r, const QColor& c) {
                paintToolIcon(p, r.adjusted(6, 6, -6, -6), tool, c);
            },
            this);
        button->setCheckable(true);
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit toolPicked(int(i)); });
        row.addWidget(button);
        m_tools << button;
    }
}

void WhiteBoardToolBar::addColourButtons(QHBoxLayout& row) {
    const auto& colours = boardControls().colours;
    for (size_t i = 0; i < colours.size(); ++i) {
        const QRgb rgb = colours[i].rgb;
        auto* button = new BarButton(kSwatchSize, {}, this);
        button->setFace([rgb, button](QPainter& p, const QRectF& r, const QColor&) {
            paintSwatch(p, r, rgb, button->isChecked());
        });
        button->setCheckable(true);
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit colourPicked(int(i)); });
        row.addWidget(button);
        m_colours << button;
    }
}

void WhiteBoardToolBar::addWidthButtons(QHBoxLayout& row) {
    const auto& widths = boardControls().widths;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Shown thinner than drawn at the thick end, so the bar stays compact.
        const qreal shown = std::min(widths[i].penPx, 7.0);
        auto* button = new BarButton(
            kWidthSize,
            [shown](QPainter& p, const QRectF& r, const QColor& c) {
                p.setPen(QPen(c, shown, Qt::SolidLine, Qt::RoundCap));
                const qreal half = 6.0;
                p.drawLine(QPointF(r.center().x() - half, r.center().y()),
                           QPointF(r.center().x() + half, r.center().y()));
            },
            this);
        button->setCheckable(true);
        connect(button, &QAbstractButton::clicked, this, [this, i] { emit widthPicked(int(i)); });
        row.addWidget(button);
        m_widths << button;
    }
}

void WhiteBoardToolBar::addActionButtons(QHBoxLayout& row) {
    for (const ActionDescriptor& a : boardControls().actions) {
        const BoardAction action = a.action;
        auto* button = new BarButton(
            kToolSize,
            [action](QPainter& p, const QRectF& r, const QColor& c) {
                paintActionIcon(p, r.adjusted(6, 6, -6, -6), action, c);
            },
            this);
        connect(button, &QAbstractButton::clicked, this,
                [this, action] { emit actionTriggered(action); });
        row.addWidget(button);
        m_actions << button;
    }
}

QAbstractButton* WhiteBoardToolBar::actionButton(BoardAction action) const {
    const auto& actions = boardControls().actions;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].action == action)
            return m_actions.value(qsizetype(i));
    }
    return nullptr;
}

void WhiteBoardToolBar::setSelection(int tool, int colour, int width) {
    for (qsizetype i = 0; i < m_tools.size(); ++i) {
        if (m_tools[i])
            m_tools[i]->setChecked(i == tool);
    }
    for (qsizetype i = 0; i < m_colours.size(); ++i)
        m_colours[i]->setChecked(i == colour);
    for (qsizetype i = 0; i < m_widths.size(); ++i)
        m_widths[i]->setChecked(i == width);
}

void WhiteBoardToolBar::setActionEnabled(BoardAction action, bool enabled) {
    if (QAbstractButton* button = actionButton(action))
        button->setEnabled(enabled);
}

void WhiteBoardToolBar::setTexts(const WhiteBoardTexts& texts) {
    const BoardControls& controls = boardControls();
    setAccessibleName(texts.text("toolbar.label"));
    for (qsizetype i = 0; i < m_tools.size(); ++i) {
        if (!m_tools[i])
            continue;
        const QString name = texts.text(controls.tools[size_t(i)].textKey);
        const auto key = toolKey(int(i));
        m_tools[i]->setToolTip(
            key ? texts.text("toolbar.withKey", {{"name", name}, {"key", texts.keyText(*key)}})
                : name);
        m_tools[i]->setAccessibleName(name);
    }
    for (qsizetype i = 0; i < m_colours.size(); ++i) {
        const QString name = texts.text(controls.colours[size_t(i)].textKey);
        m_colours[i]->setToolTip(texts.text("toolbar.colour", {{"name", name}}));
        m_colours[i]->setAccessibleName(name);
    }
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        const QString name = texts.text(controls.widths[size_t(i)].textKey);
        m_widths[i]->setToolTip(texts.text("toolbar.width", {{"name", name}}));
        m_widths[i]->setAccessibleName(name);
    }
    for (qsizetype i = 0; i < m_actions.size(); ++i) {
        const ActionDescriptor& a = controls.actions[size_t(i)];
        const QString name = texts.text(a.textKey);
        QStringList keys;
        for (QKeyCombination key : a.keys)
            keys << texts.keyText(key);
        m_actions[i]->setToolTip(
            texts.text("toolbar.withKey", {{"name", name}, {"key", keys.join(u" / ")}}));
        m_actions[i]->setAccessibleName(name);
    }
}

void WhiteBoardToolBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(rect()).adjusted(kShadowPx, kShadowPx, -kShadowPx, -kShadowPx);
    // A soft shadow in a few widening, fading outlines.
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= kShadowPx; ++i) {
        painter.setPen(QPen(QColor(0, 0, 0, 22 - 3 * i), 1.0));
        painter.drawRoundedRect(bar.adjusted(-i + 0.5, -i + 1.5, i - 0.5, i + 0.5), 11 + i, 11 + i);
    }
    painter.setPen(QPen(boardStyle::kBorder, 1.0));
    painter.setBrush(boardStyle::kSurface);
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    // The separators between the groups.
    painter.setPen(QPen(QColor(0, 0, 0, 0x1c), 1.0));
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            const qreal x = w->geometry().center().x() + 0.5;
            painter.drawLine(QPointF(x, w->geometry().top()), QPointF(x, w->geometry().bottom()));
        }
    }
}

// The bar's own background takes the pointer, so nothing is drawn under it.
void WhiteBoardToolBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void WhiteBoardToolBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace tovik
