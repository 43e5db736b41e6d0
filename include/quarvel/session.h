/* Starting and stopping the library, logging in and out. */
#ifndef QUARVEL_SESSION_H
#define QUARVEL_SESSION_H

#include "quarvel/base.h"

/** The code of the calling thread's last failure (enum VELTRA_Error), 0 when it has had none. */
VELTRA_API int32_t VELTRA_GetLastError(void);

#endif
