// The direct-access object of a list: it reads a data file's records as the
// list shows them. The list holds one as a member. It keeps a window of
// cached rows (the rows on screen and a few more), each a counted element
// holding the row's data and the saved engine position of its record, and
// reads forward and backward along the browse item as the list scrolls.
// Memory lists never bind it: it then answers "no data file".
//
// Rows are numbered from 0 in display order; the first cached row and the
// cache count make the window. A row being entered (the virtual row) takes
// a display row without an element in the window.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "base/values/Any.h"
#include "gui/listes/AccesDirectGeneralise.h"

class CChampListe;
class CHSurveille;
class CDestRemplissageListe;

class CAccesDirect : public CAccesDirectGeneralise {
public:
    // Moves of more records than this position the engine by thousandths.
    static constexpr int64_t SEUIL_SAUT_PROPORTIONNEL = 5000;
    // Record values read on the stack up to this count.
    static constexpr int NB_VALEUR_PILE = 128;
    // The error codes of the engine copied into the caller's error on a
    // first or last read, and those shown to the user while moving.
    static bool sbCodeErreurCopie(int nCode);
    static bool sbCodeErreurMontre(int nCode);

    CAccesDirect();
    ~CAccesDirect() override;

    // ---- Names ----
    void vSetNomFichierEtRubParcourtForce(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;
    const wchar_t* _vpszGetNomFicParcourt() override { return m_sFichierParcourt.pszGet(); }
    const wchar_t* _vpszGetNomRubParcourt() override { return pszNomRubTri(); }
    void SetNomFichierParcourt(const wchar_t* psz) { m_sFichierParcourt.Set(psz); }
    // Saves in the order of the sort item (the pseudo item of the best key
    // when there is none, or with bNoItem).
    int32_t hSauvePositionNQ(bool bNoItem) override;
    int32_t hSauvePositionNQ_CanFail(bool bNoItem);
    int32_t hSauvePositionNQ_CanFail_IgnoreInit(const wchar_t* pszFichier);
    int32_t hPosNQCopy(int32_t h);
    bool bRetourPositionNQSansLiberer(int32_t h, bool* pbEnDehors);
    bool bRetourPositionNQEx(int32_t h, int nMode, unsigned nOptions) {
        return __bHRetourTablePosition(h, nMode, nOptions);
    }
    void GetCurrentValRub(CAny* pclValeur, const wchar_t* pszRubrique, IVM* piVM) override;
    bool _bCodeDeFiltrage() override;
    int _eMosa_DeplaceTantQueFiltreNonVerifie() override { return 2; }
    void _vLanceParcourtArrierePlan() override {}

    // ---- Binding ----
    // Binds the list to its data file; readOptions go to the first read.
    bool bInit(CChampListe* pclListe, int nOptions, unsigned nOptionsLecture, INQContextExtended* piContexte,
               CXError* pclErreur);
    bool _bInitInternal(CChampListe* pclListe, IDestRemplissage* piDest, int nOptions, INQContextExtended* piContexte,
                        CXError* pclErreur);
    bool bSetNQContexteTemp(CChampListe* pclListe, INQContextExtended* piContexte, CXError* pclErreur);
    void Term();
    void Destroy();
    void RAZTotal();

    // ---- What the list calls ----
    bool bAvecFichier() const { return bEstInit() && !m_bModeMemoire; }
    int64_t nEvalueTaille(unsigned nOptions = 0);
    // The search is declared with the filters
    void OnListeDeselectionneTout();

    // ---- File facts ----
    int _eTypeFichier();
    bool bFichierNQ7() { return _eTypeFichier() == 51; }
    bool bFichierClientServeurNQ8() { return _eTypeFichier() == 79; }
    bool bFichierNonSequentielIndexe();
    bool bHFiltreSupporteSurTouteCle();
    bool bEstRequeteIntegree(const wchar_t* pszNom);
    static bool sbEstRequeteIntegreeType(const wchar_t* pszNom, int nType);
    bool bFichierCanUseVirtualMove();
    bool bNbEnrNeedParseCanChange();
    // Bound, and the file's description says its texts are Unicode (101).
    bool bFichierNqEstUnicode();
    bool bEnPhaseAvecNQ();
    int64_t llGetNbEnregTotal(const wchar_t* pszFichier);
    int64_t _nGetNbEnregTotalFic();
    IVM* piGetVmChampUser();

    // ---- Size ----
    bool bALaFin() { return m_llPremier + nGetNbCache() >= nEvalueTaille(); }
    bool bFinFichierTrouve();
    void _MAJTailleComplexeAEvaluer();
    bool bTailleComplexeAEvaluer() const { return m_bTailleComplexe != 0; }
    int64_t nTailleEvalueeParParcourt() const { return m_llNbCompteArrierePlan; }
    void SetTailleEvalueeParParcourt(int64_t n) { m_llNbCompteArrierePlan = n; }
    void SetModeManuel(bool b);
    void SetFinFichierTrouve(bool b, int64_t llNb);
    int64_t llGetNbLigneFin() const { return m_llNbLigneFin; }
    bool bFicherVide() const { return bEstInit() && m_bFichierVide; }
    void InvalideNbEnregTotal() { m_llNbEnregTotal = -1; }
    void SetPos1erDansFichier(int64_t n) { m_llPos1erDansFichier = n; }
    void OffsetPos1erDansFichier(int64_t n) {
        if (m_llPos1erDansFichier >= 0) m_llPos1erDansFichier += n;
    }
    int64_t llGetNbLu() const { return m_llNbLu; }

    // ---- Small queries ----
    const wchar_t* pszNomRubTri();
    bool bTriCroissant();
    bool _bParcourtExterneEnCours();
    int64_t nGetNumEnrCourant();
    bool bModeMemoire() const { return m_bModeMemoire != 0; }
    bool bParcourtArrierePlanEnCours() const { return m_bParcourtEnCours != 0; }

    // ---- Rows and the cache ----
    int nGetNbCache() const { return static_cast<int>(m_tabCache.size()); }
    int64_t llGetPremierCache() const { return m_llPremier; }
    // The cache index of a row, -1 when it is not cached.
    int nGetIndiceCache(int64_t llLigne) const;
    bool bLigneInCache(int64_t llLigne) const { return nGetIndiceCache(llLigne) >= 0; }
    // The row's element: focus row, cache, out-of-cache row, selection
    // (option 1: the cache only).
    CElemListe* _pclGetValLigne(int64_t llLigne, unsigned nOptions = 0);
    STElemListe* pstGetValLigne(int64_t llLigne);
    int32_t hGetPosNQFromLigne(int64_t llLigne);
    int64_t nGetMAxLigneInCache() const;
    int64_t oGetNumEnr(int64_t llLigne);
    // The element at a cache index (null outside).
    CElemListe* pclGetElemCache(int i) const;

    // ---- Reading and moving ----
    bool bVaPremier(unsigned nOptions, CXError* pclErreur);
    bool bLitPremier(unsigned nOptions, CXError* pclErreur);
    bool bVaPremierInternal(const wchar_t* pszRubrique, unsigned nOptions, CXError* pclErreur);
    bool _bVaPremierInternalMUTEX(const wchar_t* pszRubrique, unsigned nOptions, CXError* pclErreur);
    bool _bVaDernierInternalMUTEX(CXError* pclErreur = nullptr);
    bool VaDernierInternal(CXError* pclErreur = nullptr) { return _bVaDernierInternalMUTEX(pclErreur); }
    bool bLitDernierAt(int nIndice, CXError* pclErreur);
    bool _bVaSuivantInternalDirect(const wchar_t* pszRubrique, bool* pbNonLu, unsigned nOptions);
    bool _bVaPrecedentInternalDirect(unsigned nOptions);
    bool _bVaSuivantInternal(int nIndice, const wchar_t* pszRubrique = nullptr, bool* pbNonLu = nullptr);
    bool _bVaPrecedentInternal(int nIndice, unsigned nOptions = 0);
    int64_t nAvanceDepuisPosCourante(int64_t n);
    bool _bAvanceInternal(int64_t n);
    bool _bReculeInternal(int64_t n);
    bool bDeplacementNQRelatif(int64_t n, int64_t llDepuis);
    bool bLitSuivantAt(int nIndice);
    bool bLitPrecedentAt(int nIndice);
    int _nVaSuivant(int nIndice, bool bReposition);
    int nVaSuivant();
    int _nVaPrecedent(int nIndice, bool bReposition, bool bPositionSlot);
    bool bVaPrecedent();
    bool bVaPrecedentEtAjouteDebutCache();
    bool Read1stCacheFromCurrentNQPos();

    // Stores a row made from data at a cache index (options 1 unread, 2
    // notify as a reread, 4 keep no style, 0x10 leave the focus row).
    bool SetValCache(int nIndice, void* pData, unsigned nOptions);
    bool _bSetValCacheDirect(int nIndice, void* pData, unsigned nOptions);

    // ---- Window moves ----
    void VaPosAbsolue(int64_t llLigne, bool bForce);
    void VaDernier(int n);
    int nDeplacementEtLecture(int64_t n, int64_t* pllNb, bool bNoReposition);
    void LitEnregsVisibles(int n);
    void UpdateNbEnregFichierMin(int n, bool b);
    bool _bRelectureCacheAt(int64_t llLigne, int64_t* pllPremier, bool bGardePosition);
    void DeplacemePremierCacheAt(int64_t llLigne);
    void ScrollCacheUp(int i);
    void ScrollCacheDown();
    void AjouteElementVideCache(int n);
    void InsereElementVideCacheAt(int i);
    void SupprimeDernierElementCache();
    void VideCache();
    bool bCacheIsEmpty() const { return m_tabCache.empty(); }
    void SetValeurPremierCache(int64_t llLigne) { m_llPremier = llLigne; }
    bool bChangeTailleCache(int n, bool bRemplitVide);
    bool bRelitLigne(int64_t llLigne, unsigned nOptions);
    bool bSupprimeEnreg(int64_t llLigne, bool bDejaSupprime, bool* pbScrolle, CXError* pclErreur);

    // ---- Saved rows (kept for the saved-row operations) ----
    // The virtual row: the display row of a record being entered (-1 none).
    int64_t llGetLigneVirtuelle() const { return m_llLigneVirtuelle; }
    void onNewLigneVirtuelle(int64_t llLigne);
    void DelLigneVirtuelle();
    bool bListeOrdreSpecialVide() const { return m_lstOrdreSpecial.empty(); }
    void VideListeOrdreSpecial(bool bAussiVirtuelle);
    // One entry of the order of inserted rows: own record, following and preceding
    // records (-1 none).
    struct STElemSaisi {
        int32_t hPos = -1;
        int32_t hPosSuivant = -1;
        int32_t hPosPrecedent = -1;
    };
    void FreeElemSaisi(STElemSaisi& st);
    CLigneSaved& rclGetFocus() { return m_clFocus; }
    CLigneSaved& rclGetHorsCache() { return m_clHorsCache; }
    CTabLigneSaved& rclGetSelection() { return m_clSelection; }

    // Filter value and manual mode (a filter value makes the size complex).
    // A filter value counts when present (bFiltrePresent)
    void SetValeurFiltre(const CAny& cl) { SetFiltre(cl); }
    bool bAvecValeurFiltre() const { return bFiltrePresent(); }
    bool bModeManuel() const { return m_bModeManuel != 0; }

    // Tests and tools: the list bound.
    CChampListe* pclGetListe() const { return m_pclListe; }

    void LibereElementCache(STElemListe& stElem, unsigned nOptions) override;


    // Filters, bounds, search and row number
    // The filter value on the list's filter item (its sort item): a copy is
    // kept. When a filter was present and is not any more, a filter set
    // through the database is dropped.
    void SetFiltre(const CAny& clValeur);
    const CAny& clGetFiltre() const { return m_clValFiltre; }
    // A value with a type; a text one not empty (fewer than 5 bytes with an
    // empty text is none); a byte buffer longer than 2 bytes or holding a
    // non-zero byte.
    static bool sbFiltrePresent(const CAny& clValeur);
    bool bFiltrePresent() const { return sbFiltrePresent(m_clValFiltre); }
    // The list filters through the database (by default a table does, a
    // plain list does not); otherwise a filter value is applied by
    // searching it.
    void SetUseHFiltre(bool b) { m_bUseHFiltre = b ? 1 : 0; }
    bool bGetUseHFiltre() const;
    const wchar_t* pszNomRubFiltre() { return pszNomRubTri(); }
    // Drops the database filter set by _bSetFiltreParcourt, the file's
    // position brought back from before it.
    void _DesactiveHFiltre();
    // Sets the database filter on the filter item between the bounds.
    bool _bSetFiltreParcourt(const wchar_t* pszFichier);
    // min = the value; max = the value followed by the highest character
    // for a text item (or a composite key beginning with one), else the value.
    void _GetBorneMinMaxHFiltre(const wchar_t* pszFichier, CAny* pclMin, CAny* pclMax);
    bool _bRubriqueTexte(const wchar_t* pszFichier, const wchar_t* pszRubrique);
    bool _bEstCleComposee1erElemTexte(const wchar_t* pszFichier, const wchar_t* pszRubrique);
    static bool sbTypeTexte(int nTypeMoteur) { return CMoteurNQ::sbTypeTexte(nTypeMoteur); }
    // The first (bPremier) or last record under the filter value.
    bool __bVaPremierDernier_Filtre(const wchar_t* pszFichier, bool bPremier, uint64_t nOptions);
    // The engine's database filter on the browsed file with equal bounds.
    bool bGetRubEtValSiHFiltre(CTString* psRubrique, CAny* pclValeur);
    // The item of a filter set on the browsed file by the application.
    bool bFiltreNQExterneRecent(CTString* psTexte);
    bool bFiltreNQExternePresent();

    // The control's filter code (event 45) on the current record: 1 accept,
    // 0 reject, 2 stop, 4 error (10165 for a value other than 0, 1, 2).
    int _nExecuteCodeFiltre(CXError* pclErreur, IObjetBase* piObjet);
    // Moves on (bArriere: back) while the filter code rejects the current
    // record; true when the last run accepted.
    bool _bDeplaceTantQueFiltreNonVerifie(bool bArriere, CXError* pclErreur, unsigned nOptions);
    // Whether the current record passes the list's filters.
    bool bEnregCourantRespecteFiltre();
    // Manual mode: runs a browse procedure (22 to 25).
    bool _bExecuteCodeParcourt(int nEvenement);
    // Asks a running filter code or browse procedure to stop.
    void TableFin() { m_bStop = 1; }
    bool bCodeEnCours() const { return m_bCodeEnCours != 0; }
    IObjetBase* piGetObjetTest() const { return m_piObjetTest; }
    // Negative, 0 or positive: in the order of the item of the browsed file
    // when the engine can tell, else by 8-bit or wide text order.
    int nCompareCommeNQ(CAny clA, CAny clB, const wchar_t* pszRubrique);
    int nCompareCommeNQConst(const CAny& clA, const CAny& clB, const wchar_t* pszRubrique);

    // Searches the value on the item and moves the list there: the row
    // found, -1 when none (options 1, 129, 257, 385 identical; 2, 258 the
    // position reached counts; 0x100 keeps the position found).
    int64_t nRecherche(const wchar_t* pszRubrique, const CAny& clValeur, unsigned nOptions, int64_t* pllPremier);
    int64_t _nRechercheSansFiltre(const wchar_t* pszRubrique, const CAny& clValeur, unsigned nOptions,
                                  int64_t* pllPremier);
    // The row of the file's current record (-1 when none), exact or
    // estimated by thousandths (*pbExact).
    int64_t nGetCurrentPosFromNQPos(const wchar_t* pszRubrique, unsigned nOptions, bool* pbExact);
    // The records before the current one, counted stepping back (the
    // position restored).
    int64_t _nReculeDepuisPosCourante();
    // Memory mode: the list row whose saved position is the record of h.
    int64_t nGetCurrentPosModeMemoireFromNQPos(int32_t h);
    int64_t nGetCurrentPosModeMemoireFromCurrentNQPos(const wchar_t* pszRubrique);

    // Option of the direct moves: the filters are not applied after it
    // (the filter loop's own steps).
    static constexpr unsigned DEPLACEMENT_SANS_FILTRE = 0x8000;
    // After a direct move (bArriere: backward in display order): whether
    // the record reached passes the searched filter value, else moves on
    // while the filter code rejects; false when the browse ends there.
    bool _bFiltreApresDeplacement(bool bArriere, unsigned nOptions, CXError* pclErreur = nullptr);

private:
    // The current record's sort item against the filter value (true
    // without one).
    bool _bValeurDansFiltre();
    // The records after the current one, counted stepping forward (the
    // position restored).
    int64_t _nAvanceJusquaFin();
    int32_t m_bUseHFiltre = -1;  // -1: by the kind of control
    // The file's total records while a background count goes on (-1 unknown).
    int64_t m_llNbTotalPendantComptage = -1;

private:
    friend class CDestRemplissageListe;
    // The engine's answers for the browsed file.
    const wchar_t* _pszFic() { return _vpszGetNomFicParcourt(); }
    const wchar_t* _pszRub();
    // Reads the current record's values and makes the row data (null when
    // unread values are asked for, or when the list makes none).
    void* _pLitMakeData(bool bVide);
    // A fresh element at the slot (the old one released).
    void _RemplaceSlot(int i, CElemListe* pcl);
    void _NotifieLigne(int nIndice, unsigned nOptions);
    // The display row of a cache index (the virtual row counted).
    int64_t _llLigneDeIndice(int nIndice) const;
    // A slot filled with the row of empty values and no position.
    void _MetPlaceholder(int nIndice);
    // Whether the engine reports the file out of range (past the ends).
    bool _bEnDehors();
    // Reads the engine's last error after a failed move and hands a fatal
    // one to the caller's error, shown or copied as the codes ask: moves
    // forward show 70034, 70199, 70311 and 70150, moves back all but 70150.
    enum { MONTRE_AUCUN = 0, MONTRE_SUIVANT = 1, MONTRE_PRECEDENT = 2 };
    void _TraiteErreurDeplacement(CXError* pclErreur, int nMontre);
    // A kept fatal error moved into the caller's error (when one is given).
    bool _bErreurFataleAuDemandeur(CXError* pclErreur);
    // Skips n records (n < 0 back) along the item.
    bool _bSauteInternal(int64_t n);
    // The list's row of a cache index (its extra first value counted).
    int64_t _llLigneListe(int nIndice) const;
    // Restores a saved position with mode 4; a handle still alive after a
    // failed restore is freed.
    void _RetourEtLibere(int32_t h);
    // The restore of a row about to be reread (options of bRelitLigne).
    bool _bRetourPourRelecture(int32_t h, unsigned nOptions);
    bool _bRelitLigneMemoire(int64_t llLigne, unsigned nOptions);
    bool _bAgranditCache(int n, bool bRemplitVide);
    void _RetrecitCache(int n);
    bool _bRetourSlot(int nIndice, bool bPositionSlot);
    bool _bOuvreFichier();
    bool _bEvenementExiste(int nEvenement);
    bool _bExecuteEvenement(int nEvenement);

    std::vector<CElemListe*> m_tabCache;
    int64_t m_llPremier = 0;
    CChampListe* m_pclListe = nullptr;
    CTString m_sFichierParcourt;
    int32_t m_nNbCAnyParEnreg = 1;
    CAny m_clValFiltre;
    int32_t m_bModeManuel = 0;
    CLigneSaved m_clFocus;
    CTabLigneSaved m_clSelection;
    CLigneSaved m_clHorsCache;
    std::list<STElemSaisi> m_lstOrdreSpecial;
    std::unique_ptr<STElemSaisi> m_pstLigneVirtuelle;
    int64_t m_llLigneVirtuelle = -1;
    int32_t m_bStop = 0;
    int32_t m_bCodeEnCours = 0;
    // What the binding's first read adds to its options.
    unsigned m_nOptionsPremiereLecture = 0;
    int32_t m_bParcourtArrierePlanAutorise = 1;
    int32_t m_bParcourtLance = 0;
    int32_t m_hPosArrierePlan = -1;
    int32_t m_bParcourtEnCours = 0;
    int64_t m_llNbCompteArrierePlan = 0;
    int64_t m_llNbLu = 0;
    int32_t m_bFinFichierTrouve = 0;
    int64_t m_llNbLigneFin = -1;
    int64_t m_llPos1erDansFichier = -1;
    CTString m_sCondition, m_sRubFiltre, m_sFicFiltre;
    int32_t m_hFiltre = -1;
    int32_t m_bFichierVide = 1;
    int32_t m_bTailleComplexe = 0;
    int64_t m_llNbEnregTotal = -1;
    int32_t m_bModeMemoire = 0;
    int32_t m_bAvecCodeFiltre = 0;
    CHSurveille* m_pclSurveille = nullptr;
    // The list seen as the filling destination.
    std::unique_ptr<CDestRemplissageListe> m_pclDestListe;
};
