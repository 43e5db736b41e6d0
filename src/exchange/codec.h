// The vocabulary of codecs. A record's codec is one overload of Exchange that lists its fields, and serves
// both directions:
//
//   void Exchange(CFieldExchanger json, RemoteServer& record) {
//     Exchange(json["Name"], record.name);        // integers, bool, texts, times, records, arrays of them
//     ExchangeHexWord(json["Address"], record.address);
//     ExchangeBool(json["Anonymity"], record.anonymity);
//     ExchangeEnum(json["Link"]["Mode"], record.mode, kLinkModeTable);
//   }
//
// Declare it in namespace TQ_QUARVEL itself (`static` if private, never in an unnamed namespace): templates
// find it through the exchanger argument, wherever the record is declared. A codec that needs the device's
// channel count takes it as a third argument.
//
// Codecs keep no state and never fail. While writing they must not store into the record: it may be the
// application's, and const.
#pragma once

#include "exchange/sequence_forms.h"
#include "exchange/value_forms.h"
