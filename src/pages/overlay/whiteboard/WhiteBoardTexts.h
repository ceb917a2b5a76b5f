#pragma once
// The whiteboard's own interface texts (tool tips, the clear dialog, the
// shortcut help), one table per interface language, embedded as JSON.

#include "pages/shared/Catalogue.h"

#include <QFont>
#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace tovik {

// "en" and the six languages with a table of their own.
inline const QString kWhiteBoardFallbackLanguage = QStringLiteral("en");
QStringList whiteBoardLanguages();

// The interface language for a page language: the six that have a table of
// their own map to themselves, every other value (also "en-US", "zh-TW") to "en".
QString whiteBoardLanguage(QStringView pageLanguage);

class WhiteBoardTexts {
public:
    explicit WhiteBoardTexts(const QString& language = kWhiteBoardFallbackLanguage);

    // The seven embedded tables by language, loaded once.
    static std::shared_ptr<const TranslationTables> builtInTables();

    QString language() const { return m_language; }
    // The key's text with its placeholders filled; the English text where the
    // language lacks the key, the key itself where English lacks it too.
    QString text(const QString& key, const TranslationValues& values = {}) const;
    QString text(const char* key, const TranslationValues& values = {}) const {
        return text(QString::fromLatin1(key), values);
    }

    // A key as the user types it: "Ctrl+Shift+Z", "Alt+Q", "?", with the
    // modifier names of the language ("Strg" in German).
    QString keyText(QKeyCombination key) const;
    // Modifiers alone, in the same order and words: "Ctrl+Shift".
    QString modifierText(Qt::KeyboardModifiers modifiers) const;
    // A global shortcut as stored ("Alt+`") in the same words: "Alt+`",
    // "Strg+Umschalt+D"; empty for a text that names no shortcut.
    QString acceleratorText(const QString& accelerator) const;

    // The interface font at a pixel size, with the CJK face of the language first.
    QFont font(int pixelSize, QFont::Weight weight = QFont::Normal) const;

private:
    std::shared_ptr<const TranslationTables> m_tables;
    QString m_language;
};

} // namespace tovik
