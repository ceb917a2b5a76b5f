#pragma once
// The translation catalogue of one page: texts by dotted key
// ("mouse.messages.saveFailed") in the page's current language.
//
// The eight built-in tables are read from the embedded resources once per
// process and shared, read-only, by every catalogue; each page only keeps its
// own current language.

#include "TranslationTables.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tovik {


class Catalogue : public QObject {
    Q_OBJECT
public:
    // With the built-in tables.
    explicit Catalogue(QObject* parent = nullptr);
    // With the given tables instead of the built-in ones.
    explicit Catalogue(std::shared_ptr<const TranslationTables> tables, QObject* parent = nullptr);

    // The eight tables of the embedded resources, loaded on first use.
    static std::shared_ptr<const TranslationTables> builtInTables();

    // The key's text in the current language with its placeholders filled;
    // the default language's text where the current table lacks the key (or
    // the current language has no table), and the key itself where that
    // lacks it too.
    QString translate(const QString& key, const TranslationValues& values = {}) const;

    QString language() const { return m_language; }
    // Makes the code current, whether or not it has a table; announces a change.
    void setLanguage(const QString& code);

signals:
    void languageChanged(const QString& code);

private:
    std::shared_ptr<const TranslationTables> m_tables;
    QString m_language;
};

} // namespace tovik
