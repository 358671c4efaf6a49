/*
 * Keeps a logical font in 96-dpi units and derives from it what drawing needs: a scaled painter
 * font, a Win32 description with zoom and forced charset, or a font handle. The attribute setters
 * go through SetLogFont, which drops the alternative font, so an alternative has to be made after
 * it. Records are read through a one-entry memory per thread, then applied and, on request,
 * migrated between half and normal units. The last part gives the shared font table its hash and
 * key comparison.
 */
#include "gui/draw/Police.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/HashTableFont.h"
#include "gui/draw/LogFontEcran.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/draw/InfoDessin.h"

// 127 stands for no forced charset. hGetFont and DiscardCache compare a cache entry's charset with
// this value, and set the logical font again when they differ.
uint8_t CPolice::ms_byCharSetForce = 127;

namespace {
constexpr unsigned nERREUR_TAILLE_BLOC = 10011;

// Made once: every new font (four per button style) starts as a copy.
const CLogFont96& stLogFontDefaut() {
    static const CLogFont96 s_st = [] {
        CLogFont96 st;
        // A negative height is a character height: 11 pixels at 96 dpi, which is 8 points (10.67)
        // rounded up.
        st.lfHeight = -11;
        st.lfWeight = 400;
        st.lfPitchAndFamily = 0x21;
        std::wcscpy(st.lfFaceName, L"Tahoma");
        return st;
    }();
    return s_st;
}

// A 32-bit product over a quotient, rounded half away from zero (MulDiv).
int nEchelle(int n, int a, int b) { return MulDiv(n, a, b); }
}  // namespace

void CLogFontEcran::CopieFromCLogFont96(const CLogFont96& st, int nDPI) {
    static_cast<tagLOGFONTW&>(*this) = st;
    // At 144 dpi a height of -11 becomes -16.5, rounded to -17. The other fields do not depend on
    // resolution and keep their values.
    lfHeight = nEchelle(st.lfHeight, nDPI, 96);
    lfWidth = nEchelle(st.lfWidth, nDPI, 96);
}

// ---- Construction

CPolice::CPolice(IContextePolice* piContexte) : m_piContexte(piContexte), m_stLogFont(stLogFontDefaut()) {
    if (m_piContexte) m_nResolution = m_piContexte->nGetResolutionContextePolice();
}

CPolice::CPolice(const CPolice& o)
    : m_clCouleur(o.m_clCouleur), m_bAngle(o.m_bAngle), m_nMot1(o.m_nMot1), m_nPoliceCustom(o.m_nPoliceCustom),
      m_nMot2(o.m_nMot2), m_nZoom(o.m_nZoom), m_stLogFont(stLogFontDefaut()) {
    // The source's own logical font is taken, not its cache entry, and its alternative font is not
    // made again here as operator= does.
    SetLogFont(&o.m_stLogFont);
    m_piContexte = o.m_piContexte;
}

void CPolice::_CopieAttributs(const CPolice& o) {
    m_clCouleur = o.m_clCouleur;
    m_bAngle = o.m_bAngle;
    m_nMot1 = o.m_nMot1;
    m_nZoom = o.m_nZoom;
    m_nPoliceCustom = o.m_nPoliceCustom;
    // Context and resolution are taken as a pair, and only by a font that has no context yet; one
    // already tied to a context keeps both.
    if (!m_piContexte) {
        m_piContexte = o.m_piContexte;
        m_nResolution = o.m_nResolution;
    }
}

CPolice& CPolice::operator=(const CPolice& o) {
    // Needed because SetLogFont deletes the alternative font, which on self-assignment is also the
    // one still to be copied.
    if (this == &o) return *this;
    _CopieAttributs(o);
    // The logical font first: SetLogFont drops the alternative font, which
    // is then made again from the source's.
    if (o.m_nPoliceCustom != 0) SetLogFont(nullptr);
    else SetLogFont(o.m_pstCache ? &o.m_pstCache->stLogFont : &o.m_stLogFont);
    // SetLogFont has left the pointer null, so nothing is overwritten. The assignment recurses
    // down the source's chain, and each copy owns its own alternative.
    if (o.m_pclAlternative) {
        m_pclAlternative = new CPolice(m_piContexte);
        *m_pclAlternative = *o.m_pclAlternative;
    }
    return *this;
}

void CPolice::CopieAvecFonteLogique(const CPolice& o) {
    // Takes the source's logical font whatever its cache or custom number says, unlike operator=.
    // The local copy keeps the value independent of o, which may be this font.
    const CLogFont96 st = o.m_stLogFont;
    if (this != &o) _CopieAttributs(o);
    SetLogFont(&st);
}

CPolice::~CPolice() { _SupprimeAlternative(); }

void CPolice::_SupprimeAlternative() {
    // The destructor calls this in turn, so a whole chain of alternatives goes. The null
    // afterwards prevents a second delete.
    delete m_pclAlternative;
    m_pclAlternative = nullptr;
}

// ---- Logical font

int CPolice::SetLogFont(const CLogFont96* pst) {
    // The alternative goes before pst is read, so pst must not point into it; pointing at this
    // font's own m_stLogFont is fine. The result is 0 only when pst is null and no off-screen
    // painter can be made.
    _SupprimeAlternative();
    if (pst) {
        m_stLogFont = *pst;
        // Cuts the name at nLONGUEUR_NOM_MAX characters and guarantees the terminator that the
        // name comparisons here rely on.
        m_stLogFont.lfFaceName[CLogFont96::nLONGUEUR_NOM_MAX] = 0;
        return 1;
    }
    // The painter's empty font, through a small off-screen painter.
    IPeintre* piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(100, 100), 0, 0, nullptr);
    if (!piPeintre) return 0;
    if (IPolice* piPolice = piPeintre->piCreeIPolice()) {
        tagLOGFONTW st{};
        piPolice->GetLogFontIPolice(&st);
        static_cast<tagLOGFONTW&>(m_stLogFont) = st;
        m_stLogFont.lfFaceName[CLogFont96::nLONGUEUR_NOM_MAX] = 0;
        piPolice->Release();
    }
    piPeintre->Release();
    return 1;
}

void CPolice::GetLogFontPourDPI(tagLOGFONTW* pst, int nDPI) const {
    *pst = m_stLogFont;
    // Scales by 96 / nDPI, so -24 at 192 dpi gives -12. The width is handed over unscaled.
    pst->lfHeight = nEchelle(m_stLogFont.lfHeight, 96, nDPI);
}

void CPolice::SetLogFontEcran(const CLogFontEcran* pst) {
    if (!pst) return;
    // Read before SetLogFont, which deletes the alternative font whose resolution would be used
    // here. At 192 dpi, a screen height of -22 is stored as -11.
    const int nRes = nGetResolutionPolice();
    CLogFont96 st;
    static_cast<tagLOGFONTW&>(st) = *pst;
    st.lfHeight = nEchelle(pst->lfHeight, 96, nRes);
    st.lfWidth = nEchelle(pst->lfWidth, 96, nRes);
    SetLogFont(&st);
}

void CPolice::_ConvertFontDataVersLogFontWin32(const STLOGFONTRES& st, tagLOGFONTW* pst, int) const {
    *pst = st.stLogFont;
    if (m_nZoom != 100) {
        // Under a zoom, a positive (cell) height first becomes a negative (character) one: 16
        // gives -19, then -38 at 200 percent. At 100 percent the height keeps its sign and value.
        if (pst->lfHeight > 0) pst->lfHeight = -pst->lfHeight - 3;
        pst->lfHeight = nEchelle(pst->lfHeight, m_nZoom, 100);
    }
    // Charset 2 is Win32's SYMBOL_CHARSET: a symbol font keeps it, since another charset would
    // make Windows choose a font with other glyphs.
    if (ms_byCharSetForce != 127 && pst->lfCharSet != 2) pst->lfCharSet = ms_byCharSetForce;
}

// ---- Attributes

void CPolice::SetNomPolice(const wchar_t* pszFace) {
    // Like the setters below, this edits a copy and passes it to SetLogFont, so that the
    // alternative font, made from the former values, is dropped.
    CLogFont96 st = m_stLogFont;
    // The zero fill terminates a name that wcsncpy cuts, and leaves an empty name when pszFace is
    // null.
    std::wmemset(st.lfFaceName, 0, LF_FACESIZE);
    if (pszFace) std::wcsncpy(st.lfFaceName, pszFace, CLogFont96::nLONGUEUR_NOM_MAX);
    SetLogFont(&st);
}

void CPolice::SetGras(bool b) {
    CLogFont96 st = m_stLogFont;
    // Any other weight is lost: a font of weight 600 goes to 400 when bold is turned off.
    st.lfWeight = b ? 700 : 400;
    SetLogFont(&st);
}

void CPolice::SetItalique(bool b) {
    CLogFont96 st = m_stLogFont;
    st.lfItalic = b;
    SetLogFont(&st);
}

void CPolice::SetSouligne(bool b) {
    CLogFont96 st = m_stLogFont;
    st.lfUnderline = b;
    SetLogFont(&st);
}

void CPolice::SetBarre(bool b) {
    CLogFont96 st = m_stLogFont;
    st.lfStrikeOut = b;
    SetLogFont(&st);
}

void CPolice::SetCharSet(int nCharSet) {
    CLogFont96 st = m_stLogFont;
    st.lfCharSet = static_cast<uint8_t>(nCharSet);
    SetLogFont(&st);
}

void CPolice::SetAngle(int nDegres) {
    // Win32 angles are in tenths of a degree, so 45 becomes 450. An unchanged angle returns early
    // and leaves the alternative font in place.
    const int n = nDegres * 10;
    if (m_stLogFont.lfEscapement == n && m_stLogFont.lfOrientation == n) return;
    CLogFont96 st = m_stLogFont;
    st.lfEscapement = st.lfOrientation = n;
    SetLogFont(&st);
}

void CPolice::SetTaille(int nTaille, CDPIUnit nDPI) {
    CLogFont96 st = m_stLogFont;
    // The sign of nTaille does not matter: 12 or -12 with a unit of 72 gives -16, a character
    // height. Width 0 lets Windows pick the width that suits the height.
    st.lfHeight = -std::abs(MulDiv(nTaille, 96, nDPI));
    st.lfWidth = 0;
    SetLogFont(&st);
}

void CPolice::SetTailleKL(double dPoints) {
    CLogFont96 st = m_stLogFont;
    // Adding 0.5 before the cast rounds a positive size to the nearest pixel: 10 points give
    // 13.33, stored as -13.
    st.lfHeight = -static_cast<int>(dPoints * 96 / 72 + 0.5);
    st.lfWidth = 0;
    SetLogFont(&st);
}

void CPolice::CopiePoliceTaille(const CPolice& o) {
    CLogFont96 st = m_stLogFont;
    // Height 0 asks Windows for a default size, so a definite 14 replaces it. Only the height is
    // copied; the width stays.
    st.lfHeight = o.m_stLogFont.lfHeight == 0 ? 14 : o.m_stLogFont.lfHeight;
    SetLogFont(&st);
}

void CPolice::CopiePoliceSaufCouleur(const CPolice& o) {
    // Weight, italics, angle and charset come along with the face and size; colour and zoom stay
    // this font's own.
    const CLogFont96 st = o.m_stLogFont;
    SetLogFont(&st);
}

// ---- Queries

int CPolice::nGetResolutionPolice() const {
    return m_pclAlternative ? m_pclAlternative->m_nResolution : m_nResolution;
}

bool CPolice::bSansRetraitGauche() const {
    static const wchar_t* const apsz[] = {L"tahoma", L"verdana", L"arial"};
    // The names in the table must be lower case, as only the font's letters are lowered. Both
    // strings must end together, so "Arial Black" does not match "arial".
    for (const wchar_t* psz : apsz) {
        const wchar_t* a = m_stLogFont.lfFaceName;
        const wchar_t* b = psz;
        while (*a && *b && std::towlower(static_cast<wint_t>(*a)) == static_cast<wint_t>(*b)) ++a, ++b;
        if (!*a && !*b) return true;
    }
    return false;
}

int CPolice::MulDiv_Low(int a, int b, int c) {
    if (c == 0) return -1;
    // Truncates toward zero where MulDiv rounds: 11 * 144 / 96 is 16.5 and gives 16, not 17. The
    // 64-bit product cannot overflow.
    return static_cast<int>(static_cast<int64_t>(a) * b / c);
}

bool CPolice::bMemeFonte(const CPolice& o) const {
    // A custom font is identified by its number alone. Otherwise two cache entries are compared by
    // content, and the handles decide only when either entry is absent.
    if (m_nPoliceCustom != 0) return m_nPoliceCustom == o.m_nPoliceCustom;
    if (m_pstCache && o.m_pstCache) return bSTLOGFONTEgaux(*m_pstCache, *o.m_pstCache);
    return m_hFont == o.m_hFont;
}

void* CPolice::hGetFont() {
    CPolice* p = this;
    while (p->m_pclAlternative) p = p->m_pclAlternative;
    // A cache entry made under another forced charset is out of date, so the font is set again
    // before its handle is read.
    if (p->m_pstCache && p->m_pstCache->byCharSet != ms_byCharSetForce) p->SetLogFont(&p->m_stLogFont);
    CTHashTableFont* pclTable = CTHashTableFont::s_pclGet();
    if (!pclTable) return p->m_hFont;
    // The handle is read inside the shared table's section; without a table there is no section to
    // enter and it is read directly.
    pclTable->MTEntreSection();
    void* h = p->m_hFont;
    pclTable->MTSortSection();
    return h;
}

// ---- Resolution and cache

void CPolice::SetResolutionPolice(int nDPI) { m_nResolution = nDPI; }

void CPolice::SetZoom(int nPourcent) { m_nZoom = nPourcent; }

void CPolice::DiscardCache(IContextePolice* piContexte) {
    m_piContexte = piContexte;
    const int nAvant = m_nResolution;
    m_nResolution = piContexte ? piContexte->nGetResolutionContextePolice() : 96;
    const bool bDemi = piContexte && piContexte->bContexteDemiKM();
    // A font with no cache entry counts as up to date. Such a font is set again only for a changed
    // resolution or a half-unit context.
    const bool bCacheAJour = !m_pstCache || m_pstCache->byCharSet == ms_byCharSetForce;
    if (m_nResolution == nAvant && bCacheAJour && !bDemi) return;
    // Stops a nested call during the rebuild below; context and resolution have been updated by
    // then all the same.
    if (m_bReconstruction) return;
    m_bReconstruction = 1;
    m_hFont = nullptr;
    const CLogFont96 st = m_stLogFont;
    SetLogFont(&st);
    m_bReconstruction = 0;
}

void CPolice::ForceAlphabetEdition(int nCharSet) {
    _SupprimeAlternative();
    // 127 only removes the alternative. Another charset makes one that differs from this font's
    // description by the charset alone, and it lasts until the next SetLogFont.
    if (nCharSet == 127) return;
    m_pclAlternative = new CPolice(m_piContexte);
    CLogFont96 st = m_stLogFont;
    st.lfCharSet = static_cast<uint8_t>(nCharSet);
    m_pclAlternative->SetLogFont(&st);
}

// ---- Painter fonts

void CPolice::AppliqueDPIIPolice(IPolice* piPolice) const {
    // The logical font stays in 96-dpi units and the painter font gets the factor, 1.5 at 144 dpi.
    // Without a context its scale is left alone.
    if (m_piContexte && piPolice) piPolice->SetEchelleDPIIPolice(m_piContexte->nGetResolutionContextePolice() / 96.0);
}

IPolice* CPolice::piConstruitIPolice(IPeintre* piPeintre) const {
    if (!piPeintre) return nullptr;
    IPolice* piPolice = piPeintre->piCreeIPolice();
    if (!piPolice) return nullptr;
    // Built from the stored font, without the zoom or the alternative font. The caller owns the
    // result and has to release it.
    piPolice->SetLogFontIPolice(&m_stLogFont);
    AppliqueDPIIPolice(piPolice);
    return piPolice;
}

// ---- Records

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CPolice& clPolice) {
    // _sbLitPolice reads in this same order, font description then four bytes of colour, so both
    // must change together.
    bKVBuffer_SerialiseLogFont(clBuffer, clPolice.stGetLogFont());
    clBuffer << clPolice.clGetCouleur();
    return clBuffer;
}

namespace {
// The last font record read on this thread, as bytes, and what it gave. A
// window repeats its fonts (each control of one style, a button's seven
// states): a record equal to the last one is taken again without decoding
// its face name. Only a record whose reading depended on its own bytes
// alone is kept: a face name in the marked form read whole, or one without
// the mark (the older form). A marked name that was not read whole falls
// back on the older form, which may come from what follows the record
// (too few bytes left for the name it announces): that record is not kept.
struct STPoliceLue {
    // Records longer than this are decoded each time; n at 0 marks the entry as empty.
    uint8_t aby[192];
    size_t n = 0;
    CLogFont96 st;
    uint32_t nCouleur = 0;
};
// One entry per thread, so reading and replacing it needs no lock.
thread_local STPoliceLue tgstPoliceLue;
}  // namespace

bool CPolice::_sbLitPolice(CKVBuffer& clBuffer, CLogFont96& st, uint32_t& nCouleur) {
    STPoliceLue& s = tgstPoliceLue;
    // A buffer still packed shows its packed bytes: it is read the usual
    // way (the read unpacks it), and nothing is kept of it.
    const bool bClair = !clBuffer.bEstCode();
    // The remaining size is checked first, so the comparison cannot run past the buffer's end.
    if (bClair && s.n != 0 && clBuffer.nGetRemaining() >= s.n &&
        std::memcmp(clBuffer.pbyGetPosition(), s.aby, s.n) == 0) {
        st = s.st;
        nCouleur = s.nCouleur;
        clBuffer.SeekNoResize(static_cast<long>(s.n), CKVBuffer::eBUFFER_SEEK_COURANT);
        return true;
    }
    const size_t nDebut = clBuffer.nGetOffset();
    if (!bKVBuffer_DeserialiseLogFont(clBuffer, st) || !clBuffer.Get(&nCouleur, 4)) return false;
    const size_t n = clBuffer.nGetOffset() - nDebut;
    // Emptied before the tests that may return early, and n is set last, so a non-zero n means
    // that bytes, font and colour belong together.
    s.n = 0;
    if (!bClair || clBuffer.bEstCode() || n > sizeof s.aby) return true;
    const uint8_t* pDebut = clBuffer.pbyGetData() + nDebut;
    if (!sbLueDeSesOctets(pDebut, n)) return true;
    std::memcpy(s.aby, pDebut, n);
    s.st = st;
    s.nCouleur = nCouleur;
    s.n = n;
    return true;
}

bool CPolice::sbLueDeSesOctets(const uint8_t* p, size_t n) {
    constexpr size_t nTETE = 28, nNOM_ANCIEN = LF_FACESIZE, nCOULEUR = 4;
    // The mark after the 28-byte head must be there before it can be read.
    if (n < nTETE + 4) return false;
    uint32_t nMarque = 0;
    std::memcpy(&nMarque, p + nTETE, sizeof nMarque);
    // The older form takes 28 + 32 + 4 = 64 bytes, so a marked record of that length may be the
    // fallback and is refused. One that was in fact read whole is refused too, at the cost of
    // decoding it again.
    return !(nMarque == nMARK_START_TSTRINGUTF8 && n == nTETE + nNOM_ANCIEN + nCOULEUR);
}

bool CPolice::bDeserialisePoliceEtMigre(CKVBuffer& clBuffer, EFlagMigre20 eFlag) {
    CLogFont96 st;
    uint32_t nCouleur = 0;
    if (!_sbLitPolice(clBuffer, st, nCouleur)) {
        // On failure the font itself is unchanged, since the values were read into locals, and the
        // buffer is left at its end.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        return false;
    }
    _nAppliquePoliceLue(st, nCouleur, eFlag);
    return true;
}

int CPolice::DeserialisePoliceEtMigre(CKVBuffer& clBuffer, EFlagMigre20 eFlag, CXError* pclErreur) {
    const size_t nDebut = clBuffer.nGetOffset();
    CLogFont96 st;
    uint32_t nCouleur = 0;
    if (!_sbLitPolice(clBuffer, st, nCouleur)) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        if (pclErreur) {
            pclErreur->RAZ();
            // Measured after the move to the end, so the count runs from the record's start to the
            // buffer's end: a record begun at 100 in a 130-byte buffer reports 30.
            pclErreur->Copy(CXErrorModule(nERREUR_TAILLE_BLOC, static_cast<int>(clBuffer.nGetOffset() - nDebut), 0u));
        }
        return 0;
    }
    return _nAppliquePoliceLue(st, nCouleur, eFlag);
}

int CPolice::_nAppliquePoliceLue(const CLogFont96& st, uint32_t nCouleur, EFlagMigre20 eFlag) {
    m_clCouleur = CCouleur(nCouleur);
    const int n = SetLogFont(&st);
    // Without migration the result is SetLogFont's; after MigrePolice it is 0.
    if (eFlag == MIGRE_AUCUNE) return n;
    MigrePolice(eFlag);
    return 0;
}

// ---- Half units

bool CPolice::bUnitDemiKM() const {
    // 0 and 1 are settled answers. Any other value, such as -2, leaves the decision to the context
    // and a resolution of 192.
    if (m_nDemiKM == 0) return false;
    if (m_nDemiKM == 1) return true;
    return m_piContexte && m_piContexte->bContexteDemiKM() && m_nResolution == 192;
}

bool CPolice::sbUnitDemiKM(IContextePolice* pi) {
    return pi && pi->bContexteDemiKM() && pi->nGetResolutionContextePolice() == 192;
}

// Same test with the resolution given by the caller instead of asked of the context.
bool CPolice::sbUnitDemiKMSelonDpi(IContextePolice* pi, int nDPI) { return pi && pi->bContexteDemiKM() && nDPI == 192; }

void CPolice::MigrePolice(EFlagMigre20 eFlag) {
    bool bCibleDemi;
    switch (eFlag) {
        case MIGRE_VERS_DEMI:
        case MIGRE_VERS_DEMI_2: bCibleDemi = true; break;
        case MIGRE_VERS_NORMAL:
        case MIGRE_VERS_NORMAL_2: bCibleDemi = false; break;
        case MIGRE_VERS_NORMAL_DEMI:
            // An undecided font is taken as being in half units, so that the step to normal units
            // doubles its sizes.
            if (m_nDemiKM == -2) m_nDemiKM = 1;
            bCibleDemi = false;
            break;
        case MIGRE_DEPUIS_192:
            // Declares the font to be in half units whatever its state was, which makes the
            // doubling below certain.
            m_nDemiKM = 1;
            m_nResolution = 192;
            bCibleDemi = false;
            break;
        default: return;
    }
    // Must come before m_nDemiKM is updated: with the new state already set, the font would look
    // converted and keep its old sizes.
    _MigrePoliceSelonDemiKMLU(bCibleDemi);
    m_nDemiKM = bCibleDemi ? 1 : 0;
}

void CPolice::_MigrePoliceSelonDemiKMLU(bool bCibleDemi) {
    // A font already in the target unit is left alone, so migrating it again does not scale it
    // twice.
    if (bUnitDemiKM() == bCibleDemi) return;
    CLogFont96 st = m_stLogFont;
    if (bCibleDemi) {
        // Division drops the half: -11 becomes -5, and doubling that later gives -10.
        st.lfHeight /= 2;
        st.lfWidth /= 2;
    } else {
        // Sizes come from records: doubled without overflow, saturated.
        auto nDouble = [](int32_t n) {
            return static_cast<int32_t>(std::clamp<int64_t>(int64_t{n} * 2, INT32_MIN, INT32_MAX));
        };
        st.lfHeight = nDouble(st.lfHeight);
        st.lfWidth = nDouble(st.lfWidth);
    }
    // Replaces the 192 that MIGRE_DEPUIS_192 set, once bUnitDemiKM has been asked.
    if (m_piContexte) m_nResolution = m_piContexte->nGetResolutionContextePolice();
    SetLogFont(&st);
}

// ---- Font cache table

CTHashTableFont* CTHashTableFont::ms_pclTable = nullptr;

void CTHashTableFont::s_Cree() {
    // A second call keeps the existing table and its entries.
    if (!ms_pclTable) ms_pclTable = new CTHashTableFont;
}

void CTHashTableFont::s_Detruit() {
    delete ms_pclTable;
    // Lets s_Cree make a new table afterwards.
    ms_pclTable = nullptr;
}

namespace {
// The fixed fields (28 bytes) and the face name's characters, as bytes.
size_t nOctetsCle(const STLOGFONTRES& st) {
    // Stopping at the terminator leaves out stale characters behind it. "Arial" gives 28 + 5 * 2 =
    // 38 bytes with two-byte characters, and a name filling the whole field ends at LF_FACESIZE.
    size_t n = 0;
    while (n < LF_FACESIZE && st.stLogFont.lfFaceName[n]) ++n;
    return offsetof(tagLOGFONTW, lfFaceName) + n * sizeof(wchar_t);
}
}  // namespace

uint32_t CTHashTableFont::dwVHashVal(const void* pCle) const {
    const auto& st = *static_cast<const STLOGFONTRES*>(pCle);
    const auto* pby = reinterpret_cast<const uint8_t*>(&st.stLogFont);
    uint32_t h = 0;
    const size_t n = nOctetsCle(st);
    // Mixing in the position makes the order of the bytes count. The hash uses just the fields
    // bCleEgales compares, so equal keys get equal hashes; a field added to one must suit the
    // other.
    for (size_t i = 0; i < n; ++i) h = (h + pby[i]) ^ static_cast<uint32_t>(i);
    return h + static_cast<uint32_t>(st.nMot) + st.byCharSet + static_cast<uint32_t>(st.nMot2);
}

bool CTHashTableFont::bCleEgales(const void* pCleStockee, const void* pCle) const {
    const auto& a = *static_cast<const STLOGFONTRES*>(pCleStockee);
    const auto& b = *static_cast<const STLOGFONTRES*>(pCle);
    if (a.nMot != b.nMot || a.byCharSet != b.byCharSet || a.nMot2 != b.nMot2) return false;
    const size_t n = nOctetsCle(a);
    // Lengths are compared first, so "Arial" is not taken for the start of "Arial Black".
    return n == nOctetsCle(b) && std::memcmp(&a.stLogFont, &b.stLogFont, n) == 0;
}

// Compares the logical fonts only; nMot, nMot2 and byCharSet, which are part of the table's key,
// play no role here.
bool bSTLOGFONTEgaux(const STLOGFONTRES& a, const STLOGFONTRES& b) {
    // The terminator is not compared: a face that b's extends counts as equal.
    return std::memcmp(&a.stLogFont, &b.stLogFont, nOctetsCle(a)) == 0;
}
