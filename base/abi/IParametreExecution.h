// The host's execution parameters (IParametreExecution): the application's
// names, the INI-style settings the application runs with (sections and
// keys) and the ciphering key the host hands to modules. A table used by
// position: the six IStdVersion operations, then the thirteen below in this
// order, fixed by the host. No virtual destructor: the owner deletes its own
// object. The replication module reads the host's parameters and also
// implements this interface over a copy kept in memory.
#pragma once

#include "base/abi/VMServices.h"

class IParametreExecution : public IStdVersion {
public:
    // 6: the application's name.
    virtual const wchar_t* pszGetNomApplication() = 0;
    // 7: the full physical path of the application's settings file.
    virtual const wchar_t* pszGetNomPhysiqueComplet() = 0;
    // 8: whether the parameters are available.
    virtual bool bDisponible() = 0;
    // 9, 10: a text value (of the section whose name is empty for 9) into
    // pszDestination, at most nCapacite - 1 characters, always terminated;
    // the count copied, 0 when the key is missing and pszDefaut is null.
    virtual int nLitChaine(const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszDestination,
                           int nCapacite) = 0;
    virtual int nLitChaineSection(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                                  wchar_t* pszDestination, int nCapacite) = 0;
    // 11, 12: an integer value, nDefaut when the key is missing.
    virtual int nLitEntier(const wchar_t* pszCle, int nDefaut) = 0;
    virtual int nLitEntierSection(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) = 0;
    // 13: the key under which connection passwords are ciphered.
    virtual const wchar_t* pszGetCleCryptage() = 0;
    // 14-17: the same readers over two keys (a first key, then a second).
    virtual int nLitChaineML(const wchar_t* pszCle1, const wchar_t* pszCle2, const wchar_t* pszDefaut,
                             wchar_t* pszDestination, int nCapacite) = 0;
    virtual int nLitChaineSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1, const wchar_t* pszSection2,
                                    const wchar_t* pszCle2, const wchar_t* pszDefaut, wchar_t* pszDestination,
                                    int nCapacite) = 0;
    virtual int nLitEntierML(const wchar_t* pszCle1, const wchar_t* pszCle2, int nDefaut) = 0;
    virtual int nLitEntierSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1, const wchar_t* pszSection2,
                                    const wchar_t* pszCle2, int nDefaut) = 0;
    // 18: the application's standard name.
    virtual const wchar_t* pszGetNomStandardApplication() = 0;

protected:
    ~IParametreExecution() = default;
};
