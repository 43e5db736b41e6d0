#include "exchange/discovery_records.h"

namespace TQ_QUARVEL {

void Exchange(CFieldExchanger json, LocalSearchInfo& record) {
  ExchangeEnum(json["SearchProtocol"], record.searchProtocol, kSearchProtocolTable);
}

void Exchange(CFieldExchanger json, NetCommonConfig_V2& record) {
  Exchange(json["HostName"], record.hostName);
  ExchangeHexWord(json["HostIP"], record.hostIp);
  ExchangeHexWord(json["Submask"], record.submask);
  ExchangeHexWord(json["GateWay"], record.gateWay);
  Exchange(json["pLocalLinkAddr"], record.localLinkAddr);
  Exchange(json["pAddr"], record.addr);
  Exchange(json["pGateway"], record.gatewayAddr);
  Exchange(json["HttpPort"], record.httpPort);
  Exchange(json["TCPPort"], record.tcpPort);
  Exchange(json["TCPMaxConn"], record.tcpMaxConn);
  Exchange(json["SSLPort"], record.sslPort);
  Exchange(json["UDPPort"], record.udpPort);
  ExchangeEnum(json["MonMode"], record.monMode, kMonModeTable);
  Exchange(json["MaxBps"], record.maxBps);
  ExchangeEnum(json["TransferPlan"], record.transferPlan, kTransferPlanTable);
  ExchangeBool(json["UseHSDownLoad"], record.useHsDownLoad);
  Exchange(json["MAC"], record.mac);
  Exchange(json["DeviceType"], record.deviceType);
  Exchange(json["Manufacturer"], record.manufacturer);
  ExchangeIfPresent(json["SN"], record.sn);
  ExchangeIfPresent(json["OtherFunction"], record.otherFunction);
  if (json.Reading()) record.channelNum = 1;
  ExchangeIfPresent(json["ChannelNum"], record.channelNum);
}

}  // namespace TQ_QUARVEL
