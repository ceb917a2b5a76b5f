#include "TranslationTables.h"

#include "core/Json.h"

#include <QFile>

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

std::shared_ptr<const TranslationTables> loadTranslationTables(const QString& resourceFolder,
                                                               const QStringList& codes,
                                                               LoggingCategory category) {
    auto tables = std::make_shared<TranslationTables>();
    for (const QString& code : codes) {
        QFile file(QStringLiteral("%1/%2.json").arg(resourceFolder, code));
        const Result<TranslationTable> table =
            file.open(QIODevice::ReadOnly) ? parseTranslationTable(file.readAll())
                                           : Result<TranslationTable>(Error{file.errorString()});
        if (!table) {
            qCWarning(category).noquote()
                << "Failed to load translations from" << file.fileName() << ":" << table.error();
            Q_ASSERT_X(false, "loadTranslationTables", "broken translation table");
            continue;
        }
        tables->insert(code, table.value());
    }
    return tables;
}

QString lookUpText(const TranslationTables& tables, std::initializer_list<QString> languages,
                   const QString& key, const TranslationValues& values) {
    for (const QString& code : languages) {
        const auto table = tables.constFind(code);
        if (table == tables.constEnd())
            continue;
        if (const auto text = table->constFind(key); text != table->constEnd())
            return fillPlaceholders(*text, values);
    }
    return key;
}

} // namespace tovik
