// Windows-style system calls emulated on Linux, under their Windows names and
// signatures: processes and threads (fork/execve, pthreads), times and file
// times, memory blocks and figures, environment, atoms, identifiers,
// rectangles and a few 8-bit text helpers. The Win32 records keep their field
// order and widths (the GDI records, RECT among them, are in WinGDI.h). The
// forms that take 8-bit texts in the current code page are in
// base/text/WinApiAnsi.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "base/platform/WinGDI.h"

using HANDLE = void*;
using ATOM = uint16_t;

// ---------------------------------------------------------------------------
// Records

// 100-nanosecond intervals since 1601-01-01 UTC, low word first.
struct _FILETIME {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};
using FILETIME = _FILETIME;
static_assert(sizeof(FILETIME) == 8);
static_assert(offsetof(FILETIME, dwHighDateTime) == 4);

struct _SYSTEMTIME {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;  // 0 Sunday
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
using SYSTEMTIME = _SYSTEMTIME;
static_assert(sizeof(SYSTEMTIME) == 16);
static_assert(offsetof(SYSTEMTIME, wDay) == 6);
static_assert(offsetof(SYSTEMTIME, wMilliseconds) == 14);

struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using GUID = _GUID;
using UUID = _GUID;
static_assert(sizeof(GUID) == 16);
static_assert(offsetof(GUID, Data2) == 4);
static_assert(offsetof(GUID, Data4) == 8);

// Memory figures of this platform: the Win32 record cut after the page-file
// figures (40 bytes; there are no virtual-memory figures here).
struct _MEMORYSTATUSEX {
    uint32_t dwLength;  // 40
    uint32_t dwMemoryLoad;
    uint64_t ullTotalPhys;
    uint64_t ullAvailPhys;
    uint64_t ullTotalPageFile;
    uint64_t ullAvailPageFile;
};
using MEMORYSTATUSEX = _MEMORYSTATUSEX;
static_assert(sizeof(MEMORYSTATUSEX) == 40);
static_assert(offsetof(MEMORYSTATUSEX, ullTotalPhys) == 8);
static_assert(offsetof(MEMORYSTATUSEX, ullAvailPageFile) == 32);

// The same figures in 32-bit fields (24 bytes).
struct _MEMORYSTATUS {
    uint32_t dwLength;  // 24
    uint32_t dwMemoryLoad;
    uint32_t dwTotalPhys;
    uint32_t dwAvailPhys;
    uint32_t dwTotalPageFile;
    uint32_t dwAvailPageFile;
};
using MEMORYSTATUS = _MEMORYSTATUS;
static_assert(sizeof(MEMORYSTATUS) == 24);
static_assert(offsetof(MEMORYSTATUS, dwAvailPageFile) == 20);

struct _OSVERSIONINFOW {
    uint32_t dwOSVersionInfoSize;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformId;
    wchar_t szCSDVersion[128];
};
using OSVERSIONINFO = _OSVERSIONINFOW;
static_assert(offsetof(OSVERSIONINFO, dwPlatformId) == 16);
static_assert(sizeof(OSVERSIONINFO) == 20 + 128 * sizeof(wchar_t));

// Platform id GetVersionEx reports.
constexpr uint32_t VER_PLATFORM_KV_LINUX = 1000;

// ---------------------------------------------------------------------------
// Processes and signals

// Runs a program. application (null allowed) must be executable, else false
// without forking; a bare name (no "/") is looked up in PATH, for the
// application and for the first word of commandLine alike. commandLine is cut
// into words (quotes group words: detail/LigneCommande.h) and passed
// as the argument vector; nothing goes through a shell. *pid receives the
// child's id (-1 when the fork fails, then false). Without bWait returns true
// at once; with it, waits one second at most (WaitPid), sets *pbStillRunning
// (null allowed) to 1 when the child is still running, and returns false only
// when the child ended with status 255 (its program could not be started).
bool CreateProcess(const wchar_t* pszApplication, const wchar_t* pszCommandLine, int* pnPid, int bWait,
                   int* pbStillRunning, int* pnExitCode);
// Polls waitpid without blocking, sleeping briefly between polls, for at most
// nTimeout milliseconds rounded up to whole seconds. *pnStatus (null allowed)
// receives the exit status (bits 8-15 of the wait status) once the child has
// ended. Returns the last waitpid answer: the pid, 0 still running, -1 error.
int WaitPid(int nPid, unsigned int nTimeout, int* pnStatus);
// Sends SIGTERM; true when nPid is not 0 and the signal was sent.
bool TerminateProcess(int nPid, int nCode);
// Installs pfnHandler (an empty handler when null) for SIGALRM and makes the
// signal interrupt system calls.
void InitAlarmHandler(void (*pfnHandler)(int));
// Unblock / block SIGALRM in the calling thread.
void ActiveSIGALRM();
void DesactiveSIGALRM();

// ---------------------------------------------------------------------------
// Threads

using LPTHREAD_START_ROUTINE = unsigned int (*)(void*);

// A joinable pthread with the given stack size (0: the default); *pnThreadId
// (null allowed) receives its id. Returns the thread id as handle, null on
// failure. pSecurity and nFlags are not used.
HANDLE CreateThread(void* pSecurity, size_t nStackSize, LPTHREAD_START_ROUTINE pfnStart, void* pArg,
                    unsigned int nFlags, unsigned long* pnThreadId);
HANDLE _beginthreadex(void* pSecurity, size_t nStackSize, LPTHREAD_START_ROUTINE pfnStart, void* pArg,
                      unsigned int nFlags, unsigned long* pnThreadId);
// A detached thread; its id, or (uintptr_t)-1 with errno set.
uintptr_t _beginthread(void (*pfnStart)(void*), unsigned int nStackSize, void* pArg);
// pthread_setschedparam with the ordinary policy and nPriority; false with
// errno set on failure.
bool SetThreadPriority(HANDLE hThread, int nPriority);

// ---------------------------------------------------------------------------
// Time

// File time of the Unix epoch.
constexpr uint64_t FILETIME_UNIX_EPOCH = 116444736000000000ULL;

// The clock every time call below reads (GetSystemTime, GetLocalTime,
// GetSystemTimeAsFileTime): a function giving the current UTC time as Unix
// seconds and microseconds (0-999,999). Null (the default) is the system
// clock. The host stand-in and tests set it to pin "now"; local time then
// follows the TZ in force. SetHorloge returns the previous hook.
using PFNHORLOGE = void (*)(int64_t& nSecondes, int64_t& nMicro);
PFNHORLOGE SetHorloge(PFNHORLOGE pfnHorloge);
// The current time through the hook; false when the system clock cannot be
// read.
bool bLitHorloge(int64_t& nSecondes, int64_t& nMicro);

// The current time in UTC / local time, milliseconds from the microseconds;
// nothing written when the clock cannot be read.
void GetSystemTime(SYSTEMTIME* pst);
void GetLocalTime(SYSTEMTIME* pst);
// Helpers of our own between system times and the C library's broken-down
// time: fills *pst from stTm (milliseconds from nMicro microseconds); reads
// *pst's local date and time (not its day of the week) into t through mktime
// with daylight saving decided by the system, false when it cannot be
// represented.
void VersSystemTime(const struct tm& stTm, long nMicro, SYSTEMTIME* pst);
bool bSystemTimeLocaleVersUnix(const SYSTEMTIME* pst, time_t& t);
// Sets the clock from a local time (daylight saving decided by the system).
// Really changes the machine's clock: never call it from a test.
bool SetLocalTime(const SYSTEMTIME* pst);
// Now, to the microsecond.
void GetSystemTimeAsFileTime(FILETIME* pft);
// Milliseconds since 1970-01-01 (not since start-up); the low 32 bits.
uint64_t GetTickCount64();
uint32_t GetTickCount();

// UTC system time to file time, milliseconds kept; false when a field is out
// of range or the year is before 1601. The day of the week is not read.
bool SystemTimeToFileTime(const SYSTEMTIME* pst, FILETIME* pft);
// File time to UTC system time; false beyond the signed 64-bit range.
bool FileTimeToSystemTime(const FILETIME* pft, SYSTEMTIME* pst);
// Shift whole seconds by the local offset of that moment, keeping the
// fraction of a second; false when the time cannot be converted.
bool FileTimeToLocalFileTime(const FILETIME* pftUTC, FILETIME* pftLocal);
bool LocalFileTimeToFileTime(const FILETIME* pftLocal, FILETIME* pftUTC);
// Unix time to file time (nothing when pft is null).
void TimeToFileTime(time_t t, FILETIME* pft);
// The file's status-change, access and modification times in whole seconds
// (each output may be null); false when the status cannot be read.
bool GetFileTime(int fd, FILETIME* pftCreation, FILETIME* pftAccess, FILETIME* pftWrite);
// Sets the access and modification times of a path in whole seconds; a
// missing one keeps the file's current time; creation is not used; true with
// neither given.
bool SetFileTime(const wchar_t* pszPath, const FILETIME* pftCreation, const FILETIME* pftAccess,
                 const FILETIME* pftWrite);

// ---------------------------------------------------------------------------
// Memory

constexpr unsigned int GMEM_MODIFY = 0x80;
constexpr unsigned int GMEM_ZEROINIT = 0x40;
constexpr unsigned int HEAP_GENERATE_EXCEPTIONS = 0x4;
constexpr unsigned int HEAP_ZERO_MEMORY = 0x8;
// What HeapAlloc and HeapReAlloc throw (as unsigned int) on failure with
// HEAP_GENERATE_EXCEPTIONS.
constexpr unsigned int STATUS_NO_MEMORY = 0xC0000017u;

void* GlobalAlloc(unsigned int nFlags, size_t nSize);
// GMEM_MODIFY returns the block unchanged; otherwise realloc (null on
// failure, the block kept), the added bytes zeroed with GMEM_ZEROINIT (for
// blocks that GlobalAlloc/GlobalReAlloc made).
void* GlobalReAlloc(void* pBlock, size_t nSize, unsigned int nFlags);
void* GlobalFree(void* pBlock);  // null
void* GlobalLock(void* pBlock);
bool GlobalUnlock(void* pBlock);

// Blocks with their size in a 16-byte header (so they stay 16-aligned).
// HEAP_ZERO_MEMORY zero-fills (on a reallocation, the added bytes); on
// failure HEAP_GENERATE_EXCEPTIONS throws STATUS_NO_MEMORY, else null. The
// heap argument is not used.
void* HeapAlloc(HANDLE hHeap, unsigned int nFlags, size_t nSize);
void* HeapReAlloc(HANDLE hHeap, unsigned int nFlags, void* pBlock, size_t nSize);
bool HeapFree(HANDLE hHeap, unsigned int nFlags, void* pBlock);
HANDLE GetProcessHeap();

// Memory load and physical and swap figures from /proc/meminfo (recomputed
// at most once a second). The 32-bit form saturates figures beyond 4 GiB.
bool GlobalMemoryStatusEx(MEMORYSTATUSEX* pst);
void GlobalMemoryStatus(MEMORYSTATUS* pst);

void ZeroMemory(void* pBlock, size_t nSize);

// ---------------------------------------------------------------------------
// Environment and identity

// The variable's value; 0 when absent; its length when it fits (length <
// nSize); otherwise the size needed (length + 1), with as much as fits
// copied and terminated when nSize is not 0.
unsigned int GetEnvironmentVariableW(const wchar_t* pszName, wchar_t* pszOut, unsigned int nSize);
// Sets (replacing) a variable; a null value removes it.
bool SetEnvironmentVariableW(const wchar_t* pszName, const wchar_t* pszValue);
bool SetEnvironmentVariable(const wchar_t* pszName, const wchar_t* pszValue);
// The process's executable, whatever module is named: 1, or 0 with an empty
// text. Cut to fit nSize characters with the terminator.
unsigned int GetModuleFileNameW(void* hModule, wchar_t* pszOut, unsigned int nSize);
// Clears the record (keeping its size field), sets the platform id to
// VER_PLATFORM_KV_LINUX; true when uname succeeds.
bool GetVersionEx(OSVERSIONINFO* pst);
uint16_t GetSystemDefaultLangID();  // 0x0800
uint16_t GetUserDefaultLangID();    // 0x0800
// -10, -11, -12: the standard descriptors 0, 1, 2; anything else -1.
int GetStdHandle(int n);
// chdir to the UTF-8 form of the path; true on success.
bool SetCurrentDirectoryW(const wchar_t* pszPath);

// ---------------------------------------------------------------------------
// Atoms (the module's list, CAtomList in AtomList.h)

// Null: 0. A text already there (case ignored) gets one more use.
ATOM AddAtom(const wchar_t* pszText);
// One use less, freed at 0; 0, or nAtom when unknown.
ATOM DeleteAtom(ATOM nAtom);
ATOM FindAtom(const wchar_t* pszText);
// Copies at most nSize characters (terminated when there is room); returns
// the smaller of the name's length and nSize; 0 when unknown.
unsigned int GetAtomName(ATOM nAtom, wchar_t* pszOut, int nSize);

// ---------------------------------------------------------------------------
// Identifiers

// What UuidCreate answers on its first call: the node is not a hardware
// address.
constexpr int RPC_S_UUID_LOCAL_ONLY = 1824;
// A time-based (version 1) UUID; RPC_S_UUID_LOCAL_ONLY on the first call of
// the process, 0 afterwards. Node and clock sequence are random. The RFC 4122
// fields fill the GUID's fields (Data1 time_low, Data2 time_mid, Data3
// time_hi_and_version, Data4 clock sequence and node), as on Windows.
int UuidCreate(GUID* pGuid);
bool IsEqualGUID(const GUID& a, const GUID& b);

// ---------------------------------------------------------------------------
// Rectangles (Win32 meaning: right and bottom are outside)

bool IsRectEmpty(const RECT* pr);
bool bEmule_IsRectEmpty(const RECT* pr);
bool PtInRect(const RECT* pr, POINT pt);
bool SetRect(RECT* pr, int nLeft, int nTop, int nRight, int nBottom);
bool SetRectEmpty(RECT* pr);
bool CopyRect(RECT* pDst, const RECT* pSrc);
bool EqualRect(const RECT* a, const RECT* b);
bool InflateRect(RECT* pr, int dx, int dy);
bool OffsetRect(RECT* pr, int dx, int dy);
bool bEmule_OffsetRect(RECT* pr, int dx, int dy);
bool IntersectRect(RECT* pDst, const RECT* a, const RECT* b);
bool bEmule_IntersectRect(RECT* pDst, const RECT* a, const RECT* b);
bool UnionRect(RECT* pDst, const RECT* a, const RECT* b);
bool SubtractRect(RECT* pDst, const RECT* a, const RECT* b);

// a x b / c with a 64-bit product, rounded to the nearest integer (halves
// away from zero). -1 when c is 0 or when the result does not fit in 32 bits,
// as the Windows call answers.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// ---------------------------------------------------------------------------
// Characters and 8-bit texts

// Letters and digits of Windows-1252.
bool LinuxIsCharAlphaNumericA(char c);
bool bEmule_IsCharAlphaNumericA(char c);
char* _strset(char* psz, int c);
// At most n characters, stopping at the end of the text.
char* _strnset(char* psz, int c, size_t n);
// directory, "/" unless it ends with one, name, "." unless the extension
// starts with one, extension. The drive is not used; without a name it stops
// after the directory. pszOut must be large enough.
void makepath(char* pszOut, const char* pszDrive, const char* pszDir, const char* pszName, const char* pszExt);
