#include "LogCapture.h"

#include <QMutex>

namespace tovik {
namespace {

QMutex g_mutex;
QStringList g_lines;
QList<QtMsgType> g_types;
QStringList g_categories;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&g_mutex);
    if (g_categories.isEmpty() || g_categories.contains(QLatin1String(context.category))) {
        g_lines << message;
        g_types << type;
    }
}

} // namespace

LogCapture::LogCapture(QStringList categories) {
    QMutexLocker lock(&g_mutex);
    g_categories = std::move(categories);
    g_lines.clear();
    g_types.clear();
    m_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture() { qInstallMessageHandler(m_previous); }

QStringList LogCapture::lines() const {
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

QStringList LogCapture::lines(QtMsgType type) const {
    QMutexLocker lock(&g_mutex);
    QStringList matching;
    for (qsizetype i = 0; i < g_lines.size(); ++i) {
        if (g_types[i] == type)
            matching << g_lines[i];
    }
    return matching;
}

void LogCapture::clear() {
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    g_types.clear();
}

} // namespace tovik
