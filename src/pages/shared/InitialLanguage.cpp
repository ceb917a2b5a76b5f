#include "InitialLanguage.h"

#include "Locale.h"
#include "SettingsStore.h"

#include "core/Logging.h"
#include "core/bus/HostBus.h"

namespace tovik {
namespace {

// The stored language, or an empty text when there is none.
Result<QString> storedLanguage(SettingsStore& settings) {
    const Result<Json> record = settings.loadSettings();
    if (!record)
        return Error{record.error()};
    const Json& language = record.value().value("language", Json());
    return language.is_string() ? QString::fromStdString(language.get<std::string>()) : QString();
}

Result<QString> detect(SettingsStore& settings, HostBus& bus) {
    const Result<QString> stored = storedLanguage(settings);
    if (!stored)
        return stored;
    if (!stored.value().isEmpty())
        return stored;

    const CommandResult locale = bus.invokeSync(commands::osLocale, Json::object());
    if (!locale)
        return Error{locale.error()};
    const QString text = answeredText(locale).value_or(QString());
    qCInfo(lcConsole).noquote() << "Detected system locale:" << text;
    if (text.isEmpty())
        return QString(kDefaultLanguage.toString());

    const QString code = mapSystemLocale(text);
    const Result<Json> stored2 = settings.updateSettings(Json{{"language", code.toStdString()}});
    if (!stored2)
        return Error{stored2.error()};
    return code;
}

} // namespace

QString getInitialLanguage(SettingsStore& settings, HostBus& bus) {
    const Result<QString> language = detect(settings, bus);
    if (language)
        return language.value();
    qCWarning(lcConsole).noquote() << "Failed to get initial language:" << language.error();
    return kDefaultLanguage.toString();
}

} // namespace tovik
