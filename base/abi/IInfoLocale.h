// The virtual machine's locale service: current code page and locale
// identifier, linguistic comparison and case/accent mapping. Every module
// compares and folds text through it so that all of them agree with the
// virtual machine. Slot order is fixed; the reserved slots are never called.
#pragma once

// Mapping flags understood by nMapString*.
enum : unsigned int {
    LCMAP_KV_UPPER = 0x001,
    LCMAP_KV_NOACCENT = 0x002,
    LCMAP_KV_NOPUNCT = 0x004,
    LCMAP_KV_LOWER = 0x100,
};

enum : unsigned int {
    LCID_KV_USER_DEFAULT = 0x0400,
    LCID_KV_FRENCH = 0x040C,
};

class IInfoLocale {
public:
    virtual void InfoLocaleReserved0() = 0;
    virtual void InfoLocaleReserved1() = 0;
    virtual int nGetCurrentChangeCharset() = 0;
    virtual int nGetCurrentCodePage() = 0;
    virtual unsigned int nGetCurrentLCID() = 0;
    // Exactly -1, 0 or 1. A length of -1 means up to the terminator.
    virtual int nCompareStringA(unsigned int lcid, unsigned int flags, const char* s1, int n1, const char* s2, int n2) = 0;
    virtual int nCompareStringW(unsigned int lcid, unsigned int flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) = 0;
    virtual int nCompareStringCurrentA(unsigned int flags, const char* s1, int n1, const char* s2, int n2) = 0;
    virtual int nCompareStringCurrentW(unsigned int flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) = 0;
    // Sort key of an 8-bit text.
    virtual int nMapStringSortA(unsigned int lcid, char* out, int cap, const char* in, int n) = 0;
    virtual void InfoLocaleReserved10() = 0;
    // Characters written; with no output (null, capacity 0) the count needed.
    virtual int nMapStringA(unsigned int lcid, unsigned int flags, char* out, int cap, const char* in, int n) = 0;
    virtual int nMapStringW(unsigned int lcid, unsigned int flags, wchar_t* out, int cap, const wchar_t* in, int n) = 0;
    virtual int nMapStringFlagsA(unsigned int flags, char* out, int cap, const char* in, int n) = 0;
    virtual int nMapStringFlagsW(unsigned int flags, wchar_t* out, int cap, const wchar_t* in, int n) = 0;
    virtual unsigned int nGetSafeCurrentLCID() = 0;
    virtual void InfoLocaleReserved16() = 0;
    virtual void InfoLocaleReserved17() = 0;
    // The service object to use for a run of calls.
    virtual IInfoLocale& riPrepareForMultipleCalls() = 0;

protected:
    ~IInfoLocale() = default;
};
