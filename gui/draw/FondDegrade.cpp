/*
 * Paints gradients, saves and restores them as text or binary records, and recolours them from a
 * base colour. Drawing takes the painter from the drawing context and hands it an
 * absolute-coordinate brush and a path; the rounded variant only adds a clip around the plain one.
 * Both readers parse into locals first and assign at the end, so refused input changes nothing.
 * They store angle and count unclamped, unlike the setters, so the code that uses these fields
 * copes with values outside the setters' ranges. Recolouring works on luminances measured against
 * the reference colours, which are kept apart from the colours drawn.
 */
#include "gui/draw/FondDegrade.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <iterator>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Path.h"
#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// Version written by operator<<. The reader also takes 1907, which has no intermediate pairs, and
// reads later versions up to the maximum with the 1908 layout.
constexpr uint32_t nVERSION_DEGRADE = 1908;
constexpr uint32_t nVERSION_DEGRADE_MIN = 1907;
constexpr uint32_t nVERSION_DEGRADE_MAX = 2007;
// The module's record errors (gui/composante/ErreursOBJ.h).
constexpr unsigned OBJERR_TAILLE_BLOC = 10011, OBJERR_VERSION_ANCIENNE = 10014, OBJERR_VERSION_RECENTE = 10084;

// Opaque-looking 0xFF000000 counts as no colour, while plain black, 0x00000000, is a real colour
// and passes.
bool bSansCouleur(CCouleur cl) { return cl.nGetValeur() == 0xFFFFFFFFu || cl.nGetValeur() == 0xFF000000u; }

// Luminance of the colour's HLS form, 0..100.
double dLumi(CCouleur cl) { return stRGB_To_HSLDouble(static_cast<unsigned>(cl) & 0xFFFFFFu).dL * 100.0; }

// One decimal integer field (spaces around allowed), taken as its 32 bits.
bool bEntier(const CTString& s, int32_t* pn) {
    const wchar_t* psz = s.pszGet();
    if (!psz) return false;
    wchar_t* pszFin = nullptr;
    errno = 0;
    const long long n = std::wcstoll(psz, &pszFin, 10);
    // The range spans both signed and unsigned 32-bit values, so "-1" and "4294967295" give the
    // same bits. An empty field stops here because no digit was consumed.
    if (pszFin == psz || errno == ERANGE || n < INT32_MIN || n > UINT32_MAX) return false;
    while (*pszFin == L' ' || *pszFin == L'\t') ++pszFin;
    // Anything left after the trailing blanks refuses the field, so "12x" fails while "12 " gives
    // 12.
    if (*pszFin) return false;
    *pn = static_cast<int32_t>(static_cast<uint32_t>(n));
    return true;
}

// The colour at nPourcent (clamped to 0..100) from a to b.
CCouleur clMelange(uint32_t a, uint32_t b, double dPourcent) {
    // The fraction is dropped, so 33.9 mixes at 33 percent.
    const int p = static_cast<int>(std::clamp(dPourcent, 0.0, 100.0));
    return CCouleur(dwMelange(b, a, p));
}

// Reports how many bytes the buffer holds from the record's start against the number expected. The
// size is taken before the seek, and the seek leaves the reader at the end when the exception goes
// out.
[[noreturn]] void ThrowCourt(CKVBuffer& clBuffer, size_t nDebut, unsigned nAttendu) {
    const size_t nLu = clBuffer.nGetSize() - nDebut;
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAttendu);
}

// Reads one 32-bit word of a record that began at nDebut; nAttendu is the whole record's length
// and serves only for the error.
uint32_t nLit(CKVBuffer& clBuffer, size_t nDebut, unsigned nAttendu) {
    uint32_t n = 0;
    if (!clBuffer.Get(&n, 4)) ThrowCourt(clBuffer, nDebut, nAttendu);
    return n;
}

}  // namespace

CFondDegrade::CFondDegrade(const CFondDegrade& cl) : CObjet(cl) { _CopieValeurs(cl); }

// The self test matters: _CopieValeurs empties the target's luminance table before reading the
// source's, so a self-assignment would lose it.
CFondDegrade& CFondDegrade::operator=(const CFondDegrade& cl) {
    if (this != &cl) _CopieValeurs(cl);
    return *this;
}

// The aggregate holds only a back pointer to this object, so it must go with it. The cast goes
// back to IFondDegrade, the type under which CreateAgregat stored it.
CFondDegrade::~CFondDegrade() {
    if (auto* pi = static_cast<IFondDegrade*>(pGetAgregat())) pi->DestroyAgregat();
}

// Copies values only; the aggregate is left out because its back pointer belongs to one gradient.
void CFondDegrade::_CopieValeurs(const CFondDegrade& cl) {
    m_clDebut = cl.m_clDebut;
    m_clFin = cl.m_clFin;
    m_nAngle = cl.m_nAngle;
    m_nNbCouleur = cl.m_nNbCouleur;
    for (int i = 0; i < 2; ++i) m_aclSuppl[i] = cl.m_aclSuppl[i], m_anPosition[i] = cl.m_anPosition[i];
    m_clDebutReference = cl.m_clDebutReference;
    m_clFinReference = cl.m_clFinReference;
    m_tabLumi.SupprimeToutEtLibere();
    for (int i = 0; i < cl.m_tabLumi.nGetNbElement(); ++i) m_tabLumi.xAjoute(cl.m_tabLumi[i]);
}

// Created at most once; a second call keeps the existing aggregate and the pointers already given
// out.
void CFondDegrade::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<IFondDegrade*>(new CIFondDegrade(this)));
}

void CFondDegrade::SetAngle(int n) { m_nAngle = std::clamp(n, 0, 360); }

void CFondDegrade::SetNbCouleur(int n) { m_nNbCouleur = std::clamp(n, 2, 4); }

void CFondDegrade::SetCouleurSuppl(int i, CCouleur cl, int nPosition) {
    if ((i != 0 && i != 1) || bSansCouleur(cl)) return;
    // Setting index 1 on a two-colour gradient gives a count of 4, so slot 0 becomes active too
    // with whatever it holds. Setting index 0 never lowers a count of 4.
    if (m_nNbCouleur <= i + 2) m_nNbCouleur = i + 3;
    m_aclSuppl[i] = cl;
    m_anPosition[i] = std::clamp(nPosition, 0, 100);
}

// The count is not consulted: a slot beyond it still returns its stored values. Another index
// leaves both outputs untouched, and either pointer may be null.
void CFondDegrade::GetCouleurSuppl(int i, CCouleur* pcl, int* pnPosition) const {
    if (i != 0 && i != 1) return;
    if (pcl) *pcl = m_aclSuppl[i];
    if (pnPosition) *pnPosition = m_anPosition[i];
}

void CFondDegrade::VersChaine(CTString* psTexte) const {
    if (!psTexte) return;
    // Large enough for the longest text: four numbers of 11 characters with 3 commas make 47, two
    // pairs add 24 each, 95 in all plus the terminator.
    wchar_t sz[128];
    int n = std::swprintf(sz, std::size(sz), L"%d,%d,%d,%d", static_cast<int>(m_clDebut.nGetValeur()),
                          static_cast<int>(m_clFin.nGetValeur()), m_nAngle, m_nNbCouleur);
    for (int i = 0; i < 2 && i + 2 < m_nNbCouleur && n > 0; ++i)
        n += std::swprintf(sz + n, std::size(sz) - size_t(n), L",%d,%d", static_cast<int>(m_aclSuppl[i].nGetValeur()),
                           m_anPosition[i]);
    psTexte->Set(sz);
}

bool CFondDegrade::InitDepuisChaine(const wchar_t* pszTexte) {
    if (!pszTexte) return false;
    CTString sTexte;
    sTexte.Set(pszTexte);
    int32_t an[8] = {};
    CTString sChamp;
    for (unsigned long i = 0; i < 4; ++i)
        if (!sTexte.bExtraitChaine(i, L',', &sChamp) || !bEntier(sChamp, &an[i])) return false;
    const int nNb = an[3];
    // This bound keeps the pair indexes inside the eight entries of an. A count of 3 reads fields
    // 4 and 5, a count of 4 reads fields 4 to 7, and 2 or less reads none.
    if (nNb <= 4) {
        for (unsigned long i = 4; i < static_cast<unsigned long>(std::max(nNb, 2) * 2); ++i)
            if (!sTexte.bExtraitChaine(i, L',', &sChamp) || !bEntier(sChamp, &an[i])) return false;
    }
    m_clDebut = CCouleur(static_cast<uint32_t>(an[0]));
    m_clFin = CCouleur(static_cast<uint32_t>(an[1]));
    m_nAngle = an[2];
    m_nNbCouleur = nNb;
    if (nNb <= 4) {
        for (int i = 0; i + 2 < nNb; ++i) {
            m_aclSuppl[i] = CCouleur(static_cast<uint32_t>(an[4 + 2 * i]));
            m_anPosition[i] = an[5 + 2 * i];
        }
        if (bSansCouleur(m_clDebut)) m_clDebut = CCouleur::Blanc;
        if (bSansCouleur(m_clFin)) m_clFin = CCouleur::Blanc;
    }
    return true;
}

// Going through the text applies the reader's rules, so a start colour of 0xFFFFFFFF arrives as
// white. The luminance table is not carried over, unlike with assignment.
void CFondDegrade::CopieFrom(const CFondDegrade* pcl) {
    if (!pcl || pcl == this) return;
    CTString s;
    pcl->VersChaine(&s);
    InitDepuisChaine(s.pszGet());
    m_clDebutReference = pcl->m_clDebutReference;
    m_clFinReference = pcl->m_clFinReference;
}

void CFondDegrade::DrawRectDegrade(CInfoDessin& clInfo, const tagRECT& rc) const {
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    tagRECT r = rc;
    clInfo.AppliqueOffset(&r);
    const double x0 = r.left, y0 = r.top, x1 = r.right, y1 = r.bottom - 1;
    CPath clPath;
    clPath.AjouteRectangle(CRectangle2D(CPoint2D(r.left, r.top), r.right - r.left, r.bottom - 1 - r.top));
    // The axis is built from the shifted rectangle because the brush uses absolute coordinates.
    // The default runs left to right; 90 runs down, 180 right to left and 270 up. Any other angle,
    // 45 or 360 for example, draws like 0.
    CPointF a(x0, y0), b(x1, y0);
    switch (m_nAngle) {
        case 90: b = CPointF(x0, y1); break;
        case 180: a = CPointF(x1, y0), b = CPointF(x0, y0); break;
        case 270: a = CPointF(x0, y1), b = CPointF(x0, y0); break;
        default: break;
    }
    CBrosseGenerique clBrosse(CBrosseGenerique::COORD_ABSOLUES, a, b);
    clBrosse.AjouteControle(0, m_clDebut, 255);
    // Stored positions are percentages and the brush takes fractions: 25 becomes 0.25.
    if (m_nNbCouleur >= 3) clBrosse.AjouteControle(m_anPosition[0] / 100.0, m_aclSuppl[0], 255);
    if (m_nNbCouleur == 4) clBrosse.AjouteControle(m_anPosition[1] / 100.0, m_aclSuppl[1], 255);
    clBrosse.AjouteControle(1, m_clFin, 255);
    piPeintre->RemplitPath(&clBrosse, &clPath);
}

void CFondDegrade::DrawRoundRectDegrade(CInfoDessin& clInfo, const tagRECT& rc, int nLargeurCoin,
                                        int nHauteurCoin) const {
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    // Saved because the clip below replaces the current one. It comes after the painter test, so
    // the early return leaves nothing to restore.
    const int nJeton = clInfo.nSauveClipping(0);
    CPath clPath;
    CPath::s_CalculePathRectangleArrondi(clPath, CRectangle2D(CPoint2D(rc.left, rc.top), rc.right - rc.left,
                                                             rc.bottom - rc.top),
                                         nLargeurCoin, nHauteurCoin);
    // The clip lies where the fill goes: moved by the same offset.
    tagRECT rOrigine = {0, 0, 0, 0};
    clInfo.AppliqueOffset(&rOrigine);
    clPath.TranslatePath(rOrigine.left, rOrigine.top);
    piPeintre->ClipPath(&clPath, CLIP_REMPLACE);
    // Receives the unshifted rectangle, since DrawRectDegrade applies the offset itself; a shifted
    // one would be moved twice.
    DrawRectDegrade(clInfo, rc);
    clInfo.RestaureClipping(nJeton, 0);
}

CCouleur CFondDegrade::clGetCouleurFromPos(CInfoDessin& clInfo, int nPosition) const {
    // A count below 2 can come from a text or a record, which are not clamped.
    if (m_nNbCouleur < 2) return m_clDebut;
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    const auto rvb = [piPeintre](CCouleur cl) { return cl.crRecupereCouleur(piPeintre) & 0xFFFFFFu; };
    // Intervals [start, end] of the colours a to b.
    int nDebut = 0, nFin = 100;
    CCouleur a = m_clDebut, b = m_clFin;
    // Picks the pair of neighbouring colours around the position. With four colours at 0, 30, 70
    // and 100, position 50 falls between the two intermediate ones, and (50 - 30) * 100 / 40 mixes
    // them at 50 percent. With three colours and p1 = 30, position 65 gives 35 * 100 / 70, again
    // 50 percent, between the intermediate and the end.
    if (m_nNbCouleur >= 3) {
        const int p1 = m_anPosition[0];
        const bool b4 = m_nNbCouleur == 4;
        const int nFin2 = b4 ? m_anPosition[1] : 100;
        if (nPosition >= 0 && nPosition <= p1) {
            nFin = p1, b = m_aclSuppl[0];
        } else if (nPosition > p1 && nPosition <= nFin2) {
            nDebut = p1, nFin = nFin2, a = m_aclSuppl[0], b = b4 ? m_aclSuppl[1] : m_clFin;
        } else if (b4) {
            nDebut = nFin2, a = m_aclSuppl[1];
        } else {
            nDebut = p1, a = m_aclSuppl[0];
        }
    }
    // Positions read from outside data may be anything: in doubles.
    const double dLongueur = double(nFin) - nDebut == 0 ? 1 : double(nFin) - nDebut;
    // An empty interval has a divisor of 1: with p1 = 0, position 0 gives 0 percent, the start
    // colour. Positions above 100 are clamped to the end colour by clMelange.
    return clMelange(rvb(a), rvb(b), (double(nPosition) - nDebut) * 100.0 / dLongueur);
}

void CFondDegrade::SetTouteCouleurSurBase(CCouleur clBase) {
    m_clDebut = clBase;
    const int nSuppl = m_nNbCouleur > 2 ? std::min(m_nNbCouleur - 2, 2) : 0;
    // Entry 0 belongs to the end colour, entry i + 1 to intermediate i. The table must be filled
    // before the loop below overwrites the intermediates it is computed from. It holds target
    // luminances worked out from the first base; later calls reuse them with the hue and
    // saturation of the new base.
    if (m_tabLumi.nGetNbElement() == 0) {
        m_tabLumi.xAjoute(stGetMoofiCouleurMemeDeltaLumi(clBase, m_clFinReference, m_clDebutReference));
        for (int i = 0; i < nSuppl; ++i)
            m_tabLumi.xAjoute(stGetMoofiCouleurMemeDeltaLumi(clBase, m_aclSuppl[i], m_clDebutReference));
    }
    m_clFin = CCouleur(nCalcCouleurMemeDeltaLumi(clBase, m_tabLumi[0].dLumi));
    // The table keeps the size of the first call, so an intermediate colour added afterwards has
    // no entry and stays as it is.
    for (int i = 0; i < nSuppl && i + 1 < m_tabLumi.nGetNbElement(); ++i)
        m_aclSuppl[i] = CCouleur(nCalcCouleurMemeDeltaLumi(clBase, m_tabLumi[i + 1].dLumi));
}

// Computes straight from the references and the current intermediates, without the luminance
// table, and changes nothing in the gradient.
void CFondDegrade::GetDernierCoulSelonCouleurBase(CCouleur clBase, CCouleur* pclSortie) const {
    if (!pclSortie) return;
    const int n = nGetNbCouleur();
    const CCouleur clDernier = n >= 4 ? m_aclSuppl[1] : n == 3 ? m_aclSuppl[0] : m_clFinReference;
    *pclSortie = CCouleur(nGetCouleurMemeDeltaLumi(clBase, clDernier, m_clDebutReference));
}

// Moves the reference along with the colour, so later luminance differences are measured from it;
// the gradient's own setter leaves the reference alone.
void CIFondDegrade::SetCouleurDebut(CCouleur cl) {
    m_pclFond->SetCouleurDebut(cl);
    m_pclFond->SetCouleurDebutReference(cl);
}

void CIFondDegrade::SetCouleurFin(CCouleur cl) {
    m_pclFond->SetCouleurFin(cl);
    m_pclFond->SetCouleurFinReference(cl);
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CFondDegrade& f) {
    clBuffer << nVERSION_DEGRADE;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    // The zero holds the place of the size, known only once the pairs are written. The size counts
    // its own word but not the version: 20 bytes for two colours, 36 for four.
    clBuffer << uint32_t(0) << f.m_clDebut.nGetValeur() << f.m_clFin.nGetValeur() << f.m_nAngle << f.m_nNbCouleur;
    for (int i = 0; i < 2 && i + 2 < f.m_nNbCouleur; ++i) clBuffer << f.m_aclSuppl[i].nGetValeur() << f.m_anPosition[i];
    const size_t nFin = clBuffer.nGetOffset();
    const uint32_t nTaille = static_cast<uint32_t>(nFin - nDebutTaille);
    clBuffer.Seek(static_cast<long>(nDebutTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << nTaille;
    // Back to the record's end, so that whatever is written next does not overwrite it.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CFondDegrade& f) {
    const size_t nDebut = clBuffer.nGetOffset();
    const uint32_t dwVersion = nLit(clBuffer, nDebut, 24);
    if (dwVersion < nVERSION_DEGRADE_MIN) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (dwVersion > nVERSION_DEGRADE_MAX) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    const size_t nDebutTaille = clBuffer.nGetOffset();
    // The 24 bytes expected are the six fixed words: version, size, start, end, angle and count.
    const uint32_t nTaille = nLit(clBuffer, nDebut, 24);
    const uint32_t nDebutCouleur = nLit(clBuffer, nDebut, 24), nFinCouleur = nLit(clBuffer, nDebut, 24);
    const int32_t nAngle = static_cast<int32_t>(nLit(clBuffer, nDebut, 24));
    const int32_t nNb = static_cast<int32_t>(nLit(clBuffer, nDebut, 24));
    // A count of 4 gives two pairs and a length of 24 + 16 = 40 bytes. Larger counts still read
    // two pairs, and negative ones none.
    const int nPaires = dwVersion >= 1908 && nNb > 2 ? std::min(nNb - 2, 2) : 0;
    uint32_t an[4] = {};
    for (int i = 0; i < 2 * nPaires; ++i) an[i] = nLit(clBuffer, nDebut, 24 + 8 * nPaires);
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutTaille), nTaille);
    f.m_clDebut = f.m_clDebutReference = CCouleur(nDebutCouleur);
    f.m_clFin = f.m_clFinReference = CCouleur(nFinCouleur);
    f.m_nAngle = nAngle;
    f.m_nNbCouleur = nNb;
    for (int i = 0; i < nPaires; ++i) {
        f.m_aclSuppl[i] = CCouleur(an[2 * i]);
        f.m_anPosition[i] = static_cast<int32_t>(an[2 * i + 1]);
    }
    return clBuffer;
}

// The temporary gradient keeps its default count of 2, so only the two given colours reach the
// brush.
void DrawGradientFilledRect(CInfoDessin& clInfo, const tagRECT& rc, CCouleur cl1, CCouleur cl2, bool bVertical) {
    CFondDegrade clFond;
    clFond.SetCouleurDebut(cl1);
    clFond.SetCouleurFin(cl2);
    clFond.SetAngle(bVertical ? 90 : 0);
    clFond.DrawRectDegrade(clInfo, rc);
}

uint32_t nCalcCouleurMemeDeltaLumi(CCouleur cl, double dLumiere) {
    const uint32_t nRVB = static_cast<unsigned>(cl) & 0xFFFFFFu;
    if (dLumiere == 0) return cl.nGetValeur();
    STHSLDouble st = stRGB_To_HSLDouble(nRVB);
    st.dL = dLumiere / 100.0;
    return coHSLDouble_To_RGB(st);
}

STModifCouleur stGetMoofiCouleurMemeDeltaLumi(CCouleur clBase, CCouleur clAutre, CCouleur clReference) {
    if (clAutre.nGetValeur() == clReference.nGetValeur()) return {};
    // With luminances of 60 for the base, 80 for the reference and 70 for the other colour, the
    // result is 60 - (80 - 70) = 50.
    return {std::clamp(dLumi(clBase) - (dLumi(clReference) - dLumi(clAutre)), 0.0, 100.0)};
}

uint32_t nGetCouleurMemeDeltaLumi(CCouleur clBase, CCouleur clAutre, CCouleur clReference) {
    if (clAutre.nGetValeur() == clReference.nGetValeur()) return clBase.nGetValeur();
    return nCalcCouleurMemeDeltaLumi(clBase, stGetMoofiCouleurMemeDeltaLumi(clBase, clAutre, clReference).dLumi);
}

wchar_t* DESSIN_pszMacroRVB(uint32_t nCouleur, wchar_t* pszBuffer, size_t nTaille) {
    if (!pszBuffer || nTaille == 0) return pszBuffer;
    static constexpr struct {
        uint32_t n;
        wchar_t c;
    } s_aStandard[] = {{0x000000, L'N'}, {0x000080, L'r'}, {0x0000FF, L'R'}, {0x008000, L'v'},
                       {0x008080, L'j'}, {0x00FF00, L'V'}, {0x00FFFF, L'J'}, {0x800000, L'b'},
                       {0x800080, L'm'}, {0x808000, L'c'}, {0x808080, L'g'}, {0xC0C0C0, L'G'},
                       {0xFF0000, L'B'}, {0xFF00FF, L'M'}, {0xFFFF00, L'C'}, {0xFFFFFF, L'W'}};
    wchar_t sz[32];
    if (nCouleur == 0xFFFFFFFFu || nCouleur == 0xFFFFFFFEu) {
        std::swprintf(sz, std::size(sz), L"%lc", nCouleur == 0xFFFFFFFFu ? L'T' : L'S');
    } else {
        // The binary search needs the table sorted by ascending value, so a new entry must go in
        // its numeric place. Red is the low byte: 0x102030 is not in the table and gives
        // RVB(48,32,16).
        const auto it = std::lower_bound(std::begin(s_aStandard), std::end(s_aStandard), nCouleur,
                                         [](const auto& e, uint32_t n) { return e.n < n; });
        if (it != std::end(s_aStandard) && it->n == nCouleur)
            std::swprintf(sz, std::size(sz), L"%lc", it->c);
        else
            std::swprintf(sz, std::size(sz), L"RVB(%d,%d,%d)", int(nCouleur & 0xFF), int((nCouleur >> 8) & 0xFF),
                          int((nCouleur >> 16) & 0xFF));
    }
    // Cut to the buffer, always terminated.
    std::wcsncpy(pszBuffer, sz, nTaille - 1);
    // wcsncpy writes no terminator when it cuts the text. The test at the top excludes a size of
    // 0, which would make this index wrap.
    pszBuffer[nTaille - 1] = 0;
    return pszBuffer;
}
