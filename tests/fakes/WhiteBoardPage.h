#pragma once
// A whiteboard on a translucent page, as a motion board holds it: shown, with
// the keyboard focus, for tests that send it keys and the mouse and read back
// its pixels.

#include "pages/overlay/whiteboard/WhiteBoard.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace tovik {

struct WhiteBoardPage {
    std::unique_ptr<QWidget> page;
    WhiteBoard* board = nullptr;
};

inline WhiteBoardPage makeWhiteBoardPage(QSize size = QSize(900, 600)) {
    WhiteBoardPage b;
    b.page = std::make_unique<QWidget>();
    b.page->setAttribute(Qt::WA_TranslucentBackground);
    b.page->resize(size);
    b.board = new WhiteBoard(b.page.get());
    b.page->show();
    if (!QTest::qWaitForWindowExposed(b.page.get()))
        qWarning("page not exposed");
    b.board->setFocus();
    return b;
}

} // namespace tovik
