// How a benchmark fails: a figure from a run that went wrong is worth nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace bench {

inline void Require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(std::string("expected ") + what);
}

}  // namespace bench
