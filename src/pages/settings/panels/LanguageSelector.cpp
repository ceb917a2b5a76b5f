#include "LanguageSelector.h"

#include "pages/shared/Locale.h"

#include <QSignalBlocker>

#include <array>

namespace tovik {
namespace {

// The order the list offers; the catalogue keeps its own order.
constexpr std::array<QStringView, kLanguages.size()> kOffered{
    u"zh-CN", u"zh-TW", u"en-US", u"de-DE", u"es-ES", u"fr-FR", u"ja-JP", u"ko-KR",
};

constexpr int kMinimumWidth = 128; // 8rem

QString ownName(QStringView code) {
    for (const Language& language : kLanguages) {
        if (language.code == code)
            return language.displayName.toString();
    }
    Q_UNREACHABLE();
}

} // namespace

QStringList LanguageSelector::codes() {
    QStringList result;
    for (QStringView code : kOffered)
        result << code.toString();
    return result;
}

LanguageSelector::LanguageSelector(const QString& current, QWidget* parent) : ChoiceBox(parent) {
    setMinimumWidth(kMinimumWidth);
    {
        const QSignalBlocker quiet(this);
        for (QStringView code : kOffered)
            addItem(ownName(code), code.toString());
        setCurrentIndex(findData(current));
    }
    connect(this, &ChoiceBox::choiceChanged, this,
            [this](int index) { emit languageChosen(itemData(index).toString()); });
}

} // namespace tovik
