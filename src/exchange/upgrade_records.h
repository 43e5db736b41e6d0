// The records of firmware upgrades, and their codecs. Any thread may use them.
#pragma once

#include "exchange/codec.h"
#include "quarvel/upgrade.h"

namespace TQ_QUARVEL {

using UpgradeInfo = VELTRA_UpgradeInfo;
using CloudUpgradeVersion = VELTRA_CloudUpgradeVersion;
using CloudUpgradeVersionList = VELTRA_CloudUpgradeVersionList;
using CloudVersionQuery = VELTRA_CloudVersionQuery;
using CloudVersionInfo = VELTRA_CloudVersionInfo;
using CloudUpgradeStartReq = VELTRA_CloudUpgradeStartReq;

enum class UpgradeAction : int32_t { kStart = 0, kAbort = 1 };

struct UpgradeControl {
  UpgradeAction action = UpgradeAction::kStart;
  int32_t type = 0;  // Every value travels as "System".
};

void Exchange(CFieldExchanger json, UpgradeControl& record);
void Exchange(CFieldExchanger json, UpgradeInfo& record);
void Exchange(CFieldExchanger json, CloudUpgradeVersion& record);
void Exchange(CFieldExchanger json, CloudUpgradeVersionList& record);
void Exchange(CFieldExchanger json, CloudVersionQuery& record);
void Exchange(CFieldExchanger json, CloudVersionInfo& record);
void Exchange(CFieldExchanger json, CloudUpgradeStartReq& record);

}  // namespace TQ_QUARVEL
