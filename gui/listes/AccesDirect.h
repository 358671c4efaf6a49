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
// The rows of records looked up once per notice
#include <unordered_map>
#include <vector>

#include "base/values/Any.h"
#include "gui/listes/AccesDirectGeneralise.h"

class CChampListe;
class CHSurveille;
struct STInfoPosAjout;
class CDestRemplissageListe;
#include "base/runtime/MyModuleInfo.h"
class CTimerArrierePlan;
class ISystemTimer;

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
    // The search is declared with the filters.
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

    // The list filled from a dynamic-object source
    // The filter code runs for each element (each row is made by the
    // list's destination).
    int _eMosa_DeplaceTantQueFiltreNonVerifie(IObjetEnumerateurSimple* piSimple, IObjetEnumerateurDoubleID* piDoubleID,
                                              IObjetBase** ppiObjet, CXError* pclErreur) override;
    void _vOnTailleTableauMosa(int64_t n) override { m_llNbElementTableauMosa = n; }
    // The element count of an array source of more than 1024 elements (-1).
    int64_t llGetNbElementTableauMosa() const { return m_llNbElementTableauMosa; }
    // The filter code on one element: 1 accept, 0 reject, 2 stop, 4 error.
    int _nFiltreElementMosa(IObjetBase* piObjet, CXError* pclErreur);
    int64_t m_llNbElementTableauMosa = -1;
    // The list emptied, then filled from the source named (after its ':').
    bool _bInitInternalListeMosa(const wchar_t* pszNom, CXError* pclErreur);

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
    // Runs event 45 once on the current record or piObjet (the object under
    // test), the list held and the code-running flag set: 1, 0, 2 as the
    // code answers (none: 1), 2 on a stop request (or, bAvecMoteur, a lost
    // engine context), 4 on an error (the code's fatal one, or 10165): into
    // pclErreur, else kept for bErreurFataleRecue. Used by the file and the
    // dynamic-object sources alike.
    int _nLanceCodeFiltre(IObjetBase* piObjet, CXError* pclErreur, bool bAvecMoteur);
    // The list's own column filters (vbFiltrageUser, not on a computed
    // column) on the record's values, or the element's (piObjet): the
    // list's answer, 4 when the element cannot be read.
    int _nTestFiltreUser(IObjetBase* piObjet, CXError* pclErreur);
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
    // After a first match outside the filter value: on along the searched
    // item while it still matches, to the first record the filters keep.
    bool _bMatchSuivantDansFiltre(const wchar_t* pszRubrique, const CAny& clValeur, int nType, bool bGenerique);
    // The filter value's bounds, worked out once per value and item.
    CAny m_clBorneMin, m_clBorneMax;
    CTString m_sRubBornes;
    bool m_bBornesCalculees = false;
    // The records after the current one, counted stepping forward (the
    // position restored).
    int64_t _nAvanceJusquaFin();
    int32_t m_bUseHFiltre = -1;  // -1: by the kind of control
    // The file's total records while a background count goes on (-1 unknown).
    int64_t m_llNbTotalPendantComptage = -1;
    // The watch of the browsed file (AccesDirectSurveille.cpp, HSurveille.h)
public:
    // Whether the list wants the watch and the file is a client/server one
    // (kind 79); for any other kind warning 10771 and no watch.
    bool _bAvecHSurveille();
    // At open: a new watch for the list, started (a previous one ended).
    void _InitHSurveille();
    // Stops the watch and drops the access's reference on it.
    void _TermeSurveille();
    CHSurveille* pclGetSurveille() const { return m_pclSurveille; }
    // The next modification, deletion notice of the row's record is the
    // control's own: ignored (nothing without a watch).
    void IgnoreProchaineNotif_Modif(int64_t llLigne);
    void IgnoreProchaineNotif_Suppr(int64_t llLigne);
    // The same by record number (a record the control just deleted, whose
    // row's position names it no more).
    void IgnoreProchaineNotifEnreg(int64_t llNumEnr, int nOperation);
    // The row showing the record (cache, or the list's rows in memory
    // mode), -1 when none.
    int64_t nGetNumLigneFromHNumEnr(int64_t llNumEnr);
    // An added record inserted at the information's row: in memory mode
    // as a list row, else as a cached row (false when it cannot be).
    bool bInsereNouveaHSurveilleToutEnMem(STInfoPosAjout& stInfo);
    bool bInsereNouveaHSurveilleGrosFic(STInfoPosAjout& stInfo);
    // The counts after an addition, after the deletion of a record not
    // shown; the window shifted by n rows inserted above it.
    void MajOccurrenceOnAjoutHsurveille();
    void MajOccurrenceOnSupprInconnuHsurveille();
    void OffsetPos1erOnAjoutHsurveille(int64_t n);
    // A row whose record was modified elsewhere, read again (a list row in
    // memory mode, a cached row otherwise); false when it cannot be.
    bool bRelitLigneHSurveille(int64_t llLigne);
    // Whether the cached rows hold no record (none, or only empty slots).
    bool bCacheSansEnreg() const;
    // Every record deleted elsewhere: the count and the rows held start
    // afresh, the rows of the order of inserted rows dropped.
    void OnSupprimeToutHSurveille();
    // An added record in a list without sort: counted when it lies in the
    // file and passes the browse filter; in memory mode, with the copy
    // done, appended as a list row. The file's position is kept.
    bool bCompteAjoutNonTrieHSurveille(int64_t llNumEnr);
    // Whether browse code (filter code, a browse procedure) or a background
    // step is under way: code may run an event loop (a dialog) in the middle
    // of a move, and a notice handled there would change the rows under it.
    bool bOccupeHSurveille() const { return m_bCodeEnCours != 0 || m_bDansTicArrierePlan != 0; }
    // The row of each record shown in memory mode, built once for the
    // notice being handled (its rows do not change meanwhile).
    void DebutNoticeHSurveille() { m_mapLigneParEnreg.clear(); m_bMapLigneParEnreg = false; }
    void FinNoticeHSurveille() { m_mapLigneParEnreg.clear(); m_bMapLigneParEnreg = false; }

private:
    // A launched background count started again (the file's position kept).
    void _RelanceComptageHSurveille();
    std::unordered_map<int64_t, long> m_mapLigneParEnreg;
    bool m_bMapLigneParEnreg = false;

public:
    // Rows kept outside the cache, the order of inserted rows, row edits (AccesDirectLignesSaved.cpp)
public:
    // After the table wrote the row's record (bNew: a new record): the
    // record stays where the user saw it until the browse restarts. A new
    // record entered in the virtual row takes that row in the cache.
    bool onTableEnregiste(int64_t llLigne, bool bNew);
    // Before the row's changes are written: the watch will ignore the notice
    // of the control's own write (announced when the write is saved).
    void onAvantTableEnregisteModif(int64_t llLigne);
    // The virtual row freed when there is one.
    void onDelLigneVirtuelle() {
        if (m_pstLigneVirtuelle) DelLigneVirtuelle();
    }
    // The entries of the order of inserted rows (tests and tools).
    int nGetNbOrdreSaisi() const { return static_cast<int>(m_lstOrdreSpecial.size()); }

    // The order of inserted rows on a single move from the cached row at
    // nIndice (the row moved from): the move must stop; the file was placed
    // by the order (true) or the normal move applies (false); the row's
    // record is an entry's own record; the backward move from slot 1 of a
    // two-row cache whose slot 1 is the only entry goes to the last record.
    bool _bDansTableSpecialeEnDehorsSiDeplace(int nIndice, bool bSuivant);
    bool _bPosDeplacementDansTableSpeciale(int nIndice, bool bSuivant);
    bool _bPosEstDansTableSpeciale(int nIndice);
    bool _bPosDernierSansElemReelFichierAvantScrollUP(int nIndice);
    // After a normal move from the record of hDepuis (-1: the move started
    // at an end of the file): a record held at another place by the order is
    // passed over (it is shown once); a record whose entry names hDepuis as
    // its neighbour on that side (or, from an end, no neighbour there) is
    // shown here and kept. False when the browse ends there.
    bool _bPasseEnregOrdreSaisi(bool bSuivant, int32_t hDepuis);
    // One direct move from the file's current record, then the passing over
    // above.
    bool _bDeplaceDirectOrdreSaisi(bool bSuivant, const wchar_t* pszRubrique, bool* pbNonLu, unsigned nOptions);
    // What the single moves consult first. 0: normal move, 1: the file was
    // placed, 2: the move stops.
    int _nRegleOrdreSaisi(int nIndice, bool bSuivant);
    // The same from the record of a position (0, 1 or 2), and one step from
    // the file's current record with the order applied (indexed access
    // walks so, and so reaches the rows as they are shown).
    // (bPlace false: only the answer, the file not moved.)
    int _nRegleOrdreSaisiPos(int32_t h, bool bSuivant, bool bPlace = true);
    bool _bPasOrdreSaisi(bool bSuivant);

    // Positioning on a row (options 1, 2 not from the focus row, 4 check
    // validity, 0x4000 no re-read, 0x8000 engine mode 3).
    bool _bRetourPosition(int nIndice, unsigned nOptions);
    bool bRetourPosition(int64_t llLigne);
    // Whether the file's current record is the row's (*pbEnregDisparu when
    // the row's record is gone).
    bool bLigneEstSurEnregNQCourant(int64_t llLigne, bool* pbEnregDisparu);
    // Gives the row the focus (options 1 reposition only, 2 even when it has
    // it, 8 with 1 the file not moved, 0x10 reread in mode 3, 0x100 adds 20).
    bool bDonneFocusLigne(int64_t llLigne, unsigned nOptions);

    // Indexed access to a row outside the cache: the row's record becomes
    // the out-of-cache row; the file's position is kept.
    bool bVaPositionHorsCachePourOpCrochet(int64_t llLigne);
    bool bEstLigneValideHorsCache(int64_t llLigne) const {
        return m_clHorsCache.bEstPos(llLigne) || m_clFocus.bEstPos(llLigne);
    }

    // The multiple selection (rows of the list: its extra first value is
    // not saved and shifts the others by one).
    bool bOnListeSelectPlus(int64_t llLigne, unsigned nOptions, CElemListe** ppclElem);
    void OnListeSelectMoins(int64_t llLigne);
    bool bIsPosSelectSaved(int64_t llLigne) const { return m_clSelection.bHavePos(llLigne); }
    // Rows after llDepuis moved by llOffset: the selection and the
    // out-of-cache row, and unless mode 2 the focus row.
    void ScrollPosSelectSaved(int64_t llOffset, int64_t llDepuis, int nMode);
    void ResyncPosSelectSaved();
    // A row deleted: its saved rows go, the rows after move up one; the
    // order of inserted rows forgets the record (called while the row still
    // names it).
    void _OnLigneSupprimeeSaved(int64_t llLigne);
    void _OnEnregSupprimeOrdreSaisi(int64_t llLigne);
    // A cached element's position replaced by a fresh save of the current one.
    void _UpdateHPosFromCurrent(int nIndice);
    // After the list resized its element records (from nAncien to nNouveau):
    // every element the access holds (cache, focus, out-of-cache row,
    // selection) resized through the list, each once.
    void onRedimentionneTableauElement(int nAncien, int nNouveau);

private:
    bool _bVaPositionHorsCacheInterne(int64_t llLigne);
    bool _bSetPosHorsCache_FromCurrentNQPos(int64_t llLigne);
    // A new element from the current record at a cache index (the position
    // given is the element's own).
    bool _xAddCurrentToCache(int nIndice, int32_t hPosition);
    // Whether two handles name the same record.
    bool _bMemeEnreg(int32_t hA, int32_t hB);
    bool _bMemeEnregCourant(int32_t h);
    // The record number of a position (0 or -1 when the engine gives none);
    // a fatal engine error is kept for the caller.
    int64_t _nNumEnrDePosition(int32_t h);
    // The newest entry of the order whose own record is the file's current
    // record (null: none).
    const STElemSaisi* _pstEntreeDuCourant();
    // The record shown next to a modified record when its neighbour row is
    // not held: from the row on the other side, one move, passing over the
    // modified record itself; a new handle or -1.
    int32_t _hVoisinCalcule(int64_t llAutre, bool bSuivant, int32_t hPropre);
    // The row announced by onAvantTableEnregisteModif (-1 none): the watch is
    // told to ignore its notice once the write succeeded (a failed write
    // leaves no announcement that would swallow someone else's change).
    int64_t m_llLigneAvantModif = -1;
    // Background count and memory mode (AccesDirectArrierePlan.cpp)
public:
    // The most records one step reads: one timer tick never overflows the
    // step nor holds the window longer than this many records take.
    static constexpr int32_t PAS_MAX_ARRIERE_PLAN = 100000;
    // The period of the list's background timer (milliseconds).
    static constexpr unsigned PERIODE_ARRIERE_PLAN = 10;
    // The next step from the step and the milliseconds it took: up to ten
    // times more below 25 ms, less above 50 ms, at least 1, at most
    // PAS_MAX_ARRIERE_PLAN (computed in 64 bits).
    static int32_t snAdapteNbEnregParPas(int64_t nPas, uint64_t nDuree);
    // The clock of the steps (milliseconds) and the maker of the list's
    // timer; tests put their own. Each answers the one replaced (null puts
    // the default back).
    using PFNHorlogeArrierePlan = uint64_t (*)();
    static PFNHorlogeArrierePlan s_SetHorlogeArrierePlan(PFNHorlogeArrierePlan pfn);
    using PFNCreeTimerArrierePlan = ISystemTimer* (*)();
    static PFNCreeTimerArrierePlan s_SetCreeTimerArrierePlan(PFNCreeTimerArrierePlan pfn);

    // Starts the count: the first screen's records counted at once, the
    // rest on the list's timer. False only for an error of another
    // severity than 1 met on the first record.
    bool _bCreeParcourtArrierePlan(unsigned nOptions, CXError* pclErreur);
    // The count goes on in the background from llNb rows counted.
    void _vLanceParcourtArrierePlan(int64_t llNb);
    // One step (the list's timer calls it): true while there is more.
    bool bOnReadElementBackground();
    bool _bOnReadElementBackground(int32_t nPas);
    bool _bOnReadElementBackgroundCSNQ8(int32_t nPas);
    bool _bOnReadElementBackgroundModeMemoire(int32_t nPas);
    bool _bOnReadElementBackgroundModeMemoireInterne(int32_t nPas);
    void _UpdateNbEnregALireParcourt(uint64_t nDebut);
    void _FinTimerPacourt();
    void _FinParcourtArrierePlan();
    void FinParcourtArrierePlanEd() { _FinParcourtArrierePlan(); }
    void _RAZParcourtArrierePlan();
    void ChangePositionParcourtArrierePlan(int32_t h);
    void _SauvePosNQPourParcourtArrierePlan();
    // Memory mode: the records copied into the list's rows, the first
    // screen at once and the rest in the background, up to the list's
    // maximum (10164 past it).
    bool _bRemplissagePourModeMemoire(unsigned nOptions, CXError* pclErreur);
    // The item to sort the copied rows by in memory (*psRubrique), when the
    // records come in another item's order (a database filter's).
    bool _bInitTriCommeNQ(CTString* psRubrique);
    CTString _GetNomRubParcourtNQPourChaineVide();
    static void _SetErrorTropEnregistrement(CXError* pclErreur, int64_t llMax);
    int32_t nGetNbEnregParPas() const { return m_nNbEnregParPas; }
    void SetNbEnregParPas(int32_t n) { m_nNbEnregParPas = n; }
    bool bParcourtArrierePlanLance() const { return m_bParcourtLance != 0; }
    void SetParcourtArrierePlanAutorise(bool b) { m_bParcourtArrierePlanAutorise = b ? 1 : 0; }
    int32_t hGetPosArrierePlan() const { return m_hPosArrierePlan; }
    // The list's timer (null when none runs): for the list and the tests.
    ISystemTimer* piGetTimerArrierePlan() const;
    // The timer's tick: one step, the list's count brought up to date
    // unless the caller recounts it itself; false when no step was made
    // (none running, or inside a step).
    bool _OnTicArrierePlan(bool bRecompteListe = true);

private:
    void _LanceTimerArrierePlan();
    void _StopTimerArrierePlan();
    // One record of the count (along the forced item of memory mode when
    // one is set): the next record along the item, the filters
    // applied here so that their answer is known (PAS_*).
    enum { PAS_FIN = 0, PAS_SUIVANT = 1, PAS_STOP = 2, PAS_ERREUR = 4, PAS_ABANDON = 8 };
    int _nPasArrierePlan(unsigned nOptions);
    // Takes the counting cursor back (it is then -1): false, the count
    // stopped and the cursor freed, when the engine cannot go back to it.
    bool _bReprendCurseurArrierePlan();
    // Ends a step on the filters' answer n (end of file, stop or error):
    // only the end fixes the row count; an error is shown on the list.
    void _FinPasArrierePlan(int n);
    // Appends the current record as a list row (memory mode): false when
    // it could not be added.
    bool _bAjouteLigneMemoire();
    void _RetireDerniereLigneMemoire();
public:
    // Memory mode: the saved positions the rows hold are freed (the access
    // ends; the rows stay as they are).
    void _LiberePositionsLignesMemoire();
    // The browse was bound again, reset or ended: a step under way stops.
    void _NouvelleGenerationArrierePlan() { ++m_nGenerationArrierePlan; }
    uint32_t nGetGenerationArrierePlan() const { return m_nGenerationArrierePlan; }
private:
    uint32_t m_nGenerationArrierePlan = 0;
    CXError m_clErreurArrierePlan{KLL_pstGetMyModuleInfo()};
    struct SupprimeTimerArrierePlan {
        void operator()(CTimerArrierePlan* p) const;
    };
    std::unique_ptr<CTimerArrierePlan, SupprimeTimerArrierePlan> m_pclTimerArrierePlan;
    // The item the memory-mode read walks (a database filter's), empty for
    // the sort item.
    CTString m_sRubForceeMemoire;
    int32_t m_bDansTicArrierePlan = 0;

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

// One saved position of the browsed file, given back exactly once
// Saved in the order of the browse item (CAccesDirect::hSauvePositionNQ).
// Restaure goes back with mode 4, which frees the handle in the engine
// whatever the outcome (the handle is forgotten before the call, so it is
// never freed a second time); Libere frees it without moving; the destructor
// restores what is still held, an engine that throws included (the failure
// is dropped: the guard may run while unwinding).
class CGardePositionNQ {
public:
    explicit CGardePositionNQ(CAccesDirect& cl) : m_cl(cl) {}
    // Takes over a handle saved by the caller (-1: none).
    CGardePositionNQ(CAccesDirect& cl, int32_t h) : m_cl(cl), m_h(h) {}
    ~CGardePositionNQ() {
        try {
            Restaure();
        } catch (...) {
        }
    }
    CGardePositionNQ(const CGardePositionNQ&) = delete;
    CGardePositionNQ& operator=(const CGardePositionNQ&) = delete;

    // Saves the current position (a held one is freed first); false when
    // none could be saved (no context, no file).
    bool bSauve(bool bNoItem = false) {
        Libere();
        if (m_cl.bAvecContexte()) m_h = m_cl.hSauvePositionNQ(bNoItem);
        return m_h != -1;
    }
    bool bExiste() const { return m_h != -1; }
    int32_t h() const { return m_h; }
    // Back on the position, the handle kept (mode 6).
    bool bRetourSansLiberer() {
        if (m_h == -1) return false;
        bool bEnDehors = false;
        const bool b = m_cl.bRetourPositionNQSansLiberer(m_h, &bEnDehors);
        m_cl.rclMoteur().bEffaceErreur();
        return b;
    }
    // Back on the position and the handle freed (mode 4); true when nothing
    // was held.
    bool bRestaure() {
        if (m_h == -1) return true;
        const int32_t h = m_h;
        m_h = -1;
        const bool b = m_cl.bRetourPositionNQEx(h, CMoteurNQ::RETOUR_4, 0);
        m_cl.rclMoteur().bEffaceErreur();
        return b;
    }
    void Restaure() { bRestaure(); }
    // Forgets the handle without any engine call: the control's window died
    // and its context may have gone with it (the handles go with the context).
    void Oublie() { m_h = -1; }
    // Frees the handle without moving the file.
    void Libere() {
        if (m_h == -1) return;
        const int32_t h = m_h;
        m_h = -1;
        m_cl.LiberePositionNQ(h);
    }

private:
    CAccesDirect& m_cl;
    int32_t m_h = -1;
};
