#include "config/codecs/account_codecs.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "config/codecs/family.h"
#include "exchange/account_records.h"
#include "quarvel/config/accounts.h"
#include "quarvel/errors.h"
#include "runtime/digest.h"
#include "runtime/encoding.h"
#include "runtime/immortal.h"
#include "runtime/text.h"

namespace TQ_QUARVEL {
namespace {

using Right = char[sizeof VELTRA_UserConfig::rights[0]];

std::string Utf8Of(std::span<const char> field) { return AnsiToUtf8(FieldText(field)); }

void Store(std::span<char> field, const std::string& text) {
  FillField(field, CutUtf8(text, field.size() - 1));
}

void StoreLocal(std::span<char> field, const std::string& text) { Utf8ToAnsi(text, field); }

using StoreForm = std::function<void(std::span<char>, const std::string&)>;

// From the application's records to those that travel.

template <typename Account>
std::vector<std::string> SentRights(const Account& account) {
  std::vector<std::string> rights;
  for (const Right& right : FirstElements(account.rights, account.rightCount))
    rights.emplace_back(FieldText(right));
  return rights;
}

UserConfig Sent(const VELTRA_UserConfig& user) {
  return {.authorityList = SentRights(user),
          .group = Utf8Of(user.group),
          .memo = Utf8Of(user.memo),
          .name = Utf8Of(user.name),
          .password = std::string(FieldText(user.password)),
          .reserved = user.reserved != 0,
          .sharable = user.shareable != 0};
}

GroupConfig Sent(const VELTRA_GroupConfig& group) {
  return {.authorityList = SentRights(group), .memo = Utf8Of(group.memo), .name = Utf8Of(group.name)};
}

template <typename Record>
void Write(CFieldExchanger json, Record record) {
  Exchange(json, record);
}

void WriteNewUser(CFieldExchanger json, const VELTRA_UserConfig& record) {
  UserConfig user = Sent(record);
  user.password = HashPassword(user.password);
  Exchange(json, user);
}

void WriteNewGroup(CFieldExchanger json, const VELTRA_GroupConfig& record) { Write(json, Sent(record)); }

void WriteUserChange(CFieldExchanger json, const VELTRA_ModifyUserConfig& record) {
  Write(json, ModifyUserConfig{Utf8Of(record.userName), Sent(record.user)});
}

void WriteGroupChange(CFieldExchanger json, const VELTRA_ModifyGroupConfig& record) {
  Write(json, ModifyGroupConfig{Utf8Of(record.groupName), Sent(record.group)});
}

template <typename Account>
void WriteDeletion(CFieldExchanger json, const Account& record, const CommandCall& call) {
  Write(json, DeleteAccountRequest{call.device.sessionId, Utf8Of(record.name)});
}

void WritePasswordChange(CFieldExchanger json, const VELTRA_ModifyPasswordRequest& record,
                         const CommandCall& call) {
  Write(json, ModifyPasswordRequest{.sessionId = call.device.sessionId,
                                    .encryptType = EncryptType::kMd5,
                                    .userName = Utf8Of(record.userName),
                                    .passWord = std::string(FieldText(record.password)),
                                    .newPassWord = std::string(FieldText(record.newPassword))});
}

// And back.

template <typename Account>
void StoreRights(Account& account, const std::vector<std::string>& rights, const StoreForm& store) {
  const auto kept = FirstElements(rights, std::size(account.rights));
  for (const std::string& right : kept) store(account.rights[account.rightCount++], right);
}

void ReadGroup(CFieldExchanger json, VELTRA_GroupConfig& record) {
  GroupConfig group;
  Exchange(json, group);
  StoreRights(record, group.authorityList, Store);
  Utf8ToAnsi(group.name, record.name);
  Utf8ToAnsi(group.memo, record.memo);
}

// `store` is for the rights and the password.
void StoreUser(VELTRA_UserConfig& record, const UserConfig& user, const StoreForm& store) {
  StoreRights(record, user.authorityList, store);
  Utf8ToAnsi(user.group, record.group);
  Utf8ToAnsi(user.memo, record.memo);
  Utf8ToAnsi(user.name, record.name);
  store(record.password, user.password);
  record.reserved = user.reserved;
  record.shareable = user.sharable;
}

void ReadUser(CFieldExchanger json, VELTRA_UserConfig& record) {
  UserConfig user;
  Exchange(json, user);
  StoreUser(record, user, Store);
}

// The user map, in which every text is converted.

UserConfig SentToMap(const VELTRA_UserConfig& record) {
  UserConfig user = Sent(record);
  for (std::string& right : user.authorityList) right = AnsiToUtf8(right);
  user.password = AnsiToUtf8(user.password);
  return user;
}

void ExchangeUserMap(CFieldExchanger json, VELTRA_UserMap& record) {
  UserMap map{.userNum = record.userCount};
  if (json.Writing()) {
    const auto users = FirstElements(record.users, record.userCount);
    std::transform(users.begin(), users.end(), map.users, SentToMap);
    return Exchange(json, map);
  }
  Exchange(json, map);
  record.userCount = map.userNum;
  for (int32_t i = 0; i < map.userNum; ++i) StoreUser(record.users[i], map.users[i], StoreLocal);
}

// A refusal delivers the count alone.
void DropRefusedUsers(CommandAnswer& answer, const CommandCall&) {
  if (answer.ret == CommandAnswer::kSuccess) return;
  std::fill(answer.record.begin() + offsetof(VELTRA_UserMap, users), answer.record.end(), 0);
}

template <typename Entries, typename Form>
CommandRow ListRow(MessageId id, std::string_view member, Form form) {
  struct List {
    int32_t count;
    Entries entries;
  };
  const auto codec = [form](CFieldExchanger json, List& list) {
    ExchangeBoundedList(json, list.entries, list.count, form);
  };
  const ReplyReader read = RecordReader(LayoutOf<List>(codec), {.replyName = member, .onlyOnSuccess = true});
  const auto readUnlessEmpty = [read](ByteView body, const CommandCall& call, CommandAnswer& answer) {
    // A device that has no such list answers without a body.
    if (body.empty()) return ReadRawBody(body, call, answer);
    read(body, call, answer);
    // A list that was not read must not pass for an empty one.
    if (answer.ret == CommandAnswer::kAccepted) answer.ret = VELTRA_ERROR_GENERAL;
  };
  return UnlistedRow<List>(codec).Get("", id).AskWith(WriteHeaderAlone).ReadWith(readUnlessEmpty).Build();
}

}  // namespace

std::span<const AccountList> AccountLists() {
  using All = VELTRA_AccountRecord;
  static Immortal<std::vector<AccountList>> lists(std::vector<AccountList>{
      {ListRow<decltype(All::rights)>(MessageId::kAuthorityList, "AuthorityList", ExchangeListedText),
       offsetof(All, rightCount)},
      {ListRow<decltype(All::groups)>(MessageId::kGroupList, "Groups", ReadGroup), offsetof(All, groupCount)},
      {ListRow<decltype(All::users)>(MessageId::kUserList, "Users", ReadUser), offsetof(All, userCount)}});
  return *lists;
}

void AddAccountRows(CommandTable& table) {
  table.Add(QUARVEL_ROW_BY_HAND(VELTRA_CMD_ACCOUNTS, VELTRA_AccountRecord).Composite(/*writable=*/false));
  table.Add(QUARVEL_ROW(VELTRA_CMD_ADD_USER, VELTRA_UserConfig, WriteNewUser)
                .Operation("User", MessageId::kAddUser));
  table.Add(QUARVEL_ROW(VELTRA_CMD_MODIFY_USER, VELTRA_ModifyUserConfig, WriteUserChange)
                .Operation("", MessageId::kModifyUser)
                .NoEnvelope());
  table.Add(QUARVEL_ROW(VELTRA_CMD_DELETE_USER, VELTRA_UserConfig, WriteDeletion<VELTRA_UserConfig>)
                .Operation("", MessageId::kDeleteUser)
                .NoEnvelope());
  table.Add(QUARVEL_ROW(VELTRA_CMD_ADD_GROUP, VELTRA_GroupConfig, WriteNewGroup)
                .Operation("Group", MessageId::kAddGroup));
  table.Add(QUARVEL_ROW(VELTRA_CMD_MODIFY_GROUP, VELTRA_ModifyGroupConfig, WriteGroupChange)
                .Operation("", MessageId::kModifyGroup)
                .NoEnvelope());
  table.Add(QUARVEL_ROW(VELTRA_CMD_DELETE_GROUP, VELTRA_GroupConfig, WriteDeletion<VELTRA_GroupConfig>)
                .Operation("", MessageId::kDeleteGroup)
                .NoEnvelope());
  table.Add(QUARVEL_ROW(VELTRA_CMD_MODIFY_PASSWORD, VELTRA_ModifyPasswordRequest, WritePasswordChange)
                .Operation("", MessageId::kModifyPassword)
                .NoEnvelope());
  table.Add(QUARVEL_ROW(VELTRA_CMD_USER_MAP, VELTRA_UserMap, ExchangeUserMap)
                .Config("System.ExUserMap")
                .AfterRead(DropRefusedUsers)
                .NoOption());
}

}  // namespace TQ_QUARVEL
