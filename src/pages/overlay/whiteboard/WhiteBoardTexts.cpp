#include "WhiteBoardTexts.h"

#include "core/Accelerator.h"
#include "core/Logging.h"

#include <QKeySequence>

// The tables are resources of the static core library; see Catalogue.cpp.
static void initWhiteBoardResources() {
    Q_INIT_RESOURCE(whiteboard);
}

namespace tovik {

namespace {

const QStringList kOwnLanguages = {QStringLiteral("zh-CN"), QStringLiteral("ja-JP"),
                                   QStringLiteral("ko-KR"), QStringLiteral("fr-FR"),
                                   QStringLiteral("de-DE"), QStringLiteral("es-ES")};

std::shared_ptr<const TranslationTables> loadTables() {
    initWhiteBoardResources();
    return loadTranslationTables(QStringLiteral(":/whiteboard"), whiteBoardLanguages(), lcOverlay);
}

} // namespace

QStringList whiteBoardLanguages() {
    return QStringList{kWhiteBoardFallbackLanguage} + kOwnLanguages;
}

QString whiteBoardLanguage(QStringView pageLanguage) {
    for (const QString& code : kOwnLanguages) {
        if (pageLanguage == code)
            return code;
    }
    return kWhiteBoardFallbackLanguage;
}

WhiteBoardTexts::WhiteBoardTexts(const QString& language)
    : m_tables(builtInTables()), m_language(whiteBoardLanguage(language)) {}

std::shared_ptr<const TranslationTables> WhiteBoardTexts::builtInTables() {
    static const std::shared_ptr<const TranslationTables> tables = loadTables();
    return tables;
}

QString WhiteBoardTexts::text(const QString& key, const TranslationValues& values) const {
    return lookUpText(*m_tables, {m_language, kWhiteBoardFallbackLanguage}, key, values);
}

QString WhiteBoardTexts::modifierText(Qt::KeyboardModifiers modifiers) const {
    QStringList parts;
    if (modifiers & Qt::ControlModifier)
        parts << text("keys.ctrl");
    if (modifiers & Qt::AltModifier)
        parts << text("keys.alt");
    if (modifiers & Qt::ShiftModifier)
        parts << text("keys.shift");
    return parts.join(u'+');
}

QString WhiteBoardTexts::acceleratorText(const QString& accelerator) const {
    const Result<Accelerator> parsed = parseAccelerator(accelerator);
    if (!parsed)
        return {};
    const ShortcutModifiers mods = parsed.value().modifiers;
    Qt::KeyboardModifiers qtMods;
    qtMods.setFlag(Qt::ControlModifier, mods.testFlag(ShortcutModifier::Ctrl));
    qtMods.setFlag(Qt::AltModifier, mods.testFlag(ShortcutModifier::Alt));
    qtMods.setFlag(Qt::ShiftModifier, mods.testFlag(ShortcutModifier::Shift));
    QStringList parts;
    if (const QString named = modifierText(qtMods); !named.isEmpty())
        parts << named;
    if (mods.testFlag(ShortcutModifier::Command))
        parts << QStringLiteral("Super");
    parts << parsed.value().key;
    return parts.join(u'+');
}

QString WhiteBoardTexts::keyText(QKeyCombination key) const {
    QStringList parts;
    if (const QString mods = modifierText(key.keyboardModifiers()); !mods.isEmpty())
        parts << mods;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        parts << text("keys.enter");
        break;
    case Qt::Key_Escape:
        parts << text("keys.escape");
        break;
    default:
        parts << QKeySequence(key.key()).toString(QKeySequence::PortableText);
        break;
    }
    return parts.join(u'+');
}

QFont WhiteBoardTexts::font(int pixelSize, QFont::Weight weight) const {
    QString cjk = QStringLiteral("Noto Sans CJK SC");
    if (m_language == u"ja-JP")
        cjk = QStringLiteral("Noto Sans CJK JP");
    else if (m_language == u"ko-KR")
        cjk = QStringLiteral("Noto Sans CJK KR");
    QFont f;
    if (m_language == u"zh-CN" || m_language == u"ja-JP" || m_language == u"ko-KR")
        f.setFamilies({cjk, QStringLiteral("Noto Sans")});
    else
        f.setFamilies({QStringLiteral("Noto Sans"), cjk});
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

} // namespace tovik
