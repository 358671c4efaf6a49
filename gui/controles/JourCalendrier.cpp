// The language object of one calendar day: its properties and its font.
#include "gui/controles/JourCalendrier.h"

#include <cwchar>

#include "base/gdi/Couleur.h"
#include "base/values/Any.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"

// Keeps the look one day imposes and exposes it as properties. Getters read m_clStyle; setters
// write it first and then go through _Signale, so the calendar finds the new value in place when
// it is told. The calendar pointer is borrowed and can be null from the start or after
// DetacheCalendrier: the style still works, but notifications stop and the name is empty. Colour
// and alignment setters signal only when something changed, the font setter on each call.
CJourCalendrier::CJourCalendrier(CChampCalendrier* pclCalendrier, const CDateCalendrier& clDate)
    : m_pclCalendrier(pclCalendrier),
      m_clDate(clDate),
      m_clStyle(pclCalendrier ? static_cast<CFenCommun*>(pclCalendrier)->piGetContextePolice() : nullptr) {}

CJourCalendrier::~CJourCalendrier() = default;

// The object made here has no calendar, so its setters change its style and notify nobody.
int32_t CJourCalendrier::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return static_cast<int32_t>(0x80004003u);  // E_POINTER
    *ppObjet = new CJourCalendrier(nullptr, CDateCalendrier(L""));
    return 0;
}

// The calendar's maker of its day objects: one reference for the calendar.
CJourCalendrier* OBJ_pclCreeJourCalendrier(CChampCalendrier* pclCalendrier, const CDateCalendrier& clDate) {
    return new CJourCalendrier(pclCalendrier, clDate);
}

void CJourCalendrier::_Signale(int nPropriete) {
    if (m_pclCalendrier) m_pclCalendrier->OnModifPropJour(nPropriete, this, 0);
}

INQContextExtended* CJourCalendrier::pclGetNQContext() {
    if (m_pclCalendrier) return static_cast<CChamp*>(m_pclCalendrier)->pclGetNQContext();
    return CObjetAPCodeOBJ::pclGetNQContext();
}

CFenPrincipale* CJourCalendrier::_vpclGetFenPrincipale() {
    return m_pclCalendrier ? static_cast<CChamp*>(m_pclCalendrier)->pclGetFenPrincipale() : nullptr;
}

CPolice* CJourCalendrier::vpclGetGetPolice() { return m_clStyle.clGetLibelle().pclGetPolice(); }

void CJourCalendrier::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    CLibelle& clLibelle = m_clStyle.clGetLibelle();
    // Copied by value before the caption changes; a reference could show the new font and make the
    // comparisons below find no difference.
    const tagLOGFONTW stAvant = clLibelle.clGetPolice().stGetLogFont();
    clLibelle.SetPoliceLibelle(stLogFont);
    // COULEUR_INDEFINIE leaves the text colour as it was.
    if (clCouleur != COULEUR_INDEFINIE) clLibelle.SetCouleur(CCouleur(clCouleur));
    // Only what differs from the previous font becomes the day's own; a
    // change of height alone imposes nothing.
    uint32_t dwSurcharge = 0;
    // The comparison is case-sensitive, so "Arial" and "arial" count as different names.
    if (std::wcsncmp(stAvant.lfFaceName, stLogFont.lfFaceName, LF_FACESIZE) != 0) dwSurcharge |= SURCHARGE_NOM_POLICE;
    // Any difference in weight counts, 400 to 500 as much as 400 to 700.
    if (stAvant.lfWeight != stLogFont.lfWeight) dwSurcharge |= SURCHARGE_GRAS;
    // These attributes are bytes where any non-zero value means on, so 1 and 255 must compare as
    // equal.
    if ((stAvant.lfItalic != 0) != (stLogFont.lfItalic != 0)) dwSurcharge |= SURCHARGE_ITALIQUE;
    if ((stAvant.lfUnderline != 0) != (stLogFont.lfUnderline != 0)) dwSurcharge |= SURCHARGE_SOULIGNE;
    if ((stAvant.lfStrikeOut != 0) != (stLogFont.lfStrikeOut != 0)) dwSurcharge |= SURCHARGE_BARRE;
    // A new weight plus a new italic gives 2 | 4 = 6, sent in one call. With no difference the
    // call is skipped and earlier overrides stay untouched.
    if (dwSurcharge) m_clStyle.SetSurcharge(dwSurcharge, 1);
    // Signalled even when no override was added, since the height or colour may have changed; a
    // colour set here is announced under the font code.
    _Signale(MODIF_POLICE);
}

void CJourCalendrier::xGet_PropNom(CAny* pclResultat, const STProp*) {
    if (!m_pclCalendrier) return SetCAnyTexte(pclResultat, L"");
    const wchar_t* pszNom = static_cast<CObjetAPCode*>(m_pclCalendrier)->pszGetName();
    // A null name counts as empty, so the date 20240501 then gives "[20240501]".
    CTString s(pszNom ? pszNom : L"");
    s.Add(L"[");
    s.Add(m_clDate.pszGet());
    s.Add(L"]");
    SetCAnyTexte(pclResultat, s.pszGet());
}

void CJourCalendrier::xGet_PropValeur(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_clDate.pszGet());
    // Works on the result already filled, so it must follow the text assignment.
    if (m_pclCalendrier) static_cast<CFenCommun*>(m_pclCalendrier)->_GetProp_AWCH_Cur(pclResultat);
}

void CJourCalendrier::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    CLibelle& clLibelle = m_clStyle.clGetLibelle();
    // Read before SetCouleur, because the caption then holds the new colour.
    const uint32_t nAvant = clLibelle.clGetCouleur().nGetValeur();
    const uint32_t nCouleur = CFenCommun::_clGetCouleurFromKL(clValeur, COULEUR_INDEFINIE);
    clLibelle.SetCouleur(CCouleur(nCouleur));
    // Setting the same colour twice in a row notifies the calendar once at most.
    if (nCouleur != nAvant) _Signale(MODIF_COULEUR);
}

void CJourCalendrier::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat,
                  CFenCommun::_nGetKLReturnValueFromCCouleur(m_clStyle.clGetLibelle().clGetCouleur().nGetValeur()));
}

void CJourCalendrier::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    const uint32_t nAvant = m_clStyle.clGetCouleurFond().nGetValeur();
    const uint32_t nCouleur = CFenCommun::_clGetCouleurFromKL(clValeur, COULEUR_INDEFINIE);
    // The background belongs to the style itself, whereas the text colour belongs to its caption.
    m_clStyle.SetCouleurFond(CCouleur(nCouleur));
    if (nCouleur != nAvant) _Signale(MODIF_COULEUR_FOND);
}

void CJourCalendrier::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, CFenCommun::_nGetKLReturnValueFromCCouleur(m_clStyle.clGetCouleurFond().nGetValeur()));
}

void CJourCalendrier::xSet_PropCadrageH(const CAny& clValeur, const STProp*) {
    const CLibelle& clLibelle = m_clStyle.clGetLibelle();
    // clLibelle refers to the live caption, so the old alignment and override flag must be saved
    // before the calls below.
    const EHAlign eAvant = clLibelle.eGetHAlign();
    const bool bSurchargeAvant = m_clStyle.bGetSurcharge(SURCHARGE_HALIGN);
    const auto eH = static_cast<EHAlign>(nGetINTFromCAnyValDefaut(clValeur, -1));
    // The current vertical alignment is passed back so that only the horizontal one changes.
    m_clStyle.SetAlignLibelle(clLibelle.eGetVAlign(), eH);
    m_clStyle.SetSurcharge(SURCHARGE_HALIGN, 1);
    // The first explicit setting signals even if the value is the same, because the day now
    // imposes it: with 1 in place and no override, setting 1 signals, and setting 1 again does
    // not.
    if (clLibelle.eGetHAlign() != eAvant || !bSurchargeAvant) _Signale(MODIF_CADRAGE_H);
}

void CJourCalendrier::xGet_PropCadrageH(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_clStyle.clGetLibelle().eGetHAlign());
}

void CJourCalendrier::xSet_PropCadrageV(const CAny& clValeur, const STProp*) {
    const CLibelle& clLibelle = m_clStyle.clGetLibelle();
    const EVAlign eAvant = clLibelle.eGetVAlign();
    const bool bSurchargeAvant = m_clStyle.bGetSurcharge(SURCHARGE_VALIGN);
    const auto eV = static_cast<EVAlign>(nGetINTFromCAnyValDefaut(clValeur, -1));
    // Mirror of the horizontal setter: the new value goes first and the horizontal alignment is
    // passed back as it stands.
    m_clStyle.SetAlignLibelle(eV, clLibelle.eGetHAlign());
    m_clStyle.SetSurcharge(SURCHARGE_VALIGN, 1);
    if (clLibelle.eGetVAlign() != eAvant || !bSurchargeAvant) _Signale(MODIF_CADRAGE_V);
}

void CJourCalendrier::xGet_PropCadrageV(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat, m_clStyle.clGetLibelle().eGetVAlign());
}
