/* A library that stands where the real player or reader should not be looked for. Loaded, it leaves a mark:
 * a file named as itself with ".loaded" added. Its functions take the reader's numbers, so that a program
 * that imports the reader would run with it. */
#include <windows.h>

#include <stdint.h>

static void LeaveMark(HMODULE self) {
  wchar_t path[MAX_PATH + 8];
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcatW(path, L".loaded");
  const HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason == DLL_PROCESS_ATTACH) LeaveMark(self);
  return TRUE;
}

void* PlantedCreate(int32_t reserved) {
  (void)reserved;
  return NULL;
}

void PlantedDestroy(void* reader) { (void)reader; }

int32_t PlantedFeed(void* reader, const uint8_t* data, int32_t length) {
  (void)reader;
  (void)data;
  (void)length;
  return 0;
}

const void* PlantedNextFrame(void* reader) {
  (void)reader;
  return NULL;
}
