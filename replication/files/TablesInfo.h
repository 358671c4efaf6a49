// The subscriber's tables list of a universal replication, parsed: a
// chained hash table from a table's name to a second name, keys hashed on
// their standard form (upper case without accents), and an iteration over
// the element pool in the order the entries were added.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/strings/Tstring.h"

class CTablesInfo {
public:
    // Splits the list into entries at pszSepEntree and each entry into
    // fields at pszSepChamp; every entry adds (first field, second field).
    // False when an entry has an empty first field or a third field (the
    // entries are added all the same). An empty last entry after a final
    // separator is no entry.
    bool bParseListe(const wchar_t* pszListe, const wchar_t* pszSepChamp, const wchar_t* pszSepEntree);
    // Iteration: *pnPosition 0 starts one; false at the end. Either output
    // may be null.
    bool bParseTable(size_t* pnPosition, const wchar_t** ppszPremier, const wchar_t** ppszSecond);

    int nGetNb() const { return m_nNb; }
    int nGetProfondeur() const { return m_nProfondeur; }
    size_t nGetNbSeaux() const { return m_tabSeaux.size(); }

    // The bucket counts of the base library's tables, in growth order.
    static size_t s_nTailleSuivante(size_t n);
    static uint32_t s_dwHash(const wchar_t* pszStandard);

private:
    struct STElement {
        CTString sCle;
        CTString sStandard;
        CTString sValeur;
        int nSuivant = -1;
        bool bUtilise = false;
    };
    void _Ajoute(const wchar_t* pszCle, const wchar_t* pszValeur);
    void _Agrandit();

    std::vector<STElement> m_tabElements;
    std::vector<int> m_tabSeaux;
    int m_nNb = 0;
    int m_nProfondeur = 0;
};
