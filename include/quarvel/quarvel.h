/* Quarvel: a client library for networked video recorders and IP cameras. Include this header alone.
 *
 * Beside the include folder where the library is installed, share/doc/ holds the reference pages:
 * share/doc/Quarvel/callbacks.md says on which thread each callback runs and what it may call. */
#ifndef QUARVEL_QUARVEL_H
#define QUARVEL_QUARVEL_H

#include "quarvel/alarm.h"
#include "quarvel/base.h"
#include "quarvel/cloud.h"
#include "quarvel/config.h"
#include "quarvel/control.h"
#include "quarvel/ddns.h"
#include "quarvel/discovery.h"
#include "quarvel/errors.h"
#include "quarvel/identity.h"
#include "quarvel/live.h"
#include "quarvel/log.h"
#include "quarvel/play.h"
#include "quarvel/playback.h"
#include "quarvel/ptz.h"
#include "quarvel/search.h"
#include "quarvel/serial.h"
#include "quarvel/servers.h"
#include "quarvel/session.h"
#include "quarvel/snapshot.h"
#include "quarvel/stream.h"
#include "quarvel/system_commands.h"
#include "quarvel/talk.h"
#include "quarvel/upgrade.h"
#include "quarvel/upload.h"

#endif
