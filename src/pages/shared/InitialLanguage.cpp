#include "InitialLanguage.h"

#include "Locale.h"
#include "SettingsModel.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"

namespace tovik {
namespace {

Result<QString> detect(SettingsModel& settings, HostBus& bus) {
    const Result<QString> stored = settings.language();
    if (!stored)
        return stored;
    if (!stored.value().isEmpty())
        return stored;

    const Result<std::optional<QString>> locale = bus.invokeSync(commands::osLocale);
    if (!locale)
        return Error{locale.error()};
    const QString text = locale.value().value_or(QString());
    qCInfo(lcConsole).noquote() << "Detected system locale:" << text;
    if (text.isEmpty())
        return QString(kDefaultLanguage.toString());

    const QString code = mapSystemLocale(text);
    if (const Status saved = settings.setLanguage(code); !saved)
        return Error{saved.error()};
    return code;
}

} // namespace

QString getInitialLanguage(SettingsModel& settings, HostBus& bus) {
    const Result<QString> language = detect(settings, bus);
    if (language)
        return language.value();
    qCWarning(lcConsole).noquote() << "Failed to get initial language:" << language.error();
    return kDefaultLanguage.toString();
}

} // namespace tovik
