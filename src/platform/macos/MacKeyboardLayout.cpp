#include "platform/KeyboardLayout.h"

namespace tovik::native {

// Reading what a key types needs the input source's layout data, which this
// build does not read: the text style shows the key caps here.
std::unique_ptr<KeyboardLayout> createKeyboardLayout() {
    return std::make_unique<NoKeyboardLayout>();
}

} // namespace tovik::native
