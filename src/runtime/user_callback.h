// A function of the application's, and the word that it gets back. It is called through a CallbackGate.
#pragma once

#include "quarvel/base.h"

namespace TQ_QUARVEL {

template <typename Function>
struct UserCallback {
  Function function = nullptr;
  VELTRA_USER user = 0;
};

}  // namespace TQ_QUARVEL
