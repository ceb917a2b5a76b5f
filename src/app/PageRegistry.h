#pragma once
// The pages the host serves, by path.

#include "core/Page.h"

namespace tovik {

PageFactory builtInPages();

} // namespace tovik
