// The benchmarks. Each runs in a fresh process, prints its rows, and throws when something was lost.
#pragma once

namespace bench {

void Get();
void Fairness();
void Idle();
void Live();
void BusyMemory();
void Download();
void Load();
void Alarms();
void Registered();
void ReliableUdp();

}  // namespace bench
