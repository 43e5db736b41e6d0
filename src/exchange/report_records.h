// Alarms and the states that a device reports by itself, and their codecs. Any thread may use them.
#pragma once

#include <string>

#include "exchange/codec.h"
#include "quarvel/alarm.h"
#include "quarvel/upload.h"

namespace TQ_QUARVEL {

using AlarmInfo = VELTRA_AlarmInfo;
using NetAlarmInfo = VELTRA_NetAlarmInfo;
using RecordStateInfo = VELTRA_RecordStateInfo;
using DigitStateInfo = VELTRA_DigitStateInfo;
using TitleNameInfo = VELTRA_TitleNameInfo;
using Add433DevResult = VELTRA_Add433DevResult;

// What a device pushes to the alarm centre.
struct AlarmCenterMsg {
  uint32_t address = 0;
  int32_t channel = 0;
  int32_t type = 0;    // 0 alarm, 1 log.
  int32_t status = 0;  // 0 start, 1 stop.
  SystemTime startTime{};
  std::string event;
  std::string serialId;
  std::string descrip;
};

void Exchange(CFieldExchanger json, AlarmInfo& record);
void Exchange(CFieldExchanger json, NetAlarmInfo& record);
void Exchange(CFieldExchanger json, AlarmCenterMsg& record);
void Exchange(CFieldExchanger json, RecordStateInfo& record);
void Exchange(CFieldExchanger json, DigitStateInfo& record);
void Exchange(CFieldExchanger json, TitleNameInfo& record);
void Exchange(CFieldExchanger json, Add433DevResult& record);

}  // namespace TQ_QUARVEL
