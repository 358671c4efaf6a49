// The Win32 FormatMessage calls on this platform. FormatMessageW and
// FormatMessageA are printf-style (the message texts of the modules use
// "%s", "%d" ... placeholders; wide formats follow the Windows conventions of
// WinPrintf.h); FormatMessageWin follows the Win32 rules: numbered inserts
// ("%1", "%2!d!"), escapes ("%n", "%t" ...) and a line width.
#pragma once
#include <cstdarg>

// Flags of the three calls, with their Win32 values.
enum : unsigned int {
    // The output argument is the address of a wchar_t* (char* for
    // FormatMessageA) that receives a block from malloc; the caller frees it.
    FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100,
    // Numbered inserts are left in the text (FormatMessageWin).
    FORMAT_MESSAGE_IGNORE_INSERTS = 0x200,
    // The source is the format text.
    FORMAT_MESSAGE_FROM_STRING = 0x400,
    // The source is a module: not supported, refused.
    FORMAT_MESSAGE_FROM_HMODULE = 0x800,
    // The text is the system's message for the code (errno when 0).
    FORMAT_MESSAGE_FROM_SYSTEM = 0x1000,
    // The arguments are an array of 64-bit values passed in place of the
    // va_list* (FormatMessageWin).
    FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x2000,
    // Low byte: the line width of FormatMessageWin: 0 none (line ends of the
    // text kept as CR LF), 1-254 wrap at that column (line ends of the text
    // become spaces), 255 no width and line ends of the text become spaces.
    FORMAT_MESSAGE_MAX_WIDTH_MASK = 0xFF,
};

// errno of FormatMessageWin when memory runs out (the Win32 status value).
constexpr int FORMAT_MESSAGE_ERRNO_NO_MEMORY = static_cast<int>(0xC0000017u);

// printf-style formatting of a wide text. With FORMAT_MESSAGE_FROM_SYSTEM the
// format is the system's message for code (errno when code is 0); otherwise
// source is a wide format. With FORMAT_MESSAGE_ALLOCATE_BUFFER, out is a
// wchar_t** that receives a block of the formatted length + 1, or of size
// characters when that is more (null on failure); otherwise the text goes
// into out, size characters with the terminator. Returns the number of
// characters without the terminator; 0 on failure (an empty result also
// gives 0, and no block). args may be null for a format that takes no
// argument; the caller's list is not consumed. language is not used.
unsigned int FormatMessageW(unsigned int flags, const void* source, unsigned int code, unsigned int language,
                            wchar_t* out, unsigned int size, va_list* args);

// The same for 8-bit texts with the platform's printf conventions; size
// counts bytes; the system's message is given in UTF-8 as the system gives it.
// A format with "%n" is refused (result 0).
unsigned int FormatMessageA(unsigned int flags, const char* source, unsigned int code, unsigned int language,
                            char* out, unsigned int size, va_list* args);

// Win32 FormatMessage with numbered inserts. Refuses (errno EINVAL, result
// 0) FORMAT_MESSAGE_FROM_HMODULE, a call with neither FROM_STRING nor
// FROM_SYSTEM, a malformed text (a "%" at the end, an insert number of three
// digits, a bad or unterminated "!format!", inserts that read one argument
// as both an integer or pointer and a floating value, more than 200
// argument slots), an insert with no argument list, and a null or empty
// output. FROM_SYSTEM, checked first, gives the system's message for code
// (errno when 0). With FROM_STRING, source is the text; each insert "%n" or
// "%n!fmt!" (fmt a Windows-style printf conversion, "s" by default, with at
// most two "*") takes argument n; each "*" takes the next argument not read
// yet, so "%1!*.*s!" reads its width, precision and text from arguments 1, 2
// and 3. Arguments are taken from the va_list by the type their inserts give
// them (int, 64-bit integer, pointer, double, long double), so floating
// inserts work; an argument that no insert uses is stepped over as a 64-bit
// integer. With FORMAT_MESSAGE_ARGUMENT_ARRAY args is in fact an array of
// 64-bit values (a double insert reads the slot's bits as a double).
// Output into out (size characters with the terminator): a text that does
// not fit is cut to size - 1 characters, the result is then size - 1 and
// errno EOVERFLOW. With ALLOCATE_BUFFER, out is a wchar_t** that receives a
// block of at least size characters holding the whole text. The result is
// the number of characters without the terminator; when memory runs out it
// is 0 with errno FORMAT_MESSAGE_ERRNO_NO_MEMORY. language is not used.
unsigned int FormatMessageWin(unsigned int flags, const void* source, unsigned int code, unsigned int language,
                              wchar_t* out, unsigned int size, va_list* args);
