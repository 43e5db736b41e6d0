#include "config/codecs/family.h"
#include "quarvel/config/vehicle.h"

namespace TQ_QUARVEL {

static void Exchange(CFieldExchanger json, VELTRA_CarStatusExchange& record) {
  Exchange(json["StatusType"], record.statusType);
  ExchangeBool(json["Exist"], record.exist);
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["InputType"], record.inputType);
  Exchange(json["Addr"], record.addr);
  Exchange(json["SensorType"], record.sensorType);
}

static void Exchange(CFieldExchanger json, VELTRA_CarInputExchangeConfig& record) {
  ExchangePresentElements(json, record.inputs);
}

static void Exchange(CFieldExchanger json, VELTRA_CarDelayTimeConfig& record) {
  ExchangeBool(json["StartDelayEnable"], record.startDelayEnable);
  ExchangeBool(json["CloseDelayEnable"], record.closeDelayEnable);
  Exchange(json["TimeStartDelay"], record.timeStartDelay);
  Exchange(json["TimeCloseDelay"], record.timeCloseDelay);
}

static void Exchange(CFieldExchanger json, VELTRA_CarGPSTimingConfig& record) {
  ExchangeBool(json["Enable"], record.enable);
  Exchange(json["TimeChange"], record.timeChange);
  Exchange(json["UpdatePeriod"], record.updatePeriod);
}

static void Exchange(CFieldExchanger json, VELTRA_CarSparkWork& record) {
  Exchange(json["BootDelayMinute"], record.bootDelayMinute);
  Exchange(json["ShutDelayMinute"], record.shutDelayMinute);
}

static void Exchange(CFieldExchanger json, VELTRA_CarTimingWork& record) {
  Exchange(json["WorkSection1"], record.workSection1);
  Exchange(json["WorkSection2"], record.workSection2);
}

static void Exchange(CFieldExchanger json, VELTRA_CarBootTypeConfig& record) {
  Exchange(json["BootType"], record.bootType);
  Exchange(json["SparkWortConfig"], record.sparkWork);
  Exchange(json["TimingWorkConfig"], record.timingWork);
}

void AddVehicleRows(CommandTable& table) {
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_CAR_INPUT_EXCHANGE, VELTRA_CarInputExchangeConfig).Config("Car.InputExchange"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAR_DELAY_TIME, VELTRA_CarDelayTimeConfig).Config("Car.DelayTime"));
  table.Add(QUARVEL_ROW(VELTRA_CMD_CAR_GPS_TIMING, VELTRA_CarGPSTimingConfig).Config("Car.GPSTiming"));
  table.Add(
      QUARVEL_ROW(VELTRA_CMD_CAR_BOOT_TYPE, VELTRA_CarBootTypeConfig).Config("Car.BootType").NoOption());
}

}  // namespace TQ_QUARVEL
