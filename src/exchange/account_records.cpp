#include "exchange/account_records.h"

namespace TQ_QUARVEL {

void Exchange(CFieldExchanger json, ModifyPasswordRequest& record) {
  ExchangeHexWord(json["SessionID"], record.sessionId);
  Exchange(json["UserName"], record.userName);
  Exchange(json["PassWord"], record.passWord);
  Exchange(json["NewPassWord"], record.newPassWord);
  ExchangeEnum(json["EncryptType"], record.encryptType, kEncryptTypeTable);
}

void Exchange(CFieldExchanger json, UserConfig& record) {
  Exchange(json["AuthorityList"], record.authorityList);
  Exchange(json["Name"], record.name);
  Exchange(json["Password"], record.password);
  Exchange(json["Memo"], record.memo);
  Exchange(json["Group"], record.group);
  Exchange(json["Reserved"], record.reserved);
  Exchange(json["Sharable"], record.sharable);
}

void Exchange(CFieldExchanger json, GroupConfig& record) {
  Exchange(json["AuthorityList"], record.authorityList);
  Exchange(json["Name"], record.name);
  Exchange(json["Memo"], record.memo);
}

void Exchange(CFieldExchanger json, ModifyUserConfig& record) {
  Exchange(json["UserName"], record.userName);
  Exchange(json["User"], record.user);
}

void Exchange(CFieldExchanger json, ModifyGroupConfig& record) {
  Exchange(json["GroupName"], record.groupName);
  Exchange(json["Group"], record.group);
}

void Exchange(CFieldExchanger json, DeleteAccountRequest& record) {
  ExchangeHexWord(json["SessionID"], record.sessionId);
  Exchange(json["Name"], record.name);
}

void Exchange(CFieldExchanger json, UserMap& record) {
  ExchangeCount(json["UserNum"], record.userNum, UserMap::kCapacity);
  if (record.userNum > 0) Exchange(json["User"], FirstElements(record.users, record.userNum));
}

}  // namespace TQ_QUARVEL
