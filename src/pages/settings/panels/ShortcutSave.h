#pragma once
// What a panel does when its recorder gives a new accelerator for one of the
// page's action shortcuts (the echo's pause, the spotlight): move the
// registration, then store the accelerator in its field, and tell the user.
// When either step fails, the previous accelerator stays in force, in the
// file and in the recorder.

#include "core/Logging.h"
#include "pages/settings/Notifier.h"
#include "pages/settings/PanelContext.h"
#include "pages/settings/shortcut/ShortcutRecorder.h"
#include "pages/shared/Catalogue.h"
#include "pages/shared/SettingsModel.h"

#include <functional>

namespace tovik {

// The texts of one shortcut's outcomes: catalogue keys.
struct ShortcutSaveTexts {
    const char* saveFailed; // the store could not be read or written
    const char* refused;    // {{error}}: the shortcut could not be registered
    const char* updated;    // {{shortcut}}: stored
};

using ShortcutMove = std::function<Status(const QString& previous, const QString& next)>;

template <class Section>
void saveActionShortcut(PanelContext& ctx, ShortcutRecorder& recorder, QString Section::*field,
                        const ShortcutMove& move, const QString& accelerator,
                        const ShortcutSaveTexts& texts) {
    const auto failedToSave = [&](const QString& error) {
        qCWarning(lcConsole).noquote() << "保存设置失败:" << error;
        ctx.notifier.notify(ctx.catalogue.translate(QLatin1String(texts.saveFailed)),
                            Severity::Error);
    };
    const Result<Section> stored = ctx.settings.template sectionAsStored<Section>();
    if (!stored) {
        failedToSave(stored.error());
        return;
    }
    const QString previous = stored.value().*field;
    recorder.setValue(accelerator);
    if (const Status moved = move(previous, accelerator); !moved) {
        recorder.setValue(previous);
        ctx.notifier.notify(ctx.catalogue.translate(QLatin1String(texts.refused),
                                                    {{QStringLiteral("error"), moved.error()}}),
                            Severity::Error);
        return;
    }
    if (const Status saved = ctx.settings.update(SectionChange<Section>().set(field, accelerator));
        !saved) {
        failedToSave(saved.error());
        // Back to what the file holds, registration and all.
        (void)move(accelerator, previous);
        recorder.setValue(previous);
        return;
    }
    if (!accelerator.isEmpty())
        ctx.notifier.notify(ctx.catalogue.translate(QLatin1String(texts.updated),
                                                    {{QStringLiteral("shortcut"), accelerator}}),
                            Severity::Success);
}

} // namespace tovik
