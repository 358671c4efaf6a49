// The base of a list's direct access: the destination, the context and the
// saved positions, every engine call through the adapter.
#include "gui/listes/AccesDirectGeneralise.h"

#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ChampListeDestRemplissage.h"
#include "gui/listes/ElemListe.h"

// Resolves which file and item a list browses, and wraps the engine's saved positions as int32_t
// handles where -1 means none. Engine calls go through m_clMoteur, and the wrappers test it before
// using it. An error met on the way is either copied to the caller's CXError or, if fatal, kept in
// m_clErreur with m_bErreurFatale set. The engine's own error is then cleared, so a kept error
// stays available until bErreurFataleRecue or OublieErreurFatale drops it.
CAccesDirectGeneralise::CAccesDirectGeneralise() : m_clErreur(KLL_pstGetMyModuleInfo()) {}

CAccesDirectGeneralise::~CAccesDirectGeneralise() = default;

void CAccesDirectGeneralise::vSetNomFichierEtRubParcourtForce(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    m_sFichierForce.Set(pszFichier ? pszFichier : L"");
    m_sRubriqueForce.Set(pszRubrique ? pszRubrique : L"");
}

const wchar_t* CAccesDirectGeneralise::_vpszGetNomFicParcourt() {
    // A null or empty forced name leaves the size at 0, so the destination's name is used again;
    // without a destination the answer is an empty string, not null.
    if (m_sFichierForce.nTaille() != 0) return m_sFichierForce.pszGet();
    return m_piDest ? m_piDest->vpszGetFichierParcouru(-1) : L"";
}

const wchar_t* CAccesDirectGeneralise::_vpszGetNomRubParcourt() {
    if (m_sRubriqueForce.nTaille() != 0) return m_sRubriqueForce.pszGet();
    return m_piDest ? m_piDest->vpszGetRubriqueParcouru() : L"";
}

int32_t CAccesDirectGeneralise::hSauvePositionNQ(bool) {
    int32_t h = -1;
    __bHSauveTablePosition(&h, _vpszGetNomFicParcourt(), L"");
    return h;
}

void CAccesDirectGeneralise::GetCurrentValRub(CAny* pclValeur, const wchar_t* pszRubrique, IVM*) {
    if (!pclValeur) return;
    const wchar_t* pszFichier = _vpszGetNomFicParcourt();
    CRubriqueNQ cl = m_clMoteur.RubriqueTemporaire(pszFichier, pszRubrique);
    if (cl && cl.bLit(pclValeur, -1)) return;
    // The item cannot be read: the value says so (the module's error text).
    sMetTexteErreurLecture(pclValeur);
    m_clMoteur.bEffaceErreur();
}

void CAccesDirectGeneralise::sMetTexteErreurLecture(CAny* pclValeur) {
    CTString s;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), 1, &s, 0)) s.Vide();
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(s.pszGet() ? s.pszGet() : L"");
}

void CAccesDirectGeneralise::_SetNQContext(INQContextExtended* piContexte) {
    // The same context keeps the current adapter; only a different pointer replaces it.
    if (piContexte == m_clMoteur.piContexte()) return;
    m_clMoteur = CMoteurNQ(piContexte);
}

bool CAccesDirectGeneralise::__bHSauveTablePosition(int32_t* ph, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (ph) *ph = -1;
    if (!m_clMoteur || !ph) return false;
    uint32_t n = CMoteurNQ::POSITION_AUCUNE;
    const bool b = m_clMoteur.bSauvePosition(pszFichier, &n, false, pszRubrique);
    // A fatal error (the file itself failing) is kept for the caller.
    if (!b) _GardeErreurFatale();
    m_clMoteur.bEffaceErreur();
    *ph = b ? static_cast<int32_t>(n) : -1;
    // The handle is tested after the cast: an engine value of 0xFFFFFFFF becomes -1 and counts as
    // a failure even when the call succeeded.
    return b && *ph != -1;
}

bool CAccesDirectGeneralise::__bHRetourTablePosition(int32_t h, int nMode, unsigned nOptions, CXError* pclErreur) {
    if (!m_clMoteur || h == -1) return false;
    const uint32_t n = static_cast<uint32_t>(h);
    if ((nOptions & 8) && !m_clMoteur.bPositionValide(n)) {
        m_clMoteur.bEffaceErreur();
        return false;
    }
    int nModeMoteur = nMode;
    // With nOptions 0 the re-read bit is added; with 0x4000 it is not; with 0x6000 it is, since
    // 0x2000 wins.
    if (!(nOptions & 0x4000) || (nOptions & 0x2000)) nModeMoteur |= CMoteurNQ::RETOUR_RELIT;
    const bool b = m_clMoteur.bRetourPosition(_vpszGetNomFicParcourt(), n, nModeMoteur);
    // An error copied here is not kept in m_clErreur, so bErreurFataleRecue will not report it a
    // second time.
    if (!b && pclErreur) {
        // The caller's error takes whatever the engine says.
        m_clMoteur.bCopieDerniereErreur(pclErreur);
    } else if (!b) {
        // Restoring re-reads the record: a fatal error must reach the caller.
        _GardeErreurFatale();
    }
    m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirectGeneralise::__bHLibereTablePosition(int32_t h) {
    if (!m_clMoteur || h == -1) return false;
    const bool b = m_clMoteur.bLiberePosition(static_cast<uint32_t>(h));
    m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirectGeneralise::__bHCopieTablePosition(int32_t* ph, int32_t h) {
    if (ph) *ph = -1;
    if (!m_clMoteur || !ph || h == -1) return false;
    uint32_t n = CMoteurNQ::POSITION_AUCUNE;
    const bool b = m_clMoteur.bCopiePosition(&n, static_cast<uint32_t>(h));
    m_clMoteur.bEffaceErreur();
    *ph = b ? static_cast<int32_t>(n) : -1;
    return b && *ph != -1;
}

bool CAccesDirectGeneralise::bMemePositionNQ(int32_t hA, int32_t hB) {
    if (hA == -1 || hB == -1) return false;
    // Equal handles answer true without asking the engine, so this works even with no context.
    if (hA == hB) return true;
    if (!m_clMoteur) return false;
    const bool b = m_clMoteur.bMemePosition(static_cast<uint32_t>(hA), static_cast<uint32_t>(hB));
    m_clMoteur.bEffaceErreur();
    return b;
}

bool CAccesDirectGeneralise::__bErreurFataleNQ(CXError* pclErreur) {
    // Unlike the position wrappers, this leaves the engine's error in place.
    return m_clMoteur && m_clMoteur.bErreurFatale(pclErreur);
}

void CAccesDirectGeneralise::_GardeErreurFatale() {
    if (!m_clMoteur) return;
    // A lesser error is dropped, but a fatal one kept earlier stays pending.
    if (m_clMoteur.nGraviteDerniereErreur() != CMoteurNQ::GRAVITE_FATALE) {
        m_clMoteur.bEffaceErreur();
        return;
    }
    // A newer fatal error replaces the one already kept.
    m_clErreur.RAZ();
    m_clMoteur.bErreurFatale(&m_clErreur);
    m_bErreurFatale = 1;
    m_clMoteur.bEffaceErreur();
}

void CAccesDirectGeneralise::OublieErreurFatale() {
    m_clErreur.RAZ();
    m_bErreurFatale = 0;
}

bool CAccesDirectGeneralise::bErreurFataleRecue(CXError* pclErreur) {
    if (!m_bErreurFatale) return false;
    if (pclErreur) pclErreur->Copy(m_clErreur);
    // Reading consumes the error, even when pclErreur is null: a second call answers false.
    m_clErreur.RAZ();
    m_bErreurFatale = 0;
    return true;
}

CTString CAccesDirectGeneralise::_pszLastErrNQ() {
    CTString s;
    if (m_clMoteur) s.Set(m_clMoteur.sDerniereErreur().c_str());
    return s;
}

void CAccesDirectGeneralise::LibereElementCache(STElemListe& stElem, unsigned) {
    // The handle is released before the element is reset, and set to -1 so that a repeated call
    // does not release it twice.
    if (stElem.nPosFichier != -1) __bHLibereTablePosition(stElem.nPosFichier);
    stElem.nPosFichier = -1;
    stElem.Init();
}

CElemListe* CAccesDirectGeneralise::pclNouvelElement() { return new CElemListe(this); }
