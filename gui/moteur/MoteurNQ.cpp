/*
 * Wraps the engine's reference-counted interfaces in C++ objects, so that a missing engine, file
 * name or item name gives an empty result instead of a call on a null pointer. CMoteurNQ holds the
 * context and makes the engine calls; the items and descriptions it hands out are move-only style
 * wrappers that each release one reference. Failures come back as plain values (false, 0, -1, an
 * empty text or wrapper), with the detail left in the engine's last error. The classes at the end
 * pair a start with its end: filter suspended and resumed, VM hook begun and finished, position
 * saved and freed. They record a start only when the engine accepted it, so that no end is sent
 * without one.
 */
#include "gui/moteur/MoteurNQ.h"

#include <cstdint>
#include <cwchar>

#include "base/abi/INQContext.h"
#include "base/abi/IQueryExecution.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

// ---- CDescriptionRubriqueNQ ----

CDescriptionRubriqueNQ& CDescriptionRubriqueNQ::operator=(CDescriptionRubriqueNQ&& o) noexcept {
    // Without this test, moving an object onto itself would release its interface and leave it
    // empty.
    if (this != &o) {
        Libere();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

// The member is emptied before the release, so a second call finds null and does nothing. The
// wrapper stays usable as an empty one.
void CDescriptionRubriqueNQ::Libere() {
    if (INQInfoRubrique* pi = std::exchange(m_pi, nullptr)) pi->vRelease();
}

// The text is copied, so the result does not depend on the description staying alive. An empty
// wrapper and a null name both give an empty string.
std::wstring CDescriptionRubriqueNQ::sNom() const {
    const wchar_t* psz = m_pi ? m_pi->vpszGetNom() : nullptr;
    return psz ? psz : L"";
}
// This getter and the numeric ones below answer 0 on an empty wrapper. A caller that must tell
// this from a 0 given by the engine has to test the wrapper itself.
int CDescriptionRubriqueNQ::nType() const { return m_pi ? m_pi->vnGetType() : 0; }
int CDescriptionRubriqueNQ::nTaille() const { return m_pi ? m_pi->vnGetTaille() : 0; }
int CDescriptionRubriqueNQ::nDimension() const { return m_pi ? m_pi->vnGetDimension() : 0; }
int CDescriptionRubriqueNQ::nPartieEntiere() const { return m_pi ? m_pi->vnGetPartieEntiere() : 0; }
int CDescriptionRubriqueNQ::nPartieDecimale() const { return m_pi ? m_pi->vnGetPartieDecimale() : 0; }
uint32_t CDescriptionRubriqueNQ::dwCle() const { return m_pi ? m_pi->vdwGetCle() : 0; }
// Tests one bit of the key flags, so other flags may be set as well. An empty wrapper has no flags
// and answers false.
bool CDescriptionRubriqueNQ::bEstCleComposee() const { return (dwCle() & INQInfoRubrique::CLE_COMPOSEE) != 0; }
int CDescriptionRubriqueNQ::nNbComposante() const { return m_pi ? m_pi->vnGetNbComposante() : 0; }

// Components count from 1: with two of them, 1 and 2 are accepted, while 0 and 3 give an empty
// description. The wrapper returned releases its own interface.
CDescriptionRubriqueNQ CDescriptionRubriqueNQ::Composante(int nComposante) const {
    if (!m_pi || nComposante < 1 || nComposante > m_pi->vnGetNbComposante()) return CDescriptionRubriqueNQ();
    return CDescriptionRubriqueNQ(m_pi->vpiGetComposante(nComposante));
}

bool CDescriptionRubriqueNQ::bTailleVariable() const { return m_pi && m_pi->vbTailleVariable(); }

// An index below 1 reads the first element: -1 and 0 both become 1, and 3 stays 3. There is no
// upper check here; the engine judges an index that is too large.
bool CDescriptionRubriqueNQ::bValeurDefaut(CAny* pclValeur, int nIndice) const {
    return m_pi && pclValeur && m_pi->vbGetValeurDefaut(pclValeur, nIndice < 1 ? 1 : nIndice);
}

// The enumeration and the combination below are handed over as raw pointers, null when there is
// none. No wrapper here releases them.
IEnumerationVM* CDescriptionRubriqueNQ::piEnumeration() const { return m_pi ? m_pi->vpiGetEnumeration() : nullptr; }
ICombinaisonVM* CDescriptionRubriqueNQ::piCombinaison() const { return m_pi ? m_pi->vpiGetCombinaison() : nullptr; }

// Members count from 0, unlike components. A member without a name is kept with an empty one, so
// that a position in the vector is still the engine's member index.
std::vector<CDescriptionRubriqueNQ::STMembre> CDescriptionRubriqueNQ::tabMembres() const {
    std::vector<STMembre> tab;
    const int n = m_pi ? m_pi->vnGetNbMembre() : 0;
    for (int i = 0; i < n; ++i) {
        const wchar_t* psz = m_pi->vpszGetNomMembre(i);
        tab.push_back({psz ? psz : L"", m_pi->vnGetValeurMembre(i)});
    }
    return tab;
}

// ---- CRubriqueNQ ----

CRubriqueNQ& CRubriqueNQ::operator=(CRubriqueNQ&& o) noexcept {
    if (this != &o) {
        Libere();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

// Same order as for descriptions: detach first, then release, so that calling it twice is
// harmless.
void CRubriqueNQ::Libere() {
    if (INQValeurRubrique* pi = std::exchange(m_pi, nullptr)) pi->vRelease();
}

// Both wrappers will release the interface, so a reference is added before the second one takes
// the pointer. Without it the later release would hit an object already given up.
CRubriqueNQ CRubriqueNQ::Copie() const {
    if (!m_pi) return CRubriqueNQ();
    m_pi->vAddRef();
    return CRubriqueNQ(m_pi);
}

// Any index below 1 reads element 1. bLitElement is the variant that lets 0 through to the engine.
bool CRubriqueNQ::bLit(CAny* pclValeur, int nIndice) const {
    return m_pi && pclValeur && m_pi->vbGetValeurIndice(pclValeur, nIndice < 1 ? 1 : nIndice);
}

bool CRubriqueNQ::bEcrit(const CAny& clValeur, int nIndice) const {
    return m_pi && m_pi->vbSetValeurIndice(&clValeur, nIndice < 1 ? 1 : nIndice);
}

// Sets the null attribute on one element by passing the address and size of a 32-bit 1. The stored
// value is not written through bEcrit.
bool CRubriqueNQ::bMarqueNull(int nIndice) const {
    const int32_t nUn = 1;
    return m_pi && m_pi->vbSetAttribut(nIndice < 1 ? 1 : nIndice, CMoteurNQ::ATTRIBUT_NULL, &nUn, sizeof nUn);
}

int CRubriqueNQ::nType() const { return m_pi ? m_pi->vnGetType() : 0; }
bool CRubriqueNQ::bEstValide() const { return m_pi && m_pi->vbEstValide(); }

// The description is a separate interface with its own release, so it can be kept after this item
// is gone.
CDescriptionRubriqueNQ CRubriqueNQ::Description() const {
    return m_pi ? CDescriptionRubriqueNQ(m_pi->vpiGetDescription()) : CDescriptionRubriqueNQ();
}

// ---- CDescriptionFichierNQ ----

CDescriptionFichierNQ& CDescriptionFichierNQ::operator=(CDescriptionFichierNQ&& o) noexcept {
    if (this != &o) {
        Libere();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

void CDescriptionFichierNQ::Libere() {
    if (INQDataSourceDescription* pi = std::exchange(m_pi, nullptr)) pi->vRelease();
}

int CDescriptionFichierNQ::nNbRubrique() const { return m_pi ? m_pi->vnGetNbRubrique() : 0; }
// -1 stands for a missing description or name. nTypeRubrique and pszNomRubrique refuse negative
// numbers, so the result can be passed to them directly and gives 0 or an empty text.
int CDescriptionFichierNQ::nRubrique(const wchar_t* pszNom) const {
    return m_pi && pszNom ? m_pi->vnGetRubrique(pszNom) : -1;
}
int CDescriptionFichierNQ::nTypeRubrique(int nRubrique) const {
    return m_pi && nRubrique >= 0 ? m_pi->vnGetTypeRubrique(nRubrique) : 0;
}

// Never returns null, which lets callers such as sPremiereCle look at the first character without
// a test. The text is not copied: do not count on it once the description is released.
const wchar_t* CDescriptionFichierNQ::pszNomRubrique(int nRubrique) const {
    const wchar_t* psz = m_pi && nRubrique >= 0 ? m_pi->vpszGetNomRubrique(nRubrique) : nullptr;
    return psz ? psz : L"";
}

// ---- CMoteurNQ ----

CMoteurNQ::CMoteurNQ(INQContextExtended* piContexte) : m_pi(piContexte) {
    // The context is shared with its giver, so this object takes its own reference, matched by the
    // release in the destructor or in a move assignment.
    if (m_pi) m_pi->vdwAddRef();
}

CMoteurNQ& CMoteurNQ::operator=(CMoteurNQ&& o) noexcept {
    if (this != &o) {
        // The reference held so far is released, then the other object's is taken over without
        // touching its count. The source is left empty, so its destructor releases nothing.
        if (m_pi) m_pi->vdwRelease();
        m_pi = std::exchange(o.m_pi, nullptr);
    }
    return *this;
}

CMoteurNQ::~CMoteurNQ() {
    if (m_pi) m_pi->vdwRelease();
}

// Null names are stopped here, before the engine. If the engine has no such item the wrapper is
// empty, which callers test before use.
CRubriqueNQ CMoteurNQ::Rubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    if (!m_pi || !pszFichier || !pszRubrique) return CRubriqueNQ();
    return CRubriqueNQ(m_pi->vpiGetValeurRubrique(pszFichier, pszRubrique));
}

CRubriqueNQ CMoteurNQ::RubriqueTemporaire(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    if (!m_pi || !pszFichier || !pszRubrique) return CRubriqueNQ();
    return CRubriqueNQ(m_pi->vpiGetValeurRubriqueTemporaire(pszFichier, pszRubrique));
}

// The temporary item lives until the end of this statement, long enough to be asked for its
// description. If there is no item, Description() on the empty wrapper gives an empty description,
// whose nType() is 0.
CDescriptionRubriqueNQ CMoteurNQ::DescriptionRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return RubriqueTemporaire(pszFichier, pszRubrique).Description();
}

CDescriptionFichierNQ CMoteurNQ::DescriptionFichier(const wchar_t* pszFichier) const {
    if (!m_pi || !pszFichier) return CDescriptionFichierNQ();
    return CDescriptionFichierNQ(m_pi->vpiGetDescriptionFichier(pszFichier));
}

// Works in two steps: the search, then the question whether a record was found, since a search
// that ran may have matched nothing. False therefore covers both a failed call and no match.
bool CMoteurNQ::bRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clValeur,
                                  uint64_t nOptions) const {
    if (!m_pi || !pszFichier || !pszRubrique) return false;
    if (!m_pi->vbHLitRecherchePremierValeur(pszFichier, pszRubrique, &clValeur, nOptions)) return false;
    int bTrouve = 0;
    return m_pi->vbHTrouve(&bTrouve, pszFichier) && bTrouve != 0;
}

bool CMoteurNQ::bRecherchePremierHorsFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                            const CAny& clValeur, uint64_t nOptions) const {
    // Must be a named object: it lives until the search result is computed, then its destructor
    // resumes the filter, whether or not a record was found. An unnamed temporary would resume the
    // filter before the search.
    CSuspensionFiltre clSuspension(*this, pszFichier, pszRubrique);
    return bRecherchePremier(pszFichier, pszRubrique, clValeur, nOptions);
}

// Gives the item the file's filter is on. The output is optional and is cleared first, so it never
// keeps an older name when the answer is false.
bool CMoteurNQ::bRubriqueFiltre(const wchar_t* pszFichier, std::wstring* psRubrique) const {
    if (psRubrique) psRubrique->clear();
    if (!m_pi || !pszFichier) return false;
    wchar_t* psz = nullptr;
    const bool b = m_pi->vbHGetFiltre(&psz, pszFichier);
    if (psz) {
        // The engine's text has to be copied before it is given back below. It is given back even
        // when the call failed but still returned one.
        if (b && psRubrique) *psRubrique = psz;
        m_pi->vLibereTexte(psz);
    }
    return b;
}

// A null item becomes an empty text. The resume call should get the same file and item, as
// CSuspensionFiltre does by keeping both.
bool CMoteurNQ::bSuspendFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return m_pi && pszFichier && m_pi->vbHSuspendFiltre(pszFichier, pszRubrique ? pszRubrique : L"");
}

bool CMoteurNQ::bRepriseFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return m_pi && pszFichier && m_pi->vbHRepriseFiltre(pszFichier, pszRubrique ? pszRubrique : L"");
}

// On success the caller holds a handle to give back through bLiberePosition or a freeing return
// mode. The item is passed on as it is, null included, unlike in the browsing calls.
bool CMoteurNQ::bSauvePosition(const wchar_t* pszFichier, uint32_t* pnPosition, bool bAvecEnreg,
                               const wchar_t* pszRubrique) const {
    if (!pnPosition) return false;
    *pnPosition = POSITION_AUCUNE;
    if (!m_pi || !pszFichier) return false;
    uint32_t n = POSITION_AUCUNE;
    // The engine's flag is the reverse of the parameter: keeping the record (bAvecEnreg true)
    // sends 0, leaving it out sends 1. The result goes through a local, so a failed call leaves
    // the caller with POSITION_AUCUNE.
    if (!m_pi->vbHSauvePositionHandle(&n, pszFichier, pszRubrique, bAvecEnreg ? 0u : 1u)) return false;
    *pnPosition = n;
    return n != POSITION_AUCUNE;
}

bool CMoteurNQ::bRetourPosition(const wchar_t* pszFichier, uint32_t nPosition, int nMode) const {
    return m_pi && pszFichier && nPosition != POSITION_AUCUNE &&
           m_pi->vbHRetourPositionHandle(pszFichier, nPosition, nMode);
}

// Freeing "no position" succeeds, even without a context, so callers need not test their handle
// first.
bool CMoteurNQ::bLiberePosition(uint32_t nPosition) const {
    if (nPosition == POSITION_AUCUNE) return true;
    return m_pi && m_pi->vbHLiberePosition(nPosition);
}

// True needs both a successful call and a non-zero answer; a failed call counts as not valid.
bool CMoteurNQ::bPositionValide(uint32_t nPosition) const {
    int b = 0;
    return m_pi && nPosition != POSITION_AUCUNE && m_pi->vbHPositionValide(&b, nPosition) && b != 0;
}

int CMoteurNQ::nDerniereErreur() const { return m_pi ? m_pi->vnGetLastErrorCode() : 0; }

bool CMoteurNQ::bEffaceErreur() const { return m_pi && m_pi->vbHInfoErreur(INFO_EFFACE_ERREUR, nullptr); }

// Copies the error into the caller's object, because the one returned by the engine stays the
// engine's. False means there was nothing to copy, and the target is untouched.
bool CMoteurNQ::bCopieDerniereErreur(CXError* pclErreur) const {
    if (!m_pi || !pclErreur) return false;
    CXError* pe = m_pi->vpclGetLastError();
    if (!pe) return false;
    pclErreur->Copy(*pe);
    return true;
}

// The system message comes first; the user message serves only when the system one is null.
std::wstring CMoteurNQ::sDerniereErreur() const {
    CXError* pe = m_pi ? m_pi->vpclGetLastError() : nullptr;
    if (!pe) return L"";
    if (const wchar_t* psz = pe->pszGetSystemErrorMessage()) return psz;
    if (const wchar_t* psz = pe->pszGetUserMessage()) return psz;
    return L"";
}

// Begin and end of the VM hook must be paired; CCrochetVM does so for a scope.
bool CMoteurNQ::bDebutVM(IVM* piVM) const { return m_pi && piVM && m_pi->vbDebutVM(piVM); }
bool CMoteurNQ::bFinVM(IVM* piVM) const { return m_pi && piVM && m_pi->vbFinVM(piVM); }

// ---- Browsing along an item ----

namespace {
// The engine takes an empty text for no item.
const wchar_t* pszItem(const wchar_t* psz) { return psz ? psz : L""; }
}  // namespace

// A null item is sent as an empty text, here and in the five calls below. The result is the
// engine's own; whether browsing has left the file is a separate question, put through bEnDehors.
bool CMoteurNQ::bLitPremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) const {
    return m_pi && pszFichier && m_pi->vbHLitPremier(pszFichier, pszItem(pszRubrique), nOptions);
}
bool CMoteurNQ::bLitDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) const {
    return m_pi && pszFichier && m_pi->vbHLitDernier(pszFichier, pszItem(pszRubrique), nOptions);
}
bool CMoteurNQ::bLitSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) const {
    return m_pi && pszFichier && m_pi->vbHLitSuivant(pszFichier, pszItem(pszRubrique), nOptions);
}
bool CMoteurNQ::bLitPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) const {
    return m_pi && pszFichier && m_pi->vbHLitPrecedent(pszFichier, pszItem(pszRubrique), nOptions);
}
bool CMoteurNQ::bSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) const {
    return m_pi && pszFichier && m_pi->vbHSuivant(pszFichier, pszItem(pszRubrique), nOptions);
}
bool CMoteurNQ::bPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) const {
    return m_pi && pszFichier && m_pi->vbHPrecedent(pszFichier, pszItem(pszRubrique), nOptions);
}

// Asked to move by 10 and stopped by a failure after 4, it returns false with 4 in pnDeplaces. The
// count goes through a local because the output may be null.
bool CMoteurNQ::bAvance(const wchar_t* pszFichier, const wchar_t* pszRubrique, int64_t n, int64_t* pnDeplaces,
                        uint64_t nOptions) const {
    if (pnDeplaces) *pnDeplaces = 0;
    if (!m_pi || !pszFichier) return false;
    int64_t nDeplaces = 0;
    const bool b = m_pi->vbHAvance(&nDeplaces, pszFichier, pszItem(pszRubrique), n, nOptions);
    // The moves made before a failure count too.
    if (pnDeplaces) *pnDeplaces = nDeplaces;
    return b;
}

// Doubt counts as "outside": no engine, no file name or a failed call all give true. A loop that
// runs while this is false thus ends instead of turning forever.
bool CMoteurNQ::bEnDehors(const wchar_t* pszFichier) const {
    int b = 1;
    return !m_pi || !pszFichier || !m_pi->vbHEnDehors(&b, pszFichier) || b != 0;
}

// The opposite default from bEnDehors: when the engine cannot answer, nothing was found.
bool CMoteurNQ::bTrouve(const wchar_t* pszFichier) const {
    int b = 0;
    return m_pi && pszFichier && m_pi->vbHTrouve(&b, pszFichier) && b != 0;
}

bool CMoteurNQ::bOuvreParcours(const wchar_t* pszFichier) const {
    return m_pi && pszFichier && m_pi->vbHOuvre(pszFichier, nullptr, 2);
}

bool CMoteurNQ::bFinParcours(const wchar_t* pszFichier) const {
    return m_pi && pszFichier && m_pi->vbHFinParcours(0, pszFichier, 0, 8, 1, 0);
}

// ---- Records ----

int64_t CMoteurNQ::nNumEnr(const wchar_t* pszFichier) const {
    int64_t ll = 0;
    // A number of 0 or less is turned into -1, so that one negative value means "no record". bLit,
    // nEtat and bSupprime refuse negatives, so this result can go straight into them.
    if (!m_pi || !pszFichier || !m_pi->vbHNumEnr(&ll, pszFichier) || ll <= 0) return -1;
    return ll;
}

bool CMoteurNQ::bLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) const {
    return m_pi && pszFichier && llNumEnr >= 0 && m_pi->vbHLit(pszFichier, llNumEnr, nOptions);
}

// 0 is also the answer when the state could not be asked, so it is no proof about the record.
int CMoteurNQ::nEtat(const wchar_t* pszFichier, int64_t llNumEnr) const {
    int n = 0;
    if (!m_pi || !pszFichier || llNumEnr < 0 || !m_pi->vbHEtat(&n, pszFichier, llNumEnr)) return 0;
    return n;
}

// The sign test keeps the -1 of nNumEnr, meaning no record, from ever reaching the engine's
// delete.
bool CMoteurNQ::bSupprime(const wchar_t* pszFichier, int64_t llNumEnr) const {
    return m_pi && pszFichier && llNumEnr >= 0 && m_pi->vbHSupprime(pszFichier, llNumEnr);
}

// ---- More on saved positions ----

int64_t CMoteurNQ::nNumEnrPosition(uint32_t nPosition) const {
    int64_t ll = -1;
    // Same convention as nNumEnr: a missing handle, a failed call and a number of 0 or less all
    // give -1.
    if (!m_pi || nPosition == POSITION_AUCUNE || !m_pi->vbHNumEnrPosition(&ll, nPosition) || ll <= 0) return -1;
    return ll;
}

// The source handle comes by value, so pnCopie may point to the very variable it was read from:
// the reset to POSITION_AUCUNE does not disturb the copy.
bool CMoteurNQ::bCopiePosition(uint32_t* pnCopie, uint32_t nPosition) const {
    if (!pnCopie) return false;
    *pnCopie = POSITION_AUCUNE;
    if (!m_pi || nPosition == POSITION_AUCUNE) return false;
    uint32_t n = POSITION_AUCUNE;
    if (!m_pi->vbHCopiePosition(&n, nPosition)) return false;
    *pnCopie = n;
    return n != POSITION_AUCUNE;
}

bool CMoteurNQ::bMemePosition(uint32_t nPosition1, uint32_t nPosition2) const {
    // "No position" equals nothing, not even itself, so two failed saves are not taken for the
    // same place. This test has to come before the comparison of the handles.
    if (nPosition1 == POSITION_AUCUNE || nPosition2 == POSITION_AUCUNE) return false;
    if (nPosition1 == nPosition2) return true;
    int b = 0;
    return m_pi && m_pi->vbHMemePosition(&b, nPosition1, nPosition2) && b != 0;
}

// ---- Proportion and counts ----

int CMoteurNQ::nMillieme(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    int n = 0;
    if (!m_pi || !pszFichier || !m_pi->vbHGetMillieme(&n, pszFichier, pszItem(pszRubrique))) return 0;
    // Only 1 to 1000 is a proportion; 0 means unknown, and an engine answer outside the range is
    // reported the same way.
    return n >= 1 && n <= 1000 ? n : 0;
}

bool CMoteurNQ::bPositionneMillieme(const wchar_t* pszFichier, const wchar_t* pszRubrique, int nMillieme,
                                    uint64_t nOptions) const {
    if (!m_pi || !pszFichier) return false;
    // Brings the target into the accepted range: 0 becomes 1 and 1500 becomes 1000. An unknown
    // proportion (0) from nMillieme thus leads to the start rather than to a refusal.
    const int n = nMillieme < 1 ? 1 : nMillieme > 1000 ? 1000 : nMillieme;
    return m_pi->vbHPositionneMillieme(pszFichier, pszItem(pszRubrique), n, nOptions);
}

int64_t CMoteurNQ::nNbEnr(const wchar_t* pszFichier) const {
    // Starts at -1 so that a count the engine never wrote reads as unknown. An empty file gives 0,
    // which is a real answer.
    int64_t n = -1;
    if (!m_pi || !pszFichier || !m_pi->vbHNbEnr(&n, pszFichier, 1) || n < 0) return -1;
    return n;
}

// The structure is reset before anything can fail, so on false it holds its defaults and not the
// figures of an earlier call. The engine's int flags are turned into bool on the way.
bool CMoteurNQ::bComptage(const wchar_t* pszFichier, STComptage* pst) const {
    if (!pst) return false;
    *pst = STComptage{};
    if (!m_pi || !pszFichier) return false;
    int bAutonome = 0, bEnCours = 0;
    int64_t nCompte = -1;
    if (!m_pi->vbHInfoComptage(&bAutonome, &nCompte, &bEnCours, pszFichier)) return false;
    pst->bAutonome = bAutonome != 0;
    pst->nCompte = nCompte;
    pst->bEnCours = bEnCours != 0;
    return true;
}

// Three answers: 1 for yes, 0 for no, -1 when the engine could not say. Compare with 1 or 0, since
// a plain truth test would take -1 for yes.
int CMoteurNQ::nCompteParParcours(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    int b = 0;
    if (!m_pi || !pszFichier || !m_pi->vbHCompteParParcours(&b, pszFichier, pszItem(pszRubrique))) return -1;
    return b != 0 ? 1 : 0;
}

bool CMoteurNQ::bDeplacementCompte(const wchar_t* pszFichier) const {
    int b = 0;
    return m_pi && pszFichier && m_pi->vbHDeplacementCompte(&b, pszFichier) && b != 0;
}

bool CMoteurNQ::bSetLimiteEnreg(const wchar_t* pszFichier, int nLimite) const {
    return m_pi && pszFichier && m_pi->vbHSetLimiteEnreg(pszFichier, nLimite);
}

// Reads the type as an integer property, and falls back on parsing a text if the value does not
// convert. 0 means unknown throughout.
int CMoteurNQ::nTypeFichier(const wchar_t* pszFichier) const {
    if (!m_pi || !pszFichier) return 0;
    CAny clValeur;
    if (!m_pi->vbHGetPropriete(&clValeur, pszFichier, -1, 12)) return 0;
    int64_t n = 0;
    if (clValeur.nGetINT_64(&n) != 0) {
        // An engine that gives its properties as texts.
        CXYString<wchar_t> s;
        if (clValeur.__nFillString(s, nullptr) != 0 || !s.pszGet()) return 0;
        wchar_t* pszFin = nullptr;
        n = std::wcstoll(s.pszGet(), &pszFin, 10);
        // The whole text has to be the number: "12" gives 12, while "12x" and an empty text give
        // 0.
        if (pszFin == s.pszGet() || *pszFin) return 0;
    }
    // Checked in 64 bits before narrowing: 3000000000 gives 0 instead of wrapping to a negative
    // type.
    return n > 0 && n <= INT32_MAX ? static_cast<int>(n) : 0;
}

// ---- Query data sources ----

bool CMoteurNQ::bPrepareSource(const IQueryExecution* piExecution) const {
    return m_pi && piExecution && m_pi->vbHPrepareSource(piExecution);
}

// Only the name and the context are required; a null VM is passed on to the engine.
bool CMoteurNQ::bLibereRequete(IVM* piVM, const wchar_t* pszNom) const {
    return m_pi && pszNom && m_pi->vbHLibereRequete(piVM, pszNom);
}

// ---- Error severity ----

int CMoteurNQ::nGraviteDerniereErreur() const {
    // The code is tested first, so an error object is weighed only while the engine reports an
    // error. 0 also stands for no context.
    if (!m_pi || m_pi->vnGetLastErrorCode() == 0) return 0;
    CXError* pe = m_pi->vpclGetLastError();
    // An error the engine keeps no object for cannot be weighed: fatal, so
    // that it is not dropped.
    if (!pe) return GRAVITE_FATALE;
    return static_cast<int>(pe->eGetErrorLevel());
}

// pclErreur is optional and is filled only when the answer is true. If the engine has a code but
// no object, the severity is already fatal and the copy fails, which leads to the error built
// below.
bool CMoteurNQ::bErreurFatale(CXError* pclErreur) const {
    if (nGraviteDerniereErreur() != GRAVITE_FATALE) return false;
    if (pclErreur && !bCopieDerniereErreur(pclErreur)) {
        // No error object kept: the code alone, at the fatal level.
        const int nCode = nDerniereErreur();
        // With code 42 the text is "engine error 42". It is set as both the user and the system
        // message, so either one can be shown.
        const std::wstring sTexte = L"engine error " + std::to_wstring(nCode);
        pclErreur->RAZ();
        pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
        pclErreur->SetUserErrorCode(static_cast<unsigned>(nCode));
        pclErreur->AddUserMessageNoFormat(sTexte.c_str());
        pclErreur->SetSystemErrorMessage(nCode, sTexte.c_str());
    }
    return true;
}

// ---- Guards ----

CSuspensionFiltre::CSuspensionFiltre(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, const wchar_t* pszRubrique)
    : m_clMoteur(clMoteur), m_sFichier(pszFichier ? pszFichier : L""), m_sRubrique(pszRubrique ? pszRubrique : L"") {
    std::wstring sFiltre;
    // Suspends only when the file has a filter with a named item; with no filter there is nothing
    // to resume later. The filter's item is only tested: the suspension is made for the item given
    // to the constructor. File and item were copied, so the destructor does not rely on the
    // caller's texts.
    if (m_clMoteur.bRubriqueFiltre(m_sFichier.c_str(), &sFiltre) && !sFiltre.empty())
        m_bSuspendu = m_clMoteur.bSuspendFiltre(m_sFichier.c_str(), m_sRubrique.c_str());
}

CSuspensionFiltre::~CSuspensionFiltre() {
    // Resumes with the same file and item, and only if the engine accepted the suspension.
    if (m_bSuspendu) m_clMoteur.bRepriseFiltre(m_sFichier.c_str(), m_sRubrique.c_str());
}

CCrochetVM::CCrochetVM(const CMoteurNQ& clMoteur, IVM* piVM) : m_clMoteur(clMoteur) {
    // The VM is remembered only if the engine accepted the start, so the destructor ends exactly
    // what was begun.
    if (piVM && m_clMoteur.bDebutVM(piVM)) m_piVM = piVM;
}

CCrochetVM::~CCrochetVM() {
    if (m_piVM) m_clMoteur.bFinVM(m_piVM);
}

bool CPositionNQ::bSauve(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, bool bAvecEnreg) {
    // The old handle is freed first, while m_pclMoteur still names the engine that issued it. The
    // new engine is kept by address, so it has to outlive this object or its last Libere.
    Libere();
    m_pclMoteur = &clMoteur;
    m_sFichier = pszFichier ? pszFichier : L"";
    // If the save fails, m_nPosition is set to POSITION_AUCUNE, and later calls to bRetour or
    // Libere have nothing to do.
    return clMoteur.bSauvePosition(m_sFichier.c_str(), &m_nPosition, bAvecEnreg);
}

// With no position saved there is nothing to restore, and that counts as success.
bool CPositionNQ::bRetour(int nMode) {
    if (!bExiste() || !m_pclMoteur) return true;
    const bool b = m_pclMoteur->bRetourPosition(m_sFichier.c_str(), m_nPosition, nMode);
    // Mode 4 (with or without 8) frees the handle whatever the outcome;
    // mode 6 keeps it.
    if ((nMode & ~CMoteurNQ::RETOUR_RELIT) == CMoteurNQ::RETOUR_4) m_nPosition = CMoteurNQ::POSITION_AUCUNE;
    return b;
}

// Can be called repeatedly: the handle is reset after it is freed, and bLiberePosition's result is
// not reported.
void CPositionNQ::Libere() {
    if (bExiste() && m_pclMoteur) m_pclMoteur->bLiberePosition(m_nPosition);
    m_nPosition = CMoteurNQ::POSITION_AUCUNE;
}

// Keeps one item between calls to save looking it up again. The file and item names are not
// compared with those of the cached item, so one cache must serve a single file and item pair.
CRubriqueNQ CCacheRubriqueNQ::Prend(const CMoteurNQ& clMoteur, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    // The item is dropped when the context has changed or the engine no longer holds it valid,
    // then looked up again just below.
    if (m_clRubrique && (m_piContexte != clMoteur.piContexte() || !m_clRubrique.bEstValide())) Vide();
    if (!m_clRubrique) {
        m_clRubrique = clMoteur.Rubrique(pszFichier, pszRubrique);
        // A failed lookup is not remembered, so the next call asks the engine again.
        if (!m_clRubrique) return CRubriqueNQ();
        m_piContexte = clMoteur.piContexte();
    }
    // The caller gets its own reference, so emptying the cache later does not take the item away
    // from it.
    return m_clRubrique.Copie();
}

void CCacheRubriqueNQ::Vide() {
    m_clRubrique.Libere();
    m_piContexte = nullptr;
}

// Filters between bounds, filter state, searches by value, comparisons

bool CMoteurNQ::bFiltreBornes(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clMin,
                              const CAny& clMax, uint64_t nOptions) const {
    if (!m_pi || !pszFichier || !pszRubrique) return false;
    wchar_t* psz = nullptr;
    const bool b = m_pi->vbHFiltreBornes(&psz, pszFichier, pszRubrique, &clMin, &clMax, nOptions);
    // The engine may return a text with the filter. It is not used here but still has to be given
    // back, whether or not the call succeeded.
    if (psz) m_pi->vLibereTexte(psz);
    return b;
}

bool CMoteurNQ::bDesactiveFiltre(const wchar_t* pszFichier, int nOptions) const {
    return m_pi && pszFichier && m_pi->vbHDesactiveFiltre(pszFichier, nOptions);
}

// A failed call reads as no active filter.
bool CMoteurNQ::bFiltreActif(const wchar_t* pszFichier, int nMode) const {
    int b = 0;
    return m_pi && pszFichier && m_pi->vbHFiltreActif(&b, pszFichier, nMode) && b != 0;
}

bool CMoteurNQ::bBornesFiltre(const wchar_t* pszFichier, CAny* pclMin, CAny* pclMax) const {
    if (!m_pi || !pszFichier || !pclMin || !pclMax) return false;
    // The two bounds are read one after the other. If the second read fails the result is false
    // though pclMin may already have changed, so use neither value then.
    return m_pi->vbHGetPropriete(pclMin, pszFichier, -1, 103) && m_pi->vbHGetPropriete(pclMax, pszFichier, -1, 104);
}

// Works on the engine's type numbers. 0, the type of an empty description, is neither here nor in
// sbTypeTexte.
bool CMoteurNQ::sbTypeNumerique(int n) {
    switch (n) {
        case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 12: case 13: case 17: case 19:
        case 20: case 22: case 26: case 27: case 28: case 31:
            return true;
        default: return false;
    }
}

bool CMoteurNQ::sbTypeTexte(int n) {
    // 21, 29 and 30 are the engine's Unicode and 8-bit text types of the
    // newer descriptions; 26 is numeric.
    return n == 2 || n == 10 || n == 14 || n == 15 || n == 21 || n == 29 || n == 30;
}

// The item's type decides the form in which the value is sent. The result is that of the engine's
// search call; unlike bRecherchePremier, it does not go on to ask whether a record was found.
bool CMoteurNQ::bRechercheEgal(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clValeur,
                               bool bDernier, uint64_t nOptions, bool bLire) const {
    if (!m_pi || !pszFichier || !pszRubrique) return false;
    const int nType = DescriptionRubrique(pszFichier, pszRubrique).nType();
    // Clears the last error after the type lookup, so that an error read after the search does not
    // come from that lookup or from earlier work.
    m_pi->vbHInfoErreur(INFO_EFFACE_ERREUR, nullptr);
    bool b = false;
    auto cherche = [&](const void* p, int nTaille) {
        // bLire matters only for a search from the end; from the start the reading call is always
        // used.
        if (!bDernier) return m_pi->vbHLitRecherchePremier(pszFichier, pszRubrique, p, nTaille, nOptions);
        return bLire ? m_pi->vbHLitRechercheDernier(pszFichier, pszRubrique, p, nTaille, nOptions)
                     : m_pi->vbHRechercheDernier(pszFichier, pszRubrique, p, nTaille, nOptions);
    };
    if (sbTypeNumerique(nType) && !sbTypeTexte(nType)) {
        // Reals (engine types 6, 7 and 13) as 8-byte reals, the rest as
        // 8-byte integers.
        if (nType == 6 || nType == 7 || nType == 13) {
            double d = 0;
            // A value that does not convert ends here with false, before any search is made.
            if (clValeur.nGetREAL(&d) != 0) return false;
            b = cherche(&d, 8);
        } else {
            int64_t n = 0;
            if (clValeur.nGetINT_64(&n) != 0) return false;
            b = cherche(&n, 8);
        }
    } else {
        // Text types and unknown ones, such as type 0 when the item has no description, are
        // searched as text.
        CXYString<wchar_t> s;
        if (clValeur.__nFillString(s, nullptr) != 0) return false;
        const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
        // The size is in bytes and leaves out the final zero: with 2-byte characters "AB" gives 4,
        // and a null text gives 0.
        b = cherche(psz, static_cast<int>(std::wcslen(psz) * sizeof(wchar_t)));
    }
    return b;
}

// The order means something only when the result is true; the early refusals leave 0 in it.
bool CMoteurNQ::bCompare(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& clA, const CAny& clB,
                         int* pnOrdre) const {
    if (!pnOrdre) return false;
    *pnOrdre = 0;
    return m_pi && pszFichier && pszRubrique && m_pi->vbHCompareValeurs(pnOrdre, pszFichier, pszRubrique, &clA, &clB);
}

// The watch of a file
int CMoteurNQ::nSurveille(const wchar_t* pszFichier, INQWatchCallback* piCallback, int nMode) const {
    if (!m_pi || !pszFichier || !piCallback) return 0;
    // Only the three low bits of the mode go through: 5 stays 5, 9 becomes 1. A return of 0 is
    // also what missing arguments give.
    return m_pi->vnHSurveille(pszFichier, -1, piCallback, nMode & 7);
}

// Takes the same callback pointer as nSurveille, which is how the watch to end is named.
bool CMoteurNQ::bFinSurveille(const wchar_t* pszFichier, INQWatchCallback* piCallback) const {
    if (!m_pi || !pszFichier || !piCallback) return false;
    return m_pi->vbHFinSurveille(pszFichier, 0, -1, piCallback);
}

// ---- What a list browsing a data file asks about the current record ----

bool CRubriqueNQ::bLitElement(CAny* pclValeur, int nIndice) const {
    // Only -1, the "no index" of sbDecoupeIndice, becomes 1. Unlike in bLit, an explicit 0 reaches
    // the engine, which decides whether to refuse it.
    return m_pi && pclValeur && m_pi->vbGetValeurIndice(pclValeur, nIndice == -1 ? 1 : nIndice);
}

int CMoteurNQ::nIndicateurEnregCourant(const wchar_t* pszFichier, bool* pbReussi) const {
    int n = 1;
    const bool b = m_pi && pszFichier && m_pi->vbHIndicateurEnreg(&n, pszFichier);
    if (pbReussi) *pbReussi = b;
    // The fallback is 1, which can also be a real answer; pbReussi tells the two apart.
    return b ? n : 1;
}

bool CMoteurNQ::bDebutParcoursVM(IVM* piVM, void* pFenetre) const {
    return m_pi && piVM && m_pi->vbHDebutParcoursVM(piVM, pFenetre);
}

bool CMoteurNQ::bFinParcoursVM(IVM* piVM, void* pFenetre) const {
    return m_pi && piVM && m_pi->vbHFinParcoursVM(piVM, pFenetre);
}

CRubriqueNQ CMoteurNQ::RubriqueEnreg(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    if (!m_pi || !pszFichier || !pszRubrique) return CRubriqueNQ();
    return CRubriqueNQ(m_pi->vpiGetValeurRubriqueEnreg(pszFichier, pszRubrique));
}

// The result says whether the question could be answered, and *pbNull holds the answer. An index
// of -1 means element 1, as in bLitElement, so both look at the same element.
bool CMoteurNQ::bEstNull(const CRubriqueNQ& clRubrique, int nIndice, bool* pbNull) const {
    if (pbNull) *pbNull = false;
    int b = 0;
    if (!m_pi || !clRubrique || !pbNull || !m_pi->vbHRubriqueNull(&b, clRubrique.pi(), nIndice == -1 ? 1 : nIndice))
        return false;
    *pbNull = b != 0;
    return true;
}

// Splits "PRICE[12]" into "PRICE" and 12; a plain "PRICE" gives -1 as the index. "PRICE[]",
// "PRICE[-1]", "PRICE[2" and "[2]" are refused.
bool CMoteurNQ::sbDecoupeIndice(const wchar_t* pszNom, std::wstring* psNom, int* pnIndice) {
    // The outputs are written only when the name is accepted.
    if (!pszNom) return false;
    const wchar_t* pszCrochet = std::wcschr(pszNom, L'[');
    if (!pszCrochet) {
        if (std::wcschr(pszNom, L']')) return false;
        if (psNom) *psNom = pszNom;
        if (pnIndice) *pnIndice = -1;
        return true;
    }
    // A name before the bracket, without a closing bracket of its own
    // ("PRICE][2]" is no item name).
    if (pszCrochet == pszNom) return false;
    for (const wchar_t* q = pszNom; q < pszCrochet; ++q)
        if (*q == L']') return false;
    // Digits only between the brackets, and the closing one ends the name:
    // a sign, blanks, another character or a number past the 32-bit range
    // is no element index.
    const wchar_t* p = pszCrochet + 1;
    int64_t n = 0;
    int nChiffres = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p, ++nChiffres) {
        n = n * 10 + (*p - L'0');
        // Tested after each digit in 64 bits, so a long run of digits is refused before it can
        // overflow: 2147483647 passes, 2147483648 does not.
        if (n > INT32_MAX) return false;
    }
    // The character after the bracket is read only once the bracket itself is there, so the test
    // never runs past the end of the text.
    if (nChiffres == 0 || p[0] != L']' || p[1] != 0) return false;
    if (psNom) psNom->assign(pszNom, static_cast<size_t>(pszCrochet - pszNom));
    if (pnIndice) *pnIndice = static_cast<int>(n);
    return true;
}

// Splits the name, finds the item, reads the element, then applies null if asked. pnErreur tells
// which stage failed: LECTURE_INDICE for the name, LECTURE_INCONNUE for missing arguments or item,
// LECTURE_ECHEC for the read.
bool CMoteurNQ::bLitRubrique(const wchar_t* pszFichier, const wchar_t* pszRubriqueIndicee, bool bParEnreg,
                             bool bAvecNull, CAny* pclValeur, int* pnErreur) const {
    auto echec = [pnErreur](int n) {
        if (pnErreur) *pnErreur = n;
        return false;
    };
    if (pnErreur) *pnErreur = LECTURE_OK;
    std::wstring sNom;
    int nIndice = -1;
    // A plain item name (no element index) is read as it stands,
    // without a copy of it for each value read ----
    const bool bSimple = pszRubriqueIndicee && !std::wcspbrk(pszRubriqueIndicee, L"[]");
    // A null name is not simple, so it goes to sbDecoupeIndice, is refused there and is reported
    // as LECTURE_INDICE.
    if (!bSimple && !sbDecoupeIndice(pszRubriqueIndicee, &sNom, &nIndice)) return echec(LECTURE_INDICE);
    // May point into sNom, which therefore has to live until the item has been looked up.
    const wchar_t* pszNom = bSimple ? pszRubriqueIndicee : sNom.c_str();
    if (!m_pi || !pszFichier || !pclValeur) return echec(LECTURE_INCONNUE);
    const CRubriqueNQ clRubrique = bParEnreg ? RubriqueEnreg(pszFichier, pszNom) : Rubrique(pszFichier, pszNom);
    if (!clRubrique) return echec(LECTURE_INCONNUE);
    if (!clRubrique.bLitElement(pclValeur, nIndice)) return echec(LECTURE_ECHEC);
    bool bNull = false;
    // Done after the read, since the read would overwrite the null. If the null state cannot be
    // asked, the value stays as read and the call still succeeds.
    if (bAvecNull && bEstNull(clRubrique, nIndice, &bNull) && bNull) pclValeur->SetNull();
    return true;
}

// Gives the first key item in the order of the file's description, or an empty text. It clears the
// engine's last error on the way, so a caller interested in an earlier error has to read it
// beforehand.
std::wstring CMoteurNQ::sPremiereCle(const wchar_t* pszFichier) const {
    if (!m_pi || !pszFichier || !*pszFichier) return {};
    CDescriptionFichierNQ clDescription = DescriptionFichier(pszFichier);
    bEffaceErreur();
    if (!clDescription) return {};
    for (int i = 0, n = clDescription.nNbRubrique(); i < n; ++i) {
        const wchar_t* pszNom = clDescription.pszNomRubrique(i);
        // Returning builds a string from the name before clDescription is released, so the result
        // does not point into the description.
        if (*pszNom && InfoRubrique(pszFichier, pszNom).bEstCle()) return pszNom;
    }
    bEffaceErreur();
    return {};
}

// Asks the engine for the description directly, without the temporary item that
// DescriptionRubrique goes through.
CDescriptionRubriqueNQ CMoteurNQ::InfoRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    if (!m_pi || !pszFichier || !pszRubrique) return CDescriptionRubriqueNQ();
    return CDescriptionRubriqueNQ(m_pi->vpiGetInfoRubrique(pszFichier, pszRubrique));
}

bool CMoteurNQ::bEstCleComposee(const wchar_t* pszFichier, const wchar_t* pszRubrique) const {
    return InfoRubrique(pszFichier, pszRubrique).bEstCleComposee();
}

// Called for its effect on the engine alone: the status it yields is dropped.
void CMoteurNQ::Statut() const {
    int n = 0;
    if (m_pi) m_pi->vbHStatut(&n, INFO_EFFACE_ERREUR);
}

bool CMoteurNQ::bEnregCourant(const wchar_t* pszFichier, CAny* pclValeur) const {
    return m_pi && pszFichier && pclValeur && m_pi->vbHEnregCourant(pclValeur, pszFichier);
}

// These positions are 64-bit values with their own "none" marker, and go back through
// bRetourPositionFichier. They are not the handles of bSauvePosition and must not be mixed with
// them. A negative answer counts as none.
int64_t CMoteurNQ::nSauvePositionFichier(const wchar_t* pszFichier) const {
    int64_t n = POSITION_FICHIER_AUCUNE;
    if (!m_pi || !pszFichier || !m_pi->vbHSauvePosition(&n, pszFichier) || n < 0) return POSITION_FICHIER_AUCUNE;
    return n;
}

bool CMoteurNQ::bRetourPositionFichier(const wchar_t* pszFichier, int64_t nPosition, int nOptions) const {
    return m_pi && pszFichier && nPosition != POSITION_FICHIER_AUCUNE &&
           m_pi->vbHRetourPosition(pszFichier, nPosition, nOptions);
}

bool CMoteurNQ::bEcritMemoDepuisFichier(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                        const wchar_t* pszChemin) const {
    return m_pi && pszFichier && pszRubrique && pszChemin && m_pi->vbEcritMemoFichier(pszFichier, pszRubrique, pszChemin);
}

CCrochetParcoursNQ::CCrochetParcoursNQ(const CMoteurNQ& clMoteur, IVM* piVM, void* pFenetre)
    : m_clMoteur(clMoteur), m_pFenetre(pFenetre) {
    // The window is kept along with the VM because the end of browsing must be given the same
    // pair. A refused start leaves no VM, and the destructor then does nothing.
    if (piVM && m_clMoteur.bDebutParcoursVM(piVM, pFenetre)) m_piVM = piVM;
}

CCrochetParcoursNQ::~CCrochetParcoursNQ() {
    if (m_piVM) m_clMoteur.bFinParcoursVM(m_piVM, m_pFenetre);
}
