// The DLL's entry point. All setting up waits for InitQXDataPackage, outside the loader lock.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/) {
  return TRUE;
}
