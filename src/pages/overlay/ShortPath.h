#pragma once
// A file path short enough for a notice: the home folder written as "~",
// then, while it is still too long, the middle of the folder part left out.
// The file name always stays whole: it is what the user looks for.

#include <QString>

#include <functional>

namespace tovik {

// `fits` says whether a candidate is short enough (in pixels of a font, or
// characters in a test). The shortest form is the file name after "…/",
// returned even when it does not fit.
QString shortPath(const QString& path, const QString& home,
                  const std::function<bool(const QString&)>& fits);

} // namespace tovik
