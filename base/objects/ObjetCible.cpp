#include "base/objects/ObjetCible.h"

#include <iterator>
#include <vector>

#include "base/abi/ILiaisonObjet.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"

namespace {

// Stores in *pResultat the text that fRemplit writes (snprintf-like: it
// answers the full length, -1 when it cannot); *pResultat is unchanged on -1.
template <typename F>
void RemplitTexte(CTString* pResultat, F fRemplit) {
    wchar_t sz[256];
    int n = fRemplit(sz, static_cast<int>(std::size(sz)));
    if (n < 0) return;
    if (n < static_cast<int>(std::size(sz))) {
        if (pResultat) pResultat->Set(sz, static_cast<unsigned long>(n));
        return;
    }
    std::vector<wchar_t> a(static_cast<size_t>(n) + 1);
    int m = fRemplit(a.data(), static_cast<int>(a.size()));
    if (m < 0) return;
    // A text that grew between the two calls is cut at what was allotted.
    if (pResultat) pResultat->Set(a.data(), static_cast<unsigned long>(m < n ? m : n));
}

}  // namespace

CObjetCible::~CObjetCible() {
    if (m_piLiaison) m_piLiaison->vRelease();
}

ILiaisonCible* CObjetCible::_piLiaison() {
    if (!m_piLiaison && CInformationDLL::ms_piGlobalFactory)
        m_piLiaison = CInformationDLL::ms_piGlobalFactory->piCreeLiaisonCible(this);
    return m_piLiaison;
}

bool CObjetCible::bSetLiaisonSource(const wchar_t* pszSource, CXError* pclErreur) {
    ILiaisonCible* pi = _piLiaison();
    return pi && pi->bSetLiaisonSource(pszSource, &m_dwLiaison, pclErreur);
}

bool CObjetCible::bSetLiaisonRubrique(IObjetBase* piObjet, const wchar_t* pszA, const wchar_t* pszB,
                                      CXError* pclErreur) {
    ILiaisonCible* pi = _piLiaison();
    return pi && pi->bSetLiaisonRubrique(piObjet, pszA, pszB, &m_dwLiaison, pclErreur);
}

void CObjetCible::RenommeLiaisonSource(CTString* pResultat, const wchar_t* pszA, const wchar_t* pszB,
                                       const wchar_t* pszC) {
    IGlobalFactory* piFactory = CInformationDLL::ms_piGlobalFactory;
    if (piFactory && piFactory->nGetVersion() > 2) {
        RemplitTexte(pResultat, [&](wchar_t* psz, int n) {
            return piFactory->nRenommeLiaisonSource(psz, n, pszA, pszB, pszC);
        });
    } else if (ILiaisonCible* pi = _piLiaison()) {
        RemplitTexte(pResultat, [&](wchar_t* psz, int n) { return pi->nRenommeLiaisonSource(psz, n, pszA, pszB, pszC); });
    }
}

void CObjetCible::SupprimeLiaison() {
    if (!m_piLiaison) return;
    ILiaisonCible* pi = m_piLiaison;
    m_piLiaison = nullptr;
    pi->SupprimeLiaison();
    pi->vRelease();
}

#define KV_TRANSMET(op, ...) return m_piLiaison ? m_piLiaison->op(__VA_ARGS__) : true

bool CObjetCible::bSourceVersCible(CXError* e, int n) { KV_TRANSMET(bSourceVersCible, e, n); }
bool CObjetCible::bGetValeurSource(CAny* v, CXError* e, int n) { KV_TRANSMET(bGetValeurSource, v, e, n); }
bool CObjetCible::bSourceVersCibleObjet(IObjetBase* o, IObjetBase* a, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleObjet, o, a, e, n);
}
bool CObjetCible::bSourceVersCibleObjetOBJ(IObjetBase* o, IObjetAPCodeOBJ* a, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleObjetOBJ, o, a, e, n);
}
bool CObjetCible::bSourceVersCibleObjetPAGE(IObjetBase* o, IObjetAPCodePage* a, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleObjetPAGE, o, a, e, n);
}
bool CObjetCible::bSourceVersCibleObjetETAT(IObjetBase* o, IObjetAPCodeETA* a, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleObjetETAT, o, a, e, n);
}
bool CObjetCible::bGetValeurSourceObjet(IObjetBase* o, CAny* v, CXError* e, int n) {
    KV_TRANSMET(bGetValeurSourceObjet, o, v, e, n);
}
bool CObjetCible::bSourceVersCibleIndice(int i, IObjetBase* o, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleIndice, i, o, e, n);
}
bool CObjetCible::bSourceVersCibleIndiceOBJ(int i, IObjetAPCodeOBJ* o, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleIndiceOBJ, i, o, e, n);
}
bool CObjetCible::bSourceVersCibleIndicePAGE(int i, IObjetAPCodePage* o, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleIndicePAGE, i, o, e, n);
}
bool CObjetCible::bSourceVersCibleIndiceETAT(int i, IObjetAPCodeETA* o, CXError* e, int n) {
    KV_TRANSMET(bSourceVersCibleIndiceETAT, i, o, e, n);
}
bool CObjetCible::bGetValeurSourceIndice(int i, CAny* v, CXError* e, int n) {
    KV_TRANSMET(bGetValeurSourceIndice, i, v, e, n);
}
bool CObjetCible::bCibleVersSource(CXError* e, int n) { KV_TRANSMET(bCibleVersSource, e, n); }
bool CObjetCible::bSetValeurSource(const CAny* v, CXError* e, int n) { KV_TRANSMET(bSetValeurSource, v, e, n); }
bool CObjetCible::bCibleVersSourceObjet(IObjetBase* o, IObjetBase* a, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceObjet, o, a, e, n);
}
bool CObjetCible::bCibleVersSourceObjetOBJ(IObjetBase* o, IObjetAPCodeOBJ* a, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceObjetOBJ, o, a, e, n);
}
bool CObjetCible::bCibleVersSourceObjetPAGE(IObjetBase* o, IObjetAPCodePage* a, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceObjetPAGE, o, a, e, n);
}
bool CObjetCible::bCibleVersSourceObjetETAT(IObjetBase* o, IObjetAPCodeETA* a, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceObjetETAT, o, a, e, n);
}
bool CObjetCible::bSetValeurSourceObjet(IObjetBase* o, const CAny* v, CXError* e, int n) {
    KV_TRANSMET(bSetValeurSourceObjet, o, v, e, n);
}
bool CObjetCible::bCibleVersSourceIndice(int i, IObjetBase* o, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceIndice, i, o, e, n);
}
bool CObjetCible::bCibleVersSourceIndiceOBJ(int i, IObjetAPCodeOBJ* o, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceIndiceOBJ, i, o, e, n);
}
bool CObjetCible::bCibleVersSourceIndicePAGE(int i, IObjetAPCodePage* o, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceIndicePAGE, i, o, e, n);
}
bool CObjetCible::bCibleVersSourceIndiceETAT(int i, IObjetAPCodeETA* o, CXError* e, int n) {
    KV_TRANSMET(bCibleVersSourceIndiceETAT, i, o, e, n);
}
bool CObjetCible::bSetValeurSourceIndice(int i, const CAny* v, CXError* e, int n) {
    KV_TRANSMET(bSetValeurSourceIndice, i, v, e, n);
}
bool CObjetCible::bNotifieModification(int a, int b, CXError* e) { KV_TRANSMET(bNotifieModification, a, b, e); }
bool CObjetCible::bNotifieModificationObjet(IObjetBase* o, int a, int b, CXError* e) {
    KV_TRANSMET(bNotifieModificationObjet, o, a, b, e);
}
bool CObjetCible::bNotifieModificationObjetOBJ(IObjetAPCodeOBJ* o, int a, int b, CXError* e) {
    KV_TRANSMET(bNotifieModificationObjetOBJ, o, a, b, e);
}
bool CObjetCible::bNotifieModificationObjetPAGE(IObjetAPCodePage* o, int a, int b, CXError* e) {
    KV_TRANSMET(bNotifieModificationObjetPAGE, o, a, b, e);
}
bool CObjetCible::bNotifieModificationObjetETAT(IObjetAPCodeETA* o, int a, int b, CXError* e) {
    KV_TRANSMET(bNotifieModificationObjetETAT, o, a, b, e);
}

#undef KV_TRANSMET
