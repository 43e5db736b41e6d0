/* States that a device reports by itself. */
#ifndef QUARVEL_UPLOAD_H
#define QUARVEL_UPLOAD_H

#include "quarvel/base.h"

/** What a device can report by itself. The first and those with a number arrive as the device sent them. */
enum VELTRA_UploadKind {
  VELTRA_UPLOAD_DATA = 0,
  VELTRA_UPLOAD_RECORD_STATE = 1, /**< a VELTRA_RecordStateInfo */
  VELTRA_UPLOAD_DIGIT_STATE = 2,  /**< a VELTRA_DigitStateInfo */
  VELTRA_UPLOAD_TITLE_NAME = 3,   /**< a VELTRA_TitleNameInfo */
  VELTRA_UPLOAD_DATA_4 = 4,
  VELTRA_UPLOAD_DATA_5 = 5,
  VELTRA_UPLOAD_DATA_6 = 6,
  VELTRA_UPLOAD_433_ADDED = 7 /**< a VELTRA_Add433DevResult */
};

/** The state of a digital channel. One that the library does not know reads as VELTRA_DIGIT_OFFLINE. */
enum VELTRA_DigitState {
  VELTRA_DIGIT_NONE = 0,
  VELTRA_DIGIT_NO_CONFIG = 1,
  VELTRA_DIGIT_NO_LOGIN = 2,
  VELTRA_DIGIT_NO_CONNECT = 3,
  VELTRA_DIGIT_CONNECTED = 4,
  VELTRA_DIGIT_LOGIN_FAILED = 5,
  VELTRA_DIGIT_OFFLINE = 6
};

/** A channel began or ceased to record. */
typedef struct VELTRA_RecordStateInfo {
  int32_t channel;
  int32_t recordState;
} VELTRA_RecordStateInfo;
VELTRA_ASSERT_SIZE(VELTRA_RecordStateInfo, 8);

/** A digital channel changed its state. */
typedef struct VELTRA_DigitStateInfo {
  int32_t channel;
  int32_t digitState; /**< enum VELTRA_DigitState */
} VELTRA_DigitStateInfo;
VELTRA_ASSERT_SIZE(VELTRA_DigitStateInfo, 8);

/** A channel got a new title. */
typedef struct VELTRA_TitleNameInfo {
  int32_t channel;
  char titleName[256]; /**< as the device sent it */
} VELTRA_TitleNameInfo;
VELTRA_ASSERT_SIZE(VELTRA_TitleNameInfo, 260);

/** The outcome of adding a 433 MHz accessory. */
typedef struct VELTRA_Add433DevResult {
  int32_t channel;
  int32_t devChannel;
  int32_t addRet;
  char devId[8]; /**< not terminated when it fills the field */
} VELTRA_Add433DevResult;
VELTRA_ASSERT_SIZE(VELTRA_Add433DevResult, 20);

/** One report of a VELTRA_UploadKind, in `length` bytes that are lent for the call. Called on the delivery
 * thread: return soon, and call nothing that waits for a device's answer. */
typedef void (*VELTRA_UploadCallback)(int32_t loginId, int32_t kind, const void* data, int32_t length,
                                      VELTRA_USER user);

/** Has the device report one VELTRA_UploadKind from now on. Waits 2 s; the errors are those of
 * VELTRA_MakeKeyFrame. A kind that is started already fails and leaves the last error as it is. */
VELTRA_API VELTRA_BOOL VELTRA_StartUploadData(int32_t loginId, int32_t kind, VELTRA_UploadCallback callback,
                                              VELTRA_USER user);

/** Ends the reports of one kind; after a success its callback is not called again. It may be called from that
 * callback. False, with the last error as it is, when no kind at all is started. */
VELTRA_API VELTRA_BOOL VELTRA_StopUploadData(int32_t loginId, int32_t kind);

#endif
