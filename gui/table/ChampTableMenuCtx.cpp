// The table's automatic context menus (the table's menu, a column title's
// menu, the menu of the visible columns), their commands, the texts the
// table puts on the clipboard (cells separated by a tab, lines by CR LF,
// separators only between items) and its exports through the language
// functions of the document and spreadsheet modules.
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/application/QuestionExec.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TexteValeur.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FiltreTable.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace menu_table {

// Compared without regard to case by bSansMenuContextuel. bOuvertureMenuContextuel answers true
// when a column's control carries this value, so the click counts as handled and no menu opens.
constexpr const wchar_t* SANS_MENU_CONTEXTUEL = L"<NO CONTEXT MENU>";

// Edit permissions of the table.
constexpr uint32_t PERMISSION_SUPPRESSION = 0x1;
// Cutting asks for this bit together with the deletion bit, because _CMD_Couper copies the rows
// before it removes them.
constexpr uint32_t PERMISSION_COPIE = 0x2;
constexpr uint32_t PERMISSION_SAISIE = 0x8;

// Text flags.
constexpr unsigned TEXTE_VALEUR_AFFICHEE = 0x2;
// Acts on texts that contain an escape character (0x1B), the sign that graphic markup is present;
// other texts skip the removal call.
constexpr unsigned TEXTE_SANS_MARQUES = 0x4;
// Makes a rotated table produce one line per row, like an upright one. Without it,
// _PutAllLinesInString and _PutAllSelectedInString write one line per column.
constexpr unsigned TEXTE_FORME_LISTE = 0x8;
// Has an effect only when the program's m_bSupprimeEspacesColonnes setting is on as well, and then
// strips trailing spaces but not leading ones.
constexpr unsigned TEXTE_SANS_ESPACES = 0x40;
// Blanks the cells of a column that is not visible in exports but keeps its place, so the columns
// after it stay aligned.
constexpr unsigned TEXTE_SANS_COL_HORS_EXPORT = 0x80;
// Copy all and copy selection; copy column.
constexpr unsigned TEXTE_COPIE = 199;
// 71 is 0x40 + 0x4 + 0x2 + 0x1, while 199 is the same sum plus 0x80. A column copied on its own
// therefore gives its texts even when it is excluded from exports, whereas a copy of everything
// leaves it blank. Neither value holds 0x8, so rotated tables are copied in their rotated form.
constexpr unsigned TEXTE_COPIE_COLONNE = 71;
// Markup removed without separators or image names.
constexpr unsigned SUPPRIME_GRAPHIQUE = 0x1000;

// Module messages.
constexpr unsigned TXT_ANNULER_FILTRE = 5536;
constexpr unsigned TXT_COUPER = 1947;
constexpr unsigned TXT_COPIER_CELLULE = 4102;
constexpr unsigned TXT_COPIER_LIGNE = 4101;
constexpr unsigned TXT_COPIER_SELECTION = 1946;
constexpr unsigned TXT_COPIER_LIGNES = 4166;
constexpr unsigned TXT_COPIER_LIGNE_ROT = 5619;
constexpr unsigned TXT_COPIER_LIGNES_ROT = 5618;
constexpr unsigned TXT_COPIER_COLONNE = 7323;
constexpr unsigned TXT_COPIER_COLONNE_ROT = 7324;
constexpr unsigned TXT_COPIER_TOUT = 2639;
constexpr unsigned TXT_COLLER = 1948;
constexpr unsigned TXT_MEMORISE_RUPTURE = 8181;
constexpr unsigned TXT_COCHER_TOUT = 9060;
constexpr unsigned TXT_DECOCHER_TOUT = 9061;
constexpr unsigned TXT_MULTILIGNE = 7328;
constexpr unsigned TXT_CHOIX_COLONNES = 3937;
constexpr unsigned TXT_GRAPHE = 4052;
constexpr unsigned TXT_RECHERCHE = 5534;
constexpr unsigned TXT_FILTRE = 5535;
constexpr unsigned TXT_EGAL_VIDE = 7183;
constexpr unsigned TXT_MEMORISE_FILTRE = 7057;
constexpr unsigned TXT_MEMORISE_TRI = 7058;
constexpr unsigned TXT_EXPORT_EXCEL = 4874, TXT_EXPORT_EXCEL_ZR = 4875;
constexpr unsigned TXT_EXPORT_WORD = 4873, TXT_EXPORT_WORD_ZR = 4876;
constexpr unsigned TXT_EXPORT_XML = 2110, TXT_EXPORT_XML_ZR = 4683;
constexpr unsigned TXT_FILTRE_EXCEL = 1951, TXT_FILTRE_WORD = 1952, TXT_FILTRE_XML = 2273;
constexpr unsigned TXT_QUESTION_ECRASE = 5163;
constexpr unsigned TXT_BOUTON_ECRASE = 5164, TXT_BOUTON_FUSIONNE = 5165, TXT_BOUTON_ANNULE = 4544;

// Bitmaps.
constexpr int IMG_COUPER = 6840, IMG_COPIER = 6838, IMG_COPIER_TOUT = 6841, IMG_COLLER = 6839;
constexpr int IMG_EXPORT_EXCEL = 6835, IMG_EXPORT_WORD = 6836, IMG_EXPORT_XML = 6833;
constexpr int IMG_CHOIX_COLONNES = 6842, IMG_GRAPHE = 6843, IMG_RECHERCHE = 6825, IMG_FILTRE = 6826;

// The check box and the empty box shown after the check-all captions.
constexpr wchar_t CAR_COCHE = 9745, CAR_DECOCHE = 9744;

// Modules reached by number.
constexpr int MODULE_DOCUMENT = 8, MODULE_TABLEUR = 46, MODULE_XML = 4, MODULE_GRAPHE = 6;
// Module and function numbers given to bAppelleFonction by _CMD_CreeGraphe, which opens the chart
// window named below.
constexpr int MODULE_FENETRES = 1, FONCTION_OUVRE = 1;
constexpr int FONCTION_EXPORT_EXCEL = 11, FONCTION_EXPORT_WORD = 224, FONCTION_EXPORT_XML = 246;
constexpr const wchar_t* FEN_GRAPHE = L"KorvanGrapheAutoTable";

// Export options: several rows selected, merge into an existing file.
constexpr uint32_t EXPORT_SELECTION = 16, EXPORT_FUSION = 0x20;

// Check-all stays off for a directly browsed table from that many rows.
constexpr int64_t NB_LIGNES_MAX_COCHE_TOUT = 1001;

// Title zones.
constexpr int ZONE_MENU_TITRE_LOUPE = 5;

// Positions in a menu: at the end.
constexpr int POSITION_FIN = 0x7FFFFFFE;


// Turns a null text into an empty string, so that callers can build a std::wstring without testing
// the pointer.
std::wstring sDe(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

// Gives an empty string when the message cannot be loaded. Callers must cope with that, as the
// overwrite question does by falling back to the file name alone.
std::wstring sMessage(unsigned nId) {
    CTString s;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), nId, &s, 0)) return {};
    return sDe(s);
}

// A null setting counts as no refusal, so the menu stays allowed.
bool bSansMenuContextuel(const wchar_t* psz) { return psz && wcscasecmp(psz, SANS_MENU_CONTEXTUEL) == 0; }

// Removes the space character alone; tabs and line ends at the right stay, unlike in sTrim.
void SansEspacesADroite(std::wstring& s) {
    while (!s.empty() && s.back() == L' ') s.pop_back();
}

// Moves both ends inwards over any white space, tabs and line ends included. For a text made of
// blanks alone nDebut reaches nFin, the second loop does nothing and the result is empty.
std::wstring sTrim(const std::wstring& s) {
    size_t nDebut = 0, nFin = s.size();
    while (nDebut < nFin && std::iswspace(s[nDebut])) ++nDebut;
    while (nFin > nDebut && std::iswspace(s[nFin - 1])) --nFin;
    return s.substr(nDebut, nFin - nDebut);
}

// Reads the property through the generic value interface and converts the answer to a boolean; no
// error object is passed.
bool bVisibleEnExport(CColonneDeTable& clCol) {
    CAny cl;
    clCol.xGet_PropVisibleEnExportEtImpression(&cl, nullptr);
    return bGetBOOLFromCAny(cl);
}

// The clipboard holds that text once it was written there: a write to a
// missing or refusing clipboard is not taken for a copy.
bool bTexteDansPressePapier(const std::wstring& s) {
    // The instance test comes first because QGuiApplication::clipboard() needs an application
    // object. Without one the pointer stays null and the check answers false.
    QClipboard* p = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    // The whole text is compared, so a clipboard still holding older content makes the copy count
    // as failed.
    return p && p->text(QClipboard::Clipboard) == QString::fromStdWString(s);
}

// The table as the object the machine's call runs on, its interface held
// until the call is over.
class CObjetAppelant {
public:
    // PIGetInterface hands over a reference that the destructor gives back, so an instance has to
    // live at least as long as the call made through the machine.
    CObjetAppelant(CChampTable& cl, IVM* piVM, CXError* pclErreur) : m_piVM(piVM), m_pi(cl.PIGetInterface()) {
        if (!m_pi || !m_piVM) return;
        // m_pi is an untyped pointer, so it must first be cast to the exact type it was made from.
        // The dynamic_cast then crosses to the other interface and yields null if the object does
        // not implement it.
        m_piVM->bSetCallingObject(dynamic_cast<IObjetAPCode*>(static_cast<CIObjetAPCodeOBJ*>(m_pi)), pclErreur);
    }
    // The reference is released even when there was no machine and no calling object was set.
    ~CObjetAppelant() {
        if (m_pi) static_cast<CIObjetAPCodeOBJ*>(m_pi)->vRelease();
    }
    // A copy would release the same reference twice, so copying is forbidden.
    CObjetAppelant(const CObjetAppelant&) = delete;
    CObjetAppelant& operator=(const CObjetAppelant&) = delete;

private:
    IVM* m_piVM;
    void* m_pi;
};

}  // namespace menu_table

using namespace menu_table;

// Replacement for the file name dialog, used by bNomFicExport when set. Null means the table's own
// "save as" dialog.
bool (*CChampTable::s_pfnNomFicExport)(CChampTable*, const wchar_t*, const wchar_t*, CTString*) = nullptr;
// Replacement for the overwrite question. It must return the value of a button (0 overwrite, 1
// merge, 2 cancel), since _CMD_ExportVersExcel tests those numbers.
int (*CChampTable::s_pfnQuestionExport)(const CQuestionExec&) = nullptr;

// ---------------------------------------------------------------------------
// Text forms

void CChampTable::_GetCelluleInString(int64_t nLigne, int nCol, CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    // Cleared before the tests, so an invalid column, a negative row or a missing value leaves an
    // empty text and not the previous cell's. The loops that reuse one CTString for many cells
    // depend on this.
    psTexte->Vide();
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || nLigne < 0) return;
    const CAny* pclValeur = pclGetCellValueConst(nCol, nLigne, true);
    if (!pclValeur) return;
    if (nFlags & TEXTE_VALEUR_AFFICHEE) {
        // In the displayed form a password column gives an empty text, so its content does not
        // reach the clipboard through the copy commands, which all ask for the displayed form.
        if (pclCol->bEstMotDePasse()) return;
        pclCol->GetValeurAffFromMem(nLigne, *pclValeur, psTexte);
        // A container column adds the values of its check boxes behind its own text.
        // __GetAttPourLibDeColContInString starts each value with a tab, so the two parts are
        // simply joined: "A" with two boxes becomes "A", tab, first value, tab, second value.
        if (pclCol->nGetType() == CColonneDeTable::TYPE_CONTENEUR) {
            CTString sAtt;
            __GetAttPourLibDeColContInString(nCol, nLigne, &sAtt);
            psTexte->Add(sAtt.pszGet() ? sAtt.pszGet() : L"");
        }
    } else {
        // Without the displayed-value flag the stored value is converted directly, using the
        // table's code page, and the column's display format is not applied.
        texte_valeur::bTexteDe(*pclValeur, psTexte, dwGetCodePage());
    }
    // Runs before the trailing spaces are removed, because taking out markup can leave new spaces
    // at the end of the text.
    if ((nFlags & TEXTE_SANS_MARQUES) && psTexte->pszGet() && std::wcschr(psTexte->pszGet(), L'\x1B')) {
        CTString sSans;
        SupprimePartieGraphique(psTexte->pszGet(), &sSans, pclGetFenPrincipale(), SUPPRIME_GRAPHIQUE);
        *psTexte = sSans;
    }
    if ((nFlags & TEXTE_SANS_ESPACES) && gpclExe && gpclExe->m_bSupprimeEspacesColonnes) {
        std::wstring s = sDe(*psTexte);
        SansEspacesADroite(s);
        psTexte->Set(s.c_str());
    }
}

void CChampTable::__GetAttPourLibDeColContInString(int nCol, int64_t nLigne, CTString* psTexte) {
    if (!psTexte) return;
    psTexte->Vide();
    CColonneDeTable* pclCont = pclGetColonneSure(nCol);
    CChamp* pclConteneur = pclCont ? pclCont->pclGetChamp() : nullptr;
    if (!pclConteneur) return;
    // The container's check boxes bound through their value and shown,
    // each after a tab.
    std::wstring s;
    // The index runs over columns and attributes together, and the same number is used further
    // down to read the cell value, so the two numberings must stay the same.
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CAttributBase* pclAtt = pclGetAttributBase(i);
        CChamp* pclChamp = pclAtt ? pclAtt->pclGetChampAssocie() : nullptr;
        // The container's own control is skipped, since its text was already written by
        // _GetCelluleInString.
        if (!pclChamp || pclChamp == pclConteneur || pclAtt->nGetProprieteAssociee() != 1) continue;
        if (pclChamp->dwGetId() != CColonneDeTable::TYPE_INTERRUPTEUR || !pclChamp->bIsVisible_IgnoreConteneur()) continue;
        bool bDedans = false;
        // Climbs the chain of parents, so a check box nested several levels deep in the container
        // is found too. The loop ends at the container or at a control without a parent.
        for (CChamp* p = pclChamp->pclGetChampParent(); p && !bDedans; p = p->pclGetChampParent())
            bDedans = p == pclConteneur;
        if (!bDedans) continue;
        const CAny* pclValeur = pclGetCellValueConst(i, nLigne, true);
        CTString sValeur;
        if (pclValeur) CChampZoneRepeteeObj::GetValeurAffFromMem(pclChamp, *pclValeur, &sValeur);
        // The tab is added even when the value is missing, so a given box keeps its position from
        // one row to the next as long as the same boxes are shown.
        s += L'\t';
        s += sDe(sValeur);
    }
    psTexte->Set(s.c_str());
}

// Builds the row in display order, not creation order, and skips attributes. With the
// displayed-value flag, hidden columns disappear together with their tab, whereas columns outside
// the export keep an empty cell.
void CChampTable::_vGetLineInString(long nLigne, CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    psTexte->Vide();
    if (nLigne < 0) return;
    std::wstring s;
    bool bPremier = true;
    CTString sCellule;
    for (int nCol : m_tabOrdreAffichage) {
        CColonneDeTable* pclCol = pclGetColonneSure(nCol);
        if (!pclCol || pclCol->vpclCastToAttributBase()) continue;
        if ((nFlags & TEXTE_VALEUR_AFFICHEE) && !pclCol->bIsVisible()) continue;
        sCellule.Vide();
        // For columns A, B, C with B outside the export the line is "a", tab, tab, "c". If B were
        // hidden on screen it would be "a", tab, "c".
        if (!((nFlags & TEXTE_SANS_COL_HORS_EXPORT) && !bVisibleEnExport(*pclCol)))
            _GetCelluleInString(nLigne, nCol, &sCellule, nFlags);
        // bPremier is used and not a test on s, because the first cell may be empty and must still
        // be followed by a separator.
        if (!bPremier) s += L'\t';
        bPremier = false;
        if (sCellule.pszGet()) s += sCellule.pszGet();
    }
    psTexte->Set(s.c_str());
}

void CChampTable::_PutAllLinesInString(CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    // A repeated zone and the list form use the row-by-row text of CChampListe even when the
    // display is rotated.
    if (vbModeRotation90() && !vpclCastToZoneRepetee() && !(nFlags & TEXTE_FORME_LISTE)) {
        _Rot90_PutAllLinesInString(psTexte, nFlags);
        return;
    }
    CChampListe::_PutAllLinesInString(psTexte, nFlags);
}

void CChampTable::_PutAllSelectedInString(CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    // Rotation is tested before the cell selection, so a rotated table copies its selected rows
    // through tabGetSelection and does not look at m_tabCelluleSelection here.
    if (vbModeRotation90() && !vpclCastToZoneRepetee() && !(nFlags & TEXTE_FORME_LISTE)) {
        _Rot90_PutAllSelectedInString(psTexte, nFlags);
        return;
    }
    if (!m_tabCelluleSelection.empty()) {
        _PutAllSelectedCelluleInString(psTexte, nFlags);
        return;
    }
    CChampListe::_PutAllSelectedInString(psTexte, nFlags);
}

// Expects the selected cells grouped by row: a change of row number starts a new line. Cells
// (2,0), (2,1), (3,0) give "a", tab, "b", CR LF, "c". Unselected cells between two selected ones
// leave no blank, so columns may not line up from one line to the next.
void CChampTable::_PutAllSelectedCelluleInString(CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    std::wstring s;
    CTString sCellule;
    int64_t nLignePrec = -1;
    bool bPremier = true;
    for (const STCelluleSelection& st : m_tabCelluleSelection) {
        if (!bPremier) s += st.nLigne == nLignePrec ? L"\t" : L"\r\n";
        bPremier = false;
        nLignePrec = st.nLigne;
        _GetCelluleInString(st.nLigne, st.nCol, &sCellule, nFlags);
        if (sCellule.pszGet()) s += sCellule.pszGet();
    }
    psTexte->Set(s.c_str());
}

namespace {

// One line per displayed column of a rotated table, its cells over the
// rows given, tabs between cells and CR LF between lines.
void Rot90Texte(CChampTable& cl, const std::vector<int64_t>& tabLignes, unsigned nFlags, CTString* psTexte) {
    // Built in a local string and stored at the end, so psTexte is replaced in one go, and becomes
    // empty when there is no column to write.
    std::wstring s;
    bool bPremiereLigne = true;
    CTString sCellule;
    for (int nCol : cl.tabGetOrdreAffichage()) {
        CColonneDeTable* pclCol = cl.pclGetColonneSure(nCol);
        if (!pclCol || pclCol->vpclCastToAttributBase()) continue;
        if ((nFlags & TEXTE_VALEUR_AFFICHEE) && !pclCol->bIsVisible()) continue;
        // Decided once per column. Such a column still gets its line and its tabs: over three rows
        // it is written as two tabs with nothing between them, which keeps the lines equally wide.
        const bool bVide = (nFlags & TEXTE_SANS_COL_HORS_EXPORT) && !bVisibleEnExport(*pclCol);
        if (!bPremiereLigne) s += L"\r\n";
        bPremiereLigne = false;
        for (size_t i = 0; i < tabLignes.size(); ++i) {
            // The tab goes in before the blank test on the next line; the other way round,
            // excluded columns would lose their separators.
            if (i) s += L'\t';
            if (bVide) continue;
            cl._GetCelluleInString(tabLignes[i], nCol, &sCellule, nFlags);
            if (sCellule.pszGet()) s += sCellule.pszGet();
        }
    }
    psTexte->Set(s.c_str());
}

}  // namespace

void CChampTable::_Rot90_PutAllLinesInString(CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    std::vector<int64_t> tab;
    // Uses the number of occurrences of the list, so the rotated text covers rows 0 to n - 1 in
    // order.
    for (int64_t i = 0, n = nListeOccurrence(); i < n; ++i) tab.push_back(i);
    Rot90Texte(*this, tab, nFlags, psTexte);
}

void CChampTable::_Rot90_PutAllSelectedInString(CTString* psTexte, unsigned nFlags) {
    if (!psTexte) return;
    std::vector<int64_t> tab = tabGetSelection();
    // Sorted so that the cells follow the order of the rows, whatever order the selection was made
    // in.
    std::sort(tab.begin(), tab.end());
    Rot90Texte(*this, tab, nFlags, psTexte);
}

void CChampTable::_PutAllLinesColonneInString(CTString* psTexte, int nCol, unsigned nFlags) {
    if (!psTexte) return;
    psTexte->Vide();
    if (!pclGetColonneSure(nCol)) return;
    const bool bDirect = bGetAccesDirect();
    // A directly browsed table is limited to its current elements, other tables use their number
    // of occurrences. The count is taken once and serves both loops.
    const int64_t nNb = bDirect ? nGetNbElement() : nListeOccurrence();
    // The display code run below belongs to the application and may destroy the table. This guard
    // lets the loop notice it before another member is used.
    CTientChamp clGarde(this);
    // In a rotated table, rows still flagged as waiting for their display code have it run before
    // any cell is read, so the values that code sets are in place when the text is built.
    if (vbModeRotation90() && !bDirect) {
        for (int64_t i = 0; i < nNb; ++i) {
            // The element count is read again on each turn because the display code can change it,
            // and the flags must not be asked for a row beyond the elements held.
            if (i < nGetNbElement() && (_dwGetLigneFlags(static_cast<long>(i)) & STElemListe::AFFICHAGE_A_EXECUTER))
                _vbExecutePCodeAffichage(static_cast<long>(i), 0);
            // Leaves with psTexte empty, as it was cleared at the start; nothing of the table may
            // be touched after this point.
            if (clGarde.bMort()) return;
        }
    }
    std::wstring s;
    CTString sCellule;
    for (int64_t i = 0; i < nNb; ++i) {
        if (i) s += L"\r\n";
        _GetCelluleInString(i, nCol, &sCellule, nFlags);
        if (sCellule.pszGet()) s += sCellule.pszGet();
    }
    psTexte->Set(s.c_str());
}

// Shared text builder of the column copy, with the flags that keep columns excluded from exports.
void CChampTable::_GetTexteCmdCopierTouteLaColonne(CTString* psTexte, int nCol) {
    _PutAllLinesColonneInString(psTexte, nCol, TEXTE_COPIE_COLONNE);
}

// Works on the column remembered when the menu was opened. It is called twice for one copy: once
// for the caption of the menu option and again by _CMD_CopierCellule, so both show the same text
// as long as the cell has not changed in between.
void CChampTable::_GetTexteCmdCopierCellule(CTString* psTexte) {
    if (!psTexte) return;
    psTexte->Vide();
    CColonneDeTable* pclCol = pclGetColonneSure(m_nColMenuCtx);
    if (!pclCol || pclCol->vpclCastToAttributBase() || pclCol->bEstMotDePasse()) return;
    std::wstring s;
    auto* pclSaisie = dynamic_cast<CSaisie*>(pclCol->pclGetChamp());
    // The editor is read only when the column being edited is also the menu's column; otherwise
    // the stored value is the right source.
    if (vbEnSaisie() && m_nColonneEnSaisie == m_nColMenuCtx && pclSaisie &&
        pclCol->nGetType() == CColonneDeTable::TYPE_SAISIE) {
        // The editor's text, or only its selected part.
        CAny clAff;
        pclSaisie->xGet_PropValeurAffichee(&clAff, nullptr);
        CTString sAff;
        texte_valeur::bTexteDe(clAff, &sAff);
        s = sDe(sAff);
        unsigned nDebut = 0, nFin = 0;
        pclSaisie->GetSelection(&nDebut, &nFin);
        // With "abcdef" and a selection from 1 to 4 the result is "bcd". The test on nDebut
        // matters because substr throws when the start lies beyond the text, whereas an end that
        // is too large is simply cut. An empty selection keeps the whole text.
        if (nFin > nDebut && nDebut < s.size()) s = s.substr(nDebut, nFin - nDebut);
    } else {
        // The current position comes first and the row under the click is the fallback. If both
        // are negative, _GetCelluleInString gives an empty text.
        int64_t nLigne = nGetValeurPosition();
        if (nLigne < 0) nLigne = m_nLigneMenuCtx;
        CTString sCellule;
        _GetCelluleInString(nLigne, m_nColMenuCtx, &sCellule, TEXTE_VALEUR_AFFICHEE);
        s = sDe(sCellule);
    }
    // Trims both ends, so a cell holding blanks alone becomes empty and gets no copy option in the
    // menu.
    s = sTrim(s);
    psTexte->Set(s.c_str());
}

// ---------------------------------------------------------------------------
// Copy commands

namespace {

// Success means that the write was accepted and that the text reads back identical. _CMD_Couper
// relies on this answer before it deletes rows.
bool bVersPressePapierVerifie(CChampTable& cl, const CTString& s) {
    const std::wstring sTexte = sDe(s);
    return cl._bVersPressePapier(sTexte.c_str()) && bTexteDansPressePapier(sTexte);
}

}  // namespace

bool CChampTable::_CMD_CopierCellule() {
    CTString s;
    _GetTexteCmdCopierCellule(&s);
    return bVersPressePapierVerifie(*this, s);
}

// Takes the row of the first selected cell. The menu offers it when exactly one cell is selected,
// but the command itself refuses only an empty selection.
bool CChampTable::_CMD_CopierLigneDeLaCelluleSelectionnee() {
    if (m_tabCelluleSelection.empty()) return false;
    CTString s;
    // Only the displayed-value flag is passed, so markup, trailing spaces and columns outside the
    // export are kept, unlike in the copy of selected rows.
    _vGetLineInString(static_cast<long>(m_tabCelluleSelection.front().nLigne), &s, TEXTE_VALEUR_AFFICHEE);
    return bVersPressePapierVerifie(*this, s);
}

// A column number that is no longer valid is refused before anything is written, so the clipboard
// keeps its content.
void CChampTable::_CMD_CopierTouteLaColonne(int nCol) {
    if (!pclGetColonneSure(nCol)) return;
    CTString s;
    _GetTexteCmdCopierTouteLaColonne(&s, nCol);
    bVersPressePapierVerifie(*this, s);
}

bool CChampTable::_CMD_CopierSelection() {
    CTString s;
    _PutAllSelectedInString(&s, TEXTE_COPIE);
    return bVersPressePapierVerifie(*this, s);
}

bool CChampTable::_CMD_CopierTout() {
    CTString s;
    _PutAllLinesInString(&s, TEXTE_COPIE);
    return bVersPressePapierVerifie(*this, s);
}

bool CChampTable::_CMD_Couper() {
    // The rows go only once their text is on the clipboard: a refused or
    // failed copy keeps them.
    if (!(m_nPermissionCopie & PERMISSION_COPIE) || !(m_nPermissionCopie & PERMISSION_SUPPRESSION)) return false;
    // Counts selected rows, so a selection made of cells alone is not cut. vbCopieSansEffet also
    // stops the command, as it greys the option in the menu.
    if (vbCopieSansEffet() || nGetNbSelection() == 0) return false;
    if (!_CMD_CopierSelection()) return false;
    ListeSupprimeAllSelected(true);
    return true;
}

// ---------------------------------------------------------------------------
// Menu building

bool CChampTable::_vbMenuCtxParDefautExiste() { return bGetMenuCtxAuto(); }

// Any one of these features is enough to let the automatic menu appear, including the mere
// possibility of choosing the visible columns.
bool CChampTable::vbPeutAfficherMenuCtxFaa() {
    return CChamp::vbPeutAfficherMenuCtxFaa() || bFaaEstActive(FAA_FILTRE) || bFaaEstActive(FAA_COPIER) ||
           _vbMenuAutoVisibiliteColonne();
}

// The row copy and the column copy follow the switch of the general copy feature instead of one of
// their own. The row copy also needs a single selected cell, since with several the row would be
// ambiguous.
bool CChampTable::_vbOptionMenuCtxTablePossible(int nIdFaa) {
    switch (nIdFaa) {
        case FAA_COPIER_LIGNE_CELLULE:
            return m_tabCelluleSelection.size() == 1 && bFaaEstActive(FAA_COPIER);
        case FAA_COPIER_COLONNE:
            return bFaaEstActive(FAA_COPIER);
        default:
            return bFaaEstActive(nIdFaa);
    }
}

bool CChampTable::AjouteOptionMenuCtxCopieCellule(CMenu* pclMenu, bool bActif, bool* pbCree) {
    // Reset before the first test, so the caller reads a defined answer on the early returns too.
    if (pbCree) *pbCree = false;
    if (!pclMenu || !pclGetColonneSure(m_nColMenuCtx)) return false;
    CTString sCellule;
    _GetTexteCmdCopierCellule(&sCellule);
    // No option is added for an empty text: the caption quotes the cell's text, so there would be
    // nothing to show or to copy.
    if (!sCellule.pszGet() || !*sCellule.pszGet()) return false;
    COptionMenu* pcl = _CreateOptionMenuPopup_WithArgSTR(pclMenu, TXT_COPIER_CELLULE, sCellule.pszGet(),
                                                         FAA_COPIER_CELLULE, bActif, IMG_COPIER, false);
    if (pbCree) *pbCree = pcl != nullptr;
    return pcl != nullptr;
}

// Adds the copy options in order: the clicked cell, then the selection or the rows, then the
// column. Options that cannot act are still added but greyed through bActif, while the cell option
// is left out when there is no text.
void CChampTable::_vAjouteOptionMenuCtx_Copier(CMenu* pclMenu, int nCol, bool bCellules, bool bCopiePossible) {
    if (!pclMenu) return;
    bool bCelluleCree = false;
    if (pclGetColonneSure(nCol)) AjouteOptionMenuCtxCopieCellule(pclMenu, true, &bCelluleCree);
    const bool bRot = vbModeRotation90();
    const bool bActif = bCopiePossible && (nGetNbSelection() > 0 || !m_tabCelluleSelection.empty());
    if (bCellules) {
        // With one selected cell whose own copy option exists, copying the selection would repeat
        // that option, so copying the row is offered in its place. Otherwise the selection copy is
        // used.
        if (_vbOptionMenuCtxTablePossible(FAA_COPIER_LIGNE_CELLULE) && bCelluleCree)
            _pclCreateOptionMenuPopup(pclMenu, TXT_COPIER_LIGNE, FAA_COPIER_LIGNE_CELLULE, bActif, IMG_COPIER, false);
        else
            _pclCreateOptionMenuPopup(pclMenu, TXT_COPIER_SELECTION, FAA_COPIER, bActif, IMG_COPIER, false);
    } else {
        // No selected row uses the singular caption as well; the option is then greyed unless
        // cells are selected.
        const bool bUne = nGetNbSelection() < 2;
        const unsigned nTexte = bRot ? (bUne ? TXT_COPIER_LIGNE_ROT : TXT_COPIER_LIGNES_ROT)
                                     : (bUne ? TXT_COPIER_LIGNE : TXT_COPIER_LIGNES);
        _pclCreateOptionMenuPopup(pclMenu, nTexte, FAA_COPIER, bActif, IMG_COPIER, false);
    }
    if (pclGetColonneSure(nCol) && bFaaEstActive(FAA_COPIER))
        _pclCreateOptionMenuPopup(pclMenu, bRot ? TXT_COPIER_COLONNE_ROT : TXT_COPIER_COLONNE, FAA_COPIER_COLONNE,
                                  bActif, IMG_COPIER, false);
}

// Chooses between the captions for a table and those for a repeated zone. An unknown feature gives
// 0.
unsigned CChampTable::__nGetIDSMenuCtxExport(int nIdFaa, bool bZoneRepetee) {
    switch (nIdFaa) {
        case FAA_EXPORT_EXCEL: return bZoneRepetee ? TXT_EXPORT_EXCEL_ZR : TXT_EXPORT_EXCEL;
        case FAA_EXPORT_WORD: return bZoneRepetee ? TXT_EXPORT_WORD_ZR : TXT_EXPORT_WORD;
        case FAA_EXPORT_XML: return bZoneRepetee ? TXT_EXPORT_XML_ZR : TXT_EXPORT_XML;
        default: return 0;
    }
}

void CChampTable::_AjouteOptionMenuCtx_Export(CMenu* pclMenu) {
    if (!pclMenu) return;
    const CBitOptionFaa clDesactive = _dwGetDesactiFAAEffectif();
    const bool bPossible = llListeOccurrence() > 0 && _vbAutoriseFAAExport();
    const bool bZR = vpclCastToZoneRepetee() != nullptr;
    // The spreadsheet export needs two modules, the document module and the spreadsheet module, so
    // a missing one greys the option.
    const bool bExcel = bPossible && !clDesactive.bBit64Mis(DESACTIVE_EXPORT_EXCEL) && _bDLLDispo(MODULE_DOCUMENT) &&
                        _bDLLDispo(MODULE_TABLEUR);
    const bool bWord = bPossible && !clDesactive.bBit64Mis(DESACTIVE_EXPORT_WORD) && _bDLLDispo(MODULE_DOCUMENT);
    // The export function called is in the document module, but the XML module must be available
    // too.
    const bool bXML = bPossible && !clDesactive.bBit64Mis(DESACTIVE_EXPORT_XML) && _bDLLDispo(MODULE_DOCUMENT) &&
                      _bDLLDispo(MODULE_XML);
    // If no format can be used, neither the options nor their separator appear. As soon as one
    // can, the others are shown greyed, so the group keeps its look.
    if (!bExcel && !bWord && !bXML) return;
    pclMenu->AjouteSeparateurSiUtile();
    _pclCreateOptionMenuPopup(pclMenu, __nGetIDSMenuCtxExport(FAA_EXPORT_EXCEL, bZR), FAA_EXPORT_EXCEL, bExcel,
                              IMG_EXPORT_EXCEL, false);
    // The Word export is left out of the menu of a rotated table and not just greyed.
    if (!vbModeRotation90())
        _pclCreateOptionMenuPopup(pclMenu, __nGetIDSMenuCtxExport(FAA_EXPORT_WORD, bZR), FAA_EXPORT_WORD, bWord,
                                  IMG_EXPORT_WORD, false);
    _pclCreateOptionMenuPopup(pclMenu, __nGetIDSMenuCtxExport(FAA_EXPORT_XML, bZR), FAA_EXPORT_XML, bXML,
                              IMG_EXPORT_XML, false);
}

// Accepts null, so the result of an option's creation can be passed in directly even when the
// creation failed. It appends to the current caption, so a second call on the same option would
// add a second character.
void CChampTable::_AddTAbCharToLibOption(COptionMenu* pclOption, wchar_t cCaractere) {
    if (!pclOption) return;
    std::wstring s = sDe(pclOption->sGetLibelle());
    s += L'\t';
    s += cCaractere;
    pclOption->SetTexte(s.c_str());
}

namespace {

bool bColonneTexteMultilignable(CChampTable& cl, CColonneDeTable* pclCol, int nCol) {
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_SAISIE || !pclCol->bEstTexteNonRTF()) return false;
    if (pclCol->bEstMotDePasse() || cl.vbEstColonneHierarchique(nCol)) return false;
    // A column that already wraps is offered the option only if this same command turned the
    // wrapping on, so that it can be turned off again. Wrapping set by other means is left alone.
    return !pclCol->bGetRetourALaLigneAuto() || pclCol->bGetMultiligneFixeParFAA();
}

}  // namespace

// Builds the body's menu from the column stored in m_nColMenuCtx, which must be set beforehand.
// With no valid column, the options tied to a column are left out and those of the table remain.
void CChampTable::_vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) {
    if (!pclMenu) return;
    const int nCol = m_nColMenuCtx;
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    const bool bCopie = (m_nPermissionCopie & PERMISSION_COPIE) != 0;
    const bool bVide = llListeOccurrence() == 0;
    if (vbFiltrageUser())
        _pclCreateOptionMenuPopup(pclMenu, TXT_ANNULER_FILTRE, FAA_ANNULER_FILTRE, true, 0, false);
    // Repeats the tests of _CMD_Couper on permissions and selection and adds the state of the
    // control, so a greyed or disabled table does not offer cutting.
    const bool bCouper = nGetNbSelection() > 0 && (m_nPermissionCopie & PERMISSION_SUPPRESSION) && bCopie &&
                         !vbCopieSansEffet() && !bIsGrayed() && bIsEnabled();
    pclMenu->AjouteSeparateurSiUtile();
    _pclCreateOptionMenuPopup(pclMenu, TXT_COUPER, FAA_COUPER, bCouper, IMG_COUPER, false);
    _vAjouteOptionMenuCtx_Copier(pclMenu, nCol, !m_tabCelluleSelection.empty(), bCopie);
    _pclCreateOptionMenuPopup(pclMenu, TXT_COPIER_TOUT, FAA_COPIER_TOUT, bCopie && !bVide, IMG_COPIER_TOUT, false);
    // Two separate ways enable the option: a table that accepts input, or an edit in progress in
    // the very column the menu was opened on, even if the table itself has no input permission.
    const bool bColler = (bIsEnabled() && !bIsGrayed() && (m_nPermissionCopie & PERMISSION_SAISIE)) ||
                         (pclCol && pclCol->nGetType() == CColonneDeTable::TYPE_SAISIE && vbEnSaisie() &&
                          m_nColonneEnSaisie == nCol);
    _pclCreateOptionMenuPopup(pclMenu, TXT_COLLER, FAA_COLLER, bColler, IMG_COLLER, false);
    if (nGetNbRupture() > 0) {
        pclMenu->AjouteSeparateurSiUtile();
        _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISE_RUPTURE, FAA_MEMORISE_ETAT_RUPTURE, true, 0,
                                  bGetMemoriseEtatRupture());
    }
    // For direct browsing the limit is exclusive: with 1000 elements the options are shown, with
    // 1001 they are not. Tables that are not directly browsed have no limit here.
    if (pclCol && pclCol->nGetType() == CColonneDeTable::TYPE_INTERRUPTEUR &&
        !(bGetAccesDirect() && nGetNbElement() >= NB_LIGNES_MAX_COCHE_TOUT)) {
        // Shown but greyed when the list is empty, the feature is off, the table is greyed or the
        // column may not be changed.
        const bool bActif = !bVide && bFaaEstActive(FAA_COCHE_TOUT) && !bIsGrayed() && bModifColonneInterrAutorise(nCol);
        pclMenu->AjouteSeparateurSiUtile();
        _AddTAbCharToLibOption(_pclCreateOptionMenuPopup(pclMenu, TXT_COCHER_TOUT, FAA_COCHE_TOUT, bActif, 0, false),
                               CAR_COCHE);
        _AddTAbCharToLibOption(
            _pclCreateOptionMenuPopup(pclMenu, TXT_DECOCHER_TOUT, FAA_DECOCHE_TOUT, bActif, 0, false), CAR_DECOCHE);
    }
    // The check mark shows whether the wrapping was set by this command, not whether the column
    // wraps in general.
    if (bColonneTexteMultilignable(*this, pclCol, nCol))
        _pclCreateOptionMenuPopup(pclMenu, TXT_MULTILIGNE, FAA_MULTILIGNE, true, 0, pclCol->bGetMultiligneFixeParFAA());
    _AjouteOptionMenuCtx_Export(pclMenu);
    if (_vbMenuAutoVisibiliteColonne()) {
        pclMenu->AjouteSeparateurSiUtile();
        _AjouteOptionMenu_ChoixDesColonneVisible(pclMenu);
    }
    if (_bExportGRFPossible()) {
        pclMenu->AjouteSeparateurSiUtile();
        _pclCreateOptionMenuPopup(pclMenu, TXT_GRAPHE, FAA_GRAPHE, !bVide, IMG_GRAPHE, false);
    }
}

// ---------------------------------------------------------------------------
// Column visibility

bool CChampTable::_vbMenuAutoVisibiliteColonne() {
    // The menu of visible columns can be shut off for the effective options or for the table
    // itself through m_bMenuVisibiliteColonne; both must allow it.
    if (_dwGetDesactiFAAEffectif().bBit64Mis(DESACTIVE_VISIBILITE_COLONNE) || nGetNbColonne() == 0) return false;
    if (!m_bMenuVisibiliteColonne) return false;
    int nListees = 0;
    for (int nColAff : m_tabOrdreAffichage) {
        CColonneDeTable* pcl = pclGetColonneSure(nColAff);
        if (pcl && !pcl->vpclCastToAttributBase() && pcl->bGetVisibleDansMenuFaa()) ++nListees;
    }
    // At least two columns have to be listed, because with a single one the choice would be
    // pointless: the last visible column cannot be hidden.
    return nListees > 1;
}

void CChampTable::_AjouteOptionMenu_ChoixDesColonneVisible(CMenu* pclMenu) { _AddMenuCtxChoixColonnes(pclMenu); }

// Fills a submenu with one option per listed column, checked when the column is visible.
// Attributes and columns kept out of this menu are skipped.
void CChampTable::_AddMenuCtxChoixColonnes(CMenu* pclMenu) {
    if (!pclMenu) return;
    COptionMenu* pclSous =
        _pclCreateSousMenuPopup(pclMenu, TXT_CHOIX_COLONNES, FAA_VISIBILITE_COLONNE, true, IMG_CHOIX_COLONNES, false);
    CMenu* pclMenuCol = pclSous ? pclSous->vpclGetMenu() : nullptr;
    if (!pclMenuCol) return;
    for (int nCol : m_tabOrdreAffichage) {
        CColonneDeTable* pcl = pclGetColonneSure(nCol);
        if (!pcl || pcl->vpclCastToAttributBase() || !pcl->bGetVisibleDansMenuFaa()) continue;
        std::wstring sTitre = sDe(pcl->sGetTitre());
        if (std::wcschr(sTitre.c_str(), L'\x1B')) {
            CTString sSans;
            SupprimePartieGraphique(sTitre.c_str(), &sSans, pclGetFenPrincipale(), SUPPRIME_GRAPHIQUE);
            sTitre = sDe(sSans);
        }
        // CR LF pairs are replaced before lone line feeds. The other order would turn the LF of
        // each pair into a space and leave a stray CR in the caption. "Prix" and "HT" on two lines
        // become "Prix HT".
        for (size_t i; (i = sTitre.find(L"\r\n")) != std::wstring::npos;) sTitre.replace(i, 2, L" ");
        for (wchar_t& c : sTitre)
            if (c == L'\n') c = L' ';
        if (sTitre.empty()) continue;
        // The option's number carries the column's creation index: column 3 gets
        // FAA_VISIBILITE_COLONNE + 3. bGestionMenuCtxAutoTable subtracts the base to find the
        // column again, so both places must change together.
        COptionMenu* pclOption = pclMenuCol->pclAjouteOption(
            sTitre.c_str(), static_cast<uint16_t>(FAA_VISIBILITE_COLONNE + nCol), POSITION_FIN, 0, true);
        if (pclOption && pcl->bIsVisible()) pclOption->SetCochee(1);
    }
}

// Returns false without changing anything for an invalid column, an attribute, or the only visible
// column left. Passing no option is allowed, in which case no check mark is updated.
bool CChampTable::InverseVisibiliteColonne(int nCol, COptionMenu* pclOption) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || pcl->vpclCastToAttributBase()) return false;
    const bool bVisible = pcl->bIsVisible();
    if (bVisible) {
        // The last visible column stays.
        int nVisibles = 0;
        for (int n : m_tabOrdreAffichage) {
            CColonneDeTable* p = pclGetColonneSure(n);
            if (p && !p->vpclCastToAttributBase() && p->bIsVisible()) ++nVisibles;
        }
        // The column itself is part of the count, so 1 means that hiding it would leave the table
        // without a visible column.
        if (nVisibles <= 1) return false;
    }
    CAny cl;
    SetCAnyBooleen(&cl, !bVisible);
    pcl->xSet_PropVisible(cl, nullptr);
    // bVisible still holds the state from before the change, so the check mark and the saved value
    // below are its opposite.
    if (pclOption) pclOption->SetCochee(bVisible ? 0 : 1);
    // The choice is kept for the user only if configuration saving is on and the table is running,
    // not being edited in a design mode. The visibility itself changes in either case.
    if (m_nModeSauveConfig != 0 && bVivant() && !bModeEdition()) {
        CTString sCle;
        _GetNomCleConfigurationColonne(nCol, sCle);
        SavePersistantUserValue_Int(sCle.pszGet() ? sCle.pszGet() : L"", L"VisibleOuverture", bVisible ? 0 : 1);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The column title's menu

void CChampTable::_AjouteOptionMenu_TitreColonne(CMenu* pclMenu, int nZone) {
    const int nCol = m_nColMenuCtx;
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclMenu || !pclCol) return;
    const bool bVide = llListeOccurrence() == 0;
    const bool bFiltreCol = vnGetTypeFiltreUserCol(nCol) != 0;
    // When the menu is opened on a group of headings, cancelling the filter is the one option; the
    // rest applies to a single column.
    if (m_bMenuCtxGroupeEntete) {
        _pclCreateOptionMenuPopup(pclMenu, TXT_ANNULER_FILTRE, FAA_ANNULER_FILTRE, bFiltreCol, 0, false);
        return;
    }
    const bool bLoupe = _bPictoRecherche(nCol);
    const bool bInterrupteur = pclCol->nGetType() == CColonneDeTable::TYPE_INTERRUPTEUR;
    if (bFaaEstActive(FAA_FILTRE) && bLoupe) {
        _pclCreateOptionMenuPopup(pclMenu, TXT_RECHERCHE, FAA_RECHERCHE_COLONNE, !bVide, IMG_RECHERCHE, false);
        // An active user filter keeps the submenu enabled even if the list is empty. Otherwise a
        // filter that matched nothing would stop the user from choosing a different one.
        const bool bFiltreActif = (!bVide && (bLoupe || bInterrupteur)) || vbFiltrageUser();
        COptionMenu* pclSous = _pclCreateSousMenuPopup(pclMenu, TXT_FILTRE, FAA_FILTRE, bFiltreActif, IMG_FILTRE, false);
        if (CMenu* pclFiltre = pclSous ? pclSous->vpclGetMenu() : nullptr) {
            // The number of the filter is both the option's identifier and the source of its
            // caption, so the constants must stay consecutive in the order of the messages.
            // FILTRE_EGAL gives 5537, the one two places after it 5539, and FILTRE_SUPERIEUR
            // restarts at 5546.
            auto Ajoute = [&](int nId) {
                // 5537 to 5544 for equal to ... does not end with, 5546 to
                // 5549 for the comparisons.
                const unsigned nTexte = nId >= CFiltreTable::FILTRE_SUPERIEUR
                                            ? static_cast<unsigned>(nId - CFiltreTable::FILTRE_SUPERIEUR + 5546)
                                            : static_cast<unsigned>(nId - CFiltreTable::FILTRE_EGAL + 5537);
                _pclCreateOptionMenuPopup(pclFiltre, nTexte, nId, true, 0, false);
            };
            const bool bTexte = pclCol->vbEstTexte();
            Ajoute(CFiltreTable::FILTRE_EGAL);
            if (bTexte) {
                Ajoute(CFiltreTable::FILTRE_COMMENCE);
                Ajoute(CFiltreTable::FILTRE_CONTIENT);
                Ajoute(CFiltreTable::FILTRE_TERMINE);
                // The runtime's compatibility version is past the one that
                // brought it.
                _pclCreateOptionMenuPopup(pclFiltre, TXT_EGAL_VIDE, ID_MENU_FILTRE_EGAL_VIDE, true, 0, false);
            }
            // The ordered comparisons are kept for numbers, dates and times; a text column gets
            // the begins, contains and ends filters instead.
            if (pclCol->vbEstNumerique() || pclCol->vbEstDateHeure()) {
                Ajoute(CFiltreTable::FILTRE_SUPERIEUR);
                Ajoute(CFiltreTable::FILTRE_SUP_EGAL);
                Ajoute(CFiltreTable::FILTRE_INFERIEUR);
                Ajoute(CFiltreTable::FILTRE_INF_EGAL);
            }
            // For text the negative filters form a group of their own behind a separator. Other
            // types have a single negative filter, so it follows directly.
            if (bTexte) {
                pclFiltre->AjouteSeparateurSiUtile();
                Ajoute(CFiltreTable::FILTRE_DIFFERENT);
                Ajoute(CFiltreTable::FILTRE_NE_COMMENCE_PAS);
                Ajoute(CFiltreTable::FILTRE_NE_CONTIENT_PAS);
                Ajoute(CFiltreTable::FILTRE_NE_TERMINE_PAS);
            } else {
                Ajoute(CFiltreTable::FILTRE_DIFFERENT);
            }
            if (pclCol->vbEstDateHeure())
                _pclCreateOptionMenuPopup(pclFiltre, 7671, CFiltreTable::FILTRE_ENTRE_BORNES, true, 0, false);
        }
        _pclCreateOptionMenuPopup(pclMenu, TXT_ANNULER_FILTRE, FAA_ANNULER_FILTRE, bFiltreCol, 0, false);
        _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISE_FILTRE, FAA_MEMORISE_FILTRE, true, 0, m_bMemoriseFiltreFaa != 0);
        // The options for filtering on a value are added only when the click was on the magnifier
        // zone, and only while filtering is enabled; a click elsewhere on the title gives the
        // shorter menu.
        if (bFiltreActif && nZone == ZONE_MENU_TITRE_LOUPE) _AjouteOptionFiltreEgalVal(pclMenu, nCol);
    } else if (bInterrupteur && bFaaEstActive(FAA_FILTRE)) {
        _AjouteOptionFiltreEgalVal_Interrupteur(pclMenu, nCol, pclMenu->nGetNbOption());
        _pclCreateOptionMenuPopup(pclMenu, TXT_ANNULER_FILTRE, FAA_ANNULER_FILTRE, bFiltreCol, 0, false);
        _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISE_FILTRE, FAA_MEMORISE_FILTRE, true, 0, m_bMemoriseFiltreFaa != 0);
    }
    pclMenu->AjouteSeparateurSiUtile();
    _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISE_TRI, FAA_MEMORISE_TRI, true, 0, m_bMemoriseTriFaa != 0);
    // Here copying the column depends on the copy permission alone. In the body's menu the same
    // option also needs a selection.
    if (bFaaEstActive(FAA_COPIER))
        _pclCreateOptionMenuPopup(pclMenu, vbModeRotation90() ? TXT_COPIER_COLONNE_ROT : TXT_COPIER_COLONNE,
                                  FAA_COPIER_COLONNE, (m_nPermissionCopie & PERMISSION_COPIE) != 0, IMG_COPIER, false);
    if (bColonneTexteMultilignable(*this, pclCol, nCol))
        _pclCreateOptionMenuPopup(pclMenu, TXT_MULTILIGNE, FAA_MULTILIGNE, true, 0, pclCol->bGetMultiligneFixeParFAA());
    if (_vbMenuAutoVisibiliteColonne()) {
        pclMenu->AjouteSeparateurSiUtile();
        _AjouteOptionMenu_ChoixDesColonneVisible(pclMenu);
    }
}

// ---------------------------------------------------------------------------
// Commands

void CChampTable::_CMD_Multiligne() {
    CColonneDeTable* pclCol = pclGetColonneSure(m_nColMenuCtx);
    if (!pclCol) return;
    pclCol->SetMultiligneFixeParFAA(!pclCol->bGetMultiligneFixeParFAA());
    for (int64_t i = 0, n = nGetNbElement(); i < n; ++i)
        if (!(_dwGetLigneFlags(static_cast<long>(i)) & STElemListe::MASQUEE)) _GestionHauteurLigneAuto(i, 0, -1);
    Invalidate(nullptr, 0);
}

// Returns true when there is nothing to do, so that _CMD_CocheDecocheTout goes on with the next
// row; false comes only from a refused change.
bool CChampTable::_FaaCocheDecocheAt(int64_t nLigne, int nCol, bool bValeur) {
    const CAny* pclValeur = pclGetCellValueConst(nCol, nLigne, true);
    if (!pclValeur) return true;
    int nForme = 1;
    const bool bCoche = bGetInterValueBoolCol(*pclValeur, &nForme);
    // Both readings are compared because a box can have three states. A stored 2 that reads as
    // true is not yet the checked state 1, so it is written again when checking everything.
    if (bCoche == bValeur && nGetInter3EtatValueInt(*pclValeur) == (bValeur ? 1 : 0)) return true;
    // The form found when reading the value is handed back with its lowest bit set.
    return __SetValeurColInterrupteurOnClick(nCol, nLigne, bValeur ? 1 : 0, nForme | 1);
}

void CChampTable::_CMD_CocheDecocheTout(bool bValeur) {
    const int nCol = m_nColMenuCtx;
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_INTERRUPTEUR) return;
    // Changing a box may run application code that destroys the table, so the guard is tested
    // after each row.
    CTientChamp clGarde(this);
    // The count is read again on each turn, since the code run by a change may add or remove rows.
    for (int64_t i = 0; i < nGetNbElement(); ++i) {
        if (vbLigneSaisieAuto(static_cast<long>(i))) continue;
        // The first refused change stops the whole run; rows already changed keep their new state.
        // The death test must come before the loop condition, which would use the table again.
        if (!_FaaCocheDecocheAt(i, nCol, bValeur) || clGarde.bMort()) return;
    }
}

// The flag changes at once, but it is written for the user only in a running table. The folded
// state of the breaks is saved right after the flag.
void CChampTable::_CMD_MenuToggleMemoriseEtatrupture() {
    m_bMemoriseEtatRupture = m_bMemoriseEtatRupture ? 0 : 1;
    if (!bVivant() || bModeEdition()) return;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue_Int(sCle.pszGet() ? sCle.pszGet() : L"", L"MemoriseEtatRupture", m_bMemoriseEtatRupture);
    _SauveEtatEnrouleDerouleRupture();
}

// The table tries the command first. What it does not know goes to the control of the column being
// edited, provided that the menu was opened on that column. False means nobody handled it.
bool CChampTable::vbGestionMenuCtxAuto(int nIdOption) {
    if (bGestionMenuCtxAutoTable(nIdOption)) return true;
    CColonneDeTable* pclCol = pclGetColonneSure(m_nColMenuCtx);
    if (vbEnSaisie() && pclCol && pclCol->pclGetChamp() && m_nColonneEnSaisie == m_nColMenuCtx)
        return pclCol->pclGetChamp()->vbGestionMenuCtxAuto(nIdOption);
    return false;
}

// Maps an option's number to its command. The answer says that the number was recognised, not that
// the command succeeded: the results of the copy commands and of the visibility change are
// dropped.
bool CChampTable::bGestionMenuCtxAutoTable(int nIdOption) {
    // The range covers attributes too, because columns are numbered together with them. An
    // attribute's number is consumed here although InverseVisibiliteColonne refuses it.
    if (nIdOption >= FAA_VISIBILITE_COLONNE && nIdOption < FAA_VISIBILITE_COLONNE + nGetNbColonneEtAttribut()) {
        InverseVisibiliteColonne(nIdOption - FAA_VISIBILITE_COLONNE, nullptr);
        return true;
    }
    if (nIdOption >= ID_MENU_FILTRE_EGAL_VAL && nIdOption < ID_MENU_FILTRE_EGAL_VAL + NB_MENU_FILTRE_EGAL_VAL) {
        _CMD_MenuFiltre_EgalVal(nIdOption);
        return true;
    }
    // These filters form one continuous range of identifiers, handled ahead of the switch. The
    // filter between two bounds has its own case below because it uses another command.
    if (nIdOption >= CFiltreTable::FILTRE_EGAL && nIdOption <= CFiltreTable::FILTRE_INF_EGAL) {
        _CMD_MenuFiltre(nIdOption);
        return true;
    }
    switch (nIdOption) {
        case FAA_COPIER: _CMD_CopierSelection(); return true;
        case FAA_COUPER: _CMD_Couper(); return true;
        case FAA_COLLER: return true;
        case FAA_EXPORT_EXCEL: _CMD_ExportVersExcel(); return true;
        case FAA_EXPORT_WORD: _CMD_ExportVersWord(); return true;
        case FAA_EXPORT_XML: _CMD_ExportVersXML(); return true;
        case FAA_COPIER_TOUT: _CMD_CopierTout(); return true;
        case FAA_GRAPHE: _CMD_CreeGraphe(); return true;
        case FAA_COPIER_CELLULE: _CMD_CopierCellule(); return true;
        case FAA_RECHERCHE_COLONNE: _CMD_MenuRecherheEtFiltre_Recherche(); return true;
        case FAA_ANNULER_FILTRE: _CMD_MenuAnnulerFiltre(); return true;
        case FAA_MEMORISE_FILTRE: _CMD_MenuToggleMemoriseFiltreUser(); return true;
        case FAA_MEMORISE_TRI: _CMD_MenuToggleMemorisTrieUser(); return true;
        case ID_MENU_FILTRE_EGAL_VIDE: _CMD_MenuFiltre_EgalVal(nIdOption); return true;
        case FAA_COPIER_COLONNE: _CMD_CopierTouteLaColonne(m_nColMenuCtx); return true;
        case FAA_MULTILIGNE: _CMD_Multiligne(); return true;
        case FAA_COPIER_LIGNE_CELLULE: _CMD_CopierLigneDeLaCelluleSelectionnee(); return true;
        case CFiltreTable::FILTRE_ENTRE_BORNES: _CMD_MenuFiltreEntre2Bornes(); return true;
        case FAA_MEMORISE_ETAT_RUPTURE: _CMD_MenuToggleMemoriseEtatrupture(); return true;
        case FAA_COCHE_TOUT: _CMD_CocheDecocheTout(true); return true;
        case FAA_DECOCHE_TOUT: _CMD_CocheDecocheTout(false); return true;
        default: return false;
    }
}

// ---------------------------------------------------------------------------
// Exports

namespace {

// Starts from the program's export options. A single selected row does not set the selection
// option; it takes at least two.
uint32_t dwOptionsExport(CChampTable& cl) {
    uint32_t dw = gpclExe ? gpclExe->m_dwOptionsExportTable : 0;
    if (cl.nGetNbSelection() > 1) dw |= EXPORT_SELECTION;
    return dw;
}

bool bNomFicExport(CChampTable& cl, unsigned nFiltre, const wchar_t* pszExtension, CTString* psFichier) {
    // A description and a pattern separated by a tab. For the spreadsheet format the text ends in
    // " (*.xlsx)", tab, "*.xlsx".
    std::wstring sFiltre = sMessage(nFiltre) + L" (*." + pszExtension + L")\t*." + pszExtension;
    if (CChampTable::s_pfnNomFicExport) return CChampTable::s_pfnNomFicExport(&cl, sFiltre.c_str(), pszExtension, psFichier);
    return cl.bGetNomFicEnregistrerSous(sFiltre.c_str(), pszExtension, psFichier, cl.pszGetName(), nullptr, 2, nullptr);
}

// Asked of the user through a message box with the question's buttons.
int nQuestionParBoite(const CQuestionExec& clQuestion, QWidget* pParent) {
    QMessageBox clBoite(QMessageBox::Question, QString::fromWCharArray(clQuestion.pszGetTitre() ? clQuestion.pszGetTitre() : L""),
                        QString::fromWCharArray(clQuestion.pszGetMessage() ? clQuestion.pszGetMessage() : L""),
                        QMessageBox::NoButton, pParent);
    std::vector<QPushButton*> tab;
    for (int i = 0; i < clQuestion.nGetNbBouton(); ++i) {
        const wchar_t* psz = clQuestion.pszGetLibelleBouton(i);
        // Buttons are stored in the question's order, so the position in this list is also the
        // index used to look up the returned value.
        tab.push_back(clBoite.addButton(QString::fromWCharArray(psz ? psz : L""), QMessageBox::ActionRole));
    }
    clBoite.exec();
    for (size_t i = 0; i < tab.size(); ++i)
        if (clBoite.clickedButton() == tab[i]) return clQuestion.nGetValeurBouton(static_cast<int>(i));
    // If no button can be matched, the value of the last one is used. For the export question that
    // is the cancel button, so the file is left as it is. A question without buttons gives 2 as
    // well.
    return clQuestion.nGetNbBouton() > 0 ? clQuestion.nGetValeurBouton(clQuestion.nGetNbBouton() - 1) : 2;
}

void __AjouteBoutonQuestion(CQuestionExec& clQuestion, unsigned nMessage, int nValeur) {
    CDescriptionQuestionExec& cl = clQuestion.clGetDescription();
    cl.AjouteBoutonFromIDRes(nMessage);
    // The button just added is the last one, hence the index count - 1. Its default return value
    // is replaced by the one the caller tests.
    if (CQuestionBoutonExec* p = cl.pclGetBouton(cl.nGetNbBouton() - 1)) p->m_nValeurRetour = nValeur;
}

}  // namespace

// Returns 0 to overwrite, 1 to merge, 2 to cancel. The title is that of the main window, or empty
// when there is none.
int CChampTable::_nQuestionEcraseOuvFusionneExportVersExcel(const wchar_t* pszFichier) {
    CQuestionExec clQuestion;
    CTString sTitre;
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) sTitre = pclFen->pszGetTitre() ? pclFen->pszGetTitre() : L"";
    clQuestion.SetTitre(sTitre.pszGet());
    std::wstring sMessageQ = sMessage(TXT_QUESTION_ECRASE);
    const std::wstring sFichier = pszFichier ? pszFichier : L"";
    const size_t nMarque = sMessageQ.find(L"%1");
    if (nMarque != std::wstring::npos) {
        size_t nLongueur = 2;
        // The longer form of the mark has to be recognised first; replacing two characters of
        // "%1!s!" would leave "!s!" behind the file name.
        if (sMessageQ.compare(nMarque, 5, L"%1!s!") == 0) nLongueur = 5;
        sMessageQ.replace(nMarque, nLongueur, sFichier);
    } else if (const size_t n = sMessageQ.find(L"%s"); n != std::wstring::npos) {
        sMessageQ.replace(n, 2, sFichier);
    } else {
        // If the message has no mark or could not be loaded, the name is still shown: on a new
        // line after the text, or alone.
        sMessageQ += sMessageQ.empty() ? sFichier : L"\n" + sFichier;
    }
    clQuestion.SetMessage(sMessageQ.c_str());
    clQuestion.clGetDescription().m_nType = CDescriptionQuestionExec::TYPE_QUESTION;
    __AjouteBoutonQuestion(clQuestion, TXT_BOUTON_ECRASE, 0);
    __AjouteBoutonQuestion(clQuestion, TXT_BOUTON_FUSIONNE, 1);
    __AjouteBoutonQuestion(clQuestion, TXT_BOUTON_ANNULE, 2);
    clQuestion.clGetDescription().m_nBoutonDefaut = 0;
    // Both numbers match the order in which the buttons were added above: the first is the
    // default, the third the one for cancelling.
    clQuestion.clGetDescription().m_nBoutonAnnulation = 2;
    if (s_pfnQuestionExport) return s_pfnQuestionExport(clQuestion);
    return nQuestionParBoite(clQuestion, pGetFenetre() ? pGetFenetre()->window() : nullptr);
}

// Runs one export function through the virtual machine and reports its failure. The order is
// fixed: result receiver, calling object, arguments, call, then the receiver is detached.
bool CChampTable::_ExecuteFonctionKLExport(int nComposante, int nFonction, const wchar_t* pszFichier, bool bAvecOptions,
                                           uint32_t dwOptions) {
    IVM* piVM = piGetVM();
    if (!piVM) return false;
    // Everything painted before the export runs.
    if (QApplication::instance()) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (gpclExe) gpclExe->SablierVrai();
    CXError clErreur(KLL_pstGetMyModuleInfo());
    // The exported function may run application code, so the table may be gone when the call
    // returns.
    CTientChamp clGarde(this);
    CAny clResultat;
    // The machine writes the answer into this local variable. It is detached right after the call,
    // otherwise the machine would keep the address of a variable that no longer exists.
    piVM->bRecoitResultat(&clResultat);
    const CObjetAppelant clAppelant(*this, piVM, &clErreur);
    piVM->bEmpileArgumentW(L"");
    piVM->bEmpileArgumentW(pszFichier ? pszFichier : L"");
    CAny clOptions;
    if (bAvecOptions) {
        SetCAnyEntier(&clOptions, static_cast<int32_t>(dwOptions));
        piVM->bEmpileArgumentAny(&clOptions);
    }
    // The number of arguments must match what was pushed: two texts, plus the options when
    // bAvecOptions is set.
    const bool bOk = piVM->bAppelleFonction(nComposante, nFonction, 0, bAvecOptions ? 3 : 2, &clErreur) != 0;
    piVM->bRecoitResultat(nullptr);
    // The hourglass goes through the global program object and is turned off before the death
    // test, so it does not stay on when the table has been destroyed.
    if (gpclExe) gpclExe->SablierFaux();
    if (clGarde.bMort()) return false;
    if (!bOk) {
        __AfficheErreurKLExport(clErreur.pszGetUserMessage());
        return false;
    }
    int nOk = 0;
    // The call can succeed and the function still answer false. Only a value that converts to a
    // boolean false is a failure: a null answer, or one that cannot be converted (nOk stays 0),
    // counts as success.
    if (!clResultat.bIsNull() && !bGetBOOLFromCAnyRC(clResultat, &nOk) && nOk) {
        CXError* pclErreurVM = piVM->pclGetDerniereErreur();
        __AfficheErreurKLExport(pclErreurVM ? pclErreurVM->pszGetUserMessage() : nullptr);
        return false;
    }
    _GestionOuvertureDocApresExport(pszFichier);
    return true;
}

void CChampTable::_CMD_ExportVersExcel() {
    // Access rights and the machine are checked before the dialog, so the user is not asked for a
    // name that could not be used.
    if (!_bVerifeSecuriteExportFAA(FAA_EXPORT_EXCEL) || !piGetVM()) return;
    uint32_t dwOptions = dwOptionsExport(*this);
    CTString sFichier;
    if (!bNomFicExport(*this, TXT_FILTRE_EXCEL, L"xlsx", &sFichier)) return;
    // Only this export asks what to do with an existing file, because merging is offered for this
    // format alone.
    if (QFileInfo::exists(QString::fromWCharArray(sFichier.pszGet() ? sFichier.pszGet() : L""))) {
        const int n = _nQuestionEcraseOuvFusionneExportVersExcel(sFichier.pszGet());
        if (n == 2) return;
        // Answer 0 leaves the options unchanged and so overwrites. With several rows selected, no
        // program option and a merge, the options are 16 + 32 = 48.
        if (n == 1) dwOptions |= EXPORT_FUSION;
    }
    // When the options are 0 the third argument is left out altogether and the function is called
    // with two.
    _ExecuteFonctionKLExport(MODULE_TABLEUR, FONCTION_EXPORT_EXCEL, sFichier.pszGet(), dwOptions != 0, dwOptions);
}

void CChampTable::_CMD_ExportVersWord() {
    if (!_bVerifeSecuriteExportFAA(FAA_EXPORT_WORD) || !piGetVM()) return;
    const uint32_t dwOptions = dwOptionsExport(*this);
    CTString sFichier;
    if (!bNomFicExport(*this, TXT_FILTRE_WORD, L"rtf", &sFichier)) return;
    _ExecuteFonctionKLExport(MODULE_DOCUMENT, FONCTION_EXPORT_WORD, sFichier.pszGet(), dwOptions != 0, dwOptions);
}

void CChampTable::_CMD_ExportVersXML() {
    if (!_bVerifeSecuriteExportFAA(FAA_EXPORT_XML) || !piGetVM()) return;
    const uint32_t dwOptions = dwOptionsExport(*this);
    CTString sFichier;
    if (!bNomFicExport(*this, TXT_FILTRE_XML, L"xml", &sFichier)) return;
    // The function is taken from the document module, not from the XML module whose presence the
    // menu checks.
    _ExecuteFonctionKLExport(MODULE_DOCUMENT, FONCTION_EXPORT_XML, sFichier.pszGet(), dwOptions != 0, dwOptions);
}

// ---------------------------------------------------------------------------
// Chart

bool CChampTable::_bColonneNumeriqueExiste() {
    for (int nCol : m_tabOrdreAffichage) {
        CColonneDeTable* pcl = pclGetColonneSure(nCol);
        if (pcl && !pcl->vpclCastToAttributBase() && pcl->bIsVisible() && pcl->vbEstNumerique()) return true;
    }
    return false;
}

bool CChampTable::_bExportGRFPossible() {
    return !vbModeRotation90() && !_dwGetDesactiFAAEffectif().bBit64Mis(DESACTIVE_GRAPHE) &&
           _bDLLDispo(MODULE_GRAPHE) && _bColonneNumeriqueExiste();
}

// Opens the chart window through the machine, passing the table's full name as its argument. It
// does nothing if the machine, the program object or the library loaded by bChargeKVLOBJ is
// lacking.
void CChampTable::_CMD_CreeGraphe() {
    IVM* piVM = piGetVM();
    if (!piVM || !gpclExe || !gpclExe->bChargeKVLOBJ()) return;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    const CObjetAppelant clAppelant(*this, piVM, &clErreur);
    CTString sNom;
    GetNomComplet(sNom);
    CAny clResultat;
    piVM->bRecoitResultat(&clResultat);
    piVM->bEmpileArgumentW(FEN_GRAPHE);
    piVM->bEmpileArgumentW(sNom.pszGet() ? sNom.pszGet() : L"");
    piVM->bAppelleFonction(MODULE_FENETRES, FONCTION_OUVRE, 0, 2, &clErreur);
    piVM->bRecoitResultat(nullptr);
}

// ---------------------------------------------------------------------------
// Opening

void CChampTable::SetIndiceColMenuContextuel(int nCol) {
    m_nColMenuCtx = bIsValidNumCol(nCol) ? nCol : -1;
    m_nLigneMenuCtx = -1;
    m_nPositionMenuCtx1 = m_nPositionMenuCtx2 = -1;
    m_bMenuCtxGroupeEntete = 0;
}

void CChampTable::_SetColMenuContextuelClicTitre(int nPosition) {
    // A click gives the place on screen, which differs from the creation index once columns have
    // been moved, so it is converted first.
    SetIndiceColMenuContextuel(nGetNumColCreationFromNumAff(nPosition));
}

// Decides which menu opens: none if the column's control refuses it, then the column's own menu,
// then the handling inherited from the list. True means that the request has been dealt with.
bool CChampTable::bOuvertureMenuContextuel(int nX, int nY, int nCause) {
    ChangeEtatAction(ETAT_SOURIS_AUCUN);
    QWidget* pWidget = pGetWidget();
    QPoint pt(nX, nY);
    // -1 for both coordinates means a request without a point. The column and row stored earlier
    // are then kept instead of being worked out from the position.
    const bool bPoint = nX != -1 || nY != -1;
    if (bPoint) {
        if (pWidget) pt = pWidget->mapFromGlobal(pt);
        m_nColMenuCtx = nNumColFromPos(pt.x(), pt.y());
        const long nLigne = nElemFromPos(pt.x(), pt.y());
        // A position below the last row gives no valid element and is stored as -1, so the
        // commands do not work on a row that does not exist.
        m_nLigneMenuCtx = nLigne >= 0 && nLigne < nGetNbElement() ? nLigne : -1;
        m_nPositionMenuCtx1 = m_nPositionMenuCtx2 = -1;
        m_bMenuCtxGroupeEntete = 0;
    }
    CColonneDeTable* pclCol = pclGetColonneSure(m_nColMenuCtx);
    CChamp* pclChamp = pclCol ? pclCol->pclGetChamp() : nullptr;
    if (pclChamp && bSansMenuContextuel(pclChamp->sGetMenuContextuel().pszGet())) return true;
    // The column's own menu at that point: the column's control is the
    // contextual control while it is open.
    if (bPoint && pclChamp)
        if (CMenu* pclMenu = _pclGetCtxMenuColonneFromPos(pt.x(), pt.y())) {
            // The menu is created on first use, when it has no live backend yet.
            if (!pclMenu->bBackendVivant()) pclMenu->bCreateEx(nullptr, 0);
            if (pclChamp->vbMenuContextuelAuLookOfficeXP()) pclMenu->vReporteStyleXP(1);
            // Must be done before the menu opens, as the commands chosen while it is up refer to
            // the contextual control.
            pclChamp->_vSetChampContextuel();
            pclMenu->TrackPopupMenuKV(pclChamp, nX, nY);
            // Gives back the reference received from _pclGetCtxMenuColonneFromPos once the menu
            // has closed.
            pclMenu->vRelease();
            return true;
        }
    return CChampListe::bOuvertureMenuContextuel(nX, nY, nCause);
}

namespace {

// Takes over the caller's reference and releases it whether or not the menu was opened. The
// coordinates are relative to the table and are converted to screen coordinates here.
void OuvreEtLibere(CChampTable& cl, CMenu* pclMenu, int x, int y) {
    if (!pclMenu) return;
    // Done before the options are counted, so that leftover separators do not make an otherwise
    // empty menu open.
    pclMenu->SupprimeSeparateurInutile();
    if (pclMenu->nGetNbOptionVisible() > 0) {
        QPoint pt(x, y);
        if (QWidget* p = cl.pGetWidget()) pt = p->mapToGlobal(pt);
        cl._InitStyleMenContextuelAvvantOuverture(pclMenu, 1);
        cl._vSetChampContextuel();
        pclMenu->TrackPopupMenuKV(&cl, pt.x(), pt.y());
    }
    pclMenu->vRelease();
}

}  // namespace

void CChampTable::_OuvreMenuPopupKV(int x, int y) {
    // A click on a title first tries the title's menu. If that one is refused, the table's menu
    // opens in its place.
    if (_bClicContextuelSurTitreCol(nullptr)) {
        STPosLoupe stPos;
        const ENCZone eZone = veGetZoneFromPosNCExt(x, y, &stPos);
        if (_bOuvreMenuPopupTitreColonne(x, y, static_cast<int>(eZone))) return;
    }
    CMenu* pclMenu = _pclCreateMenuPopup();
    _vAjouteOptionMenuCtxParDefaut(pclMenu);
    const wchar_t* pszSetting = sGetMenuContextuel().pszGet();
    if (pszSetting && pszSetting[0] == L'+')
        if (CMenu* pclUser = pclGetMenuContextuelFromName(pszSetting))
            pclMenu->AjouteLesOptionsDuMenu(pclUser, 1, COptionMenu::MODE_MIROIR);
    OuvreEtLibere(*this, pclMenu, x, y);
}

// False means that no title menu applies and the caller should go on. True is returned even if the
// menu turned out empty and was not shown.
bool CChampTable::_bOuvreMenuPopupTitreColonne(int x, int y, int nZone) {
    if (!pclGetColonneSure(m_nColMenuCtx)) return false;
    if (!bFaaEstActive(FAA_FILTRE) && !_vbMenuAutoVisibiliteColonne() && !bFaaEstActive(FAA_COPIER)) return false;
    CMenu* pclMenu = _pclCreateMenuPopup();
    _AjouteOptionMenu_TitreColonne(pclMenu, nZone);
    OuvreEtLibere(*this, pclMenu, x, y);
    return true;
}

void CChampTable::_OuvreMenuPopupChoixColonnes(int x, int y) {
    // The same test as for the submenu, so this menu does not open for a table with fewer than two
    // columns to choose from.
    if (!_vbMenuAutoVisibiliteColonne()) return;
    CMenu* pclMenu = _pclCreateMenuPopup();
    _AddMenuCtxChoixColonnes(pclMenu);
    // The columns themselves, not the submenu holding them.
    CMenu* pclSous = pclMenu->nGetNbOption() > 0 ? pclMenu->pclGetOption(0)->vpclGetMenu() : nullptr;
    if (pclSous && pclSous != pclMenu) {
        // The submenu belongs to its parent, so a reference is taken before the parent is
        // released; in the opposite order it could be destroyed with it. OuvreEtLibere later drops
        // this reference.
        pclSous->vAddRef();
        pclMenu->vRelease();
        pclMenu = pclSous;
    }
    OuvreEtLibere(*this, pclMenu, x, y);
}

void CChampTable::_DessinPictoMenuCtx() {
    // Asks for a repaint of the non-client area, and only when the menu's pictogram is to be
    // drawn.
    if (!_bDessinPictoMenuCtx()) return;
    InvalidateNC();
}
