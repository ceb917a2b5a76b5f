#pragma once
// Key names as the "key-press" and "key-release" events carry them, and the
// press or release that a platform hook's raw event turns into.

#include <QString>

namespace tovik {

// "Unknown(<code>)": the name of a key that no table names, with the
// platform's own key code in decimal and no spaces.
QString unknownKeyName(unsigned code);

// One key going down or up, named as in the events.
struct KeyTransition {
    enum Kind { Press, Release };
    Kind kind = Press;
    QString key;

    bool operator==(const KeyTransition&) const = default;
};

} // namespace tovik
