#include "PageAddress.h"

namespace tovik {

PageAddress::PageAddress(const QString& address) {
    const qsizetype mark = address.indexOf(QLatin1Char('?'));
    m_path = mark < 0 ? address : address.left(mark);
    if (mark >= 0)
        m_query.setQuery(address.mid(mark + 1));
    if (m_path.isEmpty())
        m_path = QStringLiteral("/");
}

int PageAddress::initialTab(int tabCount, int fallback) const {
    const QString text = m_query.queryItemValue(kTabParameter, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int id = text.toInt(&ok, 10);
    return ok && id >= 1 && id <= tabCount ? id : fallback;
}

void PageAddress::setTab(int id) {
    const QString value = QString::number(id);
    if (!m_query.hasQueryItem(kTabParameter)) {
        m_query.addQueryItem(kTabParameter, value);
        return;
    }
    // Keep the parameter where it stands among the others.
    QList<QPair<QString, QString>> items = m_query.queryItems(QUrl::FullyEncoded);
    bool seen = false;
    for (qsizetype i = 0; i < items.size();) {
        if (items[i].first != kTabParameter) {
            ++i;
        } else if (!seen) {
            items[i].second = value;
            seen = true;
            ++i;
        } else {
            items.removeAt(i);
        }
    }
    m_query.setQueryItems(items);
}

QString PageAddress::toString() const {
    const QString query = m_query.query(QUrl::FullyEncoded);
    return query.isEmpty() ? m_path : m_path + QLatin1Char('?') + query;
}

} // namespace tovik
