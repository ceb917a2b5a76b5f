#pragma once
// How often an overlay animation draws: once per refresh of the widget's
// screen (60 Hz when the screen does not say).

class QScreen;
class QWidget;

namespace tovik {

int frameIntervalMs(const QWidget* widget);
int frameIntervalMs(const QScreen* screen);

} // namespace tovik
