/* A recorder's digital channels, which show cameras and other recorders that it reaches over the network.
 * Texts are carried unchanged unless their field says otherwise. */
#ifndef QUARVEL_CONFIG_DIGITAL_CHANNELS_H
#define QUARVEL_CONFIG_DIGITAL_CHANNELS_H

#include "quarvel/base.h"
#include "quarvel/config/network.h"
#include "quarvel/discovery.h"

/** How a remote device is reached. */
enum VELTRA_NetTransport { VELTRA_NET_TRANSPORT_TCP = 0, VELTRA_NET_TRANSPORT_UDP = 1 };

/** The kind of a remote device. */
enum VELTRA_RemoteDeviceType {
  VELTRA_REMOTE_DEVICE_IPC = 0,
  VELTRA_REMOTE_DEVICE_DVR = 1,
  VELTRA_REMOTE_DEVICE_HVR = 2,
  VELTRA_REMOTE_DEVICE_POE_IPC = 3,
  VELTRA_REMOTE_DEVICE_RTSP = 5
};

/** Which of a remote device's streams is taken. */
enum VELTRA_RemoteStream {
  VELTRA_REMOTE_STREAM_MAIN = 0,
  VELTRA_REMOTE_STREAM_SECOND = 1,
  VELTRA_REMOTE_STREAM_THIRD = 2,
  VELTRA_REMOTE_STREAM_FOURTH = 3,
  VELTRA_REMOTE_STREAM_JPEG = 4
};

/** Whether a digital channel shows one of its devices or tours them. */
enum VELTRA_RemoteConnection { VELTRA_REMOTE_CONNECTION_SINGLE = 0, VELTRA_REMOTE_CONNECTION_MULTI = 1 };

/** VELTRA_CMD_REMOTE_DEVICE: always an array of VELTRA_MAX_CHANNELS, one slot in use for each channel. */
typedef struct VELTRA_NetDecorderConfig {
  uint8_t enable;
  char userName[64];
  char password[64];
  char ipAddress[64];
  int32_t protocol; /**< enum VELTRA_NetTransport */
  int32_t port;
  int32_t channel;
  int32_t interval;
} VELTRA_NetDecorderConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetDecorderConfig, 212);

/** One of the devices of a digital channel. */
typedef struct VELTRA_NetDecorderDevice {
  uint8_t enable;
  char userName[64]; /**< local code page */
  char password[64]; /**< delivered in the local code page, but sent as it is */
  char ipAddress[128];
  int32_t protocol; /**< enum VELTRA_SearchProtocol */
  int32_t port;
  int32_t channel;
  int32_t interval;
  char confName[64];  /**< local code page */
  int32_t devType;    /**< enum VELTRA_RemoteDeviceType */
  int32_t streamType; /**< enum VELTRA_RemoteStream */
  char mainRtspUrl[128];
  char subRtspUrl[128];
} VELTRA_NetDecorderDevice;
VELTRA_ASSERT_SIZE(VELTRA_NetDecorderDevice, 604);

/** VELTRA_CMD_REMOTE_DEVICE_V3. A set ignores `decoderCount`: it sends every device whose port is above 0 and
 * whose channel is not negative. A get of all channels fills one slot for each digital channel; any get fails
 * with VELTRA_ERROR_DEVICE_UNKNOWN on a device that has none. */
typedef struct VELTRA_NetDecorderConfig_V3 {
  uint8_t enable;
  int32_t connType; /**< enum VELTRA_RemoteConnection */
  int32_t tourIntv;
  uint32_t singleConnId;
  uint8_t enCheckTime;
  VELTRA_NetDecorderDevice decoder[32];
  int32_t decoderCount;
  uint8_t synchResolution;
} VELTRA_NetDecorderConfig_V3;
VELTRA_ASSERT_SIZE(VELTRA_NetDecorderConfig_V3, 19356);

/** How many channels of each kind a channel mode offers. */
typedef struct VELTRA_ChannelCounts {
  int8_t resD1;
  int8_t res960H;
  int8_t res720P;
  int8_t res1080P;
  int8_t resCif;
  int8_t resHd1;
  int8_t play;
  int8_t digital;
  int8_t res960P;
  int8_t res3M;
  int8_t res5M;
  int8_t resWuxga;
  int8_t res1080N;
  int8_t res4M;
  int8_t res720N;
  int8_t resWsvga;
  int8_t res4K;
  int8_t res3MN;
  int8_t res4MN;
  int8_t res5MN;
  int8_t res4KN;
  uint8_t reserved[11];
} VELTRA_ChannelCounts;
VELTRA_ASSERT_SIZE(VELTRA_ChannelCounts, 32);

/** One way of dividing a recorder into digital and analog channels. */
typedef struct VELTRA_ChnsModeCaps {
  VELTRA_ChannelCounts digital;
  VELTRA_ChannelCounts analog;
} VELTRA_ChnsModeCaps;
VELTRA_ASSERT_SIZE(VELTRA_ChnsModeCaps, 64);

/** VELTRA_CMD_CHANNEL_MODE */
typedef struct VELTRA_NetDecorderChnModeConfig {
  int32_t totalChnsModeNum;
  VELTRA_ChnsModeCaps totalChnsMode[32];
  int32_t curChnsMode;
} VELTRA_NetDecorderChnModeConfig;
VELTRA_ASSERT_SIZE(VELTRA_NetDecorderChnModeConfig, 2056);

/** VELTRA_CMD_ABILITY_DIGITAL_REAL: what a hybrid recorder can do in each of its modes. */
typedef struct VELTRA_DigitalRealAbility {
  int32_t nHvrCap;
  int32_t curMode;
  uint8_t hide[32];
  VELTRA_ChnsModeCaps hvrCap[32];
} VELTRA_DigitalRealAbility;
VELTRA_ASSERT_SIZE(VELTRA_DigitalRealAbility, 2088);

/** VELTRA_CMD_DECODE_PARAM, always as an array of VELTRA_MAX_CHANNELS. A get fills one slot for
 * each digital channel; a set sends one for each channel. */
typedef struct VELTRA_DecodeParam {
  int32_t delayTimeMs;
} VELTRA_DecodeParam;
VELTRA_ASSERT_SIZE(VELTRA_DecodeParam, 4);

/** Whether clocks are synchronised, and by which time. */
enum VELTRA_TimeSynMode {
  VELTRA_TIME_SYNC_OFF = 0,
  VELTRA_TIME_SYNC_UTC = 1,
  VELTRA_TIME_SYNC_LOCAL = 2,
  VELTRA_TIME_SYNC_TIME_AND_ZONE = 3
};

/** VELTRA_CMD_DIGITAL_TIME_SYNC, always as an array of VELTRA_MAX_CHANNELS. A get fills one slot for
 * each digital channel; a set sends one for each channel. */
typedef struct VELTRA_TimeSynParam {
  int32_t timeSyn; /**< enum VELTRA_TimeSynMode */
} VELTRA_TimeSynParam;
VELTRA_ASSERT_SIZE(VELTRA_TimeSynParam, 4);

/** VELTRA_CMD_CHANNEL_STATUS, always as an array of VELTRA_MAX_CHANNELS, with one slot in use for each
 * digital channel. The first slot without a name ends the list. */
typedef struct VELTRA_NetDecorderChnStatus {
  char chnName[64]; /**< local code page */
  char maxRes[50];
  char curRes[50];
  char status[50];
} VELTRA_NetDecorderChnStatus;
VELTRA_ASSERT_SIZE(VELTRA_NetDecorderChnStatus, 214);

/** What the manager of digital channels shows. */
enum VELTRA_ManagerDisplay { VELTRA_MANAGER_SHOW_NONE = 0, VELTRA_MANAGER_SHOW_ALL = 1 };

/** VELTRA_CMD_DIGITAL_MANAGER_SHOW */
typedef struct VELTRA_DigManagerShow {
  int32_t digManagerShow; /**< enum VELTRA_ManagerDisplay */
} VELTRA_DigManagerShow;
VELTRA_ASSERT_SIZE(VELTRA_DigManagerShow, 4);

/** VELTRA_CMD_NET_ONVIF_PASSWORD_CHECK */
typedef struct VELTRA_IpcOnvifPwdCheckout {
  uint8_t enable;
} VELTRA_IpcOnvifPwdCheckout;
VELTRA_ASSERT_SIZE(VELTRA_IpcOnvifPwdCheckout, 1);

/** The account with which a recorder logs in to the device whose address it changes. */
typedef struct VELTRA_IPSetLoginCfg {
  char userName[32];
  char password[32];
  int32_t encryptType; /**< 2 (3DES): the password is sent as it is; otherwise its digest is */
} VELTRA_IPSetLoginCfg;
VELTRA_ASSERT_SIZE(VELTRA_IPSetLoginCfg, 68);

/** VELTRA_CMD_DIGITAL_SET_IP: new network settings for the device on a digital channel. */
typedef struct VELTRA_IPSetCfg {
  int32_t channel;
  int32_t devType; /**< enum VELTRA_RemoteDeviceType */
  VELTRA_NetCommonConfig netCfg;
  VELTRA_IPSetLoginCfg loginCfg;
} VELTRA_IPSetCfg;
VELTRA_ASSERT_SIZE(VELTRA_IPSetCfg, 220);

/** VELTRA_CMD_LOCAL_SEARCH: the devices that a recorder has found on its own network. */
typedef struct VELTRA_NetLocalSearch {
  int32_t count;
  VELTRA_NetCommonConfig_V2 devices[256];
} VELTRA_NetLocalSearch;
VELTRA_ASSERT_SIZE(VELTRA_NetLocalSearch, 102404);

#endif
