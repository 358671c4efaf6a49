// The options of check boxes and radio buttons: values, appearance,
// language properties and the option record.
#include "gui/controles/Option.h"

#include <new>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/Interrupteur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The language's creation of an option without control.
template <class T>
int32_t hResCreeOption(void** ppObjet) {
    // Failures come back as standard COM codes: E_POINTER for a null output pointer, before
    // anything is built, and E_OUTOFMEMORY when the nothrow new gives null, in which case *ppObjet
    // holds null too.
    if (!ppObjet) return static_cast<int32_t>(0x80004003u);
    *ppObjet = new (std::nothrow) T(nullptr, L"Option", COption::ETAT_ACTIF, COption::INDETERMINE, 0, false);
    return *ppObjet ? 0 : static_cast<int32_t>(0x8007000Eu);
}

}  // namespace

// A null caption becomes an empty text. The appearance is computed last because it reads the state
// and value just stored: active and undetermined, for instance, gives 1 + 4 * 2 = 9.
COption::COption(CInterrupteur* pclControle, const wchar_t* pszLibelle, int eEtat, int eValeur, int nIndice,
                 bool bTroisEtat)
    : m_eEtat(eEtat), m_eValeur(eValeur), m_bTroisEtat(bTroisEtat), m_pclControle(pclControle), m_nIndice(nIndice) {
    m_sLibelle.Set(pszLibelle ? pszLibelle : L"");
    bModifyAppearance(false, false, false);
}

CTString COption::s_sTexte(const CAny& clValeur) {
    // The scratch value stays alive until the result is built, so a pointer into it would still be
    // usable when the text is copied.
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    return CTString(nOk && psz ? psz : L"");
}

int32_t COption::hResCreateInstance(void** ppObjet) { return hResCreeOption<COption>(ppObjet); }
int32_t COptionSelecteur::hResCreateInstance(void** ppObjet) { return hResCreeOption<COptionSelecteur>(ppObjet); }

// Does not return: callers rely on the throw to skip the assignment that follows their test.
void COption::_RaiseErreurNom(int nErreur) {
    const wchar_t* psz = pszGetName();
    throw _CXErrorModule<1>(static_cast<unsigned>(nErreur), psz ? psz : L"");
}

// ---------------------------------------------------------------------------
// State and value

void COption::SetState(int eEtat) {
    m_eEtat = eEtat;
    // The pressed flag is kept but hovering is dropped, as nothing here knows where the pointer
    // is. A pressed option therefore keeps its pressed look unless the new state greys it.
    bModifyAppearance(false, m_bEnfonce != 0, false);
}

// Visibility needs both the flag and a state other than invisible. The invisible state is lifted
// even when b is false: the cleared flag then hides the option alone, and a later SetVisible(true)
// is enough to show it. The appearance is not recomputed here; xSet_PropVisible does that itself.
void COption::SetVisible(bool b) {
    m_bVisible = b;
    if (m_eEtat == ETAT_INVISIBLE) m_eEtat = ETAT_ACTIF;
}

void COption::SetEtat(wchar_t c) {
    // A letter other than N, V or G gives the active state, A included. Unlike SetState, this
    // leaves the appearance code as it was.
    m_eEtat = c == L'N' ? ETAT_AFFICHAGE : c == L'V' ? ETAT_INVISIBLE : c == L'G' ? ETAT_GRISE : ETAT_ACTIF;
}

wchar_t COption::cGetEtat() const {
    switch (m_eEtat) {
        case 1: return L'N';
        case 2: return L'V';
        case 4: return L'G';
        default: return L'A';
    }
}

void COption::SetPosition(wchar_t c) { m_eValeur = c == L'C' ? COCHE : c == L'I' ? INDETERMINE : DECOCHE; }

wchar_t COption::cGetPosition() const { return m_eValeur == COCHE ? L'C' : m_eValeur == INDETERMINE ? L'I' : L'D'; }

bool COption::SetValeur(int eValeur, bool bSurvole, bool bEnfonce) {
    const bool bValeur = m_eValeur != eValeur;
    m_eValeur = eValeur;
    // Computed into its own variable after the value is stored: bModifyAppearance reads m_eValeur,
    // and calling it inside the || would skip it whenever the value had changed.
    const bool bApparence = bModifyAppearance(bSurvole, bEnfonce, false);
    return bValeur || bApparence;
}

// Codes run in groups of four per value: normal, pressed, greyed, hovered. Greying wins over the
// pointer. When bUtilisateur is set, a press counts as pressed only while the pointer is over the
// option; a press with the pointer elsewhere takes the hovered look. A value outside 1 to 3 gives
// 11, the greyed undetermined code.
bool COption::bModifyAppearance(bool bSurvole, bool bEnfonce, bool bUtilisateur) {
    int n = 11;
    if (m_eValeur >= COCHE && m_eValeur <= INDETERMINE) {
        // Unchecked (2) starts at 1 + 4 * 1 = 5, so pressed is 6, greyed 7 and hovered 8.
        n = 1 + 4 * (m_eValeur - 1);
        if (m_eEtat == ETAT_GRISE)
            n += 2;
        else if (bEnfonce && (bSurvole || !bUtilisateur))
            n += 1;
        else if (bEnfonce || bSurvole)
            n += 3;
    }
    const bool bChange = n != m_nApparence;
    m_nApparence = n;
    return bChange;
}

int COption::nGetNbEtatImage() const { return m_pclControle ? m_pclControle->nGetNbEtatImage() : 1; }

// Tries the first letter of the text, then the integer. "Oui" gives checked, "non" unchecked, and
// 5 checked like any integer other than 0 and -1. *peValeur is written only on success, so the
// caller can preload it with the current value.
bool COption::bConvertionAnyVersNPos(const CAny& clValeur, int* peValeur) {
    // NULL is tested before the text is read and counts as unchecked; the caller keeps the NULL
    // mark separately.
    if (clValeur.bIsNull()) {
        *peValeur = DECOCHE;
        return true;
    }
    int n = 0;
    const CTString s = s_sTexte(clValeur);
    const wchar_t c = s.nTaille() > 0 ? s.pszGet()[0] : 0;
    if (c == L'O' || c == L'o') {
        n = 1;
    } else if (c == L'N' || c == L'n') {
        n = 0;
    } else {
        int nOk = 0;
        n = nGetINTFromCAnyRC(clValeur, &nOk);
        if (!nOk) return false;
    }
    // -1 is the language's undetermined value. Without three states the error is thrown before
    // *peValeur is touched.
    if (n == -1) {
        if (!m_bTroisEtat) _RaiseErreurNom(OBJERR_SANS_TROIS_ETAT);
        *peValeur = INDETERMINE;
    } else {
        *peValeur = n == 0 ? DECOCHE : COCHE;
    }
    return true;
}

// The NULL mark wins over the value. With two states the answer is whether the option is checked,
// so an undetermined value set by the constructor reads as false.
void COption::GetValeurLangage(CAny* pclResultat) const {
    if (m_bValeurNull) {
        SetCAnyTexte(pclResultat, L"");
        pclResultat->SetNull();
    } else if (m_bTroisEtat) {
        SetCAnyEntier(pclResultat, m_eValeur == COCHE ? 1 : m_eValeur == INDETERMINE ? -1 : 0);
    } else {
        SetCAnyBooleen(pclResultat, m_eValeur == COCHE);
    }
}

// ---------------------------------------------------------------------------
// Properties

void COption::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny cl;
    GetValeurLangage(&cl);
    piNiveau->vEmpileAny(cl);
}

void COption::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    int e = m_eValeur;
    const bool bNull = clValeur.bIsNull();
    // The NULL mark is stored only after the conversion: a refused or throwing value leaves both
    // mark and value alone, while a valid value that is not NULL clears an earlier mark.
    if (!bConvertionAnyVersNPos(clValeur, &e)) return;
    m_bValeurNull = bNull;
    // Repaints only when the value or the appearance changed, in the drawing mode last recorded in
    // m_nDessin.
    if (SetValeur(e, false, m_bEnfonce != 0) && m_pclControle)
        m_pclControle->RedessineOption(m_nIndice, static_cast<CInterrupteur::EDessinOption>(m_nDessin));
}

void COption::xSet_PropValeurRenvoyee(const CAny& clValeur, const STProp*) { m_sValeurRenvoyee = s_sTexte(clValeur); }
void COption::xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sValeurRenvoyee.pszGet());
}
void COption::xGet_PropLibelle(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sLibelle.pszGet()); }
void COption::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    m_sLibelle = s_sTexte(clValeur);
    // The caption's length affects the layout, so the control is laid out again, not just
    // repainted.
    MAJControle();
}
void COption::xGet_PropSousLibelle(CAny* pclResultat, const STProp*) {
    SetCAnyTexte(pclResultat, m_sSousLibelle.pszGet());
}
void COption::xSet_PropSousLibelle(const CAny& clValeur, const STProp*) {
    m_sSousLibelle = s_sTexte(clValeur);
    MAJControle();
}
void COption::xGet_PropImage(CAny* pclResultat, const STProp*) { SetCAnyTexte(pclResultat, m_sImage.pszGet()); }
void COption::xSet_PropImage(const CAny& clValeur, const STProp*) {
    m_sImage = s_sTexte(clValeur);
    // A new image only asks for a repaint; the option rectangles are not recomputed.
    if (m_pclControle) m_pclControle->Invalidate(nullptr, 0);
}

void COption::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    int n = nGetINTFromCAny(clValeur);
    // Bit 0x4000 shows the option on top of the state carried by the other bits: 0x4004 sets the
    // visible flag, then leaves 4, greyed. The bit must be removed before the range test, which
    // would otherwise reject the value.
    if (n & 0x4000) {
        SetVisible(true);
        n &= ~0x4000;
    }
    if (n < 0 || n > 4) return;
    SetState(n);
    if (m_pclControle) {
        m_pclControle->Invalidate(nullptr, 0);
        m_pclControle->ControleOptionValide();
    }
}

void COption::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
    if (!nOk) return;
    SetVisible(b);
    // The options are laid out again only when the control compacts them; otherwise the rectangles
    // stay and the repaint below is enough.
    if (m_pclControle && m_pclControle->bGetCompacteOption()) MAJControle();
    // SetVisible may have turned an invisible state into an active one without updating the
    // appearance, so it is recomputed before the repaint.
    bModifyAppearance(false, m_bEnfonce != 0, false);
    if (m_pclControle) {
        m_pclControle->Invalidate(nullptr, 0);
        m_pclControle->ControleOptionValide();
    }
}

void COption::xGet_PropTroisEtat(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bTroisEtat != 0); }
void COption::xSet_PropTroisEtat(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
    if (!nOk) return;
    // Refused while the value is undetermined, since a two-state option can only read as true or
    // false. The throw comes before the flag is stored, so the option is unchanged.
    if (!b && m_eValeur == INDETERMINE) _RaiseErreurNom(OBJERR_TROIS_ETAT_INDETERMINE);
    m_bTroisEtat = b;
}

void COption::xGet_PropNumeroAide(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nNumAide); }
void COption::xSet_PropNumeroAide(const CAny& clValeur, const STProp*) { m_nNumAide = nGetINTFromCAny(clValeur); }

void COption::xSet_PropHauteur(const CAny& clValeur, const STProp*) {
    m_nHauteur = nGetINTFromCAny(clValeur);
    // Without control, or in edit mode, the height is only recorded.
    if (!m_pclControle || m_pclControle->bModeEdition()) return;
    // Must precede the layout: bGetHauteurOptionPerso ignores the own height as long as the
    // control's automatic height is on.
    m_pclControle->SetHauteurAuto(false);
    MAJControle();
}

// Geometry comes first so that the repaint uses the new rectangles. Without a live control nothing
// happens, and the changed field simply waits for a later layout.
void COption::MAJControle() {
    if (!m_pclControle || !m_pclControle->bVivant()) return;
    m_pclControle->UpdateGeometry(0, 0);
    m_pclControle->Invalidate(nullptr, 0);
}

void COption::SetHauteurOptionEd(int n) {
    m_nHauteur = n;
    MAJControle();
}

int COption::nGetHauteurAPI() const { return m_pclControle ? m_pclControle->nConvertKVVersAPI(m_nHauteur) : m_nHauteur; }

// Both outputs receive the same converted height, and either pointer may be null. On false neither
// is written, so the caller keeps its own defaults.
bool COption::bGetHauteurOptionPerso(int* pnLargeur, int* pnHauteur) const {
    if (!m_pclControle || m_pclControle->bGetHauteurAuto() || m_nHauteur <= 0) return false;
    const int n = nGetHauteurAPI();
    if (pnLargeur) *pnLargeur = n;
    if (pnHauteur) *pnHauteur = n;
    return true;
}

int COption::nGetHauteurOptimale() {
    CStyleInterrupteur* pclStyle = m_pclControle ? m_pclControle->pclGetStyleInterrupteur() : nullptr;
    if (!pclStyle) return 0;
    // Measured for an unbounded width with the control's measuring painter,
    // else the module's scratch one.
    CInfoDessinPourCalcTaille_Cache clObjet(m_pclControle);
    // Both painters last until the function returns, so the reference stays valid whichever one is
    // chosen.
    CInfoDessinPourCalcTaille clTemp;
    CInfoDessin& clDessin = clObjet.piGetPeintreNoRefNoCreation() ? static_cast<CInfoDessin&>(clObjet) : clTemp;
    return stGetRawNeededSize(clDessin, *pclStyle, 10000).cy;
}

void COption::ModifUser() {
    if (m_pclControle) m_pclControle->_onModifByUser();
}

// ---------------------------------------------------------------------------
// Colours of the control's captions

void COption::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    SetCAnyEntier(pclResultat,
                  m_pclControle ? CFenCommun::_nGetKLReturnValueFromCCouleur(m_pclControle->vclGetPropCouleur()) : 0);
}

void COption::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    if (!m_pclControle) return;
    m_pclControle->vSetPropCouleur(
        CFenCommun::_clGetCouleurFromKL(clValeur, m_pclControle->clGetCouleurTexteInitiale()));
    if (m_pclControle->bVivant()) m_pclControle->Invalidate(nullptr, 0);
}

void COption::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    CStyleInterrupteur* pclStyle = m_pclControle ? m_pclControle->pclGetStyleInterrupteur() : nullptr;
    SetCAnyEntier(pclResultat, pclStyle ? CFenCommun::_nGetKLReturnValueFromCCouleur(
                                              pclStyle->clGetLibelleOption().clGetCouleurFond().nGetValeur())
                                        : 0);
}

void COption::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    CStyleInterrupteur* pclStyle = m_pclControle ? m_pclControle->pclGetStyleInterrupteur() : nullptr;
    // A style is obtained only through the control, so past this test m_pclControle is known to be
    // set.
    if (!pclStyle) return;
    const uint32_t n = CFenCommun::_clGetCouleurFromKL(clValeur, m_pclControle->clGetCouleurFondInitiale());
    pclStyle->clGetLibelleOption().SetCouleurFond(CCouleur(n));
    if (m_pclControle->bVivant()) m_pclControle->Invalidate(nullptr, 0);
}

void COption::xGet_PropNom(CAny*, const STProp*) { throw CXPropNomImplemente(); }
void COption::xSet_PropNom(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

void COption::vGetNomCompletPourTrad(CTString& sNom) {
    // Emptied first, so that an option without control gives just its index, "[1]" for index 0,
    // and nothing left over from the caller.
    sNom.Vide();
    if (m_pclControle) m_pclControle->vGetNomCompletPourTrad(sNom);
    CTString sIndice;
    sIndice.printf(L"[%d]", m_nIndice + 1);
    sNom.Add(sIndice.pszGet());
}

// Only the writing of the value is refused; reading still goes through COption and
// GetValeurLangage.
void COptionSelecteur::xSet_PropValeur(const CAny&, const STProp*) { throw CXPropNomImplemente(); }

// ---------------------------------------------------------------------------
// Record

void COption::SerialiseOption(CKVBuffer& b) const {
    // The order and width of these fields are the record's format. xDeserialiseOption reads them
    // in the same order and tells by the version which ones are present, so a new field needs a
    // new version and a matching test there.
    b << m_sLibelle << dwVersionOption << m_eEtat << m_eValeur << m_bVisible << m_sBulle << m_bTroisEtat;
    // Position of the size word, written as 0 and filled in once the end is known. The size
    // includes the word itself: with the word at 40 and the end at 100, 60 is stored.
    const size_t nTaille = b.nGetOffset();
    b << uint32_t{0} << m_nNumAide << m_sSousLibelle << m_sImage << int32_t{nGetNbEtatImage()} << m_nHauteur
      << int32_t{0} << m_sValeurRenvoyee;
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<uint32_t>(nFin - nTaille);
    // Back to the end, or whatever is serialised next would overwrite the fields after the size
    // word.
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void COption::xDeserialiseOption(CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    auto Court = [&]() {
        // The length read is measured before the seek, which moves the position to the end of the
        // buffer and would falsify it.
        const size_t nLu = b.nGetOffset() - nDebut;
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), 0u);
    };
    // Copies exactly 4 bytes, so it may only be given 32-bit variables.
    auto Lit4 = [&](auto& n) {
        if (!b.Get(&n, 4)) Court();
    };
    auto LitChaine = [&](CTString& s) {
        if (!b.bReadString(s, b.eGetModeDeserialTString(), static_cast<unsigned>(-1))) Court();
    };
    // Everything is read into a copy first: a damaged record leaves the
    // option as it was.
    CTString sLibelle, sBulle = m_sBulle, sSous = m_sSousLibelle, sImage = m_sImage, sRenvoyee = m_sValeurRenvoyee;
    // The copies start from the current members, so a field missing from an older record keeps its
    // value: a version 11 record leaves the help number and the height alone.
    int32_t eEtat = 0, nIgnore = 0, bVisible = m_bVisible, bTrois = m_bTroisEtat, nAide = m_nNumAide,
            nHauteur = m_nHauteur;
    uint32_t nVersion = 0;
    LitChaine(sLibelle);
    Lit4(nVersion);
    // The states in use go up to 4 and the versions with the new layout start at 10, so this one
    // word tells the two forms apart: 4 is an old greyed option, 14 a current record.
    if (nVersion <= 9) {
        // The old form: that word was the state, one more word follows.
        eEtat = static_cast<int32_t>(nVersion);
        Lit4(nIgnore);
    } else {
        Lit4(eEtat);
        Lit4(nIgnore);  // the value: the option keeps its own
        Lit4(bVisible);
        LitChaine(sBulle);
        // Each version added fields at the end: 11 the three-state flag, 12 the size word, 13 the
        // help number, 14 the remaining texts and the height.
        if (nVersion >= 11) Lit4(bTrois);
        if (nVersion >= 12) {
            // Taken before the word is read, because the writer counts the size from the word's
            // own position.
            const size_t nPosTaille = b.nGetOffset();
            uint32_t nTaille = 0;
            Lit4(nTaille);
            if (nVersion >= 13) Lit4(nAide);
            if (nVersion >= 14) {
                LitChaine(sSous);
                LitChaine(sImage);
                Lit4(nIgnore);
                Lit4(nHauteur);
                Lit4(nIgnore);
                LitChaine(sRenvoyee);
            }
            // Checked once every field of that version has been read. A size of 0 means none was
            // recorded, and the check is skipped.
            if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPosTaille), nTaille);
        }
    }
    m_sLibelle = sLibelle;
    m_eEtat = eEtat;
    m_bVisible = bVisible;
    m_sBulle = sBulle;
    m_bTroisEtat = bTrois;
    m_nNumAide = nAide;
    m_sSousLibelle = sSous;
    m_sImage = sImage;
    m_nHauteur = nHauteur;
    m_sValeurRenvoyee = sRenvoyee;
    // The state may have changed while the value has not, so the code is computed again, with no
    // hovering and no press.
    bModifyAppearance(false, false, false);
}
