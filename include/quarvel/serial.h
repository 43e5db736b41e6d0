/* A device's serial ports: writing, reading, and the transparent channel on which a device passes on whatever
 * arrives at a port.
 *
 * A success clears the last error. A failure sets it to VELTRA_ERROR_INVALID_HANDLE,
 * VELTRA_ERROR_OPEN_CHANNEL, VELTRA_ERROR_TIMEOUT, VELTRA_ERROR_BAD_REPLY, or the device's refusal. */
#ifndef QUARVEL_SERIAL_H
#define QUARVEL_SERIAL_H

#include "quarvel/base.h"

/** A device's serial ports. */
enum VELTRA_SerialType { VELTRA_SERIAL_RS232 = 0, VELTRA_SERIAL_RS485 = 1 };

/** Writes to a port; every type but VELTRA_SERIAL_RS485 means RS232. Waits 5 s. Null `data` fails and leaves
 * the last error as it is. */
VELTRA_API VELTRA_BOOL VELTRA_SerialWrite(int32_t loginId, int32_t type, const void* data, int32_t length);

/** Reads from a port likewise, until the device ends its answer or for 2 s. `*length` receives the number of
 * bytes stored. A read that stored any is true even when it sets the last error. A piece that does not fit,
 * or has exactly 64 bytes (which is how some devices report an error), gives VELTRA_ERROR_BAD_REPLY. */
VELTRA_API VELTRA_BOOL VELTRA_SerialRead(int32_t loginId, int32_t type, void* buffer, int32_t size,
                                         int32_t* length);

/** A port and its line settings. */
typedef struct VELTRA_TransComAttribute {
  int32_t type; /**< enum VELTRA_SerialType */
  int32_t baudRate;
  int32_t dataBits;
  int32_t stopBits;
  int32_t parity; /**< enum VELTRA_Parity */
} VELTRA_TransComAttribute;
VELTRA_ASSERT_SIZE(VELTRA_TransComAttribute, 20);

/** Bytes that arrived at a port, lent for the call. Called on the delivery thread: return soon, and call
 * nothing that waits for a device's answer. */
typedef void (*VELTRA_TransComCallback)(int32_t loginId, int32_t type, const void* data, int32_t length,
                                        VELTRA_USER user);

/** Reconfigures a port as transparent and hands what arrives there to the callback. Both ports may be open at
 * once; opening one again replaces its settings and its callback. A failure puts the settings back. Further
 * errors: VELTRA_ERROR_SERIAL_TYPE, and VELTRA_ERROR_READ_CONFIG when the settings cannot be exchanged. */
VELTRA_API VELTRA_BOOL VELTRA_OpenTransComChannel(int32_t loginId, const VELTRA_TransComAttribute* attribute,
                                                  VELTRA_TransComCallback callback, VELTRA_USER user);

/** Closes a port and gives it the settings that it had before it was first opened; a logout alone leaves it
 * transparent. After a success the callback is not called again. It may be called from that callback. False
 * for a port that is not open. */
VELTRA_API VELTRA_BOOL VELTRA_CloseTransComChannel(int32_t loginId, int32_t type);

#endif
