#pragma once
// The settings page's fixed look: a light scheme with one primary colour, a
// grey panel area and white cards. Shared by the page and its controls.

#include <QColor>

namespace tovik::consoleStyle {

inline const QColor kPrimary(0x19, 0x76, 0xd2);
inline const QColor kSuccess(0x2e, 0x7d, 0x32);
inline const QColor kSuccessLight(0x4c, 0xaf, 0x50);
inline const QColor kSuccessDark(0x1b, 0x5e, 0x20);
inline const QColor kInfo(0x02, 0x88, 0xd1);
inline const QColor kWarning(0xed, 0x6c, 0x02);
inline const QColor kError(0xd3, 0x2f, 0x2f);
inline const QColor kPageBackground(0xff, 0xff, 0xff);
inline const QColor kPanelArea(0xee, 0xee, 0xee);
inline const QColor kCard(0xff, 0xff, 0xff);
inline const QColor kText(0, 0, 0, 0xde);          // primary text, 87 %
inline const QColor kSecondaryText(0, 0, 0, 0x99); // 60 %
inline const QColor kDivider(0, 0, 0, 0x1f);
inline const QColor kSwitchTrackOff(0, 0, 0, 0x61);
inline const QColor kSwitchThumbOff(0xfa, 0xfa, 0xfa);
inline const QColor kBubble(0x75, 0x75, 0x75);

inline constexpr int kCardRadius = 8;
inline constexpr int kSpacingUnit = 8; // one toolkit spacing unit, in pixels

} // namespace tovik::consoleStyle
