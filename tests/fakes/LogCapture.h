#pragma once
// Collects the messages of the given logging categories while it lives.

#include <QStringList>

namespace tovik {

class LogCapture {
public:
    // Categories by name, e.g. {"tovik.boards"}; empty: every category.
    explicit LogCapture(QStringList categories = {});
    ~LogCapture();

    QStringList lines() const;
    // Only the messages of one level.
    QStringList lines(QtMsgType type) const;
    void clear();

private:
    QtMessageHandler m_previous;
};

} // namespace tovik
