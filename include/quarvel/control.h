/* Commands to a device: keys, disks, files, audio files and accessories. */
#ifndef QUARVEL_CONTROL_H
#define QUARVEL_CONTROL_H

#include "quarvel/base.h"
#include "quarvel/config/digital_channels.h"

/** The keys of a device's panel. */
enum VELTRA_Key {
  VELTRA_KEY_0 = 0,
  VELTRA_KEY_1 = 1,
  VELTRA_KEY_2 = 2,
  VELTRA_KEY_3 = 3,
  VELTRA_KEY_4 = 4,
  VELTRA_KEY_5 = 5,
  VELTRA_KEY_6 = 6,
  VELTRA_KEY_7 = 7,
  VELTRA_KEY_8 = 8,
  VELTRA_KEY_9 = 9,
  VELTRA_KEY_10 = 10,
  VELTRA_KEY_11 = 11,
  VELTRA_KEY_12 = 12,
  VELTRA_KEY_13 = 13,
  VELTRA_KEY_14 = 14,
  VELTRA_KEY_15 = 15,
  VELTRA_KEY_16 = 16,
  VELTRA_KEY_10_PLUS = 17,
  VELTRA_KEY_DIGIT = 18,
  VELTRA_KEY_UP = 20,
  VELTRA_KEY_DOWN = 21,
  VELTRA_KEY_LEFT = 22,
  VELTRA_KEY_RIGHT = 23,
  VELTRA_KEY_SHIFT = 24,
  VELTRA_KEY_PAGE_UP = 25,
  VELTRA_KEY_PAGE_DOWN = 26,
  VELTRA_KEY_ENTER = 27,
  VELTRA_KEY_ESC = 28,
  VELTRA_KEY_FUNC = 29,
  VELTRA_KEY_PLAY = 30,
  VELTRA_KEY_BACK = 31,
  VELTRA_KEY_STOP = 32,
  VELTRA_KEY_FAST = 33,
  VELTRA_KEY_SLOW = 34,
  VELTRA_KEY_NEXT = 35,
  VELTRA_KEY_PREV = 36,
  VELTRA_KEY_PAUSE = 37,
  VELTRA_KEY_FUNC_A = 38,
  VELTRA_KEY_FUNC_B = 39,
  VELTRA_KEY_RECORD = 40,
  VELTRA_KEY_SEARCH = 41,
  VELTRA_KEY_INFO = 42,
  VELTRA_KEY_ALARM = 43,
  VELTRA_KEY_ADDRESS = 44,
  VELTRA_KEY_BACKUP = 45,
  VELTRA_KEY_SPLIT = 46,
  VELTRA_KEY_SPLIT1 = 47,
  VELTRA_KEY_SPLIT4 = 48,
  VELTRA_KEY_SPLIT8 = 49,
  VELTRA_KEY_SPLIT9 = 50,
  VELTRA_KEY_SPLIT16 = 51,
  VELTRA_KEY_SHUT_DOWN = 52,
  VELTRA_KEY_MENU = 53,
  VELTRA_KEY_SPLIT25 = 54,
  VELTRA_KEY_SPLIT32 = 55,
  VELTRA_KEY_PTZ = 60,
  VELTRA_KEY_ZOOM_TELE = 61,
  VELTRA_KEY_ZOOM_WIDE = 62,
  VELTRA_KEY_IRIS_SMALL = 63,
  VELTRA_KEY_IRIS_LARGE = 64,
  VELTRA_KEY_FOCUS_NEAR = 65,
  VELTRA_KEY_FOCUS_FAR = 66,
  VELTRA_KEY_BRUSH = 67,
  VELTRA_KEY_LIGHT = 68,
  VELTRA_KEY_PRESET = 69,
  VELTRA_KEY_GOTO_PRESET = 70,
  VELTRA_KEY_DELETE_PRESET = 71,
  VELTRA_KEY_PATTERN = 72,
  VELTRA_KEY_AUTO_SCAN = 73,
  VELTRA_KEY_AUTO_TOUR = 74,
  VELTRA_KEY_AUTO_PAN = 75
};

/** Whether a key is pressed or let go. */
enum VELTRA_KeyStatus { VELTRA_KEY_STATUS_DOWN = 0, VELTRA_KEY_STATUS_UP = 1 };

/** One movement of a key. */
typedef struct VELTRA_NetKeyBoardData {
  int32_t value;  /**< enum VELTRA_Key */
  int32_t status; /**< enum VELTRA_KeyStatus */
} VELTRA_NetKeyBoardData;
VELTRA_ASSERT_SIZE(VELTRA_NetKeyBoardData, 8);

/** What is done to a disk. */
enum VELTRA_StorageAction {
  VELTRA_STORAGE_SET_TYPE = 0,
  VELTRA_STORAGE_RECOVER = 1,
  VELTRA_STORAGE_PARTITION = 2,
  VELTRA_STORAGE_CLEAR = 3
};

/** What a partition is used for. */
enum VELTRA_PartitionUse {
  VELTRA_PARTITION_READ_WRITE = 0,
  VELTRA_PARTITION_READ_ONLY = 1,
  VELTRA_PARTITION_EVENTS = 2,
  VELTRA_PARTITION_REDUNDANT = 3,
  VELTRA_PARTITION_SNAPSHOT = 4
};

/** What VELTRA_STORAGE_CLEAR removes. */
enum VELTRA_StorageClearType { VELTRA_CLEAR_DATA = 0, VELTRA_CLEAR_PARTITION = 1 };

/** A command to one disk or partition. */
typedef struct VELTRA_StorageDeviceControl {
  int32_t action; /**< enum VELTRA_StorageAction */
  int32_t serialNo;
  int32_t partNo;
  int32_t type; /**< to set the type: enum VELTRA_PartitionUse; to clear: enum VELTRA_StorageClearType */
  int32_t recordPartitionSize; /**< this and the next: to partition */
  int32_t snapshotPartitionSize;
  int32_t reserved[2];
} VELTRA_StorageDeviceControl;
VELTRA_ASSERT_SIZE(VELTRA_StorageDeviceControl, 32);

/** What is done to a path on the device. */
enum VELTRA_FileControlAction {
  VELTRA_FILE_DELETE = 0,
  VELTRA_FILE_REMOVE_DIRECTORY = 1,
  VELTRA_FILE_REMOVE_ALL = 2,
  VELTRA_FILE_RUN_TIME_CLEAR = 3
};

/** The groups in which settings are restored to their defaults. */
enum VELTRA_ConfigGroup {
  VELTRA_GROUP_GENERAL = 0,
  VELTRA_GROUP_ENCODE = 1,
  VELTRA_GROUP_RECORD = 2,
  VELTRA_GROUP_NET_SERVER = 3,
  VELTRA_GROUP_NET_COMMON = 4,
  VELTRA_GROUP_ALARM = 5,
  VELTRA_GROUP_COMM_PTZ = 6,
  VELTRA_GROUP_ACCOUNT = 7,
  VELTRA_GROUP_PREVIEW = 8,
  VELTRA_GROUP_CAMERA_PARAM = 9
};

/** Which settings to restore to their defaults. */
typedef struct VELTRA_DefaultConfigRequest {
  uint8_t groups[10]; /**< a flag for each enum VELTRA_ConfigGroup */
  uint8_t factory;
} VELTRA_DefaultConfigRequest;
VELTRA_ASSERT_SIZE(VELTRA_DefaultConfigRequest, 11);

/** How a device's screen is split. */
typedef struct VELTRA_SplitControl {
  int32_t splitChannel;
  int32_t splitWinType;
  int32_t reserved[2];
} VELTRA_SplitControl;
VELTRA_ASSERT_SIZE(VELTRA_SplitControl, 16);

/** A command to play an audio file that a device holds. */
typedef struct VELTRA_MusicPlay {
  int32_t action;
  char fileName[20];
} VELTRA_MusicPlay;
VELTRA_ASSERT_SIZE(VELTRA_MusicPlay, 24);

/** The audio files that a device holds. */
typedef struct VELTRA_MusicFileList {
  int32_t count;
  char fileNames[8][20];
} VELTRA_MusicFileList;
VELTRA_ASSERT_SIZE(VELTRA_MusicFileList, 164);

/** Commands for 433 MHz accessories. */
enum VELTRA_Consumer433Cmd {
  VELTRA_433_START_ADD_DEV = 0,
  VELTRA_433_STOP_ADD_DEV = 1,
  VELTRA_433_DELETE_DEV = 2,
  VELTRA_433_CHANGE_DEV_NAME = 3,
  VELTRA_433_INQUIRY_STATUS = 4,
  VELTRA_433_GET_ALL_DEV_LIST = 5,
  VELTRA_433_CHANGE_DEV_STATUS = 6,
  VELTRA_433_GET_DEV_LIST_STATUS = 7,
  VELTRA_433_CHANGE_MODE = 8,
  VELTRA_433_GET_MODE_CONFIG = 9,
  VELTRA_433_GET_ALL_MODE_LIST = 10,
  VELTRA_433_CHANGE_MODE_NAME = 11,
  VELTRA_433_GET_LINK_STATE = 12
};

/** A command for 433 MHz accessories, with its arguments. */
typedef struct VELTRA_Consumer433DevCmd {
  int32_t cmd; /**< enum VELTRA_Consumer433Cmd */
  char arg1[20];
  char arg2[32];
  int32_t channel;
  int32_t defenceType;
} VELTRA_Consumer433DevCmd;
VELTRA_ASSERT_SIZE(VELTRA_Consumer433DevCmd, 64);

/* The functions that follow send one command and wait for its answer. A success clears the last error. A
 * failure sets it to VELTRA_ERROR_INVALID_HANDLE, VELTRA_ERROR_OPEN_CHANNEL when the command could not be
 * sent, VELTRA_ERROR_TIMEOUT, VELTRA_ERROR_BAD_REPLY, or the device's refusal. */

/** Asks for a key frame on a live stream (0 main, 1 extra). Waits 2 s. An answer without a result fails and
 * leaves the last error as it is. */
VELTRA_API VELTRA_BOOL VELTRA_MakeKeyFrame(int32_t loginId, int32_t channel, int32_t stream);

/** Has the device itself begin to talk with one of its channels. A negative channel is a bad argument. */
VELTRA_API VELTRA_BOOL VELTRA_StartDevTalk(int32_t loginId, int32_t channel, int32_t waitMs);

/** Ends what VELTRA_StartDevTalk began. */
VELTRA_API VELTRA_BOOL VELTRA_StopDevTalk(int32_t loginId, int32_t channel, int32_t waitMs);

/** Lists the device's audio files, with their names in the local code page. */
VELTRA_API VELTRA_BOOL VELTRA_FindAudioFile(int32_t loginId, VELTRA_MusicFileList* files, int32_t waitMs);

/** Plays or stops one of those files. A null `command` fails and leaves the last error as it is. */
VELTRA_API VELTRA_BOOL VELTRA_ControlAudio(int32_t loginId, const VELTRA_MusicPlay* command, int32_t waitMs);

/** Sends a command for the 433 MHz accessories; `arg2` is in the local code page. `*linkState` receives the
 * answer to VELTRA_433_GET_LINK_STATE, and 0 when the device gives none. */
VELTRA_API VELTRA_BOOL VELTRA_ConsumerCmd(int32_t loginId, const VELTRA_Consumer433DevCmd* command,
                                          int32_t* linkState, int32_t waitMs);

/** Has the device search its own network by a VELTRA_SearchProtocol, and lists the first 256 devices. */
VELTRA_API VELTRA_BOOL VELTRA_SearchDeviceEX(int32_t loginId, VELTRA_NetLocalSearch* found, int32_t protocol,
                                             int32_t waitMs);

/* The functions that follow send nothing. */

/** Sets how often a session's keep-alive is sent (20 s at first) and how long a silence loses the session
 * (60 s at first). False only for an unknown login id. */
VELTRA_API VELTRA_BOOL VELTRA_SetKeepLifeTime(int32_t loginId, uint32_t intervalSeconds,
                                              uint32_t timeoutSeconds);

/** Does nothing. True for a known login id. */
VELTRA_API VELTRA_BOOL VELTRA_SetupPushChan(int32_t loginId);

/** Does nothing. True for a known login id and a channel of 0 or more; otherwise the last error is
 * VELTRA_ERROR_INVALID_HANDLE. */
VELTRA_API VELTRA_BOOL VELTRA_ClosePushChan(int32_t loginId, int32_t channel);

/** Does nothing and returns 0. An unknown login id sets the last error. */
VELTRA_API int32_t VELTRA_WhiteListCmd(int32_t loginId);

/** Does nothing and returns false. */
VELTRA_API VELTRA_BOOL VELTRA_SendToDevice(void);

#endif
