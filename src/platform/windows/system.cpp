#include "platform/system.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>

namespace TQ_QUARVEL {
namespace {

constexpr UINT kFineTimerPeriodMs = 1;

}  // namespace

uint32_t OsCurrentThreadId() noexcept { return GetCurrentThreadId(); }

void SetCurrentThreadName(const std::string& name) {
  // Looked up at run time because only Windows 10 and later have it.
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription");
  if (!found) return;
  const auto describe = reinterpret_cast<HRESULT(WINAPI*)(HANDLE, PCWSTR)>(reinterpret_cast<void*>(found));
  describe(GetCurrentThread(), std::wstring(name.begin(), name.end()).c_str());
}

int ProcessorCount() noexcept {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return std::max<int>(1, static_cast<int>(info.dwNumberOfProcessors));
}

void WriteDebuggerOutput(const std::string& text) { OutputDebugStringA(text.c_str()); }

uint32_t SystemLocaleId() noexcept { return GetSystemDefaultLCID(); }

bool ListenerNeedsAddressReuse() noexcept { return false; }

std::optional<std::tm> ToLocalTime(std::time_t moment) noexcept {
  std::tm fields{};
  if (localtime_s(&fields, &moment) != 0) return std::nullopt;
  return fields;
}

FineTimerResolution::FineTimerResolution() noexcept { timeBeginPeriod(kFineTimerPeriodMs); }

FineTimerResolution::~FineTimerResolution() { timeEndPeriod(kFineTimerPeriodMs); }

}  // namespace TQ_QUARVEL
