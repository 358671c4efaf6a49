/*
 * Holds a heap copy of one value per row and sorts those copies by index while the list's rows
 * move in step. Add fills the array in row order, then Trie stores the list and the item name and
 * passes this object to the sort as its context. The two static callbacks read both back from that
 * context.
 */
#include "gui/listes/TabPourTriSurRub.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/values/Any.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/TriRapide.h"

CTabPourTriSurRub::~CTabPourTriSurRub() { Vide(); }

void CTabPourTriSurRub::Vide() {
    // The values are deleted first, while the array still holds their addresses.
    for (int i = 0; i < nGetNbElement(); ++i) delete *pGet(i);
    SupprimeToutEtLibere();
}

bool CTabPourTriSurRub::Add(const CAny& clValeur) {
    CAny* pcl = new (std::nothrow) CAny(clValeur);
    if (!pcl) return false;
    // The array holds the pointer only on success; after a negative result the copy is still owned
    // here.
    if (Ajoute(&pcl) < 0) {
        delete pcl;
        return false;
    }
    return true;
}

void CTabPourTriSurRub::Trie(CChampListe* pclListe, const wchar_t* pszRubrique) {
    m_pclListe = pclListe;
    m_sRubrique.Set(pszRubrique ? pszRubrique : L"");
    if (!pclListe) return;
    // Only rows that have both a value and a list row take part.
    const int64_t n = std::min<int64_t>(nGetNbElement(), pclListe->nGetNbElement());
    // With 5 values and 3 rows, n is 3: values 3 and 4 are neither compared nor moved.
    TriRapideUser(this, n, &_snCompare, &_sEchange);
}

int CTabPourTriSurRub::_snCompare(void* pContexte, int64_t a, int64_t b) {
    auto& cl = *static_cast<CTabPourTriSurRub*>(pContexte);
    CAny* pA = *cl.pGet(static_cast<int>(a));
    CAny* pB = *cl.pGet(static_cast<int>(b));
    return cl.m_pclListe->rclGetAccesDirect().nCompareCommeNQConst(*pA, *pB, cl.m_sRubrique.pszGet());
}

void CTabPourTriSurRub::_sEchange(void* pContexte, int64_t a, int64_t b) {
    // The partition loop also exchanges when its two scans meet, so equal indexes do arrive.
    if (a == b) return;
    auto& cl = *static_cast<CTabPourTriSurRub*>(pContexte);
    std::swap(*cl.pGet(static_cast<int>(a)), *cl.pGet(static_cast<int>(b)));
    CChampListe::STContexteTriListe stContexte;
    stContexte.pclListe = cl.m_pclListe;
    CChampListe::TRI_EchangeLigne(&stContexte, a, b);
}
