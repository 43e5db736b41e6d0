// User accounts and groups as they travel, texts in UTF-8, and their codecs. Any thread may use them.
#pragma once

#include <string>
#include <vector>

#include "exchange/codec.h"
#include "exchange/login_records.h"

namespace TQ_QUARVEL {

struct ModifyPasswordRequest {
  uint32_t sessionId = 0;
  EncryptType encryptType = EncryptType::kNone;
  std::string userName;
  std::string passWord;
  std::string newPassWord;
};

// The lists of users and of groups are plain vectors of these two.
struct UserConfig {
  std::vector<std::string> authorityList;
  std::string group;
  std::string memo;
  std::string name;
  std::string password;
  bool reserved = false;
  bool sharable = false;
};

struct GroupConfig {
  std::vector<std::string> authorityList;
  std::string memo;
  std::string name;
};

struct ModifyUserConfig {
  std::string userName;  // The account to change.
  UserConfig user;
};

struct ModifyGroupConfig {
  std::string groupName;  // The group to change.
  GroupConfig group;
};

// For a user or a group.
struct DeleteAccountRequest {
  uint32_t sessionId = 0;
  std::string name;
};

struct UserMap {
  static constexpr size_t kCapacity = 64;

  int32_t userNum = 0;
  UserConfig users[kCapacity];
};

void Exchange(CFieldExchanger json, ModifyPasswordRequest& record);
void Exchange(CFieldExchanger json, UserConfig& record);
void Exchange(CFieldExchanger json, GroupConfig& record);
void Exchange(CFieldExchanger json, ModifyUserConfig& record);
void Exchange(CFieldExchanger json, ModifyGroupConfig& record);
void Exchange(CFieldExchanger json, DeleteAccountRequest& record);
void Exchange(CFieldExchanger json, UserMap& record);

}  // namespace TQ_QUARVEL
