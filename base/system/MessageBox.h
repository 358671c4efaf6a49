// Win32-style message boxes for every module: shown by the GUI objects
// module ("kv250obj64.so") when it is already loaded in the process, through
// its export MessageBox_QT_W, otherwise asked on the console (the question on
// the standard error stream, the answer from the standard input).
#pragma once

using HWND = void*;

// Buttons (low four bits of the flags) and icons (bits 4-7, GUI box only).
constexpr unsigned int MB_OK = 0x0;
constexpr unsigned int MB_OKCANCEL = 0x1;
constexpr unsigned int MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned int MB_YESNOCANCEL = 0x3;
constexpr unsigned int MB_YESNO = 0x4;
constexpr unsigned int MB_RETRYCANCEL = 0x5;
constexpr unsigned int MB_CANCELTRYCONTINUE = 0x6;
constexpr unsigned int MB_ICONHAND = 0x10;
constexpr unsigned int MB_ICONQUESTION = 0x20;
constexpr unsigned int MB_ICONEXCLAMATION = 0x30;

// Results: the button chosen.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// The GUI objects module's file and its export (plain linkage in that module):
// the button chosen, or -1 when it has no running graphical application.
constexpr const char kNOM_MODULE_GUI[] = "kv250obj64.so";
constexpr const char kNOM_MESSAGEBOX_QT[] = "MessageBox_QT_W";
using PFNMESSAGEBOXQT = int (*)(HWND, const wchar_t*, const wchar_t*, unsigned int);

// Through the GUI module when it is loaded (looked for beside the executable,
// then in the current directory; never loaded by this call), else on the
// console. Always returns a button number.
int MessageBox(HWND hWnd, const wchar_t* pszTexte, const wchar_t* pszTitre, unsigned int nFlags);
// On the console only.
int MessageBoxW(HWND hWnd, const wchar_t* pszTexte, const wchar_t* pszTitre, unsigned int nFlags);
// The console dialogue: the caption and the text (pszTexte is a wchar_t text
// when bWideText is set, else an 8-bit text written unchanged), the prompt of
// the buttons, then one word read from the standard input (at most 49
// characters kept). When the standard input is not a terminal only what is
// already waiting there is read: nothing, or the end of the file, gives the
// answer of an empty word (1).
int _MessageBox_NO_GUI(const void* pszTexte, const wchar_t* pszTitre, unsigned int nFlags, int bWideText);

// Writes the text to the standard error stream, without a line end.
void OutputDebugString(const wchar_t* pszTexte);
