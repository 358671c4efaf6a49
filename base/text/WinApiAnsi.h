// The 8-bit forms of the system layer's calls (base/platform/WinApi.h): names,
// values and paths are in the current code page of the locale service and
// are converted to and from the platform's UTF-8.
#pragma once

// As GetEnvironmentVariableW, counting bytes of the current code page.
unsigned int GetEnvironmentVariableA(const char* pszName, char* pszOut, unsigned int nSize);
// As GetModuleFileNameW, converted to the current code page.
unsigned int GetModuleFileNameA(void* hModule, char* pszOut, unsigned int nSize);
// chdir to the path converted from the current code page; true on success.
bool SetCurrentDirectoryA(const char* pszPath);
