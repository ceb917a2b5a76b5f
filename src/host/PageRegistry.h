#pragma once
// The pages the host serves, by path.

#include "pages/shared/Page.h"

namespace tovik {

PageFactory builtInPages();

} // namespace tovik
