/* Reading and writing a device's configuration, abilities and state by command id.
 *
 * Every call sends a request and blocks until the answer has come or the wait time has run out. Any number
 * may run at once, also on one device. Once a call has returned, the library no longer touches its buffers.
 *
 * In the records, a uint8_t is a flag unless it says otherwise: 0 is off and anything else is on. Texts that
 * people read (names, titles, memos) are in the local code page. A text that the library delivers is always
 * terminated, and a count never exceeds its array. */
#ifndef QUARVEL_CONFIG_H
#define QUARVEL_CONFIG_H

#include "quarvel/base.h"
#include "quarvel/config/accounts.h"
#include "quarvel/config/commands.h"
#include "quarvel/config/digital_channels.h"
#include "quarvel/config/event_handler.h"
#include "quarvel/config/general.h"
#include "quarvel/config/network.h"
#include "quarvel/config/network_services.h"
#include "quarvel/config/outside_platforms.h"
#include "quarvel/config/platform_access.h"
#include "quarvel/config/recording.h"
#include "quarvel/config/status.h"
#include "quarvel/config/wireless.h"

/** As a channel: the records of all channels, in an array with one slot for each. */
#define VELTRA_ALL_CHANNELS (-1)

#endif
