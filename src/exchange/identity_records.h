// The codecs of the records of quarvel/identity.h. Any thread may use them.
#pragma once

#include "exchange/codec.h"
#include "quarvel/identity.h"

namespace TQ_QUARVEL {

using SerialNoConfig = VELTRA_SerialNoConfig;
using CarPlateConfig = VELTRA_CarPlateConfig;
using TimeZone = VELTRA_TimeZone;
using NatInfo = VELTRA_NatInfo;

void Exchange(CFieldExchanger json, SerialNoConfig& record);
void Exchange(CFieldExchanger json, CarPlateConfig& record);
void Exchange(CFieldExchanger json, TimeZone& record);
void Exchange(CFieldExchanger json, NatInfo& record);

}  // namespace TQ_QUARVEL
