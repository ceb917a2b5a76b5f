// What the "text" label style adds per key on the listener thread: the time
// of XkbKeyText's press and release for a line of code typed on a US keymap
// (xkb-data) with the C locale's compose table, over and over. No display
// is needed; reading the X server's notifications costs one non-blocking
// read per key on top. Prints figures; asserts nothing.

#include "platform/x11/XkbKeyText.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace tovik;

namespace {

struct Key {
    xkb_keycode_t code;
    xkb_mod_mask_t modifiers;
};

constexpr xkb_mod_mask_t kShift = 0x01;
constexpr int kRounds = 7;
constexpr int kLinesPerRound = 5000;

// "for i in range(3):" and Enter, by US key codes, Shift held where it types.
const std::vector<Key> kLine = {
    {41, 0},      {32, 0}, {27, 0},      {65, 0},      {31, 0}, {65, 0}, {31, 0},
    {57, 0},      {65, 0}, {27, 0},      {38, 0},      {57, 0}, {42, 0}, {26, 0},
    {18, kShift}, {12, 0}, {19, kShift}, {47, kShift}, {36, 0},
};

} // namespace

int main() {
    QTextStream out(stdout);
    const XkbHandle<xkb_context> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const xkb_rule_names names{nullptr, nullptr, "us", nullptr, nullptr};
    const XkbHandle<xkb_keymap> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    const XkbHandle<xkb_compose_table> compose(
        xkb_compose_table_new_from_locale(context.get(), "C", XKB_COMPOSE_COMPILE_NO_FLAGS));
    if (!keymap) {
        out << "key_text_cost: no US keymap (xkb-data missing?)\n";
        return 1;
    }
    XkbKeyText text(keymap.get(), compose.get());

    std::vector<double> nsPerKey;
    qsizetype typed = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int line = 0; line < kLinesPerRound; ++line) {
            for (const Key& key : kLine) {
                const std::optional<QString> shown = text.pressText(key.code, key.modifiers);
                typed += shown ? shown->size() : 0;
                text.release(key.code);
            }
        }
        nsPerKey.push_back(double(clock.nsecsElapsed()) / double(kLinesPerRound * kLine.size()));
    }
    std::sort(nsPerKey.begin(), nsPerKey.end());
    out << "text style, per key (press and release, " << kLinesPerRound * kLine.size()
        << " keys a round, " << kRounds << " rounds): median " << nsPerKey[kRounds / 2] / 1000
        << " us, best " << nsPerKey.front() / 1000 << " us, worst " << nsPerKey.back() / 1000
        << " us (goal <= 100 us); " << typed << " characters typed\n";
    return 0;
}
