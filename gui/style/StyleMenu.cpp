// The menu style: its captions, the derivation of the option captions from
// the main ones in records of the old form, and the record.
#include "gui/style/StyleMenu.h"

#include <cstring>
#include <cwchar>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"

namespace kvstylemenu {

// Manages four menu captions, normal and selected for the main menu and for the options, together
// with an XP flag. Records of the old form lack the option captions, so the reader notes the
// version and has them derived from the main ones. On writing, the same rules are checked in
// reverse: the short form is used if the noted version was old and the option captions still match
// what the main ones imply. Changing the XP flag changes those rules, so the match is tested
// before the flag is stored.
const CStyleMenu::STCrochetsMenu* g_pstCrochetsMenu = nullptr;

// Compares stored values, not what appears on screen: automatic and a system colour differ here
// even if they are drawn alike. That is why bEstStandard tests for each of them.
bool bMemeCouleur(CCouleur a, CCouleur b) { return a.nGetValeur() == b.nGetValeur(); }

bool bEstAutomatique(CCouleur cl) { return bMemeCouleur(cl, CCouleur::Automatique); }

// The same font: the same realised font and the same logical description.
// The description travels through the record even for a custom font; a
// caption whose description differs would lose it in the old form.
bool bMemeFonte(const CPolice& a, const CPolice& b) {
    if (!a.bMemeFonte(b)) return false;
    const CLogFont96& sa = a.stGetLogFont();
    const CLogFont96& sb = b.stGetLogFont();
    // Every listed field must match. The face name is compared with case, so "Arial" and "arial"
    // count as different fonts.
    return sa.lfHeight == sb.lfHeight && sa.lfWidth == sb.lfWidth && sa.lfEscapement == sb.lfEscapement &&
           sa.lfOrientation == sb.lfOrientation && sa.lfWeight == sb.lfWeight && sa.lfItalic == sb.lfItalic &&
           sa.lfUnderline == sb.lfUnderline && sa.lfStrikeOut == sb.lfStrikeOut && sa.lfCharSet == sb.lfCharSet &&
           std::wcscmp(sa.lfFaceName, sb.lfFaceName) == 0;
}

}  // namespace kvstylemenu


// ---------------------------------------------------------------------------
// CLibelleMenu

CLibelleMenu::CLibelleMenu(IContextePolice* piContexte) : CLibelle(piContexte) {
    // These are the font and colours that bEstStandard looks for. Change both places together.
    clGetPolice().SetPoliceCustom(nPOLICE_MENU);
    SetCouleur(CCouleur::Automatique);
    SetCouleurFond(CCouleur::Automatique);
}

// Accepts each colour in two forms, automatic or the matching system colour. The selected captions
// go through the same test, so giving one a highlight colour of its own makes the whole style
// non-standard.
bool CLibelleMenu::bEstStandard() const {
    CPolice clMenu;
    clMenu.SetPoliceCustom(nPOLICE_MENU);
    const CCouleur clTexte = clGetCouleur();
    const CCouleur clFond = clGetCouleurFond();
    return clMenu.bMemeFonte(clGetPolice()) &&
           (kvstylemenu::bEstAutomatique(clTexte) || kvstylemenu::bMemeCouleur(clTexte, CCouleur::SysMenuText)) &&
           (kvstylemenu::bEstAutomatique(clFond) || kvstylemenu::bMemeCouleur(clFond, CCouleur::Sys3DBouton));
}

// ---------------------------------------------------------------------------
// CStyleMenu: life

void CStyleMenu::s_SetCrochetsMenu(const STCrochetsMenu* pst) { kvstylemenu::g_pstCrochetsMenu = pst; }

CStyleMenu::CStyleMenu(COptionMenu* pclOption, IContextePolice* piContexte)
    : CStyle(piContexte),
      m_clLibNormalPrincipal(piContexte),
      m_clLibSelectedPrincipal(piContexte),
      m_clLibNormalOption(piContexte),
      m_clLibSelectedOption(piContexte),
      m_pclOption(pclOption) {}

// Copies the four captions with their logical fonts and the XP flag. The option and the version
// last read remain the target's, so a later write picks its form from the target's own history and
// the captions it received.
CStyleMenu& CStyleMenu::operator=(const CStyleMenu& cl) {
    if (this == &cl) return *this;
    m_clLibNormalPrincipal.CopieFromAvecFonteLogique(cl.m_clLibNormalPrincipal);
    m_clLibSelectedPrincipal.CopieFromAvecFonteLogique(cl.m_clLibSelectedPrincipal);
    m_clLibNormalOption.CopieFromAvecFonteLogique(cl.m_clLibNormalOption);
    m_clLibSelectedOption.CopieFromAvecFonteLogique(cl.m_clLibSelectedOption);
    m_bStyleXP = cl.m_bStyleXP;
    return *this;
}

CStyleMenu::~CStyleMenu() = default;

void CStyleMenu::CreateAgregat() {
    // An existing aggregate is kept, so repeated calls create nothing more.
    if (!pGetAgregat()) SetAgregat(static_cast<IStyle*>(new CIStyle(this)));
}

int CStyleMenu::vnGetTailleStylePourDump(unsigned nFlags) {
    // sizeof(CStyleMenu) already covers the base object. The base is therefore asked with bit 1
    // set, the bit that here leaves out the object's own size. With flags 0 the result is n plus
    // the size, with flags 1 it is n.
    const int n = CStyle::vnGetTailleStylePourDump(nFlags | 1);
    return (nFlags & 1) ? n : n + static_cast<int>(sizeof(CStyleMenu));
}

void CStyleMenu::_vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) {
    if (!piVisiteur) return;
    piVisiteur->vVisiteLibelle(&m_clLibNormalPrincipal);
    piVisiteur->vVisiteLibelle(&m_clLibSelectedPrincipal);
    piVisiteur->vVisiteLibelle(&m_clLibNormalOption);
    piVisiteur->vVisiteLibelle(&m_clLibSelectedOption);
}

ILibelle* CStyleMenu::PIGetLibNormalPrincipal() {
    return static_cast<ILibelle*>(m_clLibNormalPrincipal.pIQueryInterface());
}
ILibelle* CStyleMenu::PIGetLibSelectedPrincipal() {
    return static_cast<ILibelle*>(m_clLibSelectedPrincipal.pIQueryInterface());
}
ILibelle* CStyleMenu::PIGetLibNormalOption() { return static_cast<ILibelle*>(m_clLibNormalOption.pIQueryInterface()); }
ILibelle* CStyleMenu::PIGetLibSelectedOption() {
    return static_cast<ILibelle*>(m_clLibSelectedOption.pIQueryInterface());
}

bool CStyleMenu::bEstStandard() const {
    return m_clLibNormalPrincipal.bEstStandard() && m_clLibSelectedPrincipal.bEstStandard() &&
           m_clLibNormalOption.bEstStandard() && m_clLibSelectedOption.bEstStandard();
}

// The test must precede the assignment because bCompat_VI140014B depends on the flag. Take options
// equal to the main captions and a selected text colour unlike the normal one: this matches with
// the flag at 0 but would fail with it at 1. Once the flag is stored, the option captions are
// derived again under the new rule. Option captions that were set apart from the main ones are
// left alone.
void CStyleMenu::SetStyleXPDirect(int b) {
    const bool bAncienneForme =
        bCompat_VI140014B() && m_nVersionLueMenu <= static_cast<int32_t>(nVERSION_SANS_OPTION);
    m_bStyleXP = b;
    if (bAncienneForme) MigreDepuis_VI140014B();
}

void CStyleMenu::SetStyleXP(int b) {
    // With an option and a hook, the whole change is handed to the hook and this style's flag is
    // not touched here. If any of the three is missing, the flag is set directly.
    if (m_pclOption && kvstylemenu::g_pstCrochetsMenu && kvstylemenu::g_pstCrochetsMenu->pfnReporteStyleXP)
        kvstylemenu::g_pstCrochetsMenu->pfnReporteStyleXP(m_pclOption, b);
    else
        SetStyleXPDirect(b);
}

void CStyleMenu::InitContextePolice(IContextePolice* piContexte) {
    m_piContextePolice = piContexte;
    // The caption held in the base style has a font too, so it needs the context as much as the
    // four menu captions.
    m_clCadreLibelle.clGetLibelle().clGetPolice().InitContextePolice(piContexte);
    for (CLibelleMenu* pcl :
         {&m_clLibNormalPrincipal, &m_clLibSelectedPrincipal, &m_clLibNormalOption, &m_clLibSelectedOption})
        pcl->clGetPolice().InitContextePolice(piContexte);
}

// ---------------------------------------------------------------------------
// The old form

void CStyleMenu::MigreDepuis_VI140014B() {
    // Later records bring their own option captions, which must not be overwritten.
    if (m_nVersionLueMenu > static_cast<int32_t>(nVERSION_SANS_OPTION)) return;
    if (!m_bStyleXP) {
        // Without the XP flag each option caption is a full copy of its main counterpart, font and
        // colours included.
        m_clLibNormalOption.CopieFromAvecFonteLogique(m_clLibNormalPrincipal);
        m_clLibSelectedOption.CopieFromAvecFonteLogique(m_clLibSelectedPrincipal);
        return;
    }
    // With the XP flag the three other captions take the font of the normal main caption and an
    // automatic background. Their text colours are not changed, so they may still differ from the
    // normal one, and bCompat_VI140014B then answers false.
    for (CLibelleMenu* pcl : {&m_clLibSelectedPrincipal, &m_clLibNormalOption, &m_clLibSelectedOption}) {
        pcl->clGetPolice().CopieAvecFonteLogique(m_clLibNormalPrincipal.clGetPolice());
        pcl->SetCouleurFond(CCouleur::Automatique);
    }
}

// Tells whether the option captions can be left out of the record because they follow from the
// main ones. Its conditions mirror MigreDepuis_VI140014B and must change along with it.
bool CStyleMenu::bCompat_VI140014B() const {
    const CLibelleMenu& nP = m_clLibNormalPrincipal;
    const CLibelleMenu& sP = m_clLibSelectedPrincipal;
    const CLibelleMenu& nO = m_clLibNormalOption;
    const CLibelleMenu& sO = m_clLibSelectedOption;
    if (!kvstylemenu::bMemeFonte(nO.clGetPolice(), nP.clGetPolice()) ||
        !kvstylemenu::bMemeFonte(sO.clGetPolice(), sP.clGetPolice()))
        return false;
    // The background of the normal main caption is free in this case, since the comparison covers
    // the other three.
    if (m_bStyleXP) {
        for (const CLibelleMenu* pcl : {&sP, &nO, &sO})
            if (!kvstylemenu::bMemeCouleur(pcl->clGetCouleur(), nP.clGetCouleur()) ||
                !kvstylemenu::bEstAutomatique(pcl->clGetCouleurFond()))
                return false;
        // The option fonts were already matched to their main counterparts above, so this last
        // comparison makes all four fonts equal.
        return kvstylemenu::bMemeFonte(sP.clGetPolice(), nP.clGetPolice());
    }
    // Here normal and selected may differ freely. What counts is that each option caption has the
    // colours of its main counterpart.
    return kvstylemenu::bMemeCouleur(nO.clGetCouleur(), nP.clGetCouleur()) &&
           kvstylemenu::bMemeCouleur(nO.clGetCouleurFond(), nP.clGetCouleurFond()) &&
           kvstylemenu::bMemeCouleur(sO.clGetCouleur(), sP.clGetCouleur()) &&
           kvstylemenu::bMemeCouleur(sO.clGetCouleurFond(), sP.clGetCouleurFond());
}

uint32_t CStyleMenu::nVersionEcrite() const {
    // Option captions that cannot be derived force the full form, even for a style read from an
    // old record.
    if (!bCompat_VI140014B()) return nVERSION;
    const int32_t v = m_nVersionLueMenu;
    // A record read without a version word is written back in the short form with one.
    if (v == nVERSION_SANS_MOT || v == static_cast<int32_t>(nVERSION_SANS_OPTION)) return nVERSION_SANS_OPTION;
    // A later version number within the readable range is kept as it was read. Other values, such
    // as one strictly between the short form's version and nVERSION, become nVERSION.
    if (v >= static_cast<int32_t>(nVERSION) && v <= static_cast<int32_t>(nVERSION_MAX_LU))
        return static_cast<uint32_t>(v);
    return nVERSION;
}

// ---------------------------------------------------------------------------
// The record

void CStyleMenu::Serialize(CSimpleBuffer& clSimple) const {
    CKVBuffer b;
    b << *this;
    clSimple.TransfertCodedBufferFromKVBuffer(b);
}

void CStyleMenu::DeSerialize(CSimpleBuffer& clSimple) {
    CKVBuffer b;
    const size_t n = static_cast<size_t>(clSimple.nGetSize());
    // The size is set before the copy so that the destination can hold the n bytes.
    b.SetCodedSize(n);
    if (n) std::memcpy(b.pbyGetData(), clSimple.pGetBuffer(), n);
    // Reading has to start at the first byte, where the version word or the oldest form's first
    // caption lies.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    b >> *this;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleMenu& clStyle) {
    const uint32_t nVersion = clStyle.nVersionEcrite();
    clBuffer << nVersion;
    // The cast selects the CLibelle operator, so the record holds plain captions, the form the
    // reader expects.
    clBuffer << static_cast<const CLibelle&>(clStyle.m_clLibNormalPrincipal);
    clBuffer << static_cast<const CLibelle&>(clStyle.m_clLibSelectedPrincipal);
    clBuffer << static_cast<uint32_t>(clStyle.m_bStyleXP);
    // The short form ends after the flag, with neither a size word nor option captions.
    if (nVersion == CStyleMenu::nVERSION_SANS_OPTION) return clBuffer;
    const size_t nDebutTaille = clBuffer.nGetOffset();
    clBuffer << uint32_t(0);
    clBuffer << static_cast<const CLibelle&>(clStyle.m_clLibNormalOption);
    clBuffer << static_cast<const CLibelle&>(clStyle.m_clLibSelectedOption);
    // The size replaces the zero written above and counts its own 4 bytes: two captions taking 200
    // bytes give 204.
    clBuffer.SetNombreElement(nDebutTaille, static_cast<uint32_t>(clBuffer.nGetOffset() - nDebutTaille));
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleMenu& clStyle) {
    const size_t nDebut = clBuffer.nGetOffset();
    // Resets the unit mode before any caption is read, so that one left by an earlier read of the
    // same object does not carry over.
    clStyle.SetModeUniteDemiKM(CStyle::nMODE_UNITE_NON_LU);
    const uint32_t nMot = kvstyle::nLitMot(clBuffer, nDebut);
    if (nMot < CStyleMenu::nVERSION_SANS_OPTION || nMot > CStyleMenu::nVERSION_MAX_LU) {
        // No version word: the two main captions of the oldest form.
        clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
        // The version must be noted before the migration, which returns early on a later one. This
        // form has no XP flag, so the migration follows the flag the style already has.
        clStyle.m_nVersionLueMenu = CStyleMenu::nVERSION_SANS_MOT;
        clStyle.DeserialiseLibelle1erStyle(clBuffer, clStyle.m_clLibNormalPrincipal);
        clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibSelectedPrincipal);
        clStyle.MigreDepuis_VI140014B();
        return clBuffer;
    }
    clStyle.m_nVersionLueMenu = static_cast<int32_t>(nMot);
    // The first caption goes through its own reading function and the following ones through
    // DeserialiseLibelle, so the order of these calls matters.
    clStyle.DeserialiseLibelle1erStyle(clBuffer, clStyle.m_clLibNormalPrincipal);
    clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibSelectedPrincipal);
    // Read before the migration below, which chooses its rule by this flag.
    clStyle.m_bStyleXP = static_cast<int32_t>(kvstyle::nLitMot(clBuffer, nDebut));
    if (nMot == CStyleMenu::nVERSION_SANS_OPTION) {
        clStyle.MigreDepuis_VI140014B();
        return clBuffer;
    }
    const size_t nDebutTaille = clBuffer.nGetOffset();
    const uint32_t nTaille = kvstyle::nLitMot(clBuffer, nDebut);
    clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibNormalOption);
    clStyle.DeserialiseLibelle(clBuffer, clStyle.m_clLibSelectedOption);
    // The size is measured from its own word, hence the offset taken before that word was read. No
    // migration follows, as the option captions came from the record.
    kvstyle::VerifTaille(clBuffer, nDebutTaille, nTaille);
    return clBuffer;
}
