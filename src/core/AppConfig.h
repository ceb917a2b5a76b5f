#pragma once
// The fixed application configuration.

#include "core/AppVersion.h"

#include <QSizeF>
#include <QString>

namespace tovik::config {

inline const QString kProductName = QStringLiteral("Tovik");
inline const QString kVersion = QStringLiteral(TOVIK_VERSION);
inline const QString kIdentifier = QStringLiteral("com.zelkat.tovik");

// The product's web site and feedback address, opened with the system's handler.
inline const QString kWebsite = QStringLiteral("https://tovik.zelkat.com");
inline const QString kFeedbackEmail = QStringLiteral("feedback@zelkat.com");

// The one window declared up front: the settings window.
inline const QString kConsoleLabel = QStringLiteral("console");
inline const QString kConsolePage = QStringLiteral("/");
inline constexpr QSizeF kConsoleSize{880, 720};

inline constexpr int kRefreshPeriodMs = 1500;

} // namespace tovik::config
