// The module's atom table: texts registered under 16-bit ids (AddAtom and its
// family in WinApi.h work on the module's one list). Ids come from a counter
// that starts at 1 and is never reused; texts compare without regard to case.
// Like the other process globals of the system layer it has no lock: callers
// use it from one thread.
#pragma once
#include <cstdint>

class CAtomList {
public:
    // Ids start at nPremierId: 1 for the module's list; a list starting
    // higher reaches the end of the ids sooner.
    explicit CAtomList(uint16_t nPremierId = 1) : m_nProchainId(nPremierId) {}
    CAtomList(const CAtomList&) = delete;
    CAtomList& operator=(const CAtomList&) = delete;
    ~CAtomList();

    uint16_t nAjoute(const wchar_t* pszTexte);
    uint16_t nSupprime(uint16_t nAtom);
    uint16_t nCherche(const wchar_t* pszTexte) const;
    unsigned int nGetNom(uint16_t nAtom, wchar_t* pszOut, int nTaille) const;

    // The module's list.
    static CAtomList& s_Instance();

private:
    struct STAtom {
        STAtom* pSuivant;
        uint16_t nId;
        unsigned int nUtilisation;
        wchar_t* pszTexte;
    };
    STAtom* _pTrouve(const wchar_t* pszTexte) const;

    STAtom* m_pPremier = nullptr;
    // Next id to give; 0 once all 65535 ids were given.
    uint16_t m_nProchainId;
};
