#pragma once
// The language choice of the General tab: the eight interface languages, each
// named in its own language.

#include "pages/settings/controls/ChoiceBox.h"

#include <QString>
#include <QStringList>

namespace tovik {

class LanguageSelector : public ChoiceBox {
    Q_OBJECT
public:
    // Shows `current` without announcing it.
    explicit LanguageSelector(const QString& current, QWidget* parent = nullptr);

    // The codes in the order offered.
    static QStringList codes();

signals:
    // The user picked a language other than the one shown.
    void languageChosen(const QString& code);
};

} // namespace tovik
