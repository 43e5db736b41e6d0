/* Commands to a device: keys, disks, files, audio files, serial ports and accessories. */
#ifndef QUARVEL_CONTROL_H
#define QUARVEL_CONTROL_H

#include "quarvel/base.h"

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

/** A device's serial ports. */
enum VELTRA_SerialType { VELTRA_SERIAL_RS232 = 0, VELTRA_SERIAL_RS485 = 1 };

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

#endif
