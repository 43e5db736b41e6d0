#include "exchange/upgrade_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kUpgradeActionTable[] = {{"Start", UpgradeAction::kStart},
                                            {"Abort", UpgradeAction::kAbort}};

constexpr EnumName kUpgradeTypeTable[] = {{"System", 0}};

}  // namespace

void Exchange(CFieldExchanger json, UpgradeControl& record) {
  ExchangeEnum(json["Action"], record.action, kUpgradeActionTable);
  ExchangeEnum(json["Type"], record.type, kUpgradeTypeTable);
}

void Exchange(CFieldExchanger json, UpgradeInfo& record) {
  Exchange(json["Serial"], record.serial);
  Exchange(json["Hardware"], record.hardware);
  Exchange(json["Vendor"], record.vendor);
  Exchange(json["LogoPartType"], record.logoPartType);

  const CFieldExchanger area = json["LogoArea"];
  if (json.Reading() && !(area["Begin"].IsString() && area["End"].IsString())) {
    record.logoAreaBegin = record.logoAreaEnd = 0;
    return;
  }
  ExchangeHexWord(area["Begin"], record.logoAreaBegin);
  ExchangeHexWord(area["End"], record.logoAreaEnd);
}

void Exchange(CFieldExchanger json, CloudUpgradeVersion& record) {
  Exchange(json["VersionDate"], record.versionDate);
  Exchange(json["VersionName"], record.versionName);
  Exchange(json["Length"], record.length);
}

void Exchange(CFieldExchanger json, CloudUpgradeVersionList& record) {
  ExchangeBoundedList(json, record.versions, record.count);
  if (record.count > 0) return;

  // An empty list stands for one cleared version.
  CloudUpgradeVersion cleared{};
  Exchange(json[0], cleared);
  if (json.Reading()) record.versions[0] = cleared;
}

void Exchange(CFieldExchanger json, CloudVersionQuery& record) {
  Exchange(json["UUID"], record.uuid);
  Exchange(json["DevID"], record.devId);
  Exchange(json["CurVersion"], record.curVersion);
  Exchange(json["Language"], record.language);
  Exchange(json["DevType"], record.devType);
  Exchange(json["Expect"], record.expect);
  Exchange(json["Manual"], record.manual);
}

void Exchange(CFieldExchanger json, CloudVersionInfo& record) {
  Exchange(json["FileName"], record.fileName);
  Exchange(json["DevID"], record.devId);
  Exchange(json["Date"], record.date);
  Exchange(json["ChangeLog"], record.changeLog);
  Exchange(json["FileSize"], record.fileSize);
  Exchange(json["FileLevel"], record.fileLevel);
}

void Exchange(CFieldExchanger json, CloudUpgradeStartReq& record) {
  Exchange(json["UUID"], record.uuid);
  Exchange(json["DevID"], record.devId);
  Exchange(json["FileName"], record.fileName);
  Exchange(json["VerDate"], record.verDate);

  auto manual = static_cast<int8_t>(record.manual);
  Exchange(json["Manual"], manual);
  if (json.Reading()) record.manual = manual;
}

}  // namespace TQ_QUARVEL
