// Rows of a table bound to a data file: the virtual row of a browsed file
// (a row added or inserted and not written yet), deleting rows through the
// browse, writing the current row back to its record (the language's
// TableEnregistre, a cell left with the record-on-exit option), reading the
// record again before an edit, and the table's answers to the database
// watch. Every engine call goes through the control's context; engine
// failures become errors carrying the engine's own error.
#include <cwchar>
#include <cwctype>
#include <utility>
#include <vector>
#include <string>

#include "base/abi/INQContext.h"
#include "base/abi/IObjetEnumerateur.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/TientChamp.h"
#include "gui/controles/ChampImage.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/AccesDirectGeneralise.h"
#include "gui/table/DestRemplissageTable.h"
#include "gui/listes/ElemListe.h"
#include "gui/listes/HSurveille.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr int WRN_LIGNE_VIRTUELLE_SANS_POSITION = 10613;
constexpr int WRN_LIGNE_VIRTUELLE_EXISTE = 10614;
constexpr int ERR_SANS_CONTEXTE = 10039;
constexpr int ERR_LIGNE_ILLISIBLE = 10068;
constexpr int MSG_ECRITURE_SOURCE = 6000;
// Options of the engine calls made here.
constexpr uint64_t OPTION_ECRITURE = 64;
constexpr uint64_t OPTION_LECTURE_BLOCAGE = 16;

int nArg(int64_t n) { return n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : static_cast<int>(n)); }

// The engine's last error into a fresh error object; a code alone when the
// engine keeps no error object.
CXError clErreurMoteur(const CMoteurNQ& clMoteur) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    if (!clMoteur.bCopieDerniereErreur(&clErreur)) {
        const int nCode = clMoteur.nDerniereErreur();
        const std::wstring sTexte = clMoteur.sDerniereErreur();
        clErreur.RAZ();
        clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
        clErreur.SetUserErrorCode(static_cast<unsigned>(nCode));
        clErreur.AddUserMessageNoFormat(sTexte.empty() ? L"database engine error" : sTexte.c_str());
        clErreur.SetSystemErrorMessage(nCode, sTexte.c_str());
    }
    clMoteur.bEffaceErreur();
    return clErreur;
}

bool bMemeNom(const wchar_t* a, const wchar_t* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b)) return false;
    return *a == *b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Virtual rows of a browsed file

const wchar_t* CChampTable::pszNomPourMessage() {
    const wchar_t* psz = pszGetNomKL();
    return psz ? psz : L"";
}

bool CChampTable::_bParcoursAvecPositionsFichier() {
    CAccesDirect& clAcces = rclGetAccesDirect();
    return clAcces.bAvecFichier() && clAcces._eTypeFichier() != CMoteurNQ::TYPE_REQUETE;
}

long CChampTable::_vnCalculIndiceLigneApresAjoutFichier(int nAvertir) {
    if (m_llLigneVirtuelle >= 0) {
        if (nAvertir) LeveWarningExecChamp(PORTEE_WARNING_OBJET, WRN_LIGNE_VIRTUELLE_EXISTE, pszNomPourMessage());
        return -1;
    }
    if (!_bParcoursAvecPositionsFichier()) {
        if (nAvertir)
            LeveWarningExecChamp(PORTEE_WARNING_OBJET, WRN_LIGNE_VIRTUELLE_SANS_POSITION, pszNomPourMessage());
        return -1;
    }
    return CChampListe::llListeOccurrence();
}

int64_t CChampTable::_xnTableFichierAjoute(CTableauAnyLocal& tabValeurs, unsigned nOptions) {
    const long nLigne = _vnCalculIndiceLigneApresAjoutFichier(1);
    if (nLigne < 0) return -1;
    // Past the shown rows of a full display: the row before it is shown.
    if (bVivant() && nLigne > 0 && _bLigneEstApresLeDernierVisible(nLigne)) vMontreElement(nLigne - 1, 0);
    _LigneVirtuelleCree(tabValeurs, nLigne, 1, nOptions);
    rclGetAccesDirect().onNewLigneVirtuelle(nLigne);
    if (!(nOptions & AJOUT_FICHIER_SANS_SELECTION)) {
        ListeSelectNL(nLigne);
        SetLigneFocus(nLigne);
    }
    return nLigne;
}

int64_t CChampTable::_xnTableFichierInsere(CTableauAnyLocal& tabValeurs, int64_t nLigne, unsigned nOptions) {
    if (m_llLigneVirtuelle >= 0) return -1;
    // A browse without file positions cannot place the record it would
    // write: refused as an add is, rather than making a row whose typed
    // values a later save would drop.
    if (!_bParcoursAvecPositionsFichier()) {
        LeveWarningExecChamp(PORTEE_WARNING_OBJET, WRN_LIGNE_VIRTUELLE_SANS_POSITION, pszNomPourMessage());
        return -1;
    }
    if (nLigne < 0) nLigne = 0;
    const long nNombre = CChampListe::llListeOccurrence();
    if (nLigne >= nNombre) return _xnTableFichierAjoute(tabValeurs, nOptions);
    const long nFocus = nGetLigneFocus();
    if (vbLigneSaisieAuto(nFocus) && bIsSelected(nFocus)) ListeSelectMoinsNL(nFocus);
    // The selection below moves down with the rows.
    rclGetAccesDirect().ScrollPosSelectSaved(1, nLigne - 1, 2);
    _LigneVirtuelleCree(tabValeurs, nLigne, 1, nOptions);
    rclGetAccesDirect().onNewLigneVirtuelle(nLigne);
    // The new row is selected and becomes the current row.
    ListeSelectNL(static_cast<long>(nLigne));
    SetLigneFocus(static_cast<long>(nLigne));
    if (bVivant()) Invalidate(nullptr, 0);
    return nLigne;
}

bool CChampTable::_bEstNouvelleLignePourTableEnregistre(int64_t nLigne) {
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) {
        const STElemListe* pst = nLigne >= 0 ? pstGetValLigne(static_cast<long>(nLigne)) : nullptr;
        return !pst || pst->nPosFichier == -1;
    }
    return nLigne >= 0 && nLigne == m_llLigneVirtuelle;
}

void CChampTable::_LibereLigneVirtuelleFichier() {
    _LibereLigneVirtuelle();
    UpdateListeOccurrence(0);
}

// ---------------------------------------------------------------------------
// Deleting a row of a browsed file

bool CChampTable::_bTableFichierSupprimeLigne(int64_t nLigne, int nOption, CXError* pclErreur) {
    const bool bMemoire = eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE;
    if (bMemoire && _bEstNouvelleLignePourTableEnregistre(nLigne)) return _bTableMemoireSupprimeLigne(nLigne, nOption);
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (!clAcces.bAvecContexte()) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_SANS_CONTEXTE);
        return false;
    }
    if (!bMemoire && nLigne >= 0 && nLigne == m_llLigneVirtuelle) {
        _LibereLigneVirtuelleFichier();
        if (bVivant()) Invalidate(nullptr, 0);
        return true;
    }
    if (!bMemoire && !clAcces.bLigneInCache(nLigne)) {
        // Outside the cache the row must still name a record.
        CElemListe* pcl = clAcces._pclGetValLigne(nLigne, 0);
        if (!pcl || pcl->hGetPosition() == -1) {
            if (pclErreur) {
                pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_LIGNE_ILLISIBLE, nArg(nLigne + 1),
                                        pszNomPourMessage());
                pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
            }
            return false;
        }
        if (!clAcces.bRetourPosition(nLigne)) return false;
    }
    if (m_nColonneEnSaisie >= 0) m_nColonneEnSaisie = -1;
    STInfoSauveSelection stInfo;
    const bool bSauveSelection = !bMemoire && nOption != 1;
    if (bSauveSelection) _SauveInfoSelectionAvantSuppression(static_cast<long>(nLigne), &stInfo);
    bool bScrolle = false;
    bool bSupprime;
    {
        CMoteurNQ clMoteur(clAcces.piGetNQContext());
        CCrochetParcoursNQ clCrochet(clMoteur, piGetVM(), pclGetFenPrincipale());
        if (bMemoire) {
            const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
            bSupprime = pst && clAcces.bRetourPositionNQEx(pst->nPosFichier, CMoteurNQ::RETOUR_6, 0) &&
                        (nOption == 3 || clMoteur.bSupprime(clAcces._vpszGetNomFicParcourt()));
            if (!bSupprime && pclErreur) pclErreur->Copy(clErreurMoteur(clMoteur));
        } else {
            bSupprime = clAcces.bSupprimeEnreg(nLigne, nOption == 3, &bScrolle, pclErreur);
        }
    }
    if (!bSupprime) {
        if (bSauveSelection) _RestoreInfoSelectionApresSuppression(stInfo);
        return false;
    }
    if (bMemoire) return _bTableMemoireSupprimeLigne(nLigne, nOption);
    if (bScrolle && nGetPosPremierVisible() > 0) SetPosPremierVisible(nGetPosPremierVisible() - 1);
    UpdateListeOccurrence(0);
    if (bSauveSelection) _RestoreInfoSelectionApresSuppression(stInfo);
    m_pclTotaux->InvalideCalcul();
    if (bVivant()) Invalidate(nullptr, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Writing the current row back

const wchar_t* CChampTable::_pszRubriqueEcrite(CColonneDeTable* pclColonne, int64_t nLigne, int* pnIndice) {
    *pnIndice = -1;
    if (!pclColonne || !pclColonne->bLienNQ() || pclColonne->bLienNQComplexe()) return nullptr;
    const wchar_t* pszRubrique = pclColonne->pszGetRubriqueAffichage(nLigne);
    if (!pszRubrique || !*pszRubrique) return nullptr;
    const int n = pclColonne->nGetIndiceRubriqueAffichage(nLigne);
    *pnIndice = n >= 1 ? n : -1;
    return pszRubrique;
}

bool CChampTable::_bColonneImage(CColonneDeTable* pclColonne) {
    if (!pclColonne) return false;
    if (auto* pclAttribut = dynamic_cast<CAttributBase*>(pclColonne)) {
        CChamp* pclChamp = pclAttribut->pclGetChampAssocie();
        return dynamic_cast<CChampImage*>(pclChamp) != nullptr &&
               pclAttribut->nGetProprieteAssociee() == CAttributBase::PROP_VALEUR;
    }
    return pclColonne->nGetType() == CColonneDeTable::TYPE_IMAGE;
}

bool CChampTable::_bEcritValeurDansRubrique(INQContextExtended* piContexte, CColonneDeTable* pclColonne,
                                            int64_t nLigne, const CAny& clValeur) {
    int nIndice = -1;
    const wchar_t* pszRubrique = _pszRubriqueEcrite(pclColonne, nLigne, &nIndice);
    if (!pszRubrique) return false;
    CMoteurNQ clMoteur(piContexte);
    const wchar_t* pszFichier = rclGetAccesDirect()._vpszGetNomFicParcourt();
    if (!pszFichier || !*pszFichier) pszFichier = pszGetFichierParcouruTable();
    CRubriqueNQ clRubrique = clMoteur.Rubrique(pszFichier, pszRubrique);
    if (!clRubrique) {
        clMoteur.bEffaceErreur();
        return false;
    }
    CAny clEcrit(clValeur);
    // An enumerated item takes the member's value for the member's name.
    if (!clValeur.bIsNull()) {
        CDescriptionRubriqueNQ clDesc = clRubrique.Description();
        const auto tabMembres = clDesc ? clDesc.tabMembres() : std::vector<CDescriptionRubriqueNQ::STMembre>{};
        if (!tabMembres.empty()) {
            CTString sTexte;
            CChampListe::_sTexteDe(clValeur, &sTexte);
            for (const auto& st : tabMembres)
                if (bMemeNom(st.sNom.c_str(), sTexte.pszGet() ? sTexte.pszGet() : L"")) {
                    SetCAnyEntier(&clEcrit, static_cast<int32_t>(st.nValeur));
                    break;
                }
        }
    }
    const bool bNull = clValeur.bIsNull() || pclColonne->bEstVideEtNull(clValeur);
    bool b = bNull ? true : clRubrique.bEcrit(clEcrit, nIndice);
    if (bNull) b = clRubrique.bMarqueNull(nIndice);
    clMoteur.bEffaceErreur();
    return b;
}

void CChampTable::_vLigneVersBufferNQ(INQContextExtended* piContexte, int64_t nLigne, bool bNouveau) {
    STCellData* pData = pGetDataLigne(nLigne);
    if (!pData) return;
    const int nCellules = s_nGetNbCellules(pData);
    for (int i = 0; i < nGetNbColonneEtAttribut() && i < nCellules; ++i) {
        CColonneDeTable* pclColonne = pclGetColonneByCreateOrder(i);
        int nIndice = -1;
        const wchar_t* pszRubrique = _pszRubriqueEcrite(pclColonne, nLigne, &nIndice);
        if (!pszRubrique) continue;
        if (_bColonneImage(pclColonne)) {
            // An image only for a new record, and only when no other
            // column shows the same item.
            if (!bNouveau) continue;
            bool bAutre = false;
            for (int j = 0; j < nGetNbColonneEtAttribut() && !bAutre; ++j) {
                CColonneDeTable* pclAutre = pclGetColonneByCreateOrder(j);
                int nAutre = -1;
                const wchar_t* psz = j == i ? nullptr : _pszRubriqueEcrite(pclAutre, nLigne, &nAutre);
                bAutre = psz && !_bColonneImage(pclAutre) && bMemeNom(psz, pszRubrique) && nAutre == nIndice;
            }
            if (bAutre) continue;
        }
        _bEcritValeurDansRubrique(piContexte, pclColonne, nLigne, vrclGetCellValueConstFromPData(pData, i));
    }
}

bool CChampTable::_xTableEnregistreAjoute(INQContextExtended* piContexte, int64_t nLigne, int nOption) {
    CMoteurNQ clMoteur(piContexte);
    CAccesDirect& clAcces = rclGetAccesDirect();
    const wchar_t* pszFichier = clAcces._vpszGetNomFicParcourt();
    const bool bEtaitVide = clAcces.nEvalueTaille() == 0;
    bool bAjoute;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    {
        CCrochetParcoursNQ clCrochet(clMoteur, piGetVM(), pclGetFenPrincipale());
        bAjoute = piContexte->vbHAjoute(pszFichier ? pszFichier : L"", OPTION_ECRITURE);
        if (!bAjoute) clErreur.Copy(clErreurMoteur(clMoteur));
    }
    if (!bAjoute) {
        // The virtual row is dropped before the error is raised: the
        // table never shows a row that no record holds.
        if (nOption) {
            CCrochetParcoursNQ clCrochet(clMoteur, piGetVM(), pclGetFenPrincipale());
            if (eGetModeAccesDonnees() != TAD_FICHIER_MEMOIRE) _LibereLigneVirtuelleFichier();
            DonneFocusElement(-1, 0);
            if (bVivant()) Invalidate(nullptr, 0);
        }
        throw clErreur;
    }
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) {
        STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
        if (pst) {
            uint32_t h = CMoteurNQ::POSITION_AUCUNE;
            if (clMoteur.bSauvePosition(pszFichier, &h) && h != CMoteurNQ::POSITION_AUCUNE)
                pst->nPosFichier = static_cast<int32_t>(h);
            clMoteur.bEffaceErreur();
        }
        return true;
    }
    if (bEtaitVide) clAcces.InvalideNbEnregTotal();
    const bool bSelection = bIsSelected(static_cast<long>(nLigne));
    clAcces.onTableEnregiste(nLigne, true);
    // The row is the record's now: the table's own virtual row goes.
    _LibereLigneVirtuelle();
    UpdateListeOccurrence(0);
    if (bSelection) ListeSelectNL(static_cast<long>(nLigne));
    if (clAcces.bLigneInCache(nLigne)) {
        SetLigneFocus(static_cast<long>(nLigne));
        if (bVivant()) InvalidateElement(static_cast<long>(nLigne), 0);
    }
    return true;
}

bool CChampTable::_xTableEnregistreModifie(INQContextExtended* piContexte, int64_t nLigne) {
    if (vbLigneSaisieAuto(static_cast<long>(nLigne))) return false;
    CMoteurNQ clMoteur(piContexte);
    CAccesDirect& clAcces = rclGetAccesDirect();
    const wchar_t* pszFichier = clAcces._vpszGetNomFicParcourt();
    const bool bMemoire = eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE;
    if (!bMemoire) clAcces.onAvantTableEnregisteModif(nLigne);
    bool bModifie;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    {
        CCrochetParcoursNQ clCrochet(clMoteur, piGetVM(), pclGetFenPrincipale());
        bModifie = piContexte->vbHModifie(pszFichier ? pszFichier : L"", 0, OPTION_ECRITURE);
        if (!bModifie) clErreur.Copy(clErreurMoteur(clMoteur));
    }
    if (!bModifie) throw clErreur;
    // The modify ended the lock taken when the edit began.
    m_llEnregBloqueSaisie = 0;
    if (!bMemoire) {
        clAcces.onTableEnregiste(nLigne, false);
        return true;
    }
    STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
    uint32_t h = CMoteurNQ::POSITION_AUCUNE;
    if (pst && clMoteur.bSauvePosition(pszFichier, &h) && h != CMoteurNQ::POSITION_AUCUNE) {
        if (pst->nPosFichier != -1) clMoteur.bLiberePosition(static_cast<uint32_t>(pst->nPosFichier));
        pst->nPosFichier = static_cast<int32_t>(h);
    }
    clMoteur.bEffaceErreur();
    return true;
}

bool CChampTable::_bCreeObjetMosaPourLigne(int64_t nLigne, CXError* pclErreur) {
    return m_pclDestTable && rclGetAccesDirect().bAjouteElementMosaPourLigne(m_pclDestTable.get(), nLigne, pclErreur);
}

int64_t CChampTable::_xTableEnregistreMosa(int64_t nLigne, IObjetBase* piObjet) {
    CXError clErreur(KLL_pstGetMyModuleInfo());
    CAccesDirect& clAcces = rclGetAccesDirect();
    // Rows that keep no object have nothing to write to (and a new one
    // made at each save would never be found again).
    if (!clAcces.bObjetMosaSauveParLigne()) return 0;
    int64_t hPosition = -1;
    const bool bLigne = bGetPosMosaElement(static_cast<long>(nLigne), &hPosition);
    if (bLigne && (hPosition == -1 || hPosition == 0) && m_pclDestTable && clAcces.bEstInit()) {
        if (piObjet) {
            // The object given becomes the row's.
            const int64_t h = CAccesDirectGeneralise::hSauvePositionMosa(nullptr, piObjet);
            if (!m_pclDestTable->vbSetPosMosaSurElement(nLigne, h)) CAccesDirectGeneralise::LiberePositionMosa(h);
        } else if (m_pclDestTable->vnGetActionAutoriseeSource(nLigne) & 2) {
            // A row that has no object yet: its first save creates one in
            // the source, written from the row, which the row then keeps.
            if (_bCreeObjetMosaPourLigne(nLigne, &clErreur)) return 1;
            if (!clErreur.bEstErreur())
                clErreur.SetUserErrorMessage(KLL_pstGetMyModuleInfo(), 0, L"the source did not take the new element");
            clErreur.AddUserMessageFirst(KLL_pstGetMyModuleInfo(), MSG_ECRITURE_SOURCE, nArg(nLigne + 1),
                                         pszNomPourMessage());
            throw clErreur;
        } else {
            return 0;
        }
    } else if (bLigne && piObjet) {
        // Another object given: the row keeps it instead.
        const int64_t h = CAccesDirectGeneralise::hSauvePositionMosa(nullptr, piObjet);
        if (!m_pclDestTable || !m_pclDestTable->vbSetPosMosaSurElement(nLigne, h))
            CAccesDirectGeneralise::LiberePositionMosa(h);
    }
    if (bEcritLigneDansSourceMosa(nLigne, &clErreur)) return 1;
    // Nothing to write (no element kept, no bound column) is no failure.
    if (!clErreur.bEstErreur()) return 0;
    clErreur.AddUserMessageFirst(KLL_pstGetMyModuleInfo(), MSG_ECRITURE_SOURCE, nArg(nLigne + 1),
                                 pszNomPourMessage());
    throw clErreur;
}

int64_t CChampTable::_xTableEnregistre(int nOption, IObjetBase* piObjet) {
    return _xTableEnregistreLigne(nGetLigneFocus(), nOption, piObjet);
}

bool CChampTable::_bEcritLigneFichierEnSortie(int64_t nLigne) {
    CTientChamp clTient(this);
    try {
        _xTableEnregistreLigne(nLigne, 0, nullptr);
    } catch (CXError& clErreur) {
        // The row keeps its changes (and the virtual row its values): the
        // user sees why, and leaving it again writes it again.
        if (!clTient.bMort() && bVivant()) vShowRuntimeErrorUser(&clErreur);
        return false;
    }
    return !clTient.bMort();
}

int64_t CChampTable::_xTableEnregistreLigne(int64_t nLigne, int nOption, IObjetBase* piObjet) {
    if (nLigne < 0) return -1;
    if (bAccesMosa()) return _xTableEnregistreMosa(nLigne, piObjet);
    const ETypeAccessDonnees eMode = eGetModeAccesDonnees();
    if (eMode == TAD_MEMOIRE) return 0;
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (!clAcces.bAvecContexte()) return 0;
    // Without file positions no virtual row is ever made (adds and inserts
    // are refused): nothing to write.
    if (eMode == TAD_ACCES_DIRECT && !_bParcoursAvecPositionsFichier())
        return nLigne == m_llLigneVirtuelle ? -1 : nLigne;
    INQContextExtended* piContexte = clAcces.piGetNQContext();
    bool bNouveau;
    if (eMode == TAD_FICHIER_MEMOIRE) {
        bNouveau = _bEstNouvelleLignePourTableEnregistre(nLigne);
        if (!bNouveau) {
            const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
            if (!pst || !clAcces.bRetourPositionNQEx(pst->nPosFichier, CMoteurNQ::RETOUR_6, 0)) return 0;
        }
    } else {
        bNouveau = nLigne == m_llLigneVirtuelle;
        if (!bNouveau && !clAcces.bRetourPosition(nLigne)) return 0;
    }
    CTientChamp clTient(this);
    // A new record starts from the items' default values: the buffer still
    // holds the record read last, whose values the items that no column
    // shows would otherwise take.
    if (bNouveau) {
        const wchar_t* pszFichier = clAcces._vpszGetNomFicParcourt();
        piContexte->vbHRAZ(pszFichier ? pszFichier : L"");
    }
    _vLigneVersBufferNQ(piContexte, nLigne, bNouveau);
    const bool bEcrit = bNouveau ? _xTableEnregistreAjoute(piContexte, nLigne, nOption)
                                 : _xTableEnregistreModifie(piContexte, nLigne);
    if (!bEcrit) return 0;
    if (m_pclTotaux) m_pclTotaux->InvalideCalcul();
    if (vbInPCodeAffichageDeLigne()) return 1;
    // The row's display code may close the window: the write stops there.
    const bool b = _vbExecutePCodeAffichage(nLigne, 0u);
    if (clTient.bMort() || !bVivant()) return 0;
    return b ? 1 : 0;
}

bool CChampTable::xTableEnregistre(bool bOption, CXError* pclErreur) {
    if (!pclErreur) return _xTableEnregistre(bOption ? 1 : 0, nullptr) > 0;
    try {
        return _xTableEnregistre(bOption ? 1 : 0, nullptr) > 0;
    } catch (CXError& cl) {
        pclErreur->Copy(cl);
        return false;
    }
}

void CChampTable::_CopieValeurCelluleVersFichier(int64_t nLigne, int nCol) {
    if (!m_bSauveLigneSurSortie || nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return;
    if (nLigne < 0 || nLigne == m_llLigneVirtuelle || vbLigneSaisieAuto(static_cast<long>(nLigne))) return;
    if (eGetModeAccesDonnees() == TAD_MEMOIRE || bAccesMosa()) return;
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (!clAcces.bAvecContexte()) return;
    const CAny* pclValeur = pclGetCellValueConst(nCol, nLigne, false);
    if (!pclValeur) return;
    _bEcritValeurDansRubrique(clAcces.piGetNQContext(), pclGetColonneByCreateOrder(nCol), nLigne, *pclValeur);
}

bool CChampTable::_bRelitEnregAvantSaisie() {
    const ETypeAccessDonnees eMode = eGetModeAccesDonnees();
    if (eMode == TAD_MEMOIRE || bAccesMosa()) return true;
    const int64_t nLigne = nGetLigneFocus();
    if (nLigne < 0 || nLigne == m_llLigneVirtuelle || vbLigneSaisieAuto(static_cast<long>(nLigne))) return true;
    if (eMode == TAD_FICHIER_MEMOIRE && _bEstNouvelleLignePourTableEnregistre(nLigne)) return true;
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (!clAcces.bAvecContexte()) return true;
    if (eMode == TAD_ACCES_DIRECT && !clAcces.bRelitLigne(nLigne, 0)) return false;
    if (!m_bNQBloqueEnSaisie) return true;
    if (eMode == TAD_ACCES_DIRECT && !clAcces.bRetourPosition(nLigne)) return false;
    if (eMode == TAD_FICHIER_MEMOIRE) {
        // The row's own record is the one locked.
        const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
        if (!pst || !clAcces.bRetourPositionNQEx(pst->nPosFichier, CMoteurNQ::RETOUR_6, 0)) return false;
    }
    CMoteurNQ clMoteur(clAcces.piGetNQContext());
    bool b;
    {
        CCrochetParcoursNQ clCrochet(clMoteur, piGetVM(), pclGetFenPrincipale());
        const wchar_t* pszFichier = clAcces._vpszGetNomFicParcourt();
        b = clAcces.piGetNQContext()->vbHLit(pszFichier ? pszFichier : L"", 0, OPTION_LECTURE_BLOCAGE);
        if (!b) {
            m_sDerniereErreurRelecture = clMoteur.sDerniereErreur();
            clMoteur.bEffaceErreur();
        } else {
            // Kept until the row is written or left unwritten.
            _LibereBlocageSaisie();
            const int64_t llEnreg = clMoteur.nNumEnr(pszFichier ? pszFichier : L"");
            if (llEnreg > 0) {
                m_llEnregBloqueSaisie = llEnreg;
                m_sFichierBloqueSaisie = pszFichier ? pszFichier : L"";
            }
        }
    }
    return b;
}

void CChampTable::_LibereBlocageSaisie() {
    const int64_t llEnreg = std::exchange(m_llEnregBloqueSaisie, 0);
    if (llEnreg <= 0) return;
    CAccesDirect& clAcces = rclGetAccesDirect();
    INQContextExtended* pi = clAcces.bAvecContexte() ? clAcces.piGetNQContext() : nullptr;
    if (!pi) return;
    CMoteurNQ clMoteur(pi);
    pi->vbHDebloque(m_sFichierBloqueSaisie.c_str(), llEnreg);
    clMoteur.bEffaceErreur();
}

void CChampTable::vRepositionneNQLigneCourante() {
    const ETypeAccessDonnees eMode = eGetModeAccesDonnees();
    if (eMode == TAD_MEMOIRE || bAccesMosa()) return;
    if (eMode == TAD_ACCES_DIRECT && !_bParcoursAvecPositionsFichier()) return;
    const int64_t nLigne = nGetLigneFocus();
    if (nLigne < 0 || nLigne == m_llLigneVirtuelle || vbLigneSaisieAuto(static_cast<long>(nLigne))) return;
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (eMode == TAD_FICHIER_MEMOIRE) {
        const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
        if (pst && pst->nPosFichier != -1) clAcces.bRetourPositionNQEx(pst->nPosFichier, CMoteurNQ::RETOUR_6, 0);
        return;
    }
    clAcces.bRetourPosition(nLigne);
}

// ---------------------------------------------------------------------------
// The database watch

void CChampTable::vonEventHSurveille_Modif(int64_t llLigne) {
    // The row being edited keeps what the user typed.
    if (m_nColonneEnSaisie >= 0 && llLigne == nGetLigneFocus()) return;
    CChampListe::vonEventHSurveille_Modif(llLigne);
}

void CChampTable::vonEventHSurveille_Suppr(int64_t llLigne) {
    if (rclGetAccesDirect().bModeMemoire() || !bAccesDirect()) {
        CChampListe::vonEventHSurveille_Suppr(llLigne);
        return;
    }
    // Already deleted by the other client: only the row goes.
    CXError clErreur(KLL_pstGetMyModuleInfo());
    _bTableFichierSupprimeLigne(llLigne, 3, &clErreur);
}

void CChampTable::vonEventHSurveille_Ajout(STInfoPosAjout& stInfo) {
    CAccesDirect& clAcces = rclGetAccesDirect();
    auto LiberePosition = [&] {
        if (stInfo.hPos != -1) clAcces.rclMoteur().bLiberePosition(static_cast<uint32_t>(stInfo.hPos));
        stInfo.hPos = -1;
    };
    if (CChampListe::llListeOccurrence() == 0 && m_llLigneVirtuelle < 0) {
        // An empty table reads its file again rather than inserting.
        LiberePosition();
        CTientChamp clTient(this);
        _bRazParcourtPositionnement(1);
        return;
    }
    if (bAccesDirect() && !clAcces.bModeMemoire() && !clAcces.bCacheSansEnreg()) {
        // Outside the rows held the record is only counted; above them the
        // shown records keep their place on screen.
        const int64_t llPremier = clAcces.llGetPremierCache();
        const int64_t llFin = llPremier + clAcces.nGetNbCache();
        if (stInfo.llLigne < llPremier || stInfo.llLigne > llFin) {
            LiberePosition();
            clAcces.MajOccurrenceOnAjoutHsurveille();
            if (stInfo.llLigne < llPremier) {
                if (m_llLigneVirtuelle >= 0) {
                    vonEventHSurveille_AjoutAvantLignes();
                } else {
                    const long nPremierAvant = nGetPosPremierVisible();
                    // Every row from the new one on moves down one.
                    clAcces.ScrollPosSelectSaved(1, stInfo.llLigne - 1, 0);
                    clAcces.SetValeurPremierCache(llPremier + 1);
                    _DecaleLignesMontrees(nPremierAvant);
                }
            }
            UpdateListeOccurrence(0);
            if (bVivant()) Invalidate(nullptr, 0);
            return;
        }
    }
    CChampListe::vonEventHSurveille_Ajout(stInfo);
}

void CChampTable::vonEventHSurveille_AjoutAvantLignes() {
    const long nPremierAvant = nGetPosPremierVisible();
    CChampListe::vonEventHSurveille_AjoutAvantLignes();
    if (bAccesDirect()) _DecaleLignesMontrees(nPremierAvant);
}

void CChampTable::_DecaleLignesMontrees(long nPremierAvant) {
    // The records shown stay on screen: the first shown row, the current
    // row and the virtual row move down with them.
    SetPosPremierVisible(nPremierAvant + 1);
    const long nFocus = nGetLigneFocus();
    if (nFocus >= nPremierAvant) SetLigneFocus(nFocus + 1);
    if (m_llLigneVirtuelle >= nPremierAvant) ++m_llLigneVirtuelle;
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Rows re-read from the browse

void CChampTable::vListeModifieDataFromAccesDirect(long nLigne, void* pData) {
    // The filter's saved copy of the row points at the data being replaced:
    // found before, given the new data after.
    const int64_t nSauve = _nFiltreUser_OnAvantModifLigneSauve(nLigne);
    if (nLigne >= 0 && nLigne < static_cast<long>(m_tabElem.size())) _vonPreModifContenuLigne(nLigne, -1, 0);
    CChampListe::vListeModifieDataFromAccesDirect(nLigne, pData);
    if (nSauve >= 0) _FiltreUser_OnApresModifLigneSauve(nLigne, nSauve);
    _MAJCalculAutoDansRuptureApresModifCol(nLigne, -1);
}

// ---------------------------------------------------------------------------
// Columns on items that have no text form

namespace {
// Engine item types whose values are bytes: a binary memo, an image memo,
// binary data.
bool bTypeSansTexte(int nType) { return nType == 16 || nType == 18 || nType == 23; }
}  // namespace

void CChampTable::_InterditSaisieDansColNQNonConvertibleEnTexte() {
    if (eGetModeAccesDonnees() == TAD_MEMOIRE) return;
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (!clAcces.bAvecContexte() || !clAcces.piGetNQContext()) return;
    const wchar_t* pszFichier = clAcces._vpszGetNomFicParcourt();
    if (!pszFichier || !*pszFichier) pszFichier = pszGetFichierParcouruTable();
    if (!pszFichier || !*pszFichier) return;
    CMoteurNQ clMoteur(clAcces.piGetNQContext());
    for (CColonneDeTable* pclColonne : m_tabColonnes) {
        if (!pclColonne || _bColonneImage(pclColonne)) continue;
        int nIndice = -1;
        const wchar_t* pszRubrique = _pszRubriqueEcrite(pclColonne, -1, &nIndice);
        if (!pszRubrique) continue;
        CDescriptionRubriqueNQ clDesc = clMoteur.DescriptionRubrique(pszFichier, pszRubrique);
        if (!clDesc || !clDesc.tabMembres().empty() || !bTypeSansTexte(clDesc.nType())) continue;
        pclColonne->SetEtatCol(CFenCommun::FEN_LECTURE_SEULE);
        pclColonne->SetSaisissable(false);
    }
    clMoteur.bEffaceErreur();
}
