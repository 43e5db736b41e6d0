/* The two listening servers: the alarm centre, and the port at which devices register.
 *
 * Both listen on every local address and are UNAUTHENTICATED: whoever reaches the port can send alarms or
 * register under any free device id. Open them on a trusted network only. None of these functions sets a last
 * error, and VELTRA_Cleanup stops both servers.
 *
 * A connection is a stranger's until it has become a device's: at the registration server a registered
 * device's session, at the alarm centre a connection that has sent a whole alarm. Each server gives strangers
 * 256 places, or a quarter of the descriptors that the process may open if that is fewer. The alarm centre's
 * connections together, strangers and devices, hold at most half of the descriptors that the process may
 * open; the other half is the host's, for its own sessions. A host that expects more devices to push alarms
 * at once raises the process's descriptor limit (RLIMIT_NOFILE) above twice their number; on Windows there is
 * no such limit. When every place is taken, a newcomer takes the place of the stranger that has held one
 * longest, once that stranger has held it for 1 s and keeps nothing that the server wants: no whole packet of
 * it waits to be handed on, and at the registration server no registration of it is queued or being
 * attached (a connection that a logged-out session leaves counts from the logout). That stranger is closed as
 * the newcomer is accepted. Otherwise a newcomer is not accepted: it waits in the system's listen queue,
 * while that has room for it, until a place frees or such a stranger's second is over, and what it has sent
 * is read then. At the alarm centre it also waits while the half of the descriptors is taken.
 *
 * At the alarm centre every packet is shorter than 16 KiB, header included, and at the registration server a
 * stranger's: one that announces a longer packet is closed at once, also at the alarm centre behind
 * alarms that wait for their turn, and nothing is set aside for it. Once
 * VELTRA_Init has been called, a server closes every connection that has sent no whole packet for 60 s,
 * counted from its accept (frames without the head flag do not count, however many come), or for the time-out
 * that VELTRA_SetKeepLifeTime gave that session's command connection. A server that finds no descriptor free
 * for a newcomer waits until one of its connections closes or, after VELTRA_Init, until the next second. */
#ifndef QUARVEL_SERVERS_H
#define QUARVEL_SERVERS_H

#include "quarvel/base.h"
#include "quarvel/session.h"

/** What a device sends to the alarm centre. A text that fills its field is not terminated. */
typedef struct VELTRA_AlarmCenterInfo {
  uint32_t address; /**< the IPv4 address that the device names as its own */
  int32_t channel;
  int32_t type;   /**< 0 an alarm, 1 a log entry */
  int32_t status; /**< 0 it starts, 1 it stops */
  VELTRA_SystemTime startTime;
  char event[128];
  char serialId[32];
  char descrip[128];
} VELTRA_AlarmCenterInfo;
VELTRA_ASSERT_SIZE(VELTRA_AlarmCenterInfo, 336);

/** A device that has registered. */
typedef struct VELTRA_ActiveRegInfo {
  char deviceId[64]; /**< not terminated when it fills the field; empty when it is longer */
  VELTRA_DeviceInfo info;
  char address[16]; /**< where its connection came from */
} VELTRA_ActiveRegInfo;
VELTRA_ASSERT_SIZE(VELTRA_ActiveRegInfo, 896);

/** Starts the alarm centre. The delivery thread calls `callback`, unless it is null, with a
 * VELTRA_AlarmCenterInfo for each alarm; in place of a login id it gets a number that stands for this run of
 * the server. Without VELTRA_Init no connection is ever timed out, so strangers that stay can take every
 * place. Returns false when the server runs already or the port cannot be had. */
VELTRA_API VELTRA_BOOL VELTRA_StartAlarmCenterListen(uint32_t port, VELTRA_MessageCallback callback,
                                                     VELTRA_USER user);

/** Stops the alarm centre; no callback comes afterwards. Safe inside any callback. Returns false when it does
 * not run. */
VELTRA_API VELTRA_BOOL VELTRA_StopAlarmCenterListen(void);

/** Starts the registration server; call VELTRA_Init first. Each device that registers becomes a session like
 * any other, and `callback` gets its login id and a VELTRA_ActiveRegInfo. It runs on one of the server's
 * worker threads, for several devices at once, and may use the session.
 *
 * A device's session holds its device id once the device has answered the question for its information,
 * and until the session is lost or logged out. A registration of an id that is held is refused with "Ret" 101
 * and closed. Of registrations of one id that come while none holds it, the first whose device answers takes
 * the id; one that was being attached meanwhile is refused once its own device has answered. So a registrant
 * that never answers holds no id. VELTRA_Logout ends the session but leaves the device's connection open, as
 * a stranger's, until it falls silent.
 *
 * The server has two worker threads per processor, at most 100, and queues as many registrations as it has
 * workers; a registration waiting there is not timed out. The workers take the registrations of the address
 * that occupies the fewest of them first, and no address occupies more than half. A full queue drops the
 * newest registration of the address that has the most there and at the workers, or, when the newcomer's
 * own address has as many, the newcomer; either is closed. So devices that register and then never answer
 * hold up one elsewhere for about one wait for their device information (5 s).
 *
 * Returns false for a null callback, when the server runs already or the port cannot be had. */
VELTRA_API VELTRA_BOOL VELTRA_StartActiveRigister(uint32_t port, VELTRA_MessageCallback callback,
                                                  VELTRA_USER user);

/** Stops the registration server and logs out the devices that are registered there; no callback comes
 * afterwards. Safe inside any callback. Returns false when it does not run. */
VELTRA_API VELTRA_BOOL VELTRA_StopActiveRigister(void);

#endif
