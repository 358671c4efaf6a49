// The table's language properties: the accessors the property path reaches
// by property number where a table answers differently from a list.
#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "base/gdi/Couleur.h"
#include "base/values/Any.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_proprietes {

// The two marks that open a caption carrying the alternate row colours and
// a colour carrying the selection colours.
constexpr wchar_t MARQUE_COULEURS = 0x1F;
// A mark is two characters long: 0x1F first, then one of these. Both are tested before any markup
// is interpreted, so a text that merely begins with 0x43 or 0x42 goes to the list's setter like
// any other value.
constexpr wchar_t MARQUE_ALTERNEES = 0x43;
constexpr wchar_t MARQUE_SELECTION = 0x42;
constexpr int32_t COULEUR_LANGAGE_INITIALE = -3;
constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000u;
// Only the three low bits of the synchronisation mode count: 9 (binary 1001) is stored, compared
// and returned as 1.
constexpr int MODE_SYNCHRO_MASQUE = 7;
constexpr int OPTION_BLOQUE_EN_SAISIE = 0x1000;
// Character and text values: the only ones that may carry colour markup.
bool bTypeTexte(uint8_t nType) {
    // A value whose type is not listed here goes straight to the list's setters, without being
    // converted to text.
    return (nType >= 16 && nType <= 23) || nType == 81 || nType == 110 || nType == 134;
}

// The action states with and without several rows selected.
int32_t eAvecMultiSelection(int32_t e, bool bMulti) {
    // The states work in pairs, 1 with 2 and 3 with 4, the even one allowing several rows. With
    // bMulti true, 1 becomes 2, 3 becomes 4 and 2 stays 2, so repeating a request changes nothing.
    // Other values pass through both ways: 0 does not turn into a selecting state.
    if (bMulti) return e == 1 ? 2 : e == 3 ? 4 : e;
    return e == 2 ? 1 : e == 4 ? 3 : e;
}

}  // namespace table_proprietes

using namespace table_proprietes;

// ---------------------------------------------------------------------------
// The list's selection colours

void CChampListe::ChangeCouleurSelection(uint32_t clTexte, uint32_t clFond) {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    CLibelle& clSelect = pclStyle->clGetLibelleLigneSelect();
    // COULEUR_INDEFINIE means "leave this one alone", which lets a caller change the text or the
    // background separately. The new style is stored even when the table is not live; only the
    // repaint depends on bVivant.
    if (clTexte != COULEUR_INDEFINIE) clSelect.SetCouleur(CCouleur(clTexte));
    if (clFond != COULEUR_INDEFINIE) clSelect.SetCouleurFond(CCouleur(clFond));
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Caption and colours

void CChampTable::xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) {
    if (bTypeTexte(clValeur.nGetTypeCode())) {
        // This work value must stay in scope as long as psz is read, since the converted text may
        // be held in it.
        CAny clTravail;
        const wchar_t* psz =
            pszGetCSTRFromCAny(clValeur, &clTravail, static_cast<int>(dwGetCodePage()), false);
        // The tests run left to right, so psz[1] is read only once psz[0] is known to be 0x1F. An
        // empty text therefore stops at its terminator and goes to the list's setter as a plain
        // caption.
        if (psz && psz[0] == MARQUE_COULEURS && psz[1] == MARQUE_ALTERNEES) {
            CDessinInterpChaine clMarquage(nullptr, psz + 2);
            CCouleur clFond1(COULEUR_INDEFINIE), clFond2(COULEUR_INDEFINIE);
            CCouleur clTexte1(COULEUR_INDEFINIE), clTexte2(COULEUR_INDEFINIE);
            clMarquage.GetCoulFond2EtTexte2(&clFond1, &clFond2, &clTexte1, &clTexte2);
            // A marked text is a colour command carried by the caption property: the method
            // returns after applying it and the caption itself is left unchanged. The four colours
            // start as COULEUR_INDEFINIE before the markup is read.
            ChangeCouleurAlternees(clFond1.nGetValeur(), clFond2.nGetValeur(), clTexte1.nGetValeur(),
                                   clTexte2.nGetValeur());
            return;
        }
    }
    CChampListe::xSet_PropLibelle(clValeur, pstProp);
}

void CChampTable::xSet_PropCouleur(const CAny& clValeur, const STProp* pstProp) {
    if (bTypeTexte(clValeur.nGetTypeCode())) {
        CAny clTravail;
        const wchar_t* psz =
            pszGetCSTRFromCAny(clValeur, &clTravail, static_cast<int>(dwGetCodePage()), false);
        if (psz && psz[0] == MARQUE_COULEURS && psz[1] == MARQUE_SELECTION) {
            CDessinInterpChaine clMarquage(nullptr, psz + 2);
            CCouleur clFond(COULEUR_TRANSPARENTE), clTexte(COULEUR_TRANSPARENTE);
            // A colour the markup does not carry comes back unset: that
            // selection colour is then left as it was.
            clMarquage.GetCoulFondEtTexte(&clFond, &clTexte);
            // The order of the two colours changes here: the markup reader fills the background
            // first, while ChangeCouleurSelection takes the text first.
            ChangeCouleurSelection(clTexte.nGetValeur(), clFond.nGetValeur());
            return;
        }
    }
    CChampListe::xSet_PropCouleur(clValeur, pstProp);
}

uint32_t CChampTable::vclGetPropCouleur() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return 0;
    const uint32_t n1 = pclStyle->clGetLibellePair().clGetCouleur().nGetValeur();
    const uint32_t n2 = pclStyle->clGetLibelleImpair().clGetCouleur().nGetValeur();
    // One colour can be returned only if even and odd rows share it. Even 0xFF and odd 0xFF give
    // 0xFF; even 0xFF and odd 0x80 give 0. A result of 0 may therefore mean a real colour 0, two
    // different colours, or a style that is not a table style.
    return n1 == n2 ? n1 : 0;
}

void CChampTable::vSetPropCouleur(uint32_t nCouleur) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return;
    // Both row labels get the same colour, so vclGetPropCouleur afterwards finds them equal and
    // returns it. An alternation of text colours set earlier is lost.
    pclStyle->clGetLibellePair().SetCouleur(CCouleur(nCouleur));
    pclStyle->clGetLibelleImpair().SetCouleur(CCouleur(nCouleur));
}

void CChampTable::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    int32_t n = 0;
    if (pclStyle) {
        const uint32_t n1 = pclStyle->clGetLibellePair().clGetCouleurFond().nGetValeur();
        const uint32_t n2 = pclStyle->clGetLibelleImpair().clGetCouleurFond().nGetValeur();
        // The comparison is made on the stored colours and only the common one is converted for
        // the language. When they differ, n keeps its initial 0, which is returned without
        // conversion.
        if (n1 == n2) n = _nGetKLReturnValueFromCCouleur(n1);
    }
    SetCAnyEntier(pclResultat, n);
}

void CChampTable::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // This value is a command, not a colour. It is tested before the style is fetched, so the
    // rows' own styles are reset even when the table has no CStyleTable, and the even and odd
    // backgrounds are not overwritten.
    if (n == COULEUR_LANGAGE_INITIALE) {
        // The rows' own styles go: every row shows the table's colours again.
        _RAZStylePropreLigne();
        return;
    }
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return;
    const CCouleur clFond(_clGetCouleurFromKL(clValeur, static_cast<uint32_t>(n)));
    pclStyle->clGetLibellePair().SetCouleurFond(clFond);
    pclStyle->clGetLibelleImpair().SetCouleurFond(clFond);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::xGet_PropCouleurTitre(CAny* pclResultat, const STProp*) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    SetCAnyEntier(pclResultat,
                  pclStyle ? _nGetKLReturnValueFromCCouleur(
                                 pclStyle->clGetCadreTitreColonne().clGetLibelle().clGetCouleur().nGetValeur())
                           : 0);
}

void CChampTable::xSet_PropCouleurTitre(const CAny& clValeur, const STProp*) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return;
    const int32_t n = nGetINTFromCAnyValDefaut(clValeur, 0);
    pclStyle->clGetCadreTitreColonne().clGetLibelle().SetCouleur(CCouleur(static_cast<uint32_t>(n)));
    OnModifPropModele(329);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::xGet_PropImageFondLigne(CAny* pclResultat, const STProp*) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    SetCAnyTexte(pclResultat, pclStyle ? pclStyle->pszGetImageFondLigne() : L"");
}

void CChampTable::xSet_PropImageFondLigne(const CAny& clValeur, const STProp*) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return;
    CAny clTravail;
    const wchar_t* psz = pszGetCSTRFromCAny(clValeur, &clTravail, -1, false);
    // A value that gives no text is stored as an empty image name, so the style does not receive a
    // null pointer.
    pclStyle->SetImageFondLigne(psz ? psz : L"");
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Fonts

CPolice* CChampTable::vpclGetGetPolice() {
    CStyleListe* pclStyle = pclGetStyleListe();
    // The returned address points into the table's style and is not a copy: it must not be freed,
    // and a change made through it changes the row label's own font.
    return pclStyle ? &pclStyle->clGetLibelleLigne().clGetPolice() : nullptr;
}

void CChampTable::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle());
    if (!pclStyle) return;
    // The general row label is updated along with the even and odd ones because vpclGetGetPolice
    // reads the font from it. Leaving it out would make the font read back differ from the one
    // drawn.
    CLibelle* tabAvecCouleur[] = {&pclStyle->clGetLibelleLigne(), &pclStyle->clGetLibellePair(),
                                  &pclStyle->clGetLibelleImpair()};
    for (CLibelle* pcl : tabAvecCouleur) {
        pcl->SetPoliceLibelle(stLogFont);
        if (clCouleur != COULEUR_NON_DONNEE) pcl->SetCouleur(CCouleur(clCouleur));
    }
    // The selected rows keep their text colour.
    pclStyle->clGetLibelleLigneSelect().SetPoliceLibelle(stLogFont);
    // The styles are already updated at this point, so a table that is not yet live keeps the
    // font; only the repaint and the non-client update need a window.
    if (!bVivant()) return;
    Invalidate(nullptr, 0);
    MAJZoneNC();
}

void CChampTable::xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp* pstProp) {
    CChampListe::xSet_PropPoliceAlphabet(clValeur, pstProp);
    // The list handles its own part first, then the same value is passed on to the control of each
    // column. A null column, or one without a control, is skipped.
    for (CColonneDeTable* pclCol : m_tabColonnes)
        if (CChamp* pclChamp = pclCol ? pclCol->pclGetChamp() : nullptr)
            pclChamp->bSetPropriete(121, clValeur, nullptr);
}

// ---------------------------------------------------------------------------
// Counts, state and new row

void CChampTable::xGet_PropTaille(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, nGetNbColonneEtAttribut());
}

int CChampTable::vnGetProp_Occurrence() {
    // In this mode the row count may still be in progress, so it is completed before being read;
    // otherwise the language would get a partial number.
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
    return static_cast<int>(llListeOccurrence());
}

int CChampTable::vnGetProp_Etat() {
    // The window's state decides, and m_nEtatPropriete only tells 5 from 1. After 5 is set, the
    // window holds 1 and 5 is returned. If the window later moves to 2 by another route, 2 is
    // returned and the remembered 5 is ignored.
    const int nEtat = static_cast<int>(eGetState());
    // State 5 is kept by the window as 1.
    return m_nEtatPropriete == 5 && nEtat == 1 ? 5 : nEtat;
}

void CChampTable::xSet_PropEtat(const CAny& clValeur, const STProp* pstProp) {
    const int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0);
    // These four values are read before the list's setter runs, because that call can change all
    // of them and they are needed below to see what changed.
    const FEN_ETAT eAvant = eGetState();
    const bool bSaisieAutoAvant = vbSaisieAuto();
    const long nAvant = static_cast<long>(llListeOccurrence());
    const double dTailleAvant = _dTailleLignes();
    CAny clEtat;
    SetCAnyEntier(&clEtat, nEtat == 5 ? 1 : nEtat);
    CChampListe::xSet_PropEtat(clEtat, pstProp);
    // The value asked for is remembered, not the one given to the list, so that vnGetProp_Etat can
    // return 5 again.
    m_nEtatPropriete = nEtat;
    // The new state may forbid input while a cell is being edited. The edit is then cancelled, not
    // validated, and the column index goes back to -1, which means that no cell is in input.
    if (m_nColonneEnSaisie >= 0 && !vbSaisieAutorisee()) {
        _vOnAnnuleSaisie();
        m_nColonneEnSaisie = -1;
    }
    // Automatic input can depend on the state and affects the rows counted. The update is given
    // the row count and height from before the change so it can work out the difference.
    if (vbSaisieAuto() != bSaisieAutoAvant) _UpdateListeOccurrence(0, nAvant, dTailleAvant);
    if (bVivant() && eGetState() != eAvant) InvalidateNC();
}

void CChampTable::xGet_PropEtatInitial(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, nGetEtatInitial());
}

void CChampTable::xSet_PropEtatInitial(const CAny& clValeur, const STProp* pstProp) {
    CAny clEtat;
    SetCAnyEntier(&clEtat, nGetINTFromCAnyValDefaut(clValeur, 0));
    CChampListe::xSet_PropEtatInitial(clEtat, pstProp);
}

void CChampTable::xGet_PropNouveau(CAny* pclResultat, const STProp*) {
    const long nLigne = nGetValeurPosition();
    const ETypeAccessDonnees eMode = eGetModeAccesDonnees();
    // The remembered flag is the answer only for a table in memory mode whose current row is not
    // the automatic input row. In the other modes the answer is worked out from the row: a
    // position of -1 in the file or object source means the row is not stored there yet, and
    // without a current row the answer is false.
    bool b = m_bNouveau != 0;
    if (nLigne >= 0 && vbLigneSaisieAuto(nLigne)) {
        b = true;
    } else if (nLigne >= 0 && eMode != TAD_MEMOIRE) {
        const STElemListe* pst = pstGetValLigne(nLigne);
        if (vbLigneVirtuelle(nLigne))
            b = true;
        else if (eMode == TAD_FICHIER_MEMOIRE)
            b = pst && pst->nPosFichier == -1;
        else
            b = eMode == TAD_SOURCE_OBJET && pst && pst->llPosObjet == -1;
    } else if (nLigne < 0 && eMode != TAD_MEMOIRE) {
        b = false;
    }
    SetCAnyBooleen(pclResultat, b);
}

void CChampTable::xSet_PropNouveau(const CAny& clValeur, const STProp*) {
    const uint8_t nType = clValeur.nGetTypeCode();
    // For types 1 and 8 the number itself is kept, so 2 stays 2; other types are reduced to 0 or
    // 1. The getter only tests for non-zero.
    m_bNouveau = (nType == 1 || nType == 8) ? nGetINTFromCAny(clValeur) : (bGetBOOLFromCAny(clValeur) ? 1 : 0);
}

// ---------------------------------------------------------------------------
// What a table does not carry (error 10017 through the property path)

void CChampTable::xGet_PropCadrageH(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xSet_PropCadrageH(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xGet_PropValeurAffichee(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xGet_PropContenuInitial(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xSet_PropContenuInitial(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xGet_PropTriee(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xSet_PropTriee(const CAny&, const STProp*) { throw CXPropNomImplemente(); }
void CChampTable::xSet_PropNombreColonne(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

void CChampTable::xGet_PropNombreColonne(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, vnGetNbColonnePourKL());
}

// ---------------------------------------------------------------------------
// Displayed items

void CChampTable::xGet_PropRubriqueAffichee(CAny* pclResultat, const STProp*) {
    CTString s;
    // Both limits are needed: the first leaves out the automatic attributes, the second keeps the
    // index inside m_tabColonnes.
    const int n = std::min(_nGetNbColonneSansAttAuto(), nGetNbColonneEtAttribut());
    for (int i = 0; i < n; ++i) {
        // The separator depends on the column's place and not on its having an item, so positions
        // are kept: items A, none and C give "A||C", which the setter splits back onto the same
        // three columns.
        if (i > 0) s.Add(L"|");
        CColonneDeTable* pclCol = m_tabColonnes[static_cast<size_t>(i)];
        const wchar_t* psz = pclCol ? pclCol->pszGetRubriqueAffichage(-1) : nullptr;
        if (psz) s.Add(psz);
    }
    SetCAnyTexte(pclResultat, s.pszGet() ? s.pszGet() : L"");
}

void CChampTable::xSet_PropRubriqueAffichee(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    const wchar_t* psz = pszGetCSTRFromCAny(clValeur, &clTravail, -1, false);
    const wchar_t* pszReste = psz ? psz : L"";
    const int n = std::min(_nGetNbColonneSansAttAuto(), nGetNbColonneEtAttribut());
    for (int i = 0; i < n; ++i) {
        // The i-th item of the text, empty once the text has no more.
        CTString sItem;
        // pszReste becomes null after the last item, which differs from pointing at an empty one.
        // With "NOM|VILLE" and three columns, the first takes NOM, the second VILLE, and the third
        // finds a null pointer and is given an empty item. Columns beyond the text are thus
        // cleared, not left as they were.
        if (pszReste) {
            const wchar_t* pszFin = std::wcschr(pszReste, L'|');
            const size_t nLongueur = pszFin ? static_cast<size_t>(pszFin - pszReste) : std::wcslen(pszReste);
            sItem.Set(pszReste, static_cast<unsigned long>(nLongueur));
            pszReste = pszFin ? pszFin + 1 : nullptr;
        }
        if (CColonneDeTable* pclCol = m_tabColonnes[static_cast<size_t>(i)])
            pclCol->SetRubriqueAffichage(sItem.pszGet() ? sItem.pszGet() : L"");
    }
    // The sorted column follows the stored sort once sorting lands; the
    // browse restarts from the beginning.
    if (bVivant()) RazParcourtFichier(1);
}

// ---------------------------------------------------------------------------
// Orientation, options, sizes, totals

void CChampTable::xGet_PropVertical(CAny* pclResultat, const STProp*) {
    // The turned table is the horizontal one.
    SetCAnyBooleen(pclResultat, !vbModeRotation90());
}

void CChampTable::xSet_PropVertical(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    // The property is the opposite of the rotation, so b equal to vbModeRotation90 means the table
    // is not yet as asked. For example, true asked on a rotated table calls _vSetVertical(true),
    // while true on an unrotated one does nothing.
    if (b == vbModeRotation90()) _vSetVertical(b);
}

void CChampTable::xGet_PropOption(CAny* pclResultat, const STProp* pstProp) {
    CChampListe::xGet_PropOption(pclResultat, pstProp);
    // The list does not report this option, so its bit is added to whatever the list returned. The
    // setter does the reverse: the list receives the whole value and the bit is then read from it
    // separately.
    if (m_bNQBloqueEnSaisie)
        SetCAnyEntier(pclResultat, nGetINTFromCAnyValDefaut(*pclResultat, 0) | OPTION_BLOQUE_EN_SAISIE);
}

void CChampTable::xSet_PropOption(const CAny& clValeur, const STProp* pstProp) {
    CChampListe::xSet_PropOption(clValeur, pstProp);
    SetNQBloqueEnSaisie((nGetINTFromCAnyValDefaut(clValeur, 0) & OPTION_BLOQUE_EN_SAISIE) != 0);
}

void CChampTable::xGet_PropHauteurLigneMax(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropKV(m_nHauteurLigneMax, pclResultat, 0);
}

void CChampTable::xSet_PropHauteurLigneMax(const CAny& clValeur, const STProp*) {
    m_nHauteurLigneMax = nGetXYLHPourPourPropKV(clValeur, 0);
}

void CChampTable::xGet_PropHauteurTitre(CAny* pclResultat, const STProp*) {
    RenvoieXYLHPourPourPropAPI(m_nHauteurTitre, pclResultat);
}

void CChampTable::xSet_PropHauteurTitre(const CAny& clValeur, const STProp*) {
    // A negative height is brought up to 0. The height is recorded first, because MAJHauteurTitre
    // then recomputes the title from it.
    SetHauteurTitreParCode(std::max(0, nGetINTFromCAnyValDefaut(clValeur, 0)));
    MAJHauteurTitre(1);
}

void CChampTable::xGet_PropTotauxActif(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, bGetOperationAutomatique());
}

void CChampTable::xSet_PropTotauxActif(const CAny& clValeur, const STProp*) {
    SetOperationAutomatique(bGetBOOLFromCAny(clValeur));
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Selection

void CChampTable::xGet_PropMultiSelection(CAny* pclResultat, const STProp*) {
    const int32_t e = _eGetActionUserIgnoreEtat();
    // States 2 and 4 are the ones eAvecMultiSelection produces for several rows, so this getter
    // and the setter below agree through that function.
    SetCAnyBooleen(pclResultat, e == 2 || e == 4);
}

void CChampTable::xSet_PropMultiSelection(const CAny& clValeur, const STProp*) {
    const bool b = bGetBOOLFromCAny(clValeur);
    // A single selection cannot keep several rows. Everything is deselected and the current row
    // alone is selected again; its index is read first because deselecting may change it. With no
    // current row (-1), nothing stays selected.
    if (!b && nGetNbSelection() > 1) {
        const long nCourante = nGetValeurPosition();
        ListeDeselectionneTout();
        if (nCourante >= 0) ListeSelectNL(nCourante);
    }
    // The action state gains or loses its several-row selection; the
    // selection left above stays.
    m_eActionUserConf = eAvecMultiSelection(m_eActionUserConf, b);
    m_eActionUserIgnoreEtat = eAvecMultiSelection(m_eActionUserIgnoreEtat, b);
    SetMultiSelection(b);
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Magnifier, synchronisation, links, remembered filter and sort

void CChampTable::xGet_PropModeLoupe(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_bModeLoupe); }

void CChampTable::xSet_PropModeLoupe(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    // Accepted values are 0, -1 and the valid filter types; any other leaves the current mode
    // without an error. _nGetModeLoupeDefaut uses the table's mode only when it is above 0, so -1
    // opens no filter there.
    if (n != 0 && n != -1 && !s_bTypeFiltreValide(n)) return;
    m_bModeLoupe = n;
    if (!bVivant()) return;
    for (int i = 0, nb = nGetNbColonneEtAttribut(); i < nb; ++i) DessineTitreColonne(i);
}

void CChampTable::xGet_PropSynchroNQSQL(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bSynchroNQSQL & MODE_SYNCHRO_MASQUE);
}

void CChampTable::xSet_PropSynchroNQSQL(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0) & MODE_SYNCHRO_MASQUE;
    // The comparison is made on the masked bits, so setting 9 over 1 counts as no change and does
    // not restart the browse.
    if (n == (m_bSynchroNQSQL & MODE_SYNCHRO_MASQUE)) return;
    m_bSynchroNQSQL = n;
    const ETypeAccessDonnees eMode = eGetModeAccesDonnees();
    // Only these two modes read rows from a file, so only they need to restart; a table in the
    // editor or not yet live just stores the mode.
    const bool bParcourtFichier = eMode == TAD_ACCES_DIRECT || eMode == TAD_FICHIER_MEMOIRE;
    if (bVivant() && bParcourtFichier && !bModeEdition()) RazParcourtFichier(1);
}

void CChampTable::xGet_PropLiaisonsDetailLigne(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sLiaisonsDetailLigne.pszGet() ? m_sLiaisonsDetailLigne.pszGet() : L"");
}

void CChampTable::xSet_PropLiaisonsDetailLigne(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    const wchar_t* psz = pszGetCSTRFromCAny(clValeur, &clTravail, -1, false);
    if (!psz) psz = L"";
    const wchar_t* pszAvant = m_sLiaisonsDetailLigne.pszGet() ? m_sLiaisonsDetailLigne.pszGet() : L"";
    // The comparison ignores case: a text that differs from the stored one only by case counts as
    // unchanged, and the stored spelling stays.
    if (wcscasecmp(psz, pszAvant) == 0) return;
    m_sLiaisonsDetailLigne.Set(psz);
}

// Stores the flag and, on a live table outside the editor, saves it at
// once as the user's value under the table's configuration key.
void CChampTable::_MemoriseFlagFaa(int32_t& nFlag, const CAny& clValeur, const wchar_t* pszNom) {
    // nFlag is a reference to the table's own member, so the flag is stored before the early
    // return and applies even when nothing is saved. pszNom keeps the filter and sort flags apart
    // under the same configuration key.
    nFlag = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    if (!bVivant() || bModeEdition()) return;
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue_Int(sCle.pszGet() ? sCle.pszGet() : L"", pszNom, nFlag);
}

void CChampTable::xGet_PropMemoriseFiltreFaa(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bMemoriseFiltreFaa);
}

void CChampTable::xSet_PropMemoriseFiltreFaa(const CAny& clValeur, const STProp*) {
    _MemoriseFlagFaa(m_bMemoriseFiltreFaa, clValeur, L"MemoriseFiltreFaa");
}

void CChampTable::xGet_PropMemoriseTriFaa(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_bMemoriseTriFaa);
}

void CChampTable::xSet_PropMemoriseTriFaa(const CAny& clValeur, const STProp*) {
    _MemoriseFlagFaa(m_bMemoriseTriFaa, clValeur, L"MemoriseTriFaa");
}
