#include "Catalogue.h"

#include "Locale.h"

#include "core/Logging.h"

// The tables are resources of the core library, which is static: nothing would
// pull their object file into an executable without this reference. It must be
// made at global scope, where the resource initialiser is declared.
static void initCatalogueResources() {
    Q_INIT_RESOURCE(catalogue);
}

namespace tovik {
namespace {

std::shared_ptr<const TranslationTables> loadBuiltInTables() {
    initCatalogueResources();
    QStringList codes;
    for (const Language& language : kLanguages)
        codes << language.code.toString();
    return loadTranslationTables(QStringLiteral(":/catalogue"), codes, lcHost);
}

} // namespace

Catalogue::Catalogue(QObject* parent) : Catalogue(builtInTables(), parent) {}

Catalogue::Catalogue(std::shared_ptr<const TranslationTables> tables, QObject* parent)
    : QObject(parent), m_tables(std::move(tables)), m_language(kDefaultLanguage.toString()) {}

std::shared_ptr<const TranslationTables> Catalogue::builtInTables() {
    // A function-local static: loaded once, and safe when pages on several
    // threads build their catalogues at the same time.
    static const std::shared_ptr<const TranslationTables> tables = loadBuiltInTables();
    return tables;
}

QString Catalogue::translate(const QString& key, const TranslationValues& values) const {
    return lookUpText(*m_tables, {m_language, kDefaultLanguage.toString()}, key, values);
}

void Catalogue::setLanguage(const QString& code) {
    if (code == m_language)
        return;
    m_language = code;
    emit languageChanged(code);
}

} // namespace tovik
