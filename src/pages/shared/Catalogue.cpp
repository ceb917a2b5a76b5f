#include "Catalogue.h"

#include "Locale.h"

#include "core/Json.h"
#include "core/Logging.h"

#include <QFile>

// The tables are resources of the core library, which is static: nothing would
// pull their object file into an executable without this reference. It must be
// made at global scope, where the resource initialiser is declared.
static void initCatalogueResources() {
    Q_INIT_RESOURCE(catalogue);
}

namespace tovik {
namespace {

Status flatten(const Json& node, const QString& path, TranslationTable& table) {
    for (const auto& [name, value] : node.items()) {
        const QString key = path.isEmpty() ? QString::fromStdString(name)
                                           : path + u'.' + QString::fromStdString(name);
        if (value.is_object()) {
            if (Status nested = flatten(value, key, table); !nested)
                return nested;
        } else if (value.is_string()) {
            table.insert(key, QString::fromStdString(value.get<std::string>()));
        } else {
            return Error{QStringLiteral("%1 is not a text").arg(key)};
        }
    }
    return Status::ok();
}

std::shared_ptr<const TranslationTables> loadBuiltInTables() {
    initCatalogueResources();
    auto tables = std::make_shared<TranslationTables>();
    for (const Language& language : kLanguages) {
        const QString code = language.code.toString();
        QFile file(QStringLiteral(":/catalogue/%1.json").arg(code));
        const Result<TranslationTable> table =
            file.open(QIODevice::ReadOnly) ? parseTranslationTable(file.readAll())
                                           : Result<TranslationTable>(Error{file.errorString()});
        if (!table) {
            // A build defect; the language then shows the default language's texts.
            qCWarning(lcHost).noquote()
                << "Failed to load translations for" << code << ":" << table.error();
            Q_ASSERT_X(false, "loadBuiltInTables", "broken translation table");
            continue;
        }
        tables->insert(code, table.value());
    }
    return tables;
}

} // namespace

Result<TranslationTable> parseTranslationTable(const QByteArray& json) {
    const Json document = Json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded())
        return Error{QStringLiteral("not a JSON document")};
    if (!document.is_object())
        return Error{QStringLiteral("not a JSON object")};
    TranslationTable table;
    if (Status status = flatten(document, {}, table); !status)
        return Error{status.error()};
    return table;
}

QString fillPlaceholders(const QString& text, const TranslationValues& values) {
    if (values.isEmpty())
        return text;
    // Each "}}" closes the nearest "{{" before it, so "{{{type}}}" keeps its
    // outer braces. Text already written, values included, is never scanned again.
    QString filled;
    qsizetype copied = 0;
    qsizetype from = 0;
    for (qsizetype close = text.indexOf(u"}}"); close >= 0; close = text.indexOf(u"}}", from)) {
        from = close + 1;
        const qsizetype open = close >= 2 ? text.lastIndexOf(u"{{", close - 2) : -1;
        if (open < copied)
            continue;
        const auto value = values.constFind(text.mid(open + 2, close - open - 2));
        if (value == values.constEnd())
            continue;
        filled += QStringView(text).mid(copied, open - copied);
        filled += *value;
        copied = from = close + 2;
    }
    filled += QStringView(text).mid(copied);
    return filled;
}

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
    for (const QString& code : {m_language, kDefaultLanguage.toString()}) {
        const auto table = m_tables->constFind(code);
        if (table == m_tables->constEnd())
            continue;
        if (const auto text = table->constFind(key); text != table->constEnd())
            return fillPlaceholders(*text, values);
    }
    return key;
}

void Catalogue::setLanguage(const QString& code) {
    if (code == m_language)
        return;
    m_language = code;
    emit languageChanged(code);
}

} // namespace tovik
