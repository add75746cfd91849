#pragma once

#include <litehtml.h>

namespace html {

// The style sheet every document starts from, and the one litehtml context that holds
// it parsed (documents share it; it is never changed after start-up).
const char* defaultStyleSheet();
litehtml::context& sharedContext();

}  // namespace html
