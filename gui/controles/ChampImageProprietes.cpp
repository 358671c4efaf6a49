// The image control's language properties (caption, caption alignment,
// transparency mode, touch settings), its image-style shortcuts and how it
// answers the mouse, the keyboard letter and the click. The display,
// zoom, portion, page and animation properties are in ChampImageAffichage.cpp
// and ChampImageAnimation.cpp.
#include <cwchar>
#include <vector>

#include "base/abi/IVM.h"
#include "base/values/Any.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/ChampImage.h"
#include "gui/fenetre/VueBase.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr unsigned kErreurModeTransparence = 10703;  // transparency mode outside 1..3 (control)
constexpr int32_t kPropModeTransparence = 300;        // told to the window model when the mode changes
constexpr int32_t kEveClic = 18;
constexpr int32_t kEveSurvolEntree = 152;
constexpr int32_t kEveSurvolSortie = 153;
constexpr int32_t kTlmImageCliquee = 11;

bool bTypeTexte(uint8_t t) {
    return t == ANYTYPE_KLPSTRW || t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLPSTRA || t == ANYTYPE_KLDSTRA;
}

bool bTypeEntier(uint8_t t) { return t == ANYTYPE_KLBOOL || t == ANYTYPE_KLUI4 || t == ANYTYPE_KLI4; }

// A text that names no picture: it begins with two backslashes or two slashes.
bool bTexteLibelleSeul(const CAny& clValeur) {
    if (!bTypeTexte(clValeur.nGetTypeCode())) return false;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    if (!psz) return false;
    return (psz[0] == L'\\' && psz[1] == L'\\') || (psz[0] == L'/' && psz[1] == L'/');
}

}  // namespace

// ---------------------------------------------------------------------------
// Caption

void CChampImage::xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) {
    if (bModeEdition() || bTexteLibelleSeul(clValeur)) return CChamp::xSet_PropLibelle(clValeur, pstProp);
    // Any other value is tried as a picture first; it becomes the caption
    // only when it loads nothing.
    CAny clCopie;
    clValeur.Duplique(&clCopie);
    if (bSetValeur(clCopie, 0)) {
        if (bVivant()) {
            Invalidate(nullptr, 0);
            UpdateWindow();
        }
        return;
    }
    CChamp::xSet_PropLibelle(clValeur, pstProp);
}

CLibelle* CChampImage::_pclGetLibelleStyle() {
    CStyle* pclStyle = pclGetStyle();
    return pclStyle ? &pclStyle->clGetCadreLibelle().clGetLibelle() : nullptr;
}

void CChampImage::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    const int n = nGetINTFromCAnyValDefaut(clValeur, 0);
    CLibelle* pclLibelle = _pclGetLibelleStyle();
    if (!pclLibelle) return;
    pclLibelle->SetAlign(pclLibelle->eGetVAlign(), static_cast<EHAlign>(n));
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    CLibelle* pclLibelle = _pclGetLibelleStyle();
    SetCAnyEntier(pclResultat, pclLibelle ? static_cast<int32_t>(pclLibelle->eGetHAlign()) : 0);
}

void CChampImage::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    // Only an integer counts; anything else is the top alignment.
    const int n = bTypeEntier(clValeur.nGetTypeCode()) ? nGetINTFromCAnyValDefaut(clValeur, 0) : 0;
    CLibelle* pclLibelle = _pclGetLibelleStyle();
    if (!pclLibelle) return;
    pclLibelle->SetAlign(static_cast<EVAlign>(n), pclLibelle->eGetHAlign());
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    CLibelle* pclLibelle = _pclGetLibelleStyle();
    SetCAnyEntier(pclResultat, pclLibelle ? static_cast<int32_t>(pclLibelle->eGetVAlign()) : 0);
}

// ---------------------------------------------------------------------------
// Transparency

void CChampImage::xSet_PropModeTransparence(const CAny& clValeur, const STProp*) {
    int nMode = 1;
    if (bTypeEntier(clValeur.nGetTypeCode())) {
        nMode = nGetINTFromCAnyValDefaut(clValeur, 0);
        if (nMode < 1 || nMode > 3) _xLeveErreurChamp(static_cast<int>(kErreurModeTransparence));
    }
    if (nMode != static_cast<int>(m_clStyleImage.eGetModeTransparence())) {
        m_clStyleImage.SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(nMode));
        ChargeImage();
        if (CVueBase* pclVue = pclGetVue()) pclVue->OnModifPropModele(kPropModeTransparence, 0, 0);
    }
    // The chart cache was drawn with the old mode.
    _ReleasePeintre(m_piPeintreCacheGraphe);
}

void CChampImage::xGet_PropModeTransparence(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, static_cast<int32_t>(m_clStyleImage.eGetModeTransparence()));
}

void CChampImage::SetModeCouleurTransparente(int eMode) {
    const int nAncien = static_cast<int>(m_clStyleImage.eGetModeTransparence());
    m_clStyleImage.SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(eMode));
    if (nAncien != static_cast<int>(m_clStyleImage.eGetModeTransparence()) && bVivant()) {
        ChargeImage();
        Invalidate(nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// Touch settings: stored, always read false

void CChampImage::xSet_PropScrollAuDoigt(const CAny& clValeur, const STProp*) {
    m_bScrollAuDoigt = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}
void CChampImage::xGet_PropScrollAuDoigt(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, false); }
void CChampImage::xSet_PropZoomAuDoigt(const CAny& clValeur, const STProp*) {
    m_bZoomAuDoigt = bGetBOOLFromCAny(clValeur) ? 1 : 0;
}
void CChampImage::xGet_PropZoomAuDoigt(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, false); }

// ---------------------------------------------------------------------------
// Colour, creation by the language, style shortcuts

uint32_t CChampImage::vclGetPropCouleur() { return CChamp::vclGetPropCouleur(); }
void CChampImage::vSetPropCouleur(uint32_t nCouleur) { CChamp::vSetPropCouleur(nCouleur); }

void CChampImage::vInitOnFctKLChampCree() {
    // A control made by the language has no blurred shadow.
    if (auto* pclStyle = dynamic_cast<CStyleChampImage*>(pclGetStyle())) pclStyle->SetFlagOmbreFloue(0);
}

void CChampImage::MajPostModifStyle() {
    auto* pclStyle = dynamic_cast<CStyleAvecAscenseur*>(pclGetStyle());
    if (!pclStyle) return;
    for (CAscenseur* pcl : {pclGetAscenseurV(), pclGetAscenseurH()})
        if (pcl) pcl->CopieStyle(pclStyle->clGetStyleAscenseur());
}

void CChampImage::SetUseDecorFond9image(bool bActif) {
    m_bAvecDecor9Images = bActif ? 1 : 0;
    m_clDecor9Images.SetImageBase(bActif ? m_piImage : nullptr, pszGetNomImage());
}

// ---------------------------------------------------------------------------
// Mouse, keyboard and click

const wchar_t* CChampImage::pszGetClassName() { return m_bGereClic ? L"BUTTON" : L"STATIC"; }

bool CChampImage::vbIgnoreSouris() {
    if (CChamp::vbIgnoreSouris()) return true;
    if (m_bGereClic || m_bGestionAutoAscenseur || bPossedeCode(kEveSurvolEntree, false)) return false;
    return !bPossedeCode(kEveSurvolSortie, false);
}

int CChampImage::eGetZoneFromPosNC(int nX, int nY) {
    if (bModeEdition()) return 0;
    return CChamp::eGetZoneFromPosNC(nX, nY);
}

void CChampImage::ExecCodeDeClicImage() {
    // The code may close the window and free the control: it is held until
    // the measurement is over.
    AddRef();
    {
        CTelemetrieObj clTelemetrie;
        clTelemetrie.DebutEveEtTrt(this, kTlmImageCliquee, 0, kEveClic);
        ExecutePCode(kEveClic);
        clTelemetrie.Fin();
    }
    nRelease();
}

void CChampImage::vExecActionLettreAppel(unsigned) {
    AddRef();
    ExecutePCode(kEveClic);
    nRelease();
}

bool CChampImage::_bExecutePCodeImage(int nEvenement, const double* ptabReels, int nReels) {
    if (!bVivant() || bModeEdition()) return false;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || !pclFen->bVivant()) return false;
    if (nEvenement != 0 && !pclFen->vbCodeInitExecuteEntierement()) return false;
    const auto eEvenement = static_cast<eID_FEN_TRAITEMENT>(nEvenement);
    IVM* piVM = piGetVM();
    if (!piVM || !bPossedeCode(eEvenement, false)) return false;
    if (nReels < 0 || (!ptabReels && nReels > 0)) nReels = 0;
    // The values stay alive until the code has run: a machine may read
    // them only then.
    std::vector<CAny> tabValeurs(static_cast<size_t>(nReels));
    piVM->PrepareAppel();
    for (int i = 0; i < nReels; ++i) {
        const float f = static_cast<float>(ptabReels[i]);
        tabValeurs[i].__SetType(ANYTYPE_KLR4);
        tabValeurs[i].SetValue(&f);
        piVM->bEmpileAny(&tabValeurs[i], nullptr);
    }
    AddRef();
    const CExecutionPCode clExecution(piVM);
    ::ExecutePCode(clExecution, eEvenement, this, nReels, nullptr, nullptr);
    nRelease();
    return true;
}
