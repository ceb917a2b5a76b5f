#include "ConsoleLook.h"

#include "pages/settings/controls/ConsoleStyle.h"
#include "pages/shared/EchoFonts.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace tovik {

namespace {

QPalette lightPalette() {
    QPalette palette;
    const QColor white = consoleStyle::kPageBackground;
    const QColor text = consoleStyle::kText;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, white);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::AlternateBase, QColor(0xf5, 0xf5, 0xf5));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, QColor(0xf5, 0xf5, 0xf5));
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, consoleStyle::kPrimary);
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::PlaceholderText, consoleStyle::kSecondaryText);
        palette.setColor(group, QPalette::ToolTipBase, QColor(0x61, 0x61, 0x61));
        palette.setColor(group, QPalette::ToolTipText, white);
        palette.setColor(group, QPalette::Link, consoleStyle::kPrimary);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, QColor(0xe0, 0xe0, 0xe0));
        palette.setColor(group, QPalette::Mid, QColor(0xbd, 0xbd, 0xbd));
        palette.setColor(group, QPalette::Dark, QColor(0x9e, 0x9e, 0x9e));
        palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 0x60));
    }
    const QColor disabled(0, 0, 0, 0x61);
    palette.setColor(QPalette::Disabled, QPalette::Window, white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xfa, 0xfa, 0xfa));
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0xf5, 0xf5, 0xf5));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xbd, 0xbd, 0xbd));
    return palette;
}

QFont pageFont() {
    // Fira Code is carried with the program; the Noto families come with the system.
    loadEchoFonts();
    QFont font;
    font.setFamilies({QStringLiteral("Fira Code"), QStringLiteral("Noto Sans SC"),
                      QStringLiteral("Noto Sans TC"), QStringLiteral("Noto Sans"),
                      QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setPixelSize(14);
    return font;
}

} // namespace

void applyConsoleLook(QWidget* view) {
    view->setPalette(lightPalette());
    view->setAutoFillBackground(true);
    view->setFont(pageFont());
}

} // namespace tovik
