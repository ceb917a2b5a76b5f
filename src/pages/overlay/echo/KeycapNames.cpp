/*
 * Holds one word table per interface language and looks a key up in it. localKeycapName() picks
 * the table by language code and then the word by key name, both by exact comparison. An absent
 * language and an absent key both give nothing, which lets keycapLabel() go on to its own table.
 */
#include "KeycapNames.h"

namespace tovik {

namespace {

// Left and right modifiers carry the same word. Non-ASCII letters are
// written as escapes so that look-alike glyphs cannot slip in.
constexpr KeycapName kGerman[] = {
    {u"ControlLeft", u"Strg"},    {u"ControlRight", u"Strg"},   {u"ShiftLeft", u"Umschalt"},
    {u"ShiftRight", u"Umschalt"}, {u"AltGr", u"Alt Gr"},        {u"Delete", u"Entf"},
    {u"Insert", u"Einfg"},        {u"Home", u"Pos1"},           {u"End", u"Ende"},
    {u"PageUp", u"Bild\u2191"},   {u"PageDown", u"Bild\u2193"}, {u"PrintScreen", u"Druck"},
};

// Home, PageUp and PageDown have no row here, so on Linux and Windows these caps get "Home",
// "PgUp" and "PgDn" from kKeycaps.
constexpr KeycapName kFrench[] = {
    {u"ShiftLeft", u"Maj"},
    {u"ShiftRight", u"Maj"},
    {u"AltGr", u"Alt Gr"},
    {u"CapsLock", u"Verr Maj"},
    {u"Return", u"Entr\u00E9e"},
    {u"Delete", u"Suppr"},
    {u"Insert", u"Inser"},
    {u"End", u"Fin"},
    {u"PrintScreen", u"Impr \u00E9cran"},
};

constexpr KeycapName kSpanish[] = {
    {u"ShiftLeft", u"May\u00FAs"},  {u"ShiftRight", u"May\u00FAs"},
    {u"AltGr", u"Alt Gr"},          {u"CapsLock", u"Bloq May\u00FAs"},
    {u"Return", u"Intro"},          {u"Delete", u"Supr"},
    {u"Home", u"Inicio"},           {u"End", u"Fin"},
    {u"PageUp", u"Re P\u00E1g"},    {u"PageDown", u"Av P\u00E1g"},
    {u"PrintScreen", u"Impr Pant"},
};

constexpr KeycapLanguage kLanguages[] = {
    {u"de-DE", kGerman},
    {u"fr-FR", kFrench},
    {u"es-ES", kSpanish},
};

} // namespace

std::span<const KeycapLanguage> keycapLanguages() {
    return kLanguages;
}

std::optional<QString> localKeycapName(QStringView language, QStringView keyName) {
    for (const KeycapLanguage& table : kLanguages) {
        // The whole code has to match: "de" alone does not find "de-DE".
        if (QStringView(table.language) != language)
            continue;
        for (const KeycapName& name : table.names) {
            if (QStringView(name.keyName) == keyName)
                return QString::fromUtf16(name.word.data(), qsizetype(name.word.size()));
        }
        // The language's table was searched to its end, and the tables of other languages must not
        // answer for it.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tovik
