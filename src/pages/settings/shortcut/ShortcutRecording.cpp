#include "ShortcutRecording.h"

#include "core/Accelerator.h"
#include "core/FixedTexts.h"

#include <QStringList>

#include <array>

namespace tovik {
namespace {

const QString kCommand = QStringLiteral("Command");

struct ModifierPart {
    HeldModifier modifier;
    const char* name;
};

constexpr std::array kModifierParts = std::to_array<ModifierPart>({
    {HeldModifier::Ctrl, "Ctrl"},
    {HeldModifier::Shift, "Shift"},
    {HeldModifier::Alt, "Alt"},
});

bool isModifierPart(const QString& part) {
    for (const ModifierPart& m : kModifierParts) {
        if (part == QLatin1String(m.name))
            return true;
    }
    return part == kCommand;
}

bool takesTypingKey(const QString& combination) {
    const Result<Accelerator> parsed = parseAccelerator(combination);
    return parsed && grabsTypingKey(parsed.value());
}

} // namespace

ShortcutRecording::ShortcutRecording(HostSystem system) : m_system(system) {}

void ShortcutRecording::start() {
    m_recording = true;
    m_pending.clear();
}

void ShortcutRecording::stop() {
    m_recording = false;
    m_pending.clear();
}

std::optional<QStringList> ShortcutRecording::modifierParts(HeldModifiers held,
                                                            QString& warning) const {
    QStringList parts;
    for (const ModifierPart& m : kModifierParts) {
        if (held.testFlag(m.modifier))
            parts << QLatin1String(m.name);
    }
    if (held.testFlag(HeldModifier::Meta)) {
        if (m_system == SystemType::Windows) {
            warning = fixed::kWinKeyRefused;
            return std::nullopt;
        }
        if (m_system == SystemType::MacOS)
            parts << kCommand;
        else
            warning = fixed::kMetaKeyRefused;
    }
    return parts;
}

ShortcutRecording::Step ShortcutRecording::press(const RecorderKey& key) {
    Step step;
    if (!m_recording)
        return step;
    std::optional<QStringList> parts = modifierParts(key.held, step.warning);
    if (!parts)
        return step;
    if (key.modifier || key.name.isEmpty()) {
        m_pending = parts->join(QLatin1Char('+'));
        return step;
    }
    *parts << key.name;
    const QString combination = parts->join(QLatin1Char('+'));
    if (takesTypingKey(combination)) {
        step.needsModifier = true;
        return step;
    }
    step.recorded = combination;
    stop();
    return step;
}

ShortcutRecording::Step ShortcutRecording::release(const RecorderKey& key) {
    Step step;
    if (!m_recording)
        return step;
    if (const std::optional<QStringList> parts = modifierParts(key.held, step.warning))
        m_pending = parts->join(QLatin1Char('+'));
    return step;
}

ShortcutRecording::Step ShortcutRecording::focusLost() {
    Step step;
    if (!m_recording)
        return step;
    const QStringList parts = m_pending.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!isModifierPart(part)) {
            if (takesTypingKey(m_pending))
                step.needsModifier = true;
            else
                step.recorded = m_pending;
            break;
        }
    }
    stop();
    return step;
}

} // namespace tovik
