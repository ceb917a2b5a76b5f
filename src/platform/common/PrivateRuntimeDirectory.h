#pragma once
// The folder for the single-instance lock and socket: one that no other user
// can read, write or swap for a link. Whoever controls it could hold the lock
// and be handed every later copy's arguments and working directory.

#include <QString>

namespace tovik {

struct RuntimeDirectory {
    QString path;       // empty when no private folder could be had
    bool shared = true; // false: made for this process alone, no other copy finds it
};

// XDG_RUNTIME_DIR when it is a private folder of this user; else
// $TMPDIR/tovik-<uid>, made when missing and taken only when private; else
// tovik-<uid> in the user's cache folder (~/.cache), likewise; else a fresh
// folder of this process (mkdtemp). Says on stderr when it falls back from a
// folder that is there but not private.
RuntimeDirectory privateRuntimeDirectory();

// The folder privateRuntimeDirectory() takes when another copy can find it
// there, only looked up: nothing is made and nothing said. Empty when none.
QString sharedRuntimeDirectory();

// Owned by this user, a directory itself (not a link to one), mode 0700.
bool isPrivateDirectory(const QString& path);

} // namespace tovik
