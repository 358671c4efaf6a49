// The column's side of cell editing: the column control made on screen and
// kept in line with the column, placed over a cell with the cell's value
// and selection, the entry test and the cancel, the per-row ("generic")
// properties applied to the control for one paint or one entry and put
// back afterwards, and the column's links to the data file's item
// description (key test, search-cache name of indexed column families).
#include <QtWidgets/QWidget>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <utility>
#include <vector>

#include "base/abi/ITableDesc.h"
#include "base/containers/HashBase.h"
#include "base/gdi/Rectangle2D.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/ChampJauge.h"
#include "gui/controles/InterrupteurTable.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleCombo.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/style/StyleJauge.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

// Saved generic properties: property number -> owned copy of the value the
// column control had before the property was applied.
class CHTablePropVal final : public CHashBase {
public:
    CHTablePropVal() : CHashBase(5) {}
    // The stored values are heap copies that belong to the table, so emptying it here frees them.
    ~CHTablePropVal() override { Vide(); }
    // The key is the property number itself carried in a pointer, so it is hashed and compared as
    // a value and never dereferenced.
    uint32_t dwVHashVal(const void* pCle) const override {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pCle));
    }
    bool bCleEgales(const void* pCleStockee, const void* pCle) const override { return pCleStockee == pCle; }
    // The number goes through 32 unsigned bits so that a negative one is not sign-extended and
    // snNumero gets it back: -1 becomes the key 0xFFFFFFFF and reads back as -1.
    static const void* sCle(int nNumero) {
        return reinterpret_cast<const void*>(static_cast<uintptr_t>(static_cast<uint32_t>(nNumero)));
    }
    static int snNumero(const void* pCle) { return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pCle))); }
    // A property saved twice keeps its first value: the control's own.
    void Sauve(int nNumero, const CAny& clValeur) {
        // Example: the control holds 10, 20 is applied, then 30. The second save finds the number
        // already there, so 10 is what a restore puts back.
        if (bRecherche(sCle(nNumero), nullptr, nullptr)) return;
        AjouteDYN(sCle(nNumero), new CAny(clValeur));
    }
    // Takes out every entry, handing each to f (number, value) before it
    // is freed.
    template <class F>
    void VideEn(F f) {
        // The cursor is kept across calls, so each removal goes on from the bucket the previous
        // one reached.
        int nBucket = 0;
        for (;;) {
            void* pValeur = nullptr;
            const void* pCle = nullptr;
            SupprimeCourant(&nBucket, &pValeur, &pCle);
            // Sauve stores only allocated values, so a null value can only mean that nothing is
            // left.
            if (!pValeur) break;
            CAny* pcl = static_cast<CAny*>(pValeur);
            // The entry is already out of the table when f runs. The value is valid only during
            // the call, so f must copy what it wants to keep.
            f(snNumero(pCle), *pcl);
            delete pcl;
        }
    }
    void Vide() {
        VideEn([](int, const CAny&) {});
    }
    // The entries as (number, value) pairs, the table unchanged.
    std::vector<std::pair<int, CAny>> tabEntrees() const {
        // The values are copied, so the caller can run control code while going through the result
        // without depending on the table.
        std::vector<std::pair<int, CAny>> tab;
        for (int i = 0; i < m_nNbBucket; ++i)
            for (CListeDeBuffer::CLinkedElement* p = m_pBuckets[i].pclGetPremier(); p; p = p->pSuivant) {
                STEntree st;
                // The entry is copied out of the raw element buffer rather than read through a
                // cast pointer, which assumes nothing about the buffer's alignment.
                std::memcpy(&st, p->pElement(), sizeof st);
                if (st.pValeur) tab.emplace_back(snNumero(st.pCle), *static_cast<const CAny*>(st.pValeur));
            }
        return tab;
    }
};

// Named: the area's sources are compiled in unity batches.
namespace kvcolsaisie {
// Property numbers the column sets on its control.
constexpr int P_VALEUR = 1, P_TAILLE = 17, P_CADRAGE_H = 40, P_CADRAGE_V = 41;
// Identifier of a control to which _SetValSaisie sends no value.
constexpr int ID_GANTT = 110;
// The one cause for which the entry test also runs the table's own entry steps; any other goes
// straight to the column's entry code.
constexpr int CAUSE_PROGRAMME = 4;
// Cause passed on when the column itself puts the table or its control into entry.
constexpr int CAUSE_CLAVIER = 3;

// Holds a reference on an object for a scope.
class CGardeRef {
public:
    // The object must not be null: it is used without a test here and in the destructor.
    explicit CGardeRef(CObjet* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CGardeRef() { m_pcl->nRelease(); }
    // A copy would release the same reference a second time, hence no copying.
    CGardeRef(const CGardeRef&) = delete;
    CGardeRef& operator=(const CGardeRef&) = delete;

private:
    CObjet* m_pcl;
};

// The property set on the control with its window updates locked and the
// control marked as painting a row; a property it does not have is ignored.
void SetProprieteMarquee(CChamp* pclChamp, int nPropriete, const CAny& clValeur) {
    // The lock surrounds the painting mark, and both are undone in reverse order, so the
    // property's code runs entirely with the two in force.
    pclChamp->SetLockWindowUpdate(1, 0);
    pclChamp->SetInDessinZR(1);
    pclChamp->bSetPropriete(nPropriete, clValeur, nullptr);
    pclChamp->SetInDessinZR(0);
    pclChamp->SetLockWindowUpdate(0, 0);
}

// A null name counts as an empty one, so null and "" are equal. "Nom" equals "NOM"; "AB" differs
// from "ABC" because the terminator is compared with 'C'.
bool bMemeNomSansCasse(const wchar_t* a, const wchar_t* b) {
    if (!a) a = L"";
    if (!b) b = L"";
    for (;; ++a, ++b) {
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b))) return false;
        // Both characters are equal at this point, so the end of one string is the end of both.
        if (!*a) return true;
    }
}
}  // namespace kvcolsaisie
using namespace kvcolsaisie;

// ---------------------------------------------------------------------------
// Creating and placing the control

void CColonneDeTable::vInitSurOnCreate() {
    // Brings the column back to its initial width, visibility and state, then gives its control
    // the same starting point before creating it. A column without a control stops after width and
    // visibility.
    m_nLargeurCourante = _nConvertKVVersAPI(m_nLargeurInitiale);
    m_bVisible = m_bVisibleInitial;
    if (!m_pclChamp) return;
    int nEtat = m_pclChamp->nGetEtatInitial();
    if (vpclCastToColonneDeTableConteneur()) {
        // A container column starts in its container's initial state, which
        // outside edit also becomes its control's initial state.
        CChamp* pclConteneur = vpclGetChampConteneur();
        // A container column whose container control is missing takes state 0.
        const int nEtatConteneur = pclConteneur ? pclConteneur->nGetEtatInitial() : 0;
        // The control's initial state is left alone while the table is in edit; the column still
        // takes the container's state below.
        if ((!m_pclTable || !m_pclTable->vbEnSaisie()) && nEtatConteneur != nEtat) {
            CAny cl;
            SetCAnyEntier(&cl, nEtatConteneur);
            m_pclChamp->xSet_PropEtatInitial(cl, nullptr);
        }
        nEtat = nEtatConteneur;
    }
    const auto eEtat = static_cast<CFenCommun::FEN_ETAT>(nEtat);
    m_eEtat = eEtat;
    m_pclChamp->SetState(eEtat);
    // Parked with both coordinates at nPOS_HORS_ECRAN, the pair that bChampEstHorsEcran looks for.
    // The initial and current positions are set together so that they agree.
    m_pclChamp->SetPositionInitiale(nPOS_HORS_ECRAN, nPOS_HORS_ECRAN);
    m_pclChamp->SetPosition_NoWindowCall(nPOS_HORS_ECRAN, nPOS_HORS_ECRAN);
    // Only the width is known here; the height comes with the cell rectangle when the control is
    // placed.
    m_pclChamp->SetSizeInitialeDirectAPI(m_nLargeurCourante, 0);
    m_pclChamp->vDiscardFontCache();
    if (m_nType == TYPE_SAISIE) {
        CAny cl;
        SetCAnyEntier(&cl, m_eVAlign);
        _SetPropChampSiExiste(kvcolsaisie::P_CADRAGE_V, cl, 0);
    }
    // Last, because creation works from the state, position and size set above.
    bCreateChampColWin32();
}

// Returns false when there is no control, no table or no parent widget yet. Calling it again for a
// living control creates nothing.
bool CColonneDeTable::bCreateChampColWin32() {
    if (!m_pclChamp || !m_pclTable) return false;
    if (m_pclTable->bEstDDCombo()) {
        // The list of a drop-down combo draws its cells; its columns never
        // go on screen.
        m_pclChamp->_CreeVueEtControleur();
        m_pclChamp->vInitAltCreation();
        return true;
    }
    QWidget* pParent = m_pclTable->pGetFenetre();
    if (!pParent) return false;
    // A column initialised again keeps the widget its control has, which
    // its controller and view already work on: parked where the control now
    // stands.
    if (m_pclChamp->bVivant()) {
        if (QWidget* p = m_pclChamp->pGetFenetre()) p->move(m_pclChamp->nGetPosX(), m_pclChamp->nGetPosY());
        return true;
    }
    return m_pclChamp->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr);
}

// Creates the control directly over a cell. The rectangle is relative to the table's client zone,
// while the widget is a child of the table's window, so the zone's offset is added.
void CColonneDeTable::CreeCtrlSysteme(tagRECT* prc) {
    if (!m_pclChamp || !m_pclTable || !prc) return;
    QWidget* pParent = m_pclTable->pGetFenetre();
    if (!pParent) return;
    tagRECT rcZone{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(m_pclTable, nullptr, &rcZone);
    tagRECT rc = *prc;
    // Both edges move by the same amount, so the size is unchanged: with a zone starting at 5, a
    // cell from 10 to 110 becomes 15 to 115, still 100 wide.
    rc.left += rcZone.left, rc.right += rcZone.left;
    rc.top += rcZone.top, rc.bottom += rcZone.top;
    m_pclChamp->SetPositionInitiale(rc.left, rc.top);
    m_pclChamp->SetPosition_NoWindowCall(rc.left, rc.top);
    m_pclChamp->SetSizeInitialeDirectAPI(rc.right - rc.left, rc.bottom - rc.top);
    m_pclChamp->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, &rc);
    // The alignment is applied once the control has been created.
    _vbSetHAlignChampSaisie(static_cast<EHAlign>(m_eHAlign));
}

// Places the control, shows it, then gives it its value. Either part can be left out: a null
// rectangle keeps the current place, a null value keeps the current content.
void CColonneDeTable::vMAJSaisie(tagRECT* prc, const CAny* pclValeur, CPositionneurFen* pclPositionneur) {
    if (!m_pclChamp) return;
    if (prc) {
        if (m_pclChamp->bVivant()) {
            // Worked on as a copy, so the caller's rectangle keeps its coordinates without the
            // zone offset.
            tagRECT rc = *prc;
            // An empty rectangle whose left edge is nPOS_HORS_ECRAN is the request to park the
            // control. Any other rectangle, even an empty one, is taken as a real size.
            const bool bRectNul = rc.right == rc.left && rc.bottom == rc.top;
            if (!bRectNul || rc.left != nPOS_HORS_ECRAN) {
                m_pclChamp->SetDimention_NoWindowCall(rc.right - rc.left, rc.bottom - rc.top);
            } else {
                // Parked: it keeps the column's width and its own height.
                rc.right = m_nLargeurCourante + nPOS_HORS_ECRAN;
                rc.bottom = rc.top + m_pclChamp->nGetHauteur();
            }
            tagRECT rcZone{0, 0, 0, 0};
            if (m_pclTable) CVueBase_QT::s_bCalculeOffsetZoneClient(m_pclTable, nullptr, &rcZone);
            rc.left += rcZone.left, rc.right += rcZone.left;
            rc.top += rcZone.top, rc.bottom += rcZone.top;
            m_pclChamp->SetPosition_NoWindowCall(rc.left, rc.top);
            // The caller may supply its own positioner to move several windows with it; otherwise
            // a local one serves for this control alone.
            CPositionneurFen clLocal;
            CPositionneurFen& clPos = pclPositionneur ? *pclPositionneur : clLocal;
            clPos.PositionneFenetre(m_pclChamp->pGetFenetre(), CRectangle2D(rc.left, rc.top, rc.right, rc.bottom), 0);
        } else {
            // The caller's rectangle is passed as received, since CreeCtrlSysteme adds the zone
            // offset itself.
            CreeCtrlSysteme(prc);
        }
    }
    if (m_pclChamp->pGetFenetre()) {
        m_pclChamp->ShowWindow(5);
        m_pclChamp->MAJZoneNC();
    }
    // No notification while the table paints looper rows.
    if (pclValeur) _SetValSaisie(pclValeur, m_pclTable && m_pclTable->bInDessinZR() ? 0 : 1);
    // Below its siblings (the table's bars and other controls stay above).
    if (QWidget* p = m_pclChamp->pGetFenetre()) p->lower();
}

// Unlike vMAJSaisie, this takes the rectangle as it stands: no zone offset is added, so the caller
// gives coordinates the control can use directly.
void CColonneDeTable::SetRectSaisie(tagRECT* prc) {
    if (!m_pclChamp || !prc) return;
    m_pclChamp->SetPosition(prc->left, prc->top);
    m_pclChamp->SetSize(prc->right - prc->left, prc->bottom - prc->top);
}

bool CColonneDeTable::bChampEstHorsEcran() {
    return m_pclChamp && m_pclChamp->nGetPosX() == nPOS_HORS_ECRAN && m_pclChamp->nGetPosY() == nPOS_HORS_ECRAN;
}

// Gives the widget only while the table is in edit. hGetSafeHwndSaisie gives it at other times
// too, and null when there is no control.
QWidget* CColonneDeTable::hGetHwndSaisie() {
    if (!m_pclTable || !m_pclTable->vbEnSaisie()) return nullptr;
    return hGetSafeHwndSaisie();
}

QWidget* CColonneDeTable::hGetSafeHwndSaisie() { return m_pclChamp ? m_pclChamp->pGetFenetre() : nullptr; }

// The answer depends on the column's type alone. With a true result *ppclSaisie can still be null
// if the control is missing or of another class; with a false result it is not written.
bool CColonneDeTable::bEstSaisie(CSaisie** ppclSaisie) {
    if (m_nType != TYPE_SAISIE) return false;
    if (ppclSaisie) *ppclSaisie = dynamic_cast<CSaisie*>(m_pclChamp);
    return true;
}

bool CColonneDeTable::_bDoubleBuffer() {
    // Tested first, because an ellipse asks for the double buffer whatever the column's type.
    if (m_nEllipse != 0) return true;
    if (m_nType == TYPE_SAISIE) return false;
    if (m_nType == TYPE_COMBO) {
        auto* pcl = dynamic_cast<CChampCombo*>(m_pclChamp);
        // A combo that takes its value from its edit part is treated like an edit column.
        if (pcl && pcl->bValeurDepuisSaisie()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Style of the control

tagRECT CColonneDeTable::stGetReductionSaisie() {
    // The tagRECT holds four margins here, not a position. With a table and margins left 2, top 1,
    // right 3, bottom 1 the result is {2, 2, 4, 1}: one more at the top and on the right.
    const bool bTable = m_pclTable != nullptr;
    return tagRECT{nGetMargeGauche(0), bTable ? nGetMargeHaut() + 1 : 1, nGetMargeDroite() + 1,
                   bTable ? nGetMargeBas() : 0};
}

// Sets the control's look for use inside a cell. Some settings, such as those of images and
// gauges, are made only when nCreation is not zero, so a later update leaves them as they are.
void CColonneDeTable::_UpdateStyleChampSaisie(int nCreation) {
    if (!m_pclChamp) return;
    const tagRECT rReduction = stGetReductionSaisie();
    // Every kind: no system theme, a frame that only fills its background
    // (in a style of the control's own).
    CStyle* pclStyle = m_pclChamp->pclGetStyleModif();
    if (pclStyle) {
        pclStyle->SetUseXPTheme(0);
        pclStyle->clGetCadreLibelle().SetStyle(CADRE_FOND);
    }
    // The table's look that the column's controls share.
    CStyleListe* pclStyleTable = m_pclTable ? dynamic_cast<CStyleListe*>(m_pclTable->pclGetStyle()) : nullptr;

    switch (m_nType) {
        case TYPE_SAISIE: {
            // This also covers a missing style: casting a null pointer gives null and the case
            // ends.
            auto* pclStyleSaisie = dynamic_cast<CStyleSaisie*>(pclStyle);
            if (!pclStyleSaisie) break;
            pclStyleSaisie->clGetCadreLibelle().SetReductionCadreInterne(rReduction);
            pclStyleSaisie->clGetCadreSaisie().SetStyle(CADRE_FOND);
            // A standalone edit, or one made while its table edits, keeps
            // a sunken frame.
            if (nCreation && (!m_pclTable || m_pclTable->vbEnSaisie()))
                pclStyleSaisie->clGetCadreLibelle().SetStyle(CADRE_3D_ENFONCE);
            // The edit's scroll bars take the table's look; a standalone column keeps its own.
            if (pclStyleTable) pclStyleSaisie->clGetStyleAscenseur().CopieFrom(pclStyleTable->clGetStyleAscenseur());
            pclStyleSaisie->clGetPoliceSaisie().RepareSiInvalide();
            break;
        }
        case TYPE_INTERRUPTEUR: {
            auto* pclCase = dynamic_cast<CInterrupteur*>(m_pclChamp);
            if (!pclCase) break;
            // The column's alignment reaches the check box it draws with.
            if (auto* pcl = dynamic_cast<CInterrupteurTable*>(pclCase))
                pcl->SetAlign(static_cast<EVAlign>(m_eVAlign), static_cast<EHAlign>(m_eHAlign));
            // A bare box: nothing of the frame or of a caption shows.
            if (CStyleInterrupteur* pclStyleCase = pclCase->pclGetStyleInterrupteur()) {
                CCadreLibelle& clCadre = pclStyleCase->clGetCadreLibelle();
                clCadre.clGetLibelle().SetCouleur(CCouleur::Transparent);
                clCadre.SetCouleurs(CCouleur::Transparent, CCouleur::Transparent);
                clCadre.SetStyle(CADRE_FOND);
            }
            // The check box's two display flags of a bare box have no
            // place in its style here: they are not set.
            if (pclCase->nGetNbOption() != 1) pclCase->SetOptionCount(1);
            pclCase->SetLibelle(L"");
            pclCase->SetOptionText(0, L"");
            break;
        }
        case TYPE_IMAGE:
            // At creation the cells' pictures key out magenta and take the
            // state grid's frame stretched over the cell.
            if (!nCreation) break;
            if (auto* pclImage = dynamic_cast<CChampImage*>(m_pclChamp)) {
                CStyleImage& clStyleImage = pclImage->clGetStyleImage();
                clStyleImage.SetModeTransparence(IMG_TRANSPARENCE_MAGENTA);
                clStyleImage.SetCouleurTransparence(CCouleur::Magenta);
                clStyleImage.SetMode(IMG_MODE_ANIMATION);
            }
            break;
        case TYPE_JAUGE:
            if (!nCreation) break;
            if (auto* pclJauge = dynamic_cast<CChampJauge*>(m_pclChamp))
                if (CStyleJauge* pclStyleJauge = pclJauge->pclGetStyleJauge()) {
                    pclStyleJauge->SetDegrade(true);
                    pclStyleJauge->clGetFondDegrade().SetAngle(45);
                }
            break;
        case TYPE_COMBO: {
            auto* pclCombo = dynamic_cast<CChampCombo*>(m_pclChamp);
            if (!pclCombo) break;
            if (CStyleCombo* pclStyleCombo = pclCombo->pclGetStyleCombo()) {
                // The combo's outer frame has no margin, because its edit part gets the cell
                // margins below; setting both would count them twice.
                pclStyleCombo->clGetCadreLibelle().SetReductionCadreInterne(tagRECT{0, 0, 0, 0});
                pclStyleCombo->clGetCadreSaisie().SetStyle(CADRE_FOND);
                if (pclStyleTable)
                    pclStyleCombo->clGetStyleAscenseur().CopieFrom(pclStyleTable->clGetStyleAscenseur());
            }
            // The edit part (made after the construction's pass) takes the
            // margins inside flat frames.
            if (CSaisie* pclPartie = pclCombo->pclGetPartieSaisie())
                if (auto* pclStylePartie = dynamic_cast<CStyleSaisie*>(pclPartie->pclGetStyleModif())) {
                    pclStylePartie->clGetCadreLibelle().SetStyle(CADRE_FOND);
                    pclStylePartie->clGetCadreLibelle().SetReductionCadreInterne(rReduction);
                    pclStylePartie->clGetCadreSaisie().SetStyle(CADRE_FOND);
                }
            // The list and the edit part take the column's alignments.
            CAny clAlign;
            // One CAny serves for both alignments, refilled between the two calls.
            SetCAnyEntier(&clAlign, m_eVAlign);
            _SetPropChampSiExiste(kvcolsaisie::P_CADRAGE_V, clAlign, 0);
            SetCAnyEntier(&clAlign, m_eHAlign);
            _SetPropChampSiExiste(kvcolsaisie::P_CADRAGE_H, clAlign, 0);
            pclCombo->SetAvecMarge(0);
            if (m_nModeBoutonCombo == 0) pclCombo->SetBoutonDDCache(1);
            break;
        }
        default:
            break;
    }
}

// Applies the cell's margins and background colour to whichever frame holds the text: the edit's
// own, or that of the combo's edit part. Other column types have no such frame and are left
// unchanged.
void CColonneDeTable::UpdateMargeSaisie(CCouleur clCouleur, int) {
    if (!m_pclChamp) return;
    CStyleSaisie* pclStyle = nullptr;
    if (m_nType == TYPE_SAISIE) {
        pclStyle = dynamic_cast<CStyleSaisie*>(m_pclChamp->pclGetStyleModif());
    } else if (m_nType == TYPE_COMBO) {
        auto* pclCombo = dynamic_cast<CChampCombo*>(m_pclChamp);
        CSaisie* pclPartie = pclCombo ? pclCombo->pclGetPartieSaisie() : nullptr;
        if (pclPartie) pclStyle = dynamic_cast<CStyleSaisie*>(pclPartie->pclGetStyleModif());
    }
    if (!pclStyle) return;
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    // An edit of the special frame kind draws its own margins.
    const bool bSansReduction = m_nType == TYPE_SAISIE && clCadre.eGetStyle() == CADRE_SPECIAL;
    clCadre.SetReductionCadreInterne(bSansReduction ? tagRECT{0, 0, 0, 0} : stGetReductionSaisie());
    // The colour is set in both cases, even when the frame keeps zero margins.
    clCadre.SetCouleurFond(clCouleur);
}

// ---------------------------------------------------------------------------
// Values and selection

void CColonneDeTable::_SetValSaisie(const CAny* pclValeur, int bNotifie) {
    // Gives the control a value and records it as the one a cancel returns to. bNotifie also
    // allows the selection of the whole text and the reset of the cursor position.
    if (!m_pclChamp || !pclValeur) return;
    // Both the class and the identifier must match for the direct path. Any other control goes
    // through its value property, except the one excluded by ID_GANTT.
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(m_pclChamp); pclSaisie && m_pclChamp->dwGetId() == TYPE_SAISIE) {
        pclSaisie->SetValeur(*pclValeur);
        // The whole text is selected only if the edit asks for it and already has the focus.
        if (bNotifie && pclSaisie->bSelectAllOnFocus() && pclSaisie->bIHaveFocus()) pclSaisie->SelectionneTout(1);
    } else if (m_pclChamp->dwGetId() != ID_GANTT) {
        try {
            m_pclChamp->xSetPropriete(kvcolsaisie::P_VALEUR, *pclValeur);
        } catch (const CXPropNomImplemente&) {
            // A control without a value is left alone.
        }
    }
    if (bNotifie && m_nType != TYPE_INTERRUPTEUR) m_pclChamp->vRAZPositionCurseur();
    // Done whatever the control did with the value and whatever bNotifie is, so each call moves
    // the point AnnuleSaisie goes back to.
    m_clValeurAvantSaisie = *pclValeur;
}

// Saves what is being typed, then shows the column's own value with the same selection.
// RestaureValSaisiEtSelection does the reverse.
void CColonneDeTable::CopieValSaisieSauveSelection(CSauveValSaisie* pstSauve) {
    unsigned nDebut = 0, nFin = 0;
    // Read before the value is replaced, since the positions belong to the text now in the
    // control.
    _GetSelection(&nDebut, &nFin);
    if (pstSauve) {
        pstSauve->nDebut = nDebut;
        pstSauve->nFin = nFin;
        if (auto* pclSaisie = dynamic_cast<CSaisie*>(m_pclChamp)) pclSaisie->GetValeur(&pstSauve->clValeur);
    }
    CAny clValeur;
    try {
        // If the column has no value property, the control keeps its text and selection; the save
        // made above is still usable.
        xGet_PropValeur(&clValeur, nullptr);
    } catch (const CXPropNomImplemente&) {
        return;
    }
    _SetValSaisie(&clValeur, 0);
    _ChangeSelection(nDebut, nFin);
}

void CColonneDeTable::RestaureValSaisiEtSelection(CSauveValSaisie& stSauve) {
    // A saved value of type 0 counts as no value, so only the selection is put back and the
    // control's content stays.
    if (stSauve.clValeur.wGetType() != 0) _SetValSaisie(&stSauve.clValeur, 0);
    _ChangeSelection(stSauve.nDebut, stSauve.nFin);
}

void CColonneDeTable::_GetSelection(unsigned* pnDebut, unsigned* pnFin) {
    *pnDebut = *pnFin = 0;
    // Only an edit, or the edit part of a combo, has a selection. For other types the caller gets
    // 0 and 0.
    CSaisie* pclSaisie = nullptr;
    if (m_nType == TYPE_SAISIE) pclSaisie = dynamic_cast<CSaisie*>(m_pclChamp);
    else if (m_nType == TYPE_COMBO)
        if (auto* pcl = dynamic_cast<CChampCombo*>(m_pclChamp)) pclSaisie = pcl->pclGetPartieSaisie();
    if (pclSaisie) pclSaisie->GetSelection(pnDebut, pnFin);
}

void CColonneDeTable::_ChangeSelection(unsigned nDebut, unsigned nFin) {
    CSaisie* pclSaisie = nullptr;
    if (m_nType == TYPE_SAISIE) pclSaisie = dynamic_cast<CSaisie*>(m_pclChamp);
    else if (m_nType == TYPE_COMBO)
        if (auto* pcl = dynamic_cast<CChampCombo*>(m_pclChamp)) pclSaisie = pcl->pclGetPartieSaisie();
    // Without an edit part there is nothing to select and the call has no effect.
    if (pclSaisie) pclSaisie->ChangeSelection(nDebut, nFin, 1);
}

bool CColonneDeTable::bSelectionDeTexteEnCours() {
    unsigned nDebut = 0, nFin = 0;
    _GetSelection(&nDebut, &nFin);
    // Equal bounds are a mere cursor: 3 and 3 give false, 2 and 5 give true.
    return nDebut < nFin;
}

bool CColonneDeTable::_bRestaureSelectionApresEntree() {
    auto* pclSaisie = m_nType == TYPE_SAISIE ? dynamic_cast<CSaisie*>(m_pclChamp) : nullptr;
    // An edit that clears itself automatically has no earlier selection worth restoring.
    return pclSaisie && !pclSaisie->bGetEffacementAuto();
}

// ---------------------------------------------------------------------------
// Entering the column

bool CColonneDeTable::_vbAccepteEntree(int nCause) {
    // The entry code may ask this same question again: it is answered yes.
    if (m_bDansAccepteEntree) return true;
    // Entry code can close the window and drop the column; this reference keeps the object alive
    // until the flag below has been reset and the guard goes out of scope.
    CGardeRef clGarde(this);
    m_bDansAccepteEntree = 1;
    const bool b = _bAccepteEntreeSansVerifReentrance(nCause);
    m_bDansAccepteEntree = 0;
    return b;
}

bool CColonneDeTable::_bAccepteEntreeSansVerifReentrance(int nCause) {
    // Every event code below may close the window: the column (held by the
    // caller) then has no table any more and the test ends with a refusal.
    if (!m_pclTable) return false;
    // An entry by the user runs only the column's entry code, and its answer is final.
    if (nCause != CAUSE_PROGRAMME) return m_pclTable->_bExecutePCodeEntreeColonne(this);

    // Focus given by program from outside the table: the table's own entry
    // code first.
    CFenPrincipale* pclFen = m_pclTable->pclGetFenPrincipale();
    // If the focus is already on one of this table's columns, the table has been entered and its
    // entry code is not run again.
    CChamp* pclFocus = pclFen ? pclFen->pclGetChampFocusDirect() : nullptr;
    if (!pclFocus || m_pclTable->nGetNumColFromPCChamp(pclFocus) < 0) {
        // The table pointer is read again after the call, because the code just run may have
        // detached the column.
        if (!m_pclTable->_bExecuteCodeEntree() || !m_pclTable) return false;
    }
    // The table is already editing and is not in the middle of a row's entry code, so no row has
    // to be chosen: the column's code decides.
    if (m_pclTable->vbEnSaisie() && !m_pclTable->bCodeEntreeLigneEnCours())
        return m_pclTable->_bExecutePCodeEntreeColonne(this);
    long nLigne = m_pclTable->nGetLigneFocus();
    // -1 means that no row has the focus. With a focused row, the column's code is run here only
    // if the row's entry code is in progress.
    if (nLigne != -1) {
        if (m_pclTable->bCodeEntreeLigneEnCours() && !m_pclTable->_bExecutePCodeEntreeColonne(this)) return false;
    } else {
        // Without a focused row the first selected one is used; with no selection either, the
        // entry is refused.
        nLigne = m_pclTable->nListeSelect(0);
        if (nLigne == -1) return false;
        const unsigned nFlags = CControleurBase::sbCauseEstActionUtilisateur(nCause) ? 0 : 64;
        // The row is selected and given the focus through the user path, which may refuse; the
        // column's entry then fails too.
        if (!m_pclTable->_vbUserModification(&CChampListe::ListeSelectAndSetFocus_User, nLigne, nFlags)) return false;
    }
    if (!m_pclTable) return false;
    // An edit that keeps its selection after entering gets it back.
    CSauveValSaisie stSauve;
    const bool bGardeSelection = m_nType == TYPE_SAISIE && _bRestaureSelectionApresEntree();
    // Taken before the switch to edit below, which can change the selection.
    if (bGardeSelection) _GetSelection(&stSauve.nDebut, &stSauve.nFin);
    // Looked up after the event code has run, as that code may have changed the table's columns.
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    // The right to edit is checked before the switch is attempted. The table is tested last, since
    // the switch itself runs code that can close the window.
    if (m_pclTable->vbSaisieAutorisee(CAUSE_CLAVIER) && m_pclTable->bPassageEnSaisieByUserCol(nCol, CAUSE_CLAVIER) &&
        m_pclTable) {
        if (bGardeSelection) _ChangeSelection(stSauve.nDebut, stSauve.nFin);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Other entry operations

void CColonneDeTable::ChangeTailleMaxSaisie(int nTaille) {
    // Only edit columns have a maximum size; for other types the call does nothing.
    if (m_nType != TYPE_SAISIE) return;
    CAny cl;
    SetCAnyEntier(&cl, nTaille);
    _SetPropChampSiExiste(kvcolsaisie::P_TAILLE, cl, 0);
}

// Writes back into the focused cell the value last passed to _SetValSaisie. Only the cell is
// written here: the control's own content is not touched.
void CColonneDeTable::AnnuleSaisie() {
    if (!m_pclTable) return;
    const int64_t nLigne = m_pclTable->nGetLigneFocus();
    if (nLigne < 0) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    CAny* pclCellule = m_pclTable->pclGetCellValueWriteOK(nCol, nLigne);
    // No cell available for writing means there is nothing to put back.
    if (pclCellule) AffecteValeur(pclCellule, m_clValeurAvantSaisie);
}

// Carries a change made in the control to the focused row. Nothing happens when no row has the
// focus or when the column is not in the table.
void CColonneDeTable::onModifChampSaisie() {
    if (!m_pclTable) return;
    const int64_t nLigne = m_pclTable->nGetLigneFocus();
    if (nLigne < 0) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    // The cell is updated before the row is reported as modified, so whatever reacts to the report
    // finds the new value.
    m_pclTable->_UpdateValSaisieVersTable(m_pclChamp, nCol, nLigne);
    m_pclTable->_vonModifContenuLigne(static_cast<long>(nLigne), nCol, 4);
}

void CColonneDeTable::vSetFocusColonne() {
    if (!m_pclChamp || !m_pclTable) return;
    // The control's checks may run code that closes the window.
    CGardeRef clGarde(this);
    m_pclChamp->_vbAccepteEntree(CAUSE_CLAVIER);
    // Everything is tested again because the checks may have removed the control, detached the
    // column or closed the table.
    if (!m_pclChamp || !m_pclTable || !m_pclTable->bVivant()) return;
    // The table becomes the window's focus field before the widget gets the Qt focus, so the
    // window already points to the table when the focus event arrives.
    m_pclTable->_DevientChampFocusFenetre();
    QWidget* pWidget = nullptr;
    // An edit can name an inner widget to receive the keyboard; otherwise the control's main
    // widget gets the focus.
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(m_pclChamp)) pWidget = pclSaisie->vpclGetWidgetPourTabulation();
    if (!pWidget) pWidget = m_pclChamp->pGetFenetre();
    if (pWidget) pWidget->setFocus(Qt::OtherFocusReason);
}

bool CColonneDeTable::vbAvecChampSurLigneEnSaisie() {
    if (m_nType == TYPE_INTERRUPTEUR) return true;
    // A control whose current state is no longer its initial one is kept on the edited row even if
    // the column cannot be edited.
    if (m_pclChamp && static_cast<int>(m_pclChamp->eGetState()) != m_pclChamp->nGetEtatInitial()) return true;
    return vbEstSaisissable(3);
}

bool CColonneDeTable::bPourCalculEvolutionPeriode() {
    return m_pclTable && m_pclTable->nGetLigneFocus() >= 0 && m_pclTable->vbCellEstPourCalculEvolutionPeriode();
}

void CColonneDeTable::InvalidateColonne() {
    if (!m_pclTable) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    tagRECT rc{0, 0, 0, 0};
    m_pclTable->GetRectColonneEx(nCol, &rc, 2);
    // An empty rectangle means no part of the column is to be redrawn, so no repaint is requested.
    if (rc.right > rc.left && rc.bottom > rc.top) m_pclTable->Invalidate(&rc, 0);
}

void CColonneDeTable::InvalidateCellule(int64_t nLigne) {
    if (!m_pclTable) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    tagRECT rc{0, 0, 0, 0};
    // The cell's rectangle is asked for by display position, so the creation number is converted
    // first; the two differ once columns have been moved.
    m_pclTable->GetRectAffichageCell(nLigne, m_pclTable->nGetNumAffColFromNumCreation(nCol), &rc);
    if (rc.right > rc.left && rc.bottom > rc.top) m_pclTable->Invalidate(&rc, 0);
}

// ---------------------------------------------------------------------------
// Generic (per-row) properties

void CColonneDeTable::_SetPropGeneriqueEtSauve(int64_t nLigne, CHTablePropVal** ppclSauve) {
    // Applies the cell's own properties to the control and collects the earlier values in
    // *ppclSauve. When the cell has none, the pointer is left as it was: a caller that started
    // with null gets null back, and restoring it does nothing.
    if (!m_pclTable || !m_pclChamp || !m_pclTable->bAvecStyleCellule()) return;
    const int nCol = m_pclTable->nGetNumColFromPCColonne(this);
    if (nCol < 0) return;
    CStyleCellule* pclStyle = m_pclTable->pclGetStyleCell(nLigne, nCol, nullptr);
    if (!pclStyle || pclStyle->nGetNbPropGenerique() == 0) return;
    // The values are copied out first: setting them runs the control's code.
    std::vector<std::pair<int, CAny>> tab;
    // The visitor receives its target through the void pointer, which is why the lambda captures
    // nothing and casts it back to the vector.
    pclStyle->VisitePropGenerique(
        [](void* p, int nPropriete, const CAny& clValeur) {
            static_cast<std::vector<std::pair<int, CAny>>*>(p)->emplace_back(nPropriete, clValeur);
        },
        &tab);
    for (const auto& st : tab) _SetUnePropAvantAffEtSauve(st.first, st.second, ppclSauve);
}

void CColonneDeTable::_SetUnePropAvantAffEtSauve(int nPropriete, const CAny& clValeur, CHTablePropVal** ppclSauve) {
    if (!m_pclChamp) return;
    // The order is read, save, set. Saving after setting would record the row's value and leave
    // the control with it after the restore.
    CAny clAvant;
    // A property the control does not have is neither saved nor set.
    if (!m_pclChamp->bGetPropriete(nPropriete, &clAvant, nullptr)) return;
    // The table is created for the first property really saved and then belongs to the caller, who
    // must pass it to one of the functions that free it.
    if (!*ppclSauve) *ppclSauve = new CHTablePropVal();
    (*ppclSauve)->Sauve(nPropriete, clAvant);
    SetProprieteMarquee(m_pclChamp, nPropriete, clValeur);
}

// Takes ownership of the table: it is deleted in any case, and the pointer must not be used
// afterwards. Without a control the values are freed without being applied.
void CColonneDeTable::_RestaurePropGeneriqueEtLibere(CHTablePropVal* pclSauve) {
    if (!pclSauve) return;
    CChamp* pclChamp = m_pclChamp;
    pclSauve->VideEn([pclChamp](int nPropriete, const CAny& clValeur) {
        if (pclChamp) SetProprieteMarquee(pclChamp, nPropriete, clValeur);
    });
    delete pclSauve;
}

// Applies a set of values but keeps the table, so the same set can be applied again or restored
// later.
void CColonneDeTable::_SetPropGenerique(CHTablePropVal* pclValeurs) {
    if (!pclValeurs || !m_pclChamp) return;
    for (const auto& st : pclValeurs->tabEntrees()) SetProprieteMarquee(m_pclChamp, st.first, st.second);
}

// Drops the saved values without putting them back on the control.
void CColonneDeTable::_LibererPropGenerique(CHTablePropVal* pclSauve) { delete pclSauve; }

void CColonneDeTable::SetPropGeneriquePourSaisie(int64_t nLigne) {
    // A table still held for the row edited before is forgotten.
    _LibererPropGenerique(m_pclPropGeneriqueSaisie);
    // It must be null before the next call, which creates a table only when it finds a null
    // pointer and would otherwise write into the one just freed.
    m_pclPropGeneriqueSaisie = nullptr;
    _SetPropGeneriqueEtSauve(nLigne, &m_pclPropGeneriqueSaisie);
}

void CColonneDeTable::RestaurePropGeneriquePourSaisie() {
    CHTablePropVal* pcl = m_pclPropGeneriqueSaisie;
    // Cleared before the restore, because setting properties runs the control's code; if that came
    // back here, it would find nothing to restore instead of freeing the same table twice.
    m_pclPropGeneriqueSaisie = nullptr;
    _RestaurePropGeneriqueEtLibere(pcl);
}

// ---------------------------------------------------------------------------
// Data items and indexed columns

void CColonneDeTable::FreeCacheNQItemData() {
    // The item description is only forgotten, not freed. The names are emptied with it, as they
    // say which item the pointer stands for.
    m_piCacheItemData = nullptr;
    m_sCacheItemRubrique.Vide();
    m_sCacheItemFichier.Vide();
}

bool CColonneDeTable::bRubriqueNQEstCle() {
    // A table held in memory has no file item behind it, so there is no key to look for.
    if (!m_pclTable || m_pclTable->eGetModeAccesDonnees() == TAD_MEMOIRE) return false;
    const wchar_t* pszFichier = m_pclTable->pszGetFichierParcouruTable();
    if (!pszFichier || !*pszFichier) return false;
    const wchar_t* pszRubrique = pszGetRubriqueAffichage(-1);
    if (m_piCacheItemData && !(bMemeNomSansCasse(m_sCacheItemRubrique.pszGet(), pszRubrique) &&
                               bMemeNomSansCasse(m_sCacheItemFichier.pszGet(), pszFichier)))
        FreeCacheNQItemData();
    if (!m_piCacheItemData) {
        // An unsuccessful search leaves the cache empty, so the next call searches again.
        m_piCacheItemData = m_pclTable->piGetNQItemData(pszRubrique);
        if (m_piCacheItemData) {
            m_sCacheItemRubrique.Set(pszRubrique);
            m_sCacheItemFichier.Set(pszFichier);
        }
    }
    // A key type of 0 means that the item is not a key.
    return m_piCacheItemData && m_piCacheItemData->nGetTypeCle() != 0;
}

// Counts the columns of the same indexed family by trying the names from index 1 up to the first
// gap: with X[1], X[2] and X[4] the result is 2. A column without an index gives 0.
int CColonneDeTable::nGetNbColIndiceAssocie() {
    if (!m_pclTable || !bEstColIndice()) return 0;
    const wchar_t* psz = pszGetName();
    // Relies on bEstColIndice having been true, so that the name contains a '['. For "Ville[3]"
    // the bracket is at position 5 and the base is "Ville".
    const CTString sBase(psz, static_cast<int>(std::wcsrchr(psz, L'[') - psz));
    int n = 0;
    for (;;) {
        wchar_t szNom[300];
        std::swprintf(szNom, 300, L"%ls[%d]", sBase.pszGet() ? sBase.pszGet() : L"", n + 1);
        if (!m_pclTable->pclGetColonneByName(szNom)) return n;
        ++n;
    }
}

// Columns of one indexed family share a cache name, the part before the last '[': "Ville[1]" and
// "Ville[2]" both give "Ville". A column without an index uses its own name.
const CNomStandard* CColonneDeTable::vczGetNomCacheRechKL() {
    if (!bEstColIndice()) return &clGetNomStandard();
    const wchar_t* psz = pszGetName();
    const int nLongueur = static_cast<int>(std::wcsrchr(psz, L'[') - psz);
    const wchar_t* pszAlias = m_clAlias.pszGet();
    // The alias is rewritten only when it no longer matches the name. The lengths are compared
    // first, since otherwise a longer alias starting with the same characters would pass.
    if (static_cast<int>(std::wcslen(pszAlias)) != nLongueur || std::wcsncmp(pszAlias, psz, static_cast<size_t>(nLongueur)) != 0)
        m_clAlias.Set(psz, nLongueur);
    // The result points into the column itself: it lives no longer than the column, and a later
    // call after a change of name alters its content.
    return &m_clAlias;
}

bool CColonneDeTable::bEstComboTexteAvecGLien() {
    auto* pclCombo = m_nType == TYPE_COMBO ? dynamic_cast<CChampCombo*>(m_pclChamp) : nullptr;
    CChampListe* pclListe = pclCombo ? pclCombo->pclGetListeCombo() : nullptr;
    // A combo whose value is the line's index has no text value to examine, and an empty list has
    // no line to judge by.
    if (!pclListe || pclListe->bLaValeurEstLIndice() || pclListe->llListeOccurrence() <= 0) return false;
    CTString sTexte;
    pclListe->GetValeurAfficheeLigne(0, &sTexte, 0x20000);
    CAny clLien;
    // Only the first line is examined and stands for the whole list. The link found is discarded;
    // just its presence matters.
    return bChaineGraphiquegLien(sTexte.pszGet() ? sTexte.pszGet() : L"", &clLien);
}

bool CColonneDeTable::bEstComboTexteFichierAvecRubAff() {
    auto* pclCombo = m_nType == TYPE_COMBO ? dynamic_cast<CChampCombo*>(m_pclChamp) : nullptr;
    CChampListe* pclListe = pclCombo ? pclCombo->pclGetListeCombo() : nullptr;
    // Lists filled in memory are excluded: the question concerns only lists that read their lines
    // from a data source.
    if (!pclListe || pclListe->eGetModeAccesDonnees() == TAD_MEMOIRE) return false;
    // The list leaves its optimised mode before being counted and read, so both calls below work
    // on the list in its normal mode.
    pclCombo->_SortListeDuModeOptimise();
    if (pclListe->llListeOccurrence() <= 0) return false;
    CTString sTexte;
    pclListe->GetValeurAfficheeLigne(0, &sTexte, 0);
    const wchar_t* psz = sTexte.pszGet();
    // A first line with displayed text is enough for a yes; null or empty text gives no.
    return psz && *psz;
}
