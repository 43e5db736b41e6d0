/* Quarvel: a client library for networked video recorders and IP cameras. Include this header alone. */
#ifndef QUARVEL_QUARVEL_H
#define QUARVEL_QUARVEL_H

#include "quarvel/base.h"
#include "quarvel/errors.h"
#include "quarvel/play.h"
#include "quarvel/session.h"
#include "quarvel/stream.h"

#endif
