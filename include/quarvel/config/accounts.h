/* Users, groups and their rights. Names and memos are in the local code page. */
#ifndef QUARVEL_CONFIG_ACCOUNTS_H
#define QUARVEL_CONFIG_ACCOUNTS_H

#include "quarvel/base.h"

/** The most rights of one user or group. */
#define VELTRA_MAX_RIGHTS 200

/** VELTRA_CMD_ADD_GROUP, and VELTRA_CMD_DELETE_GROUP, which reads the name only. */
typedef struct VELTRA_GroupConfig {
  int32_t rightCount;
  char name[32];
  char memo[32];
  char rights[VELTRA_MAX_RIGHTS][32];
} VELTRA_GroupConfig;
VELTRA_ASSERT_SIZE(VELTRA_GroupConfig, 6468);

/** VELTRA_CMD_ADD_USER, and VELTRA_CMD_DELETE_USER, which reads the name only. */
typedef struct VELTRA_UserConfig {
  int32_t rightCount;
  char rights[VELTRA_MAX_RIGHTS][32];
  char group[32];
  char memo[32];
  char name[32];
  /** Adding a user takes the plain password and sends its digest; elsewhere the text travels as it is. */
  char password[32];
  uint8_t reserved; /**< the account is one of the device's own */
  uint8_t shareable;
} VELTRA_UserConfig;
VELTRA_ASSERT_SIZE(VELTRA_UserConfig, 6536);

/** VELTRA_CMD_ACCOUNTS. A get is three requests; each is given the whole wait time. */
typedef struct VELTRA_AccountRecord {
  int32_t rightCount;
  char rights[VELTRA_MAX_RIGHTS][32]; /**< every right that the device knows */
  int32_t groupCount;
  VELTRA_GroupConfig groups[50];
  int32_t userCount;
  VELTRA_UserConfig users[60];
} VELTRA_AccountRecord;
VELTRA_ASSERT_SIZE(VELTRA_AccountRecord, 721972);

/** VELTRA_CMD_USER_MAP: all users at once. Here the rights and passwords are in the local code page too. */
typedef struct VELTRA_UserMap {
  int32_t userCount;
  VELTRA_UserConfig users[64];
} VELTRA_UserMap;
VELTRA_ASSERT_SIZE(VELTRA_UserMap, 418308);

/** VELTRA_CMD_MODIFY_USER */
typedef struct VELTRA_ModifyUserConfig {
  char userName[32]; /**< the user to change */
  VELTRA_UserConfig user;
} VELTRA_ModifyUserConfig;
VELTRA_ASSERT_SIZE(VELTRA_ModifyUserConfig, 6568);

/** VELTRA_CMD_MODIFY_GROUP */
typedef struct VELTRA_ModifyGroupConfig {
  char groupName[32]; /**< the group to change */
  VELTRA_GroupConfig group;
} VELTRA_ModifyGroupConfig;
VELTRA_ASSERT_SIZE(VELTRA_ModifyGroupConfig, 6500);

/** VELTRA_CMD_MODIFY_PASSWORD. Both passwords are sent as they are, and the device takes them as digests. */
typedef struct VELTRA_ModifyPasswordRequest {
  char userName[32];
  char password[32];
  char newPassword[32];
} VELTRA_ModifyPasswordRequest;
VELTRA_ASSERT_SIZE(VELTRA_ModifyPasswordRequest, 96);

#endif
