#include "platform/system.h"

#include <windows.h>

#include <mmsystem.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>

namespace TQ_QUARVEL {
namespace {

constexpr UINT kFineTimerPeriodMs = 1;
constexpr DWORD kThreadExitWaitMs = 100;

// Null when this version of Windows lacks the function.
template <typename Function>
Function* FindSystemFunction(const wchar_t* library, const char* name) noexcept {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(library), name)));
}

}  // namespace

uint32_t OsCurrentThreadId() noexcept { return GetCurrentThreadId(); }

void SetCurrentThreadName(const std::string& name) {
  const auto describe =
      FindSystemFunction<HRESULT WINAPI(HANDLE, PCWSTR)>(L"kernel32.dll", "SetThreadDescription");
  if (describe) describe(GetCurrentThread(), std::wstring(name.begin(), name.end()).c_str());
}

void JoinThread(std::thread& thread, const std::atomic<bool>& done) {
  const HANDLE handle = pthread_gethandle(thread.native_handle());
  for (bool wasDone = done; WaitForSingleObject(handle, kThreadExitWaitMs) == WAIT_TIMEOUT; wasDone = done) {
    if (wasDone) return thread.detach();
  }
  thread.join();
}

bool AreOtherThreadsKilled() noexcept {
  const auto isEnding = FindSystemFunction<BOOLEAN WINAPI()>(L"ntdll.dll", "RtlDllShutdownInProgress");
  return isEnding && isEnding();
}

int ProcessorCount() noexcept {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return std::max<int>(1, static_cast<int>(info.dwNumberOfProcessors));
}

void WriteDebuggerOutput(const std::string& text) { OutputDebugStringA(text.c_str()); }

uint32_t SystemLocaleId() noexcept { return GetSystemDefaultLCID(); }

// Sockets are handles, which are limited only by the memory of the system.
size_t OpenDescriptorLimit() noexcept { return SIZE_MAX; }

bool ListenerNeedsAddressReuse() noexcept { return false; }

bool AcceptedStreamsLendBuffers() noexcept { return true; }

std::optional<std::tm> ToLocalTime(std::time_t moment) noexcept {
  std::tm fields{};
  if (localtime_s(&fields, &moment) != 0) return std::nullopt;
  return fields;
}

FineTimerResolution::FineTimerResolution() noexcept { timeBeginPeriod(kFineTimerPeriodMs); }

FineTimerResolution::~FineTimerResolution() { timeEndPeriod(kFineTimerPeriodMs); }

}  // namespace TQ_QUARVEL
