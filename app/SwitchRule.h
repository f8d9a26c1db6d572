#pragma once

#include <string_view>

// Whether the first command-line argument is the fixed-step switch: its
// first three bytes, a-z upper-cased and a leading "/" taken as "-", are
// exactly "-NT" (so "-nt", "/NT" and "-ntfoo" are; "-N", "--NT" are not).
bool IsFixedStepSwitch(std::string_view firstArgument);
