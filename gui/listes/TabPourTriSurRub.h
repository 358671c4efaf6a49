// The values of one item for each row of a list filled in memory from a
// data file, kept so that the rows can be sorted afterwards in the
// database's order of that item (the records came in another item's
// order). One owned value per list row, in row order; sorting moves the
// values and the list's rows together.
#pragma once
#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"

class CAny;
class CChampListe;

class CTabPourTriSurRub : public CTTableau<CAny*> {
public:
    CTabPourTriSurRub() : CTTableau<CAny*>(256, 30) {}
    ~CTabPourTriSurRub() override;
    CTabPourTriSurRub(const CTabPourTriSurRub&) = delete;
    CTabPourTriSurRub& operator=(const CTabPourTriSurRub&) = delete;

    // Keeps a copy of the value of the next row; false when it could not be
    // stored.
    bool Add(const CAny& clValeur);
    // Sorts the kept values, ascending in the order of the item of the
    // list's browsed file (its direct access compares), exchanging the
    // list's rows with them. The rows past the kept values stay where they are.
    void Trie(CChampListe* pclListe, const wchar_t* pszRubrique);
    // Deletes every kept value.
    void Vide();

private:
    static int _snCompare(void* pContexte, int64_t a, int64_t b);
    static void _sEchange(void* pContexte, int64_t a, int64_t b);
    CChampListe* m_pclListe = nullptr;
    CTString m_sRubrique;
};
