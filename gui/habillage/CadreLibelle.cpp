/*
 * Lays out, draws and stores a frame with a caption, and merges overrides of its look into another
 * such frame. UpdateRects derives the frame's own rectangle and the caption's zone from the outer
 * rectangle, the caption's position and the text measures; drawing refreshes those measures first,
 * then paints the frame, then the caption. Reading a record goes field by field, unless it repeats
 * the last one kept for the thread. The override class adds a word of bits saying which attributes
 * count, and merging applies just those, on a private copy when a control's style must differ from
 * the shared one.
 */
#include "gui/habillage/CadreLibelle.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"

// Helpers of this file (named: the area is compiled in unity batches).
namespace kvcadrelib {

constexpr uint32_t nVERSION_CADRELIBELLE = 605;
constexpr uint32_t nVERSION_CADRELIBELLE_MIN = 602;
constexpr uint32_t nVERSION_CADRELIBELLE_MAX = 701;
// Not a tag found in a record: the value given to an untagged one. Being one below the oldest tag,
// it fails the later tests on the version, so none of the fields added with the tags is read.
constexpr uint32_t nVERSION_SANS_TAG = 601;
// The module's record error (gui/composante/ErreursOBJ.h).
constexpr unsigned OBJERR_TAILLE_BLOC = 10011;

// A colour that paints: neither unset, nor transparent, nor none.
bool bCouleurReelle(CCouleur cl) {
    // The override class relies on this test: a background or text colour with one of these three
    // values counts as not overridden.
    const unsigned n = cl.nGetValeur();
    return n != COULEUR_INDEFINIE && n != 0xFF000000u && n != 0xFFFFFFFFu;
}

// Reads one 32-bit word; a record cut short leaves the reader at the
// buffer's end with 10011 (bytes of the record read, bytes it needed).
uint32_t nLitMot(CKVBuffer& clBuffer, size_t nDebut) {
    uint32_t n = 0;
    if (clBuffer.Get(&n, 4)) return n;
    const size_t nLu = clBuffer.nGetSize() - nDebut;
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + 4));
}

// The order left, top, right, bottom is that of EcritRect; the two must change together or
// existing records are misread.
void LitRect(CKVBuffer& clBuffer, size_t nDebut, tagRECT* pr) {
    pr->left = static_cast<int32_t>(nLitMot(clBuffer, nDebut));
    pr->top = static_cast<int32_t>(nLitMot(clBuffer, nDebut));
    pr->right = static_cast<int32_t>(nLitMot(clBuffer, nDebut));
    pr->bottom = static_cast<int32_t>(nLitMot(clBuffer, nDebut));
}

void EcritRect(CKVBuffer& clBuffer, const tagRECT& r) { clBuffer << r.left << r.top << r.right << r.bottom; }

// Fills in a size word written as 0 at nDebutTaille: the bytes from it to
// the current position.
void CompleteTaille(CKVBuffer& clBuffer, size_t nDebutTaille) {
    // The final seek back to the end matters, since what is written next would otherwise overwrite
    // the bytes after the size word. With the word at offset 100 and the end at 120, 20 is stored
    // at 100 and writing goes on at 120.
    const size_t nFin = clBuffer.nGetOffset();
    const uint32_t nTaille = static_cast<uint32_t>(nFin - nDebutTaille);
    clBuffer.Seek(static_cast<long>(nDebutTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << nTaille;
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// The number of carriage-return and line-feed pairs of the text.
int nCompteCRLF(const wchar_t* psz) {
    // The extra step passes over the line feed of a counted pair, and a lone carriage return or
    // line feed counts for nothing: "a\r\n\r\nb" gives 2. Looking one character ahead stays within
    // the text, because the current one is not the terminator.
    int n = 0;
    if (!psz) return 0;
    for (; *psz; ++psz)
        if (psz[0] == L'\r' && psz[1] == L'\n') ++n, ++psz;
    return n;
}

bool bTexteVide(const wchar_t* psz) { return !psz || !*psz; }

// Layout sums wrap as the rectangle arithmetic does: lengths from a record
// never overflow into undefined behaviour.
void Ajoute(int32_t& a, int32_t b) { a = kvgeom::nAjoute(a, b); }
void Retire(int32_t& a, int32_t b) { a = kvgeom::nRetire(a, b); }
// The rectangle less m on each side.
void RetireCotes(tagRECT& r, const tagRECT& m) {
    Ajoute(r.left, m.left);
    Ajoute(r.top, m.top);
    Retire(r.right, m.right);
    Retire(r.bottom, m.bottom);
}

}  // namespace kvcadrelib

// The whole former margin goes to the second rectangle and the first is zeroed; the position has
// no influence. A null destination is ignored.
void _MigreMarge21(const tagRECT& r, EPOSLIBELLE, STMargeCadreLib* pst) {
    if (!pst) return;
    pst->rMarge1 = tagRECT{0, 0, 0, 0};
    pst->rMarge2 = r;
}

// ---------------------------------------------------------------------------
// CCadreLibelle

CCadreLibelle::CCadreLibelle(IContextePolice* piContexte)
    : CCadre(CADRE_FOND, 1), m_clLibelle(piContexte), m_piContextePolice(piContexte) {}

// The frame and the caption are copied by their own constructors; _CopieChamps adds what belongs
// to this class alone.
CCadreLibelle::CCadreLibelle(const CCadreLibelle& cl) : CCadre(cl), m_clLibelle(cl.m_clLibelle) { _CopieChamps(cl); }

CCadreLibelle& CCadreLibelle::operator=(const CCadreLibelle& cl) {
    if (this != &cl) CopieFrom(&cl);
    return *this;
}

CCadreLibelle::~CCadreLibelle() { _DetruitAgregat(); }

void CCadreLibelle::_DetruitAgregat() {
    // The frame's destructor would take the aggregate for a frame's: ours
    // goes first, as the type it was made as.
    if (auto* pi = static_cast<ICadreLibelle*>(pGetAgregat())) {
        // Cleared before the aggregate is destroyed, so that the base destructors which follow
        // find none and do not delete it a second time.
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

// Made once, on the first request. The pointer is stored as an ICadreLibelle, the type
// _DetruitAgregat casts it back to; the two casts must keep naming the same interface.
void CCadreLibelle::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<ICadreLibelle*>(new CICadreLibelle(this)));
}

// Shared by the copy constructor and CopieFrom: a field added to this class has to be added here,
// or copies lose it. The font context is copied too, so a copy measures with its source's context
// until SetContextePolice gives it another.
void CCadreLibelle::_CopieChamps(const CCadreLibelle& cl) {
    m_bPresenceLibelle = cl.m_bPresenceLibelle;
    m_ePosLibelle = cl.m_ePosLibelle;
    m_rMargeLibelle = cl.m_rMargeLibelle;
    m_rReductionInterne = cl.m_rReductionInterne;
    m_nLargeurTexte = cl.m_nLargeurTexte;
    m_nHauteurLigne = cl.m_nHauteurLigne;
    m_nNbLigne = cl.m_nNbLigne;
    m_rExterieur = cl.m_rExterieur;
    m_bExclusionClipping = cl.m_bExclusionClipping;
    m_nDecalageHaut = cl.m_nDecalageHaut;
    m_nLargeurTexteMesuree = cl.m_nLargeurTexteMesuree;
    m_piContextePolice = cl.m_piContextePolice;
}

void CCadreLibelle::CopieFrom(const CCadreLibelle* pcl) {
    if (!pcl || pcl == this) return;
    CCadre::CopieFrom(pcl);
    m_rRect = pcl->m_rRect;
    m_clLibelle.CopieFrom(pcl->m_clLibelle);
    _CopieChamps(*pcl);
}

// The frame and its caption each hold the context, so both are changed together. The line height
// and the rectangles are not recomputed here.
void CCadreLibelle::SetContextePolice(IContextePolice* pi) {
    m_piContextePolice = pi;
    m_clLibelle.DiscardFontCache(pi);
}

// The rectangle received is the outer one, caption included. m_rRect, where the border is drawn,
// is only a result of UpdateRects and may be smaller.
void CCadreLibelle::SetRect(const tagRECT& r) {
    m_rExterieur = r;
    UpdateRects();
}

void CCadreLibelle::SetPosLibelle(EPOSLIBELLE e) {
    m_ePosLibelle = e;
    UpdateRects();
}

void CCadreLibelle::SetAlignLibelle(EVAlign eV, EHAlign eH) {
    m_clLibelle.SetAlign(eV, eH);
    UpdateRects();
}

// The text height comes first because UpdateRects places the frame with it; in the other order the
// layout would use the former height. The font setters below follow the same order.
void CCadreLibelle::SetPresenceLibelle(int b) {
    m_bPresenceLibelle = b;
    UpdateHauteurTexte();
    UpdateRects();
}

void CCadreLibelle::SetPoliceLibelle(const tagLOGFONTW& st) {
    m_clLibelle.SetPoliceLibelle(st);
    UpdateHauteurTexte();
    UpdateRects();
}

void CCadreLibelle::SetPoliceLibelle96(const CLogFont96& st) {
    m_clLibelle.SetPoliceLibelle(st);
    UpdateHauteurTexte();
    UpdateRects();
}

// A line height of -1 means not measured yet, and a default stands in for it. The product is made
// in 64 bits and then clamped, so extreme values cannot overflow: 3 lines of 16 pixels give 48.
int CCadreLibelle::nGetHauteurTexte() const {
    const int64_t nLigne = m_nHauteurLigne == -1 ? nHAUTEUR_LIGNE_DEFAUT : m_nHauteurLigne;
    return static_cast<int>(std::clamp<int64_t>(nLigne * m_nNbLigne, INT32_MIN, INT32_MAX));
}

// Margins are kept and stored in product units; this is their pixel form, worked out at each call
// so that it follows the current resolution.
tagRECT CCadreLibelle::stGetMargeLibelleApi() const {
    return tagRECT{nConvertKVVersAPI(m_rMargeLibelle.left), nConvertKVVersAPI(m_rMargeLibelle.top),
                   nConvertKVVersAPI(m_rMargeLibelle.right), nConvertKVVersAPI(m_rMargeLibelle.bottom)};
}

tagRECT CCadreLibelle::stGetReduitCadreIntEcr() const {
    return tagRECT{nConvertKVVersAPI(m_rReductionInterne.left), nConvertKVVersAPI(m_rReductionInterne.top),
                   nConvertKVVersAPI(m_rReductionInterne.right), nConvertKVVersAPI(m_rReductionInterne.bottom)};
}

// Answers for the caption's margins, m_rMargeLibelle: true when all four are zero.
bool CCadreLibelle::bReductionCadreInterneIsNULL() const {
    return m_rMargeLibelle.left == 0 && m_rMargeLibelle.top == 0 && m_rMargeLibelle.right == 0 &&
           m_rMargeLibelle.bottom == 0;
}

// One width property stands for different fields according to the caption's position, and two
// positions ignore it. For a caption inside at the side, the value includes the left inner
// reduction: 100 with a reduction of 10 stores a text width of 90, and the getter adds the 10
// back. The rectangles are not recomputed here, and the position must be set before the width.
void CCadreLibelle::SetProp_LargeurCadre(int v) {
    switch (m_ePosLibelle) {
        case POSLIB_EXTERIEUR:
        case POSLIB_A_CHEVAL:
            break;
        case POSLIB_EXTERIEUR_COTE:
            m_nLargeurTexte = v;
            break;
        case POSLIB_INTERIEUR_COTE:
            m_nLargeurTexte = kvgeom::nRetire(v, m_rReductionInterne.left);
            break;
        default:
            m_rReductionInterne.left = v;
            break;
    }
}

// Mirror of the setter, case by case: a change to one switch needs the same change in the other.
// The two positions that ignore the width read back as 0.
int CCadreLibelle::nGetProp_LargeurCadre() const {
    switch (m_ePosLibelle) {
        case POSLIB_EXTERIEUR:
        case POSLIB_A_CHEVAL:
            return 0;
        case POSLIB_EXTERIEUR_COTE:
            return m_nLargeurTexte;
        case POSLIB_INTERIEUR_COTE:
            return kvgeom::nAjoute(m_nLargeurTexte, m_rReductionInterne.left);
        default:
            return m_rReductionInterne.left;
    }
}

// The inverse conversion takes its scale from what 96 units become in pixels, and MulDiv rounds to
// the nearest. If 96 units give 144 pixels, 30 pixels give 30 * 96 / 144 = 20 units.
int CCadreLibelle::nConvertAPIVersKV(int v) const { return MulDiv(v, 96, nConvertKVVersAPI(96)); }

// ---- Layout ----

void CCadreLibelle::UpdateRects() {
    // Each computation starts again from the outer rectangle, so calling this repeatedly never
    // shrinks the frame further. Without a caption the frame takes all of it and the caption's
    // zone stays as it was.
    m_rRect = m_rExterieur;
    if (!m_bPresenceLibelle) return;
    const EHAlign eH = m_clLibelle.eGetHAlign();
    const EVAlign eV = m_clLibelle.eGetVAlign();
    const int nT = nGetHauteurTexte();
    CRectangle rZone = m_rExterieur;
    const auto RetireMarges = [&] { kvcadrelib::RetireCotes(rZone, stGetMargeLibelleApi()); };

    // Tested before the position: with this style the caption's position plays no part in the
    // layout, and the caption's zone remains the whole outer rectangle.
    if (m_eStyle == CADRE_LIGNE_MILIEU) {
        // The line beside the text, at the text's height.
        const int d = kvgeom::nAjoute(kvgeom::nAjoute(nConvertKVVersAPI(m_nLargeurTexte), m_nLargeurTexteMesuree), 4);
        // The line starts past the text: with no reserved width and a measured text of 60 pixels,
        // d is 64 and a left edge at 10 moves to 74. A centred caption leaves the line at full
        // width.
        if (eH == HALIGN_GAUCHE) kvcadrelib::Ajoute(m_rRect.left, d);
        else if (eH == HALIGN_DROITE) kvcadrelib::Retire(m_rRect.right, d);
        // The frame is cut to the height of the text on the caption's side, which brings the line
        // level with the text. Any other vertical alignment keeps the full height.
        if (eV == VALIGN_BAS) m_rRect.top = kvgeom::nRetire(m_rRect.bottom, nT);
        else if (eV == VALIGN_HAUT) m_rRect.bottom = kvgeom::nAjoute(m_rRect.top, nT);
    } else if (m_ePosLibelle == POSLIB_A_CHEVAL) {
        // The caption straddles the frame's line, kept off the corners.
        const int d = kvgeom::nAjoute(nEpaisseurCadreAPI(), nConvertKVVersAPI(5));
        // Only the side the text is aligned on is moved. A border of 1 pixel and 5 units worth 5
        // pixels start the text 6 pixels from the corner.
        if (eH == HALIGN_GAUCHE) kvcadrelib::Ajoute(rZone.left, d);
        else if (eH == HALIGN_DROITE) kvcadrelib::Retire(rZone.right, d);
        // The border moves by half the text height while the zone keeps the outer edge, so the
        // line meets the middle of the text. From an outer top of 0 and a text of 16 pixels, the
        // frame's top is 8 and the text occupies 0 to 16.
        if (eV == VALIGN_HAUT) kvcadrelib::Ajoute(m_rRect.top, nT / 2);
        else if (eV == VALIGN_BAS) kvcadrelib::Retire(m_rRect.bottom, nT / 2);
    } else if (m_ePosLibelle == POSLIB_INTERIEUR || m_ePosLibelle == POSLIB_INTERIEUR_COTE) {
        // CCadre's version is called by name: the override below would also take off the room of
        // the caption itself, which is what is being placed here.
        tagRECT rInterne{};
        CCadre::GetReductionCadre(m_rRect, &rInterne);
        rZone = rInterne;
        if (m_ePosLibelle == POSLIB_INTERIEUR_COTE) {
            const tagRECT r = stGetReduitCadreIntEcr();
            kvcadrelib::Ajoute(rZone.top, r.top);
            kvcadrelib::Retire(rZone.bottom, r.bottom);
        }
        if (eH == HALIGN_GAUCHE) kvcadrelib::Ajoute(rZone.left, 2);
        else if (eH == HALIGN_DROITE) kvcadrelib::Retire(rZone.left, 2);
        if (eV == VALIGN_HAUT) kvcadrelib::Ajoute(rZone.top, m_nDecalageHaut);
        RetireMarges();
    } else if (m_ePosLibelle == POSLIB_EXTERIEUR || m_ePosLibelle == POSLIB_EXTERIEUR_COTE) {
        if (m_ePosLibelle == POSLIB_EXTERIEUR_COTE) {
            // The caption gets a column of its reserved width at the side, and the frame keeps the
            // rest. With a centred caption the frame gives up nothing.
            const int w = nConvertKVVersAPI(m_nLargeurTexte);
            if (eH == HALIGN_GAUCHE) kvcadrelib::Ajoute(m_rRect.left, w);
            else if (eH == HALIGN_DROITE) kvcadrelib::Retire(m_rRect.right, w);
        } else {
            // Style 15 gives up one more pixel above the frame. GetReductionCadre repeats this
            // sum, and the two must stay equal for contents and frame to line up.
            if (eV == VALIGN_HAUT) kvcadrelib::Ajoute(m_rRect.top, kvgeom::nAjoute(nT, m_eStyle == 15 ? 1 : 0));
            else if (eV == VALIGN_BAS) kvcadrelib::Retire(m_rRect.bottom, nT);
        }
        // The band the frame left over (empty when it took nothing).
        rZone.SubtractRect(&m_rExterieur, &m_rRect);
        // The margins come off the band itself, hence after the subtraction. An outer rectangle of
        // 0,0,200,100 and a frame of 0,16,200,100 leave the band 0,0,200,16; a left margin of 3
        // pixels makes it start at 3.
        RetireMarges();
    } else {
        // An unknown position leaves the frame on the outer rectangle and the caption's zone
        // unchanged.
        return;
    }
    m_clLibelle.SetZone(rZone);
}

// Gives the room left for the contents: the border comes off first, then the inner reductions,
// then the caption's share. r is expected with the caption's room still in it, and neither m_rRect
// nor the zone is read or changed.
void CCadreLibelle::GetReductionCadre(const tagRECT& r, tagRECT* pr) const {
    if (!pr) return;
    CCadre::GetReductionCadre(r, pr);
    kvcadrelib::RetireCotes(*pr, stGetReduitCadreIntEcr());
    if (!m_bPresenceLibelle) return;
    const EHAlign eH = m_clLibelle.eGetHAlign();
    const EVAlign eV = m_clLibelle.eGetVAlign();
    const int nT = nGetHauteurTexte();
    const int w = nConvertKVVersAPI(m_nLargeurTexte);
    switch (m_ePosLibelle) {
        case POSLIB_A_CHEVAL:
            kvcadrelib::Ajoute(pr->top, nT);
            break;
        case POSLIB_INTERIEUR:
        case POSLIB_INTERIEUR_COTE:
            if (eH == HALIGN_GAUCHE) {
                if (m_ePosLibelle == POSLIB_INTERIEUR_COTE) kvcadrelib::Ajoute(pr->left, w);
                else kvcadrelib::Ajoute(pr->top, nT);
            } else if (eH == HALIGN_DROITE) {
                kvcadrelib::Retire(pr->right, w);
            }
            break;
        // The same sides and amounts as UpdateRects takes from the frame for the outside
        // positions, so that the contents stay within the frame drawn.
        case POSLIB_EXTERIEUR_COTE:
            if (eH == HALIGN_GAUCHE) kvcadrelib::Ajoute(pr->left, w);
            else if (eH == HALIGN_DROITE) kvcadrelib::Retire(pr->right, w);
            break;
        case POSLIB_EXTERIEUR:
            if (eV == VALIGN_HAUT) kvcadrelib::Ajoute(pr->top, kvgeom::nAjoute(nT, m_eStyle == 15 ? 1 : 0));
            else if (eV == VALIGN_BAS) kvcadrelib::Retire(pr->bottom, nT);
            break;
        default:
            break;
    }
}

void CCadreLibelle::GetRectLibellePourEdition(tagRECT* pr) {
    // Recomputed first, since some setters change a field the layout uses without refreshing the
    // rectangles.
    UpdateRects();
    if (pr) *pr = m_clLibelle.rGetZone();
}

int CCadreLibelle::nGetMargeLargeurLibelle() {
    UpdateRects();
    const CRectangle rZone = m_clLibelle.rGetZone();
    // The width the zone does not cover: an outer width of 200 and a zone of 180 give 20. A zone
    // wider than the frame gives 0, never a negative margin.
    return std::max(0, kvgeom::nRetire(m_rExterieur.Width(), rZone.Width()));
}

int CCadreLibelle::nGetMargeHauteurLibelle() {
    UpdateRects();
    const CRectangle rZone = m_clLibelle.rGetZone();
    return std::max(0, kvgeom::nRetire(m_rExterieur.Height(), rZone.Height()));
}

void CCadreLibelle::GetNeededSizeCadreAvecFlag(const CInfoDessin& clInfo, const wchar_t* pszTexte, unsigned nFlag,
                                               int* pnLargeur, int* pnHauteur) {
    // 256 is compared as a whole value, not as a bit, so 257 takes the other path. On that other
    // path either result pointer may be null; here they are handed on as received.
    if (nFlag == 256) {
        m_clLibelle.GetNeededSizePeintre(clInfo, pszTexte, pnLargeur, pnHauteur, 0, 0);
        return;
    }
    tagSIZE st{0, 0};
    m_clLibelle.GetNeededSizeExPeintre(clInfo, pszTexte, 2, 0, &st);
    if (pnLargeur) *pnLargeur = st.cx;
    if (pnHauteur) *pnHauteur = st.cy;
}

int CCadreLibelle::UpdateLargeurTexte(const CInfoDessin& clInfo, const wchar_t* pszTexte) {
    tagRECT r{};
    // The measured width is kept besides being returned, because UpdateRects needs it to start the
    // line of a CADRE_LIGNE_MILIEU frame after the text.
    m_clLibelle.GetNeededRectPeintre(clInfo, pszTexte, &r, m_eStyle == CADRE_LIGNE_MILIEU ? 0u : 1u, nullptr);
    m_nLargeurTexteMesuree = kvgeom::nRetire(r.right, r.left);
    return m_nLargeurTexteMesuree;
}

// Brings the layout up to date with the text about to be drawn, and recomputes the rectangles only
// for what changed. A multiline caption "A\r\nB" counts 2 lines; one that is not multiline counts
// 1 whatever it contains.
void CCadreLibelle::_vUpdateParamLibelleBeforeDraw(const CInfoDessin& clInfo, const wchar_t* pszTexte) {
    const int nNbLigne = m_clLibelle.bGetMultiligne() ? 1 + kvcadrelib::nCompteCRLF(pszTexte) : 1;
    if (m_nHauteurLigne == -1) {
        UpdateHauteurTexte();
        UpdateRects();
    }
    if (nNbLigne != m_nNbLigne) {
        m_nNbLigne = nNbLigne;
        UpdateRects();
    }
    UpdateLargeurTexte(clInfo, pszTexte);
    // Only this style lays its frame out from the measured width, so the rectangles have to follow
    // the measure just taken.
    if (m_eStyle == CADRE_LIGNE_MILIEU) UpdateRects();
}

// ---- Drawing ----

// The drawing operations take the caller's context as const, as the
// frame's do, but the caption's may make the context's painter on the way:
// the context is the caller's painting surface, never a constant object.
void CCadreLibelle::Draw(const CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise) {
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clInfo);
    // Done before anything is painted: the number of lines and the line height may move the frame.
    // An absent or empty caption keeps the last measures.
    if (m_bPresenceLibelle && !kvcadrelib::bTexteVide(pszTexte)) _vUpdateParamLibelleBeforeDraw(clInfo, pszTexte);
    if (!clDessin.piGetPeintreNoRef(nullptr)) return;

    if (m_ePosLibelle == POSLIB_A_CHEVAL && m_bPresenceLibelle) {
        // The frame line must not cross the text: the text's rectangle,
        // widened a little, is taken out of the clipping while the frame draws.
        _DrawFondRect(clInfo, m_rExterieur);
        tagRECT r{};
        m_clLibelle.GetNeededRectPeintre(clInfo, pszTexte, &r, 0, nullptr);
        const int d = nConvertKVVersAPI(gnRetraitCadreACheval);
        kvcadrelib::Retire(r.left, d);
        kvcadrelib::Ajoute(r.right, d);
        const int nJeton = clDessin.nSauveClippingEtExcludeRect(&r);
        CCadre::Draw(clInfo);
        // The clipping must be restored before the caption is drawn, or the text would fall in the
        // very rectangle that was excluded for it.
        clDessin.RestaureClipping(nJeton);
    } else if (m_ePosLibelle == POSLIB_EXTERIEUR || m_ePosLibelle == POSLIB_A_CHEVAL ||
               m_eStyle == CADRE_LIGNE_MILIEU) {
        if (m_bPresenceLibelle) {
            CRectangle rBande;
            // The strip given up to the caption lies outside what the frame paints, so its
            // background is filled here. SubtractRect answers false when the strip is empty, and
            // nothing is filled.
            if (rBande.SubtractRect(&m_rExterieur, &m_rRect)) _DrawFondRect(clInfo, rBande);
        }
        CCadre::Draw(clInfo);
    } else {
        CCadre::Draw(clInfo);
    }
    // Bit 2 says that the measures have already been taken, which avoids measuring the text twice
    // in one drawing; bit 1 asks for the greyed look.
    DrawLibelleSansCadreEx(clInfo, pszTexte, 2u | (bGrise ? 1u : 0u), nullptr);
}

void CCadreLibelle::DrawLibelleSansCadreEx(const CInfoDessin& clInfo, const wchar_t* pszTexte, unsigned nFlags,
                                           CFenPrincipale* pclFen) {
    if (!m_bPresenceLibelle || kvcadrelib::bTexteVide(pszTexte)) return;
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clInfo);
    // Called on its own, without the frame, this must take the measures itself. Captions flagged
    // as RTF are left out of that step.
    if (!(nFlags & 2u) && !m_clLibelle.bGetRTFFlag()) _vUpdateParamLibelleBeforeDraw(clInfo, pszTexte);
    int nJeton = 0;
    // With this option the frame's interior is taken out of the clipping, so a caption that is too
    // long cannot paint over the contents.
    if (m_bExclusionClipping) {
        tagRECT rInterne{};
        CCadre::GetReductionCadre(m_rRect, &rInterne);
        nJeton = clDessin.nSauveClippingEtExcludeRect(&rInterne);
    }
    // Over a background that is not one colour, the caption lets it show.
    if (m_eStyle == CADRE_9IMAGES || !bCouleurFondUniforme()) m_clLibelle.SetCouleurFond(CCouleur::Transparent);
    const int bGrise = (nFlags & 1u) ? 1 : 0;
    // Bit 4 chooses the drawing that understands graphic strings, the only one that needs the
    // window.
    if (nFlags & 4u) m_clLibelle.DrawPeintreAvecSupportChaineGraph(clDessin, pszTexte, pclFen, bGrise);
    else m_clLibelle.DrawPeintre(clDessin, pszTexte, bGrise);
    // The token stays 0 when no clipping was saved, and then there is nothing to restore.
    if (nJeton) clDessin.RestaureClipping(nJeton);
}

void CCadreLibelle::DessinGestChaineGraph(const CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise,
                                          CFenPrincipale* pclFen, unsigned nFlags) {
    // Text without the escape character takes the ordinary path, which also refreshes the measures
    // and protects a straddling caption from the border line.
    if (kvcadrelib::bTexteVide(pszTexte) || !std::wcschr(pszTexte, CHAINEGRAPHIQUE_ESC)) {
        Draw(clInfo, pszTexte, bGrise);
        return;
    }
    CCadre::Draw(clInfo);
    // The graphic-string interpreter of the views draws the text in the
    // caption's zone; the caption hands it over.
    (void)nFlags;
    m_clLibelle.DrawPeintreAvecSupportChaineGraph(const_cast<CInfoDessin&>(clInfo), pszTexte, pclFen, bGrise);
}

void CCadreLibelle::DessinCadreEtLibSelonEtat(const CInfoDessin& clInfo, const wchar_t* pszTexte, int nEtat) {
    // The state may replace the style for the time of the drawing, so the style is saved here and
    // put back at the end. State 2 is the one drawn greyed.
    const STYLE_CADRE eStyle = m_eStyle;
    ModifieTypeEtNumImageSelonEtat(nEtat);
    Draw(clInfo, pszTexte, nEtat == 2 ? 1 : 0);
    m_eStyle = eStyle;
}

// ---- Record ----

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreLibelle& cl) {
    clBuffer << static_cast<const CCadre&>(cl);
    clBuffer << kvcadrelib::nVERSION_CADRELIBELLE << cl.m_bPresenceLibelle;
    clBuffer << cl.m_clLibelle;
    clBuffer << static_cast<int32_t>(cl.m_ePosLibelle);
    kvcadrelib::EcritRect(clBuffer, cl.m_rReductionInterne);
    // The -1 is a word the reader skips. The size word that follows counts itself and the margins:
    // 4 + 16 = 20 bytes. Fields appended later belong before CompleteTaille, so that the size
    // covers them.
    clBuffer << cl.m_nLargeurTexte << int32_t(-1);
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    kvcadrelib::EcritRect(clBuffer, cl.m_rMargeLibelle);
    kvcadrelib::CompleteTaille(clBuffer, nDebutTaille);
    return clBuffer;
}

namespace {
// The last caption frame read on this thread, as bytes, and the fields its
// reading set. A window repeats its caption frames (every control of one
// style): a record equal to the last one is taken again without reading
// its words one by one. Only a record of the forms that set every field
// from their own bytes is kept (the frame from version 610, without nine
// images or gradient; the caption from tag 603; the caption frame from
// 605), and only when its font was read from its own bytes alone (see
// CPolice): the font is read again from its bytes, the rest is set as the
// record set it.
struct STCadreLibelleLu {
    // A longer record is never kept; it is read in full each time.
    uint8_t aby[320];
    // 0 means that nothing is kept.
    size_t n = 0;
    EFlagMigre20 eFlag{};
    size_t nDebutPolice = 0, nFinPolice = 0;  // the font record within the bytes
    CCadre::STChampsLus stCadre;
    CLibelle::STChampsLus stLibelle{};
    int nDemiKM = -1;
    int32_t bPresence = 0;
    EPOSLIBELLE ePos{};
    CRectangle rReduction{0, 0, 0, 0}, rMarge{0, 0, 0, 0};
    int32_t nLargeurTexte = 0;
};
// One per thread, so no lock is needed and two threads reading windows do not disturb each other.
thread_local STCadreLibelleLu tgstCadreLibelleLu;

constexpr uint32_t nVERSION_CADRE_ENTIER = 610;     // a frame record with every field
constexpr uint32_t nTAG_LIBELLE_ENTIER = 603;       // a caption record with every field
constexpr uint32_t nVERSION_CADRELIBELLE_ENTIER = 605;
constexpr size_t nQUEUE_LIBELLE = 20;               // the caption's words after its font (tag 603 on)
constexpr size_t nTETE_LIBELLE = 20;                // its tag and words before its font
constexpr int32_t nSTYLE_NEUF_IMAGES = 24;

// Copied byte by byte because a word inside a record may stand at any address, aligned or not.
uint32_t nMotA(const uint8_t* p) {
    uint32_t n = 0;
    std::memcpy(&n, p, 4);
    return n;
}
}  // namespace

// Tries to take the record from the one kept. The migration flag has to match too, since the same
// bytes may then give another font. nDebut must be the buffer's current position: the comparison
// uses the position, the seeks use nDebut.
bool CCadreLibelle::_bRepriseLue(CKVBuffer& clBuffer, size_t nDebut, EFlagMigre20 eFlag, int* pnDemiKM) {
    const STCadreLibelleLu& s = tgstCadreLibelleLu;
    if (s.n == 0 || s.eFlag != eFlag || clBuffer.bEstCode() || clBuffer.nGetRemaining() < s.n ||
        std::memcmp(clBuffer.pbyGetPosition(), s.aby, s.n) != 0)
        return false;
    // The font first, read from its own bytes as the caption reads it.
    CPolice& clPolice = m_clLibelle.clGetPolice();
    const CLogFont96 stAvant = clPolice.stGetLogFont();
    const CCouleur clAvant = clPolice.clGetCouleur();
    clBuffer.SeekNoResize(static_cast<long>(nDebut + s.nDebutPolice), CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The font must end exactly where it ended the first time. Otherwise the former font and
    // colour and the starting position are put back, and the full reading begins as if nothing had
    // been tried.
    if (!clPolice.bDeserialisePoliceEtMigre(clBuffer, eFlag) || clBuffer.nGetOffset() != nDebut + s.nFinPolice) {
        clPolice.SetLogFont(&stAvant);
        clPolice.SetCouleur(clAvant);
        clBuffer.SeekNoResize(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        return false;
    }
    // The kept fields are set only once the font has been read, so an answer of false leaves them
    // untouched.
    _AppliqueChampsLus(s.stCadre);
    m_clLibelle._AppliqueChampsLus(s.stLibelle);
    if (pnDemiKM) *pnDemiKM = s.nDemiKM;
    m_bPresenceLibelle = s.bPresence;
    m_ePosLibelle = s.ePos;
    m_rReductionInterne = s.rReduction;
    m_rMargeLibelle = s.rMarge;
    m_nLargeurTexte = s.nLargeurTexte;
    // As after a full reading, the line height counts as unknown and is measured again before the
    // next drawing.
    m_nHauteurLigne = -1;
    clBuffer.SeekNoResize(static_cast<long>(nDebut + s.n), CKVBuffer::eBUFFER_SEEK_DEBUT);
    return true;
}

void CCadreLibelle::_MemoriseLu(const CKVBuffer& clBuffer, size_t nDebut, size_t nDebutLibelle, size_t nFinLibelle,
                                uint32_t nVersion, EFlagMigre20 eFlag, int nDemiKM) {
    STCadreLibelleLu& s = tgstCadreLibelleLu;
    // Emptied first and given its length last: a record refused halfway, or an error during the
    // copy, leaves nothing kept rather than a mixture of two records.
    s.n = 0;
    const size_t n = clBuffer.nGetOffset() - nDebut;
    if (clBuffer.bEstCode() || n > sizeof s.aby || nVersion < nVERSION_CADRELIBELLE_ENTIER) return;
    const uint8_t* p = clBuffer.pbyGetData() + nDebut;
    // The frame: tagged, from version 610, without nine images or gradient.
    const uint32_t nVersionCadre = nMotA(p);
    // This also refuses an untagged frame, whose first word is a style of 16 or less and so below
    // 610.
    if (nVersionCadre < nVERSION_CADRE_ENTIER || m_eStyle == nSTYLE_NEUF_IMAGES || m_bDegrade != 0) return;
    // The caption: tag 603 or above, its font read from its bytes alone.
    if (nFinLibelle < nDebutLibelle + nTETE_LIBELLE + nQUEUE_LIBELLE + 32) return;
    const uint32_t nTag = nMotA(p + (nDebutLibelle - nDebut));
    if (nTag < nTAG_LIBELLE_ENTIER || nTag > 605) return;
    // Offsets are relative to the start of the record, so they hold wherever the same bytes turn
    // up again. A caption from 60 to 180 has its font from 80 to 160.
    const size_t nDebutPolice = nDebutLibelle - nDebut + nTETE_LIBELLE;
    const size_t nFinPolice = nFinLibelle - nDebut - nQUEUE_LIBELLE;
    if (!CPolice::sbLueDeSesOctets(p + nDebutPolice, nFinPolice - nDebutPolice)) return;
    std::memcpy(s.aby, p, n);
    s.eFlag = eFlag;
    s.nDebutPolice = nDebutPolice;
    s.nFinPolice = nFinPolice;
    s.stCadre = _stChampsLus();
    s.stLibelle = m_clLibelle._stChampsLus();
    s.nDemiKM = nDemiKM;
    s.bPresence = m_bPresenceLibelle;
    s.ePos = m_ePosLibelle;
    s.rReduction = m_rReductionInterne;
    s.rMarge = m_rMargeLibelle;
    s.nLargeurTexte = m_nLargeurTexte;
    s.n = n;
}

void CCadreLibelle::DeserialiseCadreLibelle(CKVBuffer& clBuffer, EFlagMigre20 eFlag, int* pnDemiKM) {
    // Two starting points are kept: this one for the whole record, used by the kept copy, and
    // nDebut below, after the frame, used to count the bytes in a size error.
    const size_t nDebutEnreg = clBuffer.nGetOffset();
    if (_bRepriseLue(clBuffer, nDebutEnreg, eFlag, pnDemiKM)) return;
    const bool bClair = !clBuffer.bEstCode();
    clBuffer >> static_cast<CCadre&>(*this);
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t nVersion = kvcadrelib::nLitMot(clBuffer, nDebut);
    // The word just read is then already the caption's presence, so the reader goes back 4 bytes
    // and reads it again under that name.
    if (nVersion < kvcadrelib::nVERSION_CADRELIBELLE_MIN || nVersion > kvcadrelib::nVERSION_CADRELIBELLE_MAX) {
        // Not a tag: the first field of a record that has none.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        nVersion = kvcadrelib::nVERSION_SANS_TAG;
    }
    const int32_t bPresence = static_cast<int32_t>(kvcadrelib::nLitMot(clBuffer, nDebut));
    const size_t nDebutLibelle = clBuffer.nGetOffset();
    int nDemiKM = -1;
    if (pnDemiKM) *pnDemiKM = -1;
    m_clLibelle.DeserialiseLibelle(clBuffer, eFlag, &nDemiKM);
    if (pnDemiKM) *pnDemiKM = nDemiKM;
    const size_t nFinLibelle = clBuffer.nGetOffset();
    int32_t nPos = static_cast<int32_t>(kvcadrelib::nLitMot(clBuffer, nDebut));
    CRectangle rReduction;
    kvcadrelib::LitRect(clBuffer, nDebut, &rReduction);
    // A negative position counts as 0.
    if (nPos < 0) nPos = 0;
    // Values for the older forms: no margins, and the text width the object already has.
    CRectangle rMarge(0, 0, 0, 0);
    int32_t nLargeurTexte = m_nLargeurTexte;
    bool bHauteurInconnue = false;
    if (nVersion > kvcadrelib::nVERSION_SANS_TAG) {
        nLargeurTexte = static_cast<int32_t>(kvcadrelib::nLitMot(clBuffer, nDebut));
        if (nVersion >= 603) {
            // The stored word is read only to move past it; the height is measured again instead
            // of being trusted to match this machine's fonts.
            kvcadrelib::nLitMot(clBuffer, nDebut);
            bHauteurInconnue = true;
        }
        size_t nDebutTaille = 0;
        uint32_t nTaille = 0;
        if (nVersion >= 604) {
            nDebutTaille = clBuffer.nGetOffset();
            nTaille = kvcadrelib::nLitMot(clBuffer, nDebut);
        }
        if (nVersion >= 605) kvcadrelib::LitRect(clBuffer, nDebut, &rMarge);
        // The check compares the size word with what was really read from that word on, so it has
        // to come after the last field it covers. A size of 0 is not checked.
        if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutTaille), nTaille);
    }
    // Set after the last read, so a record cut short leaves these fields as they were. The frame
    // and the caption, read directly into the object, may already have changed by then.
    m_bPresenceLibelle = bPresence;
    m_ePosLibelle = static_cast<EPOSLIBELLE>(nPos);
    m_rReductionInterne = rReduction;
    m_rMargeLibelle = rMarge;
    m_nLargeurTexte = nLargeurTexte;
    if (bHauteurInconnue) m_nHauteurLigne = -1;
    if (bClair) _MemoriseLu(clBuffer, nDebutEnreg, nDebutLibelle, nFinLibelle, nVersion, eFlag, nDemiKM);
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadreLibelle& cl) {
    cl.DeserialiseCadreLibelle(clBuffer, static_cast<EFlagMigre20>(1), nullptr);
    return clBuffer;
}

// ---------------------------------------------------------------------------
// CCadreLibelleAvecSurcharge

CCadreLibelleAvecSurcharge::CCadreLibelleAvecSurcharge(IContextePolice* piContexte) : CCadreLibelle(piContexte) {
    // Transparent colours mean no override, so a new object overrides neither the text colour nor
    // the background.
    m_clLibelle.SetCouleur(CCouleur::Transparent);
    m_clFond = CCouleur::Transparent;
}

CCadreLibelleAvecSurcharge::~CCadreLibelleAvecSurcharge() {
    // Done here, before the base destructor runs, because the aggregate was stored as this
    // interface; the base then finds none.
    if (auto* pi = static_cast<ICadreLibelleAvecSurcharge*>(pGetAgregat())) {
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

void CCadreLibelleAvecSurcharge::CreateAgregat() {
    if (!pGetAgregat())
        SetAgregat(static_cast<ICadreLibelleAvecSurcharge*>(new CICadreLibelleAvecSurcharge(this)));
}

int CCadreLibelleAvecSurcharge::nRelease() {
    // A private copy lives by its count; a member of its owner never dies here.
    if (m_bCopiePrivee) return CObjet::nRelease();
    return CCadreLibelle::nRelease();
}

// The derived bits cannot be set or cleared by hand: nGetSurcharge works them out from the colours
// and the gradient.
void CCadreLibelleAvecSurcharge::SetSurcharge(uint32_t dwBits, int bActive) {
    dwBits &= ~uint32_t(SURCHARGE_DERIVEES);
    if (bActive) m_dwSurcharge |= dwBits;
    else m_dwSurcharge &= ~dwBits;
}

// A real text colour alone, with no bit set, gives SURCHARGE_TEXTE_DERIVE. Any derived bits that
// came with a record are masked out first, so only the present colours decide.
uint32_t CCadreLibelleAvecSurcharge::nGetSurcharge() const {
    uint32_t dw = m_dwSurcharge & ~uint32_t(SURCHARGE_DERIVEES);
    if (kvcadrelib::bCouleurReelle(m_clFond) || m_bDegrade) dw |= SURCHARGE_FOND_DERIVE;
    if (kvcadrelib::bCouleurReelle(m_clLibelle.clGetCouleur())) dw |= SURCHARGE_TEXTE_DERIVE;
    return dw;
}

// Clears everything nGetSurcharge looks at, so that it answers 0. The font and the border keep
// their values, which no longer count without their bits.
void CCadreLibelleAvecSurcharge::Reset() {
    m_dwSurcharge = 0;
    SetFondDegrade(0);
    m_clFond = CCouleur::Transparent;
    m_clLibelle.SetCouleur(CCouleur::Transparent);
}

// The private-copy mark is not copied: it says how this object is released, not how it looks.
void CCadreLibelleAvecSurcharge::CopieFrom(const CCadreLibelleAvecSurcharge* pcl) {
    if (!pcl || pcl == this) return;
    CCadreLibelle::CopieFrom(pcl);
    m_dwSurcharge = pcl->m_dwSurcharge;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreLibelleAvecSurcharge& cl) {
    clBuffer << CCadreLibelleAvecSurcharge::nTAG_SURCHARGE;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << static_cast<const CCadreLibelle&>(cl);
    clBuffer << cl.m_dwSurcharge;
    // The size runs from its own word to the end of the override bits; the tag before it is not
    // counted.
    kvcadrelib::CompleteTaille(clBuffer, nDebutTaille);
    return clBuffer;
}

void CCadreLibelleAvecSurcharge::DeserialiseCadreLibelleAvecSurcharge(CKVBuffer& clBuffer, EFlagMigre20 eFlag) {
    const size_t nDebut = clBuffer.nGetOffset();
    kvcadrelib::nLitMot(clBuffer, nDebut);  // the tag, not examined
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvcadrelib::nLitMot(clBuffer, nDebut);
    DeserialiseCadreLibelle(clBuffer, eFlag, nullptr);
    const uint32_t dw = kvcadrelib::nLitMot(clBuffer, nDebut);
    // Checked before the bits are stored, so a wrong size leaves the former overrides in force,
    // although the caption frame itself has been read.
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebutTaille), nTaille);
    m_dwSurcharge = dw;
}

bool CCadreLibelleAvecSurcharge::bToBuffer(CSimpleBuffer* pclBuffer) const {
    if (!pclBuffer) return false;
    // A CXError raised while writing becomes an answer of false, and the destination is filled
    // only after the whole record has been written.
    try {
        CKVBuffer clBuffer;
        clBuffer << *this;
        pclBuffer->TransfertCodedBufferFromKVBuffer(clBuffer);
        return true;
    } catch (const CXError&) {
        return false;
    }
}

bool CCadreLibelleAvecSurcharge::bFromBuffer(const CSimpleBuffer* pclBuffer) {
    // False is answered only for a null buffer; an error met while reading goes up to the caller.
    if (!pclBuffer) return false;
    CKVBuffer clBuffer(*pclBuffer);
    DeserialiseCadreLibelleAvecSurcharge(clBuffer, static_cast<EFlagMigre20>(1));
    return true;
}

// ---- Merging a day's overrides ----

void CCadreLibelleAvecSurcharge::sFusionDansCadreLibelle(CCadreLibelle* pclCible,
                                                         const CCadreLibelleAvecSurcharge& clSurcharge) {
    if (!pclCible) return;
    const uint32_t dw = clSurcharge.nGetSurcharge();
    // With no override at all the target is left exactly as it is.
    if (dw == 0) return;
    CLibelle& clLibelle = pclCible->clGetLibelle();
    const CLibelle& clLibSurcharge = clSurcharge.m_clLibelle;

    // The font: its attributes on a copy, handed back to the caption so
    // that its measures are taken again.
    if (dw & (SURCHARGE_NOM_POLICE | SURCHARGE_GRAS | SURCHARGE_ITALIQUE | SURCHARGE_SOULIGNE | SURCHARGE_BARRE |
              SURCHARGE_TAILLE_POLICE)) {
        CPolice clPolice(clLibelle.clGetPolice());
        const CPolice& clPoliceSurcharge = clLibSurcharge.clGetPolice();
        if (dw & SURCHARGE_NOM_POLICE) clPolice.SetNomPolice(clPoliceSurcharge.GetNomPolice());
        if (dw & SURCHARGE_GRAS) clPolice.SetGras(clPoliceSurcharge.bEstGras());
        if (dw & SURCHARGE_ITALIQUE) clPolice.SetItalique(clPoliceSurcharge.bEstItalique());
        if (dw & SURCHARGE_SOULIGNE) clPolice.SetSouligne(clPoliceSurcharge.bEstSouligne());
        if (dw & SURCHARGE_BARRE) clPolice.SetBarre(clPoliceSurcharge.bEstBarre());
        if (dw & SURCHARGE_TAILLE_POLICE) clPolice.CopiePoliceTaille(clPoliceSurcharge);
        clLibelle.SetPoliceLibelle(clPolice.stGetLogFont());
        pclCible->UpdateHauteurTexte();
        pclCible->UpdateRects();
    }
    if (dw & SURCHARGE_CADRE) {
        // The frame copy brings the overrides' background with it, but the border bit alone must
        // not change the background, so the target's is saved here and put back after the copy.
        const CCouleur clFond = pclCible->clGetCouleurFond();
        // A nine-image frame is set up on the overrides' image and user before the copy.
        if (clSurcharge.m_pclDecor && clSurcharge.m_pclUser)
            pclCible->SetChampUserPNT(clSurcharge.m_pclUser, clSurcharge.m_pclDecor->pclGetImageBasePNT(), 0);
        // Called as CCadre's so that only the frame part is copied and the target's text, font and
        // position survive.
        pclCible->CCadre::CopieFrom(&clSurcharge);
        pclCible->SetCouleurFond(clFond);
        clLibelle.SetCouleurFond(clFond);
    }
    // Comes after the frame, whose step puts the former background back; in the other order an
    // overridden background would be lost. The frame and the caption get the same colour.
    if (dw & (SURCHARGE_FOND_DERIVE | SURCHARGE_FOND)) {
        pclCible->SetCouleurFond(clSurcharge.m_clFond);
        clLibelle.SetCouleurFond(clSurcharge.m_clFond);
    }
    if (dw & SURCHARGE_TEXTE_DERIVE) clLibelle.SetCouleur(clLibSurcharge.clGetCouleur());
    // SetAlignLibelle takes both directions, so the one not overridden is passed back as it
    // stands. When both bits are set, the second call reads the horizontal alignment the first has
    // just stored.
    if (dw & SURCHARGE_HALIGN) pclCible->SetAlignLibelle(clLibelle.eGetVAlign(), clLibSurcharge.eGetHAlign());
    if (dw & SURCHARGE_VALIGN) pclCible->SetAlignLibelle(clLibSurcharge.eGetVAlign(), clLibelle.eGetHAlign());
}

// Gives an object that may be changed for one control without touching the shared style. A base
// that is already a private copy is returned itself, so successive overrides build up on one copy.
CCadreLibelleAvecSurcharge* CCadreLibelleAvecSurcharge::spclGetCopieStyleJour(CCadreLibelleAvecSurcharge* pclBase,
                                                                              CFenCommun* pclChamp) {
    if (!pclChamp || !pclBase) return nullptr;
    if (pclBase->m_bCopiePrivee) return pclBase;
    auto* pcl = new CCadreLibelleAvecSurcharge(nullptr);
    // The user is set before the copy and before the font context is asked for, because the frame
    // gets that context from its user.
    pcl->SetChampUserPNT(pclChamp, nullptr, 0);
    pcl->CopieFrom(static_cast<const CCadreLibelle*>(pclBase));
    // On the control's font context, not the base's.
    pcl->SetContextePolice(pcl->CCadre::vpiGetContextePolice());
    pcl->m_bCopiePrivee = 1;
    pcl->m_dwSurcharge = pclBase->m_dwSurcharge;
    return pcl;
}

CCadreLibelleAvecSurcharge* CCadreLibelleAvecSurcharge::spclFusionStyleJour(
    CCadreLibelleAvecSurcharge* pclBase, const CCadreLibelleAvecSurcharge& clSurcharge, CFenCommun* pclChamp) {
    // Nothing to override: the shared base is returned and no copy is made.
    if (clSurcharge.nGetSurcharge() == 0) return pclBase;
    CCadreLibelleAvecSurcharge* pcl = spclGetCopieStyleJour(pclBase, pclChamp);
    if (!pcl) return pclBase;  // no control to make a copy for: the base as it is
    sFusionDansCadreLibelle(pcl, clSurcharge);
    return pcl;
}

CCadreLibelleAvecSurcharge* CCadreLibelleAvecSurcharge::spclFusionStyleJour_AddRef(
    CCadreLibelleAvecSurcharge* pclBase, const CCadreLibelleAvecSurcharge& clSurcharge, CFenCommun* pclChamp) {
    CCadreLibelleAvecSurcharge* pcl = spclFusionStyleJour(pclBase, clSurcharge, pclChamp);
    // A shared base gets a reference for the caller; a private copy gets no extra one, as it lives
    // by the count it already has.
    if (pcl && !pcl->m_bCopiePrivee) pcl->AddRef();
    return pcl;
}
