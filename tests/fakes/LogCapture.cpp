#include "LogCapture.h"

#include <QMutex>

namespace tovik {
namespace {

QMutex g_mutex;
QStringList g_lines;
QStringList g_categories;

void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&g_mutex);
    if (g_categories.isEmpty() || g_categories.contains(QLatin1String(context.category)))
        g_lines << message;
}

} // namespace

LogCapture::LogCapture(QStringList categories) {
    QMutexLocker lock(&g_mutex);
    g_categories = std::move(categories);
    g_lines.clear();
    m_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture() { qInstallMessageHandler(m_previous); }

QStringList LogCapture::lines() const {
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

void LogCapture::clear() {
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}

} // namespace tovik
