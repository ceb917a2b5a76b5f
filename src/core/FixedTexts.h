#pragma once
// The user-visible texts that are the same in every language: the product
// shows these in Chinese whichever language its catalogue speaks. Every other
// text a user sees comes from the catalogues.

#include <QString>

namespace tovik::fixed {

// The settings window's title.
inline const QString kConsoleTitle = QStringLiteral("控制台");
// The notice on the board that enters drawing mode.
inline const QString kDrawingNotice = QStringLiteral("进入绘制模式");
// The echo bubble's text while the Keyboard panel previews a change.
inline const QString kEchoPreview = QStringLiteral("实时预览");

// The shortcut recorder's field while it waits for keys, and with none set.
inline const QString kRecorderPressKeys = QStringLiteral("按下快捷键");
inline const QString kRecorderNotSet = QStringLiteral("未设置");
// Why the recorder refuses a combination with the Windows or the Meta key.
inline const QString kWinKeyRefused = QStringLiteral("不支持使用 Win 键作为快捷键");
inline const QString kMetaKeyRefused = QStringLiteral("不支持使用 Meta 键作为快捷键");
// Why a shortcut this application already holds cannot be taken again.
inline const QString kShortcutTaken = QStringLiteral("快捷键已被占用，请选择其他快捷键");

} // namespace tovik::fixed
