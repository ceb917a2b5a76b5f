#include "WhiteBoard.h"

#include "ClearConfirmation.h"
#include "EraserHit.h"
#include "ShapeGeometry.h"
#include "ShortcutHelp.h"
#include "ToolIcons.h"
#include "WhiteBoardToolBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace tovik {

namespace {

// A ring the eraser's size, light and dark so it shows on any background.
QCursor eraserCursor(qreal radius, qreal dpr) {
    const int side = int(std::ceil(2 * radius)) + 5;
    QPixmap pixmap = clearCursorPixmap(side, dpr);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 3.0));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.2));
    painter.drawEllipse(centre, radius, radius);
    painter.end();
    return QCursor(pixmap, side / 2, side / 2);
}

// The laser's own dot, so the pointer itself is the laser.
QCursor laserCursor(QRgb colour, qreal dpr) {
    const int side = 14;
    QPixmap pixmap = clearCursorPixmap(side, dpr);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 1.5));
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), 5.0, 5.0);
    painter.end();
    return QCursor(pixmap, side / 2, side / 2);
}

ItemKind kindFor(Tool tool) {
    switch (tool) {
    case Tool::Highlighter:
        return ItemKind::Highlighter;
    case Tool::Line:
        return ItemKind::Line;
    case Tool::Arrow:
        return ItemKind::Arrow;
    case Tool::Rectangle:
        return ItemKind::Rectangle;
    case Tool::Ellipse:
        return ItemKind::Ellipse;
    default:
        return ItemKind::Pen;
    }
}

bool isShape(Tool tool) {
    return tool == Tool::Line || tool == Tool::Arrow || tool == Tool::Rectangle ||
           tool == Tool::Ellipse;
}

} // namespace

WhiteBoard::WhiteBoard(QWidget* parent)
    : QWidget(parent), m_toolBar(new WhiteBoardToolBar(this)),
      m_confirm(new ClearConfirmation(this)), m_help(new ShortcutHelp(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);

    const BoardControls& controls = boardControls();
    m_tool = controls.defaultTool;
    m_colour = controls.defaultColour;
    m_width = controls.defaultWidth;

    m_clock.start();
    m_laserTimer.setTimerType(Qt::PreciseTimer);
    m_laserTimer.setInterval(16);
    connect(&m_laserTimer, &QTimer::timeout, this, &WhiteBoard::laserTick);

    connect(m_toolBar, &WhiteBoardToolBar::toolPicked, this, &WhiteBoard::pickTool);
    connect(m_toolBar, &WhiteBoardToolBar::colourPicked, this, &WhiteBoard::pickColour);
    connect(m_toolBar, &WhiteBoardToolBar::widthPicked, this, &WhiteBoard::pickWidth);
    connect(m_toolBar, &WhiteBoardToolBar::actionTriggered, this, &WhiteBoard::runAction);
    connect(m_confirm, &ClearConfirmation::confirmed, this, &WhiteBoard::confirmClear);
    connect(m_confirm, &ClearConfirmation::cancelled, this, &WhiteBoard::closeClearConfirmation);
    connect(m_help, &ShortcutHelp::closeRequested, this, &WhiteBoard::closeHelp);

    setLanguage(kWhiteBoardFallbackLanguage);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    syncGeometry();
    syncControls();
    updateCursor();
}

WhiteBoard::~WhiteBoard() = default;

void WhiteBoard::setLanguage(const QString& pageLanguage) {
    m_texts = WhiteBoardTexts(whiteBoardLanguage(pageLanguage));
    m_toolBar->setTexts(m_texts);
    m_confirm->setTexts(m_texts);
    m_help->setTexts(m_texts);
}

void WhiteBoard::setDrawingShortcut(const QString& accelerator) {
    m_help->setDrawingShortcut(accelerator);
}

QString WhiteBoard::interfaceLanguage() const {
    return m_texts.language();
}

Tool WhiteBoard::tool() const {
    return boardControls().tools[size_t(m_tool)].tool;
}

void WhiteBoard::pickTool(int index) {
    if (index < 0 || index >= int(boardControls().tools.size()))
        return;
    finishGesture();
    m_tool = index;
    syncControls();
    updateCursor();
}

void WhiteBoard::pickColour(int index) {
    if (index < 0 || index >= int(boardControls().colours.size()))
        return;
    finishGesture();
    m_colour = index;
    syncControls();
    updateCursor();
}

void WhiteBoard::pickWidth(int index) {
    if (index < 0 || index >= int(boardControls().widths.size()))
        return;
    finishGesture();
    m_width = index;
    syncControls();
    updateCursor();
}

void WhiteBoard::runAction(BoardAction action) {
    switch (action) {
    case BoardAction::Undo:
        undo();
        break;
    case BoardAction::Redo:
        redo();
        break;
    case BoardAction::Clear:
        requestClear();
        break;
    case BoardAction::Help:
        openHelp();
        break;
    }
}

void WhiteBoard::runSheetAction(SheetAction action) {
    finishGesture();
    switch (action) {
    case SheetAction::WhiteBackground:
        setBackground(toggledBackground(m_background, BoardBackground::White));
        break;
    case SheetAction::BlackBackground:
        setBackground(toggledBackground(m_background, BoardBackground::Black));
        break;
    case SheetAction::SavePicture:
        emit pictureRequested(PictureDestination::File);
        break;
    case SheetAction::CopyPicture:
        emit pictureRequested(PictureDestination::Clipboard);
        break;
    }
}

void WhiteBoard::setBackground(BoardBackground background) {
    if (background == m_background)
        return;
    m_background = background;
    update();
}

QImage WhiteBoard::picture() const {
    const qreal dpr = devicePixelRatioF();
    QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(backgroundColour(m_background).value_or(Qt::transparent));
    QPainter painter(&image);
    m_canvas.paint(painter, rect());
    painter.end();
    image.setDevicePixelRatio(1.0);
    return image;
}

void WhiteBoard::undo() {
    finishGesture();
    commitChange(m_history.undo());
}

void WhiteBoard::redo() {
    finishGesture();
    commitChange(m_history.redo());
}

void WhiteBoard::requestClear() {
    finishGesture();
    if (m_history.isEmpty())
        return;
    m_help->hide();
    m_confirm->open();
}

void WhiteBoard::confirmClear() {
    closeClearConfirmation();
    commitChange(m_history.clear());
}

void WhiteBoard::closeClearConfirmation() {
    m_confirm->hide();
}

void WhiteBoard::openHelp() {
    finishGesture();
    m_confirm->hide();
    m_help->open();
}

void WhiteBoard::closeHelp() {
    m_help->hide();
}

bool WhiteBoard::isClearConfirmationOpen() const {
    return m_confirm->isVisibleTo(this);
}

bool WhiteBoard::isHelpOpen() const {
    return m_help->isVisibleTo(this);
}

void WhiteBoard::commitChange(const SheetChange& change) {
    const QRect area = m_canvas.apply(change, m_history.items());
    if (!area.isEmpty())
        update(area);
    syncControls();
}

void WhiteBoard::syncControls() {
    m_toolBar->setSelection(m_tool, m_colour, m_width);
    m_toolBar->setActionEnabled(BoardAction::Undo, m_history.canUndo());
    m_toolBar->setActionEnabled(BoardAction::Redo, m_history.canRedo());
    m_toolBar->setActionEnabled(BoardAction::Clear, !m_history.isEmpty());
}

void WhiteBoard::syncGeometry() {
    m_canvas.setGeometry(size(), devicePixelRatioF(), m_history.items());
    m_toolBar->adjustSize();
    m_toolBar->move(toolBarPosition(size(), m_toolBar->size()));
    for (QWidget* overlay : {static_cast<QWidget*>(m_confirm), static_cast<QWidget*>(m_help)})
        overlay->setGeometry(rect());
}

void WhiteBoard::updateCursor() {
    const qreal penPx = boardControls().widths[size_t(m_width)].penPx;
    switch (tool()) {
    case Tool::Eraser:
        setCursor(eraserCursor(eraserRadius(penPx), devicePixelRatioF()));
        break;
    case Tool::Laser:
        setCursor(laserCursor(boardControls().colours[size_t(m_colour)].rgb, devicePixelRatioF()));
        break;
    case Tool::Text:
        setCursor(textToolCursor(devicePixelRatioF()));
        break;
    default:
        setCursor(Qt::CrossCursor);
        break;
    }
}

SheetItem WhiteBoard::newItem(QPointF start) const {
    const BoardControls& controls = boardControls();
    const qreal penPx = controls.widths[size_t(m_width)].penPx;
    SheetItem item;
    item.kind = kindFor(tool());
    item.colour = controls.colours[size_t(m_colour)].rgb;
    item.width = item.kind == ItemKind::Highlighter ? highlighterWidth(penPx) : penPx;
    item.points = {start};
    if (!isFreehand(item.kind))
        item.points.append(start);
    return item;
}

QPointF WhiteBoard::constrainedEnd(QPointF pos, Qt::KeyboardModifiers modifiers) const {
    const auto& live = m_canvas.live();
    if (!(modifiers & Qt::ShiftModifier) || !live || live->points.isEmpty())
        return pos;
    const QPointF start = live->points.front();
    if (live->kind == ItemKind::Line || live->kind == ItemKind::Arrow)
        return snapTo45(start, pos);
    return squareCorner(start, pos);
}

void WhiteBoard::pointerDown(QPointF pos, Qt::KeyboardModifiers modifiers) {
    finishGesture();
    if (tool() == Tool::Text) {
        const BoardControls& controls = boardControls();
        m_typing.begin(pos, controls.colours[size_t(m_colour)].rgb,
                       textPixelSize(controls.widths[size_t(m_width)].penPx));
        return;
    }
    m_dragging = true;
    m_erasedInDrag = false;
    m_lastPointer = pos;
    switch (tool()) {
    case Tool::Eraser:
        eraseAlong(pos, pos);
        break;
    case Tool::Laser: {
        const QRectF before =
            m_laser.bounds(laserWidth(boardControls().widths[size_t(m_width)].penPx));
        m_laser.add(pos, nowMs(), true);
        repaintLaser(before);
        if (!m_laserTimer.isActive())
            m_laserTimer.start();
        break;
    }
    default:
        update(m_canvas.begin(newItem(pos)));
        if (isShape(tool()))
            update(m_canvas.moveEnd(constrainedEnd(pos, modifiers)));
        break;
    }
}

void WhiteBoard::pointerMoved(QPointF pos, Qt::KeyboardModifiers modifiers) {
    if (!m_dragging)
        return;
    const QPointF from = m_lastPointer;
    m_lastPointer = pos;
    switch (tool()) {
    case Tool::Eraser:
        eraseAlong(from, pos);
        break;
    case Tool::Laser: {
        const QRectF before =
            m_laser.bounds(laserWidth(boardControls().widths[size_t(m_width)].penPx));
        m_laser.add(pos, nowMs());
        repaintLaser(before);
        break;
    }
    case Tool::Pen:
    case Tool::Highlighter:
        // The new piece goes into the live layer now; only its own rectangle repaints.
        update(m_canvas.extend(pos));
        break;
    default:
        update(m_canvas.moveEnd(constrainedEnd(pos, modifiers)));
        break;
    }
}

void WhiteBoard::finishGesture() {
    if (!m_dragging && !m_canvas.live())
        return;
    m_dragging = false;
    m_typing.stop();
    QRect dirty;
    std::optional<SheetItem> item = m_canvas.takeLive(&dirty);
    update(dirty);
    if (item && isDrawable(*item))
        commitChange(m_history.add(std::move(*item)));
}

void WhiteBoard::eraseAlong(QPointF from, QPointF to) {
    const qreal radius = eraserRadius(boardControls().widths[size_t(m_width)].penPx);
    const QLineF sweep(from, to);
    QList<quint64> touched;
    for (const SheetItem& item : m_history.items()) {
        if (eraserTouches(item, sweep, radius))
            touched << item.id;
    }
    if (touched.isEmpty())
        return;
    // One drag of the eraser is one step to undo.
    commitChange(m_history.erase(touched, m_erasedInDrag));
    m_erasedInDrag = true;
}

void WhiteBoard::laserTick() {
    const QRectF before = m_laser.bounds(laserWidth(boardControls().widths[size_t(m_width)].penPx));
    m_laser.prune(nowMs());
    repaintLaser(before);
    if (m_laser.isEmpty())
        m_laserTimer.stop();
}

void WhiteBoard::repaintLaser(const QRectF& before) {
    const QRectF now = m_laser.bounds(laserWidth(boardControls().widths[size_t(m_width)].penPx));
    update((before | now).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void WhiteBoard::paintEvent(QPaintEvent* event) {
    if (!qFuzzyCompare(devicePixelRatioF(), m_canvas.devicePixelRatio()))
        m_canvas.setGeometry(size(), devicePixelRatioF(), m_history.items());
    QPainter painter(this);
    if (const std::optional<QColor> board = backgroundColour(m_background))
        painter.fillRect(event->rect(), *board);
    m_canvas.paint(painter, event->rect());
    m_typing.paint(painter, event->rect());
    if (!m_laser.isEmpty()) {
        const qreal penPx = boardControls().widths[size_t(m_width)].penPx;
        m_laser.paint(painter, nowMs(), boardControls().colours[size_t(m_colour)].rgb,
                      laserWidth(penPx));
    }
}

void WhiteBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncGeometry();
}

void WhiteBoard::hideEvent(QHideEvent* event) {
    // The release may never come once the board stops taking the pointer.
    finishGesture();
    m_laser.clear();
    m_laserTimer.stop();
    m_confirm->hide();
    m_help->hide();
    m_canvas.releaseScratch();
    QWidget::hideEvent(event);
}

void WhiteBoard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pointerDown(event->position(), event->modifiers());
    event->accept();
}

void WhiteBoard::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        pointerMoved(event->position(), event->modifiers());
    event->accept();
}

void WhiteBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A text goes on after the click that placed it.
    if (m_dragging) {
        if (event->position() != m_lastPointer)
            pointerMoved(event->position(), event->modifiers());
        finishGesture();
    }
    event->accept();
}

void WhiteBoard::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // An open dialog or help view has every key while it is open.
    if (isClearConfirmationOpen()) {
        m_confirm->handleKey(*event);
        return;
    }
    if (isHelpOpen()) {
        m_help->handleKey(*event);
        return;
    }
    if (event->key() == Qt::Key_Shift && m_dragging && isShape(tool())) {
        update(m_canvas.moveEnd(
            constrainedEnd(m_lastPointer, event->modifiers() | Qt::ShiftModifier)));
        return;
    }
    if (m_typing.isTyping()) {
        switch (m_typing.handleKey(*event)) {
        case TextTyping::KeyResult::Typed:
            return;
        case TextTyping::KeyResult::Finish:
            finishGesture();
            return;
        case TextTyping::KeyResult::Command:
            break; // finishes the text first, as every command does
        }
    }
    if (event->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
        finishGesture();
        emit leaveRequested();
        return;
    }
    const KeyCommand command = commandForKey(event->keyCombination());
    switch (command.kind) {
    case KeyCommand::Kind::PickTool:
        pickTool(command.toolIndex);
        return;
    case KeyCommand::Kind::Action:
        runAction(command.action);
        return;
    case KeyCommand::Kind::Sheet:
        // A held key would flip the board back and forth, or save again and again.
        if (!event->isAutoRepeat())
            runSheetAction(command.sheetAction);
        return;
    case KeyCommand::Kind::None:
        event->ignore();
        QWidget::keyPressEvent(event);
        return;
    }
}

void WhiteBoard::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift && m_dragging && isShape(tool())) {
        update(m_canvas.moveEnd(
            constrainedEnd(m_lastPointer, event->modifiers() & ~Qt::ShiftModifier)));
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void WhiteBoard::inputMethodEvent(QInputMethodEvent* event) {
    m_typing.handleInputMethod(*event);
    event->accept();
}

QVariant WhiteBoard::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (m_typing.isTyping())
        return m_typing.inputMethodQuery(query);
    return QWidget::inputMethodQuery(query);
}

bool WhiteBoard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool WhiteBoard::focusNextPrevChild(bool) {
    // Tab means nothing here, and the focus must stay on the sheet.
    return false;
}

} // namespace tovik
