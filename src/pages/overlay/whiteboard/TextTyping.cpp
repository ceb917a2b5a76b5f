#include "TextTyping.h"

#include "SheetText.h"
#include "ToolIcons.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace tovik {

namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isPrintable(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

QString withoutLastGrapheme(const QString& text) {
    if (text.isEmpty())
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toEnd();
    const qsizetype start = graphemes.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, start));
}

} // namespace

std::optional<QString> typedText(const QString& text, const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return text + u'\n';
    case Qt::Key_Backspace:
        return withoutLastGrapheme(text);
    default:
        break;
    }
    if (isPrintable(event.text()))
        return text + event.text();
    return std::nullopt;
}

QCursor textToolCursor(qreal dpr) {
    const int side = 32;
    QPixmap pixmap = clearCursorPixmap(side, dpr);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The I-beam, light under dark so it shows on any background.
    QPainterPath beam;
    beam.moveTo(2.5, 2.5);
    beam.lineTo(8.5, 2.5);
    beam.moveTo(5.5, 2.5);
    beam.lineTo(5.5, 21.5);
    beam.moveTo(2.5, 21.5);
    beam.lineTo(8.5, 21.5);
    painter.strokePath(beam, QPen(QColor(255, 255, 255, 230), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(beam, QPen(QColor(0, 0, 0, 220), 1.2, Qt::SolidLine, Qt::RoundCap));
    const QRectF badge(13.5, 15.5, 17, 15);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1.0));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(badge, 3, 3);
    paintToolIcon(painter, badge.adjusted(2, 1, -2, -1), Tool::Text, QColor(0x1e, 0x1e, 0x1e));
    painter.end();
    return QCursor(pixmap, 5, 12);
}

TextTyping::TextTyping(QWidget& sheet, SheetCanvas& canvas) : m_sheet(sheet), m_canvas(canvas) {}

bool TextTyping::isTyping() const {
    const auto& live = m_canvas.live();
    return live && live->kind == ItemKind::Text;
}

void TextTyping::begin(QPointF click, QRgb colour, qreal pixelSize) {
    SheetItem item;
    item.kind = ItemKind::Text;
    item.colour = colour;
    item.width = pixelSize;
    item.points = {textOrigin(click, pixelSize)};
    m_composing.clear();
    m_sheet.update(m_canvas.begin(std::move(item)) | decorationRect());
    setInputMethodEnabled(true);
}

TextTyping::KeyResult TextTyping::handleKey(const QKeyEvent& event) {
    if (!isTyping() || (event.modifiers() & kCommandModifiers))
        return KeyResult::Command;
    if (event.key() == Qt::Key_Escape)
        return KeyResult::Finish;
    if (const auto text = typedText(m_canvas.live()->text, event))
        edit(*text, m_composing);
    return KeyResult::Typed;
}

void TextTyping::handleInputMethod(const QInputMethodEvent& event) {
    if (!isTyping())
        return;
    QString text = m_canvas.live()->text;
    // The caret is always at the end, so a replacement can only reach back from it.
    if (event.replacementLength() > 0 && event.replacementStart() < 0) {
        const qsizetype from = std::max<qsizetype>(0, text.size() + event.replacementStart());
        text.remove(from, event.replacementLength());
    }
    QString commit = event.commitString();
    commit.removeIf([](QChar c) { return !c.isPrint() && !c.isSurrogate() && c != u'\n'; });
    edit(text + commit, event.preeditString());
}

QVariant TextTyping::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (!isTyping())
        return {};
    const SheetItem& item = *m_canvas.live();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRect(item, m_composing).toAlignedRect();
    case Qt::ImFont:
        return sheetTextFont(item.width);
    case Qt::ImHints:
        return int(Qt::ImhMultiLine | Qt::ImhNoPredictiveText);
    default:
        return {};
    }
}

void TextTyping::stop() {
    if (!isTyping())
        return;
    m_sheet.update(decorationRect());
    if (!m_composing.isEmpty())
        QGuiApplication::inputMethod()->reset();
    m_composing.clear();
    setInputMethodEnabled(false);
}

void TextTyping::paint(QPainter& painter, const QRect& area) const {
    if (!isTyping() || !decorationRect().intersects(area))
        return;
    const SheetItem& item = *m_canvas.live();
    paintComposing(painter, item, m_composing);
    painter.fillRect(caretRect(item, m_composing), QColor::fromRgb(item.colour));
}

void TextTyping::edit(const QString& text, const QString& composing) {
    QRect dirty = decorationRect();
    dirty |= m_canvas.setLiveText(text);
    m_composing = composing;
    m_sheet.update(dirty | decorationRect());
}

QRect TextTyping::decorationRect() const {
    if (!isTyping())
        return {};
    const SheetItem& item = *m_canvas.live();
    // From the end of the text to the caret after what is composed, with room
    // for glyphs reaching past their advance and for the underline.
    const QRectF from = caretRect(item);
    const QRectF to = caretRect(item, m_composing);
    const qreal slack = item.width * 0.3 + 2.0;
    return (from | to).adjusted(-slack, -2, slack, slack).toAlignedRect();
}

void TextTyping::setInputMethodEnabled(bool enabled) {
    if (m_sheet.testAttribute(Qt::WA_InputMethodEnabled) == enabled)
        return;
    m_sheet.setAttribute(Qt::WA_InputMethodEnabled, enabled);
    if (m_sheet.hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

} // namespace tovik
