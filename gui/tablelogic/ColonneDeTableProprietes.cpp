// The column's language properties: the accessors the property path calls
// for a column written as a sub-object of its table. Most pass the value on
// to the column control, so that every cell shows it; the others work on the
// column's own fields, its cell drawer or its table. Also the subscripts:
// column[i] reaches the cell of row i - 1, and an indexed column ("NOM[2]")
// takes its first subscript as the sibling column of that index.
#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/text/Langue.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/champ/Champ.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/listes/ChampCombo.h"
#include "gui/objet/NiveauPile.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// Property numbers of the controls the column passes values to.
enum : int {
    // These numbers go to the column control through _vGetPropChamp... and _SetPropChampSiExiste.
    // P_AFFICHAGE_ACTIF is the exception: its accessors send it to the table.
    P_TYPE = 2, P_MESSAGE = 3, P_MENU_CONTEXTUEL = 6, P_NOTE = 7, P_MASQUE_SAISIE = 16, P_TAILLE = 17,
    P_DEVISE_AFFICHAGE = 18, P_DEVISE_MEMOIRE = 19, P_ETAT = 22, P_FIN_CURSEUR = 23, P_OCCURRENCE = 26,
    P_CURSEUR = 28, P_ETAT_INITIAL = 29, P_CLIC_DROIT = 37, P_MULTILIGNE = 39, P_CADRAGE_H = 40, P_CADRAGE_V = 41,
    P_MOT_DE_PASSE = 43, P_FICHIER_PARCOURU = 48, P_BORNE_MIN = 56, P_BORNE_MAX = 57, P_TITRE_NOTE = 59,
    P_TYPE_SAISIE = 61, P_FILTRE = 62, P_OPTION = 65, P_CONTENU_INITIAL = 66, P_TRIEE = 68, P_FORMAT_MEMORISE = 75,
    P_GROUPE = 79, P_IMAGE_MODE = 85, P_POLICE_ALPHABET = 121, P_ELLIPSE = 125, P_AFFICHAGE_ACTIF = 131,
    P_GERE_ET_COMMERCIAL = 142, P_RETRAIT_GAUCHE = 149, P_UNICODE = 155, P_EFFACEMENT_AUTOMATIQUE = 159,
    P_TEXTE_SELECTIONNE = 160, P_COULEUR_JAUGE = 175, P_MASQUE_AFFICHAGE = 218,
    P_MODE_TRANSPARENCE = 300, P_RETOUR_A_LA_LIGNE_AUTO = 303,
};

// Bits of Option the column keeps for itself.
constexpr int OPTION_TRIABLE = 0x10000, OPTION_DEPLACABLE = 0x20000, OPTION_AJUSTABLE = 0x40000;
// The state flag that asks for a visible column.
constexpr int ETAT_DEMANDE_VISIBLE = 0x4000;
// The automatic title colour that -1 and -3 stand for.
constexpr uint32_t COULEUR_TITRE_AUTO = 0xFF000001u;
// Both default-colour tests below accept this value, so writing it to a cell colour resets that
// colour just as -1 does.
constexpr uint32_t COULEUR_AUCUNE = 0xFF000000u;
// A sentinel for vSetFont: a caller passing it changes the font and leaves the text colour as it
// was.
constexpr uint32_t COULEUR_NON_FOURNIE = 0xFBADC0DEu;
constexpr unsigned ERR_PROPRIETE_INTERDITE = 10069;
// This one is stored in the caller's error object when no sibling column has the index asked; it
// is not thrown.
constexpr unsigned ERR_SANS_INDICE = 10074;
constexpr int WARNING_FUSION = 10620;
// Gives the text of a value and never returns null: a conversion that yields nothing becomes an
// empty string. The text may live in clTravail, so the caller declares that working value itself
// and keeps it alive for as long as it uses the pointer.
const wchar_t* pszTexte(const CAny& clValeur, CAny& clTravail) {
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return psz ? psz : L"";
}

// The values that mean "back to the default" when a cell colour is written: -1, -3 (0xFFFFFFFD)
// and COULEUR_AUCUNE.
bool bCouleurParDefaut(uint32_t dw) { return dw == 0xFFFFFFFFu || dw == 0xFFFFFFFDu || dw == COULEUR_AUCUNE; }
// The narrower test, used on the text colour already held by the cell drawer. It leaves out -3,
// which the wider test recognises when a colour is being set.
bool bCouleurTexteParDefaut(uint32_t dw) { return dw == 0xFFFFFFFFu || dw == COULEUR_AUCUNE; }

// Compares without regard to case. The end is tested after the comparison, so a shorter string
// stops the loop by itself: "NOM" against "NOM[2]" compares the terminator with "[" and returns
// false, without reading past either end.
bool bMemeTexteSansCasse(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
        if (!*a) return true;
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// Helpers

void CColonneDeTable::_SetPropChampSiExiste(int nPropriete, const CAny& clValeur, int nOption) {
    // Only the "not implemented" exception is swallowed. Any other error the control raises, such
    // as a refused value, still reaches the caller.
    try {
        _vSetPropChamp(nPropriete, clValeur, nOption);
    } catch (const CXPropNomImplemente&) {
        // The control has no such property: the column ignores it.
    }
}

// The table pointer is tested first, so this can be called on a column that belongs to no table. A
// true result also means that m_pclTable may be used without another test.
bool CColonneDeTable::_bTableAvecFenetre() { return m_pclTable && m_pclTable->bVivant(); }

// Does nothing without a live table, which lets the setters call it unconditionally after changing
// a field.
void CColonneDeTable::_RedessineTable() {
    if (_bTableAvecFenetre()) m_pclTable->Invalidate(nullptr, 0);
}

// Does not return: it throws with the table's name, the column's name and a type name. Callers
// rely on this and put no return after the call.
void CColonneDeTable::_xErreurProprieteInterdite() {
    // A missing table and an unnamed one end up with the same placeholder, so the message never
    // receives a null name.
    const wchar_t* pszTable = m_pclTable ? m_pclTable->pszGetName() : nullptr;
    if (!pszTable || !*pszTable) pszTable = L"(_NULL)";
    // The type named is the control's when there is one, and the column's own otherwise.
    const CTString sType = m_pclChamp ? m_pclChamp->clGetNomType() : clGetNomType();
    throw _CXErrorModule<1>(ERR_PROPRIETE_INTERDITE, pszTable, pszGetName(), sType.pszGet() ? sType.pszGet() : L"");
}

// Accessors that only pass the value on to the column control.
#define KV_COL_CHAMP_STR(nom, n, opt)                                                                  \
    void CColonneDeTable::xGet_Prop##nom(CAny* pclResultat, const STProp*) {                           \
        _vGetPropChampStr(n, pclResultat, L"");                                                        \
    }                                                                                                  \
    void CColonneDeTable::xSet_Prop##nom(const CAny& clValeur, const STProp*) {                        \
        _SetPropChampSiExiste(n, clValeur, opt);                                                       \
    }
// The default is an argument here because TypeSaisie needs -1, while the other integer properties
// use 0.
#define KV_COL_CHAMP_INT(nom, n, defaut, opt)                                                          \
    void CColonneDeTable::xGet_Prop##nom(CAny* pclResultat, const STProp*) {                           \
        _vGetPropChampInt(n, pclResultat, defaut);                                                     \
    }                                                                                                  \
    void CColonneDeTable::xSet_Prop##nom(const CAny& clValeur, const STProp*) {                        \
        _SetPropChampSiExiste(n, clValeur, opt);                                                       \
    }
// Only the getter is typed. The setter hands the value on exactly as received and leaves its
// conversion to the control.
#define KV_COL_CHAMP_BOOL(nom, n, opt)                                                                 \
    void CColonneDeTable::xGet_Prop##nom(CAny* pclResultat, const STProp*) {                           \
        _vGetPropChampBool(n, pclResultat, false);                                                     \
    }                                                                                                  \
    void CColonneDeTable::xSet_Prop##nom(const CAny& clValeur, const STProp*) {                        \
        _SetPropChampSiExiste(n, clValeur, opt);                                                       \
    }
// For properties whose type depends on the control, such as bounds and input masks: the accessor
// imposes no type on the result, and only the default is fixed, as integer 0.
#define KV_COL_CHAMP_ANY(nom, n, opt)                                                                  \
    void CColonneDeTable::xGet_Prop##nom(CAny* pclResultat, const STProp*) {                           \
        CAny clDefaut;                                                                                 \
        SetCAnyEntier(&clDefaut, 0);                                                                   \
        _vGetPropChampAny(n, pclResultat, clDefaut);                                                   \
    }                                                                                                  \
    void CColonneDeTable::xSet_Prop##nom(const CAny& clValeur, const STProp*) {                        \
        _SetPropChampSiExiste(n, clValeur, opt);                                                       \
    }

// Each line defines one getter and one setter. The last argument is the option given to
// _SetPropChampSiExiste and plays no part in reading. These setters keep nothing in the column and
// ask for no redraw themselves.
KV_COL_CHAMP_STR(Note, P_NOTE, 0)
KV_COL_CHAMP_STR(TitreNote, P_TITRE_NOTE, 0)
KV_COL_CHAMP_STR(Message, P_MESSAGE, 0)
KV_COL_CHAMP_STR(ClicDroit, P_CLIC_DROIT, 0)
KV_COL_CHAMP_STR(MenuContextuel, P_MENU_CONTEXTUEL, 0)
KV_COL_CHAMP_ANY(MasqueSaisie, P_MASQUE_SAISIE, 0)
KV_COL_CHAMP_STR(MasqueAffichage, P_MASQUE_AFFICHAGE, 1)
KV_COL_CHAMP_STR(Filtre, P_FILTRE, 1)
KV_COL_CHAMP_STR(FormatMemorise, P_FORMAT_MEMORISE, 0)
KV_COL_CHAMP_STR(Groupe, P_GROUPE, 0)
KV_COL_CHAMP_STR(TexteSelectionne, P_TEXTE_SELECTIONNE, 1)
KV_COL_CHAMP_STR(FichierParcouru, P_FICHIER_PARCOURU, 1)
KV_COL_CHAMP_ANY(BorneMin, P_BORNE_MIN, 1)
KV_COL_CHAMP_ANY(BorneMax, P_BORNE_MAX, 1)
KV_COL_CHAMP_INT(EtatInitial, P_ETAT_INITIAL, 0, 0)
KV_COL_CHAMP_INT(FinCurseur, P_FIN_CURSEUR, 0, 0)
KV_COL_CHAMP_INT(DeviseAffichage, P_DEVISE_AFFICHAGE, 0, 1)
KV_COL_CHAMP_INT(DeviseMemoire, P_DEVISE_MEMOIRE, 0, 0)
KV_COL_CHAMP_INT(Taille, P_TAILLE, 0, 1)
KV_COL_CHAMP_INT(TypeSaisie, P_TYPE_SAISIE, -1, 1)
KV_COL_CHAMP_INT(ImageMode, P_IMAGE_MODE, 0, 1)
KV_COL_CHAMP_INT(CouleurJauge, P_COULEUR_JAUGE, 0, 1)
KV_COL_CHAMP_INT(ModeTransparence, P_MODE_TRANSPARENCE, 0, 1)
KV_COL_CHAMP_BOOL(MotDePasse, P_MOT_DE_PASSE, 0)
KV_COL_CHAMP_BOOL(Unicode, P_UNICODE, 1)
KV_COL_CHAMP_BOOL(GereEtCommercial, P_GERE_ET_COMMERCIAL, 1)
KV_COL_CHAMP_BOOL(Triee, P_TRIEE, 1)
KV_COL_CHAMP_BOOL(EffacementAutomatique, P_EFFACEMENT_AUTOMATIQUE, 0)
#undef KV_COL_CHAMP_STR
#undef KV_COL_CHAMP_INT
#undef KV_COL_CHAMP_BOOL
#undef KV_COL_CHAMP_ANY

// ---------------------------------------------------------------------------
// Title and data link

void CColonneDeTable::xGet_PropLibelle(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, pszGetTitre()); }

// Changes the title and has the table follow. The text is stored before the table is called, so
// that the repaint and the height computation see the new title.
void CColonneDeTable::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    const wchar_t* psz = pszTexte(clValeur, clTravail);
    const wchar_t* pszAvant = m_sTitre.pszGet();
    // Writing the same title again costs no repaint. A title whose text pointer is null counts as
    // empty, so writing "" over it is also no change.
    if (std::wcscmp(psz, pszAvant ? pszAvant : L"") == 0) return;
    m_sTitre.Set(psz);
    if (!m_pclTable) return;
    if (m_pclTable->bVivant()) m_pclTable->InvalidateTitreColonne(-1);
    // With multi-line titles a new text may need a different height. This does not depend on the
    // window being alive, unlike the repaint above.
    if (m_pclTable->bGetTitreMultilignes()) m_pclTable->MAJHauteurTitre(1);
}

// Titre and Libelle are two names for the same field, so both accessors go through the Libelle
// pair and a change there serves both.
void CColonneDeTable::xGet_PropTitre(CAny* pclResultat, const STProp* pstProp) {
    xGet_PropLibelle(pclResultat, pstProp);
}
void CColonneDeTable::xSet_PropTitre(const CAny& clValeur, const STProp* pstProp) {
    xSet_PropLibelle(clValeur, pstProp);
}

void CColonneDeTable::xGet_PropLienNQ(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sLienNQ.pszGet());
}

// The link is not assigned here: it goes through SetRubriqueAffichage, the call that reading a
// record also uses. This setter does not itself touch m_sLienNQDescription, which keeps the link
// as the description gave it.
void CColonneDeTable::xSet_PropLienNQ(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    SetRubriqueAffichage(pszTexte(clValeur, clTravail));
    _RedessineTable();
}

void CColonneDeTable::xGet_PropBulleTitre(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sBulleTitre.pszGet());
}

// Only stored: unlike the title's text, image and colours, the tooltip asks for no repaint.
void CColonneDeTable::xSet_PropBulleTitre(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    m_sBulleTitre.Set(pszTexte(clValeur, clTravail));
}

void CColonneDeTable::xGet_PropImageTitre(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_clImageTitre.pszGetNomImage());
}

void CColonneDeTable::xSet_PropImageTitre(const CAny& clValeur, const STProp*) {
    m_clImageTitre.SetProp_NomImage(clValeur);
    if (_bTableAvecFenetre()) m_pclTable->InvalidateTitreColonne(-1);
}

// The colour is returned as held, reinterpreted as a signed number and not turned back into -1.
// The automatic title colour 0xFF000001 therefore reads as -16777215.
void CColonneDeTable::xGet_PropCouleurTitre(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_clCouleurTitre.nGetValeur()));
}
void CColonneDeTable::xGet_PropCouleurFondTitre(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_clCouleurFondTitre.nGetValeur()));
}

namespace {
// Shared by the title's text and background colours. A value that does not convert counts as -1
// and so gives the automatic colour; anything other than -1 and -3 is taken bit for bit.
CCouleur clCouleurTitre(const CAny& clValeur) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, -1);
    return CCouleur(n == -1 || n == -3 ? COULEUR_TITRE_AUTO : static_cast<uint32_t>(n));
}
}  // namespace

void CColonneDeTable::xSet_PropCouleurTitre(const CAny& clValeur, const STProp*) {
    m_clCouleurTitre = clCouleurTitre(clValeur);
    if (_bTableAvecFenetre()) m_pclTable->InvalidateTitreColonne(-1);
}

void CColonneDeTable::xSet_PropCouleurFondTitre(const CAny& clValeur, const STProp*) {
    m_clCouleurFondTitre = clCouleurTitre(clValeur);
    if (_bTableAvecFenetre()) m_pclTable->InvalidateTitreColonne(-1);
}

// Bit 1 says that this column is merged with the one after it, and the language sees that as 2.
// Bit 2, set by the column before, is not reported: a column holding only bit 2 reads as 0.
void CColonneDeTable::xGet_PropFusion(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, (m_nFusion & 1) ? 2 : 0);
}

// A merge is kept as a pair of bits, one in each of two neighbouring columns, so both must change
// together. Without a table, or without a visible column after this one, nothing happens and no
// error is raised.
void CColonneDeTable::xSet_PropFusion(const CAny& clValeur, const STProp*) {
    if (!m_pclTable) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    // The partner is the next visible column at the time of the call; hidden columns in between
    // are skipped.
    CColonneDeTable* pclSuivante = m_pclTable->pclGetColonneSure(m_pclTable->nGetNextColVisible(nCol));
    if (!pclSuivante || pclSuivante == this) return;
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n == 2) {
        // The bits add up along a chain: merging A with B, then B with C, leaves A at 1, B at 3
        // and C at 2.
        m_nFusion |= 1;
        pclSuivante->m_nFusion |= 2;
    } else if (n == 0) {
        // Each side loses only its half of this pair. In the chain above, undoing A with B takes A
        // to 0 and B from 3 to 1, so B stays merged with C.
        m_nFusion &= ~1;
        pclSuivante->m_nFusion &= ~2;
    } else {
        // Any value other than 0 and 2 raises a warning and changes neither column's bits.
        LeveWarningExecChamp(PORTEE_WARNING_OBJET, WARNING_FUSION, n);
    }
    if (m_pclTable->bVivant()) m_pclTable->InvalidateTitreColonne(-1);
}

// ---------------------------------------------------------------------------
// Kind, value and text of the control

void CColonneDeTable::xGet_PropType(CAny* pclResultat, const STProp*) {
    // An image column answers for itself, without asking the control. The other kinds ask the
    // control, with the column's kind as the default.
    if (m_nType == TYPE_IMAGE) return SetCAnyEntier(pclResultat, TYPE_IMAGE);
    _vGetPropChampInt(P_TYPE, pclResultat, m_nType);
}

void CColonneDeTable::xGet_PropContenuInitial(CAny* pclResultat, const STProp*) {
    // An edit column has an empty initial content whatever its control holds; the control is not
    // asked.
    if (m_nType == TYPE_SAISIE) return SetCAnyTexte(pclResultat, L"");
    CAny clVide;
    SetCAnyTexte(&clVide, L"");
    _vGetPropChampAny(P_CONTENU_INITIAL, pclResultat, clVide);
}

int CColonneDeTable::vnGetProp_Occurrence() {
    CAny cl;
    _vGetPropChampInt(P_OCCURRENCE, &cl, 0);
    return nGetINTFromCAnyValDefaut(cl, 0);
}

// The property has no number of its own on this platform: the control's
// accessor is called directly.
void CColonneDeTable::xGet_PropVideSiZero(CAny* pclResultat, const STProp* pstProp) {
    // Three cases: a toggle asks its control's accessor, an edit column reads the flag from its
    // edit control, and every other kind gives false. A toggle whose control lacks the property,
    // or an edit column whose control is not a CSaisie, also falls through to false.
    if (m_nType == TYPE_INTERRUPTEUR && m_pclChamp) {
        try {
            return m_pclChamp->xGet_PropVideSiZero(pclResultat, pstProp);
        } catch (const CXPropNomImplemente&) {
        }
    } else if (m_nType == TYPE_SAISIE) {
        if (auto* pcl = dynamic_cast<CSaisie*>(m_pclChamp)) return SetCAnyBooleen(pclResultat, pcl->bGetVideSiNull());
    }
    SetCAnyBooleen(pclResultat, false);
}

// Writing is not filtered by kind as reading is: whatever control the column has receives the
// value.
void CColonneDeTable::xSet_PropVideSiZero(const CAny& clValeur, const STProp* pstProp) {
    if (!m_pclChamp) return;
    try {
        m_pclChamp->xSet_PropVideSiZero(clValeur, pstProp);
    } catch (const CXPropNomImplemente&) {
        // Nothing changed, so the table is not redrawn.
        return;
    }
    _RedessineTable();
}

void CColonneDeTable::xGet_PropCurseur(CAny* pclResultat, const STProp*) {
    _vGetPropChampInt(P_CURSEUR, pclResultat, 0);
}

// Moves the cursor in the column control. Outside entry that control may still hold another row's
// value, so it is first brought up to date with the current row.
void CColonneDeTable::xSet_PropCurseur(const CAny& clValeur, const STProp*) {
    const bool bCodeEntree = m_pclTable && m_pclTable->bCodeEntreeLigneEnCours();
    // During entry the control may hold text that is not yet in the row, and refreshing it would
    // overwrite that text. The row entry code is the exception: there the refresh is done even
    // though entry is under way.
    if (m_pclTable && m_pclChamp && (!m_pclTable->vbEnSaisie() || bCodeEntree)) {
        // The control shows the current row's value before the cursor moves.
        CAny clColonne;
        GetValeur(&clColonne, m_pclTable->nGetValeurPosition());
        CAny clChamp;
        m_pclChamp->bGetPropriete(1, &clChamp, nullptr);
        int nEgal = 0;
        // The value is written only when it differs, so an up-to-date control is left alone. A
        // comparison that returns a nonzero code counts as a difference.
        if (nEgalite(clColonne, clChamp, &nEgal, 0) != 0 || !nEgal) m_pclChamp->bSetPropriete(1, clColonne, nullptr);
    }
    // The cursor comes after the value, so that the position applies to the text it is meant for.
    _SetPropChampSiExiste(P_CURSEUR, clValeur, 0);
    // Records that the program placed the cursor during the row entry code. The test uses the
    // state read at the start, before the control was changed.
    if (bCodeEntree) m_bCurseurParProgramme = 1;
}

void CColonneDeTable::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) {
    // Without a table there is no row to read, so the result is empty text, in ANSI form if the
    // column has to return its values that way.
    if (!m_pclTable) {
        if (m_pclChamp && vbValeurARenvoyerEnAnsi())
            return m_pclChamp->AffecteAouWSerlonCompat(L"", pclResultat, dwGetCodePage());
        return SetCAnyTexte(pclResultat, L"");
    }
    const long nLigne = m_pclTable->nGetValeurPosition();
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    // Without a current row: the empty value of the column's type.
    if (nLigne < 0 || nCol < 0) return GetValeur(pclResultat, -1);
    m_pclTable->GetPropValeurAfficheCellule(nLigne, nCol, pclResultat, true);
}

// Pushes the column's value onto the given stack level. Every path pushes exactly one value,
// except a null level, where nothing can be pushed.
void CColonneDeTable::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    CAny cl;
    if (!m_pclTable) {
        SetCAnyTexte(&cl, L"");
        return piNiveau->vEmpileAny(cl);
    }
    long nLigne = m_pclTable->nGetValeurPosition();
    // A drop-down table with no selected row has no current value even if it reports a position.
    // Row -1 makes GetValeur give the empty value of the column's type.
    if (m_pclTable->vbEstDropDown() && m_pclTable->nGetNbSelection() == 0) nLigne = -1;
    GetValeur(&cl, nLigne);
    // Only wide text is converted to the column's code page; numbers, dates and other types are
    // pushed unchanged.
    if (cl.nGetTypeCode() == ANYTYPE_KLDSTRW && m_pclChamp && vbValeurARenvoyerEnAnsi()) {
        CAny clTravail;
        CAny clAnsi;
        m_pclChamp->AffecteAouWSerlonCompat(pszTexte(cl, clTravail), &clAnsi, dwGetCodePage());
        return piNiveau->vEmpileAny(clAnsi);
    }
    piNiveau->vEmpileAny(cl);
}

void CColonneDeTable::xGet_PropAffichageActif(CAny* pclResultat, const STProp*) {
    if (!m_pclTable) return SetCAnyBooleen(pclResultat, false);
    m_pclTable->xGetPropriete(P_AFFICHAGE_ACTIF, pclResultat);
}

void CColonneDeTable::xSet_PropAffichageActif(const CAny& clValeur, const STProp*) {
    if (m_pclTable) m_pclTable->xSetPropriete(P_AFFICHAGE_ACTIF, clValeur);
}

// Without a live control the answer is false, and the setter below ignores the value under the
// same condition.
bool CColonneDeTable::vbGetProp_Modifie() { return m_pclChamp && m_pclChamp->bVivant() && m_pclChamp->bGetModifie(); }

void CColonneDeTable::xSet_PropModifie(const CAny& clValeur, const STProp*) {
    if (m_pclChamp && m_pclChamp->bVivant()) m_pclChamp->SetModifie(bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

void CColonneDeTable::xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 1);
    // The character set and the title's code page are stored before the base class and the control
    // are called, so the column keeps them even when neither implements the property.
    m_nPoliceAlphabet = n;
    m_nCodePageTitre = static_cast<int32_t>(dwGetCodePageFromCharset(n));
    try {
        CObjetAPCodeOBJ::xSet_PropPoliceAlphabet(clValeur, pstProp);
    } catch (const CXPropNomImplemente&) {
    }
    _SetPropChampSiExiste(P_POLICE_ALPHABET, clValeur, 0);
}

// ---------------------------------------------------------------------------
// Visibility and state

void CColonneDeTable::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    // Shows or hides the column and lets the table rearrange itself. The order matters: the
    // table's state is read first, widths are adjusted next, then the flag changes, and the entry
    // controls, position notice and display update come last.
    const bool bVisible = bGetBOOLFromCAny(clValeur);
    if (!m_pclTable) {
        if (!bVisible && m_pclChamp) m_pclChamp->ShowWindow(0);
        return SetVisible(bVisible);
    }
    // Both values describe the table before the change. UpdateOnColChangeVisible needs them at the
    // end, when they could no longer be read from the table.
    const int64_t nOccurrence = m_pclTable->nListeOccurrence();
    const bool bPleineLargeur = m_pclTable->bTouteLaLargeurEstOccupee();
    // When the visibility does not change, only the table's update runs: widths, anchoring and
    // position notices are left alone, so repeating the call does not count a width twice.
    if (bVisible == bIsVisible())
        return m_pclTable->UpdateOnColChangeVisible(bMultiligne(), nOccurrence, bPleineLargeur);
    const bool bEnSaisie = m_pclTable->vbEnSaisie();
    if (!bVisible) {
        // The control is hidden before the column goes, so it cannot stay on screen over the
        // neighbouring cells.
        if (m_pclChamp) m_pclChamp->ShowWindow(0);
    } else if (bEnSaisie && m_pclChamp && m_pclChamp->eGetState() != CFenCommun::FEN_ETAT_2) {
        // The control is shown only during entry, since outside entry it has no cell to stand on.
        // State FEN_ETAT_2 keeps it hidden even then.
        m_pclChamp->ShowWindow(5);
    }
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    // Widths are redistributed here only when the table reports no growing column.
    if (nCol >= 0 && m_pclTable->_vnNumColGrowing(0) == -1) {
        const int nLargeur = nGetLargeurColAPI();
        // The arguments are the new width, then the old one. Hiding an 80-pixel column passes 0
        // and 80; showing it again passes 80 and 0.
        m_pclTable->bGereAutoColResize(nCol, bVisible ? nLargeur : 0, bVisible ? 0 : nLargeur, 1);
        // When the columns filled the table, the anchoring width of hidden columns is kept as a
        // running sum: hiding adds this column's reference width and showing takes the same amount
        // off. The two must stay symmetrical.
        if (bPleineLargeur)
            m_pclTable->AjouteLargeurAncrageColMasquees(bVisible ? -m_nLargeurRefAncrage : m_nLargeurRefAncrage);
    }
    SetVisible(bVisible);
    // The entry controls are placed only once the column counts as visible.
    if (bVisible && bEnSaisie) m_pclTable->MAjColonneEnSaisie();
    // The creation number is turned into the display position, and the notice counts from 1: a
    // column displayed at position 0 is announced as 1.
    if (nCol >= 0) m_pclTable->_NotifieColPositionChanged(m_pclTable->nGetNumAffColFromNumCreation(nCol) + 1);
    m_pclTable->UpdateOnColChangeVisible(bMultiligne(), nOccurrence, bPleineLargeur);
}

void CColonneDeTable::xGet_PropVisibleInitial(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bVisibleInitial != 0);
}
// Sets only the flag written to the record. The current visibility does not change here; reading a
// record is what copies this flag into it.
void CColonneDeTable::xSet_PropVisibleInitial(const CAny& clValeur, const STProp*) {
    m_bVisibleInitial = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

void CColonneDeTable::xGet_PropVisibleEnExportEtImpression(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nVisibleExport);
}
void CColonneDeTable::xSet_PropVisibleEnExportEtImpression(const CAny& clValeur, const STProp*) {
    // The default -2 lies outside the accepted range -1 to 1, so a value that does not convert is
    // ignored just like one out of range.
    const int n = nGetINTFromCAnyValDefaut(clValeur, -2);
    if (n >= -1 && n <= 1) m_nVisibleExport = n;
}

// Sets the column's state, which may also carry a visibility request, and brings the control and
// the table into line with it.
void CColonneDeTable::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    const int nValeur = nGetINTFromCAnyValDefaut(clValeur, 0);
    // The flag is not part of the state: 0x4000 alone means state 0 plus a request to show the
    // column.
    const int nEtat = nValeur & ~ETAT_DEMANDE_VISIBLE;
    CAny clBooleen;
    // The flag is tested first, so a value that carries both it and FEN_ETAT_2 shows the column.
    if (nValeur & ETAT_DEMANDE_VISIBLE) {
        SetCAnyBooleen(&clBooleen, true);
        xSet_PropVisible(clBooleen, nullptr);
    } else if (nEtat == CFenCommun::FEN_ETAT_2) {
        SetCAnyBooleen(&clBooleen, false);
        xSet_PropVisible(clBooleen, nullptr);
    }
    // The previous state is read after any visibility change but before m_eEtat is overwritten;
    // the two comparisons below depend on it.
    const int nAvant = static_cast<int>(eGetEtatCol());
    m_eEtat = nEtat;
    _SetPropChampSiExiste(P_ETAT, clValeur, 0);
    const bool bEnSaisie = m_pclTable && m_pclTable->vbEnSaisie();
    if (m_pclChamp) {
        // Any state other than 0 hides the control. State 0 shows it only during entry and only in
        // a visible column.
        if (nEtat != 0)
            m_pclChamp->ShowWindow(0);
        else if (bEnSaisie && bIsVisible())
            m_pclChamp->ShowWindow(5);
    }
    // A combo control in entry that goes from read-only to active has its window destroyed and
    // created again; the other transitions keep the window.
    if (m_nType == TYPE_COMBO && nAvant == CFenCommun::FEN_LECTURE_SEULE && nEtat == CFenCommun::FEN_ACTIF)
        if (auto* pclCombo = dynamic_cast<CChampCombo*>(m_pclChamp))
            if (pclCombo->vpclCastToComboEnSaisie()) pclCombo->_DestroyAndRecreate();
    if (!m_pclTable) return;
    // The state is read again through eGetEtatCol, not compared with the value written, so entry
    // is rearranged only if the state the column reports has really changed.
    if (bEnSaisie && nAvant != static_cast<int>(eGetEtatCol())) {
        m_pclTable->MAjColonneEnSaisie();
        _RedessineTable();
    }
    if (m_pclTable->bVivant()) m_pclTable->InvalidateNC();
}

void CColonneDeTable::xGet_PropTriable(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bTriable != 0);
}
void CColonneDeTable::xSet_PropTriable(const CAny& clValeur, const STProp*) {
    m_bTriable = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}
void CColonneDeTable::xGet_PropDeplacable(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bDeplacable != 0);
}
void CColonneDeTable::xSet_PropDeplacable(const CAny& clValeur, const STProp*) {
    m_bDeplacable = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}

// The field is stored the other way round: it is 1 when the column has no band, so a record
// without the field, read as 0, shows the band.
void CColonneDeTable::xGet_PropBandeauVisible(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bSansBandeau == 0);
}
void CColonneDeTable::xSet_PropBandeauVisible(const CAny& clValeur, const STProp*) {
    m_bSansBandeau = bGetBOOLFromCAny(clValeur) ? 0 : 1;
    _RedessineTable();
}

void CColonneDeTable::xGet_PropOption(CAny* pclResultat, const STProp*) {
    CAny clChamp;
    _vGetPropChampInt(P_OPTION, &clChamp, 0);
    // The three bits kept by the column replace whatever the control reports for them. If the
    // control gives 0x40003 and the column is only sortable, the mask leaves 3 and the result is
    // 0x10003.
    int n = nGetINTFromCAnyValDefaut(clChamp, 0) & ~(OPTION_TRIABLE | OPTION_DEPLACABLE | OPTION_AJUSTABLE);
    if (m_bTriable) n |= OPTION_TRIABLE;
    if (m_bDeplacable) n |= OPTION_DEPLACABLE;
    if (m_bAjustable) n |= OPTION_AJUSTABLE;
    SetCAnyEntier(pclResultat, n);
}

// All three flags are rewritten at once, so a bit missing from the value turns its flag off. To
// change one flag, a caller reads Option, alters that bit and writes the result back.
void CColonneDeTable::xSet_PropOption(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    m_bTriable = (n & OPTION_TRIABLE) ? 1 : 0;
    m_bDeplacable = (n & OPTION_DEPLACABLE) ? 1 : 0;
    m_bAjustable = (n & OPTION_AJUSTABLE) ? 1 : 0;
    _SetPropChampSiExiste(P_OPTION, clValeur, 0);
}

void CColonneDeTable::xGet_PropOptionTri(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nOptionTri); }
void CColonneDeTable::xSet_PropOptionTri(const CAny& clValeur, const STProp*) {
    m_nOptionTri = nGetINTFromCAnyValDefaut(clValeur, 0);
}

// ---------------------------------------------------------------------------
// Multiline and wrapping

void CColonneDeTable::SetMultiligne(bool b) {
    // The field is set even without a control, so the choice is kept for the record and for the
    // table's display.
    m_bMultiligne = b ? 1 : 0;
    // An explicit choice cancels the one made through SetMultiligneFixeParFAA, which is why that
    // method sets its flag only after calling this one.
    m_bMultiligneFixeParFAA = 0;
    if (!m_pclChamp) return;
    CAny cl;
    SetCAnyBooleen(&cl, b);
    try {
        // Called directly and not through _SetPropChampSiExiste, because here every CXError from
        // the control is ignored, not only a missing property.
        m_pclChamp->xSetPropriete(P_MULTILIGNE, cl);
    } catch (const CXPropNomImplemente&) {
        // A control without the property is left alone.
    } catch (const CXError&) {
    }
}

void CColonneDeTable::xGet_PropMultiligne(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bMultiligne != 0);
}

void CColonneDeTable::xSet_PropMultiligne(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    if (b == bMultiligne()) return;
    SetMultiligne(b);
    // Turning multiline on updates a live table in every access mode; turning it off does so only
    // in mode 0.
    if (_bTableAvecFenetre() && (b || m_pclTable->eGetModeAccesDonnees() == 0))
        m_pclTable->UpdateOnColChangeVisible(true, 0, m_pclTable->bTouteLaLargeurEstOccupee());
}

void CColonneDeTable::SetMultiligneFixeParFAA(bool b) {
    // The test is on the FAA flag, not on the multiline state: asking for what this method already
    // set does nothing.
    if ((m_bMultiligneFixeParFAA != 0) == b) return;
    SetMultiligne(b);
    // Must follow SetMultiligne, which has just reset this flag to 0.
    m_bMultiligneFixeParFAA = b ? 1 : 0;
    if (_bTableAvecFenetre()) m_pclTable->UpdateOnColChangeVisible(true, 0, m_pclTable->bTouteLaLargeurEstOccupee());
}

void CColonneDeTable::xGet_PropRetourALaLigneAuto(CAny* pclResultat, const STProp*) {
    // An edit column answers with its control's property, not with m_bRetourLigneAuto, the field
    // that goes into the record.
    if (m_nType == TYPE_SAISIE) {
        _vGetPropChampBool(P_RETOUR_A_LA_LIGNE_AUTO, pclResultat, false);
        return;
    }
    SetCAnyBooleen(pclResultat, false);
}

void CColonneDeTable::xSet_PropRetourALaLigneAuto(const CAny& clValeur, const STProp*) {
    if (m_nType != TYPE_SAISIE) return;
    _SetPropChampSiExiste(P_RETOUR_A_LA_LIGNE_AUTO, clValeur, 0);
    // During entry only the control changes. The column's own field, used for the record, is
    // updated only outside entry and only with a table.
    if (!m_pclTable || m_pclTable->vbEnSaisie()) return;
    m_bRetourLigneAuto = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    _RedessineTable();
}

void CColonneDeTable::xGet_PropVerifieOrthographe(CAny* pclResultat, const STProp* pstProp) {
    // Spell checking concerns only edit columns of input type 0; the others read as false, and the
    // setter ignores them on the same test.
    if (m_nType == TYPE_SAISIE && m_pclChamp && eGetTypeSaisie() == 0) {
        try {
            return m_pclChamp->xGet_PropVerifieOrthographe(pclResultat, pstProp);
        } catch (const CXPropNomImplemente&) {
        }
    }
    SetCAnyBooleen(pclResultat, false);
}

void CColonneDeTable::xSet_PropVerifieOrthographe(const CAny& clValeur, const STProp* pstProp) {
    if (m_nType != TYPE_SAISIE || !m_pclChamp || eGetTypeSaisie() != 0) return;
    try {
        m_pclChamp->xSet_PropVerifieOrthographe(clValeur, pstProp);
    } catch (const CXPropNomImplemente&) {
    }
    _RedessineTable();
}

void CColonneDeTable::xGet_PropEllipse(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nEllipse); }

void CColonneDeTable::xSet_PropEllipse(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // Only these four values are accepted. Any other is ignored without an error, and both the
    // field and the control keep what they had. A value that does not convert counts as 0, which
    // is accepted.
    if (n != 0 && n != 0x4000 && n != 0x8000 && n != 0x40000) return;
    m_nEllipse = n;
    _SetPropChampSiExiste(P_ELLIPSE, clValeur, 0);
    _RedessineTable();
}

// ---------------------------------------------------------------------------
// Alignments

bool CColonneDeTable::_vbSetHAlignChampSaisie(EHAlign eAlign) {
    // The result says whether this kind of column accepts a horizontal alignment, not whether the
    // control took it: a control without the property still gives true.
    switch (m_nType) {
        case TYPE_SAISIE:
        case TYPE_LIBELLE:
        case TYPE_COMBO: {
            CAny cl;
            SetCAnyEntier(&cl, eAlign);
            _SetPropChampSiExiste(P_CADRAGE_H, cl, 0);
            return true;
        }
        // These kinds accept the alignment for the column, but nothing is sent to the control.
        case TYPE_INTERRUPTEUR:
        case TYPE_JAUGE:
        case TYPE_FENETRE_INTERNE:
        case TYPE_CONTENEUR:
            return true;
        default:
            return false;
    }
}

bool CColonneDeTable::bSetHAlign(int eAlign) {
    // The kind is checked before anything is stored, so a refused alignment leaves the column as
    // it was.
    if (!_vbSetHAlignChampSaisie(static_cast<EHAlign>(eAlign))) return false;
    SetHAlign(eAlign);
    _UpdateStyleChampSaisie(1);
    return true;
}

void CColonneDeTable::xGet_PropCadrageH(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_eHAlign); }
void CColonneDeTable::xGet_PropCadrageV(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_eVAlign); }

void CColonneDeTable::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    // A kind that refuses alignment, such as an image column, raises the forbidden-property error
    // here, and the redraw is not reached.
    if (!bSetHAlign(nGetINTFromCAnyValDefaut(clValeur, HALIGN_GAUCHE))) _xErreurProprieteInterdite();
    _RedessineTable();
}

void CColonneDeTable::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    // Tested first, so an image column raises the error before any field changes.
    if (m_nType == TYPE_IMAGE) _xErreurProprieteInterdite();
    m_eVAlign = nGetINTFromCAnyValDefaut(clValeur, VALIGN_CENTRE);
    _SetPropChampSiExiste(P_CADRAGE_V, clValeur, 0);
    _UpdateStyleChampSaisie(1);
    _RedessineTable();
}

// ---------------------------------------------------------------------------
// Sizes and positions (property units through the table; unchanged without one)

namespace {
// Two units are in use: API functions work in screen units, such as the current width, and KV ones
// in product units, such as the initial width. Each field must go through the pair that matches
// its unit.
void RenvoieTaille(CChampTable* pclTable, int n, CAny* pclResultat) {
    if (pclTable)
        pclTable->RenvoieXYLHPourPourPropAPI(n, pclResultat);
    else
        SetCAnyEntier(pclResultat, n);
}
int nTailleEcran(CChampTable* pclTable, const CAny& clValeur) {
    return pclTable ? pclTable->nGetXYLHPourPourPropAPI(clValeur, 0) : nGetINTFromCAnyValDefaut(clValeur, 0);
}
int nTailleKV(CChampTable* pclTable, const CAny& clValeur) {
    return pclTable ? pclTable->nGetXYLHPourPourPropKV(clValeur, 0) : nGetINTFromCAnyValDefaut(clValeur, 0);
}
void RenvoieTailleKV(CChampTable* pclTable, int n, CAny* pclResultat) {
    if (pclTable)
        pclTable->RenvoieXYLHPourPourPropKV(n, pclResultat, 0);
    else
        SetCAnyEntier(pclResultat, n);
}
}  // namespace

int CColonneDeTable::vnGetProp_Largeur() {
    return m_pclTable ? m_pclTable->nConvertAPIVersCODEKL(nGetLargeurColAPI(), 0) : nGetLargeurColAPI();
}

void CColonneDeTable::xGet_PropLargeur(CAny* pclResultat, const STProp*) {
    RenvoieTaille(m_pclTable, nGetLargeurColAPI(), pclResultat);
}

void CColonneDeTable::xSet_PropLargeur(const CAny& clValeur, const STProp*) {
    SetLargeurColAPIEtMaj(nTailleEcran(m_pclTable, clValeur), 0);
}

void CColonneDeTable::xGet_PropLargeurInitiale(CAny* pclResultat, const STProp*) {
    RenvoieTailleKV(m_pclTable, m_nLargeurInitiale, pclResultat);
}

// The anchoring reference width is derived from the initial width, so both change together. The
// current width is not touched, whereas reading a record sets all three.
void CColonneDeTable::xSet_PropLargeurInitiale(const CAny& clValeur, const STProp*) {
    m_nLargeurInitiale = nTailleKV(m_pclTable, clValeur);
    m_nLargeurRefAncrage = _nConvertKVVersAPI(m_nLargeurInitiale);
}

void CColonneDeTable::xGet_PropLargeurMin(CAny* pclResultat, const STProp*) {
    RenvoieTaille(m_pclTable, nGetLargeurMinEcr(), pclResultat);
}

void CColonneDeTable::xSet_PropLargeurMin(const CAny& clValeur, const STProp* pstProp) {
    SetLargeurMinEcr(nTailleEcran(m_pclTable, clValeur));
    // The minimum is read back through the getter, so the comparison uses the value the column
    // really applies.
    const int nMin = nGetLargeurMinEcr();
    // A column already wide enough keeps its width: at 80, a minimum of 50 changes nothing, while
    // a minimum of 120 widens it to 120.
    if (nGetLargeurColAPI() >= nMin) return;
    CAny clLargeur;
    // The width setter expects property units and converts them itself, so the screen minimum is
    // converted first. Without a table both sides use the number unchanged.
    SetCAnyEntier(&clLargeur, m_pclTable ? m_pclTable->nConvertAPIVersCODEKL(nMin, 0) : nMin);
    xSet_PropLargeur(clLargeur, pstProp);
}

void CColonneDeTable::xGet_PropTauxAncrageLargeur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_nTauxAncrage);
}
void CColonneDeTable::xSet_PropTauxAncrageLargeur(const CAny& clValeur, const STProp*) {
    // A value that does not convert becomes -1 and is ignored, as any negative rate is.
    const int n = nGetINTFromCAnyValDefaut(clValeur, -1);
    if (n >= 0) m_nTauxAncrage = n;
}

// A column has no height of its own: both height accessors give the table's, or 0 without one.
int CColonneDeTable::vnGetProp_Hauteur() {
    return m_pclTable ? m_pclTable->nConvertAPIVersCODEKL(m_pclTable->nGetHauteur(), 0) : 0;
}

void CColonneDeTable::xGet_PropHauteur(CAny* pclResultat, const STProp*) {
    if (!m_pclTable) return SetCAnyEntier(pclResultat, 0);
    m_pclTable->RenvoieXYLHPourPourPropAPI(m_pclTable->nGetHauteur(), pclResultat);
}

int CColonneDeTable::vnGetProp_X() {
    const int nCol = m_pclTable ? m_pclTable->nGetNumColFromPCColonne(this) : -1;
    if (nCol < 0) return 0;
    tagRECT r{};
    m_pclTable->GetRectColonneEx(nCol, &r, 10);
    // The table's horizontal offset is taken off the column's left edge: a left edge of 300 with
    // an offset of 120 gives 180 before the conversion to property units.
    return m_pclTable->nConvertAPIVersCODEKL(static_cast<int>(r.left) - m_pclTable->nGetDecalageH(), 1);
}

int CColonneDeTable::vnGetProp_Y() {
    const int nCol = m_pclTable ? m_pclTable->nGetNumColFromPCColonne(this) : -1;
    if (nCol < 0) return 0;
    tagRECT r{};
    m_pclTable->GetRectColonne(nCol, &r);
    return m_pclTable->nConvertAPIVersCODEKL(static_cast<int>(r.top), 1);
}

// ---------------------------------------------------------------------------
// Indents, colours and font of the cells

void CColonneDeTable::xGet_PropRetraitDroit(CAny* pclResultat, const STProp*) {
    RenvoieTailleKV(m_pclTable, m_nRetraitDroit, pclResultat);
}

void CColonneDeTable::xSet_PropRetraitDroit(const CAny& clValeur, const STProp*) {
    // Kept in product units; a negative indent becomes 0.
    m_nRetraitDroit = std::max(0, nTailleKV(m_pclTable, clValeur));
    _RedessineTable();
}

void CColonneDeTable::xGet_PropRetraitGauche(CAny* pclResultat, const STProp*) {
    // The indent has two homes: an image column keeps it in its own field, in product units, while
    // the others keep it in the cell drawer, in screen units. Without a drawer it is 0.
    if (m_nType == TYPE_IMAGE) return RenvoieTailleKV(m_pclTable, m_nRetraitColImage, pclResultat);
    if (!m_pclLibDrawer) return SetCAnyEntier(pclResultat, 0);
    RenvoieTaille(m_pclTable, m_pclLibDrawer->nGetIndentation(), pclResultat);
}

void CColonneDeTable::xSet_PropRetraitGauche(const CAny& clValeur, const STProp*) {
    const int n = std::max(0, nTailleKV(m_pclTable, clValeur));
    if (m_nType == TYPE_IMAGE) {
        m_nRetraitColImage = n;
        return _RedessineTable();
    }
    _CreeStyleSiInexistant();
    // The drawer works in screen units, hence the conversion; the control below receives the
    // original value and converts it itself.
    m_pclLibDrawer->SetIndentation(_nConvertKVVersAPI(n));
    _RedessineTable();
    _SetPropChampSiExiste(P_RETRAIT_GAUCHE, clValeur, 0);
}

void CColonneDeTable::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    const uint32_t dw = m_pclLibDrawer ? m_pclLibDrawer->clGetCouleur().nGetValeur() : 0xFFFFFFFFu;
    SetCAnyEntier(pclResultat, bCouleurTexteParDefaut(dw) ? -1 : static_cast<int32_t>(dw));
}

void CColonneDeTable::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    const uint32_t dw = static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, -1));
    if (bCouleurParDefaut(dw)) {
        // Going back to the default removes the whole drawer, and with it the background, font and
        // indent it holds, not only the text colour.
        _DeleteLibDrawer();
    } else {
        _CreeStyleSiInexistant();
        m_pclLibDrawer->SetCouleur(CCouleur(dw));
    }
    _RedessineTable();
}

void CColonneDeTable::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    if (!m_pclLibDrawer) return SetCAnyEntier(pclResultat, -1);
    const uint32_t dwFond = m_pclLibDrawer->clGetCouleurFond().nGetValeur();
    SetCAnyEntier(pclResultat, CFenCommun::_nGetKLReturnValueFromCCouleur(dwFond));
}

void CColonneDeTable::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    SetPropCouleurFond(static_cast<uint32_t>(nGetINTFromCAnyValDefaut(clValeur, -1)));
}

// Sets or resets the cell background. Only a real colour creates a drawer, so resetting a column
// that has none costs nothing.
void CColonneDeTable::SetPropCouleurFond(uint32_t dwCouleur) {
    if (bCouleurParDefaut(dwCouleur)) {
        if (m_pclLibDrawer) {
            // If the text has no colour of its own, the drawer is dropped altogether; otherwise it
            // must stay to keep the text colour, and only its background becomes transparent.
            if (bCouleurTexteParDefaut(m_pclLibDrawer->clGetCouleur().nGetValeur()))
                _DeleteLibDrawer();
            else
                m_pclLibDrawer->SetCouleurFond(CCouleur::Transparent);
        }
    } else {
        _CreeStyleSiInexistant();
        m_pclLibDrawer->SetCouleurFond(CCouleur(dwCouleur));
    }
    if (_bTableAvecFenetre()) {
        const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
        // Only this column's cells are repainted, not the whole table.
        if (nCol >= 0) m_pclTable->InvalidateColonne(nCol, 0);
    }
}

void CColonneDeTable::xGet_PropStyleFond(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_pclLibDrawer ? m_pclLibDrawer->nGetModeDessin() : 0);
}

void CColonneDeTable::xSet_PropStyleFond(const CAny& clValeur, const STProp*) {
    _CreeStyleSiInexistant();
    // The property takes two forms: a text that describes a gradient, or a number giving the
    // drawing mode. A text that is no gradient goes on to the number conversion below.
    const uint8_t byType = clValeur.nGetTypeCode();
    if (byType == ANYTYPE_KLDSTRW || byType == ANYTYPE_KLPSTRW) {
        CAny clTravail;
        CTString sDescription;
        if (bChaineGraphiqueFondDegrade(pszTexte(clValeur, clTravail), &sDescription)) {
            // The gradient's own drawing mode comes with it.
            m_pclLibDrawer->SetBrushFondDegradeFromSTR(sDescription.pszGet());
            m_bAvecDegrade = 1;
            // The table is told as well, so that it knows at least one column is drawn with a
            // gradient.
            if (m_pclTable) m_pclTable->SetColonneAvecDegrade();
            return _RedessineTable();
        }
    }
    m_pclLibDrawer->SetModeDessin(nGetINTFromCAnyValDefaut(clValeur, 0));
    _RedessineTable();
}

void CColonneDeTable::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    _CreeStyleSiInexistant();
    m_pclLibDrawer->SetPoliceLibelle(stLogFont);
    // Without this test the sentinel itself would be set as a text colour.
    if (clCouleur != COULEUR_NON_FOURNIE) m_pclLibDrawer->SetCouleur(CCouleur(clCouleur));
    _RedessineTable();
}

// ---------------------------------------------------------------------------
// Subscripts

CObjetAPCode* CColonneDeTable::PIGetCellule(int nIndice, CXError* pclErreur) {
    if (!m_pclTable) return nullptr;
    int64_t nLigne = 0;
    // Indexes that stand for automatic totals are not row numbers: they are passed on as they are,
    // without the shift by one or the range check.
    if (CChampTable::sbEstIndiceTotalAutoDirect(nIndice)) {
        nLigne = nIndice;
    } else {
        long n = static_cast<long>(nIndice) - 1;
        // The first call receives the row by address and may adjust it, so it comes before the
        // strict check, which runs only if the first one declines. The error object goes to the
        // strict check.
        if (!m_pclTable->bIndicePermissifNormalise(&n) && !m_pclTable->vbIsValidIndice(n, 0, pclErreur)) return nullptr;
        nLigne = n;
    }
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return nullptr;
    // The new cell comes with its one reference, handed to the caller.
    return _vpclCreateCellule(nLigne, nCol);
}

CObjetAPCode* CColonneDeTable::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    // In NOM[1][2][5] terms, the subscript 2 finds column NOM[2] and marks it; the subscript 5
    // then reaches that marked column, comes through this branch and gives its cell of row 4.
    if (!bEstColIndice() || m_bSousIndiceVersLigne) {
        // The mark serves for one subscript only; left set, it would make the next sibling lookup
        // on this column return a cell.
        m_bSousIndiceVersLigne = 0;
        return PIGetCellule(nIndice, pclErreur);
    }
    // The family's base name as written, then the index asked.
    const wchar_t* psz = pszGetName();
    // The last bracket is the one that starts the index. The name of an indexed column is expected
    // to contain one, since the base name's length is computed from this position.
    const wchar_t* pOuvre = std::wcsrchr(psz, L'[');
    CTString sNom;
    sNom.Set(psz, static_cast<unsigned long>(pOuvre - psz));
    wchar_t szIndice[24];
    // The longest index, "[-2147483648]", takes 13 characters and a terminator, so 24 are enough.
    std::swprintf(szIndice, 24, L"[%d]", nIndice);
    sNom.Add(szIndice);
    CColonneDeTable* pclSoeur = nullptr;
    // Without a table there are no siblings to search, and the lookup ends with the same error as
    // an unknown index.
    const int nNb = m_pclTable ? m_pclTable->nGetNbColonneEtAttribut() : 0;
    for (int i = 0; i < nNb && !pclSoeur; ++i) {
        CColonneDeTable* pcl = m_pclTable->pclGetColonneSure(i);
        const wchar_t* pszCol = pcl ? pcl->pszGetName() : nullptr;
        // The first match in the table's order wins. The search covers this column too, so NOM[2]
        // asked for index 2 finds itself.
        if (pszCol && bMemeTexteSansCasse(pszCol, sNom.pszGet())) pclSoeur = pcl;
    }
    if (!pclSoeur) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), ERR_SANS_INDICE, psz, nIndice);
        return nullptr;
    }
    // Marks the sibling so that the next subscript is taken as a row. The reference added next
    // belongs to the caller, who gives it back through nRelease.
    pclSoeur->m_bSousIndiceVersLigne = 1;
    pclSoeur->AddRef();
    return pclSoeur;
}

int CColonneDeTable::nRelease() {
    // Clears the mark when a reference is given back, so a sibling obtained without a second
    // subscript does not treat a later one as a row. This must precede the base call, which may
    // destroy the object.
    m_bSousIndiceVersLigne = 0;
    return CObjetAPCodeOBJ::nRelease();
}
