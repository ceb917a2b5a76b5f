#pragma once
// What the translation-table tests compare: key sets and placeholder names.

#include "pages/shared/Catalogue.h"

#include <QRegularExpression>
#include <QStringList>

namespace tovik {

inline QStringList sortedKeys(const TranslationTable& table) {
    QStringList keys = table.keys();
    keys.sort();
    return keys;
}

// The names between "{{" and "}}" in a text, sorted.
inline QStringList placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\{\\{([^{}]*)\\}\\}"));
    QStringList names;
    for (const auto& match : pattern.globalMatch(text))
        names << match.captured(1);
    names.sort();
    return names;
}

} // namespace tovik
