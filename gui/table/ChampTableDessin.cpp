// What the table decides for drawing: the caption that draws each cell,
// the selection band's rectangle, double buffering, the image cells and
// their cache bound, the plus and minus buttons, the styles the table
// hands to its columns and the title frame's state; the cell states and
// the row walks that skip them. The view's paint loop asks for these;
// nothing here paints.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleCombo.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/style/StyleJauge.h"
#include "gui/style/StyleTable.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_dessin {

// A column background override or an input mask colour equal to this value counts as no colour
// given. It is not one of the values bTransparente accepts, so code that may receive it has to
// test for it separately.
constexpr uint32_t nCOULEUR_INDEFINIE = 0xFBADC0DEu;

// Two values count as transparent, 0xFFFFFFFF and 0xFF000000. Any other value is opaque here,
// including opaque black written as 0.
bool bTransparente(CCouleur cl) {
    const uint32_t n = cl.nGetValeur();
    return n == 0xFFFFFFFFu || n == 0xFF000000u;
}

// A private caption handed out to one caller: destroyed by its last release
// (the captions of styles are members and never are).
class CLibelleDessin final : public CLibelle {
public:
    explicit CLibelleDessin(const CLibelle& cl) : CLibelle(cl) {}
    // Calls CObjet's release by name, passing over CLibelle's, so that the caller can give back a
    // private copy and a shared style caption with the same nRelease.
    int nRelease() override { return CObjet::nRelease(); }
};

// The shared caption with one more reference.
CLibelle* pclPartage(CLibelle& cl) {
    // This reference pairs with the nRelease made by whoever receives the caption from
    // _pclGetLibelleDrawer, so the caller need not know whether it was handed a shared caption or
    // a copy.
    cl.AddRef();
    return &cl;
}

// Takes the other caption's background when this one's is transparent, its
// text colour when this one's is, its indent when this one's is 0.
void Complete(CLibelle& cl, const CLibelle& clDe) {
    // The three properties are filled one by one, so calls can be chained from the most specific
    // source to the most general and the first one to supply a value wins. With a transparent
    // background, red text and an indent of 0, the caption keeps its red and takes just the
    // background and the indent.
    if (bTransparente(cl.clGetCouleurFond())) cl.SetCouleurFond(clDe.clGetCouleurFond());
    if (bTransparente(cl.clGetCouleur())) cl.SetCouleur(clDe.clGetCouleur());
    if (cl.nGetIndentation() == 0) cl.SetIndentation(clDe.nGetIndentation());
}

// Tells whether a caption can be handed out as it stands or must be copied and completed. An
// indent of 0 does not count, so a fully opaque caption is shared without taking the indent of a
// more general one.
bool bAvecTransparent(const CLibelle& cl) {
    return bTransparente(cl.clGetCouleurFond()) || bTransparente(cl.clGetCouleur());
}

// Compared field by field, not as raw memory: the face name array may hold leftover characters
// after its terminator, and two equal fonts would then differ. The size given to wcsncmp keeps it
// inside the array when no terminator is found.
bool bMemeLogFont(const tagLOGFONTW& x, const tagLOGFONTW& y) {
    return x.lfHeight == y.lfHeight && x.lfWidth == y.lfWidth && x.lfEscapement == y.lfEscapement &&
           x.lfOrientation == y.lfOrientation && x.lfWeight == y.lfWeight && x.lfItalic == y.lfItalic &&
           x.lfUnderline == y.lfUnderline && x.lfStrikeOut == y.lfStrikeOut && x.lfCharSet == y.lfCharSet &&
           x.lfOutPrecision == y.lfOutPrecision && x.lfClipPrecision == y.lfClipPrecision &&
           x.lfQuality == y.lfQuality && x.lfPitchAndFamily == y.lfPitchAndFamily &&
           std::wcsncmp(x.lfFaceName, y.lfFaceName, sizeof(x.lfFaceName) / sizeof(x.lfFaceName[0])) == 0;
}

// Compares the logical descriptions, so two distinct font objects with the same settings count as
// the same font and spare the selected caption a copy.
bool bMemePolice(const CLibelle& a, const CLibelle& b) {
    return bMemeLogFont(a.clGetPolice().stGetLogFont(), b.clGetPolice().stGetLogFont());
}

// One converter shared by all tables, set through s_SetConvImageCellule. While it is null, image
// cell values are left unconverted.
CChampTable::PFNCONVIMAGECELLULE g_pfnConvImage = nullptr;

}  // namespace table_dessin

namespace td = table_dessin;

// ---------------------------------------------------------------------------
// The caption of a cell

CLibelle* CChampTable::_pclGetLibelleDrawer(STCellData* pCellules, int64_t nLigne, int nCol, bool bSelection) {
    // The look comes from the cell's own style, then the column's drawer, then the row's default
    // caption, each filling what the one before leaves transparent. A style caption is handed out
    // shared when nothing has to change, otherwise as a private copy. The caller holds one
    // reference in both cases and must call nRelease. Null comes back when the table has no table
    // style.
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle) return nullptr;
    // An edit-in-place table shows the selected look only while a cell is
    // being edited.
    if (bSelection && eActionUser() == 5 && _vbAucuneColEnSaisie()) bSelection = false;
    // Stays null for a column number that is out of range; the steps below then work from the cell
    // and row styles alone.
    CColonneDeTable* pclCol = bIsValidNumCol(nCol) ? m_tabColonnes[static_cast<size_t>(nCol)] : nullptr;
    // A row may carry fewer cells than the table has columns, so the index is checked against the
    // row's own cell count before its style is read.
    CStyleCellule* pclPropre =
        pCellules && nCol >= 0 && nCol < s_nGetNbCellules(pCellules) ? pCellules[nCol].pclStyle : nullptr;
    CStyleCellule* pclStyleCol = pclCol ? pclCol->pclGetLibDrawer() : nullptr;
    if (pclStyleCol) (void)pclStyleCol->nGetHauteur1LigneTexte(nullptr);
    // Skipped for a selected cell because the nested call for the unselected look does it, so the
    // styles are examined once per cell.
    if (!bSelection) _MarqueRepeintCompletSelonModes(pclPropre, pclStyleCol);

    CLibelle* pclResultat = nullptr;
    bool bPrive = false;
    // Copy on first write. The first call replaces the shared caption with a private copy and
    // gives back the shared reference; later calls return the same copy. Changing pclResultat
    // without going through here would alter the style itself, and so every cell drawn with it.
    // pclResultat must be set before the first call.
    auto prive = [&]() -> CLibelle& {
        if (!bPrive) {
            CLibelle* pclCopie = new td::CLibelleDessin(*pclResultat);
            pclResultat->nRelease();
            pclResultat = pclCopie;
            bPrive = true;
        }
        return *pclResultat;
    };

    if (bSelection) {
        // Works out the look the cell would have unselected, so that the selected caption can
        // borrow from it. The nested call passes false, so the recursion stops at one level, and
        // its reference is given back below.
        CLibelle* pclNonSel = _pclGetLibelleDrawer(pCellules, nLigne, nCol, false);
        CLibelle& clSel = pclStyle->clGetLibelleLigneSelect();
        pclResultat = td::pclPartage(clSel);
        if (pclNonSel) {
            // No copy is made when there is nothing to borrow: an opaque selected caption over a
            // cell with an indent of 0 stays shared. A selected caption with a transparent
            // background over a yellow cell gets a copy with the yellow background.
            if (td::bAvecTransparent(clSel) || pclNonSel->nGetIndentation() != 0) {
                CLibelle& cl = prive();
                if (td::bTransparente(cl.clGetCouleurFond())) cl.SetCouleurFond(pclNonSel->clGetCouleurFond());
                if (td::bTransparente(cl.clGetCouleur())) cl.SetCouleur(pclNonSel->clGetCouleur());
                if (cl.nGetIndentation() == 0) cl.SetIndentation(pclNonSel->nGetIndentation());
            }
            // Line wrapping follows the unselected look, so selecting a row does not lay its text
            // out differently.
            if (pclResultat->bGetMultiligne() != pclNonSel->bGetMultiligne())
                prive().SetMultiligne(pclNonSel->bGetMultiligne());
            // The font also follows the unselected look: a cell in bold stays bold when its row is
            // selected.
            if (!td::bMemePolice(*pclResultat, *pclNonSel)) {
                CLibelle& cl = prive();
                // Read before the font is replaced and set again afterwards, so that the selected
                // text colour holds whatever the font assignment brings with it.
                const CCouleur clTexte = cl.clGetCouleur();
                cl.clGetPolice() = pclNonSel->clGetPolice();
                cl.SetCouleur(clTexte);
            }
            pclNonSel->nRelease();
        }
    } else {
        // The pointer can be followed without a test: pclGetDefaultLibDrawer answers null just
        // when the table has no table style, and that case has already returned.
        CLibelle& clLigne = *pclGetDefaultLibDrawer(nLigne);
        if (!pclPropre) {
            if (!pclStyleCol) {
                pclResultat = td::pclPartage(clLigne);
            } else {
                // The override is asked for per row, so one column can have differently coloured
                // backgrounds. It is consulted for cells without a style of their own; a cell's
                // own style takes precedence over it.
                const CCouleur clSurcharge = pclCol->clGetCouleurFondSurcharge(nLigne);
                // No override answers a transparent (or unset) colour.
                const bool bSurcharge =
                    clSurcharge.nGetValeur() != td::nCOULEUR_INDEFINIE && !td::bTransparente(clSurcharge);
                if (!td::bAvecTransparent(*pclStyleCol) && !bSurcharge) {
                    // An opaque column style without override: itself.
                    pclResultat = td::pclPartage(*pclStyleCol);
                } else {
                    pclResultat = td::pclPartage(*pclStyleCol);
                    CLibelle& cl = prive();
                    // Set before the completion. The override is opaque by now, so Complete leaves
                    // the background alone and the row supplies at most the text colour and the
                    // indent.
                    if (bSurcharge) cl.SetCouleurFond(clSurcharge);
                    td::Complete(cl, clLigne);
                }
            }
        } else if (td::bAvecTransparent(*pclPropre)) {
            pclResultat = td::pclPartage(*pclPropre);
            CLibelle& cl = prive();
            // The column comes before the row, so the row's caption fills just what both the cell
            // and the column leave open. With a transparent cell background, a blue column and a
            // white row, the cell is drawn blue.
            if (pclStyleCol) td::Complete(cl, *pclStyleCol);
            td::Complete(cl, clLigne);
        } else {
            // With both colours opaque the cell's style is shared as it is, and the column and the
            // row add nothing, not even an indent.
            pclResultat = td::pclPartage(*pclPropre);
        }
    }

    // The colour an edit control's mask gives the value (negative numbers
    // in red ...), on real rows of numeric edit columns.
    if (pclCol && nLigne >= 0 && nLigne < nGetNbElement() && pclCol->nGetType() == CColonneDeTable::TYPE_SAISIE &&
        pclCol->vbEstNumerique()) {
        // The caller may pass no cells, in which case the row's stored data is read to find the
        // value the mask looks at.
        STCellData* pData = pCellules ? pCellules : pGetDataLigne(nLigne);
        if (auto* pclSaisie = dynamic_cast<CSaisie*>(pclCol->pclGetChamp()); pclSaisie && pData &&
                                                                            nCol < s_nGetNbCellules(pData)) {
            // Done last and for selected cells too, so a colour given by the mask replaces the
            // selection's text colour: a negative number shown in red stays red inside the band.
            // nCol is known to be valid here, since pclCol is not null.
            const uint32_t n = pclSaisie->dwGetCouleurPourValeur(&pData[nCol].clValeur);
            if (n != td::nCOULEUR_INDEFINIE) prive().SetCouleur(CCouleur(n));
        }
    }
    return pclResultat;
}

// ---------------------------------------------------------------------------
// Selection band

int CChampTable::_nGetLargeurColBandeauVisible(int* pnDecalage) {
    // Walks the columns in display order. Leading columns without a band go into the offset; later
    // ones wait in nEnAttente until a column with a band follows. Widths 20 (without), 50, 30
    // (without), 40, 10 (without) give an offset of 20 and a width of 50 + 30 + 40 = 120, the last
    // 10 being dropped. When no column has a band, the width is 0 and the offset is the sum of all
    // the widths.
    int nDecalage = 0, nLargeur = 0, nEnAttente = 0;
    bool bBandeauVu = false;
    const int nNb = static_cast<int>(m_tabOrdreAffichage.size());
    for (int nPos = 0; nPos < nNb; ++nPos) {
        const int nCol = m_tabOrdreAffichage[static_cast<size_t>(nPos)];
        if (!_bColonneAffichee(nCol)) continue;
        CColonneDeTable* pclCol = pclGetColonneSure(nCol);
        if (!pclCol) continue;
        const int nL = pclCol->nGetLargeurColAPI();
        const bool bSans = pclCol->bGetSansBandeau();
        if (!bBandeauVu) {
            if (bSans) {
                nDecalage += nL;
                continue;
            }
            bBandeauVu = true;
        }
        // Band-less columns count only when a band column follows them.
        if (bSans) {
            nEnAttente += nL;
        } else {
            nLargeur += nEnAttente + nL;
            nEnAttente = 0;
        }
    }
    // The offset is optional: a caller that needs just the width passes null.
    if (pnDecalage) *pnDecalage = nDecalage;
    return nLargeur;
}

// The row number is ignored here: the band has the same extent on every row.
int CChampTable::_vnLargeurBandeau(int64_t, int* pnDecalage) { return _nGetLargeurColBandeauVisible(pnDecalage); }

// Places the band along the column axis, which is vertical in rotated mode, then moves it for
// breaks, the arrow button and scrolling. With nX 0, nY 100, a height of 18, an offset of 20 and a
// width of 120, the rectangle is 20, 100, 140, 118. Bit 1 of nFlags asks for the horizontal scroll
// to be taken off.
void CChampTable::_GetRectDessinBandeau(int64_t nLigne, int nX, int nY, int nHauteur, tagRECT* prc, unsigned nFlags) {
    if (!prc) return;
    int nDecalage = 0;
    const int nLargeur = _vnLargeurBandeau(nLigne, &nDecalage);
    const bool bVertical = vbModeRotation90();
    if (!bVertical) {
        *prc = tagRECT{nX + nDecalage, nY, nX + nDecalage + nLargeur, nY + nHauteur};
        if (vbAvecRupture()) {
            // The height that comes before the row, such as a break's, pushes the band down. Both
            // edges move, so its height does not change.
            const int nRupture = _vnGetHauteurPixelAvantLigne(nLigne);
            prc->top += nRupture;
            prc->bottom += nRupture;
        }
    } else {
        *prc = tagRECT{nX, nY + nDecalage, nX + nHauteur, nY + nDecalage + nLargeur};
    }
    // The arrow button takes room at the start of the column axis, so both edges shift along that
    // axis: down when rotated, right otherwise.
    if (vbBoutonFlecheAGauche()) {
        const int n = _nLargeurBoutonFleche();
        if (bVertical)
            prc->top += n, prc->bottom += n;
        else
            prc->left += n, prc->right += n;
    }
    if (nFlags & 1) {
        const int nH = nGetDecalageH();
        // When the first displayed column is fixed on the left, the band's start does not scroll
        // with the others. Scrolled by 30, a band from 20 to 140 becomes -10 to 110, or 20 to 110
        // with a fixed first column.
        const bool bFixe = nH > 0 && !m_tabOrdreAffichage.empty() && vbColonneFixeeAGauche(m_tabOrdreAffichage[0]);
        if (bVertical) {
            const int nDebut = prc->top;
            prc->top -= nH, prc->bottom -= nH;
            if (bFixe) prc->top = nDebut;
        } else {
            const int nDebut = prc->left;
            prc->left -= nH, prc->right -= nH;
            if (bFixe) prc->left = nDebut;
        }
    }
    // Far outside the control the painter gains nothing.
    const int nLargeurControle = nGetLargeur();
    // The left edge is kept from going below -1000 and the right edge from passing the control's
    // width plus 1000: for a control 800 wide, at most 1800. Top and bottom are not bounded.
    if (prc->left < -1000) prc->left = -1000;
    if (prc->right > nLargeurControle + 1000) prc->right = nLargeurControle + 1000;
}

// ---------------------------------------------------------------------------
// Background and double buffering

bool CChampTable::_bAvecImageFondLigne() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    const wchar_t* psz = pclStyle ? pclStyle->pszGetImageFondLigne() : L"";
    return psz && *psz;
}

// Buffering is wanted in three cases: transparent rows over a frame that paints the client
// background, a hover or selection band built from nine images, and a row background image or a
// gradient column. Without a table style the answer is false.
bool CChampTable::bDoubleBuffer() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle) return false;
    if (td::bTransparente(pclStyle->clGetLibellePair().clGetCouleurFond()) &&
        td::bTransparente(pclStyle->clGetLibelleImpair().clGetCouleurFond()) && vbCadreNCEstFondZoneClient())
        return true;
    // An edit-in-place table (action 5) is left out: its nine-image bands do not ask for buffering
    // by themselves, though the other two cases still can.
    if ((pclStyle->clGetBandeauSurvol().eGetStyle() == CADRE_9IMAGES ||
         pclStyle->clGetBandeauSelection().eGetStyle() == CADRE_9IMAGES) &&
        eActionUser() != 5)
        return true;
    return _bAvecImageFondLigne() || m_bColonneAvecDegrade != 0;
}

// Painting may call the database engine when a combo column's list reads
// its data straight from a data file.
bool CChampTable::vbMessagePaintAppelleNQ() {
    // One combo column with direct access is enough, so the search stops at the first. Columns of
    // other types are not looked at.
    for (CColonneDeTable* pclCol : m_tabColonnes) {
        if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_COMBO) continue;
        if (auto* pclCombo = dynamic_cast<CChampCombo*>(pclCol->pclGetChamp()); pclCombo && pclCombo->bGetAccesDirect())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Image cells

void CChampTable::s_SetConvImageCellule(PFNCONVIMAGECELLULE pfn) { td::g_pfnConvImage = pfn; }

void CChampTable::_CacheImageDeclareAjout(IImagePNT* piImage) {
    // Counted even when the conversion gave no image, so that the bound on the number of values is
    // reached by such values too.
    ++m_nCacheImageNb;
    if (!piImage) return;
    // In 64 bits: one large image must not wrap the count below the bound.
    const uint64_t nBits = static_cast<uint64_t>(std::max(0, piImage->nGetProfondeurCouleur()));
    // A negative size is brought to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number and fill the cache at once.
    const uint64_t nL = static_cast<uint64_t>(std::max(0, piImage->nGetLargeurImage()));
    const uint64_t nH = static_cast<uint64_t>(std::max(0, piImage->nGetHauteurImage()));
    // The division by 8 comes last so that shallow images still count: 1 bit × 100 × 100 gives
    // 1250 bytes, where 1 / 8 taken first would give 0. An image of 32 bits, 1000 by 500, adds
    // 2,000,000.
    m_nCacheImageOctets += nBits * nL * nH / 8;
}

bool CChampTable::_bCacheImageEstSature() const {
    // Either bound is enough. Both comparisons are strict, so the addition that crosses a bound is
    // still accepted and it is the next conversion that is refused.
    return m_nCacheImageOctets > nCACHE_IMAGE_MAX_OCTETS || m_nCacheImageNb > nCACHE_IMAGE_MAX_VALEURS;
}

// Replaces a file name or binary value in clValeur with what the converter produces. On false,
// clValeur is as it was. A gallery value is refused like any other once the cache is full,
// although its own conversion is not counted.
bool CChampTable::TransformeValImageEnIImagePnt(int64_t, int, CChamp* pclChampImage, bool bGalerie, CAny& clValeur) {
    if (!pclChampImage || _bCacheImageEstSature() || !td::g_pfnConvImage) return false;
    // A file name (wide or 8-bit text) or a binary value.
    if (clValeur.bIsNull()) return false;
    switch (clValeur.nGetTypeCode()) {
    case ANYTYPE_KLDSTRW:
    case ANYTYPE_KLPSTRW:
    case ANYTYPE_KLDSTRW_148:
    case ANYTYPE_KLDSTRW_149:
    case ANYTYPE_KLPSTRA:
    case ANYTYPE_KLDSTRA:
    case ANYTYPE_KLBIN:
    case ANYTYPE_KLBUFFER: break;
    default: return false;
    }
    // The converter writes to a separate value, so a failure part way does not damage the
    // caller's.
    CAny clConverti;
    IImagePNT* piImage = nullptr;
    if (!td::g_pfnConvImage(pclChampImage, clValeur, &clConverti, &piImage)) {
        // An image may be handed back even when the converter answers false; its reference is
        // released on both paths.
        if (piImage) piImage->Release();
        return false;
    }
    clValeur = clConverti;
    // Must come before the release below, since the dimensions are read from the image itself.
    if (!bGalerie) _CacheImageDeclareAjout(piImage);
    if (piImage) piImage->Release();
    return true;
}

// ---------------------------------------------------------------------------
// Plus and minus buttons

int CChampTable::__ChargeImageDefautNomVersStruct(const wchar_t* pszNom, STImagePlusMoins* pst) {
    // Returns 2 for a named image, 4 for the default one and 0 without a structure to fill.
    if (!pst) return 0;
    const bool bNom = pszNom && *pszNom;
    const wchar_t* pszVoulu = bNom ? pszNom : L"ImageTVPlusMoins.png";
    const wchar_t* pszCourant = pst->clImage.pszGetNomImage();
    // An image already loaded under the wanted name is kept, along with the size worked out then.
    // The test on the image itself makes a load that failed earlier be tried again.
    if (pszCourant && std::wcscmp(pszCourant, pszVoulu) == 0 && pst->clImage.pclGetImagePNT()) return bNom ? 2 : 4;
    pst->clImage.SetNomImage(pszVoulu);
    // The name and the parent are both set before pclGetImagePNT is called below, because that
    // call is where the image is needed.
    pst->clImage.SetParentPourChargement(this);
    if (bNom) {
        // Two states side by side.
        if (IImagePNT* pi = pst->clImage.pclGetImagePNT()) {
            // Half the image's width is one button: an image of 32 by 16 gives a button of 16 by
            // 16. When the image does not load, the size already in the structure stays.
            pst->nLargeur = pi->nGetLargeurImage() / 2;
            pst->nHauteur = pi->nGetHauteurImage();
        }
        return 2;
    }
    // The default image's button size comes from the constant, converted to device units, and not
    // from the image file.
    pst->nLargeur = nConvertKVVersAPI(TAILLE_IMAGE_PLUS_MOINS);
    pst->nHauteur = nConvertKVVersAPI(TAILLE_IMAGE_PLUS_MOINS);
    return 4;
}

// Type 1 takes the minus image's size and any other type the plus image's. At a scale of one to
// one, a button 9 high sits 3 below the top of a row 18 high, is centred at (30 - 9) / 2 = 10 in a
// row of 30, and moves up to 2 in a row of 14.
void CChampTable::_GetRectBtnPlusMoins(const tagRECT& rcLigne, int nType, tagRECT* prc) {
    if (!prc) return;
    const STImagePlusMoins& st = nType == 1 ? m_stImageMoins : m_stImagePlus;
    const int nHauteurLigne = rcLigne.bottom - rcLigne.top;
    const int nX = rcLigne.left + nConvertKVVersAPI(5);
    int nY = rcLigne.top + nConvertKVVersAPI(3);
    if (nHauteurLigne > st.nHauteur + 10) nY = rcLigne.top + (nHauteurLigne - st.nHauteur) / 2;
    // Cannot apply together with the centring above: a row is not both more than 10 taller than
    // the button and less than 6 taller.
    if (nHauteurLigne < st.nHauteur + 6) nY -= 1;
    *prc = tagRECT{nX, nY, nX + st.nLargeur, nY + st.nHauteur};
}

// ---------------------------------------------------------------------------
// Styles reaching the columns

void CChampTable::_CopieStyleColJauge(CColonneDeTable* pclCol) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    auto* pclChamp = pclCol ? pclCol->pclGetChamp() : nullptr;
    auto* pclJauge = pclChamp ? dynamic_cast<CStyleJauge*>(pclChamp->pclGetStyle()) : nullptr;
    // The column may be using the table's own gauge style object; copying it onto itself is
    // pointless, so the method stops there. It stops too when the column's control has no gauge
    // style.
    if (!pclStyle || !pclJauge || pclJauge == &pclStyle->clGetStyleColJauge()) return;
    // The column keeps its own image modes, transparency modes and flips.
    struct STImage {
        eIMG_MODE eMode;
        eIMG_TRANSPARENCE eTransparence;
        bool bFlipH, bFlipV;
    };
    auto garde = [](const CStyleImage& cl) {
        return STImage{cl.eGetMode(), cl.eGetModeTransparence(), cl.bGetFlipHorizontal(), cl.bGetFlipVertical()};
    };
    auto remet = [](CStyleImage& cl, const STImage& st) {
        cl.SetMode(st.eMode);
        cl.SetModeTransparence(st.eTransparence);
        cl.SetFlipHorizontal(st.bFlipH);
        cl.SetFlipVertical(st.bFlipV);
    };
    // Both sets of settings must be read before CopieFrom, which overwrites the whole gauge style,
    // and put back after it.
    const STImage stFond = garde(pclJauge->clGetStyleImageFond());
    const STImage stCurseur = garde(pclJauge->clGetStyleImageCurseur());
    pclJauge->CopieFrom(pclStyle->clGetStyleColJauge());
    remet(pclJauge->clGetStyleImageFond(), stFond);
    remet(pclJauge->clGetStyleImageCurseur(), stCurseur);
}

// Gives the combo's drop-down button, list scroll bar and list rows the table's look. A column
// whose control has no combo style is left alone.
void CChampTable::_CopieStyleColCombo(CColonneDeTable* pclCol) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    auto* pclChamp = pclCol ? pclCol->pclGetChamp() : nullptr;
    auto* pclCombo = pclChamp ? dynamic_cast<CStyleCombo*>(pclChamp->pclGetStyle()) : nullptr;
    if (!pclStyle || !pclCombo) return;
    pclCombo->clGetCadreBoutonDD().CopieFrom(&pclStyle->clGetCadreBtnDD());
    CStyleListe& clListe = pclCombo->clGetStyleListe();
    clListe.clGetStyleAscenseur() = pclStyle->clGetStyleAscenseur();
    clListe.clGetLibelleLigne().CopieFrom(pclStyle->clGetLibelleLigne());
    CLibelle& clSel = clListe.clGetLibelleLigneSelect();
    // Comes after the row caption has been copied, since the copy would replace the column's
    // horizontal alignment with the table's.
    if (CStyleCellule* pclDrawer = pclCol->pclGetLibDrawer())
        clListe.clGetLibelleLigne().SetAlign(static_cast<EVAlign>(-1), pclDrawer->eGetHAlign());
    // A transparent selection in the table would leave the chosen entry of the drop-down list
    // unmarked, so the list takes the system selection colours. When the table's selection
    // background is opaque, the list's selected caption is not changed here.
    if (td::bTransparente(pclStyle->clGetLibelleLigneSelect().clGetCouleurFond())) {
        clSel.SetCouleurFond(CCouleur::SysSelected);
        clSel.SetCouleur(CCouleur::SysSelectedText);
    }
}

// Type 1 refreshes switch and combo columns without resetting their column style. Type 2 touches
// Gantt columns alone and does nothing but reset them. Any other value copies to gauge, combo and
// switch columns and resets the style of every column.
void CChampTable::_CopieStyleTableVersCol(int nType) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    for (CColonneDeTable* pclCol : m_tabColonnes) {
        if (!pclCol) continue;
        const int nTypeCol = pclCol->nGetType();
        if (nType == 1) {
            if (nTypeCol != CColonneDeTable::TYPE_INTERRUPTEUR && nTypeCol != CColonneDeTable::TYPE_COMBO) continue;
        } else if (nType == 2) {
            if (nTypeCol != CColonneDeTable::TYPE_GANTT) continue;
            pclCol->RAZStyleColonne();
            pclCol->InitStyleCol();
            continue;
        }
        if (nTypeCol == CColonneDeTable::TYPE_JAUGE) {
            _CopieStyleColJauge(pclCol);
        } else if (nTypeCol == CColonneDeTable::TYPE_COMBO) {
            _CopieStyleColCombo(pclCol);
        } else if (nTypeCol == CColonneDeTable::TYPE_INTERRUPTEUR && pclStyle) {
            CChamp* pclChamp = pclCol->pclGetChamp();
            auto* pcl = pclChamp ? dynamic_cast<CStyleInterrupteur*>(pclChamp->pclGetStyle()) : nullptr;
            // The pointer test avoids assigning the style to itself when the column uses the
            // table's own switch style object.
            if (pcl && pcl != &pclStyle->clGetStyleColInterrupteur()) *pcl = pclStyle->clGetStyleColInterrupteur();
        }
        // The reset follows the copy, so the column's style is rebuilt once its control already
        // has the new look.
        if (nType != 1) {
            pclCol->RAZStyleColonne();
            pclCol->InitStyleCol();
        }
    }
}

// Goes the other way from _CopieStyleColJauge: the first gauge column's style becomes the table's,
// image modes and flips included. Later gauge columns are not consulted, even when the first has
// no gauge style to give.
void CChampTable::_RecupStyle1erColJaugeVersStyle() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle) return;
    for (CColonneDeTable* pclCol : m_tabColonnes) {
        if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_JAUGE) continue;
        CChamp* pclChamp = pclCol->pclGetChamp();
        if (auto* pcl = pclChamp ? dynamic_cast<CStyleJauge*>(pclChamp->pclGetStyle()) : nullptr)
            if (pcl != &pclStyle->clGetStyleColJauge()) pclStyle->clGetStyleColJauge().CopieFrom(*pcl);
        return;
    }
}

// Removes the styles that cells own and resets the columns' styles. A caption obtained from
// _pclGetLibelleDrawer may be the cell's style object itself, and deleting it pays no heed to
// references, so no such caption may be kept across this call.
void CChampTable::_RAZStylePropreLigne() {
    for (long i = 0; i < nGetNbElement(); ++i) {
        STCellData* pData = pGetDataLigne(i);
        if (!pData) continue;
        const int n = s_nGetNbCellules(pData);
        for (int c = 0; c < n; ++c) {
            delete pData[c].pclStyle;
            // Set to null at once: _pclGetLibelleDrawer takes a non-null pointer as a live style,
            // and a second reset would delete it again.
            pData[c].pclStyle = nullptr;
        }
    }
    for (CColonneDeTable* pclCol : m_tabColonnes)
        if (pclCol) pclCol->RAZStyleColonne();
    // A single repaint after all rows and columns are done, and just when the control is live.
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Title frame state

CChampTable::STEtatCadreTitre CChampTable::s_stEtatCadreTitre(int nEtatAction, bool bColonneAction,
                                                              bool bColonneSurvol, bool bRechercheOuverte,
                                                              bool bGrise, bool b9ImagesAvecImage, int nStyle) {
    // Works from its arguments alone. A nine-image frame that has its image changes its state
    // number and keeps its style; any other frame changes style instead. _MAJEtatCadreTitre
    // applies the result.
    STEtatCadreTitre st;
    st.nStyle = nStyle;
    // Applies to the column being acted on; the other columns fall through to the rest state.
    // Without images, style 18 becomes 19, 17 becomes 21 and any other becomes 5. With images the
    // state is 1, or 2 when greyed.
    if ((nEtatAction == 3 || nEtatAction == 4) && bColonneAction) {
        // Pressed title or column being moved.
        if (b9ImagesAvecImage)
            st.nEtat9Images = bGrise ? 2 : 1;
        else
            st.nStyle = nStyle == 18 ? 19 : nStyle == 17 ? 21 : 5;
        return st;
    }
    // For image frames, greyed (2) comes before hovered (4), which comes before an open search
    // (3), then the normal state 0. Without images just the hovered column changes: 18 becomes 20,
    // 17 becomes 22, and other styles stay.
    if (nEtatAction == 10) {
        // Hovering the titles.
        if (b9ImagesAvecImage)
            st.nEtat9Images = bGrise ? 2 : bColonneSurvol ? 4 : bRechercheOuverte ? 3 : 0;
        else if (bColonneSurvol)
            st.nStyle = nStyle == 18 ? 20 : nStyle == 17 ? 22 : nStyle;
        return st;
    }
    // At rest a frame without images keeps the style it was given.
    if (b9ImagesAvecImage) st.nEtat9Images = bGrise ? 2 : bRechercheOuverte ? 3 : 0;
    return st;
}

// ---------------------------------------------------------------------------
// Cell states

bool CChampTable::bCelluleEstGrise(int64_t nLigne, int nCol) {
    // The row's flag is tested first and greys all of its cells. Row numbers outside the table
    // skip that test, as they have no flags to read, and go straight to the cell's style.
    if (nLigne >= 0 && nLigne < nGetNbElement() && (_dwGetLigneFlags(static_cast<long>(nLigne)) & LIGNE_GRISEE))
        return true;
    const CStyleCellule* pcl = pclGetStyleCell(nLigne, nCol);
    // The greyed flag in a cell's style counts when CELLULE_AVEC_ETAT is set as well; alone it is
    // ignored.
    return pcl && (pcl->dwGetFlags() & CELLULE_AVEC_ETAT) && (pcl->dwGetFlags() & CELLULE_GRISEE);
}

bool CChampTable::bCelluleEstNonSel(int64_t nLigne, int nCol) {
    if (nLigne >= 0 && nLigne < nGetNbElement() && (_dwGetLigneFlags(static_cast<long>(nLigne)) & LIGNE_NON_SEL))
        return true;
    // The same rule as for greyed cells: the style's flag counts when the style says it carries a
    // state.
    auto bNonSel = [](const CStyleCellule* pcl) {
        return pcl && (pcl->dwGetFlags() & CELLULE_AVEC_ETAT) && (pcl->dwGetFlags() & CELLULE_NON_SEL);
    };
    if (bNonSel(pclGetStyleCell(nLigne, nCol))) return true;
    // While a cell is edited, another row's cell also answers for that
    // row's cell in the edited column.
    return !_vbAucuneColEnSaisie() && nLigne != nGetLigneFocus() && nCol != m_nColonneEnSaisie &&
           bNonSel(pclGetStyleCell(nLigne, m_nColonneEnSaisie));
}

bool CChampTable::bCelluleEstGriseOuNonSel(int64_t nLigne, int nCol) {
    return bCelluleEstGrise(nLigne, nCol) || bCelluleEstNonSel(nLigne, nCol);
}

bool CChampTable::_bCelluleEtatInvalidePourFlagGNL(int64_t nLigne, int nCol, unsigned nFlags) {
    // Both bits together are tested first; otherwise the test on bit 2 would return and the
    // non-selectable state would not be looked at. With neither bit set no state makes a cell
    // unfit.
    if ((nFlags & 6) == 6) return bCelluleEstGriseOuNonSel(nLigne, nCol);
    if (nFlags & 2) return bCelluleEstGrise(nLigne, nCol);
    if (nFlags & 4) return bCelluleEstNonSel(nLigne, nCol);
    return false;
}

// The walks step one row at a time (the Direct steps), from a start kept
// within -1 and the row count. Rows outside the table have no state to
// skip them for. Hidden and fully collapsed rows are skipped with the
// state flags too: as in the list, bits 2 and 4 ask for rows the user may
// stop on, and a hidden row is never one.
long CChampTable::_vnGetNumLigneVisibleSuivante(long nLigne, unsigned nFlags) {
    const int64_t nNb = llListeOccurrence();
    const bool bEtat = (nFlags & 6) != 0;
    // A start of -1 lets the first step reach row 0, and a start far past the end is brought back
    // to the row count.
    int64_t n = std::clamp<int64_t>(nLigne, -1, nNb);
    bool bSaute = false;
    for (;;) {
        n = _vnGetNumLigneSuivanteDirect(n);
        // Going past the end gives the row count for a plain walk that skipped nothing: in 10
        // rows, starting from 9 with no flags gives 10, and with bit 2 set it gives -1.
        if (n >= nNb) {
            // A walk for rows the user may reach, or one that stepped over
            // rows to get here, never answers one past the end: its callers
            // would give it the focus.
            if (bEtat || bSaute || (nFlags & 0x10)) return -1;
            return static_cast<long>(n);
        }
        if (n < 0) return -1;
        // The state is that of the cell in the column being edited. Bit 0x20 lets the walk stop on
        // hidden or collapsed rows; the state test still applies to them.
        if ((bEtat && _bCelluleEtatInvalidePourFlagGNL(n, m_nColonneEnSaisie, nFlags)) ||
            (!(nFlags & 0x20) && bLigneEstInvisibleOuEntierementRepliee(static_cast<long>(n)))) {
            // Remembered so that reaching the end after a skipped row gives -1 and not the row
            // count.
            bSaute = true;
            continue;
        }
        return static_cast<long>(n);
    }
}

long CChampTable::_vnGetNumLigneVisiblePrecedente(long nLigne, unsigned nFlags) {
    const int64_t nNb = llListeOccurrence();
    const bool bEtat = (nFlags & 6) != 0;
    // A start past the end becomes the row count, from which one step back reaches the last row.
    int64_t n = std::clamp<int64_t>(nLigne, -1, nNb);
    for (;;) {
        // Nothing comes before row 0. This test also ends the walk when row 0 itself has just been
        // skipped.
        if (n < 1) return -1;
        n = _vnGetNumLignePrecedenteDirect(n);
        if (n < 0 || n >= nNb) return -1;
        if (bEtat && _bCelluleEtatInvalidePourFlagGNL(n, m_nColonneEnSaisie, nFlags)) continue;
        // There is no exemption by flag here, unlike in the forward walk: a hidden or collapsed
        // row is skipped whatever nFlags holds.
        if (bLigneEstInvisibleOuEntierementRepliee(static_cast<long>(n))) continue;
        return static_cast<long>(n);
    }
}

// ---------------------------------------------------------------------------
// Check-box cells

bool CChampTable::bGetInterValueBool(const CAny& clValeur, bool* pbCoche, int* pnForme) {
    // Reads a check-box state written as a single character, in a value of one of the accepted
    // type codes. On false neither output is written, and either output pointer may be null.
    const int nType = clValeur.nGetTypeCode();
    const bool bTexte = nType == 110 || nType == 81 || nType == 134 || (nType >= 16 && nType <= 23);
    if (!bTexte || clValeur.bIsNull()) return false;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // Exactly one character is accepted: "O" reads as checked, while "Oui", "10" and empty text
    // are refused.
    if (!nOk || !psz || !psz[0] || psz[1]) return false;
    bool bCoche = false;
    int nForme = 0;
    // The form tells the caller how the state was written, 3 for a letter and 5 for a digit, so
    // that "N" and "0" are both unchecked but can be told apart.
    switch (psz[0]) {
        case L'O': case L'o': bCoche = true, nForme = 3; break;
        case L'N': case L'n': bCoche = false, nForme = 3; break;
        case L'1': bCoche = true, nForme = 5; break;
        case L'0': bCoche = false, nForme = 5; break;
        default: return false;
    }
    if (pbCoche) *pbCoche = bCoche;
    if (pnForme) *pnForme = nForme;
    return true;
}

// A click may toggle a cell when its column is a switch, the control, the table and the column all
// accept input, and the row is a real one that vbLigneSaisieAuto does not claim.
bool CChampTable::bClicColonneInterrAutorise(int64_t nLigne, int nCol) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol || pclCol->nGetType() != CColonneDeTable::TYPE_INTERRUPTEUR) return false;
    if (!bIsEnabled() || !vbSaisieAutorisee() || !pclCol->vbEstSaisissable()) return false;
    return nLigne >= 0 && nLigne < nGetNbElement() && !vbLigneSaisieAuto(static_cast<long>(nLigne));
}

void CChampTable::onCouleurCelluleChange(int64_t nLigne, int nCol) {
    // When the cell is the one being edited, its column's control is what the user sees, so the
    // control's text colour has to be updated as well as the row.
    if (!_vbAucuneColEnSaisie() && nCol == m_nColonneEnSaisie && nLigne == nGetLigneFocus()) {
        CColonneDeTable* pclCol = pclGetColonneSure(nCol);
        CChamp* pclChamp = pclCol ? pclCol->pclGetChamp() : nullptr;
        // Asked for unselected, so the control gets the cell's own text colour and not the
        // selection's. The caption is needed just for that colour and is released right after.
        if (CLibelle* pcl = pclChamp ? _pclGetLibelleDrawer(pGetDataLigne(nLigne), nLigne, nCol, false) : nullptr) {
            pclChamp->vSetPropCouleur(pcl->clGetCouleur().nGetValeur());
            pcl->nRelease();
        }
    }
    if (bVivant()) InvalidateElement(static_cast<long>(nLigne), 0);
}

// ---------------------------------------------------------------------------
// Invalidation

void CChampTable::InvalidateElement(long nLigne, unsigned nFlags) {
    // The cases run from the special to the ordinary, each returning once it has repainted enough.
    // A control that is not live asks for nothing.
    if (!bVivant()) return;
    // The application browsing the rows: the whole control when the
    // browsed row shows, and nothing else.
    if (const long nParcours = nGetPosParcours(); nParcours >= 0) {
        // An empty rectangle means that the browsed row is not on screen, and then nothing at all
        // is repainted.
        const tagRECT rc = rcGetRectLigne(nParcours);
        if (rc.bottom > rc.top) Invalidate(nullptr, 0);
        return;
    }
    // A totals row: the totals band when the totals sit in the frame.
    if (bEstIndiceTotalAuto(nLigne) && bTotauxDansZoneNC()) {
        _InvalidateTotauxNC();
        return;
    }
    // When this is set a single row is not enough, so the whole control is repainted without
    // looking at where the row is.
    if (m_bRepeintTotal) {
        Invalidate(nullptr, 0);
        return;
    }
    const tagRECT rc = rcGetRectLigne(nLigne);
    // A row that is not displayed has an empty rectangle and needs no repaint.
    if (rc.bottom <= rc.top) return;
    // Merged cells and breaks reach past the row.
    if (m_bAvecFusionY || (vbAvecRupture() && !(nFlags & 4)))
        Invalidate(nullptr, 0);
    else
        Invalidate(&rc, nFlags);
    // On the focused row the columns' controls may be showing over the cells while editing, and
    // repainting the row does not cover them, so each is invalidated in turn.
    if (!_vbAucuneColEnSaisie() && nLigne == nGetLigneFocus())
        for (CColonneDeTable* pclCol : m_tabColonnes)
            if (CChamp* pclChamp = pclCol ? pclCol->pclGetChamp() : nullptr) pclChamp->Invalidate(nullptr, 0);
}

void CChampTable::InvalidateColonne(int nCol, unsigned) {
    if (!bVivant() || !bIsValidNumCol(nCol)) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectColonneEx(nCol, &rc, 6);
    // A column with no visible area gives an empty rectangle, which is not passed on.
    if (rc.right > rc.left && rc.bottom > rc.top) Invalidate(&rc, 0);
    // Totals held in the frame lie outside the client area, so the column's rectangle does not
    // reach them and they are invalidated separately.
    if (bTotauxDansZoneNC()) _InvalidateTotauxNC();
}

// The title band in client coordinates
void CChampTable::_InvalidateBandeauTitre() {
    if (!bVivant()) return;
    tagPOINT st{0, 0};
    GetOffsetZoneClient(&st);
    tagRECT rc = m_rcBandeauTitre;
    // Without a known band there is no rectangle to convert, so the whole control is repainted.
    if (rc.right <= rc.left || rc.bottom <= rc.top) {
        Invalidate(nullptr, 0);
        return;
    }
    // The band is kept relative to the control, so the client area's offset is taken off. A band
    // from 2 to 22 with the client starting at 22 becomes -20 to 0, just above the client area.
    rc.left -= st.x, rc.right -= st.x, rc.top -= st.y, rc.bottom -= st.y;
    Invalidate(&rc, 0);
}

bool CChampTable::bDessinTitreColonneActif() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    // Without a table style, titles count as drawn; otherwise the style's option 3 decides.
    return !pclStyle || pclStyle->nGetOption(3) != 0;
}

void CChampTable::DessineTitreColonne(int) {
    // The column number is ignored: the whole title band is invalidated, whichever column changed.
    if (!bVivant() || !bDessinTitreColonneActif()) return;
    _InvalidateBandeauTitre();
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    // A title frame without its own background colour is painted at once.
    if (pclStyle && td::bTransparente(pclStyle->clGetCadreTitreColonne().clGetCouleurFond())) UpdateWindow();
}

// Answers for the row in m_nLigneDessinFils, where a negative number means there is none. It looks
// at the row's flag alone, not at the cell styles as bCelluleEstGrise does.
bool CChampTable::vbDessinLigneEnCoursEstGrise() {
    const int64_t n = m_nLigneDessinFils;
    return n >= 0 && n < nGetNbElement() && (_dwGetLigneFlags(static_cast<long>(n)) & LIGNE_GRISEE) != 0;
}

void CChampTable::vInvalidateChampAtLigneCourante(CChamp*) {
    // The control passed in is not used: the whole row is invalidated, and nothing happens when no
    // row is current.
    if (m_nLigneDessinFils >= 0) InvalidateElement(static_cast<long>(m_nLigneDessinFils), 0);
}

// ---------------------------------------------------------------------------
// Transparency and backgrounds

bool CChampTable::vbClientTransparent() { return _bClientTransparentSelon(false); }

// For the frame's question the list frame's own background does not count.
bool CChampTable::_bClientTransparentSelon(bool bSansCadreListe) {
    // The client is opaque when the control has a background of its own or both row captions have
    // one; one opaque caption out of two is not enough, since every other row would show through.
    // Break blocks and the list frame can still make it transparent afterwards.
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    const bool bFondControle = !td::bTransparente(CCouleur(_vclGetBackGroundColor()));
    const bool bFondLignes = pclStyle && !td::bTransparente(pclStyle->clGetLibellePair().clGetCouleurFond()) &&
                             !td::bTransparente(pclStyle->clGetLibelleImpair().clGetCouleurFond());
    if (!bFondControle && !bFondLignes) return true;
    // A transparent break block lets the window show through its rows.
    for (CBlocRuptureZR* pclBloc : m_tabRupture) {
        if (!pclBloc) continue;
        // A break's top or bottom counts when it is visible; a transparent half that is not shown
        // changes nothing.
        if ((pclBloc->bHautVisible() && td::bTransparente(pclBloc->clGetHaut().clGetCouleurFond())) ||
            (pclBloc->bBasVisible() && td::bTransparente(pclBloc->clGetBas().clGetCouleurFond())))
            return true;
    }
    if (bSansCadreListe) return false;
    // A transparent list frame background lets the window show through.
    return pclStyle && td::bTransparente(pclStyle->clGetCadreInterne().clGetCouleurFond());
}

bool CChampTable::vbCadreNCEstFondZoneClient() {
    // Asks with the list frame left out, because the question is whether that frame supplies the
    // background; counting its own transparency would mix the two.
    if (!_bClientTransparentSelon(true)) return false;
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle) return false;
    return pclStyle->clGetCadreLibelle().bDessinRectInterneComplexe() ||
           pclStyle->clGetCadreInterne().bDessinRectInterneComplexe();
}

bool CChampTable::vbNCTransparent() {
    if (CChampListe::vbNCTransparent()) return true;
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle) return false;
    // Rounded corners leave part of the frame's rectangle uncovered, so they count as transparent
    // whatever the frame's colours are.
    return pclStyle->clGetCadreTitreColonne().bPartieTransparente() || pclStyle->clGetCadreLibelle().bArrondi();
}

bool CChampTable::bDoubleBufferNC() {
    // An opaque frame area needs no buffering, so the frame styles are looked at after this test.
    if (!vbNCTransparent()) return false;
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    return pclStyle && (pclStyle->clGetCadreTitreColonne().eGetStyle() == CADRE_9IMAGES ||
                        pclStyle->clGetCadreLibelle().eGetStyle() == CADRE_9IMAGES);
}

bool CChampTable::bEraseBackground(const CInfoDessin&) {
    // Erasing is asked for when rows have a background image and the control has an opaque colour
    // to put beneath it.
    return _bAvecImageFondLigne() && !td::bTransparente(CCouleur(_vclGetBackGroundColor()));
}

// True means that the image frame was drawn for this row. A height of 0 or less draws nothing.
bool CChampTable::AfficheImageFondLigne(int64_t nLigne, const CInfoDessin& clDessin, int nX, int nY, int nHauteur) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle || !_bAvecImageFondLigne(nLigne) || nHauteur <= 0) return false;
    CCadre& clCadre = pclStyle->clGetCadreFondLigne();
    // The frame belongs to the style and is reused for every row: it is tied to this table when it
    // has no user yet, and its rectangle is set again on each call.
    if (!clCadre.pclGetUser()) clCadre.SetChampUserPNT(this, nullptr, 1);
    const tagRECT rc{nX, nY, nX + std::max(nGetLargeurZoneClient(), 0), nY + nHauteur};
    clCadre.SetRect(rc);
    clCadre.DrawFond(clDessin);
    return true;
}

// The caption of a shown row: the alternate one when the row plus the
// alternate offset is odd.
CLibelle* CChampTable::pclGetDefaultLibDrawer(int64_t nLigne) {
    // With an offset of 1, row 0 takes the odd caption and row 1 the even one. The caption is
    // returned without an added reference, so a caller must not release it unless it takes one
    // first.
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    if (!pclStyle) return nullptr;
    return ((nLigne + m_nDecalageAlterne) & 1) ? &pclStyle->clGetLibelleImpair() : &pclStyle->clGetLibellePair();
}

// The even rows' caption, whatever the alternate offset the last paint
// left: what a column's drawer is copied from.
CLibelle* CChampTable::pclGetLibelleLignePaire() {
    auto* pclStyle = dynamic_cast<CStyleTable*>(m_pclStyle);
    return pclStyle ? &pclStyle->clGetLibellePair() : nullptr;
}

// Cells drawn in modes 100 to 105 (their own style or their column's
// drawer) make the table repaint everything when it scrolls sideways; so
// does a column whose drawer paints a gradient.
void CChampTable::_MarqueRepeintCompletSelonModes(const CStyleCellule* pclPropre, const CStyleCellule* pclStyleCol) {
    auto bModeTexte = [](const CStyleCellule* pcl) {
        return pcl && pcl->nGetModeDessin() >= CStyleCellule::nMODE_TEXTE_MIN &&
               pcl->nGetModeDessin() <= CStyleCellule::nMODE_TEXTE_MAX;
    };
    // Once the mark is set the modes are not tested again for it. This method sets marks and does
    // not clear them.
    if (!m_bRepeintCompletSurScroll && (bModeTexte(pclPropre) || bModeTexte(pclStyleCol)))
        SetRepeintCompletSurScroll();
    // Just the column's drawer is looked at for gradients; a cell's own gradient style does not
    // set this mark.
    if (pclStyleCol && pclStyleCol->nGetModeDessin() == CStyleCellule::nMODE_DEGRADE) SetColonneAvecDegrade();
}

bool CChampTable::bColAvecgCadrageVisible(CColonneDeTable* pclCol) {
    // A column that is not in this table gives a negative number, and the answer is then false.
    const int nCol = nGetNumColFromPCColonne(pclCol);
    if (nCol < 0) return false;
    const long nNb = nGetNbElement();
    const int nHauteurClient = nGetHauteurZoneClient();
    // The rows shown: from the first visible one down to the client's end.
    for (long l = std::max<long>(0, nGetPosPremierVisible()); l < nNb; ++l) {
        const tagRECT rc = rcGetRectLigne(l);
        // Rows are taken from top to bottom, so the first one starting below the client area ends
        // the search.
        if (rc.top >= nHauteurClient) break;
        if (_dwGetLigneFlags(l) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE) continue;
        STCellData* pData = pGetDataLigne(l);
        if (!pData || nCol >= s_nGetNbCellules(pData)) continue;
        const wchar_t* psz = nullptr;
        const CAny& cl = pData[nCol].clValeur;
        if (cl.bIsNull()) continue;
        const uint16_t nType = cl.nGetTypeCode();
        // Just wide text can hold alignment codes that this test looks for; numbers, dates and
        // 8-bit text are passed over.
        if (nType != ANYTYPE_KLDSTRW && nType != ANYTYPE_KLPSTRW && nType != ANYTYPE_KLDSTRW_148 &&
            nType != ANYTYPE_KLDSTRW_149)
            continue;
        // The call fills psz, so it must come first in the condition. A result of 100 or more
        // rules the text out, which keeps long cells from being scanned on screen.
        if (cl.nGetPCWSTR(&psz) < 100 && psz && bChaineGraphiqueCadrage(psz)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The title frame as it draws a column

void CChampTable::_MAJEtatCadreTitre(CadreTitreColonne& clCadre, int nCol, bool bGrise) {
    // The frame counts as an image frame when its style is the nine-image one and it names an
    // image; without a name it is handled by style like the others.
    const bool b9Images = clCadre.eGetStyle() == CADRE_9IMAGES && *clCadre.pszGetImage();
    const int nEtat = nGetEtatAction();
    // The new style is derived from the one the frame has now, so the frame must come in with its
    // resting style: 18 becomes 19 when pressed, but a 19 passed in at rest stays 19.
    const STEtatCadreTitre st =
        s_stEtatCadreTitre(nEtat, nCol == m_nColonneActionTitre, nCol == m_nColonneTitreSurvol,
                           nCol == m_nColonneRechercheOuverte, bGrise, b9Images, static_cast<int>(clCadre.eGetStyle()));
    // A negative state means that there is none to apply, and the frame's current number is kept.
    if (st.nEtat9Images >= 0) clCadre.SetNumEtat(st.nEtat9Images);
    if (st.nStyle != static_cast<int>(clCadre.eGetStyle())) clCadre.SetStyle(static_cast<STYLE_CADRE>(st.nStyle));
}

void CChampTable::_DessinTiteColFusionneSelonTabulation(CadreTitreColonne& clCadre, CInfoDessin& clInfo,
                                                        const wchar_t* pszTexte, int nCol, bool bGrise) {
    // Draws a merged title whose last line holds one piece per column, separated by tabs.
    // "Sales\r\nQ1\tQ2" puts "Sales" across the whole frame, "Q1" over column nCol and "Q2" over
    // the next displayed one. Null text is treated as empty.
    const std::wstring sTexte = pszTexte ? pszTexte : L"";
    std::wstring sReste = sTexte;
    // The last line break is the one that counts, so a title may have several lines above the one
    // split into pieces.
    const size_t nCRLF = sTexte.rfind(L"\r\n");
    if (nCRLF != std::wstring::npos) {
        // The lines above go across the whole merged title.
        clCadre.Draw(clInfo, sTexte.substr(0, nCRLF + 2).c_str(), bGrise ? 1 : 0);
        sReste = sTexte.substr(nCRLF + 2);
    }
    const tagRECT& rcCadre = clCadre.stGetRect();
    // A copy, so that aligning the pieces at the bottom does not change the frame's own caption.
    CLibelle clMorceau(clCadre.clGetLibelle());
    clMorceau.SetAlign(VALIGN_BAS, clCadre.clGetLibelle().eGetHAlign());
    const int nPos = nGetNumAffColFromNumCreation(nCol);
    const int nNbPos = static_cast<int>(m_tabOrdreAffichage.size());
    size_t nDebut = 0;
    // Pieces follow display order, not creation order. A column that is not displayed gives a
    // negative position and draws nothing, and pieces beyond the last displayed column are
    // dropped.
    for (int n = 0; nPos >= 0 && nPos + n < nNbPos; ++n) {
        const size_t nTab = sReste.find(L'\t', nDebut);
        const std::wstring sMorceau = sReste.substr(nDebut, nTab == std::wstring::npos ? std::wstring::npos : nTab - nDebut);
        tagRECT rc{0, 0, 0, 0};
        GetRectColonneEx(nGetNumColCreationFromNumAff(nPos + n), &rc, 5);
        // The column gives the piece its left and right edges, and the frame its top and bottom,
        // less 2 at the bottom.
        rc.top = rcCadre.top;
        rc.bottom = rcCadre.bottom - 2;
        // An empty piece still uses up its column: "Q1\t\tQ3" leaves the second column blank and
        // puts "Q3" over the third.
        if (!sMorceau.empty() && rc.right > rc.left) clMorceau.DrawInternalPeintre(clInfo, sMorceau.c_str(), &rc, bGrise ? 1 : 0);
        if (nTab == std::wstring::npos) break;
        nDebut = nTab + 1;
    }
}
