// Numbers written and read as the "C" locale does, whatever locale the
// process has set (a GUI application sets the user's, with ',' as the
// decimal point): the library's printf family and the texts it stores must
// not change with it.
#pragma once
#include <locale.h>

// The "C" locale as an object, made once (never freed): for the *_l
// functions and for uselocale around a conversion that reads or writes a
// number only.
locale_t FMT_locGetC();

// While it lives, the calling thread reads and writes numbers as "C" does
// (LC_NUMERIC "C"), the rest of its locale unchanged (LC_CTYPE still decodes
// its texts). Costs two calls of nl_langinfo when the locale in effect
// already writes numbers as "C" does; otherwise the process locale's
// numeric-"C" twin, made once per process locale, is used for the scope
// (a thread with a locale of its own gets a copy made for the scope).
class CNombresEnC {
public:
    CNombresEnC();
    ~CNombresEnC();
    CNombresEnC(const CNombresEnC&) = delete;
    CNombresEnC& operator=(const CNombresEnC&) = delete;

private:
    bool m_bActive = false;
    locale_t m_locAvant = nullptr;
    locale_t m_loc = nullptr;  // made for this scope, freed with it
};

// uselocale(FMT_locGetC()) for the scope: for code that formats numbers
// and no text.
class CLocaleCPourNombre {
public:
    CLocaleCPourNombre() : m_locAvant(uselocale(FMT_locGetC())) {}
    ~CLocaleCPourNombre() { uselocale(m_locAvant); }
    CLocaleCPourNombre(const CLocaleCPourNombre&) = delete;
    CLocaleCPourNombre& operator=(const CLocaleCPourNombre&) = delete;

private:
    locale_t m_locAvant;
};
