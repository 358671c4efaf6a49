// The edit control's side of assisted input: completion from the linked key
// item, the input history's and the programmed list's use of the manager,
// and the control's answers to it. The manager and its view-controller are
// made by the list area (SaisieAssisteeSurChamp.h).
#include <QWidget>
#include <cwchar>
#include <cwctype>

#include "base/objects/Tenue.h"
#include "base/text/STRLocale.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/lien/LienNQ.h"
#include "gui/menu/Menu.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/ComboDeSaisie.h"
#include "gui/saisie/SaisieAssisteeSurChamp.h"
#include "gui/saisie/TableSaisie.h"
#include "gui/saisie/TexteValeur.h"

// Null means that no manager can be made: pclGetOrCreateSaisieAssistee then returns null, and the
// operations below have to accept that.
CSaisieAssisteeSurChamp::PFNCree CSaisieAssisteeSurChamp::s_pfnCree = nullptr;

// The new view-controller gets its reference before the old one loses its own, so an object kept
// alive only through the old one survives the swap. Passing the current one changes no count, and
// null just drops it.
void CSaisieAssisteeSurChamp::SetVueControleur(IVueControleurSaisieAssisteeSurChamp* pi) {
    if (pi == m_piVueControleur) return;
    if (pi) pi->vAddRef();
    if (m_piVueControleur) m_piVueControleur->vRelease();
    m_piVueControleur = pi;
}

namespace {
namespace saisie_assistee {

// The history's persistent value under the control's configuration key.
constexpr const wchar_t* PERSIST_HISTORIQUE = L"ListeHistoriqueSaisie";
// The longest text a completion keeps.
constexpr int LONGUEUR_MAX_COMPLETION = 4096;
// Case and accents ignored.
constexpr unsigned COMPARE_SANS_CASSE_NI_ACCENT = 0x10000003u;
// Text masks of file names and directories.
constexpr int MASQUE_FICHIER_COMPLET = 10;
constexpr int MASQUE_FICHIER_SANS_REP = 16;
constexpr int MASQUE_REPERTOIRE = 65;
// The history menu: remove this entry (caption 9930), empty the history
// (caption 4486, image 6845).
constexpr unsigned TXT_SUPPRIMER_LIGNE = 9930;
// This number and CMD_VIDER_HISTORIQUE come back in vbGestionMenuCtxAuto when an option is chosen,
// so the menu and that method have to share the constants.
constexpr int CMD_SUPPRIMER_LIGNE = 32213;
constexpr unsigned TXT_VIDER_HISTORIQUE = 4486;
constexpr int CMD_VIDER_HISTORIQUE = 31927;
constexpr int IMG_VIDER_HISTORIQUE = 6845;

}  // namespace saisie_assistee
}  // namespace

namespace sas = saisie_assistee;
using CTientChamp = CTenue<CChamp>;

// ---------------------------------------------------------------------------
// The manager

CSaisieAssisteeSurChamp* CSaisie::pclGetOrCreateSaisieAssistee() {
    // While no factory is set the result is null, and the next call tries again. A manager made
    // here is marked as owned, which is what lets _LibereSaisieAssistee delete it.
    if (!m_pclSaisieAssistee && CSaisieAssisteeSurChamp::s_pfnCree) {
        m_pclSaisieAssistee = CSaisieAssisteeSurChamp::s_pfnCree(*this);
        m_bPossedeSaisieAssistee = 1;
    }
    return m_pclSaisieAssistee;
}

// Asks without creating anything: null until a manager has been made or installed, which the
// callers take as nobody to notify.
IVueControleurSaisieAssisteeSurChamp* CSaisie::piGetVueControleurSaisieAssistee() const {
    return m_pclSaisieAssistee ? m_pclSaisieAssistee->piGetVueControleur() : nullptr;
}

// An installed manager is borrowed: the flag at 0 keeps _LibereSaisieAssistee from deleting it.
// The comparison keeps the current manager from being deleted just before it is stored again.
void CSaisie::SetGestSaisieAssistee(CSaisieAssisteeSurChamp* pcl) {
    if (pcl != m_pclSaisieAssistee) _LibereSaisieAssistee();
    m_pclSaisieAssistee = pcl;
    m_bPossedeSaisieAssistee = 0;
}

// The member is emptied before the delete, so code reached from the manager's destructor finds no
// manager rather than one half destroyed.
void CSaisie::_LibereSaisieAssistee() {
    CSaisieAssisteeSurChamp* pcl = m_pclSaisieAssistee;
    m_pclSaisieAssistee = nullptr;
    if (pcl && m_bPossedeSaisieAssistee) delete pcl;
}

// The setting (Config) is kept apart from the working state (Active), which _bInitSaisieAssistee
// may drop to 0. Setting the same value again returns early and does not revive Active: after such
// a drop, it takes a 0 and then a 1. The context is forgotten so that the link is checked afresh.
void CSaisie::SetSaisieAssistee(int b) {
    const int32_t n = b ? 1 : 0;
    if (m_bSaisieAssisteeConfig == n) return;
    m_bSaisieAssisteeConfig = n;
    m_bSaisieAssisteeActive = n;
    m_piContexteSaisieAssistee = nullptr;
}

// ---------------------------------------------------------------------------
// Completion from the linked key item

bool CSaisie::_bInitSaisieAssistee() {
    // The outcome is remembered both ways: success by the stored context, refusal by Active at 0.
    // The link is therefore examined once, and not at each key typed.
    if (!m_bSaisieAssisteeActive) return false;
    if (m_piContexteSaisieAssistee) return true;
    CLienNQ* pclLien = vpclGetLienNQ();
    INQContextExtended* piContexte = nullptr;
    // Completion needs a primary link with an item name, a data context, no first secondary link,
    // and an item that is a key. The tests run in that order, so the context is not asked for when
    // there is no item.
    bool bPeut = pclLien && pclLien->stGetPrimaire().m_sRubrique.nTaille() > 0;
    if (bPeut) piContexte = vpclGetNQContext();
    bPeut = bPeut && piContexte && pclLien->stGetSecondaire1().m_sRubrique.nTaille() == 0 &&
            pclLien->bVersRubriqueCle(piContexte, piGetVM());
    if (!bPeut) {
        m_bSaisieAssisteeActive = 0;
        m_piContexteSaisieAssistee = nullptr;
        return false;
    }
    m_piContexteSaisieAssistee = piContexte;
    return true;
}

// Runs after the user changed the text. The history and the view-controller come first, then the
// typed text is brought up to date for the completion, which needs a usable key link or a
// magnifier edit.
void CSaisie::_GestionSaisieAssisteonModifUser() {
    // Text put back by persistence is not typing: it must neither open suggestions nor count as
    // typed text.
    if (bRestaurationPersistanceEnCours()) return;
    CTString sTexte;
    GetTextAffiche(&sTexte);
    const wchar_t* pszTexte = sTexte.pszGet() ? sTexte.pszGet() : L"";
    // Done before the view-controller is asked for, because this call may create the manager that
    // holds it.
    if (vbFaaSauveSaisieDansListe()) _RestaureHistoriqueSaisie();
    if (IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee()) {
        STInfoModifUtilisateur stInfo;
        stInfo.pclSaisieAssistee = m_pclSaisieAssistee;
        stInfo.pszTexte = pszTexte;
        // The notification can run code that ends the control. It is held during the call so that
        // bVivant can still be asked, and nothing more is touched if it is gone.
        CTientChamp clTient(this);
        pi->vbOnModifUtilisateur(stInfo);
        if (!bVivant()) return;
    }
    if (!_bInitSaisieAssistee() && !_bEstSaisieLoupe()) return;
    // Characters deleted: the typed text follows the text shown.
    const bool bRaccourci = m_sTexteSaisieAssistee.nTaille() > 0 && sTexte.nTaille() < m_sTexteSaisieAssistee.nTaille();
    // The shown text is passed as both before and after, so its characters are taken over while
    // the letter case already typed is kept. This rewrites m_sTexteSaisieAssistee, so the
    // shortening had to be measured earlier.
    _UpdateSaisieUtilisateur(pszTexte, pszTexte, 1);
    if (bRaccourci) _SaisieAssistee_RestaureTexteReelSaisie();
}

// Rebuilds the typed text: the old text up to the caret, then the characters of pszAvant up to the
// shorter of the two lengths. Example: "du" was typed and completed to "DUPONT", then "p" replaces
// the selection, so "DUp" is shown. With the caret at 0, D and U match the old letters and stay
// "du", p has no old letter, and the result is "dup".
void CSaisie::s_UpdateSaisieUtilisateur(CTString* psTape, int* pnPosCurseur, const wchar_t* pszAvant,
                                        const wchar_t* pszApres, int bGardeCasse) {
    if (!pszAvant) pszAvant = L"";
    if (!pszApres) pszApres = L"";
    const std::wstring sAncien(psTape->pszGet() ? psTape->pszGet() : L"");
    const int nAncien = static_cast<int>(sAncien.size());
    const int nCourt = static_cast<int>(std::min(std::wcslen(pszAvant), std::wcslen(pszApres)));
    int c = *pnPosCurseur;
    // A caret past the old text falls on its last character. With an empty old text this gives -1,
    // which the test against 0 below brings back to 0.
    if (nAncien < c) c = nAncien - 1;
    // After a deletion the shorter text bounds the caret: old "dupo", shown "dup" and caret 4 give
    // 3, so the prefix "dup" is the whole result.
    if (nCourt < c) c = nCourt;
    if (c < 0) c = 0;
    *pnPosCurseur = c;
    std::wstring s = sAncien.substr(0, static_cast<size_t>(std::min(c, nAncien)));
    for (int i = c; i < nCourt; ++i) {
        wchar_t ch = pszAvant[i];
        // The user's own letter case survives the completion.
        if (bGardeCasse && pszAvant[i] == pszApres[i] && i < nAncien &&
            std::towupper(static_cast<wint_t>(sAncien[static_cast<size_t>(i)])) ==
                std::towupper(static_cast<wint_t>(ch)))
            ch = sAncien[static_cast<size_t>(i)];
        s += ch;
    }
    psTape->Set(s.c_str());
}

// Applies the static rule to the control's own typed text and stores the caret as that rule
// bounded it.
void CSaisie::_UpdateSaisieUtilisateur(const wchar_t* pszAvant, const wchar_t* pszApres, int bGardeCasse) {
    int nPos = m_nPosCurseurSaisieAssistee;
    s_UpdateSaisieUtilisateur(&m_sTexteSaisieAssistee, &nPos, pszAvant, pszApres, bGardeCasse);
    m_nPosCurseurSaisieAssistee = nPos;
}

// Puts the typed text back in place of what is shown, with the user's own letter case. With
// nothing typed it leaves the display alone instead of blanking it.
void CSaisie::_SaisieAssistee_RestaureTexteReelSaisie() {
    if (m_sTexteSaisieAssistee.nTaille() == 0) return;
    unsigned nDebut = 0, nFin = 0;
    // The selection is read first because setting the text can move the caret.
    GetSelection(&nDebut, &nFin);
    SetTextAffiche(m_sTexteSaisieAssistee.pszGet(), 1);
    ChangeSelection(nDebut, nFin, 1);
}

// Returns 0 when a value is found and -1 otherwise. clValeur goes in with the typed text, and the
// caller reads the found value from it. A search that finds nothing also shows the typed text
// again; an empty text returns -1 without touching the display.
int CSaisie::_nRechercheValeurDirect(const wchar_t* pszTexte, CAny& clValeur) {
    if (!pszTexte || !*pszTexte) return -1;
    if (_bEstSaisieLoupe()) {
        texte_valeur::SetTexte(&clValeur, pszTexte);
        if (m_piTable->nRechercheValeurPourTableSaisieLoupe(clValeur) < 0) {
            _SaisieAssistee_RestaureTexteReelSaisie();
            return -1;
        }
        return 0;
    }
    // The context is the one kept by _bInitSaisieAssistee; until that has succeeded, no search is
    // made.
    INQContextExtended* piContexte = m_piContexteSaisieAssistee;
    CLienNQ* pclLien = vpclGetLienNQ();
    if (!piContexte || !pclLien) return -1;
    CLienNQ::STLienSecondaireUnFichierNQ stLien(pclLien->stGetPrimaire());
    texte_valeur::SetTexte(&clValeur, pszTexte);
    bool bTrouve;
    {
        // The application's current record stays where it was.
        CLienNQ::STPositionNQ stPosition(piContexte);
        bTrouve = pclLien->bChercheLien(this, piContexte, stLien, -1, &clValeur, &stPosition, 3);
        // The position is restored whether or not a record was found, before the result is looked
        // at.
        stPosition.RetourPositionNQ();
    }
    if (!bTrouve) {
        _SaisieAssistee_RestaureTexteReelSaisie();
        return -1;
    }
    return 0;
}

// Looks up the typed text and shows the found value with the added part selected, so that the next
// key replaces it. Example: "du" is shown and "DUPONT" is found; nAvant is 2, the control shows
// "DUPONT" and "PONT" is selected. Returns -1 when there is nothing to complete.
int CSaisie::nCompleteSaisieAssistee() {
    CTString sAvant;
    GetTextAffiche(&sAvant);
    const long nAvant = sAvant.nTaille();
    // A copy, because setting the value further down empties the member.
    const CTString sTape(m_sTexteSaisieAssistee);
    CAny clValeur;
    const int nResultat = _nRechercheValeurDirect(sTape.pszGet(), clValeur);
    if (nResultat < 0) return -1;
    CTString sTrouve;
    if (!texte_valeur::bTexteDe(clValeur, &sTrouve, dwGetCodePage())) return -1;
    // The escape character marks graphic codes in the found text. They are taken out before the
    // comparison, which would otherwise fail on them.
    if (sTrouve.pszGet() && std::wcschr(sTrouve.pszGet(), L'\x1b')) {
        CTString sSans;
        SupprimePartieGraphique(sTrouve.pszGet(), &sSans, pclGetFenPrincipale(), 0);
        sTrouve = sSans;
    }
    std::wstring s(sTrouve.pszGet() ? sTrouve.pszGet() : L"");
    if (s.size() > static_cast<size_t>(sas::LONGUEUR_MAX_COMPLETION)) s.resize(sas::LONGUEUR_MAX_COMPLETION);
    // For a text made of spaces only, the search gives npos; the min turns it into the full length
    // and everything is erased.
    s.erase(0, std::min(s.find_first_not_of(L' '), s.size()));
    // One line: what lies before its line feed (and the carriage return
    // of a CR LF pair).
    if (const size_t n = s.find(L'\n'); n != std::wstring::npos) s.resize(n > 0 && s[n - 1] == L'\r' ? n - 1 : n);
    // The found value must begin with what was typed: "dup" accepts "DUPONT" and refuses "Durand".
    // A refusal shows the typed text again.
    const int nTape = static_cast<int>(sTape.nTaille());
    if (STR_nNCompare<wchar_t>(s.c_str(), sTape.pszGet(), nTape, sas::COMPARE_SANS_CASSE_NI_ACCENT) != 0) {
        _SaisieAssistee_RestaureTexteReelSaisie();
        return -1;
    }
    CAny clTexte;
    texte_valeur::SetTexte(&clTexte, s.c_str());
    _SetValeurInternal(clTexte);
    // A change by the program empties the typed text: it is the user's still.
    m_sTexteSaisieAssistee = sTape;
    SelectionneTout(1);
    ChangeSelection(static_cast<unsigned>(nAvant), static_cast<unsigned>(nAvant), 1);
    // The end given as -1 means the end of the text, so the selection runs from the first added
    // character to the last.
    ChangeSelection(static_cast<unsigned>(nAvant), static_cast<unsigned>(-1), 0);
    CTString sApres;
    GetTextAffiche(&sApres);
    // The shorter length wins, so "du" before and "DUPONT" after leave two typed characters: the
    // added part never counts as typed.
    _UpdateSaisieUtilisateur(sAvant.pszGet(), sApres.pszGet(), 1);
    return nResultat;
}

// ---------------------------------------------------------------------------
// The input history

bool CSaisie::vbFaaSauveSaisieDansListe() {
    return _bFaaSauveHistoriqueSaisiePossible(1) && bGetFaaMemoriseHistoriqueSaisie();
}

bool CSaisie::_bFaaSauveSaisiePossible() {
    if (bMultiligne() || !bIsEnabled() || bIsReadOnly()) return false;
    if (!CChamp::_bFaaSauveSaisiePossible()) return false;
    // An edit that is a table column, the edit part of a combo box or a magnifier keeps no history
    // of its own here.
    if (bEstSaisieColTable(nullptr) || vbEstChampColTable() || vbEstSaisieDeCombo() || _bEstSaisieLoupe()) return false;
    if (!pclGetFenPrincipale() || bModeEdition()) return false;
    return piGetZROuColConteneurParentNoRef() == nullptr;
}

// An existing list means that the history is already loaded, so callers can ask at each key or
// opening. Once the list has been released, the next call loads the history again.
void CSaisie::_RestaureHistoriqueSaisie() {
    CSaisieAssisteeSurChamp* pcl = pclGetOrCreateSaisieAssistee();
    if (!pcl || pcl->pclGetListe()) return;
    if (!pcl->pclCreeGetListePourFaaSauveSaisie()) return;
    if (IVueControleurSaisieAssisteeSurChamp* pi = pcl->piGetVueControleur()) pi->vRestaureHistoriqueSaisie(pcl);
}

// The whole condition is asked again after the flip, since the flag alone does not allow a
// history.
void CSaisie::_CMD_ChangeFlagMemoriserHistoriqueSaisie() {
    SetFaaMemoriseHistoriqueSaisie(!bGetFaaMemoriseHistoriqueSaisie());
    if (vbFaaSauveSaisieDansListe())
        _RestaureHistoriqueSaisie();
    else if (m_pclSaisieAssistee)
        m_pclSaisieAssistee->LibereListePourFaaSauveSaisie();
}

void CSaisie::OuvreListeDDFaaSauveSaisie(int bFiltre) {
    if (vbFaaSauveSaisieDansListe()) _RestaureHistoriqueSaisie();
    // Read after the restoration, which may just have created the manager. With bFiltre at 0 an
    // empty text is passed, so the edit's content does not narrow the list.
    IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee();
    if (!pi) return;
    if (!bFiltre) {
        pi->vOuvrePopup(m_pclSaisieAssistee, L"", 2);
        return;
    }
    CTString sTexte;
    GetTextAffiche(&sTexte);
    pi->vOuvrePopup(m_pclSaisieAssistee, sTexte.pszGet() ? sTexte.pszGet() : L"", 6);
}

bool CSaisie::bListeDDFaaSauveSaisieEstOuverte() {
    IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee();
    return pi && pi->vbPopupOuverte();
}

// Returns true only if a drop-down was open, so the caller knows whether the request was used. The
// open test has already proved that the view-controller is not null.
bool CSaisie::vbFermeSiComboOuverte(int nRaison) {
    if (!bListeDDFaaSauveSaisieEstOuverte()) return false;
    piGetVueControleurSaisieAssistee()->vFermePopup(m_pclSaisieAssistee, nRaison);
    return true;
}

void CSaisie::onModifListeByUser(CChamp*, int nRaison) {
    if (IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee())
        pi->vbOnModifListeUtilisateur(m_pclSaisieAssistee, nRaison);
}

// The history is loaded first, so that the view-controller exists when it is told that the user
// leaves the control.
void CSaisie::_SaisieAssisteeSurSortie() {
    if (vbFaaSauveSaisieDansListe()) _RestaureHistoriqueSaisie();
    if (IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee())
        pi->vbOnSortieChampParent(m_pclSaisieAssistee);
}

// Writes the history only if it is still in use and the view-controller reports a change made by
// the user.
void CSaisie::_FaaSauveSaisieGestionSaveOnClose() {
    IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee();
    if (!vbFaaSauveSaisieDansListe() || !pi || !pi->vbHistoriqueSaisieModifieUtilisateur()) return;
    _SauveMarquePersistance();
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue(sCle.pszGet(), sas::PERSIST_HISTORIQUE, pi->vpszGetHistoriqueSaisie());
}

void CSaisie::_CMD_Del1HistoriqueSaisie() {
    if (IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee())
        pi->vSupprimeLigneHistoriqueSaisie(m_pclSaisieAssistee,
                                           m_sLigneHistorique.pszGet() ? m_sLigneHistorique.pszGet() : L"");
}

void CSaisie::_CMD_VideHistoriqueSaisie() {
    // Only the edit part of a combo box clears a history: the combo's own.
    if (IComboDeSaisie* piCombo = piComboDe(*this)) piCombo->vVideHistoriqueDepuisSaisie();
}

bool CSaisie::bOuvreMenuFaaListeDD(long nLigne, tagPOINT stPoint) {
    if (!vbFaaSauveSaisieDansListe() || !m_pclSaisieAssistee) return false;
    CTString sTexte;
    m_pclSaisieAssistee->bGetTexteLigneListe(nLigne, &sTexte);
    // Kept in a member because the command arrives later, through vbGestionMenuCtxAuto, without
    // the line. _CMD_Del1HistoriqueSaisie then removes by text, not by index. An empty line opens
    // no menu.
    m_sLigneHistorique = sTexte;
    if (m_sLigneHistorique.nTaille() == 0) return false;
    CMenu* pclMenu = _pclCreateMenuPopup();
    if (!pclMenu) return false;
    _pclCreateOptionMenuPopup(pclMenu, sas::TXT_SUPPRIMER_LIGNE, sas::CMD_SUPPRIMER_LIGNE, true, 0, false);
    pclMenu->AjouteSeparateurSiUtile();
    _pclCreateOptionMenuPopup(pclMenu, sas::TXT_VIDER_HISTORIQUE, sas::CMD_VIDER_HISTORIQUE, true,
                              sas::IMG_VIDER_HISTORIQUE, false);
    pclMenu->SupprimeSeparateurInutile();
    bool bOuvert = false;
    if (!pclMenu->bEstVide() && !pclMenu->vbEstGrise()) {
        _vSetChampContextuel();
        if (!pclMenu->bBackendVivant()) pclMenu->bCreateEx(nullptr, 0);
        pclMenu->TrackPopupMenuKV(this, stPoint.x, stPoint.y);
        // True says that the menu was shown, not that an option was chosen.
        bOuvert = true;
    }
    pclMenu->vRelease();
    return bOuvert;
}

bool CSaisie::vbGestionMenuCtxAuto(int nIdOption) {
    if (nIdOption == sas::CMD_SUPPRIMER_LIGNE) {
        _CMD_Del1HistoriqueSaisie();
        return true;
    }
    // Emptying is followed at once by the save, whereas removing one line is not saved here.
    // Without a manager the command goes on to the base class.
    if (nIdOption == sas::CMD_VIDER_HISTORIQUE && m_pclSaisieAssistee) {
        if (IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee())
            pi->vVideHistoriqueSaisie(m_pclSaisieAssistee);
        _FaaSauveSaisieGestionSaveOnClose();
        return true;
    }
    return CChamp::vbGestionMenuCtxAuto(nIdOption);
}

// ---------------------------------------------------------------------------
// A line of the list into the control

void CSaisie::_AffecteValeurSaisieFromListeDD(const CTString& sTexte, EModePositionnementCurseur eMode) {
    // The order matters: AffichageVersValeurInterne reads the value from the text just shown.
    SetTextAffiche(sTexte.pszGet() ? sTexte.pszGet() : L"", 1);
    AffichageVersValeurInterne();
    if (eMode == MPC_FIN) {
        const unsigned n = static_cast<unsigned>(nGetTextLength());
        // The start is the text length and -1 stands for the end, so this is an empty selection:
        // the caret after the last character.
        ChangeSelection(n, static_cast<unsigned>(-1), 1);
    } else {
        ChangePosCurseur(static_cast<int>(sTexte.nTaille()));
    }
}

// The value is set first, then announced as a change by the user, so a line picked in the list is
// treated like typing.
bool CSaisie::CDelegueSA::vbOnChangeValeurSurSaisieAssistee(int, const wchar_t* pszTexte,
                                                            EModePositionnementCurseur eMode) {
    m_p->_AffecteValeurSaisieFromListeDD(CTString(pszTexte ? pszTexte : L""), eMode);
    m_p->onModification(MODIF_PAR_UTILISATEUR, nullptr, nullptr, nullptr, -1);
    return true;
}

bool CSaisie::CDelegueSA::vbOnSortieFermetureChampAssiste() {
    m_p->_FaaSauveSaisieGestionSaveOnClose();
    return true;
}

// ---------------------------------------------------------------------------
// Where the drop-down goes; file and directory masks

void CSaisie::GetRectPourFenPopUp(tagRECT* prc) {
    *prc = tagRECT{0, 0, 0, 0};
    // Without a widget the caller gets the empty rectangle set above.
    QWidget* pWidget = pGetWidget();
    if (!pWidget) return;
    // Screen coordinates, with right and bottom just outside: a 200 by 24 widget at (100, 50)
    // gives 100, 50, 300, 74.
    const QPoint p = pWidget->mapToGlobal(QPoint(0, 0));
    *prc = tagRECT{p.x(), p.y(), p.x() + pWidget->width(), p.y() + pWidget->height()};
}

bool CSaisie::bMasqueRepertoire() const { return _bSaisieRepertoireComplet(); }
bool CSaisie::_bSaisieNomDeFichier() const { return _bSaisieNomDeFichierComplet() || _bSaisieNomDeFichierSansRep(); }
// The mask number counts only for a text control, hence the type test here and in the two methods
// that follow.
bool CSaisie::_bSaisieNomDeFichierSansRep() const {
    return m_eTypeSaisie == TYPESAISIE_TEXTE && eGetTypeMaskTexte() == sas::MASQUE_FICHIER_SANS_REP;
}
bool CSaisie::_bSaisieNomDeFichierComplet() const {
    return m_eTypeSaisie == TYPESAISIE_TEXTE && eGetTypeMaskTexte() == sas::MASQUE_FICHIER_COMPLET;
}
bool CSaisie::_bSaisieRepertoireComplet() const {
    return m_eTypeSaisie == TYPESAISIE_TEXTE && eGetTypeMaskTexte() == sas::MASQUE_REPERTOIRE;
}

// ---------------------------------------------------------------------------
// The drop-down's size kept between runs

bool CSaisie::_vbGetTaillePopupModifieeUtilisateur(int* pnLargeur, int* pnHauteur) {
    // Reading does not create a manager: without one the answer is false and the two sizes are
    // left as they were.
    IVueControleurSaisieAssisteeSurChamp* pi = piGetVueControleurSaisieAssistee();
    return pi && pi->vbTaillePopupModifieeUtilisateur(pnLargeur, pnHauteur);
}

// Unlike the reading, this makes the manager if needed, so that a size can be given before the
// list was ever opened.
bool CSaisie::_vbSetDimensionsPersistantesPopup(int nLargeur, int nHauteur) {
    CSaisieAssisteeSurChamp* pcl = pclGetOrCreateSaisieAssistee();
    IVueControleurSaisieAssisteeSurChamp* pi = pcl ? pcl->piGetVueControleur() : nullptr;
    if (!pi) return false;
    pi->vSetDimensionsPersistantes(nLargeur, nHauteur);
    return true;
}
