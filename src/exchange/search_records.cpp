#include "exchange/search_records.h"

namespace TQ_QUARVEL {
namespace {

constexpr EnumName kLogSearchTypeTable[] = {
    {"LogAll", VELTRA_LOG_ALL},         {"LogSystem", VELTRA_LOG_SYSTEM}, {"LogConfig", VELTRA_LOG_CONFIG},
    {"LogStorage", VELTRA_LOG_STORAGE}, {"LogAlarm", VELTRA_LOG_ALARM},   {"LogRecord", VELTRA_LOG_RECORD},
    {"LogAccount", VELTRA_LOG_ACCOUNT}, {"LogFile", VELTRA_LOG_FILE}};

}  // namespace

void Exchange(CFieldExchanger json, SearchCondition& record) {
  Exchange(json["Channel"], record.channel);
  Exchange(json["Type"], record.type);
  Exchange(json["Event"], record.event);
  ExchangeHexWord(json["DriverTypeMask"], record.driverTypeMask);
  Exchange(json["BeginTime"], record.beginTime);
  Exchange(json["EndTime"], record.endTime);
  ExchangeHexWord(json["StreamType"], record.streamType);
}

void Exchange(CFieldExchanger json, SearchByTime& record) {
  Exchange(json["HighChannel"], record.highChannel);
  Exchange(json["LowChannel"], record.lowChannel);
  Exchange(json["Sync"], record.sync);
  Exchange(json["Type"], record.type);
  Exchange(json["Event"], record.event);
  Exchange(json["BeginTime"], record.beginTime);
  Exchange(json["EndTime"], record.endTime);
  ExchangeHexWord(json["HighStreamType"], record.highStreamType);
  ExchangeHexWord(json["LowStreamType"], record.lowStreamType);
}

void Exchange(CFieldExchanger json, FileListEntry& record) {
  Exchange(json["DiskNo"], record.diskNo);
  Exchange(json["SerialNo"], record.serialNo);
  ExchangeHexWord(json["FileLength"], record.fileLength);
  Exchange(json["FileName"], record.fileName);
  Exchange(json["BeginTime"], record.beginTime);
  Exchange(json["EndTime"], record.endTime);
}

void Exchange(CFieldExchanger json, FileList& record) {
  if (json.Reading()) record = {};
  ExchangeBoundedList(json, record.entries, record.count);
}

void Exchange(CFieldExchanger json, LogSearchCondition& record) {
  ExchangeEnum(json["Type"], record.type, kLogSearchTypeTable);
  Exchange(json["LogPosition"], record.logPosition);
  Exchange(json["BeginTime"], record.beginTime);
  Exchange(json["EndTime"], record.endTime);
}

void Exchange(CFieldExchanger json, LogListEntry& record) {
  Exchange(json["Type"], record.type);
  Exchange(json["User"], record.user);
  Exchange(json["Data"], record.data);
  Exchange(json["Position"], record.position);
  Exchange(json["Time"], record.time);
}

void Exchange(CFieldExchanger json, LogList& record) {
  if (json.Reading()) record = {};
  ExchangeBoundedList(json, record.entries, record.count);
}

void Exchange(CFieldExchanger json, SearchCalendar& record) {
  Exchange(json["Year"], record.year);
  Exchange(json["Month"], record.month);
  Exchange(json["FileType"], record.fileType);
  Exchange(json["Event"], record.event);
  Exchange(json["Rev"], record.rev);
}

void Exchange(CFieldExchanger json, SearchCalendarMask& record) { Exchange(json["Mask"], record.mask); }

}  // namespace TQ_QUARVEL
