// The language's functions that copy between images and hand out colours
// (dCopieImage, DonneCouleur, the optional middle colours of a gradient),
// save what a control shows as a BMP, JPEG, GIF or PNG image into a file or
// into a binary value, describe the bitmap of an image memo, and read and
// change the animation parameters of an image control.
#include <cstdint>
#include <cwchar>
#include <string>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/files/XFile.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampImage.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/valeurs/ValeursOBJ.h"

// Copies pictures between controls or image objects, hands out colours, and encodes what a control
// shows into a file or a binary value. Both kinds of copy end in _dCopieImageGenerique, which sees
// each side through an STImageCopie: a picture from the source, a painter from the target, then a
// notice to the target. The save functions choose a type, a depth and options, then go through
// _clSauveImageXXX, which draws the control on a painter, encodes its surface and writes or
// returns the bytes. Pictures and painters are counted references, given back with Relache or
// Release. The automatic colour index is the state shared between calls.
extern const _stMyModuleInfo gstMyModuleInfo1;

// The index of the next colour DonneCouleur hands out without an index; it
// lives for the process and never wraps back.
int64_t gnIndiceAutoCouleur = 0;

namespace images_langage {

// The two arguments are inserted in the message, so they are passed as non-null texts: pszNom for
// the name, and an empty text for a type that has none.
constexpr unsigned OBJERR_IMAGE_TYPE_CHAMP = 10044;  // control, type name
constexpr unsigned OBJERR_IMAGE_SANS_TAILLE = 10173;  // control
constexpr unsigned OBJERR_INFOBITMAP_OBJET = 10739;

// Any mode other than 0 and 14 takes the drawing path of _dCopieImageGenerique, so 10 is one value
// among those that copy.
constexpr int kMODE_NOIR = 0;    // dCopieImage: fill with black
constexpr int kMODE_BLANC = 14;  // fill with white
constexpr int kMODE_COPIE = 10;  // the mode of the copy between two image objects

// Given as the file name, this exact text (case included) makes _clSauveImageXXX return the
// encoded bytes instead of writing a file.
constexpr const wchar_t* kEN_MEMOIRE = L"*EN MEMOIRE*";
constexpr int kVERSION_IMAGEKL = 8;  // the first version of IImageKL with its slots 3 to 5

// Image types (the painter's image factory).
enum : int {
    // The values 100 and 101 are second numbers for GIF and JPEG: both switches on the type, the
    // one for the extension and the one for the format, must treat them as 3 and 2.
    kTYPE_BMP = 1,
    kTYPE_JPEG = 2,
    kTYPE_GIF = 3,
    kTYPE_PNG = 8,
    kTYPE_GIF_BIS = 100,
    kTYPE_JPEG_BIS = 101,
};

// The options block dSauveImageJPEG hands to the saving step.
struct STOptionsJPEG {
    // The size comes first because the reader checks it before it touches nQualite: the quality
    // ends at byte 8, so a block announcing fewer than 8 bytes is read as quality 100.
    int32_t nTaille = 32;
    int32_t nQualite = 100;
    int32_t nArgument = 0;
    int32_t nZero = 0;
    int32_t nMoinsUn = -1;
};

// Identifiers of the controls the save functions accept. A control that passes must still give a
// CChampImage through its cast, which _clSauveImageXXX tests separately.
bool bTypeSauvable(int nId) { return nId == 8 || nId == 33 || nId == 26 || nId == 74 || nId == 111; }
// A subset of the savable kinds: a control of kind 74 or 111 can be saved, but dCopieImage refuses
// it both as source and as target.
bool bTypeCopiable(int nId) { return nId == 8 || nId == 33 || nId == 26; }

// The result is never null, so it can be used directly as the text argument of an error, even when
// the control itself is null.
const wchar_t* pszNom(CObjetAPCodeOBJ* pcl) {
    const wchar_t* psz = pcl ? pcl->pszGetName() : nullptr;
    return psz ? psz : L"";
}

// A JPEG quality as the writer takes it: 1 to 100, anything else 100.
int nQualiteJPEG(int n) { return n >= 1 && n <= 100 ? n : 100; }

CAny Booleen(bool b) {
    CAny cl;
    SetCAnyBooleen(&cl, b);
    return cl;
}

// Setting the pointer to null after the release makes a second call harmless. The copy between
// image objects relies on it: the painter is released by hand first, and the destructor of
// STImageCopie then finds nothing left to release.
template <class T>
void Relache(T*& pi) {
    if (pi) pi->Release();
    pi = nullptr;
}

// A picture of the painter from encoded bytes (one reference), or null.
IImagePNT* piImageDepuisOctets(const CKLBIN& clOctets) {
    IImagePNT* pi = nullptr;
    // Empty content or a missing application object skips the loading and leaves the result null.
    // Callers test for null, and release the picture when there is one.
    if (gpclExe && clOctets.nGetSize() > 0)
        gpclExe->ChargeImagePntFromBuffer(clOctets.pGetData(), clOctets.nGetSize(), nullptr, nullptr, 0, &pi);
    return pi;
}

}  // namespace images_langage

namespace il = images_langage;

// What the generic copy needs of each side: the source's picture, the
// target's painter and size, and how the target is told it changed.
struct CComposanteOBJ::STImageCopie {
    // One of pclChamp and piImageKL is set by the caller, and the methods test the control first.
    // These two are borrowed pointers; piPeintre is the one reference this structure owns.
    CChampImage* pclChamp = nullptr;  // a control's image part
    IImageKL* piImageKL = nullptr;    // or an image object of the language
    IPeintre* piPeintre = nullptr;    // the target's painter (one reference)

    // The picture (one reference), or null.
    IImagePNT* piGetImage() {
        if (pclChamp) return pclChamp->vpiGetImage(256, 32, nullptr);
        if (!piImageKL) return nullptr;
        // An image object gives its picture by way of bytes: it is saved into a buffer which is
        // then decoded, so the result is a separate picture and drawing on it does not reach the
        // object.
        CKLBIN clOctets;
        if (!piImageKL->vbSauveDansBuffer(&clOctets)) return nullptr;
        return il::piImageDepuisOctets(clOctets);
    }
    // A painter on the image at 32 bits per pixel (kept here), with its
    // size; null when the image has none.
    IPeintre* piGetPeintre(int* pnLargeur, int* pnHauteur) {
        if (pclChamp) {
            // The control gives its own painter, so drawing goes to the control's image directly.
            // The size is written even when the painter is null, hence the test of the painter,
            // not of the size, in the caller.
            piPeintre = pclChamp->vpiGetPeintre(4, 32);
            *pnLargeur = pclChamp->vnGetLargeur();
            *pnHauteur = pclChamp->vnGetHauteur();
            return piPeintre;
        }
        // An image object is drawn on through a memory painter holding its
        // picture, handed back to it once drawn.
        IImagePNT* piImage = piGetImage();
        // On this early return the two sizes are not written; the caller set them to 0 beforehand
        // and stops on the null painter.
        if (!piImage) return nullptr;
        *pnLargeur = piImage->nGetLargeurImage();
        *pnHauteur = piImage->nGetHauteurImage();
        // A memory painter is created for a size above zero in both directions only. With 0 x 50
        // the painter stays null and the copy fails.
        piPeintre = *pnLargeur > 0 && *pnHauteur > 0
                        ? CInfoDessin::piCreePeintreMemoire(CSize2D(*pnLargeur, *pnHauteur), 3, 2, nullptr)
                        : nullptr;
        if (piPeintre) {
            // The present picture is drawn first at its own size, so that a copy covering part of
            // the target leaves the rest of it as it was.
            CStyleImageLocal clStyle;
            clStyle.SetMode(IMG_MODE_NORMAL);
            piPeintre->DessineImage(piImage, &clStyle, CRectangle2D(0, 0, *pnLargeur, *pnHauteur));
        }
        piImage->Release();
        return piPeintre;
    }
    void NotifieModif() {
        if (pclChamp) {
            pclChamp->vNotifieModif(nullptr, true);
        } else if (piImageKL && piPeintre) {
            // The surface is taken from the painter, so this must run after the drawing and before
            // piPeintre is released. The reference to the surface is given back once the object
            // has received the image, and the object is notified last.
            IImagePNT* piImage = piPeintre->piGetImageSurface();
            piImageKL->vSetImage(piImage);
            if (piImage) piImage->Release();
            piImageKL->vNotifieModif();
        }
    }
    ~STImageCopie() { il::Relache(piPeintre); }
};

// ---------------------------------------------------------------------------
// Copy between images

bool CComposanteOBJ::_dCopieImageGenerique(STImageCopie& stSource, STImageCopie& stCible, int nMode, int nXS, int nYS,
                                           int nLS, int nHS, int nXC, int nYC, int nLC, int nHC) {
    // The source picture is obtained before the target's painter. If either is missing, the
    // picture alone is released here: the painter belongs to stCible, whose destructor releases
    // it.
    IImagePNT* piImage = stSource.piGetImage();
    int nLargeurCible = 0, nHauteurCible = 0;
    IPeintre* piPeintre = stCible.piGetPeintre(&nLargeurCible, &nHauteurCible);
    if (!piImage || !piPeintre) {
        il::Relache(piImage);
        return false;
    }
    // A size of -1 means the full size of that side, each value on its own. For a source of 200 x
    // 100, nLS = -1 and nHS = 50 give 200 x 50.
    if (nLS == -1) nLS = piImage->nGetLargeurImage();
    if (nHS == -1) nHS = piImage->nGetHauteurImage();
    if (nLC == -1) nLC = nLargeurCible;
    if (nHC == -1) nHC = nHauteurCible;
    const CRectangle2D rCible(CPoint2D(nXC, nYC), nLC, nHC);
    // The two fill modes use the target rectangle alone. The source rectangle is ignored, yet a
    // source picture is still required by the test above.
    if (nMode == il::kMODE_NOIR || nMode == il::kMODE_BLANC) {
        const CBrosse clBrosse{CCouleur(nMode == il::kMODE_NOIR ? 0x000000u : 0xFFFFFFu)};
        piPeintre->RemplitRectangle(&clBrosse, nullptr, rCible);
    } else {
        CStyleImageLocal clStyle;
        clStyle.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
        clStyle.SetMode(IMG_MODE_ETIRE);
        piPeintre->DessineImagePartie(piImage, &clStyle, CRectangle2D(CPoint2D(nXS, nYS), nLS, nHS), rCible);
    }
    // The notice comes after the drawing because, for an image object, it is the step that hands
    // the drawn surface back; without it the copy would stay in the memory painter.
    stCible.NotifieModif();
    piImage->Release();
    return true;
}

int CComposanteOBJ::dCopieImage(CFenCommunQT* pclSource, CFenCommunQT* pclCible, int nMode, int nXS, int nYS, int nLS,
                                int nHS, int nXC, int nYC, int nLC, int nHC) {
    // Wrong kinds and missing controls return 0 without raising an error, unlike the save
    // functions.
    if (!pclSource || !pclCible || !il::bTypeCopiable(pclSource->nGetIDObjet()) ||
        !il::bTypeCopiable(pclCible->nGetIDObjet()))
        return 0;
    STImageCopie stSource, stCible;
    stSource.pclChamp = pclSource->vpclCastToChampImage();
    stCible.pclChamp = pclCible->vpclCastToChampImage();
    if (!stSource.pclChamp || !stCible.pclChamp) return 0;
    return _dCopieImageGenerique(stSource, stCible, nMode, nXS, nYS, nLS, nHS, nXC, nYC, nLC, nHC) ? 1 : 0;
}

int CComposanteOBJ::dCopieImage(IImageKL* piSource, IImageKL* piCible, int nXS, int nYS, int nLS, int nHS, int nXC,
                                int nYC, int nLC, int nHC) {
    // The operations the copy uses (the bytes, the new picture, the notice)
    // exist from version 8 of the interface on.
    if (!piSource || !piCible || piSource->vnGetVersion() < il::kVERSION_IMAGEKL ||
        piCible->vnGetVersion() < il::kVERSION_IMAGEKL)
        return 0;
    STImageCopie stSource, stCible;
    stSource.piImageKL = piSource;
    stCible.piImageKL = piCible;
    // Both objects are held during the copy, which calls back into them for bytes, the new picture
    // and the notice.
    piSource->AddRef();
    piCible->AddRef();
    const bool b = _dCopieImageGenerique(stSource, stCible, il::kMODE_COPIE, nXS, nYS, nLS, nHS, nXC, nYC, nLC, nHC);
    // The painter is released by hand before the objects are, since the destructors of the two
    // structures run only on leaving the function, after both Release calls.
    il::Relache(stCible.piPeintre);
    piCible->Release();
    piSource->Release();
    return b ? 1 : 0;
}

// A device context as the source: not on this platform.
int CComposanteOBJ::dCopieImage(int, CFenCommunQT*, int, int, int, int, int, int, int, int, int) { return 0; }
int CComposanteOBJ::dCopieImage(int64_t, CFenCommunQT*, int, int, int, int, int, int, int, int, int) { return 0; }

// ---------------------------------------------------------------------------
// Colours

int CComposanteOBJ::DonneCouleur(int nIndice, int nSerie) {
    long n = 0;
    // Index -1 takes the next automatic colour, starting at 0. Other indices count from 1 and
    // become 0-based: 5 gives 4, while 0 and lower negative values are held at 0.
    if (nIndice == -1) {
        n = static_cast<long>(gnIndiceAutoCouleur++);
    } else {
        n = static_cast<long>(nIndice) - 1;
        if (n < 0) n = 0;
    }
    IPaletteDonneCouleur* piPalette = nullptr;
    // The palette of the application is fetched for the palette series alone; for another series,
    // or without an application object, a null palette is passed. The reference obtained is
    // released after the colour is computed.
    if (nSerie == SERIE_COULEUR_PALETTE && gpclExe)
        piPalette = static_cast<IPaletteDonneCouleur*>(gpclExe->pclGetPaletteDonneCouleurGabarit());
    const unsigned int cr = nGetCouleurSympa(n, static_cast<ESerieCouleur>(nSerie), piPalette);
    if (piPalette) piPalette->Release();
    return static_cast<int>(cr);
}

void CComposanteOBJ::_GestionCouleurOptionnelleDegrade(CFondDegrade& clDegrade, int nCouleur1, int nPosition1,
                                                       int nCouleur2, int nPosition2) {
    // A colour or a position of -1 means "not given". A first colour without position goes to 50
    // when it is alone or when the second has its own position, and to 33 when both positions are
    // left to be chosen.
    if (nCouleur1 != -1) {
        int n = nPosition1;
        if (n == -1) n = (nCouleur2 == -1 || nPosition2 != -1) ? 50 : 33;
        clDegrade.SetCouleurSuppl(0, CCouleur(static_cast<uint32_t>(nCouleur1)), n);
    }
    if (nCouleur2 != -1) {
        int n = nPosition2;
        // A second colour without position goes to 66, or halfway between the first position and
        // 100: with nPosition1 = 40 it is 40 + 60 / 2 = 70, and with 25 the integer division gives
        // 25 + 37 = 62.
        if (n == -1) n = nPosition1 == -1 ? 66 : nPosition1 + (100 - nPosition1) / 2;
        clDegrade.SetCouleurSuppl(1, CCouleur(static_cast<uint32_t>(nCouleur2)), n);
    }
}

// ---------------------------------------------------------------------------
// Saving control images

void CComposanteOBJ::_CalculeNomImageComplete(const wchar_t* pszNom, int eTypeImage, CTString* psNomComplet) {
    if (!psNomComplet) return;
    const std::wstring sNom = pszNom ? pszNom : L"";
    // Separators are unified in a copy used for the examination only; the name returned keeps the
    // caller's own separators.
    std::wstring sExamine = sNom;
    for (wchar_t& c : sExamine)
        if (c == L'\\') c = L'/';
    const size_t nBarre = sExamine.rfind(L'/');
    // The dot is looked for after the last separator, so one in a folder name does not count:
    // "a.b/photo" saved as PNG becomes "a.b/photo.png". A name with an extension is kept as it is,
    // even if it differs from the type saved.
    const std::wstring sFichier = nBarre == std::wstring::npos ? sExamine : sExamine.substr(nBarre + 1);
    const size_t nPoint = sFichier.rfind(L'.');
    std::wstring sResultat = sNom;
    if (nPoint == std::wstring::npos) {
        switch (eTypeImage) {
            case il::kTYPE_BMP: sResultat += L".bmp"; break;
            case il::kTYPE_JPEG:
            case il::kTYPE_JPEG_BIS: sResultat += L".jpg"; break;
            case il::kTYPE_GIF:
            case il::kTYPE_GIF_BIS: sResultat += L".gif"; break;
            case il::kTYPE_PNG: sResultat += L".png"; break;
            default: break;
        }
    }
    *psNomComplet = sResultat.c_str();
}

// The result is either 24 or 32; _clSauveImageXXX merely compares it with 32 to choose the
// painter. Modes 2, 16 and 256 give 24, any other value 32.
int CComposanteOBJ::_nProfondeurBmp(int nMode) { return nMode == 2 || nMode == 16 || nMode == 256 ? 24 : 32; }

CAny CComposanteOBJ::_clSauveImageXXX(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int eTypeImage, void* pOptions,
                                      int nProfondeur) {
    if (!pclChamp || !il::bTypeSauvable(pclChamp->nGetIDObjet())) {
        // The type name is held in a local so that the text passed to RaiseError stays alive
        // during the call.
        const CTString sType = pclChamp ? pclChamp->clGetNomType() : CTString();
        RaiseError(&gstMyModuleInfo1, il::OBJERR_IMAGE_TYPE_CHAMP, il::pszNom(pclChamp),
                   sType.pszGet() ? sType.pszGet() : L"");
        return il::Booleen(false);
    }
    if (pclChamp->nGetLargeur() == 0 || pclChamp->nGetHauteur() == 0) {
        RaiseError(&gstMyModuleInfo1, il::OBJERR_IMAGE_SANS_TAILLE, il::pszNom(pclChamp));
        return il::Booleen(false);
    }
    CChampImage* pclImage = pclChamp->vpclCastToChampImage();
    // From here on the function owns one reference to the painter, released at the end. The
    // returns above and the one on the next line happen before there is anything to release.
    IPeintre* piPeintre = pclImage ? pclImage->piCreePeintrePourChamp(nProfondeur == 32) : nullptr;
    if (!piPeintre) return il::Booleen(false);
    {
        // The block ends the life of clInfo, which works on the painter, before the surface is
        // read for encoding.
        CInfoDessin clInfo(piPeintre);
        // Without a widget the painter holds the background only: the
        // control's picture or drawing goes over it.
        if (!pclImage->pGetWidget())
            pclImage->DrawRect(clInfo, tagRECT{0, 0, pclImage->nGetLargeurInt(), pclImage->nGetHauteurInt()});
        pclImage->Redraw(clInfo, 0, 0);
    }
    CTString sNomComplet;
    _CalculeNomImageComplete(pszFichier, eTypeImage, &sNomComplet);

    CParametrageImage stParametres;
    switch (eTypeImage) {
        case il::kTYPE_BMP: stParametres.nFormat = 0; break;
        case il::kTYPE_JPEG:
        case il::kTYPE_JPEG_BIS: {
            stParametres.nFormat = 3;
            // The caller's quality, read from its options block.
            const auto* pst = static_cast<const il::STOptionsJPEG*>(pOptions);
            // The quality is taken when a block is given and is long enough to hold it, then
            // limited: 80 stays 80, while 0 or 101 become 100.
            stParametres.anOptionFormat[0] = il::nQualiteJPEG(pst && pst->nTaille >= 8 ? pst->nQualite : 100);
            break;
        }
        case il::kTYPE_GIF:
        case il::kTYPE_GIF_BIS: stParametres.nFormat = 4; break;
        default:
            stParametres.nFormat = 1;
            stParametres.anOptionFormat[0] = 0;
            stParametres.anOptionFormat[1] = 0;
            break;
    }

    // False is the answer for every failure below. In memory, success changes the type to binary,
    // so the caller tells the two apart by the type of the value; for a file the answer is a
    // boolean either way.
    CAny clResultat = il::Booleen(false);
    IImagePNT* piImage = piPeintre->piGetImageSurface();
    CKLBIN clOctets;
    // Encoding is done before the file is opened, so a failed or empty encoding does not touch a
    // file that already exists. The output counts as valid only with at least one byte.
    const bool bEncode = piImage && piImage->bSauveDansBuffer(&clOctets, &stParametres) && clOctets.nGetSize() > 0;
    if (pszFichier && std::wcscmp(pszFichier, il::kEN_MEMOIRE) == 0) {
        if (bEncode) {
            clResultat.__SetType(ANYTYPE_KLBIN);
            clResultat.SetValue(clOctets.pGetData(), static_cast<TAILLEANY>(clOctets.nGetSize()));
        }
    } else if (bEncode) {
        CXFile clFichier;
        bool bOk = clFichier.bOpen(sNomComplet.pszGet() ? sNomComplet.pszGet() : L"", IXStream::eACCESS_READWRITE,
                                   IXStream::eSHARE_WRITELOCK, IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr);
        if (bOk) {
            uint32_t nEcrit = 0;
            const auto nTaille = static_cast<uint32_t>(clOctets.nGetSize());
            // A write that reports success but wrote fewer bytes than asked is a failure too. The
            // file is closed in both cases.
            bOk = clFichier.bWrite(clOctets.pGetData(), nTaille, &nEcrit) && nEcrit == nTaille;
            clFichier.Close();
        }
        clResultat = il::Booleen(bOk);
    }
    il::Relache(piImage);
    il::Relache(piPeintre);
    return clResultat;
}

CAny CComposanteOBJ::dSauveImageBmp(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int nMode) {
    return _clSauveImageXXX(pclChamp, pszFichier, il::kTYPE_BMP, nullptr, _nProfondeurBmp(nMode));
}

CAny CComposanteOBJ::dSauveImageJPEG(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int nQualite, int nOption) {
    // The block lives on the stack: _clSauveImageXXX reads it during the call and keeps no pointer
    // to it.
    il::STOptionsJPEG st;
    st.nQualite = nQualite;
    st.nArgument = nOption;
    return _clSauveImageXXX(pclChamp, pszFichier, il::kTYPE_JPEG_BIS, &st, 24);
}

CAny CComposanteOBJ::dSauveImageGIF(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int) {
    return _clSauveImageXXX(pclChamp, pszFichier, il::kTYPE_GIF, nullptr, 24);
}

CAny CComposanteOBJ::dSauveImagePNG(CFenCommunQT* pclChamp, const wchar_t* pszFichier, unsigned) {
    return _clSauveImageXXX(pclChamp, pszFichier, il::kTYPE_PNG, nullptr, 24);
}

CAny CComposanteOBJ::dSauveImageChampPNG(CFenCommunQT* pclChamp, const wchar_t* pszFichier) {
    const int anOptions[3] = {1, 0, 1};
    return _clSauveImageXXX(pclChamp, pszFichier, il::kTYPE_PNG, const_cast<int*>(anOptions), 24);
}

// The forms on an untyped image handle and the generic form do nothing.
CAny CComposanteOBJ::dSauveImage(void*, const wchar_t*, int) { return il::Booleen(false); }
CAny CComposanteOBJ::dSauveImage(CFenCommunQT*, const wchar_t*, int, const wchar_t*, int) { return il::Booleen(false); }
CAny CComposanteOBJ::dSauveImageBmp(void*, const wchar_t*, int) { return il::Booleen(false); }
CAny CComposanteOBJ::dSauveImageJPEG(void*, const wchar_t*, int, int) { return il::Booleen(false); }
CAny CComposanteOBJ::dSauveImageGIF(void*, const wchar_t*, int) { return il::Booleen(false); }
CAny CComposanteOBJ::dSauveImagePNG(void*, const wchar_t*, unsigned) { return il::Booleen(false); }

// ---------------------------------------------------------------------------
// Image information and animation parameters

CXYString<wchar_t> CComposanteOBJ::InfoBitmap(CKLMemoImage* pclMemo) {
    // A memo that holds an image object is refused with an error. A null memo is not an error and
    // gives an empty text.
    if (pclMemo && pclMemo->piGetKLImage()) {
        RaiseError(&gstMyModuleInfo1, il::OBJERR_INFOBITMAP_OBJET);
        return CXYString<wchar_t>();
    }
    CTString s;
    if (pclMemo && gpclExe) gpclExe->bGetInfoBitmap(pclMemo, pstGetAppel() ? pstGetAppel()->piVM : nullptr, s);
    return CXYString<wchar_t>(s.pszGet() ? s.pszGet() : L"");
}

CAny CComposanteOBJ::InfoBitmap(const wchar_t*, int) {
    CAny cl;
    SetCAnyTexte(&cl, L"");
    return cl;
}

void CComposanteOBJ::ChangeTypeAnimation(CFenCommunQT*, const wchar_t*) {}

void CComposanteOBJ::ChangeParametreAnimation(CFenCommunQT* pclChamp, const wchar_t* pszParametre, CAny* pclValeur) {
    // Only controls of kind 8 have these parameters here; others are ignored without an error. A
    // missing value is passed on as a default CAny.
    if (!pclChamp || pclChamp->nGetIDObjet() != 8) return;
    CChampImage* pclImage = pclChamp->vpclCastToChampImage();
    if (!pclImage) return;
    CAny clCopie;
    if (pclValeur) clCopie = *pclValeur;
    pclImage->ChangeParametreAnimation(pszParametre, clCopie);
}

CAny CComposanteOBJ::LitParametreAnimation(CFenCommunQT* pclChamp, const wchar_t* pszParametre) {
    CAny clResultat;
    CChampImage* pclImage = pclChamp && pclChamp->nGetIDObjet() == 8 ? pclChamp->vpclCastToChampImage() : nullptr;
    if (pclImage) pclImage->LitParametreAnimation(pszParametre, &clResultat);
    // A null or void answer, or the lack of an image control, is turned into an empty text, so the
    // calling code gets a value it can use as text.
    if (!pclImage || clResultat.bIsNull() || clResultat.nGetTypeCode() == ANYTYPE_VIDE) SetCAnyTexte(&clResultat, L"");
    return clResultat;
}
