#include "gui/controles/VueChampLibelle.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/application/Exe.h"
#include "gui/controles/ChampLibelle.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/ImageEtLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr uint32_t kCOULEUR_AUTOMATIQUE = 0xFF000001u;
constexpr int kSTYLE_CADRE_LIBELLE_SEUL = 25;
constexpr int kPOSLIB_A_CHEVAL = 2;

bool bEgalVCL(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a ? a : L"", b ? b : L"") == 0; }

// The text of a value of the application (the error texts).
std::wstring sTexteDe(const CAny& cl) {
    const wchar_t* psz = nullptr;
    if (cl.nGetPCWSTR(&psz) == 0 && psz) return psz;
    CAny clTravail;
    int nOk = 0;
    psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// What the image-and-caption asks of a control's window: image sizes in
// screen units and the large-font or zoom mode.
int nConvertTailleImageFen(CFenCommun* pclFen, IImagePNT* piImage, int nValeur) {
    return pclFen ? pclFen->nConvertTailleImageVersAPI(piImage, nValeur)
                  : CFenCommun::s_nConvertTailleImageVersKV(piImage, nValeur);
}
bool bGrandePoliceOuZoomFen(CFenCommun* pclFen) { return pclFen && pclFen->bGrandePoliceOuZoom(); }
const CImageEtLibelle::STCrochets gstCrochetsImageEtLibelle{&nConvertTailleImageFen, &bGrandePoliceOuZoomFen};
const bool gbCrochetsImageEtLibelle = [] {
    CImageEtLibelle::s_SetCrochets(&gstCrochetsImageEtLibelle);
    return true;
}();

}  // namespace

CVueChampLibelle::CVueChampLibelle(CChamp* pclChamp) : CVueChamp_QT(pclChamp) {}

CChampLibelle* CVueChampLibelle::_pclGetLibelle() const {
    CChamp* pclChamp = _pclGetChamp();
    return pclChamp ? pclChamp->vpclCastToLibelle() : nullptr;
}

bool CVueChampLibelle::sbTexteEstNullPourType(const wchar_t* pszTexte, int eTypeSaisie, bool bDateEtHeure) {
    std::wstring s = pszTexte ? pszTexte : L"";
    switch (eTypeSaisie) {
        case CChampLibelle::TYPE_TEXTE:
            return s.empty();
        case CChampLibelle::TYPE_NUMERIQUE:
        case CChampLibelle::TYPE_MONETAIRE:
        case CChampLibelle::TYPE_DUREE: {
            // Zero through a 64-bit real; a text that is no number is not zero.
            const wchar_t* pszDebut = s.c_str();
            while (*pszDebut == L' ') ++pszDebut;
            if (!*pszDebut) return false;
            wchar_t* pszFin = nullptr;
            const double d = std::wcstod(pszDebut, &pszFin);
            if (pszFin == pszDebut) return false;
            while (*pszFin == L' ') ++pszFin;
            return *pszFin == 0 && d == 0.0;
        }
        case CChampLibelle::TYPE_DATE:
        case CChampLibelle::TYPE_HEURE: {
            while (!s.empty() && s.back() == L' ') s.pop_back();
            if (s.empty()) return true;
            return bDateEtHeure && s.find_first_not_of(L'0') == std::wstring::npos;
        }
        default:
            return false;
    }
}

void CVueChampLibelle::_FormateValeur(CChampLibelle& clLibelle, const wchar_t* pszTexte) {
    if (bEgalVCL(pszTexte, sTexteDe(rclGetChaineErreur1(1)).c_str())) {
        m_sTexteFormate.Set(pszTexte ? pszTexte : L"");
        return;
    }
    if (clLibelle.bGetVideSiZero() &&
        sbTexteEstNullPourType(pszTexte, clLibelle.veGetTypeSaisie(), clLibelle.bEstTypeDatePlusHeure())) {
        m_sTexteFormate.Set(L"");
        return;
    }
    clLibelle.vpclGetMasque()->Formate(pszTexte ? pszTexte : L"", &m_sTexteFormate, &clLibelle);
}

const wchar_t* CVueChampLibelle::_pszGetTexteAffiche() {
    CChampLibelle* pclLibelle = _pclGetLibelle();
    if (!pclLibelle) return L"";
    const wchar_t* pszTexte = pclLibelle->pszGetTexte();
    CMasque* pclMasque = pclLibelle->vpclGetMasque();
    if (!pclLibelle->bEstLibelleFormate() || !pclMasque || pclMasque->bEstVide()) return pszTexte;
    // The application's error text stays as it is, also on a numeric mask
    // (it would otherwise show as a zero amount).
    if (bEgalVCL(pszTexte, sTexteDe(rclGetChaineErreur1(1)).c_str())) return pszTexte;
    // A numeric mask formats a number: any other text shows as zero.
    if (pclMasque->vpclCastToMasqueNumerique() && !pclLibelle->bGetVideSiZero() &&
        !(pszTexte && *pszTexte && std::wcschr(L"-.0123456789", *pszTexte)))
        pszTexte = L"0";
    // The text may be the view's own string (a NULL text): copied first.
    const CTString sTexte(pszTexte ? pszTexte : L"");
    _FormateValeur(*pclLibelle, sTexte.pszGet());
    return m_sTexteFormate.pszGet();
}

void CVueChampLibelle::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampLibelle* pclLibelle = _pclGetLibelle();
    if (!pclLibelle || !pclLibelle->pclGetStyle()) return;
    // The text may be this view's formatted string: kept apart while drawing.
    const CTString sTexte(_pszGetTexteAffiche());
    if (std::wcschr(sTexte.pszGet(), CHAINEGRAPHIQUE_ESC)) {
        _DessinChaineGraph(clDessin, sTexte.pszGet());
        return;
    }
    CLibelle& clCaption = pclLibelle->pclGetStyle()->clGetCadreLibelle().clGetLibelle();
    uint32_t nSauve = 0xFBADC0DEu;
    pclLibelle->SetCouleurTempDessinTexte(clCaption, &nSauve);
    _DessinTexteLib(clDessin, sTexte.pszGet());
    pclLibelle->RestaureCouleurTempDessinTexte(clCaption, nSauve);
}

void CVueChampLibelle::_DessinTexteLib(const CInfoDessin& clDessin, const wchar_t* pszTexte) {
    CChampLibelle* pclLibelle = _pclGetLibelle();
    CCadreLibelle& clCadre = pclLibelle->pclGetStyle()->clGetCadreLibelle();
    const int bGrise = pclLibelle->bIsGrayed() ? 1 : 0;
    CLibelle& clCaption = clCadre.clGetLibelle();
    const CCouleur clFondAvant = clCaption.clGetCouleurFond();
    // An automatic background is the control's. The frame leaves an
    // automatic background to its owner and a caption here fills no
    // background behind its text: the view paints it under the frame.
    if (clCadre.clGetCouleurFond().nGetValeur() == kCOULEUR_AUTOMATIQUE) {
        const CCouleur clFond(pclLibelle->_vclGetBackGroundColor());
        clCaption.SetCouleurFond(clFond);
        sFillColorRect(clDessin, clFond, clCadre.stGetRect());
    }
    if (pclLibelle->bAdapteTaillePolice()) {
        CCadreLibelleLocal clLocal(clCadre);
        pclLibelle->AdapteTaillePoliceSelonTexte(pszTexte, &clLocal);
        clLocal.Draw(clDessin, pszTexte, bGrise);
    } else {
        clCadre.Draw(clDessin, pszTexte, bGrise);
    }
    clCaption.SetCouleurFond(clFondAvant);
}

void CVueChampLibelle::_DessinChaineGraph(const CInfoDessin& clDessin, const wchar_t* pszTexte) {
    CChampLibelle* pclLibelle = _pclGetLibelle();
    CCadreLibelle& clCadre = pclLibelle->pclGetStyle()->clGetCadreLibelle();
    CFenPrincipale* pclFen = pclLibelle->pclGetFenPrincipale();
    CLibelle& clCaption = clCadre.clGetLibelle();
    // The caption zone is laid out before the interpreter copies the caption.
    clCadre.UpdateRects();
    CDessinInterpChaine clInterp(&clCaption, pszTexte);
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);

    // The frame and its background, without the part the string covers
    // when the caption sits on the frame line (or the frame is the caption alone).
    bool bExclut = false;
    if (piPeintre && (static_cast<int>(clCadre.eGetStyle()) == kSTYLE_CADRE_LIBELLE_SEUL ||
                      static_cast<int>(clCadre.eGetPosLibelle()) == kPOSLIB_A_CHEVAL)) {
        int w = 0, h = 0;
        clInterp.GetDimentionDessin(pclFen, &w, &h);
        tagRECT rc{};
        clCaption.CalcRectAffichage(clCaption.rGetZone(), &rc, w, h);
        clDessin.AppliqueOffset(&rc);
        piPeintre->SauveEtat();
        piPeintre->ClipRectangle(CRectangle2D(rc), CLIP_EXCLUT);
        bExclut = true;
    }
    clCadre.Draw(clDessin, L"", 0);
    if (bExclut) piPeintre->RestaureEtat();

    // The string, kept within the client area.
    tagRECT rcClient{};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pclLibelle, nullptr, &rcClient);
    rcClient = tagRECT{0, 0, rcClient.right - rcClient.left, rcClient.bottom - rcClient.top};
    if (piPeintre) {
        tagRECT rc = rcClient;
        clDessin.AppliqueOffset(&rc);
        piPeintre->SauveEtat();
        piPeintre->ClipRectangle(CRectangle2D(rc), CLIP_INTERSECTE);
    }
    clInterp.SetModeRespecteZone(true, &rcClient);
    clInterp.DessinPeintreGLC(clDessin, pclFen, CDessinInterpChaine::DESSIN_ALIGNE);
    if (piPeintre) piPeintre->RestaureEtat();
}
