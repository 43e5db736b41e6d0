#include "runtime/last_error.h"

namespace TQ_QUARVEL {
namespace {

thread_local int32_t lastError = 0;

}  // namespace

int32_t LastError() noexcept { return lastError; }

void StoreLastError(int32_t code) noexcept { lastError = code; }

}  // namespace TQ_QUARVEL
