// The list's display mask (input type, mask value, the mask its view
// formats each line with), the ampersand handling of line texts, the
// display switch, the 8-bit forms of texts, the language object of a line
// and the double click on a line.
#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/lien/LienInterne.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/LigneListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/PourChangeMasque.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace affichage_liste {

// Property numbers the model is told of.
constexpr int PROP_MASQUE = 16;
constexpr int PROP_TYPE_SAISIE = 61;
// TypeSaisie 7 (decimal values) shows as a numeric list.
constexpr int TYPE_SAISIE_DECIMAL = 7;
constexpr int TYPE_SAISIE_MONETAIRE = 4;
constexpr int TYPE_SAISIE_MAX = 5;

// A mask value that asks for no mask: none, an empty text, or an integer
// mask code (value types 2 to 9 and 14) of 0.
bool bMasqueVide(const CAny& clMasque) {
    const int nType = clMasque.nGetTypeCode();
    if (nType == ANYTYPE_VIDE) return true;
    if (kvlien::bEstTypeEntier(nType)) return nGetINTFromCAnyValDefaut(clMasque, 0) == 0;
    CAny clTravail;
    int nOk = 0;
    // A value without text (a language mask object) is a mask.
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clMasque, &clTravail, &nOk);
    return nOk && (!psz || !*psz);
}

// The list as the edit control's mask code sees it. The list keeps no mask
// of its own: the mask built is taken by the caller (for the view), and a
// language mask object is given back at once (a list holds none).
class CPourChangeMasqueListe final : public IPourChangeMasque {
public:
    explicit CPourChangeMasqueListe(CChampListe& cl) : m_clListe(cl) {}
    ~CPourChangeMasqueListe() { CSaisie::sLibereMasque(m_pclMasque); }
    CPourChangeMasqueListe(const CPourChangeMasqueListe&) = delete;
    CPourChangeMasqueListe& operator=(const CPourChangeMasqueListe&) = delete;

    // The mask built, now the caller's.
    CMasque* pclPrend() {
        CMasque* pcl = m_pclMasque;
        m_pclMasque = nullptr;
        return pcl;
    }
    CMasque* vpclGetMasque() override { return m_pclMasque; }
    void vSetMasque(CMasque* pclMasque) override {
        if (pclMasque == m_pclMasque) return;
        CSaisie::sLibereMasque(m_pclMasque);
        m_pclMasque = nullptr;
        if (pclMasque && pclMasque->vpclCastToCMosaMasqueDeSaisie()) {
            CSaisie::sLibereMasque(pclMasque);
            return;
        }
        m_pclMasque = pclMasque;
    }
    void vFreeMasque() override {}
    void vSetMasqueGenerator(const CAny&) override {}
    ETYPESAISIE veGetTypeSaisie() override {
        if (m_clListe._bEstDDComboDansColonne()) return TYPESAISIE_TEXTE;
        const int n = m_clListe.nGetTypeSaisie();
        return static_cast<ETYPESAISIE>(n == TYPE_SAISIE_MONETAIRE ? TYPESAISIE_NUMERIQUE : n);
    }
    bool vbEstMonetaire() override { return m_clListe.nGetTypeSaisie() == TYPE_SAISIE_MONETAIRE; }
    uint16_t veGetklType() override { return ANYTYPE_KLPSTRW; }
    void vSetklType(uint16_t) override {}
    void vValeurInterneVersAffichage() override {
        if (m_clListe.bVivant()) m_clListe.Invalidate(nullptr, 0);
    }
    void vInitParametreMasque() override { CSaisie::sInitParametreMasque(this); }
    void vRecupValeurAfficheSiTexteSansMasque() override {}
    void vSetTailleMaxSaisieDefaut() override {}
    bool vbEuro() override { return false; }
    CGestionEuro* vpclGetEuro() override { return nullptr; }
    IInfoLangue* vpiGetInfoLangue() override { return m_clListe.vpiGetInfoLangue(); }
    CLienNQ* vpclGetLienNQ() override { return &m_clListe.rclGetLienNQ(); }
    INQContextExtended* vpclGetNQContext() override { return m_clListe.pclGetNQContext(); }
    uint32_t vnGetCodePagePourMasque() override { return m_clListe.dwGetCodePage(); }

private:
    CChampListe& m_clListe;
    CMasque* m_pclMasque = nullptr;  // owned until taken
};

// Builds the mask of the list's display mask; null when the mask code
// refuses it (pclErreur set) or builds none.
CMasque* pclConstruitMasque(CChampListe& clListe, const CAny& clMasque, const CTString& sFormat, CXError* pclErreur,
                            bool* pbOk) {
    CPourChangeMasqueListe clOwner(clListe);
    CAny clValeur(clMasque);
    *pbOk = CSaisie::sbChangeMasqueSaisie(&clOwner, clValeur, pclErreur,
                                          sFormat.nTaille() > 0 ? sFormat.pszGet() : nullptr, 0,
                                          clListe.dwGetCodePage());
    return clOwner.pclPrend();
}

CVueChampListe_Win32* pclVueListe(CChampListe& clListe) {
    return dynamic_cast<CVueChampListe_Win32*>(clListe.pclGetVue());
}

}  // namespace affichage_liste

// ---------------------------------------------------------------------------
// Display mask

bool CChampListe::_bEstDDComboDansColonne() {
    return m_pclComboParent && static_cast<CChamp*>(m_pclComboParent)->vbEstChampColTable(nullptr);
}

CAny CChampListe::clGetMasqueAffichageMontre() {
    if (!m_pclComboParent || !affichage_liste::bMasqueVide(m_clMasqueAffichage)) return m_clMasqueAffichage;
    CAny clMasque;
    m_pclComboParent->xGet_PropMasqueSaisie(&clMasque, nullptr);
    return clMasque;
}

bool CChampListe::bEstListeFormatePropre() const {
    auto* pclMoi = const_cast<CChampListe*>(this);
    if (pclMoi->_bEstDDComboDansColonne()) return false;
    return m_eTypeSaisie != 0 || !affichage_liste::bMasqueVide(m_clMasqueAffichage);
}

bool CChampListe::bEstListeFormate() const {
    if (bEstListeFormatePropre()) return true;
    auto* pclMoi = const_cast<CChampListe*>(this);
    return m_pclComboParent && !pclMoi->_bEstDDComboDansColonne() &&
           !affichage_liste::bMasqueVide(pclMoi->clGetMasqueAffichageMontre());
}

CMasque* CChampListe::vpclCreeMasqueAffichage() {
    if (!bEstListeFormate()) return nullptr;
    bool bOk = true;
    return affichage_liste::pclConstruitMasque(*this, clGetMasqueAffichageMontre(), m_sFormatMemorise, nullptr, &bOk);
}

bool CChampListe::_bChangeMasqueLibFormate(CXError* pclErreur) {
    CVueChampListe_Win32* pclVue = affichage_liste::pclVueListe(*this);
    if (!pclVue) return true;
    if (!bEstListeFormate()) {
        pclVue->SetMasque(nullptr);
        if (bVivant()) Invalidate(nullptr, 0);
        return true;
    }
    bool bOk = true;
    CMasque* pclMasque =
        affichage_liste::pclConstruitMasque(*this, clGetMasqueAffichageMontre(), m_sFormatMemorise, pclErreur, &bOk);
    pclVue->SetMasque(pclMasque);
    if (bVivant()) Invalidate(nullptr, 0);
    return bOk;
}

bool CChampListe::_bInitMasqueAffichage(const CAny& clMasque, CXError* pclErreur, int nMode) {
    if (&clMasque != &m_clMasqueAffichage) m_clMasqueAffichage = clMasque;
    // A view made here gets its mask below, built once; the record reader
    // (mode 1) takes a refused mask quietly.
    const bool bAvaitVue = pclGetVue() != nullptr;
    if (!bAvaitVue) {
        struct CGarde {
            bool& b;
            ~CGarde() { b = false; }
        } clGarde{m_bVueSansMasque};
        m_bVueSansMasque = true;
        _CreeVueEtControleur();
    }
    const bool bOk = _bChangeMasqueLibFormate(pclErreur);
    return bOk || (!bAvaitVue && nMode == 1);
}

void CChampListe::_SetTypeLibFormate(const CAny& clValeur) {
    int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    if (n == affichage_liste::TYPE_SAISIE_DECIMAL) n = TYPESAISIE_NUMERIQUE;
    if (n < 0 || n > affichage_liste::TYPE_SAISIE_MAX || n == m_eTypeSaisie) return;
    m_eTypeSaisie = n;
    CAny clMasque;
    CChampLibelle::sInitMasqueGenDefautFromTypeSaisie(n, &clMasque, nullptr);
    xSet_PropMasqueAffichage(clMasque, nullptr);
    OnModifPropModele(affichage_liste::PROP_TYPE_SAISIE);
}

void CChampListe::xSet_PropMasqueAffichage(const CAny& clValeur, const STProp*) {
    _CXErrorModule<1> clErreur;
    if (_bInitMasqueAffichage(clValeur, &clErreur, 0)) {
        OnModifPropModele(affichage_liste::PROP_MASQUE);
        return;
    }
    // A combo box's list keeps quiet: the combo box reports its own masks.
    if (!m_pclComboParent) throw clErreur;
}

void CChampListe::xGet_PropMasqueAffichage(CAny* pclResultat, const STProp*) {
    // Its own mask: the one a combo box's list shows in its place is the
    // combo box's.
    if (bEstListeFormatePropre())
        *pclResultat = m_clMasqueAffichage;
    else
        SetCAnyEntier(pclResultat, 0);
}

// ---------------------------------------------------------------------------
// Look and display

void CChampListe::xSet_PropGereEtCommercial(const CAny& clValeur, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    if (!pclStyle) return;
    const bool b = bGetBOOLFromCAny(clValeur);
    pclStyle->clGetLibelleLigne().SetGereEtCommercial(b);
    pclStyle->clGetLibelleLigneSelect().SetGereEtCommercial(b);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::xGet_PropGereEtCommercial(CAny* pclResultat, const STProp*) {
    CStyleListe* pclStyle = pclGetStyleListe();
    SetCAnyBooleen(pclResultat, pclStyle && pclStyle->clGetLibelleLigne().bGetGereEtCommercial());
}

void CChampListe::xSet_PropAffichageActif(const CAny& clValeur, const STProp* pstProp) {
    CAny clAvant;
    xGet_PropAffichageActif(&clAvant, pstProp);
    const bool bEtaitActif = bGetBOOLFromCAny(clAvant);
    CChamp::xSet_PropAffichageActif(clValeur, pstProp);
    const bool bActif = bGetBOOLFromCAny(clValeur);
    // The changes merged while hidden are applied at once
    // The layout first: the visible rows are computed again on what it then
    // places.
    STModifChamp stModif;
    const int eReorg = m_pclLayout.p ? m_pclLayout.p->veSetAffichageActif(bActif, &stModif) : 0;
    if (bActif && !bEtaitActif && m_pclLayout.p) {
        m_clCacheHauteur.SetInvalide();
        _UpdateSCrollView(stModif);
    }
    if (eReorg != 0 && bVivant()) {
        if (eReorg == 2)
            InvalidateFromElement(static_cast<long>(stModif.llLigne));
        else
            Invalidate(nullptr, 0);
    }
    m_clCalcLigneVisible.SetAffichageActif(bActif);
    if (bActif && !bEtaitActif && bVivant() && bIsVisible()) {
        UpdateGeometryAscenceurV();
        _RepositionneAscenceurV();
    }
}

// ---------------------------------------------------------------------------
// 8-bit texts

bool CChampListe::_bCompatAnsiListe() { return !(byGetStatut1() & STATUT1_UNICODE) && bCompatAnsi(); }

void CChampListe::GetValeurAnyAfficheeLigne(long nLigne, CAny* pclValeur, unsigned nOptionStrip) {
    CTString s;
    bool bMarques = false;
    GetValeurAfficheeLigne(nLigne, &s, nOptionStrip, &bMarques);
    // The locale's code page (0) for a text shown as it stands.
    AffecteAouWSerlonCompat(s.pszGet(), pclValeur, bMarques ? dwGetCodePage() : 0);
}

// ---------------------------------------------------------------------------
// Language objects and names

CObjetAPCode* CChampListe::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    long nLigne = static_cast<long>(nIndice) - 1;
    if (!bIndicePermissifNormalise(&nLigne) && !vbIsValidIndice(nLigne, 0, pclErreur)) return nullptr;
    return new CLigneListe(this, nLigne);
}

const wchar_t* CChampListe::pszGetNomKL() {
    if (m_pclComboParent) return m_pclComboParent->pszGetName();
    if (m_pclSaisieParent) return m_pclSaisieParent->pszGetName();
    return pszGetName();
}

// ---------------------------------------------------------------------------
// Double click

void CChampListe::vGestionCodeDoublelClik() {
    // Tables and loopers keep the control base's until they bring their own.
    if (dwGetId() != 7) return CChamp::vGestionCodeDoublelClik();
    const long nLigne = nGetLigneCliquee();
    if (nLigne >= 0 && nLigne < nListeOccurrence()) _ExecCodeBoutonDoubleClic();
}

void CChampListe::vGestionCodeDoublelClik(int nX, int nY) {
    if (nElemFromPos(nX, nY) >= 0) _ExecCodeBoutonDoubleClic();
}
