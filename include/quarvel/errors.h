/* The error codes: what VELTRA_GetLastError and the login functions' error argument give.
 * A device's answer that has no code here arrives negated: answer 300 gives -300. */
#ifndef QUARVEL_ERRORS_H
#define QUARVEL_ERRORS_H

/** Every code but VELTRA_OK is negative. share/doc/Quarvel/errors.md, beside the include folder where the
 * library is installed, says how the functions report them. */
enum VELTRA_Error {
  /** No error. */
  VELTRA_OK = 0,
  /** A failure without a code of its own, such as an unsupported socket type. */
  VELTRA_ERROR_GENERAL = -1,
  /** The device refused the request as not permitted. */
  VELTRA_ERROR_NOT_PERMITTED = -10000,
  /** VELTRA_Init has not been called. */
  VELTRA_ERROR_NOT_INITIALIZED = -10001,
  /** A null pointer, a text too long, a buffer too small, an unknown command or channel. */
  VELTRA_ERROR_BAD_ARGUMENT = -10002,
  /** Unknown login id or handle. */
  VELTRA_ERROR_INVALID_HANDLE = -10003,
  /** Never given: a logout fails only for an unknown login id. */
  VELTRA_ERROR_LOGOUT_FAILED = -10004,
  /** No answer within the wait time. */
  VELTRA_ERROR_TIMEOUT = -10005,
  /** Memory or a system resource could not be obtained. */
  VELTRA_ERROR_NO_RESOURCES = -10006,
  /** A playback could not be steered, or a download lost its connection. */
  VELTRA_ERROR_NETWORK = -10007,
  /** The upgrade file cannot be opened. */
  VELTRA_ERROR_OPEN_FILE = -10008,
  /** The device failed without giving a reason. */
  VELTRA_ERROR_DEVICE_UNKNOWN = -10009,
  /** The answer was unreadable, carried no result or did not fit. */
  VELTRA_ERROR_BAD_REPLY = -11000,
  /** The device or its firmware does not support the request. */
  VELTRA_ERROR_NOT_SUPPORTED = -11001,
  /** The request could not be sent or its channel could not be opened. */
  VELTRA_ERROR_OPEN_CHANNEL = -11200,
  /** Sending on a channel, or closing it, failed. */
  VELTRA_ERROR_CHANNEL_SEND = -11201,
  /** The connection for a new stream could not be made. */
  VELTRA_ERROR_SUB_CONNECT = -11202,
  /** The claim of a new stream could not be sent. */
  VELTRA_ERROR_SUB_CONNECT_SEND = -11203,
  /** The device refused the stream (answer 122). */
  VELTRA_ERROR_CLAIM_REFUSED = -11204,
  /** The device does not support the stream. */
  VELTRA_ERROR_CLAIM_NOT_SUPPORTED = -11205,
  /** The device does not permit the stream. */
  VELTRA_ERROR_CLAIM_NOT_PERMITTED = -11206,
  /** The device refused the stream (answer 123). */
  VELTRA_ERROR_CLAIM_UNAVAILABLE = -11207,
  /** A stream of that kind is already open on the channel. */
  VELTRA_ERROR_CHANNEL_IN_USE = -11208,
  /** The device refused the request (answer 107). */
  VELTRA_ERROR_NO_RIGHT = -11300,
  /** The device refused the password (answer 106 or 203). */
  VELTRA_ERROR_PASSWORD = -11301,
  /** The device refused the account (answer 205). */
  VELTRA_ERROR_ACCOUNT_205 = -11302,
  /** The device refused the account (answer 206). */
  VELTRA_ERROR_ACCOUNT_206 = -11303,
  /** The device refused the account (answer 207). */
  VELTRA_ERROR_ACCOUNT_207 = -11304,
  /** The device refused the account (answer 104 or 208). */
  VELTRA_ERROR_ACCOUNT_208 = -11305,
  /** The device refused the account (answer 202). */
  VELTRA_ERROR_ACCOUNT_202 = -11306,
  /** The connection to the device could not be made. */
  VELTRA_ERROR_CONNECT = -11307,
  /** The device refused the account request (answer 209). */
  VELTRA_ERROR_ACCOUNT_209 = -11308,
  /** The device refused the account request (answer 210). */
  VELTRA_ERROR_ACCOUNT_210 = -11309,
  /** The device refused the account request (answer 211). */
  VELTRA_ERROR_ACCOUNT_211 = -11310,
  /** The device refused the account request (answer 212). */
  VELTRA_ERROR_ACCOUNT_212 = -11311,
  /** The device refused the account request (answer 213). */
  VELTRA_ERROR_ACCOUNT_213 = -11312,
  /** The device refused the account request (answer 214). */
  VELTRA_ERROR_ACCOUNT_214 = -11313,
  /** The device refused the account request (answer 215). */
  VELTRA_ERROR_ACCOUNT_215 = -11314,
  /** The device refused the account request (answer 216). */
  VELTRA_ERROR_ACCOUNT_216 = -11315,
  /** The device refused the account request (answer 217). */
  VELTRA_ERROR_ACCOUNT_217 = -11316,
  /** The device refused the account request (answer 218). */
  VELTRA_ERROR_ACCOUNT_218 = -11317,
  /** The device refused the request (answer 163). */
  VELTRA_ERROR_DEVICE_163 = -11318,
  /** The device answered a configuration with 602. */
  VELTRA_ERROR_CONFIG_602 = -11400,
  /** The device answered a configuration with 603. */
  VELTRA_ERROR_CONFIG_603 = -11401,
  /** A local file or folder cannot be created, or the device answered 604. */
  VELTRA_ERROR_WRITE_FILE = -11402,
  /** The device answered a configuration with 605. */
  VELTRA_ERROR_CONFIG_605 = -11403,
  /** Wrong serial type, or the device answered 606. */
  VELTRA_ERROR_SERIAL_TYPE = -11404,
  /** The serial configuration could not be read, or the device answered 609. */
  VELTRA_ERROR_READ_CONFIG = -11405,
  /** Pausing or resuming a playback or download failed. */
  VELTRA_ERROR_PAUSE = -11500,
  /** No matching record. */
  VELTRA_ERROR_NOT_FOUND = -11501,
  /** The device refused the stream with another answer. */
  VELTRA_ERROR_CLAIM_FAILED = -11502,
  /** The player or the stream reader is missing from the library's folder, or could not do the work. */
  VELTRA_ERROR_PLAYER = -11503,
  /** DDNS query: no socket. */
  VELTRA_ERROR_DDNS_SOCKET = -11600,
  /** DDNS query: the connection failed. */
  VELTRA_ERROR_DDNS_CONNECT = -11601,
  /** A host name cannot be resolved. */
  VELTRA_ERROR_HOST_NAME = -11602,
  /** DDNS query: the request could not be sent. */
  VELTRA_ERROR_DDNS_SEND = -11603,
  /** DDNS query: the server refused the request. */
  VELTRA_ERROR_DDNS_REFUSED = -11604,
  /** DDNS query: the server was silent for 15 s. */
  VELTRA_ERROR_DDNS_TIMEOUT = -11605,
  /** Never given: a DDNS query whose wait fails has no answer. */
  VELTRA_ERROR_DDNS_WAIT = -11606,
  /** DDNS query: the connection ended without an answer. */
  VELTRA_ERROR_DDNS_NO_ANSWER = -11607,
  /** The P2P connection for a new stream failed. */
  VELTRA_ERROR_P2P_SUB_CONNECT = -11608,
  /** No failure: the P2P connection runs through the proxy. */
  VELTRA_ERROR_P2P_BY_PROXY = -11609,
  /** No failure: the P2P connection is direct. */
  VELTRA_ERROR_P2P_DIRECT = -11610,
  /** The type of a new P2P connection could not be read. */
  VELTRA_ERROR_P2P_TYPE_UNKNOWN = -11611,
  /** The device could not be reached by its cloud identifier. */
  VELTRA_ERROR_P2P_UNREACHABLE = -11612,
  /** The P2P connection of a cloud login failed. */
  VELTRA_ERROR_P2P_LOGIN = -11613,
  /** The device refused the stream (answer 121). */
  VELTRA_ERROR_CLAIM_121 = -11614,
  /** The device refused the request (answer 116). */
  VELTRA_ERROR_DEVICE_116 = -11700,
  /** Upgrade progress: the device reported state 1. */
  VELTRA_ERROR_UPGRADE_STATE_1 = -11804,
  /** Upgrade progress: the device reported state 2. */
  VELTRA_ERROR_UPGRADE_STATE_2 = -11805,
  /** Upgrade progress: the device reported state 3. */
  VELTRA_ERROR_UPGRADE_STATE_3 = -11806,
  /** Upgrade progress: the device reported state 4. */
  VELTRA_ERROR_UPGRADE_STATE_4 = -11807,
  /** Upgrade progress: the device reported state 5. */
  VELTRA_ERROR_UPGRADE_STATE_5 = -11808,
  /** Upgrade progress: the device reported state 6. */
  VELTRA_ERROR_UPGRADE_STATE_6 = -11809,
  /** Upgrade progress: the device reported state 7. */
  VELTRA_ERROR_UPGRADE_STATE_7 = -11810,
  /** Upgrade progress: the device reported state 8. */
  VELTRA_ERROR_UPGRADE_STATE_8 = -11811,
  /** Upgrade progress: the device reported state 10. */
  VELTRA_ERROR_UPGRADE_STATE_10 = -11812
};

#endif
