#pragma once
// A line on the Keyboard tab that shows, while the host holds the key echo
// back for a password prompt ("echo-held" with "password"), that it does, so
// that the presenter can tell; hidden otherwise. The boards say nothing.

#include <QLabel>

namespace tovik {

class Catalogue;
class HostBus;

class EchoHoldLine : public QLabel {
    Q_OBJECT
public:
    EchoHoldLine(HostBus& bus, const Catalogue& catalogue, QWidget* parent = nullptr);
};

} // namespace tovik
