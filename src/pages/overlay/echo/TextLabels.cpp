#include "TextLabels.h"

namespace tovik {

namespace {

using namespace label_rows;

// Non-ASCII labels are written as escapes so that look-alike glyphs cannot
// slip in.
constexpr KeyLabelRow kTextLabels[] = {
    same(u"Return", fixed(u"\u23CE")),
    same(u"KpReturn", fixed(u"\u23CE")),
    same(u"Tab", fixed(u"\u21E5")),
    same(u"Backspace", fixed(u"\u232B")),
    same(u"Space", fixed(u"\u2423")),
};

} // namespace

std::span<const KeyLabelRow> textLabels() {
    return kTextLabels;
}

QString textLabel(const QString& keyName, HostSystem system, const TranslateKey& translate) {
    if (std::optional<QString> label = labelFromRows(kTextLabels, keyName, system, translate))
        return *label;
    return keycapLabel(keyName, system, translate);
}

} // namespace tovik
