// The displayed text that belongs to a stored value, for a list filled from
// a data file (direct access, or the file read into memory): only the
// records around the visible lines may be in memory, so the value is looked
// up in the file, and the answer kept in the list's displayed-value cache
// until what the file shows may have changed.
#include <cwchar>

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/CacheMem2Aff.h"
#include "gui/listes/ChampListe.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The first-equal-record search of the linked value.
constexpr uint64_t OPTION_RECHERCHE_VALEUR_LIEE = 128;

bool bMemeRubriqueValLiee(const wchar_t* pszA, const wchar_t* pszB) {
    return std::wcscmp(pszA ? pszA : L"", pszB ? pszB : L"") == 0;
}

}  // namespace

void CChampListe::STLibereCacheValAff::operator()(CCacheMem2Aff* pcl) const { delete pcl; }

void CChampListe::ViderCacheValAff() {
    if (m_pclCacheValAff) m_pclCacheValAff->LibereTout();
}

INQContextExtended* CChampListe::_piContexteValeursLiees() {
    if (INQContextExtended* pi = m_clAccesDirect.piGetNQContext()) return pi;
    return vpclGetNQContext();
}

bool CChampListe::_bGetValAffLigneFromValeurCache(const CAny& clValeur, CTString* psTexte) {
    if (!m_pclCacheValAff) m_pclCacheValAff.reset(new CCacheMem2Aff());
    int nAvecTexte = 0;
    CTString sTexte;
    if (m_pclCacheValAff->bRechercheValAff(clValeur, &sTexte, &nAvecTexte)) {
        if (!nAvecTexte) return false;
        if (psTexte) psTexte->Set(sTexte.pszGet() ? sTexte.pszGet() : L"");
        return true;
    }
    // Without a data-file context nothing is known, and nothing recorded.
    if (!_piContexteValeursLiees()) return false;
    const bool b = _bGetValAffLigneFromValeurFichier(clValeur, &sTexte);
    // An empty text found is a text, not an absence.
    m_pclCacheValAff->AjouteElement(clValeur, b ? (sTexte.pszGet() ? sTexte.pszGet() : L"") : nullptr);
    if (b && psTexte) psTexte->Set(sTexte.pszGet() ? sTexte.pszGet() : L"");
    return b;
}

bool CChampListe::_bGetValAffLigneFromValeurFichier(const CAny& clValeur, CTString* psTexte) {
    if (clValeur.nGetTypeCode() == 0) return false;
    if (m_sRubriqueMemorisee.nTaille() != 0) {
        CAny clResultat;
        if (!_bRechercheValeurLiee(m_sRubriqueMemorisee.pszGet(), clValeur, m_sRubriqueAffichee.pszGet(), &clResultat))
            return false;
        STOCAW stOptions;
        stOptions.nCodePage = dwGetCodePage();
        CXYString<wchar_t> s;
        if (clResultat.__nFillString(s, &stOptions) >= 100) return false;
        if (psTexte) psTexte->Set(s.pszGet());
        return true;
    }
    // Without a stored item the stored value is the line number from 1.
    int nOk = 0;
    const int nNumero = nGetINTFromCAnyRC(clValeur, &nOk);
    if (!nOk) return false;
    const int64_t llLigne = static_cast<int64_t>(nNumero) - 1;
    if (llLigne < 0 || llLigne >= static_cast<int64_t>(llListeOccurrence())) return false;
    if (bAccesDirect()) {
        // The rows of records stand after the extra first line of the application.
        const int64_t llRang = llLigne - (bUseValSpecialUser() ? 1 : 0);
        const int64_t llPremier = m_clAccesDirect.llGetPremierCache();
        const bool bEnCache = llRang < 0 || (llRang >= llPremier && llRang < llPremier + m_clAccesDirect.nGetNbCache());
        if (!bEnCache && !m_clAccesDirect.bVaPositionHorsCachePourOpCrochet(llRang)) return false;
    }
    CTString s;
    GetValeurAfficheeLigne(static_cast<long>(llLigne), &s, 0);
    if (psTexte) psTexte->Set(s.pszGet() ? s.pszGet() : L"");
    return true;
}

bool CChampListe::_bRechercheValeurLiee(const wchar_t* pszRubRecherche, const CAny& clValeur,
                                        const wchar_t* pszRubResultat, CAny* pclResultat) {
    INQContextExtended* piContexte = _piContexteValeursLiees();
    if (!piContexte || !pclResultat) return false;
    if (bMemeRubriqueValLiee(pszRubRecherche, pszRubResultat)) {
        clValeur.Duplique(pclResultat);
        return true;
    }
    const wchar_t* pszFichier = m_clAccesDirect._vpszGetNomFicParcourt();
    if (!pszFichier || !*pszFichier) pszFichier = m_sFichierParcouru.pszGet();
    if (!pszFichier || !*pszFichier) return false;
    const CMoteurNQ clMoteur(piContexte);
    // The browse's position, when the direct access holds this context.
    const bool bPositionParAcces = m_clAccesDirect.piGetNQContext() == piContexte;
    // Put back (mode 4) however the search ends, an engine that throws
    // included.
    CGardePositionNQ clGarde(m_clAccesDirect,
                             bPositionParAcces ? m_clAccesDirect.hSauvePositionNQ_CanFail(false) : -1);
    bool b = clMoteur.bRechercheEgal(pszFichier, pszRubRecherche, clValeur, false, OPTION_RECHERCHE_VALEUR_LIEE) &&
             clMoteur.bTrouve(pszFichier);
    if (b) b = _bLitValeurRubrique(pclResultat, piContexte, pszRubResultat, 0);
    clMoteur.bEffaceErreur();
    clGarde.Restaure();
    return b;
}
