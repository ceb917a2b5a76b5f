#pragma once
// The settings page's address ("/?tabno=2"): the selected tab lives in its
// query parameter "tabno", so the page opens again on the tab it showed.

#include <QString>
#include <QUrlQuery>

namespace tovik {

class PageAddress {
public:
    static inline const QString kTabParameter = QStringLiteral("tabno");

    // A page path with an optional query: "/", "/?tabno=4&lang=en".
    explicit PageAddress(const QString& address);

    // The tab id in "tabno"; `fallback` when it is absent, empty, or not one
    // of the ids from 1 to `tabCount`.
    int initialTab(int tabCount, int fallback = 1) const;

    // Sets "tabno" to `id`, keeping every other parameter as it is.
    void setTab(int id);

    QString path() const { return m_path; }
    QString toString() const;

private:
    QString m_path;
    QUrlQuery m_query;
};

} // namespace tovik
