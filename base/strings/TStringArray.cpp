/*
 * Manages a list of heap-allocated strings in which each slot owns its string, with searching,
 * sorting, joining and cutting on top. Additions at the end pass through one helper that takes
 * over the new string and deletes it if the array throws; removals delete the string before its
 * slot goes. Sorting moves only the pointers. The walk over separated text stands apart from the
 * list and copies nothing.
 */
#include "base/strings/TStringArray.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "base/format/FormatMessage.h"

// Pieces are passed as a pointer into the text with a length, so a visitor must not expect a zero
// at the end of a piece. "a;;b" cut at ";" gives (0, "a", 1), (1, "", 0) and (2, "b", 1); an empty
// text gives one visit of length 0.
template <>
int __STRG_bPourTouteChaineSepareePar<wchar_t>(const wchar_t* pszTexte, const wchar_t* pszSep,
                                               ITemplateVisiteurPourTouteChaine<wchar_t>& v) {
    if (!pszTexte) return 1;
    if (!pszSep || !*pszSep) return 0;
    const size_t nSep = std::wcslen(pszSep);
    long nIndice = 0;
    const wchar_t* p = pszTexte;
    for (;;) {
        const wchar_t* q = std::wcsstr(p, pszSep);
        if (!q) return v.vbVisite(nIndice, p, static_cast<int>(std::wcslen(p)));
        if (!v.vbVisite(nIndice, p, static_cast<int>(q - p))) return 0;
        p = q + nSep;
        ++nIndice;
    }
}

CTStringArray::~CTStringArray() { SupprimeTout(); }

// Owns p from the call on, even when the array throws, so callers need no cleanup of their own.
// The result is the new element's position, which the formatting members use to reach it.
int CTStringArray::_xAjoutePtr(CTString* p) {
    try {
        return CTTableau<CTString*>::xAjoute(p);
    } catch (...) {
        delete p;
        throw;
    }
}

int CTStringArray::xAjoute(const wchar_t* s) { return _xAjoutePtr(new CTString(s)); }
int CTStringArray::xAjoute(const CTString* s) { return xAjoute(s ? s->pszGet() : nullptr); }

void CTStringArray::xAjoute(const CTTableau<CTString*>& autre) {
    // The count is read once, so that appending an array to itself copies
    // each of its strings once.
    const int n = autre.nGetNbElement();
    for (int i = 0; i < n; ++i) {
        CTString* s = *autre.pGet(i);
        xAjoute(s ? s->pszGet() : nullptr);
    }
}

int CTStringArray::vxAjoute(const wchar_t* s, long n) { return _xAjoutePtr(new CTString(s, n)); }

void CTStringArray::xInitialise(const wchar_t* s, int n) {
    for (int i = 0; i < n; ++i) xAjoute(s);
}

bool CTStringArray::xInsere(const wchar_t* s, int i) {
    auto* p = new CTString(s);
    try {
        // A false result means the array did not take the pointer, so the string is deleted below
        // just as after an exception.
        if (CTTableau<CTString*>::xInsere(p, i)) return true;
    } catch (...) {
        delete p;
        throw;
    }
    delete p;
    return false;
}
bool CTStringArray::xInsere(const CTString* s, int i) { return xInsere(s ? s->pszGet() : nullptr, i); }

void CTStringArray::SetAt(const wchar_t* s, int i) {
    // Built before the old string is deleted: a failed allocation leaves the slot as it was, and s
    // may point into the string being replaced.
    auto* p = new CTString(s);
    CTString*& slot = CTTableau<CTString*>::operator[](i);
    delete slot;
    slot = p;
}
void CTStringArray::SetAt(const CTString* s, int i) { SetAt(s ? s->pszGet() : nullptr, i); }

int CTStringArray::xAjouteRecupere(CTString* s) {
    auto* p = new CTString();
    if (s) p->Transfert(*s);
    return _xAjoutePtr(p);
}

// The element is added before formatting and stays whatever the outcome. The result is the one
// from FormatV, not the element's position.
int CTStringArray::xAjoutePrintf(const wchar_t* pszFormat, ...) {
    int i = _xAjoutePtr(new CTString());
    va_list args;
    va_start(args, pszFormat);
    int r = (*pGet(i))->FormatV(pszFormat, args);
    va_end(args);
    return r;
}

unsigned int CTStringArray::xAjouteFormatMessageWin(const wchar_t* pszFormat, ...) {
    int i = _xAjoutePtr(new CTString());
    wchar_t* pBloc = nullptr;
    va_list args;
    va_start(args, pszFormat);
    // With the allocate option the function stores the address of a block it allocates, hence the
    // cast of pBloc's address. On a result of 0 the added element stays empty, and freeing a null
    // pBloc is harmless.
    unsigned r = ::FormatMessageWin(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_STRING, pszFormat, 0, 0,
                                    reinterpret_cast<wchar_t*>(&pBloc), 0, &args);
    va_end(args);
    if (r) (*pGet(i))->Set(pBloc);
    std::free(pBloc);
    return r;
}

void CTStringArray::Supprime(int i) {
    delete CTTableau<CTString*>::operator[](i);
    CTableauDeBuffer::Supprime(i, 1);
}

void CTStringArray::SupprimeDernier(int n) {
    const int nNb = nGetNbElement();
    if (n > nNb) n = nNb;
    // The strings go first, while their slots can still be read: with 5 elements and n = 2, those
    // at 3 and 4 are deleted.
    for (int i = nNb - n; i < nNb; ++i) delete *pGet(i);
    CTableauDeBuffer::SupprimeDernier(n);
}

void CTStringArray::SupprimeTout() { SupprimeDernier(nGetNbElement()); }

CTString* CTStringArray::operator[](int i) const { return CTTableau<CTString*>::operator[](i); }

int CTStringArray::nRecherche(const wchar_t* s, int bExact, int nDebut) const {
    if (!s) s = L"";
    if (nDebut < 0) nDebut = 0;
    for (int i = nDebut; i < nGetNbElement(); ++i) {
        const CTString* e = *pGet(i);
        if (bExact ? std::wcscmp(e->pszGet(), s) == 0 : e->bEstEgalI(s)) return i;
    }
    return -1;
}

namespace {

// qsort passes the addresses of two slots, so each argument is a pointer to a CTString pointer.
int nCmpCroissant(const void* a, const void* b) {
    return std::wcscmp((*static_cast<CTString* const*>(a))->pszGet(), (*static_cast<CTString* const*>(b))->pszGet());
}
int nCmpCroissantI(const void* a, const void* b) {
    return wcscasecmp((*static_cast<CTString* const*>(a))->pszGet(), (*static_cast<CTString* const*>(b))->pszGet());
}
int nCmpDecroissant(const void* a, const void* b) { return nCmpCroissant(b, a); }

}  // namespace

void CTStringArray::TrieCroisssant() {
    if (nGetNbElement() > 1) std::qsort(pGetData(), static_cast<size_t>(nGetNbElement()), sizeof(CTString*), nCmpCroissant);
}
// qsort promises no order between equal elements, so "A" and "a" may end up either way round.
void CTStringArray::TrieCroisssantI() {
    if (nGetNbElement() > 1)
        std::qsort(pGetData(), static_cast<size_t>(nGetNbElement()), sizeof(CTString*), nCmpCroissantI);
}
void CTStringArray::TrieDecroisssant() {
    if (nGetNbElement() > 1)
        std::qsort(pGetData(), static_cast<size_t>(nGetNbElement()), sizeof(CTString*), nCmpDecroissant);
}

bool CTStringArray::bFusion(CTString* pOut, const wchar_t* pszSep) const {
    const int n = nGetNbElement();
    // An empty list succeeds without touching pOut, which keeps its former text.
    if (n == 0) return true;
    const size_t nSep = pszSep ? std::wcslen(pszSep) : 0;
    // Separators stand only between elements: "ab" and "c" joined by ", " need 2 * 1 + 3 = 5
    // characters, plus the final zero.
    size_t nTotal = nSep * static_cast<size_t>(n - 1);
    for (int i = 0; i < n; ++i) nTotal += static_cast<size_t>((*pGet(i))->nTaille());
    auto* p = static_cast<wchar_t*>(std::malloc((nTotal + 1) * sizeof(wchar_t)));
    if (!p) return false;
    wchar_t* d = p;
    for (int i = 0; i < n; ++i) {
        if (i && nSep) {
            std::wmemcpy(d, pszSep, nSep);
            d += nSep;
        }
        const CTString* s = *pGet(i);
        size_t l = static_cast<size_t>(s->nTaille());
        std::wmemcpy(d, s->pszGet(), l);
        d += l;
    }
    *d = 0;
    // The block is handed over to pOut here, so it is not freed in this function.
    pOut->SetBuffer(p);
    return true;
}

// The list is emptied before texte is read, so texte must not be one of its own elements.
void CTStringArray::Decoupe(const CTString& texte, const wchar_t* pszSep) {
    SupprimeTout();
    // An empty separator would give no field boundary: nothing is cut.
    if (!pszSep || !*pszSep) return;
    CTString champ;
    for (long i = 0; texte.bExtraitChaine(i, pszSep, &champ); ++i) xAjouteRecupere(&champ);
}

void CTStringArray::Decoupe(const wchar_t* pszTexte, const wchar_t* pszSep) {
    CTString t(pszTexte);
    Decoupe(t, pszSep);
}

// Cuts, sorts without regard to case and joins again with the same separator: "b;A;c" becomes
// "A;b;c". With a null or empty separator nothing is cut, so the result is true and pOut is left
// as it was.
bool CTStringArray::g_bTrieCroissantI(CTString* pOut, const wchar_t* pszTexte, const wchar_t* pszSep) {
    CTStringArray t;
    t.Decoupe(pszTexte, pszSep);
    t.TrieCroisssantI();
    return t.bFusion(pOut, pszSep);
}
