// The table style: the column-title frame and its additional record, the
// defaults, binding and visits, the column-title frame handed out during
// an external traversal, the aggregate's non-trivial slots and the record.
#include "gui/style/StyleTable.h"

#include <algorithm>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/habillage/Decor9Images.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/StyleImage.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/draw/InfoDessin.h"
#include "gui/style/StyleCalendrier.h"

namespace kvstyletable {

// Null until s_SetCrochetsTable is called. Only the pointer is kept, so the structure must stay
// alive for as long as tables use it; PIGetCadreTitreColonne tests it and each hook before
// calling.
const CStyleTable::STCrochetsTable* g_pstCrochetsTable = nullptr;

// The column-title frame handed out while a table runs an external
// traversal: allocated on its own, so its last release destroys it.
class CCadreTitreColonneAlloue final : public CadreTitreColonne {
public:
    using CadreTitreColonne::CadreTitreColonne;
    // Goes straight to CObjet's count instead of the inherited nRelease. The object must therefore
    // come from new and not be a member or a local.
    int nRelease() override { return CObjet::nRelease(); }
};

using kvstyle::LitImbrique;

// A frame record; the frame's reader leaves a cut record at the buffer's end.
void LitCadre(CKVBuffer& clBuffer, CCadre& clCadre) { LitImbrique(clBuffer, [&] { clBuffer >> clCadre; }); }

// The same 32-bit word as nLitMot, reread as signed: 0xFFFFFFFF comes back as -1. nDebut is the
// offset where the caller's record began, not the offset of this word.
int32_t nLitEntier(CKVBuffer& clBuffer, size_t nDebut) {
    return static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
}

}  // namespace kvstyletable

// ---------------------------------------------------------------------------
// Column-title frame

CadreTitreColonne::CadreTitreColonne(IContextePolice* piContexte) : CCadreLibelle(piContexte) {}

// Images already loaded in cl are not shared. The new frame loads its own the first time
// piGetImagePicto needs one.
CadreTitreColonne::CadreTitreColonne(const CadreTitreColonne& cl) : CCadreLibelle(cl) {
    _CopieTitre(cl);
    m_nTaillePicto = cl.m_nTaillePicto;
    m_clCouleurFondTitre = cl.m_clCouleurFondTitre;
}

// The full copy, with the common pictogram size and the title background; CopieFrom leaves those
// two out.
CadreTitreColonne& CadreTitreColonne::operator=(const CadreTitreColonne& cl) {
    if (this != &cl) CopieFromTitre(cl);
    return *this;
}

// Each slot of m_apiImage owns one reference, given back here.
CadreTitreColonne::~CadreTitreColonne() { _LibereImagesPicto(); }

// Full copy of a title frame. The images are dropped because they were loaded for the old name and
// checked against the old common size; the next piGetImagePicto reloads them with the new
// settings.
void CadreTitreColonne::CopieFromTitre(const CadreTitreColonne& cl) {
    if (this == &cl) return;
    CCadreLibelle::CopieFrom(&cl);
    _CopieTitre(cl);
    _LibereImagesPicto();
    m_nTaillePicto = cl.m_nTaillePicto;
    m_clCouleurFondTitre = cl.m_clCouleurFondTitre;
}

// Narrower than CopieFromTitre: the destination keeps its own m_nTaillePicto and
// m_clCouleurFondTitre. Choose between the two with care, since a sheet is accepted or refused
// according to that size.
void CadreTitreColonne::CopieFrom(const CadreTitreColonne& cl) {
    if (this == &cl) return;
    CCadreLibelle::CopieFrom(&cl);
    _CopieTitre(cl);
    // The loaded pictograms belong to the old settings.
    _LibereImagesPicto();
}

// The settings shared by the copy constructor and both copy methods. The common size and the title
// background are left to the callers because CopieFrom must not touch them. A new setting that
// every copy should carry belongs here.
void CadreTitreColonne::_CopieTitre(const CadreTitreColonne& cl) {
    m_bDessinSymboleTriable = cl.m_bDessinSymboleTriable;
    m_sImagePicto = cl.pszGetImagePictoTitre();
    m_eVAlignRecherche = cl.m_eVAlignRecherche;
    m_eHAlignRecherche = cl.m_eHAlignRecherche;
    m_eVAlignTriable = cl.m_eVAlignTriable;
    m_eHAlignTriable = cl.m_eHAlignTriable;
    m_eVAlignTrie = cl.m_eVAlignTrie;
    m_eHAlignTrie = cl.m_eHAlignTrie;
    m_bAlignEditeur = cl.m_bAlignEditeur;
    m_rMargePicto = cl.m_rMargePicto;
}

// The release comes first: _ChargeImagesPicto returns at once while m_bImagesChargees is set, so
// without it the old images would stay.
void CadreTitreColonne::ReChargeImages() {
    _LibereImagesPicto();
    RechargeImageCadre();
    _ChargeImagesPicto();
}

// Back to the state before loading. The two sheet flags describe the sheet being released; left
// set, they would make bGetRectSourcePicto cut sheet cells out of a built-in bitmap.
void CadreTitreColonne::_LibereImagesPicto() {
    for (IImagePNT*& pi : m_apiImage) {
        if (pi) pi->Release();
        pi = nullptr;
    }
    m_bImagesChargees = 0;
    m_bPlanchePerso = 0;
    m_bPlancheAvecFiltre = 0;
}

// Fills the five slots once, from the custom sheet where it can and from the built-in bitmaps
// otherwise. It is called through piGetImagePicto, so nothing is loaded until a pictogram is
// measured or drawn.
void CadreTitreColonne::_ChargeImagesPicto() {
    if (m_bImagesChargees) return;
    // Set before the attempt, so a load that fails is not tried again at each drawing. An empty
    // slot stays empty until _LibereImagesPicto clears the flag.
    m_bImagesChargees = 1;
    // The custom sheet, by name through the window, when there is one.
    IImagePNT* piPlanche = nullptr;
    const STCrochetsUtilisateur* pst = s_pstGetCrochetsUtilisateur();
    // A custom sheet needs a name, an attached user and the loading hook. When one is lacking, the
    // built-in bitmaps are used without a warning.
    if (*pszGetImagePictoTitre() && pclGetUser() && pst && pst->pfnChargeImagePNT) {
        const tagSIZE stTaille{0, 0};
        // The pointer counts only if the hook reports success; otherwise it is reset so that the
        // tests below see no sheet.
        if (!pst->pfnChargeImagePNT(pclGetUser(), pszGetImagePictoTitre(), &piPlanche, stTaille, 0, -1)) piPlanche = nullptr;
    }
    if (piPlanche) {
        const wchar_t* pszFormat = piPlanche->pszGetFormat();
        const bool bSVG = pszFormat && std::wcscmp(pszFormat, L"SVG") == 0;
        // More than a test: the call also sets m_bPlanchePerso and m_bPlancheAvecFiltre and raises
        // the warning on a refused sheet. After a refusal all five slots fall back to the built-in
        // bitmaps.
        if (!bAppliquePlanchePicto(piPlanche->nGetLargeurImage(), piPlanche->nGetHauteurImage(), bSVG)) {
            piPlanche->Release();
            piPlanche = nullptr;
        }
    }
    static const int anRes[IMG_NB] = {nRES_FLECHE_TRI, nRES_TRIABLE, nRES_RECHERCHE, nRES_MENU_CTX, nRES_FILTRE};
    for (int i = 0; i < IMG_NB; ++i) {
        // A sheet 33 by 42 has no filter row. The other four slots then share the sheet while the
        // filter slot alone takes its built-in bitmap.
        if (piPlanche && (i != IMG_FILTRE || m_bPlancheAvecFiltre)) {
            // One reference per slot, because _LibereImagesPicto releases the slots one by one
            // even when they hold the same sheet.
            piPlanche->AddRef();
            m_apiImage[i] = piPlanche;
            continue;
        }
        // The built-in bitmap; none leaves the pictogram out.
        const _stMyModuleInfo* pstModule = KLL_pstGetMyModuleInfo();
        // Without module information there is nowhere to load a resource from, and the slot stays
        // null.
        IImagePNT* pi = pstModule ? CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0) : nullptr;
        if (pi && !pi->bChargeDepuisRessource(const_cast<_stMyModuleInfo*>(pstModule), nullptr, anRes[i],
                                              L"__RT_BITMAP__", nullptr)) {
            pi->Release();
            pi = nullptr;
        }
        m_apiImage[i] = pi;
    }
    // Drops the reference received from the hook; the slots hold their own.
    if (piPlanche) piPlanche->Release();
}

// The way to a pictogram for measuring and drawing: the first call triggers the loading. The
// pointer is lent without a reference, and it is null for a value out of range or an image that
// could not be loaded.
IImagePNT* CadreTitreColonne::piGetImagePicto(EImagePicto e) {
    if (e < 0 || e >= IMG_NB) return nullptr;
    _ChargeImagesPicto();
    return m_apiImage[e];
}

// Replaces one pictogram, or empties its slot when pi is null. The frame takes its own reference
// and the caller keeps its own.
void CadreTitreColonne::SetImagePicto(EImagePicto e, IImagePNT* pi) {
    if (e < 0 || e >= IMG_NB) return;
    // Marks the set as loaded, otherwise the next piGetImagePicto would load over the slot just
    // filled. The other slots stay as they are until the images are freed.
    m_bImagesChargees = 1;
    // AddRef before Release matters when pi is already in the slot: the reverse order could
    // destroy the image before it is stored again.
    if (pi) pi->AddRef();
    if (m_apiImage[e]) m_apiImage[e]->Release();
    m_apiImage[e] = pi;
}

namespace kvstyletable {
// Brings an image size in pixels back to scale 1: 33 at a scale of 1.5 gives 22. The result is
// truncated, and a scale that is zero, negative or exactly 1 leaves n unchanged.
int nParEchelle(int n, IImagePNT* pi) {
    const double d = pi->dGetEchellePixel();
    return d > 0.0 && d != 1.0 ? static_cast<int>(n / d) : n;
}
}  // namespace kvstyletable

// The order of the tests decides: a missing image gives 22, then the common size wins, then a
// custom sheet gives 22, the width of its two arrow cells of 11. Only the built-in bitmap is
// measured, over its whole width.
int CadreTitreColonne::nGetLargFlecheTri() {
    IImagePNT* pi = piGetImagePicto(IMG_FLECHE);
    if (!pi) return 22;
    if (m_nTaillePicto > 0) return m_nTaillePicto;
    if (m_bPlanchePerso) return 22;
    return pi->nGetLargeurImage();
}

// The built-in bitmap holds three states side by side, hence the division. An image 66 wide at
// scale 2 gives 66 / 3 = 22, then 11.
int CadreTitreColonne::nGetLargPictoRecherche() {
    IImagePNT* pi = piGetImagePicto(IMG_RECHERCHE);
    if (!pi) return 11;
    if (m_nTaillePicto > 0) return m_nTaillePicto;
    if (m_bPlanchePerso) return 11;
    return kvstyletable::nParEchelle(pi->nGetLargeurImage() / 3, pi);
}

// Same order of choices as the width, but without a division, since the states lie in one row.
int CadreTitreColonne::nGetHautPictoRecherche() {
    IImagePNT* pi = piGetImagePicto(IMG_RECHERCHE);
    if (!pi) return 11;
    if (m_nTaillePicto > 0) return m_nTaillePicto;
    if (m_bPlanchePerso) return 11;
    return kvstyletable::nParEchelle(pi->nGetHauteurImage(), pi);
}

// The area in which pictograms are aligned: the title rectangle less the frame's own reduction,
// then less the pictogram margins, which are stored in KV units and converted here.
tagRECT CadreTitreColonne::_rcZonePicto(const tagRECT& rcTitre) {
    tagRECT r = rcTitre;
    CCadre::GetReductionCadre(rcTitre, &r);
    r.left += nConvertKVVersAPI(m_rMargePicto.left);
    r.top += nConvertKVVersAPI(m_rMargePicto.top);
    r.right -= nConvertKVVersAPI(m_rMargePicto.right);
    r.bottom -= nConvertKVVersAPI(m_rMargePicto.bottom);
    return r;
}

// Places a box of nL by nH in z: 2 aligns right or bottom, 1 centres, and other values align left
// or top. In a zone from 0 to 100, a width of 11 starts at 89, 44 or 0. Nothing is clipped, so a
// box larger than the zone sticks out.
tagRECT CadreTitreColonne::s_rcPlace(const tagRECT& z, int nL, int nH, EHAlign eH, EVAlign eV) {
    const int x = eH == 2 ? z.right - nL : eH == 1 ? z.left + (z.right - z.left - nL) / 2 : z.left;
    const int y = eV == 2 ? z.bottom - nH : eV == 1 ? z.top + (z.bottom - z.top - nH) / 2 : z.top;
    return tagRECT{x, y, x + nL, y + nH};
}

// The sizes come in KV units and are converted before placing. The filter pictogram is drawn in
// this rectangle too.
void CadreTitreColonne::GetRectIndicateurRecherche(const tagRECT& rcTitre, tagRECT* prc) {
    if (!prc) return;
    const int nL = nConvertKVVersAPI(nGetLargPictoRecherche());
    const int nH = nConvertKVVersAPI(nGetHautPictoRecherche());
    *prc = s_rcPlace(_rcZonePicto(rcTitre), nL, nH, m_eHAlignRecherche, m_eVAlignRecherche);
}

void CadreTitreColonne::GetRectIndicateurTri(const tagRECT& rcTitre, tagRECT* prc) {
    if (!prc) return;
    // Half the image (it holds both directions) and its height; 11 x 9
    // with a custom sheet, the common size when set.
    IImagePNT* pi = piGetImagePicto(IMG_FLECHE);
    int nL = 11, nH = 9;
    if (m_nTaillePicto > 0) {
        nL = nH = m_nTaillePicto;
    } else if (pi && !m_bPlanchePerso) {
        nL = pi->nGetLargeurImage() / 2;
        nH = pi->nGetHauteurImage();
    }
    const tagRECT z = _rcZonePicto(rcTitre);
    *prc = s_rcPlace(z, nConvertKVVersAPI(nL), nConvertKVVersAPI(nH), m_eHAlignTrie, m_eVAlignTrie);
    // Sort and search marks set to the same place would cover each other, so the sort mark moves
    // by one search width: leftwards when aligned right, rightwards otherwise. With a search width
    // of 11, an arrow at 89 goes to 78. The shift depends on the alignments alone, whether or not
    // a search mark is shown.
    if (m_eHAlignTrie == m_eHAlignRecherche && m_eVAlignTrie == m_eVAlignRecherche) {
        const int d = nConvertKVVersAPI(nGetLargPictoRecherche());
        const int s = m_eHAlignRecherche == 2 ? -d : d;
        prc->left += s;
        prc->right += s;
    }
}

// The label area with no regard to pictograms: frame reduction, then label margins.
// _ReductionCadrePourImage is the one that leaves room for them.
void CadreTitreColonne::GetRectLibelleTitreCol(const tagRECT& rcTitre, tagRECT* prc) {
    if (!prc) return;
    tagRECT r = rcTitre;
    CCadre::GetReductionCadre(rcTitre, &r);
    const tagRECT m = stGetMargeLibelleApi();
    *prc = tagRECT{r.left + m.left, r.top + m.top, r.right - m.right, r.bottom - m.bottom};
}

// Works out where the label may be written once the pictograms named in st have their room. The
// text must have been measured beforehand, because the result depends on whether text and
// pictograms fit side by side.
void CadreTitreColonne::_ReductionCadrePourImage(const tagRECT& rcTitre, const STPictosTitre& st, int nLargeurTexte,
                                                 int nHauteurTexte, int nLargeurImageTitre, tagRECT* prc) {
    if (!prc) return;
    tagRECT R = rcTitre;
    CCadre::GetReductionCadre(rcTitre, &R);
    const tagRECT m = stGetMargeLibelleApi();
    // Each pictogram's size (0 without its image); a custom sheet has its
    // own cells.
    struct STTaille {
        int l = 0, h = 0;
    };
    auto taille = [&](EImagePicto e) {
        STTaille t;
        IImagePNT* pi = piGetImagePicto(e);
        if (!pi) return t;
        if (m_bPlanchePerso) {
            // Cell sizes of the fixed sheet, in KV units like the other branches; the conversion
            // is done once, on return.
            t = e == IMG_TRIABLE ? STTaille{9, 8} : e == IMG_FLECHE ? STTaille{11, 9} : STTaille{11, 11};
        } else if (e == IMG_FLECHE) {
            // The bitmap holds both directions side by side and one is shown, so half its width is
            // reserved.
            t = STTaille{pi->nGetLargeurImage() / 2, pi->nGetHauteurImage()};
        } else if (e == IMG_RECHERCHE) {
            t = STTaille{nGetLargPictoRecherche(), nGetHautPictoRecherche()};
        } else {
            t = STTaille{pi->nGetLargeurImage(), pi->nGetHauteurImage()};
        }
        return STTaille{nConvertKVVersAPI(t.l), nConvertKVVersAPI(t.h)};
    };
    struct STPicto {
        bool bMontre;
        STTaille t;
        EHAlign eH;
        EVAlign eV;
    };
    // A pictogram that is not shown is not asked for, so its image is not loaded on its account
    // and its size stays zero.
    const STPicto apicto[] = {
        {st.bTriable, st.bTriable ? taille(IMG_TRIABLE) : STTaille{}, m_eHAlignTriable, m_eVAlignTriable},
        {st.bTrie, st.bTrie ? taille(IMG_FLECHE) : STTaille{}, m_eHAlignTrie, m_eVAlignTrie},
        {st.bRecherche, st.bRecherche ? taille(IMG_RECHERCHE) : STTaille{}, m_eHAlignRecherche, m_eVAlignRecherche},
    };
    int nGauche = 0, nDroite = 0, nHaut = 0, nBas = 0;
    for (const STPicto& p : apicto) {
        // Only right-aligned pictograms count on the right. Centred ones are added to the left
        // total.
        if (!p.bMontre) continue;
        (p.eH == HALIGN_DROITE ? nDroite : nGauche) += p.t.l;
    }
    tagRECT z;
    // In this case no room is set aside: the label gets the whole frame less its margins and may
    // lie under the pictograms.
    if (bToutImageMemeTaille()) {
        z = tagRECT{R.left + m.left, R.top + m.top, R.right - m.right, R.bottom - m.bottom};
    } else {
        // How much is lacking in width, negative or zero when everything fits. Pictograms of 11 on
        // each side and a text of 80 in a frame of 100 lack 2. The label margins are not counted.
        const int nDebord = nGauche + nLargeurTexte + nDroite - (R.right - R.left);
        const EHAlign eAlign = clGetLibelle().eGetHAlign();
        if (eAlign == HALIGN_CENTRE) {
            // A centred label that does not fit gives up its left reserve bit by bit: 11 reserved
            // and 2 lacking leaves 9, and 15 lacking leaves 0. The right reserve is kept whole.
            const int nG = std::max(0, nGauche - std::max(0, nDebord));
            z = tagRECT{R.left + nG + m.left, R.top + m.top, R.right - nDroite - m.right, R.bottom - m.bottom};
        } else if (nDebord <= 0) {
            // When everything fits, only the side the text leans against is reserved; the text
            // does not reach the pictograms on the other side.
            z = eAlign == HALIGN_DROITE
                    ? tagRECT{R.left + m.left, R.top + m.top, R.right - nDroite - m.right, R.bottom - m.bottom}
                    : tagRECT{R.left + nGauche + m.left, R.top + m.top, R.right - m.right, R.bottom - m.bottom};
        } else {
            // Too narrow: both sides are reserved and the label margins are given up to gain a
            // little width.
            z = tagRECT{R.left + nGauche, R.top, R.right - nDroite, R.bottom};
        }
        // Centred pictograms above or below the label.
        for (const STPicto& p : apicto) {
            if (!p.bMontre || p.eH != HALIGN_CENTRE) continue;
            // The tallest pictogram counts, not the sum, as those sharing an edge take the same
            // band.
            if (p.eV == 0) nHaut = std::max(nHaut, p.t.h);
            if (p.eV == 2) nBas = std::max(nBas, p.t.h);
        }
        // The height is cut only when the text cannot stay clear of the pictograms by itself. In a
        // frame 30 high with a pictogram of 11 on top, a text of 19 moves the top down by 11,
        // while a text of 12 keeps the full height.
        if (nHauteurTexte >= (R.bottom - R.top) - nHaut - nBas) {
            z.top += nHaut;
            z.bottom -= nBas;
        }
    }
    // Room for the title's own image and a gap of 2. DrawTitreCol steps back by the same amount to
    // place that image, so the two must change together.
    if (nLargeurImageTitre > 0) z.left += nLargeurImageTitre + nConvertKVVersAPI(2);
    *prc = z;
}

// Draws the frame with an empty text, then the context menu pictogram over it. The last two
// parameters are not used.
void CadreTitreColonne::DrawPictoMenuCtx(CInfoDessin& clInfo, int, void*) {
    Draw(clInfo, L"", 0);
    IImagePNT* pi = piGetImagePicto(IMG_MENU_CTX);
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!pi || !piPeintre) return;
    const int nL = pi->nGetLargeurImage(), nH = pi->nGetHauteurImage();
    const wchar_t* pszFormat = pi->pszGetFormat();
    const bool bSVG = pszFormat && std::wcscmp(pszFormat, L"SVG") == 0;
    tagRECT rcSource{0, 0, nL, nH};
    // The result can be ignored: on failure the rectangle is not written, and the source stays the
    // whole image.
    if (m_bPlanchePerso) (void)bGetRectSourcePicto(PICTO_MENU_CTX, 0, nL, nH, bSVG, &rcSource);
    const tagRECT& rcCadre = stGetRect();
    tagRECT rc = rcCadre;
    CCadre::GetReductionCadre(rcCadre, &rc);
    CStyleImage clStyle;
    const int nLs = rcSource.right - rcSource.left, nHs = rcSource.bottom - rcSource.top;
    // Checks whether the conversion changes anything. If not, the destination stays the whole
    // inner frame instead of a centred box.
    if (nConvertKVVersAPI(100) != 100) {
        // Large fonts or zoom: the source size converted, centred.
        const int l = nConvertKVVersAPI(nLs), h = nConvertKVVersAPI(nHs);
        const int x = rc.left + (rc.right - rc.left - l) / 2, y = rc.top + (rc.bottom - rc.top - h) / 2;
        rc = tagRECT{x, y, x + l, y + h};
        clStyle.SetMode(static_cast<eIMG_MODE>(0x200003));
    } else {
        clStyle.SetMode(static_cast<eIMG_MODE>(2));
    }
    tagPOINT pt{rc.left, rc.top};
    // Only the origin moves; the width and height below still come from rc.
    clInfo.AppliqueOffset(&pt);
    piPeintre->DessineImagePartie(pi, &clStyle, CRectangle2D(tagPOINT{rcSource.left, rcSource.top}, nLs, nHs),
                                  CRectangle2D(pt, rc.right - rc.left, rc.bottom - rc.top));
}

namespace kvstyletable {
// Draws a source rectangle of an image stretched over a destination
// (drawing-context coordinates before the offset).
void DessinePartie(CInfoDessin& clInfo, IImagePNT* pi, const tagRECT& rcSource, const tagRECT& rcDest) {
    // The painter is borrowed, so it is not released. A null image or an empty destination draws
    // nothing, which lets callers pass on whatever image they obtained.
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!pi || !piPeintre || rcDest.right <= rcDest.left || rcDest.bottom <= rcDest.top) return;
    CStyleImage clStyle;
    clStyle.SetMode(IMG_MODE_ETIRE);
    tagPOINT pt{rcDest.left, rcDest.top};
    clInfo.AppliqueOffset(&pt);
    piPeintre->DessineImagePartie(
        pi, &clStyle,
        CRectangle2D(tagPOINT{rcSource.left, rcSource.top}, rcSource.right - rcSource.left, rcSource.bottom - rcSource.top),
        CRectangle2D(pt, rcDest.right - rcDest.left, rcDest.bottom - rcDest.top));
}
}  // namespace kvstyletable

// Draws a whole column title in layers: frame, label, title image, then pictograms. The label's
// place is computed from the pictograms that will be shown, so the flags in st and the drawing
// conditions further down belong together.
void CadreTitreColonne::DrawTitreCol(CInfoDessin& clInfo, const wchar_t* pszTexte, IImagePNT* piImageTitre,
                                     bool bTrie, bool bCroissant, bool bGrise, bool bTriableMontre, int nEtatRecherche,
                                     CCouleur clTitre) {
    const wchar_t* psz = pszTexte ? pszTexte : L"";
    const tagRECT rcTitre = stGetRect();
    // A column title colour for this title only.
    CLibelle& clLib = clGetLibelle();
    // Kept for the last line of the method, which puts it back. A return added in between would
    // leave this title's colour on the titles drawn after it.
    const CCouleur clAvant = clLib.clGetCouleur();
    // This value means that no colour was given, and the label then keeps its own.
    const bool bCouleur = clTitre.nGetValeur() != 0xFF000001u;
    if (bCouleur) clLib.SetCouleur(clTitre);
    // The frame without its text; the label goes where the pictograms
    // leave room.
    Draw(clInfo, L"", bGrise ? 1 : 0);
    // A sorted column shows its arrow instead of the sortable mark, so the two are not drawn
    // together.
    IImagePNT* piTriable = bTriableMontre && !bTrie ? piGetImagePicto(IMG_TRIABLE) : nullptr;
    STPictosTitre st;
    st.bTriable = piTriable != nullptr;
    st.bTrie = bTrie;
    st.bRecherche = nEtatRecherche != 0;
    // The frame was just drawn with an empty text, so the label is brought up to date with psz
    // before its measured width and height are read.
    _vUpdateParamLibelleBeforeDraw(clInfo, psz);
    const int nLargeurImage = piImageTitre ? piImageTitre->nGetLargeurImage() : 0;
    tagRECT rcLib{};
    _ReductionCadrePourImage(rcTitre, st, nGetLargeurTexteMesuree(), nGetHauteurTexte(), nLargeurImage, &rcLib);
    if (*psz) clLib.DrawInternalPeintre(clInfo, psz, &rcLib, bGrise ? 1 : 0);
    if (piImageTitre && nLargeurImage > 0) {
        // Left of the label, kept inside the frame, centred vertically.
        const int l = nLargeurImage, h = piImageTitre->nGetHauteurImage();
        // Undoes the shift made for the image. At 100 %, an image 16 wide pushes the label from 12
        // to 30, and 30 - 16 - 2 puts the image back at 12. The maximum keeps it from starting
        // left of the title.
        const int x = std::max<int>(rcTitre.left, rcLib.left - l - nConvertKVVersAPI(2));
        // An image taller than the label area starts at its top instead of above it.
        const int y = rcLib.top + std::max(0, (rcLib.bottom - rcLib.top - h) / 2);
        kvstyletable::DessinePartie(clInfo, piImageTitre, tagRECT{0, 0, l, h}, tagRECT{x, y, x + l, y + h});
    }
    // The pictograms.
    const auto source = [&](EImagePicto eImg, EPicto e, int nEtat, int nEtats, tagRECT* pr) {
        IImagePNT* pi = piGetImagePicto(eImg);
        if (!pi) return static_cast<IImagePNT*>(nullptr);
        const int nL = pi->nGetLargeurImage(), nH = pi->nGetHauteurImage();
        const wchar_t* pszFormat = pi->pszGetFormat();
        const bool bSVG = pszFormat && std::wcscmp(pszFormat, L"SVG") == 0;
        if (!bGetRectSourcePicto(e, nEtat, nL, nH, bSVG, pr)) {
            // An image that is not a custom sheet is cut into nEtats equal columns. With a width
            // of 33 and three states, state 2 covers 11 to 22. A state out of range takes the
            // nearest one.
            const int w = nL / std::max(1, nEtats), i = std::clamp(nEtat, 1, nEtats) - 1;
            *pr = tagRECT{i * w, 0, i * w + w, nH};
        }
        return pi;
    };
    const tagRECT z = _rcZonePicto(rcTitre);
    tagRECT rcS{}, rcD{};
    if (piTriable) {
        // piTriable came from the same slot, so pi is not null here and can be measured.
        IImagePNT* pi = source(IMG_TRIABLE, PICTO_TRIABLE, 1, 1, &rcS);
        const int l = m_bPlanchePerso ? 9 : pi->nGetLargeurImage(), h = m_bPlanchePerso ? 8 : pi->nGetHauteurImage();
        rcD = s_rcPlace(z, nConvertKVVersAPI(l), nConvertKVVersAPI(h), m_eHAlignTriable, m_eVAlignTriable);
        // The same shift as for the sort arrow in GetRectIndicateurTri, so that the sortable mark
        // and the arrow keep clear of the search mark in the same way.
        if (m_eHAlignTriable == m_eHAlignRecherche && m_eVAlignTriable == m_eVAlignRecherche) {
            const int d = nConvertKVVersAPI(nGetLargPictoRecherche());
            const int s = m_eHAlignRecherche == 2 ? -d : d;
            rcD.left += s, rcD.right += s;
        }
        kvstyletable::DessinePartie(clInfo, pi, rcS, rcD);
    }
    // A greyed title shows no search mark, although st.bRecherche has already reserved its room;
    // the label therefore does not move when the title is greyed.
    if (nEtatRecherche != 0 && !bGrise) {
        // States 17 to 19 ask for the filter pictogram, and the two low bits give its state: 17 &
        // 3 = 1, 18 & 3 = 2, 19 & 3 = 3. Other nonzero states use the search image.
        const bool bFiltre = nEtatRecherche >= 17 && nEtatRecherche <= 19;
        IImagePNT* pi = bFiltre ? source(IMG_FILTRE, PICTO_FILTRE, nEtatRecherche & 3, 3, &rcS)
                                : source(IMG_RECHERCHE, PICTO_RECHERCHE, nEtatRecherche, 3, &rcS);
        GetRectIndicateurRecherche(rcTitre, &rcD);
        kvstyletable::DessinePartie(clInfo, pi, rcS, rcD);
    }
    if (bTrie) {
        IImagePNT* pi = source(IMG_FLECHE, bCroissant ? PICTO_FLECHE1 : PICTO_FLECHE2, bCroissant ? 1 : 2, 2, &rcS);
        // In the built-in bitmap the left half is the ascending arrow and the right half the
        // descending one: with a width of 22, 0 to 11 and 11 to 22. A custom sheet keeps the cell
        // found by source.
        if (pi && !m_bPlanchePerso) {
            const int w = pi->nGetLargeurImage() / 2;
            rcS = bCroissant ? tagRECT{0, 0, w, pi->nGetHauteurImage()} : tagRECT{w, 0, 2 * w, pi->nGetHauteurImage()};
        }
        GetRectIndicateurTri(rcTitre, &rcD);
        kvstyletable::DessinePartie(clInfo, pi, rcS, rcD);
    }
    if (bCouleur) clLib.SetCouleur(clAvant);
}

// Three colour values count as no title background. The method then returns false and leaves *pcl
// untouched; pcl may also be null when only the answer matters.
bool CadreTitreColonne::_vbDessinFond1coulSur9mage(CCouleur* pcl) {
    const uint32_t n = m_clCouleurFondTitre.nGetValeur();
    if (n == 0xFFFFFFFFu || n == 0xFF000000u || n == 0xFBADC0DEu) return false;
    if (pcl) *pcl = m_clCouleurFondTitre;
    return true;
}

// Decides whether a sheet has an accepted size and whether it holds a filter row, without touching
// any frame. With a common size of 16 a bitmap must be exactly 80 by 96; an SVG only needs the
// ratio of 5 to 6, such as 50 by 60. The products are made in 64 bits so that large sizes cannot
// overflow.
CadreTitreColonne::STPlanchePicto CadreTitreColonne::s_stVerifiePlanche(int nLargeur, int nHauteur,
                                                                         int nTailleUnique, bool bSVG) {
    STPlanchePicto st;
    if (nLargeur <= 0 || nHauteur <= 0) return st;
    if (nTailleUnique > 0) {
        // Every row n high, the filter row among them.
        st.bValide = bSVG ? int64_t(nLargeur) * 6 == int64_t(nHauteur) * 5
                          : int64_t(nLargeur) == 5 * int64_t(nTailleUnique) && int64_t(nHauteur) == 6 * int64_t(nTailleUnique);
    } else if (bSVG) {
        st.bValide = int64_t(nLargeur) * 6 == int64_t(nHauteur) * 5;
    } else {
        // Without a common size a bitmap must be 33 wide. A height of 42 is a sheet without the
        // filter row and 53 one with it, so the filter flag is set here and not by the shared line
        // below.
        st.bValide = nLargeur == 33 && (nHauteur == 42 || nHauteur == 53);
        st.bAvecFiltre = st.bValide && nHauteur == 53;
        return st;
    }
    st.bAvecFiltre = st.bValide;
    return st;
}

// Sets both sheet flags from the result, so an earlier accepted sheet is forgotten when a new one
// is refused. The warning needs both the hook and an attached user; the refusal itself does not
// depend on them.
bool CadreTitreColonne::bAppliquePlanchePicto(int nLargeur, int nHauteur, bool bSVG) {
    const STPlanchePicto st = s_stVerifiePlanche(nLargeur, nHauteur, m_nTaillePicto, bSVG);
    m_bPlanchePerso = st.bValide ? 1 : 0;
    m_bPlancheAvecFiltre = st.bAvecFiltre ? 1 : 0;
    if (!st.bValide) {
        const STCrochetsUtilisateur* pst = s_pstGetCrochetsUtilisateur();
        if (pst && pst->pfnLeveWarning && pclGetUser())
            pst->pfnLeveWarning(pclGetUser(), nWARNING_PLANCHE_PICTO, pszGetImagePictoTitre());
    }
    return st.bValide;
}

// Both arrows map to one resource because a single bitmap holds the two directions. A value
// outside the enumeration gives 0.
int CadreTitreColonne::s_nResourcePicto(EPicto e) {
    switch (e) {
    case PICTO_TRIABLE: return nRES_TRIABLE;
    case PICTO_FLECHE1:
    case PICTO_FLECHE2: return nRES_FLECHE_TRI;
    case PICTO_RECHERCHE: return nRES_RECHERCHE;
    case PICTO_MENU_CTX: return nRES_MENU_CTX;
    case PICTO_FILTRE: return nRES_FILTRE;
    }
    return 0;
}

bool CadreTitreColonne::bGetRectSourcePicto(EPicto e, int nEtat, int nLargeurPlanche, int nHauteurPlanche,
                                            bool bSVG, tagRECT* pr) const {
    // False means that the image is not a custom sheet or has no such row; pr is then left as it
    // was and the caller cuts the image its own way.
    if (!pr || !m_bPlanchePerso) return false;
    if (e == PICTO_FILTRE && !m_bPlancheAvecFiltre) return false;
    // Only search and filter have three states, laid out in columns. State 0 takes the first
    // column and states above 3 take the last.
    const int nCol = (e == PICTO_RECHERCHE || e == PICTO_FILTRE) ? std::clamp(nEtat, 1, 3) - 1 : 0;
    if (m_nTaillePicto > 0 || bSVG) {
        // Rows of equal height: sortable, first arrow, second arrow, search,
        // context menu, filter; cells a third of the width (a common size:
        // n wide).
        const int nW = m_nTaillePicto > 0 ? nLargeurPlanche / 5 : nLargeurPlanche / 3;
        const int nH = m_nTaillePicto > 0 ? nHauteurPlanche / 6 : nHauteurPlanche / 5;
        // The enumeration value is the row number, so the order of EPicto must follow the rows of
        // the sheet.
        const int nLigne = static_cast<int>(e);
        *pr = tagRECT{nCol * nW, nLigne * nH, nCol * nW + nW, nLigne * nH + nH};
        return true;
    }
    // Fixed layout of the sheets 33 wide. Search in state 3 has column 2 and so covers 22 to 33
    // across and 17 to 28 down.
    switch (e) {
    case PICTO_TRIABLE: *pr = tagRECT{0, 0, 9, 8}; break;
    case PICTO_FLECHE1: *pr = tagRECT{0, 8, 11, 16}; break;
    case PICTO_FLECHE2: *pr = tagRECT{11, 8, 22, 16}; break;
    case PICTO_RECHERCHE: *pr = tagRECT{nCol * 11, 17, nCol * 11 + 11, 28}; break;
    case PICTO_MENU_CTX: *pr = tagRECT{0, 28, 11, 42}; break;
    case PICTO_FILTRE: *pr = tagRECT{nCol * 11, 42, nCol * 11 + 11, 53}; break;
    }
    return true;
}

// Writes the pictogram settings that the plain frame record does not hold. The image name is not
// among them: the table's record writes it separately.
void CadreTitreColonne::SerialiseInfoSuppl14(CKVBuffer& clBuffer) const {
    clBuffer << nVERSION_SUPPL;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    // Holds the place of the size, which is known only once the fields have been written.
    clBuffer << uint32_t(0);
    // Three vertical alignments, then three horizontal ones, each in the order search, sortable,
    // sorted. The reader takes them back by position into an[0] to an[5].
    clBuffer << static_cast<int32_t>(m_eVAlignRecherche) << static_cast<int32_t>(m_eVAlignTriable)
             << static_cast<int32_t>(m_eVAlignTrie);
    clBuffer << static_cast<int32_t>(m_eHAlignRecherche) << static_cast<int32_t>(m_eHAlignTriable)
             << static_cast<int32_t>(m_eHAlignTrie);
    clBuffer << static_cast<int32_t>(m_bAlignEditeur);
    CCadre::sSauveMarge(clBuffer, m_rMargePicto);
    clBuffer << m_nTaillePicto;
    // The size runs from its own word to the end of the record, so it includes those four bytes.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

// Reads into local variables and changes the frame only after the size check, so a refused record
// does not leave it half updated.
void CadreTitreColonne::DeserialiseInfoSuppl14(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    const int32_t nVersion = kvstyletable::nLitEntier(clBuffer, nDebut);
    if (nVersion < nVERSION_SUPPL_MIN_LU) {
        // The position goes to the end of the buffer before the exception, so that code catching
        // it does not go on reading in the middle of this record.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    }
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    // A size that runs past the buffer is refused before any field is
    // taken from it.
    if (nTaille != 0 && (nTaille < 4 || nTaille > clBuffer.nGetSize() - nDebutTaille))
        kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    // A newer record without a size cannot be skipped safely.
    if (nVersion > nVERSION_SUPPL && nTaille == 0) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    }
    int32_t an[7];
    for (int32_t& n : an) n = kvstyletable::nLitEntier(clBuffer, nDebut);
    tagRECT rMarge{0, 0, 0, 0};
    int32_t nTaillePicto = 0;
    // Older records stop earlier: before 14023 the margins stay zero, and before 14024 there is no
    // common size.
    if (nVersion >= 14023) CCadre::sChargeMarge(clBuffer, rMarge);
    if (nVersion >= 14024) nTaillePicto = kvstyletable::nLitEntier(clBuffer, nDebut);
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    m_eVAlignRecherche = static_cast<EVAlign>(an[0]);
    m_eVAlignTriable = static_cast<EVAlign>(an[1]);
    m_eVAlignTrie = static_cast<EVAlign>(an[2]);
    m_eHAlignRecherche = static_cast<EHAlign>(an[3]);
    m_eHAlignTriable = static_cast<EHAlign>(an[4]);
    m_eHAlignTrie = static_cast<EHAlign>(an[5]);
    m_bAlignEditeur = an[6] ? 1 : 0;
    m_rMargePicto = rMarge;
    // A negative size would make no sense as a cell; it becomes 0, which means no common size.
    m_nTaillePicto = nTaillePicto < 0 ? 0 : nTaillePicto;
    // Applied after each successful read, whatever background the label had, so that the frame
    // shows behind the title text.
    clGetLibelle().SetCouleurFond(CCouleur::Transparent);
}

// ---------------------------------------------------------------------------
// Life

void CStyleTable::s_SetCrochetsTable(const STCrochetsTable* pst) { kvstyletable::g_pstCrochetsTable = pst; }

const CStyleTable::STCrochetsTable* CStyleTable::s_pstGetCrochetsTable() { return kvstyletable::g_pstCrochetsTable; }

CStyleTable::CStyleTable(IContextePolice* piContexte)
    : CStyleListe(piContexte),
      m_clLibellePair(piContexte),
      m_clLibelleImpair(piContexte),
      m_clCadreTitreColonne(piContexte),
      m_clCadreBoutonFAG(static_cast<STYLE_CADRE>(6), 0),
      m_clStyleColJauge(piContexte),
      m_clStyleColInterrupteur(piContexte),
      m_clStyleDefautRupture(piContexte),
      m_clCadreBtnDD(static_cast<STYLE_CADRE>(14), 0) {
    // Even and odd rows share the same text settings and differ only in the background given
    // below.
    for (CLibelle* pcl : {&m_clLibellePair, &m_clLibelleImpair}) {
        pcl->SetRetourALaLigne(false);
        pcl->SetGereEtCommercial(false);
    }
    m_clLibellePair.SetCouleurFond(CCouleur::Blanc);
    m_clLibelleImpair.SetCouleurFond(CCouleur::JauneBulle);

    m_clCadreTitreColonne.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreTitreColonne.SetCouleurFond(CCouleur::Sys3DBouton);
    m_clCadreTitreColonne.SetPosLibelle(POSLIB_INTERIEUR);
    m_clCadreTitreColonne.SetAlignLibelle(VALIGN_CENTRE, HALIGN_CENTRE);
    // Off for a new table; operator>> sets it to true once a record has been read.
    m_clCadreTitreColonne.clGetLibelle().SetGereEtCommercial(false);

    m_clCadreBoutonFAG.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreBoutonFAG.SetCouleurFond(CCouleur::Sys3DBouton);

    m_clStyleDefautRupture.SetStyle(CADRE_FOND);
    m_clStyleDefautRupture.SetCouleurFond(CCouleur::Sys3DClair);

    m_clCadreBtnDD.SetStyle(static_cast<STYLE_CADRE>(14));
    m_clCadreBtnDD.SetCouleurFond(CCouleur::Sys3DBouton);
    m_clCadreBtnDD.SetCouleur(CCouleur::Sys3DBouton);

    // The list style's parts as a table draws them.
    m_clCadreLibelle.SetStyle(static_cast<STYLE_CADRE>(6));
    m_clCadreLibelle.SetPosLibelle(POSLIB_INTERIEUR);
    m_clLigne.SetHauteurLigne(18);
    clGetLibelleLigneSelect().SetRetourALaLigne(false);
    clGetLibelleLigneSelect().SetGereEtCommercial(false);
}

CStyleTable::~CStyleTable() {
    // The aggregate is a CIStyleTable: destroyed through its own interface
    // before the base's destructor looks for one.
    if (auto* pi = static_cast<IStyleTable*>(pGetAgregat())) {
        // Cleared before the destruction, so that the base destructor finds no aggregate and does
        // not destroy it a second time.
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

// Creates the aggregate at most once. It is stored as an IStyleTable pointer, and the destructor
// casts back to that same type; the two casts must stay in step.
void CStyleTable::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<IStyleTable*>(new CIStyleTable(this)));
}

// ---------------------------------------------------------------------------
// Binding and visits

void CStyleTable::Init(CFenCommun* pclChamp) {
    // The column styles are complete styles of their own and need the field too. A nested style
    // added later must be bound here and released in vLibereChamp.
    CStyleListe::Init(pclChamp);
    m_clStyleColJauge.Init(pclChamp);
    m_clStyleColInterrupteur.Init(pclChamp);
}

void CStyleTable::vLibereChamp() {
    CStyleListe::vLibereChamp();
    m_clStyleColJauge.vLibereChamp();
    m_clStyleColInterrupteur.vLibereChamp();
}

// Frames are visited directly, nested styles through their own visit so that their inner frames
// are reached. A frame left out here is missed by whatever the visitor does.
void CStyleTable::vVisiteToutCadre(IVisiteurCadre* piVisiteur) {
    if (!piVisiteur) return;
    CStyleListe::vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clCadreTitreColonne);
    piVisiteur->vVisiteCadre(&m_clCadreBoutonFAG);
    m_clStyleColJauge.vVisiteToutCadre(piVisiteur);
    m_clStyleColInterrupteur.vVisiteToutCadre(piVisiteur);
    piVisiteur->vVisiteCadre(&m_clStyleDefautRupture);
    piVisiteur->vVisiteCadre(&m_clCadreBtnDD);
}

void CStyleTable::vRechargeImageStyle() {
    m_clCadreTitreColonne.ReChargeImages();
    CStyleListe::vRechargeImageStyle();
}

// The two row labels belong to no frame, so a visit of the frames does not reach them.
void CStyleTable::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    CStyleListe::_vVisiteLibelleHorsCadre(piVisiteur);
    piVisiteur->vVisiteLibelle(&m_clLibellePair);
    piVisiteur->vVisiteLibelle(&m_clLibelleImpair);
}

// Takes KV units and stores API units. Both row labels get the same indentation, which is why the
// getter can read just one of them.
void CStyleTable::SetRetraitGauche(int v) {
    CStyleListe::SetRetraitGauche(v);
    const int nApi = nConvertKVVersAPI(v);
    m_clLibelleImpair.SetIndentation(nApi);
    m_clLibellePair.SetIndentation(nApi);
}

// Converts back from the stored API value, so rounding may return a slightly different number from
// the one set.
int CStyleTable::nGetRetraitGauche() { return nConvertAPIVersKV(m_clLibelleImpair.nGetIndentation()); }

// Bit 0 says that the caller counts the object itself. It is passed to the base because
// sizeof(CStyleTable) already contains the base part, which would otherwise be counted twice.
int CStyleTable::vnGetTailleStylePourDump(unsigned nFlags) {
    int n = CStyleListe::vnGetTailleStylePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(CStyleTable));
    return n;
}

// ---------------------------------------------------------------------------
// Colours, options, pictures

void CStyleTable::SetCouleurLigneTexte(CCouleur clPair, CCouleur clImpair) {
    m_clLibellePair.SetCouleur(clPair);
    m_clLibelleImpair.SetCouleur(clImpair);
}

// Either pointer may be null when the caller wants only one colour.
void CStyleTable::GetCouleurLigneTexte(CCouleur* pclPair, CCouleur* pclImpair) const {
    if (pclPair) *pclPair = m_clLibellePair.clGetCouleur();
    if (pclImpair) *pclImpair = m_clLibelleImpair.clGetCouleur();
}

void CStyleTable::SetCouleurLigneFond(CCouleur clPair, CCouleur clImpair) {
    m_clLibellePair.SetCouleurFond(clPair);
    m_clLibelleImpair.SetCouleurFond(clImpair);
}

void CStyleTable::GetCouleurLigneFond(CCouleur* pclPair, CCouleur* pclImpair) const {
    if (pclPair) *pclPair = m_clLibellePair.clGetCouleurFond();
    if (pclImpair) *pclImpair = m_clLibelleImpair.clGetCouleurFond();
}

void CStyleTable::GetCouleurSepararteur(CCouleur* pcl1, CCouleur* pcl2) const {
    if (pcl1) *pcl1 = m_clSeparateur1;
    if (pcl2) *pcl2 = m_clSeparateur2;
}

void CStyleTable::SetOption(int a, int b, int c, int d, int e, int f) {
    const int an[6] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i) m_anOption[i] = an[i];
    // The height itself does not change, so it is passed as both the old and the new value. The
    // signal comes after the options are stored, so that whoever receives it sees the new ones.
    const int nHauteur = nConvertKVVersAPI(nConvertKVKMVersKV(m_clLigne.nGetHauteurLigne()));
    _SignaleChangeHauteurLigne(nHauteur, nHauteur);
}

void CStyleTable::GetOption(int* pa, int* pb, int* pc, int* pd, int* pe, int* pf) const {
    int* const ap[6] = {pa, pb, pc, pd, pe, pf};
    for (int i = 0; i < 6; ++i)
        if (ap[i]) *ap[i] = m_anOption[i];
}

void CStyleTable::SetImageFondLigne(const wchar_t* psz) {
    // Giving a picture, even an empty name, turns the row background into a nine-image frame. Its
    // style is not put back when the name is cleared.
    if (m_clCadreFondLigne.eGetStyle() != CADRE_9IMAGES) m_clCadreFondLigne.SetStyle(CADRE_9IMAGES);
    m_clCadreFondLigne.SetImage(psz ? psz : L"");
}

// A name is reported only while the frame is in the nine-image style; in another style the answer
// is an empty text.
const wchar_t* CStyleTable::pszGetImageFondLigne() const {
    return m_clCadreFondLigne.eGetStyle() == CADRE_9IMAGES ? m_clCadreFondLigne.pszGetImage() : L"";
}

void CStyleTable::SetMargeColonne(int l, int t, int r, int b) {
    // The order of this array is also the order in the record: operator<< writes it as it stands
    // and operator>> passes the four values back here.
    m_anMargeColonne[0] = l;
    m_anMargeColonne[1] = t;
    m_anMargeColonne[2] = r;
    m_anMargeColonne[3] = b;
}

// Gives the title frame with a reference that the caller must release. Normally this is the member
// itself; during an external traversal it is a separate copy, so changes the caller makes to it do
// not reach the table's own frame.
ICadreLibelle* CStyleTable::PIGetCadreTitreColonne() {
    CFenCommun* pclChamp = pclGetChamp();
    const STCrochetsTable* pst = kvstyletable::g_pstCrochetsTable;
    // Starting values that mean no traversal: a hook that returns true without filling them in
    // still leads to the ordinary frame.
    int64_t nPosition = -1;
    uint64_t nMot = 1;
    const bool bParcourtExterne = pclChamp && pst && pst->pfnEtatParcourtExterne &&
                                  pst->pfnEtatParcourtExterne(pclChamp, &nPosition, &nMot) && nPosition != -1 &&
                                  nMot == 0;
    if (!bParcourtExterne) return static_cast<ICadreLibelle*>(m_clCadreTitreColonne.pIQueryInterface());

    // pst is known to be set here, since bParcourtExterne is true only with the hooks present.
    // Without a current style this one takes its place.
    CStyleTable* pclCourant = pst->pfnStyleCourant ? pst->pfnStyleCourant(pclChamp) : nullptr;
    if (!pclCourant) pclCourant = this;
    const CCadre::STCrochetsUtilisateur* pstCadre = CCadre::s_pstGetCrochetsUtilisateur();
    IContextePolice* piContexte =
        pstCadre && pstCadre->pfnContextePolice ? pstCadre->pfnContextePolice(pclChamp) : nullptr;

    auto* pclCopie = new kvstyletable::CCadreTitreColonneAlloue(piContexte);
    // The settings come from this style, while only the background, computed below, comes from the
    // current one.
    pclCopie->CopieFromTitre(m_clCadreTitreColonne);
    const CadreTitreColonne& clTitre = pclCourant->m_clCadreTitreColonne;
    CCouleur clFond = clTitre.clGetCouleurFond();
    // A nine-image frame shows its picture and not its background colour, so the colour of the
    // central pixel stands in for it. Without loaded images the plain background colour is kept.
    if (clTitre.eGetStyle() == CADRE_9IMAGES && clTitre.pclGet9Images())
        clTitre.pclGet9Images()->nGetCouleurPixelCentral(0, &clFond);
    pclCopie->clGetLibelle().SetCouleurFond(clFond);
    // The interface is taken before the release below. In the reverse order the count would fall
    // to zero and destroy the copy.
    auto* pi = static_cast<ICadreLibelle*>(pclCopie->pIQueryInterface());
    // The caller holds the only reference left.
    pclCopie->nRelease();
    return pi;
}

// ---------------------------------------------------------------------------
// Aggregate

ICadre* CIStyleTable::PIGetCadreInterne() {
    // The reference added by pIQueryInterface is passed on, so the caller must release it, unlike
    // with the piGet methods built on piEmprunte.
    return static_cast<ICadre*>(m_pclObjet->clGetCadreInterne().pIQueryInterface());
}

IStyle* CIStyleTable::PIGetStyleAscenseur() {
    return static_cast<IStyle*>(m_pclObjet->clGetStyleAscenseur().pIQueryInterface());
}

namespace kvstyletable {
// A member's interface without the reference pIQueryInterface adds (a
// member's release never destroys it).
template <class I, class O>
I* piEmprunte(O& cl) {
    auto* pi = static_cast<I*>(cl.pIQueryInterface());
    // Takes back the reference just added. The pointer is thus only lent: it is good for as long
    // as the style holding the member lives, and the caller must not release it.
    cl.nRelease();
    return pi;
}
}  // namespace kvstyletable

ICadre* CIStyleTable::piGetBandeauSelection() { return kvstyletable::piEmprunte<ICadre>(m_pclObjet->clGetBandeauSelection()); }

ICadre* CIStyleTable::piGetBandeauSurvol() { return kvstyletable::piEmprunte<ICadre>(m_pclObjet->clGetBandeauSurvol()); }

ICadre* CIStyleTable::piGetCadeImageFondLigne() { return kvstyletable::piEmprunte<ICadre>(m_pclObjet->clGetCadreFondLigne()); }

IStyle* CIStyleTable::piGetStyleColJauge() { return kvstyletable::piEmprunte<IStyle>(m_pclObjet->clGetStyleColJauge()); }

IStyle* CIStyleTable::piGetStyleColInterrupteur() {
    return kvstyletable::piEmprunte<IStyle>(m_pclObjet->clGetStyleColInterrupteur());
}

ICadreLibelle* CIStyleTable::piGetStyleDefautRupture() {
    return kvstyletable::piEmprunte<ICadreLibelle>(m_pclObjet->clGetStyleDefautRupture());
}

// ---------------------------------------------------------------------------
// The record

void CStyleTable::Serialize(CKVBuffer& clBuffer) const { clBuffer << *this; }

void CStyleTable::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

namespace kvstyletable {
// A nested style record preceded by its size word (from that word to the
// end of the record).
template <class S>
void EcritStyleTaille(CKVBuffer& clBuffer, const S& clStyle) {
    // The position is noted before the placeholder, so the size counts its own word: a style of
    // 100 bytes is written with the size 104.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clStyle.Serialize(clBuffer);
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
}

template <class S>
void LitStyleTaille(CKVBuffer& clBuffer, size_t nDebut, S& clStyle) {
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    LitImbrique(clBuffer, [&] { clStyle.DeSerialize(clBuffer); });
    // Run after the style has read itself, comparing from the same starting point as the writer,
    // so a size that does not match is noticed here and not in a later field.
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
}
}  // namespace kvstyletable

// Writes the current layout only. The fields have no tags, so operator>> must read them in exactly
// this order; a new field goes at the end, under a new version number.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleTable& s) {
    clBuffer << CStyleTable::nVERSION;
    clBuffer << static_cast<const CStyleListe&>(s);
    clBuffer << s.m_clLibellePair << s.m_clLibelleImpair;
    // The separators sit between the options in the record. Grouping the options together would
    // break the format.
    clBuffer << s.m_anOption[0] << s.m_anOption[1] << s.m_clSeparateur1 << s.m_anOption[2] << s.m_clSeparateur2
             << s.m_anOption[3] << s.m_anOption[4];
    // Only the frame and label part goes here. The pictogram name and the other title settings are
    // written further down, where versions 609 and 617 added them.
    clBuffer << static_cast<const CCadreLibelle&>(s.m_clCadreTitreColonne);
    clBuffer << s.m_anOption[5] << s.m_nValeurStockee << s.m_sTexteStocke << s.m_bDessineLigneVide;
    clBuffer << s.m_clCadreBoutonFAG << s.m_nHauteurTitre1Ligne;
    // Start of the sized part, which runs to the end of the record; what comes before it is not
    // counted.
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << s.m_nLargeurAscenseur;
    clBuffer << s.m_clBandeauSelection << s.m_clBandeauSurvol;
    clBuffer << CTString(s.m_clCadreTitreColonne.pszGetImagePictoTitre());
    // Written in KV units, as SetRetraitGauche expects on reading. The cast is needed because the
    // getter is not const.
    clBuffer << static_cast<int32_t>(const_cast<CStyleTable&>(s).nGetRetraitGauche());
    kvstyletable::EcritStyleTaille(clBuffer, s.m_clStyleColJauge);
    kvstyletable::EcritStyleTaille(clBuffer, s.m_clStyleColInterrupteur);
    clBuffer << s.m_clStyleDefautRupture << s.m_clCadreBtnDD << s.m_clCouleurBtnDD;
    // Kept for the layout: the reader takes this text and drops it, as the frame written below
    // already carries the picture.
    clBuffer << CTString(s.pszGetImageFondLigne());
    s.m_clCadreTitreColonne.SerialiseInfoSuppl14(clBuffer);
    clBuffer << s.m_sImagePlusRupture;
    clBuffer << uint32_t(0);  // no Gantt style
    clBuffer << s.m_clCadreFondLigne;
    clBuffer << s.m_sImagePlusDetailLigne;
    for (int32_t n : s.m_anMargeColonne) clBuffer << n;
    // Fills in the size once the last field is written, so a field added after this line would
    // fall outside it.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

// Reads the current layout and the older ones. The version number decides, field by field, what is
// present; a field that is absent mostly keeps the value already in s, so the result for an old
// record depends on the style it is read into.
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleTable& s) {
    const size_t nDebut = clBuffer.nGetOffset();
    // Either the version or, in the old layout, the first word of the base record. The range test
    // below tells the two apart.
    uint32_t nVersion = kvstyle::nLitMot(clBuffer, nDebut);
    if (nVersion < CStyleTable::nMOT_VERSION_MIN || nVersion > CStyleTable::nMOT_VERSION_MAX) {
        // The old layout: the base record without list part, then the version.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        // The seek put back the word just read, because it belongs to this base record. The list
        // part is not in this layout and keeps its values in s.
        clBuffer >> static_cast<CStyle&>(s);
        nVersion = kvstyle::nLitMot(clBuffer, nDebut);
        if (nVersion < CStyleTable::nVERSION_MIN_LU) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
        if (nVersion > CStyleTable::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    } else {
        if (nVersion < CStyleTable::nVERSION_MIN_LU) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
        if (nVersion > CStyleTable::nVERSION_MAX_LU) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
        clBuffer >> static_cast<CStyleListe&>(s);
    }

    s.DeserialiseLibelle(clBuffer, s.m_clLibellePair);
    s.DeserialiseLibelle(clBuffer, s.m_clLibelleImpair);
    // Read in the same interleaved order as written: options 0 and 1, first separator, option 2,
    // second separator, options 3 and 4.
    s.m_anOption[0] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_anOption[1] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_clSeparateur1 = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    s.m_anOption[2] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_clSeparateur2 = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    s.m_anOption[3] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_anOption[4] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.DeserialiseCadreLibelle(clBuffer, s.m_clCadreTitreColonne);
    s.m_anOption[5] = kvstyletable::nLitEntier(clBuffer, nDebut);
    s.m_nValeurStockee = kvstyle::nLitMot(clBuffer, nDebut);
    kvstyle::LitTexte(clBuffer, nDebut, s.m_sTexteStocke);
    s.m_bDessineLigneVide = kvstyle::nLitMot(clBuffer, nDebut);
    kvstyletable::LitCadre(clBuffer, s.m_clCadreBoutonFAG);
    if (nVersion >= 604) s.m_nHauteurTitre1Ligne = kvstyletable::nLitEntier(clBuffer, nDebut);
    size_t nDebutTaille = 0;
    uint32_t nTaille = 0;
    // Before 606 the record has no size word; both variables then stay 0 for the check at the end.
    if (nVersion >= 606) {
        nDebutTaille = clBuffer.nGetOffset();
        nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    }
    if (nVersion >= 607) s.m_nLargeurAscenseur = kvstyletable::nLitEntier(clBuffer, nDebut);
    // A width out of range becomes 0 and does not cause a refusal. The test also covers a value
    // already in s when the record is older than 607.
    if (s.m_nLargeurAscenseur < 0 || s.m_nLargeurAscenseur > CStyleTable::nLARGEUR_ASCENSEUR_MAX)
        s.m_nLargeurAscenseur = 0;
    if (nVersion >= 608) {
        kvstyletable::LitCadre(clBuffer, s.m_clBandeauSelection);
        kvstyletable::LitCadre(clBuffer, s.m_clBandeauSurvol);
    }
    if (nVersion >= 609) {
        CTString sNom;
        kvstyle::LitTexte(clBuffer, nDebut, sNom);
        s.m_clCadreTitreColonne.SetImagePictoTitre(sNom.pszGet());
    }
    // Comes after the two row labels have been read, since it sets their indentation.
    if (nVersion >= 610) s.SetRetraitGauche(kvstyletable::nLitEntier(clBuffer, nDebut));
    if (nVersion >= 611) kvstyletable::LitStyleTaille(clBuffer, nDebut, s.m_clStyleColJauge);
    if (nVersion >= 612) kvstyletable::LitStyleTaille(clBuffer, nDebut, s.m_clStyleColInterrupteur);
    if (nVersion >= 613) s.DeserialiseCadreLibelle(clBuffer, s.m_clStyleDefautRupture);
    if (nVersion >= 614) kvstyletable::LitCadre(clBuffer, s.m_clCadreBtnDD);
    if (nVersion >= 615) s.m_clCouleurBtnDD = CCouleur(kvstyle::nLitMot(clBuffer, nDebut));
    if (nVersion >= 616) {
        // The row background picture name: the row background frame carries it.
        CTString sIgnore;
        // Has to be read even though it is not used, otherwise every following field would be
        // taken from the wrong place.
        kvstyle::LitTexte(clBuffer, nDebut, sIgnore);
    }
    // The record has its own version and size, independent of the table's, and it may throw for a
    // version that is too old or too recent.
    if (nVersion >= 617) kvstyletable::LitImbrique(clBuffer, [&] { s.m_clCadreTitreColonne.DeserialiseInfoSuppl14(clBuffer); });
    if (nVersion >= 618) kvstyle::LitTexte(clBuffer, nDebut, s.m_sImagePlusRupture);
    // A nonzero word announces a Gantt style. It is read without being stored in s, only to reach
    // the fields behind it; the writer puts 0 here.
    if (nVersion >= 619 && kvstyle::nLitMot(clBuffer, nDebut) != 0)
        kvstyletable::LitImbrique(clBuffer, [&] { DeSerializeStlyeGanttDansLeVide(clBuffer); });
    if (nVersion >= 620) kvstyletable::LitCadre(clBuffer, s.m_clCadreFondLigne);
    if (nVersion >= 621) kvstyle::LitTexte(clBuffer, nDebut, s.m_sImagePlusDetailLigne);
    if (nVersion >= 622) {
        int32_t an[4];
        for (int32_t& n : an) n = kvstyletable::nLitEntier(clBuffer, nDebut);
        // Margins exist from 622 on. A record of version 620 or 621 keeps the row background frame
        // it has just read and takes only the default margins.
        s.SetMargeColonne(an[0], an[1], an[2], an[3]);
    } else {
        if (nVersion <= 619) {
            // Up to 619 there was no row background frame, so it is derived from the selection
            // band, which has been read by now if the record holds one. The picture is then
            // removed, leaving the rest of the band's look.
            s.m_clCadreFondLigne.CopieFrom(&s.m_clBandeauSelection);
            s.m_clCadreFondLigne.SetImage(L"");
        }
        s._InitMargeDefaut();
    }
    // Closes the sized part opened at version 606, after the last field of any version has been
    // read.
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);

    // Done after the reading because the labels have just been replaced by what the record held.
    for (CLibelle* pcl : {&s.m_clLibellePair, &s.m_clLibelleImpair, &s.clGetLibelleLigneSelect()})
        pcl->SetGereEtCommercial(false);
    s.m_clCadreTitreColonne.clGetLibelle().SetGereEtCommercial(true);
    // The even and odd rows write in the rows' font, each in its own colour.
    const CPolice& clPoliceLigne = s.clGetLibelleLigne().clGetPolice();
    for (CLibelle* pcl : {&s.m_clLibellePair, &s.m_clLibelleImpair}) {
        // The colour is saved before the font is replaced and set again afterwards, because
        // replacing the font could change it and give both rows the colour of the general row
        // label.
        const CCouleur cl = pcl->clGetCouleur();
        pcl->clGetPolice() = clPoliceLigne;
        pcl->SetCouleur(cl);
    }
    return clBuffer;
}
