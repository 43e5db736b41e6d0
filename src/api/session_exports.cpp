#include "quarvel/session.h"
#include "runtime/last_error.h"

int32_t VELTRA_GetLastError() { return TQ_QUARVEL::LastError(); }
