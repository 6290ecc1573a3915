#pragma once

#include <functional>

namespace platform {

// Told how far long work has come (0..100). Answers false to ask the work to stop; work
// that cannot stop without leaving something half done goes on and ignores the answer.
using Progress = std::function<bool(int percent)>;

} // namespace platform
