// The button view: drawing order, background image (plain, stretched or in
// nine parts), the image (animated, graphic string, strip picture, greyed),
// the caption, the layout rectangles and the "Sign in with Apple" button.
#include "gui/controles/VueChampBouton.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/strings/Tstring.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/Bouton.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/InfoPosLibreBtn.h"
#include "gui/style/StyleBouton.h"
#include "gui/valeurs/ValeursOBJ.h"


namespace {

// The background of a drawing that leaves what lies beneath.
constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000u;
// The margin between an image and the edges of the button, in product units.
constexpr int MARGE_IMAGE_KV = 3;

CRectangle rcTaille(const tagRECT& rc) { return CRectangle(0, 0, rc.right - rc.left, rc.bottom - rc.top); }

// The cell of the image style's state grid that the style's current image
// designates (the whole image for a grid of one).
CRectangle2D rSourceCellule(IImagePNT* piImage, const CStyleImage* pclStyle) {
    const int nL = piImage->nGetLargeurImage(), nH = piImage->nGetHauteurImage();
    const int nX = pclStyle ? std::max(1, pclStyle->nGetNbEtatX()) : 1;
    const int nY = pclStyle ? std::max(1, pclStyle->nGetNbEtatY()) : 1;
    const int w = nL / nX, h = nH / nY;
    const int nCol = pclStyle ? std::min(pclStyle->nGetCurrentImageX(), nX - 1) : 0;
    const int nLig = pclStyle ? std::min(pclStyle->nGetCurrentImageY(), nY - 1) : 0;
    return CRectangle2D(tagPOINT{nCol * w, nLig * h}, w, h);
}

// The two logo documents (24 x 44 units): a plain rectangle and an apple
// with its leaf, the bite on the right.
#define KV_LOGO_POMME                                                                                   \
    "M12 18.6C10.9 17.6 9.3 17.3 8.2 17.6C5.9 18.2 4.6 20.6 4.8 23.4C5 26.6 6.8 30.2 8.8 31"           \
    "C9.8 31.4 10.9 30.8 12 30.8C13.1 30.8 14.2 31.4 15.2 31C16.6 30.4 17.9 28.6 18.6 26.6"            \
    "C16.9 25.9 16 24.4 16 22.8C16 21.3 16.8 20.1 18 19.4C17.2 18.2 15.9 17.5 14.6 17.5"               \
    "C13.6 17.5 12.8 18 12 18.6Z"                                                                       \
    "M12.2 17C12.1 15.3 13.3 13.8 15 13.4C15.1 15.1 13.9 16.7 12.2 17Z"
constexpr char gszLogoBlancSurNoir[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"44\" viewBox=\"0 0 24 44\">"
    "<rect x=\"0\" y=\"0\" width=\"24\" height=\"44\" fill=\"#000000\"/>"
    "<path fill=\"#FFFFFF\" d=\"" KV_LOGO_POMME "\"/></svg>\n";
constexpr char gszLogoNoirSurBlanc[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"44\" viewBox=\"0 0 24 44\">"
    "<rect x=\"0\" y=\"0\" width=\"24\" height=\"44\" fill=\"#FFFFFF\"/>"
    "<path fill=\"#000000\" d=\"" KV_LOGO_POMME "\"/></svg>\n";
#undef KV_LOGO_POMME

struct STLibelleAppleSignIn {
    int nLangue;
    const wchar_t* pszLibelle;
};

const STLibelleAppleSignIn gtabLibelleAppleSignIn[] = {
    {4, L"Sign in with Apple"},
    {31, L"\u062A\u0633\u062C\u064A\u0644 \u0627\u0644\u062F\u062E\u0648\u0644 \u0628\u0627\u0633\u062A\u062E\u062F\u0627\u0645 Apple"},
    {57, L"Inicia sessi\u00F3 amb Apple"},
    {18, L"P\u0159ihl\u00E1sit se p\u0159es Apple"},
    {7, L"Log ind med Apple"},
    {3, L"Mit Apple anmelden"},
    {39, L"\u03A3\u03CD\u03BD\u03B4\u03B5\u03C3\u03B7 \u03BC\u03AD\u03C3\u03C9 Apple"},
    {8, L"Iniciar sesi\u00F3n con Apple"},
    {9, L"Kirjaudu sis\u00E4\u00E4n Applella"},
    {1, L"Connexion avec Apple"},
    {37, L"Prijava s Appleom"},
    {41, L"Bejelentkez\u00E9s az\u00A0Apple\u2011lel"},
    {58, L"Masuk dengan Apple"},
    {11, L"Accedi con Apple"},
    {40, L"\u05D4\u05EA\u05D7\u05D1\u05E8\u05D5\u05EA \u05D1\u05D0\u05DE\u05E6\u05E2\u05D5\u05EA Apple"},
    {43, L"Apple\u3067\u30B5\u30A4\u30F3\u30A4\u30F3"},
    {36, L"Apple\uB85C \uB85C\uADF8\uC778"},
    {12, L"Log in met Apple"},
    {13, L"Logg p\u00E5 med Apple"},
    {46, L"Zaloguj si\u0119, u\u017Cywaj\u0105c konta Apple"},
    {14, L"Iniciar sess\u00E3o com a Apple"},
    {47, L"Autentifica\u021Bi\u2011v\u0103 cu Apple"},
    {16, L"\u0412\u0445\u043E\u0434 \u0441 Apple"},
    {49, L"Prihl\u00E1si\u0165 sa cez Apple"},
    {17, L"Logga in med Apple"},
    {51, L"\u0E25\u0E07\u0E0A\u0E37\u0E48\u0E2D\u0E40\u0E02\u0E49\u0E32\u0E14\u0E49\u0E27\u0E22 Apple"},
    {52, L"Apple ile Giri\u015F Yap"},
    {53, L"\u0110\u0103ng nh\u1EADp b\u1EB1ng Apple"},
    {35, L"\u901A\u8FC7\u2006Apple\u2006\u767B\u5F55"},
};

constexpr const wchar_t* gszLibelleAppleSignInDefaut = L"Sign in with Apple";
constexpr int NB_LANGUE_PREFERENCE = 66;

// The languages tried in order for a language the table lacks (0 ends).
void PreferencesLangue(int nLangue, int anPref[5]) {
    std::fill(anPref, anPref + 5, 0);
    auto pose = [&](std::initializer_list<int> l) { std::copy(l.begin(), l.end(), anPref); };
    if (nLangue < 0 || nLangue >= NB_LANGUE_PREFERENCE) return;
    switch (nLangue) {
        case 0: return;
        case 2: pose({4}); return;
        case 4: pose({2}); return;
        case 6: pose({1, 4, 2}); return;
        case 14: pose({15, 2, 4}); return;
        case 15: pose({14, 2, 4}); return;
        case 34: pose({35, 2, 4}); return;
        case 35: pose({34, 2, 4}); return;
        case 57: pose({8, 2, 4}); return;
        default: pose({2, 4}); return;
    }
}

const wchar_t* pszLibelleTable(int nLangue) {
    for (const STLibelleAppleSignIn& st : gtabLibelleAppleSignIn)
        if (st.nLangue == nLangue) return st.pszLibelle;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Borrowed bytes

void CSimpleBufferConveyorForSimpleBuffer::SetEmprunt(const void* pData, uint64_t nTaille) {
    m_pBuffer = const_cast<void*>(pData);
    m_nSize = pData ? nTaille : 0;
}

CSimpleBufferConveyorForSimpleBuffer::~CSimpleBufferConveyorForSimpleBuffer() {
    // The bytes are the caller's: the base frees only a non-null block.
    m_pBuffer = nullptr;
    m_nSize = 0;
}

// ---------------------------------------------------------------------------
// Lifecycle

CVueChampBouton::CVueChampBouton(CBouton* pclBouton) : CVueChamp_QT(pclBouton), m_pclBouton(pclBouton) {}

CVueChampBouton::~CVueChampBouton() { onChangeTheme(); }

void CVueChampBouton::onChangeTheme() {
    if (m_piLogoAppleSignIn) m_piLogoAppleSignIn->Release();
    m_piLogoAppleSignIn = nullptr;
    m_eStyleLogo = -1;
}

CBouton* CVueChampBouton::_pclGetBouton() const { return m_pclBouton; }

CStyleBouton* CVueChampBouton::_pclGetStyle() const {
    CBouton* pclBouton = _pclGetBouton();
    return pclBouton ? pclBouton->pclGetStyleBouton() : nullptr;
}

tagRECT CVueChampBouton::_rcClient() const {
    CBouton* pclBouton = _pclGetBouton();
    return pclBouton ? pclBouton->clGetRectClient() : tagRECT{0, 0, 0, 0};
}

// ---------------------------------------------------------------------------
// Drawing

void CVueChampBouton::vDessinClientAt(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    if (!pclBouton || !_pclGetStyle()) return;
    // A button sized before its widget lived was never laid out: its
    // layout follows the size it is drawn at.
    const CRectangle rcClient = rcTaille(_rcClient());
    if (m_rZoneCur.Width() != rcClient.Width() || m_rZoneCur.Height() != rcClient.Height())
        vUpdateGeometry(rcClient.Width(), rcClient.Height());
    _RemetZonesDansStyle();
    if (pclBouton->eGetAppleSignInType() != CBouton::APPLE_SIGNIN_TYPE_DEFAUT) {
        _DessineAppleSignIn(clDessin);
        return;
    }
    _DessinFondBtn(clDessin);
    _DrawBitmapLib(clDessin);
    _DessinLibelleBtn(clDessin);
}

void CVueChampBouton::vDessinNonClient(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    if (CStyleBouton* pclStyle = _pclGetStyle(); pclStyle && pclBouton) {
        tagRECT rc{0, 0, 0, 0};
        pclBouton->GetCadreInterne(&rc);
        pclStyle->SetRectCadre(rc);
    }
    CVueChamp_QT::vDessinNonClient(clDessin);
}

void CVueChampBouton::_RemetZonesDansStyle() {
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!pclStyle) return;
    CCadreBouton& clCadre = pclStyle->clGetCadreBouton();
    clCadre.SetRect(m_rCadreBtn);
    clCadre.SetZoneLibelle(m_rCadreLib);
}

void CVueChampBouton::_DessinFondBtn(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!pclBouton || !pclStyle) return;
    if (pclBouton->pclGetImageFond()) {
        _DrawBitmapFond(clDessin);
        return;
    }
    pclStyle->clGetCadreBouton().DrawCadre(clDessin, pclBouton->eGetEtatBtn());
}

void CVueChampBouton::_DrawBitmapFond(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    IImagePNT* piImage = pclBouton ? pclBouton->pclGetImageFond() : nullptr;
    if (!piImage || !const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr)) return;
    _DrawBitmapFondDirect(clDessin, piImage);
}

void CVueChampBouton::_DrawBitmapFondDirect(const CInfoDessin& clDessin, IImagePNT* piImage) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!pclBouton || !pclStyle || !piImage || !piPeintre) return;
    CStyleImage* pclStyleImage = pclStyle->pclGetStyleImageFond();
    if (!pclStyleImage) return;
    int nIndex = pclBouton->nGetBitmapIndex();
    if (pclBouton->nGetPictureCountFond() < nIndex) nIndex = 1;
    pclStyleImage->nSetCurrentImage(nIndex);
    const int nDPI = pclBouton->nGetDPIImage();
    const tagRECT rc = rcTaille(_rcClient());
    switch (pclStyle->eGetModeEtirement()) {
        case ETIREMENT_BTN_2:
            sDessineBoutonImage9Etat(clDessin, piImage, pclStyleImage, rc, nDPI, nullptr,
                                     pclBouton->pszGetNomImageFond(), nullptr, false);
            break;
        case ETIREMENT_BTN_9IMAGES: {
            IDecor9Images* piDecor = pclStyle->piGet9Images();
            sDessineBoutonImage9Etat(clDessin, piImage, pclStyleImage, rc, nDPI,
                                     piDecor ? piDecor->pclGetObjet() : nullptr, pclBouton->pszGetNomImageFond(),
                                     nullptr, false);
            break;
        }
        case ETIREMENT_BTN_1: {
            // Sides of the image's width less 16 halved; the whole height on top.
            tagRECT rImage{0, 0, piImage->nGetLargeurImage(), piImage->nGetHauteurImage()};
            pclBouton->ConvertTailleImageVersKV(piImage, &rImage);
            const int nL = rImage.right - rImage.left, nH = rImage.bottom - rImage.top;
            CDecor9Images clDecor;
            clDecor.SetZoneDecoupage(tagRECT{(nL - 16) / 2, nH, (nL - 16) / 2, 0});
            clDecor.SetLargeurRepete(true);
            clDecor.SetHauteurRepete(false);
            clDecor.SetCentreRepete(false);
            sDessineBoutonImage9Etat(clDessin, piImage, pclStyleImage, rc, nDPI, &clDecor,
                                     pclBouton->pszGetNomImageFond(), nullptr, false);
            break;
        }
        default: {
            tagRECT rDest = rc;
            clDessin.AppliqueOffset(&rDest);
            // Stretched over the button unless the style tiles or picks a
            // mode of its own.
            const eIMG_MODE eAvant = pclStyleImage->eGetMode();
            if ((static_cast<uint32_t>(eAvant) & 0xFFFF) == IMG_MODE_NORMAL)
                pclStyleImage->SetMode(static_cast<eIMG_MODE>((static_cast<uint32_t>(eAvant) & ~0xFFFFu) | IMG_MODE_ETIRE));
            piPeintre->DessineImage(piImage, pclStyleImage, CRectangle2D(rDest));
            pclStyleImage->SetMode(eAvant);
            break;
        }
    }
}

void CVueChampBouton::sDessineBoutonImage9Etat(const CInfoDessin& clDessin, IImagePNT* piImage,
                                               CStyleImage* pclStyle, const tagRECT& rc, int nDPI,
                                               const CDecor9Images* pclDecor, const wchar_t* pszNom, void* pCache,
                                               bool bCentrage) {
    if (!piImage || !pclStyle) return;
    tagRECT rImage{0, 0, piImage->nGetLargeurImage(), piImage->nGetHauteurImage()};
    CFenCommun::s_ConvertTailleImageVersKV(piImage, &rImage);
    const int nL = rImage.right - rImage.left, nH = rImage.bottom - rImage.top;
    const int nLargeurDest = rc.right - rc.left, nHauteurDest = rc.bottom - rc.top;

    CDecor9Images clDecor;
    if (pclDecor) {
        clDecor = *pclDecor;
    } else {
        int m = bCentrage ? (nL - 16) / 2 : 10;
        if (nLargeurDest < 2 * m) m = nLargeurDest / 2;
        const int nHautBas = (nH - 16) / 2;
        clDecor.SetZoneDecoupage(tagRECT{m, nHautBas, m, nHautBas});
        clDecor.SetLargeurRepete(nDPI == 96 && !bImageDessineeParGdiPlus(piImage));
        clDecor.SetHauteurRepete(false);
        clDecor.SetCentreRepete(false);
    }

    // One cell of the state grid, the style drawn as a single state meanwhile.
    const int nX = std::max(1, pclStyle->nGetNbEtatX()), nY = std::max(1, pclStyle->nGetNbEtatY());
    const int k = pclStyle->nGetCurrentImage() + 1;
    const int nCol = (k - 1) % nX;
    const int nLig = std::min((k - 1 - nCol) / nX, nY - 1);
    clDecor.SetModeMultiEtat(nX, nCol, nY, nLig);
    clDecor.SetModeTransparence(pclStyle->eGetModeTransparence());
    pclStyle->SetNbImageEtat(1, 1);
    pclStyle->nSetCurrentImage(1);

    clDecor.SetImageBase(piImage, pszNom);
    if (nDPI >= 96) clDecor.SetCache(pCache != nullptr);
    if (nDPI != 96) clDecor.ChangeTailleDestPourGrandePolice(nDPI, nDPI);
    clDecor.DrawAt(const_cast<CInfoDessin&>(clDessin), tagPOINT{rc.left, rc.top}, nLargeurDest, nHauteurDest,
                   CCouleur(COULEUR_TRANSPARENTE));
    clDecor.SetImageBase(nullptr, nullptr);

    pclStyle->SetNbImageEtat(nX, nY);
    pclStyle->nSetCurrentImage(k);
}

void CVueChampBouton::_DrawBitmapLib(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!pclBouton || !pclStyle || !piPeintre) return;

    CGestAnimImageLibelleBtn* pclGest = nullptr;
    if (pclBouton->bAvecAnimationImageLibParEtat(&pclGest) && pclGest) {
        pclGest->ReInitImageVignetteSiTailleChange();
        pclGest->DessinALEtapeCourante(clInfo, CRectangle2D(static_cast<const tagRECT&>(m_rCadreImageLib)));
        return;
    }

    const wchar_t* pszNomImage = pclBouton->pszGetNomImage();
    if (bChaineGraphiqueImage(pszNomImage)) {
        CLibelle clLibelle(pclBouton->piGetContextePolice());
        clLibelle.SetZone(m_rCadreImageLib);
        clLibelle.SetAlign(VALIGN_CENTRE, HALIGN_CENTRE);
        CDessinInterpChaine(&clLibelle, pszNomImage)
            .DessinPeintre(clInfo, pclBouton->pclGetFenPrincipale(), CDessinInterpChaine::DESSIN_ALIGNE);
        return;
    }

    IImagePNT* piImage = pclBouton->pclGetImage();
    CStyleImage* pclStyleImage = pclStyle->pclGetStyleImage();
    if (!piImage || !pclStyleImage) return;
    int nIndex = pclBouton->nGetBitmapIndex();
    if (pclBouton->nGetPictureCount() < nIndex) nIndex = 1;
    pclStyleImage->nSetCurrentImage(nIndex);
    if (m_rCadreImageLib.IsRectEmpty()) return;

    const BOUTON_ETAT eEtat = pclBouton->eGetEtatBtn();
    const CCadre1EtatBtn& clCadre = pclStyle->clGetCadreBouton().clGetCadreEtat(eEtat);
    CRectangle rClip;
    clCadre.GetReductionCadre(rcTaille(_rcClient()), &rClip);
    rClip.IntersectRect(&rClip, &m_rCadreImageLib);
    CRectangle rDest = m_rCadreImageLib;
    if (clCadre.bSembleEnfonce()) {
        rDest.OffsetRect(1, 1);
        rClip.OffsetRect(1, 1);
    }
    const bool bModeAncre = pclStyle->bGetPositionnementLibre() && pclStyle->bAvecAncrageTailleSurIcone();
    const eIMG_MODE eModeAvant = pclStyleImage->eGetMode();
    if (bModeAncre) pclStyleImage->SetMode(static_cast<eIMG_MODE>(0x200006));

    if (!pclBouton->bIsEnabled() && nIndex != 3) {
        sDessinImageGrise(clDessin, piImage, pclStyleImage, rDest, rClip);
    } else {
        tagRECT rD = rDest, rC = rClip;
        clDessin.AppliqueOffset(&rD);
        clDessin.AppliqueOffset(&rC);
        piPeintre->DessineImagePartieVisible(piImage, pclStyleImage, rSourceCellule(piImage, pclStyleImage),
                                             CRectangle2D(rD), CRectangle2D(rC));
    }
    if (bModeAncre) pclStyleImage->SetMode(eModeAvant);
}

void CVueChampBouton::sDessinImageGrise(const CInfoDessin& clDessin, IImagePNT* piImage,
                                        const CStyleImage* pclStyle, const tagRECT& rcDest, const tagRECT& rcClip) {
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piImage || !piPeintre) return;
    // No image of this painter carries a raw bitmap that greys itself: the
    // rendering is greyed (luminance, opacity kept) and drawn instead.
    IImagePNT* piGrise = piImage->piCopieGrisee();
    if (!piGrise) return;
    tagRECT rD = rcDest, rC = rcClip;
    clDessin.AppliqueOffset(&rD);
    clDessin.AppliqueOffset(&rC);
    piPeintre->DessineImagePartieVisible(piGrise, pclStyle, rSourceCellule(piGrise, pclStyle), CRectangle2D(rD),
                                         CRectangle2D(rC));
    piGrise->Release();
}

void CVueChampBouton::_GetLibelleAffiche(CTString* ps) {
    CBouton* pclBouton = _pclGetBouton();
    if (!ps) return;
    ps->Set(L"");
    if (!pclBouton) return;
    const wchar_t* pszAuto = pclBouton->pszGetLibelleActionAuto();
    ps->Set(pclBouton->pszGetLibelle(), pszAuto ? pszAuto : L"", L"");
}

void CVueChampBouton::_DessinLibelleBtn(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!pclBouton || !pclStyle || !pclStyle->bGetAvecLibelle()) return;
    CTString sLibelle;
    _GetLibelleAffiche(&sLibelle);
    const wchar_t* pszTexte = sLibelle.pszGet();
    if (!pszTexte || !pszTexte[0]) return;
    const BOUTON_ETAT eEtat = pclBouton->eGetEtatBtn();
    CCadreBouton& clCadre = pclStyle->clGetCadreBouton();
    CLibelle* pclLibelle = clCadre.pclGetLibelle(eEtat);
    if (!pclLibelle) return;
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    uint32_t nSauve = 0;
    pclBouton->SetCouleurTempDessinTexte(*pclLibelle, &nSauve);
    const int bGrise = pclBouton->bIsEnabled() ? 0 : 1;
    if (std::wcschr(pszTexte, CHAINEGRAPHIQUE_ESC)) {
        // Link options: the first link, none followed.
        CDessinInterpChaine(pclLibelle, pszTexte)
            .DessinPeintreGLC(clInfo, pclBouton->pclGetFenPrincipale(),
                              CDessinInterpChaine::DESSIN_ALIGNE | CDessinInterpChaine::DESSIN_CLIP);
    } else {
        clCadre.DrawLibelle(clInfo, eEtat, pszTexte, bGrise, nullptr);
    }
    pclBouton->RestaureCouleurTempDessinTexte(*pclLibelle, nSauve);
}

// ---------------------------------------------------------------------------
// Layout

int CVueChampBouton::vnGetDimMaxImageLibelle() {
    CRectangle rc = rcTaille(_rcClient());
    rc.top += 3;
    rc.bottom -= 3;
    return std::max(0, std::min(rc.Width(), rc.Height()));
}

void CVueChampBouton::vUpdateGeometry(int nLargeur, int nHauteur) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!pclBouton || !pclStyle) return;
    CCadreBouton& clCadre = pclStyle->clGetCadreBouton();
    CRectangle rc(0, 0, nLargeur, nHauteur);
    const bool bMarqueDefaut = pclBouton->bVivant() && pclStyle->bGetMarqueDefaut() && pclBouton->bIsDefPushButton() &&
                               !pclBouton->pclGetImageFondDirect() && !pclBouton->bImageFondEnAttente() &&
                               !pclBouton->bInDessinZR();
    if (bMarqueDefaut && clCadre.clGetCadreEtat(BOUTON_NORMAL).bArrondi()) rc.DeflateRect(1, 1);
    m_rCadreBtn = rc;
    clCadre.SetRect(rc);
    m_rZoneCur = CRectangle(0, 0, nLargeur, nHauteur);

    CTString sLibelle;
    _GetLibelleAffiche(&sLibelle);
    const CLibelle* pclLib = clCadre.pclGetLibelle(pclBouton->eGetEtatBtn());
    const EHAlign eH = pclLib ? pclLib->eGetHAlign() : HALIGN_CENTRE;
    tagRECT r{0, 0, 0, 0};
    _GetCadreImageLibFromRectEx(m_rZoneCur, sLibelle.pszGet(), &r, nullptr, eH);
    m_rCadreImageLib = r;
    vUpdateLibelleBox();
    _GetCadreImageLibFromRectEx(m_rZoneCur, sLibelle.pszGet(), &r, nullptr, eH);
    m_rCadreImageLib = r;
}

void CVueChampBouton::vUpdateLibelleBox() {
    CBouton* pclBouton = _pclGetBouton();
    if (!pclBouton) return;
    vUpdateLibelleBoxRectEtEtat(rcTaille(_rcClient()), pclBouton->eGetEtatBtn());
}

void CVueChampBouton::vUpdateLibelleBoxRectEtEtat(tagRECT rc, BOUTON_ETAT eEtat) {
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!pclStyle) return;
    CTString sLibelle;
    _GetLibelleAffiche(&sLibelle);
    tagRECT r{0, 0, 0, 0};
    _GetLibelleBoxRectEx(rc, sLibelle.pszGet(), eEtat, &r);
    m_rCadreLib = r;
    pclStyle->clGetCadreBouton().SetZoneLibelle(r);
}

void CVueChampBouton::_GetCadreImageLibFromRectEx(const tagRECT& rcEntree, const wchar_t* pszLibelle,
                                                  tagRECT* prcSortie, tagRECT* prcLib, EHAlign eHAlign) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!prcSortie) return;
    *prcSortie = tagRECT{0, 0, 0, 0};
    if (prcLib) *prcLib = tagRECT{0, 0, 0, 0};
    if (!pclBouton || !pclStyle) return;
    const CRectangle rc(rcEntree);
    const BOUTON_ETAT eEtat = pclBouton->eGetEtatBtn();

    if (pclStyle->bGetPositionnementLibre()) {
        const tagSIZE stTaille{rc.Width(), rc.Height()};
        IContextePolice* piContexte = pclBouton->piGetContextePolice();
        CRectangle rImage(0, 0, 0, 0), rLib(0, 0, 0, 0);
        if (IInfoPosLibreBtn* pi = pclStyle->piGetPosLibreIcone(eEtat)) pi->GetRectSelonAncrage(stTaille, &rImage, piContexte);
        if (IInfoPosLibreBtn* pi = pclStyle->piGetPosLibreLibelle(eEtat)) pi->GetRectSelonAncrage(stTaille, &rLib, piContexte);
        rImage.OffsetRect(rc.left, rc.top);
        rLib.OffsetRect(rc.left, rc.top);
        *prcSortie = rImage;
        if (prcLib) *prcLib = rLib;
        return;
    }

    const CSize2D stImage = pclBouton->stGetTailleImageLibelleDestApi();
    const int w = stImage.cx, h = stImage.cy;
    const int g = (rc.Width() - w) / 2;
    const int H = rc.Height();
    CRectangle r = rc;
    int x = r.left + g, y = r.top + (H - h) / 2;
    const bool bAvecLibelle = pszLibelle && pszLibelle[0] && pclStyle->bGetAvecLibelle();
    tagRECT rLib{0, 0, 0, 0};
    if (bAvecLibelle) {
        const int m = pclBouton->nConvertKVVersAPI(MARGE_IMAGE_KV);
        if (pclStyle->bGetPositionImageParEtat()) {
            EHAlign eH = HALIGN_GAUCHE;
            EVAlign eV = VALIGN_CENTRE;
            pclStyle->GetPositionImageEtat(eEtat, &eH, &eV);
            if (eH == HALIGN_GAUCHE) {
                r.left += m;
                r.right -= m;
                x = r.left + m;
            } else if (eH == HALIGN_DROITE) {
                r.left += m;
                r.right -= 6;
                x = std::max(x, r.right - w);
            } else {
                x = r.left + g;
            }
        } else if (eHAlign == HALIGN_GAUCHE) {
            r.left += m;
            r.right -= m;
            if (r.right - w + 1 >= r.left) x = r.right - w + 1;
        } else if (eHAlign == HALIGN_DROITE) {
            r.left += m;
            r.right -= m;
            x = r.left + m;
        } else {
            x = r.left + g;
        }
        if (pclStyle->bGetImageACoteLibelle()) {
            _GetRectLibelle(r, eHAlign, pszLibelle, &rLib);
            x = rLib.left;
        }
        CLibelle* pclLibelle = pclStyle->clGetCadreBouton().pclGetLibelle(eEtat);
        const EVAlign eVLib = pclLibelle ? pclLibelle->eGetVAlign() : VALIGN_CENTRE;
        if (eVLib == VALIGN_HAUT || eVLib == VALIGN_BAS) {
            int nHauteurLib = 0;
            CInfoDessinPourCalcTaille clMesure;
            pclLibelle->GetNeededSizePeintre(clMesure, pszLibelle, nullptr, &nHauteurLib, 0, 0);
            r.top += 3;
            r.bottom -= 3;
            y = eVLib == VALIGN_HAUT ? r.top + nHauteurLib + (H - h - nHauteurLib) / 2
                                     : r.top + (H - h - nHauteurLib) / 2;
        } else {
            y = r.top + (H - h) / 2;
        }
    }
    CRectangle rSortie(x, y, x + w, y + h);
    rSortie.right = std::min(rSortie.right, r.right);
    rSortie.bottom = std::min(rSortie.bottom, r.bottom);
    *prcSortie = rSortie;
    if (prcLib) *prcLib = rLib;
}

void CVueChampBouton::_GetLibelleBoxRectEx(const tagRECT& rcEntree, const wchar_t* pszLibelle, BOUTON_ETAT eEtat,
                                           tagRECT* prcSortie) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!prcSortie) return;
    *prcSortie = tagRECT{0, 0, 0, 0};
    if (!pclBouton || !pclStyle) return;
    const CRectangle rc(rcEntree);
    if (pclStyle->bGetPositionnementLibre()) {
        CRectangle rLib(0, 0, 0, 0);
        if (IInfoPosLibreBtn* pi = pclStyle->piGetPosLibreLibelle(eEtat))
            pi->GetRectSelonAncrage(tagSIZE{rc.Width(), rc.Height()}, &rLib, pclBouton->piGetContextePolice());
        rLib.OffsetRect(rc.left, rc.top);
        *prcSortie = rLib;
        return;
    }

    CCadreBouton& clCadre = pclStyle->clGetCadreBouton();
    CLibelle* pclLibelle = clCadre.pclGetLibelle(eEtat);
    const EHAlign eH = pclLibelle ? pclLibelle->eGetHAlign() : HALIGN_CENTRE;
    const EVAlign eV = pclLibelle ? pclLibelle->eGetVAlign() : VALIGN_CENTRE;
    const int nMarge = pclStyle->nGetEcartImageLibelle();
    CRectangle r = rc;
    r.DeflateRect(3, 3);
    if (eH == HALIGN_CENTRE && eV == VALIGN_CENTRE && pclLibelle &&
        r.Height() < pclLibelle->nGetHauteur1LigneTexte(nullptr) - 1)
        r.InflateRect(0, 3);

    bool bEtapeAlignement = true;
    if (pclStyle->bGetPositionImageParEtat()) {
        if (pclBouton->pclGetImage()) {
            tagRECT rImage{0, 0, 0, 0};
            _GetCadreImageLibFromRectEx(rc, pszLibelle, &rImage, nullptr, eH);
            EHAlign eHImage = HALIGN_GAUCHE;
            EVAlign eVImage = VALIGN_CENTRE;
            pclStyle->GetPositionImageEtat(eEtat, &eHImage, &eVImage);
            if (eHImage == HALIGN_GAUCHE) r.left = std::max<int32_t>(r.left, rImage.right + nMarge + 2);
            else if (eHImage == HALIGN_DROITE) r.right = std::min<int32_t>(r.right, rImage.left - nMarge - 2);
        }
    } else if (pclStyle->bGetImageACoteLibelle()) {
        bEtapeAlignement = false;
        if (eH == HALIGN_DROITE) {
            r.right -= nMarge;
        } else {
            r.left += pclBouton->_nGetLargeurBitmap() + 2;
            if (eH == HALIGN_GAUCHE) r.left += nMarge;
        }
    }
    if (bEtapeAlignement) {
        if (eH == HALIGN_GAUCHE) r.left += nMarge;
        else if (eH == HALIGN_DROITE) r.right -= nMarge;
    }
    *prcSortie = r;
}

void CVueChampBouton::_GetRectLibelle(const tagRECT& rcEntree, EHAlign eHAlign, const wchar_t* pszLibelle,
                                      tagRECT* prcSortie) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    if (!prcSortie) return;
    *prcSortie = rcEntree;
    if (!pclBouton || !pclStyle) return;
    CLibelle* pclLibelle = pclStyle->clGetCadreBouton().pclGetLibelle(pclBouton->eGetEtatBtn());
    if (!pclLibelle) return;
    int nL = 0, nH = 0;
    {
        const tagRECT rZoneAvant = pclLibelle->rGetZone();
        pclLibelle->SetZone(rcEntree);
        CInfoDessinPourCalcTaille clMesure;
        pclLibelle->GetNeededSizePeintre(clMesure, pszLibelle, &nL, &nH, 0, 0);
        pclLibelle->SetZone(rZoneAvant);
    }
    if (pclStyle->bGetImageACoteLibelle()) nL += pclBouton->_nGetLargeurBitmap() + 2;
    CRectangle r(rcEntree);
    const int nMarge = pclStyle->nGetEcartImageLibelle();
    if (eHAlign == HALIGN_GAUCHE) r.left += nMarge;
    else if (eHAlign == HALIGN_DROITE) r.right -= nMarge;
    CalculeRectAligne(r, eHAlign, pclLibelle->eGetVAlign(), nL, nH, prcSortie);
}

// ---------------------------------------------------------------------------
// "Sign in with Apple"

const wchar_t* CVueChampBouton::s_pszGetLibelleAppleSignIn(int nLangue) {
    if (nLangue == 4) return gszLibelleAppleSignInDefaut;
    if (const wchar_t* psz = pszLibelleTable(nLangue)) return psz;
    int anPref[5];
    PreferencesLangue(nLangue, anPref);
    for (int n : anPref) {
        if (n == 0) break;
        if (const wchar_t* psz = pszLibelleTable(n)) return psz;
    }
    return gszLibelleAppleSignInDefaut;
}

const char* CVueChampBouton::s_pszGetSVGLogoAppleSignIn(int eStyle, size_t* pnTaille) {
    const char* psz = eStyle == 2 ? gszLogoBlancSurNoir : gszLogoNoirSurBlanc;
    if (pnTaille) *pnTaille = std::strlen(psz);
    return psz;
}

IImagePNT* CVueChampBouton::_piGetAppleSignInLogo(const CInfoDessin& clDessin, int eStyle) {
    const int eVariante = eStyle == 2 ? 2 : 0;
    if (m_piLogoAppleSignIn && m_eStyleLogo == eVariante) return m_piLogoAppleSignIn;
    onChangeTheme();
    IImagePNT* piLogo = CInfoDessin::piCreeImagePNT(clDessin.piGetPeintreNoRefNoCreation(), nullptr, 0);
    if (!piLogo) return nullptr;
    size_t nTaille = 0;
    const char* pszSVG = s_pszGetSVGLogoAppleSignIn(eVariante, &nTaille);
    CSimpleBufferConveyorForSimpleBuffer clOctets(pszSVG, nTaille);
    if (!piLogo->bChargeDepuisBuffer(clOctets.pGetBuffer(), static_cast<int>(clOctets.nGetSize()), 3, 0)) {
        piLogo->Release();
        return nullptr;
    }
    m_piLogoAppleSignIn = piLogo;
    m_eStyleLogo = eVariante;
    return piLogo;
}

void CVueChampBouton::_DessineAppleSignIn(const CInfoDessin& clDessin) {
    CBouton* pclBouton = _pclGetBouton();
    CStyleBouton* pclStyle = _pclGetStyle();
    CInfoDessin& clInfo = const_cast<CInfoDessin&>(clDessin);
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!pclBouton || !pclStyle || !piPeintre) return;

    CCadreBouton clCadre(pclBouton->piGetContextePolice());
    clCadre.SetRect(pclStyle->clGetCadreBouton().stGetRect());
    const int eStyle = static_cast<int>(pclBouton->eGetAppleSignInStyle());
    const CCouleur clBlanc(0x00FFFFFFu), clNoir(0x00000000u), clTransparent(COULEUR_TRANSPARENTE);
    CCouleur clFond = clNoir, clBord = clTransparent, clTexte = clBlanc;
    if (eStyle == 0) clFond = clBlanc, clBord = clTransparent, clTexte = clNoir;
    else if (eStyle == 1) clFond = clBlanc, clBord = clNoir, clTexte = clNoir;
    if (pclBouton->eGetEtatBtn() == BOUTON_ENFONCE) clTexte = CCouleur(0x00404040u);

    const CRectangle rcClient = rcTaille(_rcClient());
    IImagePNT* piLogo = _piGetAppleSignInLogo(clDessin, eStyle);
    int nLargeurLogo = 0;
    if (piLogo && piLogo->nGetHauteurImage() > 0)
        nLargeurLogo = rcClient.Height() * piLogo->nGetLargeurImage() / piLogo->nGetHauteurImage();
    CRectangle rZoneLib = rcClient;
    rZoneLib.left += nLargeurLogo;

    const CFenPrincipale* pclFen = pclBouton->pclGetFenPrincipale();
    const wchar_t* pszLibelle = s_pszGetLibelleAppleSignIn(pclFen ? pclFen->eGetLangueFenetre() : 0);

    // The font: 43 % of the frame's height, taken as 192-dpi pixels to points.
    const int nHauteurCadre = clCadre.stGetRect().Height();
    CLogFont96 stPolice;
    const int nTaille = pclBouton->nConvertAPIVersKV(static_cast<int>(nHauteurCadre * 43 / 100.0 * 72 / 192));
    stPolice.lfHeight = -nTaille;
    stPolice.lfWeight = 400;
    std::wcsncpy(stPolice.lfFaceName, L"helvetica", 31);
    clCadre.SetPoliceLibelle(stPolice);
    clCadre.SetStyle(static_cast<STYLE_CADRE>(27));
    clCadre.SetRayonArrondi(6, 6);
    clCadre.SetEpaisseur(1);
    clCadre.SetCouleurFond(clFond);
    clCadre.SetCouleur(clBord, clBord);
    clCadre.SetCouleurLibelle(clTexte);
    clCadre.SetZoneLibelle(rZoneLib);
    clCadre.DrawCadre(clDessin, BOUTON_NORMAL);
    tagRECT rUtilise = rZoneLib;
    clCadre.DrawLibelle(clInfo, BOUTON_NORMAL, pszLibelle, 0, &rUtilise);

    if (!piLogo) return;
    CRectangle rLogo(std::max<int32_t>(rcClient.left, rUtilise.left - nLargeurLogo), rcClient.top, rUtilise.left,
                     rcClient.bottom);
    CRectangle rClip = rLogo;
    rClip.DeflateRect(0, 1);
    const int nJeton = clInfo.nSauveClippingEtIntersectRect(rClip);
    tagRECT rD = rLogo;
    clDessin.AppliqueOffset(&rD);
    CStyleImageLocal clStyleLogo;
    clStyleLogo.SetMode(IMG_MODE_ETIRE);
    clStyleLogo.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
    piPeintre->DessineImage(piLogo, &clStyleLogo, CRectangle2D(rD));
    clInfo.RestaureClipping(nJeton);
}
