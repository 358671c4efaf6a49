// The gates of the current context and the driver's text buffers.
#include "odbc/externe/LangageExterneODBC.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "base/abi/KLExterne.h"
#include "base/vmlink/KVLiaisonVM.h"

namespace {

// Both the plain and the indexed gates point at this one registry, so what is recorded through one
// gate can be found through another, even after a temporary gate is gone.
kvle::CRegistrePTR gclRegistrePTR;

// Fixes the second argument of KLEReprise at 0, which gives the context-only form that the
// wrappers below can carry.
int nReprise(STKLEContexte* pCtx) { return KLEReprise(pCtx, 0); }

// The element an indexed gate names, recovered from the context pointer of
// its calls (the gate's own record); every other call goes to the current
// context (null).
using STElement = CPorteElementKLE::STElement;
// Valid only on the pCtx that CPorteElementKLE::Initialise sets; a real context passed here would
// be read as a count and two indexes.
const STElement& stElement(STKLEContexte* p) { return *reinterpret_cast<const STElement*>(p); }

template <auto F>
struct CCourant;
// Deduces the result and argument types from F, so f keeps the signature the gate expects but
// drops the context. An indexed gate's context is really its STElement, and handing that to the
// link would make it treat the indexes as a context.
template <class R, class... A, R (*F)(STKLEContexte*, A...)>
struct CCourant<F> {
    static R f(STKLEContexte*, A... a) { return F(nullptr, a...); }
};

// The count picks the link function: NQO_Porte(2, 5) holds {2, 2, 5} and calls the two-index form
// with 2 then 5. The constructors set the count to 1 or 2, so the second branch needs no further
// test.
int nEcritElement(STKLEContexte* p, const wchar_t* pszNom, int nPropriete) {
    const STElement& e = stElement(p);
    return e.nIndices == 1 ? nKLEEcritPropElemInd(nullptr, pszNom, nPropriete, e.nIndice1)
                           : nKLEEcritPropElemInd2(nullptr, pszNom, nPropriete, e.nIndice1, e.nIndice2);
}
int nLitElement(STKLEContexte* p, const wchar_t* pszNom, int nPropriete) {
    const STElement& e = stElement(p);
    return e.nIndices == 1 ? nKLELitPropElemInd(nullptr, pszNom, nPropriete, e.nIndice1)
                           : nKLELitPropElemInd2(nullptr, pszNom, nPropriete, e.nIndice1, e.nIndice2);
}
// Same choice by count as the two functions above, with the result going through pValeur.
int nLitElementAny(STKLEContexte* p, const wchar_t* pszNom, int nPropriete, void* pValeur) {
    const STElement& e = stElement(p);
    return e.nIndices == 1 ? nKLELitPropElemAnyInd(nullptr, pszNom, nPropriete, e.nIndice1, pValeur)
                           : nKLELitPropElemAnyInd2(nullptr, pszNom, nPropriete, e.nIndice1, e.nIndice2, pValeur);
}

// The gate's entry points, with F(context, ...) as the call on a context.
template <template <auto> class C>
void Remplit(kvle::CPorteKLE& p) {
    // The three slots for a property of an unindexed element are not filled here, because they
    // differ between the two kinds of gate. Each user of Remplit sets them itself.
    p.pfnEmpile = C<&::nKLEEmpile>::f;
    p.pfnEmpileEx = C<&::nKLEEmpileEx>::f;
    p.pfnAppelle = C<&::nKLEAppelle>::f;
    p.pfnAppelleEx = C<&::nKLEAppelleEx>::f;
    p.pfnSetParent = C<&::nKLESetParent>::f;
    p.pfnReprise = C<&nReprise>::f;
    // An index given by the caller goes through unchanged in these slots; the gate's own element
    // plays no part.
    p.pfnEcritPropElemInd = C<&::nKLEEcritPropElemInd>::f;
    p.pfnEcritPropElemInd2 = C<&::nKLEEcritPropElemInd2>::f;
    p.pfnEcritPropSousElem = C<&::nKLEEcritPropSousElem>::f;
    p.pfnLitPropElemInd = C<&::nKLELitPropElemInd>::f;
    p.pfnValeurEntier = C<&::nKVMTGetValeurRetour>::f;
    p.pfnValeurEntier64 = C<&::i64KVMTGetValeurRetour>::f;
    p.pfnValeurReel = C<&::dKVMTGetValeurRetour>::f;
    p.pfnValeurBooleen = C<&::bKVMTGetValeurRetour>::f;
    p.pfnValeurEstTexte = C<&::bKVMTValeurRetourChaine>::f;
    p.pfnValeurTexte = C<&::pszKVMTGetValeurRetour>::f;
    p.pfnLongueur = C<&::nKVMTLongueurValeurRetour>::f;
    p.pfnLongueurMulti = C<&::nKVMTLongueurValeurRetourMulti>::f;
    p.pfnTexteMulti = C<&::pszKVMTGetValeurRetourMulti>::f;
    p.pfnOctets = C<&::pbyKVMTGetValeurRetour>::f;
    p.pfnOctetsMulti = C<&::pbyKVMTGetValeurRetourMulti>::f;
    p.pRegistre = &gclRegistrePTR;
}

// The plain gate: the calls keep their context (null: the current one).
template <auto F>
struct CDirect {
    // A constant holding F itself, so that C<F>::f is written the same way here as for CCourant,
    // where f is a function.
    static constexpr auto f = F;
};

}  // namespace

kvle::CPorteKLE NQO_Porte() {
    kvle::CPorteKLE p;
    Remplit<CDirect>(p);
    p.pfnEcritPropElem = &::nKLEEcritPropElem;
    p.pfnLitPropElem = &::nKLELitPropElem;
    p.pfnLitPropElemAny = &::nKLELitPropElemAny;
    return p;
}

// With a count of 1 the trailing 0 is never read.
CPorteElementKLE::CPorteElementKLE(int nIndice) : m_stElement{1, nIndice, 0} { Initialise(); }
CPorteElementKLE::CPorteElementKLE(int nIndice1, int nIndice2) : m_stElement{2, nIndice1, nIndice2} {
    Initialise();
}
void CPorteElementKLE::Initialise() {
    Remplit<CCourant>(*this);
    // The gate now holds the address of its own member. A copy would still point into the first
    // object, hence the deleted copy operations; NQO_Porte(int) can return one by value because
    // C++17 builds it directly in its final place.
    pCtx = reinterpret_cast<STKLEContexte*>(&m_stElement);
    pfnEcritPropElem = &nEcritElement;
    pfnLitPropElem = &nLitElement;
    pfnLitPropElemAny = &nLitElementAny;
}

// ---- Pushes and procedures ----

int EmpileChaine(const wchar_t* psz) { return kvle::nEmpileTexte(NQO_Porte(), psz); }
int EmpileBooleen(bool b) { return kvle::nEmpileBooleen(NQO_Porte(), b); }
int EmpileBuffer(const void* pData, uint32_t nLongueur) { return kvle::nEmpileBuffer(NQO_Porte(), pData, nLongueur); }
int EmpileVariant(const CAny* pValeur) { return kvle::nEmpileAny(NQO_Porte(), pValeur); }
int EmpileObjetBase(void* piObjetBase) { return nKVEmpile(piObjetBase, KLEARG_OBJET); }
int EmpileProcedure(void* piAppelMethode) { return nKVEmpile(piAppelMethode, KLEARG_APPEL); }

int nExecuteProcedure(const wchar_t* pszNom, int nNombre, int nOptions) {
    return nKVExecuteProcedureW(pszNom ? pszNom : L"", nNombre, nOptions);
}
int nExecuteProcedure(const wchar_t* pszNom, int nParametres, const CAny* pValeurs) {
    // Checked before the link is called. A count of 0 with null values passes.
    if (nParametres < 0 || (nParametres > 0 && !pValeurs)) return 2;
    return nKVExecuteProcedureAnyW(pszNom ? pszNom : L"", nParametres, pValeurs);
}

// ---- Text buffers ----

CStringBuffer::CStringBuffer() {
    // If this fails, the buffer stays null with capacity 0, and the first character added tries
    // again, since realloc on null allocates.
    m_pszBuffer = static_cast<wchar_t*>(std::malloc(PAS * sizeof(wchar_t)));
    if (m_pszBuffer) {
        m_pszBuffer[0] = 0;
        m_nCapacite = PAS;
    }
}

CStringBuffer::~CStringBuffer() { std::free(m_pszBuffer); }

void CStringBuffer::AjouteCaractere(wchar_t c) {
    // Room for the character and the terminator.
    if (m_nLongueur + 1 >= m_nCapacite) {
        // Keeps the byte size within 31 bits: with 4-byte characters the largest capacity that may
        // still grow is 536870655.
        if (m_nCapacite > 0x7FFFFFFF / int(sizeof(wchar_t)) - PAS) return;
        // The result goes to p first, so a failed growth leaves the old text owned and intact.
        void* p = std::realloc(m_pszBuffer, size_t(m_nCapacite + PAS) * sizeof(wchar_t));
        if (!p) return;
        m_pszBuffer = static_cast<wchar_t*>(p);
        m_nCapacite += PAS;
    }
    m_pszBuffer[m_nLongueur++] = c;
    m_pszBuffer[m_nLongueur] = 0;
}

void CStringBuffer::Add(const wchar_t* psz) {
    for (; psz && *psz; ++psz) AjouteCaractere(*psz);
}

void CStringBuffer::Add(long n) {
    // The longest 64-bit decimal takes 20 characters with its sign, 21 with the terminator.
    wchar_t sz[24];
    std::swprintf(sz, 24, L"%ld", n);
    Add(sz);
}

void CStringBuffer::Add(long long n) {
    wchar_t sz[24];
    std::swprintf(sz, 24, L"%lld", n);
    Add(sz);
}

CKVTable::CKVTable(const wchar_t* pszNom) {
    // Copies at most 31 characters; the last cell is then zeroed, because wcsncpy adds no
    // terminator to a name that fills its limit.
    if (pszNom) std::wcsncpy(m_szNom, pszNom, TAILLE_NOM - 1);
    m_szNom[TAILLE_NOM - 1] = 0;
}
