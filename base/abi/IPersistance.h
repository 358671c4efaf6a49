// The host's persistence service ("Persistance"): the user's values kept
// between runs, one text per (name, key), where the name is the persistence
// name of the object that owns the value (a window, a control's
// configuration key) and the key names the value ("Val", "QUID", ...).
// Texts are wide or 8-bit; an 8-bit text is written with its code page.
//
// The GUI module obtains it once through the library shop's keyed query
// (ILibShop slot 7) with the key of the virtual machine's services
// (IVM::nGetInfo(IVM::INFO_SERVICES, 2)), component 1, version 5,
// compatible since 1, and the name "Persistance"; it holds one reference
// until it ends. No position is fixed elsewhere: the order below was chosen
// once, here.
#pragma once
#include <cstdint>

class CXError;
class IVM;

class IPersistance {
public:
    // 0, 1: take and give back one reference; return the new count.
    virtual int nAddRef() = 0;
    virtual int nRelease() = 0;
    // 2, 3: a block of writes begins / ends (the service may keep them and
    // store them once at the end).
    virtual void DebutOperationEnBloc() = 0;
    virtual void FinOperationEnBloc() = 0;
    // 4: reads the text stored under (name, key) into *ppszResultat, a copy
    // given back with slot 5; pszDefaut when nothing is stored. 0 when the
    // service cannot read (*ppszResultat is then left null).
    virtual int bLitValeur(const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszDefaut,
                           wchar_t** ppszResultat) = 0;
    // 5: frees a text answered by slot 4.
    virtual void LibereValeur(wchar_t* pszValeur) = 0;
    // 6: stores the text under (name, key); nOptions is 0; the virtual
    // machine is the one whose application writes (may be null).
    virtual void EcritValeur(const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszValeur, int nOptions,
                             IVM* piVM) = 0;
    // 7, 8: slots 4 and 5 for 8-bit texts (as stored, in the code page they
    // were written with).
    virtual int bLitValeurA(const wchar_t* pszNom, const wchar_t* pszCle, const char* pszDefaut,
                            char** ppszResultat) = 0;
    virtual void LibereValeurA(char* pszValeur) = 0;
    // 9: slot 6 for an 8-bit text in code page nCodePage.
    virtual void EcritValeurA(const wchar_t* pszNom, const wchar_t* pszCle, const char* pszValeur,
                              unsigned nCodePage, int nOptions, IVM* piVM) = 0;
    // ---- Reads and writes that report, for the saved connections ----
    // (The connectors module asks the keyed query with its own number, 60.)
    // 10: slot 4 with the caller's error and virtual machine: reads the
    // text under (section, key) into *ppszResultat (given back with slot 5),
    // pszDefaut when nothing is stored; 0, with the error filled, when the
    // service cannot read (*ppszResultat is then left null).
    virtual int bLitValeurErreur(const wchar_t* pszSection, const wchar_t* pszCle, wchar_t** ppszResultat,
                                 const wchar_t* pszDefaut, CXError* pclErreur, IVM* piVM) = 0;
    // 11: slot 6 that reports: stores the text under (section, key); 0,
    // with the error filled, when it could not be stored.
    virtual int bEcritValeurErreur(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                                   CXError* pclErreur, IVM* piVM) = 0;

protected:
    ~IPersistance() = default;
};

// How the service is asked of the library shop's keyed query.
constexpr int PERSISTANCE_COMPOSANTE = 1;
constexpr int PERSISTANCE_VERSION = 5;
constexpr int PERSISTANCE_COMPAT_SINCE = 1;
constexpr const wchar_t* PERSISTANCE_NOM = L"Persistance";
