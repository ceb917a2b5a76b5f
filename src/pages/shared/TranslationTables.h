#pragma once
// Translation tables: one JSON document per language, embedded as a resource,
// read into texts by dotted key. The settings catalogue and the whiteboard's
// texts both keep their languages in such tables.

#include "core/Result.h"

#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace tovik {

// One language's texts by dotted key.
using TranslationTable = QHash<QString, QString>;
// Tables by language code.
using TranslationTables = QHash<QString, TranslationTable>;
// Placeholder values by name: {"version", "0.9.6"} fills "{{version}}".
using TranslationValues = QHash<QString, QString>;

// Reads one language's JSON document, sections nested as objects, into a
// table whose keys are the section paths joined by ".". Every leaf must be a text.
Result<TranslationTable> parseTranslationTable(const QByteArray& json);

// Replaces each "{{name}}" that has a value with that value, inserted as it
// is; a name without a value stays as written.
QString fillPlaceholders(const QString& text, const TranslationValues& values);

// A logging category as Q_DECLARE_LOGGING_CATEGORY declares it.
using LoggingCategory = const QLoggingCategory& (*)();

// Reads "<resourceFolder>/<code>.json" for every code. A table that does not
// load is a build defect: it is logged under `category` (and asserted in
// debug builds), and its language falls back to the others' texts.
std::shared_ptr<const TranslationTables> loadTranslationTables(const QString& resourceFolder,
                                                               const QStringList& codes,
                                                               LoggingCategory category);

// The key's text in the first of `languages` whose table has it, with its
// placeholders filled; the key itself when none has it.
QString lookUpText(const TranslationTables& tables, std::initializer_list<QString> languages,
                   const QString& key, const TranslationValues& values);

} // namespace tovik
