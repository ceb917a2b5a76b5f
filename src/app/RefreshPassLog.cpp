#include "app/RefreshPassLog.h"

#include "core/Logging.h"

namespace tovik {

RefreshPassLog::RefreshPassLog(bool inFull) : m_inFull(inFull) {}

RefreshPassLog::~RefreshPassLog() {
    for (const QString& text : std::as_const(m_held))
        qCDebug(lcBoards).noquote() << text;
}

void RefreshPassLog::line(const QString& text) {
    if (m_inFull)
        qCInfo(lcBoards).noquote() << text;
    else
        m_held << text;
}

void RefreshPassLog::changing() {
    if (m_inFull)
        return;
    m_inFull = true;
    for (const QString& text : std::as_const(m_held))
        qCInfo(lcBoards).noquote() << text;
    m_held.clear();
}

} // namespace tovik
