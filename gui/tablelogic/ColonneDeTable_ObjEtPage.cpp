// The column's members shared with the web-page product: the binding to a
// data item or a dynamic-object member, default values by the kind of the
// column control, classification of that control, the value, selection and
// magnifier properties, property access through the column control, and
// the move and insert permissions.
#include <cwchar>

#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/abi/IObjGate.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/lien/LienGeneralise.h"
#include "gui/lien/LienNQ.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"

// Keeps two pieces of state in step for each column: the kept text m_sLienNQ with its flag
// m_bLieeRubrique, and a link object created on first use. The binding setters fill them, and the
// getters pick one or the other depending on whether the table reads from a dynamic object.
// Default values and classification start from the column type and confirm it with a cast of the
// control before asking the control anything. For a dynamic-object source, the init method ties
// the link to the source, the read and write methods then move values through that link, and the
// term method releases the source after filling.
extern const _stMyModuleInfo gstMyModuleInfo1;

namespace {

// Comparison of item names: case and accents ignored.
constexpr unsigned kCOMPARAISON_RUBRIQUE = 3;
// The message added to an error when a column cannot be bound to, or read
// from, a member of a dynamic object.
constexpr unsigned kMSG_LIAISON_MOSA = 5887;

// A null text counts as empty, so null and "" compare equal.
bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    return STR_nCompareW(a ? a : L"", b ? b : L"", kCOMPARAISON_RUBRIQUE) == 0;
}

const wchar_t* pszNonNul(const wchar_t* psz) { return psz ? psz : L""; }

// The language name of a property, from this module's component table.
CTString sNomProprieteComposante(int nPropriete) {
    // Walks the linked list of components and answers from the first entry whose module is
    // OBJGATE_COMPOSANTE; without one, the name is empty.
    for (const STKLComposante* d = gpstListeComposante; d; d = d->pstSuivant) {
        if (d->nModule != OBJGATE_COMPOSANTE) continue;
        CXYString<wchar_t> sNom;
        CKLLibrary::_s_GetNomPropriete(sNom, nPropriete, d->pstProprietes, d->nNbPropriete);
        return CTString(sNom.pszGet());
    }
    return CTString();
}

// Builds the real zero in two steps: an integer 0 is stored, then cast in place to the 8-byte real
// type.
void SetCAnyReelZero(CAny* pcl) {
    SetCAnyEntier(pcl, 0);
    pcl->__nCastTo(ANYTYPE_KLR8, nullptr, 0);
}

}  // namespace

// The column owns its link object. A column that was never bound has a null pointer here, which
// delete accepts.
CColonneDeTable::STLienColonne::~STLienColonne() { delete pclLien; }

// Creates the link on the first call, so even a plain read through this method leaves pclLien
// non-null. Methods that treat a missing link as a case of its own, such as
// pszGetRubriqueAffichage, test the pointer directly instead of calling it.
CLienGeneralise& CColonneDeTable::rclGetLienColonne() {
    if (!m_stLienCol.pclLien) m_stLienCol.pclLien = new CLienGeneralise(1);
    return *m_stLienCol.pclLien;
}

// ---------------------------------------------------------------------------
// Property access through the column control

void CColonneDeTable::_SetPropUnChamp(CChamp* pclChamp, int nPropriete, const CAny& clValeur, int nOption) {
    if (!pclChamp) return;
    pclChamp->xSetPropriete(nPropriete, clValeur);
    // The property is set in every case. Only options 1 and 2 also redraw the table, and only when
    // it is live and bit 0x40 of its first status byte is clear.
    if ((nOption == 1 || nOption == 2) && m_pclTable && m_pclTable->bVivant() &&
        (m_pclTable->byGetStatut1() & 0x40) == 0)
        m_pclTable->Invalidate(nullptr, 0);
}

void CColonneDeTable::_vSetPropChamp(int nPropriete, const CAny& clValeur, int nOption) {
    _SetPropUnChamp(m_pclChamp, nPropriete, clValeur, nOption);
}

// Whenever pclResultat is given it receives something: the control's value, or the default when
// there is no control or the control refuses the property. The return value tells which: true for
// a value from the control, false for the default.
bool CColonneDeTable::_vGetPropChampAny(int nPropriete, CAny* pclResultat, const CAny& clDefaut) {
    if (!pclResultat) return false;
    if (m_pclChamp) {
        // Read into a local value first, so a refused read cannot leave a partial result in the
        // caller's variable.
        CAny cl;
        if (m_pclChamp->bGetPropriete(nPropriete, &cl, nullptr)) {
            *pclResultat = cl;
            return true;
        }
    }
    *pclResultat = clDefaut;
    return false;
}

bool CColonneDeTable::_vGetPropChampInt(int nPropriete, CAny* pclResultat, int nDefaut) {
    CAny clDefaut;
    SetCAnyEntier(&clDefaut, nDefaut);
    return _vGetPropChampAny(nPropriete, pclResultat, clDefaut);
}

bool CColonneDeTable::_vGetPropChampBool(int nPropriete, CAny* pclResultat, bool bDefaut) {
    CAny clDefaut;
    SetCAnyBooleen(&clDefaut, bDefaut);
    return _vGetPropChampAny(nPropriete, pclResultat, clDefaut);
}

// A null default text is replaced by an empty one.
bool CColonneDeTable::_vGetPropChampStr(int nPropriete, CAny* pclResultat, const wchar_t* pszDefaut) {
    CAny clDefaut;
    SetCAnyTexte(&clDefaut, pszNonNul(pszDefaut));
    return _vGetPropChampAny(nPropriete, pclResultat, clDefaut);
}

// ---------------------------------------------------------------------------
// Binding to a data item

const wchar_t* CColonneDeTable::_pszGetNomFichierParcourt(int64_t) {
    // The row number is not used here. Without a table the answer is an empty text rather than
    // null, and SetRubriqueAffichage tests its first character directly.
    return m_pclTable ? m_pclTable->pszGetFichierParcouruTable() : L"";
}

// Unbinds the column but keeps the link object allocated. After this call a non-null pclLien
// therefore does not mean that the column is bound; m_bLieeRubrique does.
void CColonneDeTable::_VideLienNQ() {
    m_bLieeRubrique = 0;
    m_sLienNQ.Vide();
    if (m_stLienCol.pclLien) {
        m_stLienCol.pclLien->rclGetLienNQ().bSetLienAsText(L"", this, nullptr);
        m_stLienCol.pclLien->SetRubriqueAffichage(nullptr, this, nullptr);
    }
}

void CColonneDeTable::SetRubriqueAffichage(const wchar_t* pszLien) {
    if (!pszLien || !*pszLien) {
        _VideLienNQ();
        return;
    }
    // The text may be our own kept text: copy it first.
    const CTString sRubrique(pszLien);
    m_bLieeRubrique = 1;
    m_sLienNQ = sRubrique;
    // With a dynamic-object source the text is the member's name.
    if (m_pclTable && m_pclTable->bAccesMosa()) return;
    // Without a table the kind of source cannot be asked, so the form of the name decides.
    if (!m_pclTable && CLienGeneraliseBase::s_bEstNomRubMosa(sRubrique.pszGet())) return;
    const wchar_t* pszFichier = _pszGetNomFichierParcourt(-1);
    CTString sLien;
    // A bare item name is completed with the browsed file: "Nom" in a table browsing "Client"
    // becomes "Client.Nom". A text that already holds a dot, or a table with no browsed file,
    // leaves the text as given.
    if (!std::wcschr(sRubrique.pszGet(), L'.') && *pszFichier) {
        sLien.Set(pszFichier);
        sLien.Add(L'.');
        sLien.Add(sRubrique.pszGet());
    } else {
        sLien = sRubrique;
    }
    CLienNQ& clLien = rclGetLienColonne().rclGetLienNQ();
    // A text the link cannot take leaves no link, but the user's text stays.
    if (!clLien.bSetLienAsText(sLien.pszGet(), this, nullptr)) clLien.bSetLienAsText(L"", this, nullptr);
}

// Gives the link the file and the item as two separate values, where SetRubriqueAffichage joins
// them into one text to be parsed. The kept text is then the item alone, with neither file nor
// element.
void CColonneDeTable::SetRubriqueAffichageDirect(const wchar_t* pszRubrique, int nElement) {
    if (!pszRubrique || !*pszRubrique) {
        _VideLienNQ();
        return;
    }
    // The argument may be a pointer returned by pszGetRubriqueAffichageDirect, which points into
    // the link or the kept text. The copy keeps it readable while both are being changed.
    const CTString sRubrique(pszRubrique);
    m_bLieeRubrique = 1;
    // The element of an array item (from 1; -1 none).
    rclGetLienColonne().rclGetLienNQ().SetFichierEtRubrique(_pszGetNomFichierParcourt(-1), sRubrique.pszGet(),
                                                           nElement >= 1 ? nElement : -1);
    m_sLienNQ = sRubrique;
}

// A link is complex as soon as its first secondary part names a file or an item.
// pszGetRubriqueAffichage answers an empty text for such a link.
bool CColonneDeTable::bLienNQComplexe() {
    if (!m_stLienCol.pclLien) return false;
    const CLienNQ& cl = m_stLienCol.pclLien->rclGetLienNQ();
    return cl.stGetSecondaire1().m_sFichier.nTaille() > 0 || cl.stGetSecondaire1().m_sRubrique.nTaille() > 0;
}

bool CColonneDeTable::bLienSurFichier(const wchar_t* pszFichier) {
    if (!m_bLieeRubrique || !m_stLienCol.pclLien) return false;
    // Only the primary file is compared, ignoring case. A null name counts as empty and so matches
    // a bound link that has no file.
    return m_stLienCol.pclLien->rclGetLienNQ().stGetPrimaire().m_sFichier.bEstEgalI(pszNonNul(pszFichier));
}

// Gives the item only if it belongs to the file browsed for that row. A link to "Client.Nom" gives
// "Nom" while the table browses "Client", and "" while it browses another file. The result is
// never null, but it can point into the column's own texts, so it must be copied before the
// binding is changed.
const wchar_t* CColonneDeTable::pszGetRubriqueAffichage(int64_t nLigne) {
    if (!m_bLieeRubrique) return L"";
    if (bLienNQComplexe()) return L"";
    if (!m_stLienCol.pclLien) return bLienMosaSurColonne() ? pszNonNul(m_sLienNQ.pszGet()) : L"";
    const CLienNQ::STLienUnFichierNQ& st = m_stLienCol.pclLien->rclGetLienNQ().stGetPrimaire();
    // A link without a file has nothing to compare with the browsed one. A dynamic-object member
    // answers with its kept text, and other columns with the link's item.
    if (st.m_sFichier.nTaille() == 0) {
        if (bLienMosaSurColonne()) return pszNonNul(m_sLienNQ.pszGet());
    } else if (!st.m_sFichier.bEstEgalI(_pszGetNomFichierParcourt(nLigne))) {
        return L"";
    }
    return pszNonNul(st.m_sRubrique.pszGet());
}

// Unlike pszGetRubriqueAffichage, does not check the flag, the browsed file or the complexity of
// the link.
const wchar_t* CColonneDeTable::pszGetRubriqueAffichageDirect() {
    if ((m_pclTable && m_pclTable->bAccesMosa()) || !m_stLienCol.pclLien) return pszNonNul(m_sLienNQ.pszGet());
    return pszNonNul(m_stLienCol.pclLien->rclGetLienNQ().stGetPrimaire().m_sRubrique.pszGet());
}

// The element index means something only together with an item, so a row for which
// pszGetRubriqueAffichage gives an empty text yields -1.
int CColonneDeTable::nGetIndiceRubriqueAffichage(int64_t nLigne) {
    if (!*pszGetRubriqueAffichage(nLigne) || !m_stLienCol.pclLien) return -1;
    return m_stLienCol.pclLien->rclGetLienNQ().stGetPrimaire().m_nIndice;
}

bool CColonneDeTable::bEstLieARubriqueAffichage(const wchar_t* pszRubrique) {
    if (!pszRubrique || !*pszRubrique || !m_bLieeRubrique) return false;
    // Two spellings are accepted: the text kept at binding time, such as "Client.Nom", and the
    // bare item "Nom" when it belongs to the browsed file. Case and accents are ignored in both.
    return bEgalSansCasse(pszRubrique, m_sLienNQ.pszGet()) || bEgalSansCasse(pszRubrique, pszGetRubriqueAffichage(-1));
}

void CColonneDeTable::ChangeFichierParcourt(const wchar_t* pszAncien, const wchar_t* pszNouveau) {
    if (m_pclTable && m_pclTable->bAccesMosa() && bLienMosaSurColonne()) {
        // In edit mode a column bound to a dynamic-object member is left as it is.
        if (!m_pclTable->bModeEdition())
            rclGetLienColonne().ChangeFichierParcourt(pszAncien, pszNouveau, this);
        return;
    }
    // Creates the link if there was none. Its file is then empty, which lets the column take the
    // path for a link without a file below.
    CLienNQ& clLien = rclGetLienColonne().rclGetLienNQ();
    const CTString sFichier(clLien.stGetPrimaire().m_sFichier);
    // Only a link on the old file follows the change; a column bound to another file keeps its
    // link.
    if (!sFichier.bEstEgalI(pszNonNul(pszAncien))) return;
    if (sFichier.nTaille() == 0 && pszNouveau && *pszNouveau && m_bLieeRubrique && m_sLienNQ.nTaille() > 0 &&
        !CLienGeneraliseBase::s_bEstNomRubMosa(m_sLienNQ.pszGet())) {
        // A link that had no file yet: the kept item text is applied again
        // with the new file.
        const CTString sRubrique(m_sLienNQ);
        CTString sLien;
        // With the kept text "Nom" and the new file "Client", the link receives "Client.Nom". A
        // kept text that already contains a dot is applied unchanged.
        if (!std::wcschr(sRubrique.pszGet(), L'.')) {
            sLien.Set(pszNouveau);
            sLien.Add(L'.');
        }
        sLien.Add(sRubrique.pszGet());
        if (!clLien.bSetLienAsText(sLien.pszGet(), this, nullptr)) {
            // The link is emptied but m_sLienNQ is not, so a later change of file can try the same
            // text again.
            clLien.bSetLienAsText(L"", this, nullptr);
            return;
        }
    }
    clLien.SetFichierBase(pszNonNul(pszNouveau));
}

// Replaces the file without comparing the old one, and creates the link if needed.
void CColonneDeTable::ChangeFichierParcourtDirect(const wchar_t* pszFichier) {
    rclGetLienColonne().rclGetLienNQ().SetFichierBase(pszNonNul(pszFichier));
}

// ---------------------------------------------------------------------------
// Default values

bool CColonneDeTable::_bSetDefaultValueLienNQ(CAny* pclValeur) {
    // False means that no default came from the data item, and vSetDefaultValue then falls back on
    // the control. Tables held in memory or fed by a dynamic object have no data item to ask, and
    // a query context is required.
    if (!pclValeur || !m_bLieeRubrique || !m_pclTable || !m_stLienCol.pclLien) return false;
    if (m_pclTable->eGetModeAccesDonnees() == TAD_MEMOIRE || m_pclTable->bAccesMosa()) return false;
    INQContextExtended* piContexte = m_pclTable->pclGetNQContext();
    if (!piContexte) return false;
    return m_stLienCol.pclLien->rclGetLienNQ().bGetValDefaultRubrique(piContexte, m_pclTable->piGetVM(), pclValeur);
}

void CColonneDeTable::_SetDefaultValue(CAny* pclValeur, CChamp* pclChamp, int nType) {
    if (!pclValeur) return;
    switch (nType) {
        case TYPE_SAISIE:
            // The type number alone is not enough: the cast confirms the class of the control. A
            // null control or one of another class falls through to the empty text.
            if (auto* pcl = dynamic_cast<CSaisie*>(pclChamp)) {
                pcl->GetDefaultValue(pclValeur);
                break;
            }
            SetCAnyTexte(pclValeur, L"");
            break;
        case TYPE_INTERRUPTEUR:
        // Type 132 is handled like TYPE_INTERRUPTEUR, here and in _nGetKLTypeFromIdChamp.
        case 132:
            SetCAnyEntier(pclValeur, 0);
            break;
        case TYPE_JAUGE:
        case TYPE_RATING:
            SetCAnyReelZero(pclValeur);
            break;
        case TYPE_COMBO:
            if (auto* pcl = dynamic_cast<CChampCombo*>(pclChamp)) {
                pcl->GetDefaultValue(pclValeur);
                break;
            }
            SetCAnyTexte(pclValeur, L"");
            break;
        default:
            SetCAnyTexte(pclValeur, L"");
            break;
    }
    // Neither null nor "no value".
    pclValeur->_SetTypeWord(static_cast<uint16_t>(pclValeur->wGetType() & ~0x0500));
}

void CColonneDeTable::vSetDefaultValue(CAny* pclValeur) {
    if (!pclValeur) return;
    // The data item's own default comes first; the control's default is used only if there is
    // none.
    if (_bSetDefaultValueLienNQ(pclValeur)) return;
    _SetDefaultValue(pclValeur, m_pclChamp, m_nType);
}

// ---------------------------------------------------------------------------
// Classification of the column control

int CColonneDeTable::_eGetTypeSaisie(int nType, CChamp* pclChamp) {
    // Input fields and labels answer with their own input type. Everything else gets 6, a code
    // that none of the tests below accept, so such a column is neither numeric nor a date or time.
    if (nType == TYPE_SAISIE)
        if (auto* pcl = dynamic_cast<CSaisie*>(pclChamp)) return static_cast<int>(pcl->eGetTypeSaisie());
    if (nType == TYPE_LIBELLE)
        if (auto* pcl = dynamic_cast<CChampLibelle*>(pclChamp)) return static_cast<int>(pcl->veGetTypeSaisie());
    return 6;
}

bool CColonneDeTable::_bEstNumerique(int nType, CChamp* pclChamp) {
    const int e = _eGetTypeSaisie(nType, pclChamp);
    return e == 1 || e == 4;
}

bool CColonneDeTable::_bEstDateHeure(int nType, CChamp* pclChamp) {
    const int e = _eGetTypeSaisie(nType, pclChamp);
    return e == 2 || e == 3;
}

// Judges the combo by its content: the list must have an active link and at least one element, and
// the displayed text of its first row must not be empty. An empty list therefore answers false.
bool CColonneDeTable::_bEstComboTexte(CChamp* pclChamp) {
    auto* pclCombo = dynamic_cast<CChampCombo*>(pclChamp);
    CChampListe* pclListe = pclCombo ? pclCombo->pclGetListeCombo() : nullptr;
    if (!pclListe || !pclListe->bGetActivegLien() || pclListe->nGetNbElement() <= 0) return false;
    CTString sTexte;
    pclListe->GetValeurAfficheeLigne(0, &sTexte, 0);
    if (sTexte.nTaille() > 4096) return true;
    return sTexte.nTaille() > 0;
}

bool CColonneDeTable::_bEstTexte(int nType, CChamp* pclChamp) {
    // An input field is text only for input type 0. A label counts as text whatever its input
    // type, so _bEstNumerique and _bEstTexte can both be true for the same label.
    if (nType == TYPE_SAISIE) return _eGetTypeSaisie(nType, pclChamp) == 0;
    if (nType == TYPE_COMBO) return _bEstComboTexte(pclChamp);
    return nType == TYPE_LIBELLE;
}

uint16_t CColonneDeTable::_nGetKLTypeFromIdChamp(int nType, CChamp* pclChamp) {
    switch (nType) {
        case TYPE_SAISIE:
            if (auto* pcl = dynamic_cast<CSaisie*>(pclChamp)) return pcl->veGetklType();
            return ANYTYPE_KLPSTRW;
        case TYPE_COMBO:
            return ANYTYPE_KLI4;
        case TYPE_INTERRUPTEUR:
        case 132:
            return ANYTYPE_KLBOOL;
        case TYPE_IMAGE:
            return __wGetKLTypeImage();
        case TYPE_JAUGE:
        case TYPE_RATING:
            return ANYTYPE_KLR8;
        case TYPE_FENETRE_INTERNE:
        case TYPE_CONTENEUR:
            return 31;
        default:
            // Text is wide unless the control exists and forces ANSI.
            return pclChamp && pclChamp->_vbForceAnsi() ? ANYTYPE_KLPSTRA : ANYTYPE_KLPSTRW;
    }
}

// ---------------------------------------------------------------------------
// Properties

void CColonneDeTable::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    CChampTable* pclTable = m_pclTable;
    if (!pclTable) return;
    const int nCol = pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    // -1 means that the table has no current row, so there is nothing to write to.
    long nLigne = pclTable->nGetValeurPosition();
    if (nLigne == -1) return;
    // On the automatic entry row, a real row is added first and the value goes to the index
    // returned by that addition. A negative index means the addition failed, and nothing is
    // written.
    if (pclTable->vbLigneSaisieAuto(nLigne)) {
        const int64_t n = pclTable->nTableAjouteVide(0x88);
        if (n < 0) return;
        nLigne = static_cast<long>(n);
    } else if (nLigne == 0 && pclTable->nGetNbElement() == 0) {
        // An empty table without automatic entry has no row to write.
        return;
    }
    CAny* pclCellule = pclTable->pclGetCellValueWriteOK(nCol, nLigne);
    if (!pclCellule) return;
    // The order matters: the cell receives its value first, then the linked euro handling runs,
    // and the table is told last, when the row already holds the new content.
    AffecteValeur(pclCellule, clValeur);
    GestionColonneEuroSuiveur(clValeur, nullptr);
    pclTable->_vonModifContenuLigne(nLigne, nCol, 37);
}

void CColonneDeTable::xSet_PropSelectionnee(const CAny& clValeur, const STProp*) {
    if (!m_pclTable) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    int n = 0;
    // The parameter is constant, so the cast is done on a copy. If it fails, n stays 0 and the
    // column is deselected.
    CAny cl(clValeur);
    if (cl.__nCastTo(ANYTYPE_KLBOOL, nullptr, 0) == 0) cl.nGetINT(&n);
    if (n) m_pclTable->ColonneSelectPlus(nCol);
    else m_pclTable->ColonneSelectMoins(nCol);
}

void CColonneDeTable::xGet_PropSelectionnee(CAny* pclResultat, const STProp*) {
    const int nCol = m_pclTable ? m_pclTable->nGetNumColFromPCColonne(this) : -1;
    // The test on nCol also protects the table pointer: without a table nCol is -1 and the call on
    // the table is not evaluated.
    SetCAnyBooleen(pclResultat, nCol >= 0 && m_pclTable->bColonneIsSelected(nCol));
}

void CColonneDeTable::xSet_PropModeLoupe(const CAny& clValeur, const STProp*) {
    int n = 0;
    CAny cl(clValeur);
    // A value that cannot be read as an integer becomes 0 and still goes through the validity
    // test. A mode the table refuses leaves the previous one in place.
    if (cl.__nCastTo(ANYTYPE_KLI4, nullptr, 0) != 0 || cl.nGetINT(&n) != 0) n = 0;
    if (CChampTable::s_bModeLoupeValide(n)) m_nModeRechercheDefaut = n;
}

void CColonneDeTable::xGet_PropModeLoupe(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nModeRechercheDefaut);
}

// ---------------------------------------------------------------------------
// Layout permissions

int CColonneDeTable::eGetDeplaceInsere() {
    // Two masks are combined: 0x11 and 0x22. Flags 0x12 touch both and give 0, 0x02 gives 2, and
    // 0x10 gives 1. Being fixed on the left or right counts only when neither mask matches: 4 for
    // a fixed column, 3 otherwise.
    const uint32_t dw = dwGetFlagsDeplacement();
    const bool bApres = (dw & 0x11) != 0;
    if (dw & 0x22) return bApres ? 0 : 2;
    if (bApres) return 1;
    return bGetFixeeAGauche() || vbGetFixeeADroite() ? 4 : 3;
}

bool CColonneDeTable::_bAvecSurEnteteColonneFusionneCote(bool, bool) {
    // The table's title band has one level here: no merged header above.
    return false;
}

// ---------------------------------------------------------------------------
// Binding to a member of a dynamic object

bool CColonneDeTable::bLienMosaSurColonne() {
    return m_bLieeRubrique && CLienGeneraliseBase::s_bEstNomRubMosa(m_sLienNQ.pszGet());
}

bool CColonneDeTable::bLienMosaSimple() { return m_stLienCol.pclLien && m_stLienCol.pclLien->bLienMosaSimple(); }

// Builds the name shown in error messages. An automatic attribute is named by its control and
// property, for example "SAISIE1..Valeur"; any other column by its own name. If the property has
// no known name, the text ends after the two dots.
CTString CColonneDeTable::sGetDesignationMosa() {
    if (CAttributBase* pclAtt = vpclCastToAttributBase(); pclAtt && pclAtt->bEstAttributAuto()) {
        CTString s(pclAtt->pszGetNomChampAssocie());
        s.Add(L"..");
        const CTString sProp = sNomProprieteComposante(pclAtt->nGetProprieteAssociee());
        s.Add(sProp.pszGet() ? sProp.pszGet() : L"");
        return s;
    }
    return CTString(pszNonNul(pszGetName()));
}

bool CColonneDeTable::bInitColAvantRemplissageMosa(IObjetBase* piObjet, const wchar_t* pszSource, CXError* pclErreur) {
    // A column not bound to a member has nothing to prepare, which counts as success, so a caller
    // can run this on every column.
    if (!bLienMosaSurColonne()) return true;
    return bInitColAvantRemplissageMosaSurRub(piObjet, pszSource, m_sLienNQ.pszGet(), pclErreur);
}

bool CColonneDeTable::bInitColAvantRemplissageMosaSurRub(IObjetBase* piObjet, const wchar_t* pszSource,
                                                         const wchar_t* pszMembre, CXError* pclErreur) {
    // The source name is kept because bLitDataMosa_Simple quotes it in its error message.
    // TermColApresRemplissageMosa clears it, so it is valid only between the two calls.
    m_stLienCol.sSourceMosa.Set(pszNonNul(pszSource));
    CLienGeneralise& clLien = rclGetLienColonne();
    // The target learns its owner column before the binding is attempted.
    clLien.rclGetCible().SetProprietaire(this);
    if (clLien.rclGetCible().bSetLiaisonRubrique(piObjet, pszNonNul(pszSource), pszNonNul(pszMembre), pclErreur))
        return true;
    if (pclErreur) {
        const CTString sDesignation = sGetDesignationMosa();
        pclErreur->AddUserMessage(&gstMyModuleInfo1, kMSG_LIAISON_MOSA, pszNonNul(sDesignation.pszGet()),
                                  pszNonNul(pszMembre), pszNonNul(pszSource));
    }
    return false;
}

// Closes what bInitColAvantRemplissageMosa opened. The link object and the kept text stay, so the
// next filling can start again from them.
void CColonneDeTable::TermColApresRemplissageMosa() {
    m_stLienCol.sSourceMosa.Vide();
    if (m_stLienCol.pclLien) m_stLienCol.pclLien->TermApresRemplissageMosa();
}

bool CColonneDeTable::bLitDataMosa_Simple(CAny* pclValeur, IObjetBase* piObjet, CXError* pclErreur) {
    // Complements bLitDataMosa_Avance: for a bound column exactly one of the two does the work,
    // and the other returns true without touching anything. The test on the simple link also
    // guarantees that pclLien is not null below.
    if (!bLienMosaSurColonne() || !bLienMosaSimple()) return true;
    if (m_stLienCol.pclLien->rclGetCible().bGetValeurSourceObjet(piObjet, pclValeur, pclErreur, 0)) return true;
    if (pclErreur) {
        const CTString sDesignation = sGetDesignationMosa();
        pclErreur->AddUserMessage(&gstMyModuleInfo1, kMSG_LIAISON_MOSA, pszNonNul(sDesignation.pszGet()),
                                  pszNonNul(m_sLienNQ.pszGet()), pszNonNul(m_stLienCol.sSourceMosa.pszGet()));
    }
    return false;
}

// Reads a link that is not simple. Instead of filling a value, it creates an object for the cell
// and lets the link copy from the source object into it.
bool CColonneDeTable::bLitDataMosa_Avance(int64_t nLigne, int, IObjetBase* piObjet, CXError* pclErreur) {
    if (!bLienMosaSurColonne() || bLienMosaSimple()) return true;
    CObjetAPCodeOBJ* pclCellule = _vpclCreateCellule(nLigne, 0);
    if (!pclCellule) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo1, OBJERR_MEMOIRE);
        return false;
    }
    // The interface holds its own reference: the creation's one is dropped
    // now, the interface's once the copy is done.
    IObjetAPCodeOBJ* piCellule = pclCellule->PIGetObjetAPCodeOBJ();
    static_cast<CObjet*>(pclCellule)->nRelease();
    const bool bOk = rclGetLienColonne().rclGetCible().bSourceVersCibleObjetOBJ(piObjet, piCellule, pclErreur, 0);
    // Released whether or not the copy succeeded; bOk already holds the result.
    piCellule->vRelease();
    return bOk;
}

// Writes the cell to the source object, then reads the source back into the cell, so the cell ends
// up with what the source actually holds. Unlike the read methods, it handles simple and other
// links alike.
bool CColonneDeTable::bEcritDataMosa(int64_t nLigne, int, IObjetBase* piObjet, CXError* pclErreur) {
    if (!bLienMosaSurColonne()) return true;
    CObjetAPCodeOBJ* pclCellule = _vpclCreateCellule(nLigne, 0);
    if (!pclCellule) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo1, OBJERR_MEMOIRE);
        return false;
    }
    IObjetAPCodeOBJ* piCellule = pclCellule->PIGetObjetAPCodeOBJ();
    static_cast<CObjet*>(pclCellule)->nRelease();
    CCibleLienGeneralise& clCible = rclGetLienColonne().rclGetCible();
    // The write reports into a local error so that its code can be examined before the caller sees
    // anything.
    CXError clErreur(&gstMyModuleInfo1);
    bool bOk = clCible.bCibleVersSourceObjetOBJ(piObjet, piCellule, &clErreur, 0);
    // Error 2424 is treated like a successful write: it is not passed on, and the result becomes
    // that of the read-back. Any other error skips the read-back and is copied to the caller.
    if (bOk || clErreur.nGetUserErrorCode() == 2424) {
        bOk = clCible.bSourceVersCibleObjetOBJ(piObjet, piCellule, pclErreur, 0);
    } else if (pclErreur) {
        pclErreur->Copy(clErreur);
    }
    piCellule->vRelease();
    return bOk;
}

// ---------------------------------------------------------------------------
// Small queries

bool CColonneDeTable::vbEstSaisissable(int) {
    // Labels and gauges are never enterable, whatever m_bSaisissable says. For the other types, a
    // hidden or greyed column also refuses input.
    if (m_nType == TYPE_LIBELLE || m_nType == TYPE_JAUGE) return false;
    if (!bIsVisible() || eGetEtatCol() == CFenCommun::FEN_GRISE_4) return false;
    return m_bSaisissable != 0;
}

bool CColonneDeTable::bEstAttributDePCColConteneur(CColonneDeTable* pclColonneConteneur) {
    // Being an attribute of some container is not enough: the container must be the very one
    // given, compared by address.
    return pclColonneConteneur && vbEstAttributDeColConteneur() &&
           piGetColonneDeTableConteneur() == pclColonneConteneur->vpclCastToColonneDeTableConteneur();
}

const wchar_t* CColonneDeTable::pszGetNomSource() {
    // Only a combo column with a control has a source name. Other columns return null, not the
    // empty text that the item getters above return.
    if (m_nType != TYPE_COMBO || !m_pclChamp) return nullptr;
    return m_pclChamp->pszGetNomSource();
}
