/*
 * Steps an image number through forward, reverse, two-way and looped trips, reads and sets
 * parameters by position, finds them by name, and stores them as nested sized blocks.
 * CEtatAnimation holds the image count, the position and a table of per-image records. InitNbImage
 * ties them together: it stores the count, rebuilds the table and resets the position.
 * STDefilement and STMultiImage keep the fields of their kinds, push an image count into the state
 * they are given, and later read its current image to compute a rectangle or a grid cell. Records
 * are read into temporaries first and copied over once the block's size has been checked.
 */
#include "gui/animation/EtatAnimation.h"

#include <climits>
#include <cstring>

#include "base/gdi/StyleImage.h"
#include "base/platform/WinApi.h"
#include "base/platform/WinGDI.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/text/STRLocale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvanim {

// Codes start at 1, so that nTypeDepuisNom can answer 0 for an unknown name. The code is therefore
// one more than the row's index.
const STTypeAnimation g_astTypeAnimation[nNB_TYPE_ANIMATION] = {
    {1, L"Image à animer", L"Korvan Animation", 3347},
    {2, L"Défilement", L"Scrolling", 3348},
    {3, L"Clignotement", L"Blinking", 3398},
};

// The row order must follow the nPARAM_ positions: a name search answers the row number, and
// clGetParamBase and SetParamBase switch on that number.
const STParamMap g_astMapBase[5] = {
    {L"Boucle", L"Loop", 3373},
    {L"Inverse", L"Reverse", 3374},
    {L"AllerRetour", L"Two-Ways", 3375},
    {L"Durée", L"Duration", 3376},
    {nullptr, nullptr, 0},
};
// Rows 0 and 1 are the local numbers that STDefilement::SetLocal expects. After the four base
// parameters they become parameters 4 and 5.
const STParamMap g_astMapScrolling[3] = {
    {L"Sens", L"Direction", 3372},
    {L"NombreEtape", L"NumberOfSteps", 3371},
    {nullptr, nullptr, 0},
};
// A third named row would get number 2, which STMultiImage::SetLocal already uses for the states
// per image.
const STParamMap g_astMapMultiImage[3] = {
    {L"NombreImageX", L"NumberOfImagesX", 3377},
    {L"NombreImageY", L"NumberOfImagesY", 3378},
    {nullptr, nullptr, 0},
};

namespace {
// A null on either side counts as different, so a null name matches no row and a terminator row
// matches no name.
bool bEgalI(const wchar_t* a, const wchar_t* b) { return a && b && STR_nUpCompareW(a, b, 0) == 0; }
}  // namespace

// Both languages are tried on each row, whatever the display language, and the first matching row
// wins. The row number is also the parameter's position in its map.
int nChercheDansMap(const STParamMap* pstMap, int nRows, const wchar_t* pszNom) {
    if (!pstMap || !pszNom) return -1;
    for (int i = 0; i < nRows; ++i)
        if (bEgalI(pstMap[i].pszNomFR, pszNom) || bEgalI(pstMap[i].pszNomUK, pszNom)) return i;
    return -1;
}

// With 4 parent rows and 2 own rows, 3 gives the last parent row, 5 gives own row 1 (5 - 4), and 6
// gives null.
const STParamMap* pstParamDeNumero(int i, const STParamMap* pstParent, int nParent, const STParamMap* pstPropre,
                                   int nPropre) {
    if (i < 0) return nullptr;
    if (i < nParent) return pstParent ? pstParent + i : nullptr;
    if (i < nParent + nPropre) return pstPropre ? pstPropre + (i - nParent) : nullptr;
    return nullptr;
}

// The inverse of pstParamDeNumero: an own row is shifted by the parent's count, so "Sens", own row
// 0 behind 4 parent rows, is number 4. A name present in both maps would resolve to the own one.
int nNumeroDeNom(const wchar_t* pszNom, const STParamMap* pstParent, int nParent, const STParamMap* pstPropre,
                 int nPropre) {
    const int n = nChercheDansMap(pstPropre, nPropre, pszNom);
    if (n >= 0) return nParent + n;
    return nChercheDansMap(pstParent, nParent, pszNom);
}

int nTypeDepuisNom(const wchar_t* pszNom) {
    for (const STTypeAnimation& st : g_astTypeAnimation)
        if (bEgalI(st.pszNomFR, pszNom) || bEgalI(st.pszNomUK, pszNom)) return st.nCode;
    return 0;
}

// The answered pointer comes from sTexte, so the caller keeps that object alive and unchanged
// while using the text. A failed load empties sTexte, so no earlier text is handed out.
const wchar_t* pszTexteRessource(unsigned nRessource, CTString& sTexte) {
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), nRessource, &sTexte, 0)) sTexte.Vide();
    return sTexte.pszGet();
}

// The flags are stored as plain integers, so anything other than 0 reads back as true.
CAny clBooleen(int32_t b) {
    CAny cl;
    SetCAnyBooleen(&cl, b != 0);
    return cl;
}

// The type is set before the value because SetValue receives just an address.
CAny clNonSigne(uint32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLUI4, 0);
    cl.SetValue(&n);
    return cl;
}

CAny clEntier(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// On failure n keeps its value, and the setters then leave their field alone.
bool bLitEntier(const CAny& clValeur, int32_t& n) {
    const uint16_t w = clValeur.wGetType();
    if (w != ANYTYPE_KLBOOL && w != ANYTYPE_KLUI4 && w != ANYTYPE_KLI4) return false;
    int v = 0;
    if (clValeur.nGetI4(&v) != 0) return false;
    n = v;
    return true;
}

// The cast changes a value in place, so it works on a copy and the caller's value keeps its type.
// The text 500 gives 500, while a text that is no number fails and leaves n as it was.
bool bConvertitNonSigne(const CAny& clValeur, uint32_t& n) {
    CAny clCopie(clValeur);
    // Conversion statuses of 100 and above are failures.
    if (clCopie.__nCastTo(ANYTYPE_KLUI4, nullptr, 1) >= 100) return false;
    // The four raw bytes below are meaningful only if the copy really ended up with this type.
    if (clCopie.nGetTypeCode() != ANYTYPE_KLUI4) return false;
    std::memcpy(&n, clCopie.pbyGetValeur(), sizeof n);
    return true;
}

// For a block opened at offset 0 the version lies at 0 and the size at 4, so the answer is 4.
// FermeBloc needs exactly this offset.
size_t nOuvreBloc(CKVBuffer& clBuffer) {
    clBuffer << uint32_t{0};
    const size_t nPos = clBuffer.nGetOffset();
    clBuffer << uint32_t{0};
    return nPos;
}

// The size includes its own word: a base block with its size word at 4 and four 4-byte fields ends
// at 24, and 24 - 4 = 20 is written.
void FermeBloc(CKVBuffer& clBuffer, size_t nPosTaille) {
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(long(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << uint32_t(nFin - nPosTaille);
    // Back to the end, otherwise the next write would land on the block's first field.
    clBuffer.Seek(long(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// The offset is taken between the two reads because the size is counted from its own word, not
// from the version.
STBlocLu stLitDebutBloc(CKVBuffer& clBuffer) {
    uint32_t nVersion = 0;
    clBuffer >> nVersion;  // written 0, not examined
    STBlocLu st{static_cast<unsigned>(clBuffer.nGetOffset()), 0};
    clBuffer >> st.nTaille;
    return st;
}

void FinBloc(CKVBuffer& clBuffer, const STBlocLu& st) { _xVerifTailleEcrite(clBuffer, st.nPosTaille, st.nTaille); }

// The size comes to 36: 4 for the size word, 24 for the whole base block with its version, and 8
// for n1 and n2.
void EcritBlocDerive(CKVBuffer& clBuffer, const CEtatAnimation& clEtat, uint32_t n1, uint32_t n2) {
    const size_t nPos = nOuvreBloc(clBuffer);
    clEtat.Ecrit(clBuffer);
    clBuffer << n1 << n2;
    FermeBloc(clBuffer, nPos);
}

// The base block closes itself first, so words added at its end are stepped over before a and b
// are read. A throw at any point up to FinBloc leaves clEtat, n1 and n2 untouched.
void LitBlocDerive(CKVBuffer& clBuffer, CEtatAnimation& clEtat, uint32_t& n1, uint32_t& n2) {
    const STBlocLu st = stLitDebutBloc(clBuffer);
    CEtatAnimation clLu;
    clLu.Lit(clBuffer);
    uint32_t a = 0, b = 0;
    clBuffer >> a >> b;
    FinBloc(clBuffer, st);
    clEtat.CopieChampsEnregistres(clLu);
    n1 = a;
    n2 = b;
}

}  // namespace kvanim

// ---------------------------------------------------------------------------

CEtatAnimation::~CEtatAnimation() { DetruitTableau(); }

// The self test matters: destroying the table would otherwise free the very entries about to be
// copied. InitNbImage must run before the copy loop, since SetAnimParam ignores an index that has
// no entry yet.
CEtatAnimation& CEtatAnimation::operator=(const CEtatAnimation& cl) {
    if (this == &cl) return *this;
    ResetAnimation();
    DetruitTableau();
    // The source's entry count: a source without a table gives a count of 0.
    InitNbImage(cl.nNbEntrees());
    // The index stays within 1 to the source's entry count, the range where pstGetImage is not
    // null.
    for (int i = 1; i <= cl.nNbEntrees(); ++i) SetAnimParam(i, *cl.pstGetImage(i));
    CopieChampsEnregistres(cl);
    return *this;
}

// Reads the count and the reverse flag, so both have to be set beforehand: 4 images reversed start
// at 4, otherwise at 1.
void CEtatAnimation::ResetAnimation() {
    m_bRetourEnCours = 0;
    m_nImageCourante = m_bInverse ? m_nNbImage : 1;
}

// The table holds bare pointers, so the entries are deleted before the table drops them. An empty
// table is fine.
void CEtatAnimation::DetruitTableau() {
    for (int i = 0; i < m_tabImage.nGetNbElement(); ++i) delete m_tabImage[i];
    m_tabImage.SupprimeToutEtLibere();
}

// Entries are appended, so the table has to be empty on entry; InitNbImage sees to that. With one
// image or fewer no table is made and the general duration serves.
void CEtatAnimation::InitTableau() {
    if (m_nNbImage <= 1) return;
    m_tabImage.SetPas(10);
    for (int i = 0; i < m_nNbImage; ++i) {
        auto* pst = new _STAnimParamImage;
        pst->dwDuree = m_dwDureeImage;
        m_tabImage.xAjoute(pst);
    }
}

// The count comes first because both InitTableau and ResetAnimation read it. Settings made through
// SetAnimParam are lost here.
void CEtatAnimation::InitNbImage(int n) {
    m_nNbImage = n;
    DetruitTableau();
    InitTableau();
    ResetAnimation();
}

// Four images, two-way without loop, give 2, 3, 4, 3, 2, 1 and then false. On false the position
// stays on the last image shown.
bool CEtatAnimation::bImageSuivante() {
    // Each pass moves one image in the current direction; a pass that
    // reaches the end of its trip turns back (two-way) or starts again
    // (loop). Three passes at most: forward, back, and once from the start.
    for (int nPasse = 0; nPasse < 3; ++nPasse) {
        // Reverse and return cancel out: neither or both set means forward, exactly one means
        // backward.
        const bool bAvant = (m_bInverse != 0) == (m_bRetourEnCours != 0);
        if (bAvant && m_nImageCourante < m_nNbImage) {
            ++m_nImageCourante;
            return true;
        }
        if (!bAvant && m_nImageCourante > 1) {
            --m_nImageCourante;
            return true;
        }
        if (!m_bRetourEnCours && m_bAllerRetour) {
            m_bRetourEnCours = 1;  // the end image is not shown twice
            continue;
        }
        // Reached when no trip remains: the one-way trip is over, or the way back is.
        if (!m_bBoucle) return false;
        ResetAnimation();
        // In a two-way loop the start image was just shown on the way back.
        if (!(m_bAllerRetour && m_nNbImage > 1)) return true;
    }
    return true;
}

// Answers without moving. With fewer than two images it is true even when looping, although
// bImageSuivante still answers true for a single looping image.
bool CEtatAnimation::bAnimationTermine() const {
    if (m_nNbImage < 2) return true;
    const bool bAvant = (m_bInverse != 0) == (m_bRetourEnCours != 0);
    if (m_nImageCourante != (bAvant ? m_nNbImage : 1)) return false;
    if (m_bAllerRetour && !m_bRetourEnCours) return false;
    return !m_bBoucle;
}

// A current image outside the table falls back to the general duration.
uint32_t CEtatAnimation::dwGetDureeImage() const {
    constexpr uint32_t nFacteurDesengorgement = 1;
    if (m_tabImage.nGetNbElement() == 0) return nFacteurDesengorgement * m_dwDureeImage;
    const _STAnimParamImage* pst = pstGetImage(m_nImageCourante);
    return nFacteurDesengorgement * (pst ? pst->dwDuree : m_dwDureeImage);
}

// Unlike the duration parameter in SetParamBase, this keeps the table and the position, so a
// running animation goes on from its current image.
void CEtatAnimation::ForceDureeAnim(uint32_t dw) {
    m_dwDureeImage = dw;
    for (int i = 0; i < m_tabImage.nGetNbElement(); ++i) m_tabImage[i]->dwDuree = dw;
}

void CEtatAnimation::SetAnimParam(int nIndex, const _STAnimParamImage& st) {
    if (nIndex < 1 || nIndex > m_tabImage.nGetNbElement()) return;
    *m_tabImage[nIndex - 1] = st;
}

// The entry still belongs to the table, so the pointer is good only until the table is next
// rebuilt or destroyed.
const _STAnimParamImage* CEtatAnimation::pstGetImage(int nIndex) const {
    if (nIndex < 1 || nIndex > m_tabImage.nGetNbElement()) return nullptr;
    return m_tabImage[nIndex - 1];
}

CAny CEtatAnimation::clGetParamBase(int i) const {
    switch (i) {
        case kvanim::nPARAM_BOUCLE: return kvanim::clBooleen(m_bBoucle);
        case kvanim::nPARAM_INVERSE: return kvanim::clBooleen(m_bInverse);
        case kvanim::nPARAM_ALLERRETOUR: return kvanim::clBooleen(m_bAllerRetour);
        case kvanim::nPARAM_DUREE: return kvanim::clEntier(static_cast<int32_t>(m_dwDureeImage));
        default: return CAny();
    }
}

// A value of an unsuitable type leaves the field as it was. Changing the reverse flag does not
// move the current image; the new starting end applies at the next reset.
void CEtatAnimation::SetParamBase(int i, const CAny& clValeur, bool bDureeConvertie) {
    int32_t n = 0;
    switch (i) {
        case kvanim::nPARAM_BOUCLE:
            if (kvanim::bLitEntier(clValeur, n)) m_bBoucle = n;
            break;
        case kvanim::nPARAM_INVERSE:
            if (kvanim::bLitEntier(clValeur, n)) m_bInverse = n;
            break;
        case kvanim::nPARAM_ALLERRETOUR:
            if (kvanim::bLitEntier(clValeur, n)) m_bAllerRetour = n;
            break;
        case kvanim::nPARAM_DUREE: {
            uint32_t dw = 0;
            if (bDureeConvertie) {
                if (!kvanim::bConvertitNonSigne(clValeur, dw)) return;
            } else {
                if (!kvanim::bLitEntier(clValeur, n)) return;
                dw = static_cast<uint32_t>(n);
            }
            // Stored before the rebuild because InitTableau copies it into each entry. The rebuild
            // also sends a running animation back to its start.
            m_dwDureeImage = dw;
            // Every image takes the new duration.
            InitNbImage(m_nNbImage);
            break;
        }
        default: break;
    }
}

// The field order belongs to the record and differs from the parameter positions: a default state
// gives 0, 20, 0, 1, 0, 300.
void CEtatAnimation::Ecrit(CKVBuffer& clBuffer) const {
    const size_t nPos = kvanim::nOuvreBloc(clBuffer);
    clBuffer << m_bAllerRetour << m_bBoucle << m_bInverse << m_dwDureeImage;
    kvanim::FermeBloc(clBuffer, nPos);
}

void CEtatAnimation::Lit(CKVBuffer& clBuffer) {
    const kvanim::STBlocLu st = kvanim::stLitDebutBloc(clBuffer);
    int32_t bAllerRetour = 0, bBoucle = 0, bInverse = 0;
    uint32_t dwDuree = 0;
    clBuffer >> bAllerRetour >> bBoucle >> bInverse >> dwDuree;
    kvanim::FinBloc(clBuffer, st);
    m_bAllerRetour = bAllerRetour;
    m_bBoucle = bBoucle;
    m_bInverse = bInverse;
    m_dwDureeImage = dwDuree;
}

// Leaves out the image count, the table and the position, which operator= handles itself.
void CEtatAnimation::CopieChampsEnregistres(const CEtatAnimation& cl) {
    m_dwDureeImage = cl.m_dwDureeImage;
    m_bBoucle = cl.m_bBoucle;
    m_bInverse = cl.m_bInverse;
    m_bAllerRetour = cl.m_bAllerRetour;
}

// ---------------------------------------------------------------------------

namespace kvanim {

// A new step count resets the position and the table through InitNbImage; a new direction leaves
// both alone.
void STDefilement::SetLocal(int i, const CAny& clValeur, CEtatAnimation& clEtat) {
    int32_t n = 0;
    if (!bLitEntier(clValeur, n)) return;
    if (i == 0) {
        nSens = static_cast<uint32_t>(n);
    } else if (i == 1) {
        nNbEtape = n;
        clEtat.InitNbImage(n);
    }
}

CAny STDefilement::clGetLocal(int i) const {
    if (i == 0) return clNonSigne(nSens);
    if (i == 1) return clEntier(nNbEtape);
    return CAny();
}

// For left 20, right 100 and five images at image 3, W = 80, n = 4 and k = 2. Direction 1 gives
// right = 20 + 40 = 60; 1|2 gives d = 80 x 6 / 8 = 60, so right = 80 and left = 40.
void STDefilement::TransformeDestination(tagRECT* pstRect, const CEtatAnimation& clEtat) const {
    if (!pstRect || clEtat.m_nNbImage < 2) return;
    const int n = clEtat.m_nNbImage - 1;
    const int k = clEtat.m_nImageCourante - 1;
    // Both edges are computed from this copy, since one is overwritten before the other is worked
    // out.
    const tagRECT st = *pstRect;
    const int W = st.right - st.left;
    const int H = st.bottom - st.top;
    const bool bDroite = nSens & 1, bGauche = nSens & 2, bHaut = nSens & 4, bBas = nSens & 8;
    if (bDroite && bGauche) {
        const int d = MulDiv(W, n + k, 2 * n);
        pstRect->right = st.left + d;
        pstRect->left = st.right - d;
    } else if (bDroite) {
        pstRect->right = st.left + MulDiv(W, k, n);
    } else if (bGauche) {
        pstRect->left = st.right - MulDiv(W, k, n);
    }
    // Handled apart from the horizontal bits, so 1|8 grows the rectangle from its top left corner.
    if (bHaut && bBas) {
        const int d = MulDiv(H, n + k, 2 * n);
        pstRect->bottom = st.top + d;
        pstRect->top = st.bottom - d;
    } else if (bBas) {
        pstRect->bottom = st.top + MulDiv(H, k, n);
    } else if (bHaut) {
        pstRect->top = st.bottom - MulDiv(H, k, n);
    }
}

namespace {
// The image count of a grid, kept within 32 bits.
int nProduit(int32_t a, int32_t b) {
    // 65536 x 65536 would wrap to 0 in 32 bits; in 64 bits it is seen as too large and becomes
    // INT32_MAX.
    const int64_t n = int64_t(a) * int64_t(b);
    return static_cast<int>(n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : n);
}
}  // namespace

// Each grid dimension recomputes the count at once: setting 3 across and then 2 down gives 3
// images, then 6. The states per image do not enter into it.
void STMultiImage::SetLocal(int i, const CAny& clValeur, CEtatAnimation& clEtat) {
    int32_t n = 0;
    if (!bLitEntier(clValeur, n)) return;
    switch (i) {
        case 0:
            nNbImageX = n;
            clEtat.InitNbImage(nProduit(nNbImageX, nNbImageY));
            break;
        case 1:
            nNbImageY = n;
            clEtat.InitNbImage(nProduit(nNbImageX, nNbImageY));
            break;
        case 2: nNbEtatParImage = n; break;
        case 3: nPremierEtat = n; break;
        default: break;
    }
}

CAny STMultiImage::clGetLocal(int i) const {
    switch (i) {
        case 0: return clEntier(nNbImageX);
        case 1: return clEntier(nNbImageY);
        case 2: return clEntier(nNbEtatParImage);
        case 3: return clEntier(nPremierEtat);
        default: return CAny();
    }
}

// With 3 across, 2 down, 2 states per image and first state 1, image 3 selects 1 + 2 x 2 + 1 = 6
// in a grid of 6 by 2.
void STMultiImage::TransformeDecoupage(IStyleImage* piStyle, const CEtatAnimation& clEtat) const {
    if (!piStyle) return;
    piStyle->SetNbImageEtat(nProduit(nNbImageX, nNbEtatParImage), nNbImageY);
    piStyle->nSetCurrentImage(nPremierEtat + (clEtat.m_nImageCourante - 1) * nNbEtatParImage + 1);
}

}  // namespace kvanim
