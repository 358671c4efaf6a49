// The currency manager: conversions and rounding, the linked edit kept in
// step, the rounding difference and the message bar, the tilde, the
// tooltip, the mask's currency text, the record and the aggregate.
#include "gui/controles/GestionEuro.h"

#include <cstring>
#include <cwchar>

#include "base/dates/Euro.h"
#include "base/dates/Money.h"
#include "base/masks/MasqueNumerique.h"
#include "base/objects/Tenue.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/CIGestionEuro.h"
#include "gui/style/Style.h"

namespace kvgestioneuro {

// Null until s_SetCrochetsSaisie is called. The pointer is kept, not a copy, so the structure must
// outlive its use. The helpers below test both the table and the entry they need, and without them
// answer null or false.
const CGestionEuro::STCrochetsSaisie* g_pstCrochets = nullptr;

// The containers whose controls' linked columns they update themselves:
// tables and loopers.
constexpr uint32_t kIdTable = 9;
constexpr uint32_t kIdZoneRepetee = 35;

// The tooltip's rounding and its mask.
constexpr int kDecimalesBulle = 2;
constexpr const wchar_t* kMasqueBulle = L"MoneySystemMask";
// What the tooltip's mask shows for an amount it cannot show.
const wchar_t* pszTexteErreurBulle(eCHAINEERREUR) { return L""; }

// The amount of a plain currency value (type 10 without flags).
bool bMontantDe(const CAny& clValeur, CMoney* pst) {
    // The whole type word is compared, so a currency value carrying flags is refused. On a refused
    // type the caller's amount is not touched.
    return clValeur.wGetType() == ANYTYPE_KLCY && clValeur.nFillBuffer(pst) == 0;
}

void AffecteMontant(CAny* pclSortie, const CMoney& st) {
    pclSortie->__SetType(ANYTYPE_KLCY);
    pclSortie->SetValue(&st);
}

CChamp* pclChampDe(CSaisie* pclSaisie) {
    return pclSaisie && g_pstCrochets && g_pstCrochets->pfnChamp ? g_pstCrochets->pfnChamp(pclSaisie) : nullptr;
}

CGestionEuro* pclEuroDe(CSaisie* pclSaisie) {
    return pclSaisie && g_pstCrochets && g_pstCrochets->pfnGetEuro ? g_pstCrochets->pfnGetEuro(pclSaisie) : nullptr;
}

bool bMontantAffiche(CSaisie* pclSaisie, CMoney* pst) {
    return pclSaisie && g_pstCrochets && g_pstCrochets->pfnGetValeurMoneyAffichage &&
           g_pstCrochets->pfnGetValeurMoneyAffichage(pclSaisie, pst);
}

// Whether the list of names (each followed by ",") holds this name.
bool bNomDansListe(const wchar_t* pszListe, const wchar_t* pszNom) {
    // Lengths are compared before the characters, so a name that is only the beginning of another
    // does not match: in "AB,C," the name "A" is absent and "C" is found. An empty name is never
    // found, and pszNom must not be null.
    const size_t n = std::wcslen(pszNom);
    if (n == 0) return false;
    for (const wchar_t* p = pszListe; p && *p;) {
        const wchar_t* pFin = std::wcschr(p, L',');
        const size_t nLong = pFin ? static_cast<size_t>(pFin - p) : std::wcslen(p);
        if (nLong == n && std::wcsncmp(p, pszNom, n) == 0) return true;
        if (!pFin) break;
        p = pFin + 1;
    }
    return false;
}

// 10^n for the precision of a number of decimals (0 to 6).
uint64_t nPuissanceDix(int32_t n) {
    // Out-of-range counts are clamped: a negative one gives 1 and anything above 6 gives 1000000.
    // That ceiling is what lets the caller multiply the result by a 32-bit rate without overflow.
    if (n < 0) n = 0;
    if (n > CGestionEuro::DECIMALES_SANS_ARRONDI) n = CGestionEuro::DECIMALES_SANS_ARRONDI;
    uint64_t r = 1;
    for (int32_t i = 0; i < n; ++i) r *= 10;
    return r;
}

// The record's reading: a cut record leaves the reader at the end and
// raises the module's 10011 with the bytes read and those needed.
class CLecteurEuro {
public:
    // The offset is taken before the first read, so the start of the record is known to every
    // later read when a cut has to be reported.
    explicit CLecteurEuro(CKVBuffer& cl) : m_clBuffer(cl), m_nDebut(cl.nGetOffset()) {}
    template <class T>
    T xLit() {
        // Four-byte values go through the shared word reader; the currency codes, two bytes wide,
        // take the other branch and raise the error themselves.
        if constexpr (sizeof(T) == 4) {
            return static_cast<T>(kvstyle::nLitMot(m_clBuffer, m_nDebut));
        } else {
            T v{};
            if (!m_clBuffer.Get(&v, sizeof(T))) kvstyle::ThrowCourt(m_clBuffer, m_nDebut, sizeof(T));
            return v;
        }
    }
    // A stored name (8-bit ones in code page 1252); a marked string cut
    // short is a cut record, never read again in an older string form.
    void xNom(CTString& s) { kvstyle::LitTexte(m_clBuffer, m_nDebut, s); }

private:
    CKVBuffer& m_clBuffer;
    size_t m_nDebut;
};

}  // namespace kvgestioneuro

using kvgestioneuro::AffecteMontant;
using kvgestioneuro::bMontantDe;

void CGestionEuro::s_SetCrochetsSaisie(const STCrochetsSaisie* pst) { kvgestioneuro::g_pstCrochets = pst; }

const CGestionEuro::STCrochetsSaisie* CGestionEuro::s_pstGetCrochetsSaisie() { return kvgestioneuro::g_pstCrochets; }

CGestionEuro::CGestionEuro(CTauxDeChange* pclTaux, CChamp*) : m_pclTaux(pclTaux) {}

CGestionEuro::~CGestionEuro() {
    // The aggregate is detached before it is destroyed, so the object never points at a deleted
    // one. It belongs to this object and goes with it.
    if (auto* pi = static_cast<IGestionEuro*>(pGetAgregat())) {
        SetAgregat(nullptr);
        pi->DestroyAgregat();
    }
}

void CGestionEuro::CreateAgregat() {
    // Made at most once, on request. It is stored as an IGestionEuro pointer because the
    // destructor casts it back to exactly that type; the two casts must stay the same.
    if (!pGetAgregat()) SetAgregat(static_cast<IGestionEuro*>(new CIGestionEuro(this)));
}

// Null and empty names are both stored as no name, so the single emptiness test in
// _plcGetSaisieRelie covers them.
void CGestionEuro::SetChampLie(const wchar_t* pszNom) { m_clNomChampLie.Set(pszNom && *pszNom ? pszNom : nullptr); }

const wchar_t* CGestionEuro::pszGetNomDevise(uint16_t wDevise) const {
    return m_pclTaux ? m_pclTaux->pszGetNom(wDevise, 1) : nullptr;
}

uint32_t CGestionEuro::nGetTauxDevise(uint16_t wDevise) const {
    // Without a rate table the answer is 0, a value the conversions refuse as a rate.
    return m_pclTaux ? m_pclTaux->dwGetTaux(wDevise, 1) : 0;
}

// ---------------------------------------------------------------------------
// Conversions

void CGestionEuro::sMontantEchec(CMoney* pst) {
    // Everything is zero except word 4, so a failed conversion stays distinct from a true amount
    // of zero.
    std::memset(pst, 0, sizeof(*pst));
    pst->m_awMot[4] = 0x8000;
}

void CGestionEuro::_ConvertionValeur(const CAny& clValeur, uint16_t wSource, CAny* pclSortie, uint16_t wCible,
                                     int bSens) const {
    CMoney stMontant{};
    CMoney stResultat{};
    // The result starts as the failure amount, so a missing rate table or a value that is not
    // plain currency ends with it as well. The output therefore receives a currency value in every
    // case.
    sMontantEchec(&stResultat);
    if (m_pclTaux && bMontantDe(clValeur, &stMontant)) {
        // The flag given to dwGetTaux follows the role of the currency, not the direction. With
        // bSens 0 (memory to displayed) the target is asked with 1 and the source with 0; with
        // bSens 1 (displayed to memory) they swap. The displayed side is thus asked with 1 and the
        // memory side with 0 both ways.
        const uint32_t dwCible = m_pclTaux->dwGetTaux(wCible, !bSens);
        const uint32_t dwSource = m_pclTaux->dwGetTaux(wSource, bSens);
        // A rate of 0 or one the table does not know gives the failure amount.
        const bool bTauxValides =
            dwCible != 0 && dwSource != 0 && dwCible != TAUX_INVALIDE && dwSource != TAUX_INVALIDE;
        // The failure amount is set again here because the conversion receives stResultat and may
        // have changed it before failing.
        if (!bTauxValides || !bChangeDevise_MONETAIRE(stMontant, &stResultat, dwSource, dwCible))
            sMontantEchec(&stResultat);
    }
    // Written only after the input has been read, so the input and the output may be the same
    // object.
    AffecteMontant(pclSortie, stResultat);
}

void CGestionEuro::ValeurMemVersValeurAff(const CAny& clMemoire, CAny* pclSortie) const {
    // The displayed amount is not rounded here; only the conversions towards memory end with
    // ArrondiValeur.
    _ConvertionValeur(clMemoire, m_wDeviseMem, pclSortie, m_wDeviseAff, 0);
}

void CGestionEuro::ValeurAffVersValeurMem(const CAny& clAffichee, CAny* pclSortie) const {
    _ConvertionValeur(clAffichee, m_wDeviseAff, pclSortie, m_wDeviseMem, 1);
    ArrondiValeur(pclSortie);
}

void CGestionEuro::ArrondiValeur(CAny* pclValeur) const {
    CMoney st{};
    // Decimals outside 0..5 (6 included) leave the amount as it is.
    if (m_nDecimales < 0 || m_nDecimales >= DECIMALES_SANS_ARRONDI || !bMontantDe(*pclValeur, &st)) return;
    // The decimals tested above belong to this edit's settings, and every conversion into the
    // memory currency uses them. A value that is not plain currency never gets here and keeps its
    // type and content.
    pstArrMonetaire(&st, m_nDecimales);
    AffecteMontant(pclValeur, st);
}

void CGestionEuro::ValeurRelieeVersValeurMem(const CMoney& stMontant, uint16_t wDevise, CAny* pclSortie) const {
    // Same path as ValeurAffVersValeurMem, except that the source currency comes from the caller
    // instead of this edit's displayed currency.
    CAny clMontant;
    AffecteMontant(&clMontant, stMontant);
    _ConvertionValeur(clMontant, wDevise, pclSortie, m_wDeviseMem, 1);
    ArrondiValeur(pclSortie);
}

// ---------------------------------------------------------------------------
// The linked edit

CSaisie* CGestionEuro::_plcGetSaisieRelie(CSaisie* pclSaisie) const {
    // The link is stored as a name and searched again at each call, so no pointer to another
    // control is kept that could outlive it. The search runs in the main window of the given edit;
    // without a control or a window there is no linked edit.
    if (m_clNomChampLie.bEstVide()) return nullptr;
    CChamp* pclChamp = kvgestioneuro::pclChampDe(pclSaisie);
    CFenPrincipale* pclFen = pclChamp ? pclChamp->pclGetFenPrincipale() : nullptr;
    if (!pclFen) return nullptr;
    CObjetAPCodeOBJ* pclObjet = pclFen->vpclGetObjetAPCodeObjParNomStandard(m_clNomChampLie, 4);
    return pclObjet ? pclObjet->vpclCastToChampSaisie() : nullptr;
}

void CGestionEuro::_MAJChampLie(CSaisie* pclSaisie, CSaisie* pclLie, const CAny& clValeur, CTString* psNoms) {
    // An edit linked to itself is ignored, otherwise it would set its own value in answer to its
    // own change.
    if (!pclLie || pclLie == pclSaisie) return;
    CChamp* pclChamp = kvgestioneuro::pclChampDe(pclSaisie);
    if (!pclChamp) return;
    // In a table or a looper the container updates its linked column itself.
    if (CChamp* pclParent = pclChamp->pclGetChampParent()) {
        const uint32_t nId = pclParent->dwGetId();
        if (nId == kvgestioneuro::kIdTable || nId == kvgestioneuro::kIdZoneRepetee) return;
    }
    CChamp* pclChampLie = kvgestioneuro::pclChampDe(pclLie);
    if (!pclChampLie) return;
    CMoney stMontant{};
    // A value that is not plain currency is sent on as an amount of zero, so the linked edit does
    // not keep an amount that no longer matches.
    if (!bMontantDe(clValeur, &stMontant)) pstInt32VersMonetaire(&stMontant, 0);

    // The linked edit reports its own change with the chain's names, so
    // that two edits linked to each other update each other once.
    CTString sNouvelle;
    // The list holds the edits already passed. With A linked to B and B linked to A, a change in A
    // starts an empty list, adds "A," and sets B; when B reports with that list, its linked edit A
    // is found in it and the chain stops.
    if (psNoms) {
        if (kvgestioneuro::bNomDansListe(psNoms->pszGet(), pclChampLie->clGetNomStandard().pszGet())) return;
    } else {
        // This list lives in the present call, so the receiver can use it only until the hook
        // returns.
        psNoms = &sNouvelle;
    }
    // The name is added before the hook runs, since the linked edit's own report comes during that
    // call and must already find it.
    psNoms->Add(pclChamp->clGetNomStandard().pszGet());
    psNoms->Add(L',');

    const STCrochetsSaisie* pst = kvgestioneuro::g_pstCrochets;
    // The amount travels with its currency code, here the memory currency, because the linked edit
    // may keep its value in another one. ValeurRelieeVersValeurMem takes such a pair.
    if (pst && pst->pfnSetEuroValChampRelie) pst->pfnSetEuroValChampRelie(pclLie, stMontant, m_wDeviseMem, psNoms);
}

void CGestionEuro::OnValueChange(const CAny& clValeur, CSaisie* pclSaisie, CTString* psNoms) {
    // Looked up once for both; held while the chain runs.
    CSaisie* pclLie = _plcGetSaisieRelie(pclSaisie);
    // Setting the linked edit can run further updates, and pclLie is used again by the message bar
    // afterwards. The hold keeps its control alive until this method returns.
    CTenue<CChamp> clTient(kvgestioneuro::pclChampDe(pclLie));
    // The linked edit is updated before the message bar, so the rounding difference is computed
    // from the new amounts on both sides.
    _MAJChampLie(pclSaisie, pclLie, clValeur, psNoms);
    _MAJBarreDeMessage(pclSaisie, false, pclLie);
}

// ---------------------------------------------------------------------------
// The rounding difference and the message bar

void CGestionEuro::CalculeEcardArrondi(CSaisie* pclSaisie, CMoney* pstEcart, uint16_t* pwDevise) const {
    // This form looks the linked edit up itself; the private one takes it as an argument, so
    // OnValueChange can share one lookup between its two steps.
    _CalculeEcardArrondi(pclSaisie, _plcGetSaisieRelie(pclSaisie), pstEcart, pwDevise);
}

void CGestionEuro::_CalculeEcardArrondi(CSaisie* pclSaisie, CSaisie* pclLie, CMoney* pstEcart,
                                        uint16_t* pwDevise) const {
    CMoney stEcart{};
    // The default answer is zero in this edit's displayed currency. It stands when there is no
    // rate table, no other linked edit, no displayed amount on either side, an unusable rate or a
    // failed conversion.
    pstInt32VersMonetaire(&stEcart, 0);
    uint16_t wDevise = m_wDeviseAff;
    const CGestionEuro* pclEuroLie = pclLie && pclLie != pclSaisie ? kvgestioneuro::pclEuroDe(pclLie) : nullptr;
    CMoney a{}, b{};
    if (m_pclTaux && pclEuroLie && kvgestioneuro::bMontantAffiche(pclSaisie, &a) &&
        kvgestioneuro::bMontantAffiche(pclLie, &b)) {
        const uint32_t dwA = m_pclTaux->dwGetTaux(m_wDeviseAff, 1);
        const uint32_t dwB = m_pclTaux->dwGetTaux(pclEuroLie->m_wDeviseAff, 1);
        // The reference is the more precise edit: its smallest displayed
        // step is worth less.
        // (10^6 times a 32-bit rate stays within 64 bits.)
        const bool bLieReference = kvgestioneuro::nPuissanceDix(pclEuroLie->m_nDecimales) * dwB >
                                   kvgestioneuro::nPuissanceDix(m_nDecimales) * dwA;
        // With 2 decimals on both sides, a rate of 6 for the linked edit and 1 for this one, the
        // products are 600 and 100, so the linked edit is the reference. On equal products this
        // edit stays the reference, as the comparison is strict.
        const CMoney& stReference = bLieReference ? b : a;
        const CMoney& stAutre = bLieReference ? a : b;
        const uint32_t dwReference = bLieReference ? dwB : dwA;
        const uint32_t dwAutre = bLieReference ? dwA : dwB;
        CMoney stConverti{};
        // The amount of the less precise edit is converted into the reference's currency, so the
        // rates are given in that order: the other edit's first, then the reference's.
        if (dwA != 0 && dwB != 0 && dwA != TAUX_INVALIDE && dwB != TAUX_INVALIDE &&
            bChangeDevise_MONETAIRE(stAutre, &stConverti, dwAutre, dwReference)) {
            // The difference is the converted amount minus the reference: 10.01 against a
            // reference of 10.00 gives 0.01, and 9.99 gives -0.01.
            stEcart = stConverti;
            pstSubMonetaire(&stEcart, &stReference);
            // Changed together with the difference, so the amount and the currency given back
            // always belong together.
            wDevise = bLieReference ? pclEuroLie->m_wDeviseAff : m_wDeviseAff;
        }
    }
    // Either output may be null when the caller does not want it.
    if (pstEcart) *pstEcart = stEcart;
    if (pwDevise) *pwDevise = wDevise;
}

void CGestionEuro::_MAJBarreDeMessage(CSaisie* pclSaisie, bool bEfface) const {
    // Erasing shows no difference, so the search for the linked edit is skipped.
    _MAJBarreDeMessage(pclSaisie, bEfface, bEfface ? nullptr : _plcGetSaisieRelie(pclSaisie));
}

void CGestionEuro::_MAJBarreDeMessage(CSaisie* pclSaisie, bool bEfface, CSaisie* pclLie) const {
    if (!m_bBarreMessage) return;
    CChamp* pclChamp = kvgestioneuro::pclChampDe(pclSaisie);
    if (!pclChamp || !pclChamp->hGetHwnd()) return;
    // The bar belongs to the window and is shared, and a chain of linked edits changes several
    // values. Only the edit with the focus may write its difference there; erasing is allowed
    // without the focus.
    if (!bEfface && !pclChamp->bIHaveFocus()) return;
    CFenPrincipale* pclFen = pclChamp->pclGetFenPrincipale();
    if (!pclFen) return;
    CTString sTexte;
    if (!bEfface) {
        CMoney stEcart{};
        uint16_t wDevise = m_wDeviseAff;
        _CalculeEcardArrondi(pclSaisie, pclLie, &stEcart, &wDevise);
        // A zero difference leaves the text empty, so the call at the end clears an earlier
        // message.
        if (!bMonetaireZero(&stEcart)) {
            // One character more than the amount needs: the amount is written from index 1 and
            // index 0 keeps the sign place. "0.01" becomes "+0.01" and "-0.01" becomes " -0.01",
            // which keeps both the same width.
            wchar_t szMontant[MONETAIRE_TAILLE_CHAINE + 1] = {};
            pszMonetaireVersChaineC(szMontant + 1, &stEcart);
            // A sign in front of the amount: "+", or a space before a "-".
            szMontant[0] = szMontant[1] == L'-' ? L' ' : L'+';
            const wchar_t* pszNom = m_pclTaux ? m_pclTaux->pszGetNom(wDevise, 0) : nullptr;
            sTexte.printf(L"%s %s", szMontant, pszNom ? pszNom : L"");
        }
    }
    pclFen->SetTexteBarreMessage(sTexte.pszGet(), 0, -1);
}

// ---------------------------------------------------------------------------
// Tilde, tooltip, mask

void CGestionEuro::GestionTildeSiErrArrondi(CSaisie* pclSaisie, const CAny& clValeur, CTString* psTexte) const {
    if (!m_bTilde || !pclSaisie || !psTexte) return;
    // The displayed amount brought back into the memory currency and rounded.
    CAny clAff;
    CAny clRetour;
    // The trip to the displayed currency is not rounded, but the way back is. With 2 decimals, a
    // memory amount of 1.234 can only come back with two decimals, so it differs and the text gets
    // its tilde.
    ValeurMemVersValeurAff(clValeur, &clAff);
    ValeurAffVersValeurMem(clAff, &clRetour);
    CMoney a{}, b{};
    // clValeur must be plain currency; for any other type the text stays as it was.
    if (!bMontantDe(clValeur, &a) || !bMontantDe(clRetour, &b)) return;
    if (nCmpMonetaire(&a, &b) == 0) return;
    psTexte->Insert(L"~", -1, 0);
}

uint16_t CGestionEuro::wGetDeviseBulleEffective() const {
    const uint16_t wPremiere = m_pclTaux ? m_pclTaux->m_wDevise1 : 0;
    // The choice falls through three levels: the tooltip's own currency, then the memory currency,
    // then the second currency of the rate table. Without a table the result may still be
    // DEVISE_AUCUNE.
    uint16_t wBulle = m_wDeviseBulle;
    if (wBulle == DEVISE_AUCUNE) wBulle = m_wDeviseMem;
    if (wBulle == DEVISE_AUCUNE && m_pclTaux) wBulle = m_pclTaux->m_wDevise2;
    const uint16_t wAff = m_wDeviseAff == DEVISE_AUCUNE ? wPremiere : m_wDeviseAff;
    // The tooltip shows another currency than the edit.
    if (wBulle == wAff) wBulle = wAff != wPremiere ? wPremiere : (wAff == 0 ? 1 : 0);
    return wBulle;
}

void CGestionEuro::GetValBulleAide(const CAny& clValeur, CXYString<wchar_t>& sSortie) const {
    // Emptied before the tests, so a disabled tooltip or a value of another type gives an empty
    // text and not the previous one.
    sSortie = L"";
    CMoney stMontant{};
    if (!m_bBulleAide || !bMontantDe(clValeur, &stMontant)) return;
    const uint16_t wBulle = wGetDeviseBulleEffective();
    CAny clConverti;
    // When the tooltip shows the memory currency the amount is taken as it is, which needs neither
    // a rate nor a table.
    if (wBulle != m_wDeviseMem) _ConvertionValeur(clValeur, m_wDeviseMem, &clConverti, wBulle, 0);
    else AffecteMontant(&clConverti, stMontant);
    clConverti.nFillBuffer(&stMontant);
    // Rounded to the tooltip's own 2 decimals; the edit's number of decimals plays no part here.
    pstArrMonetaire(&stMontant, kvgestioneuro::kDecimalesBulle);
    wchar_t szMontant[MONETAIRE_TAILLE_CHAINE] = {};
    pszMonetaireVersChaineC(szMontant, &stMontant);
    const wchar_t* pszNom = m_pclTaux ? m_pclTaux->pszGetNom(wBulle, 1) : nullptr;
    CMasqueNumerique clMasque(kvgestioneuro::kMasqueBulle, &kvgestioneuro::pszTexteErreurBulle);
    // The currency name must be in the mask before Formate runs. A currency without a name gives
    // an empty text, never a null pointer.
    clMasque.SetNomDeviseEffectif(pszNom ? pszNom : L"");
    CTString sFormate;
    clMasque.Formate(szMontant, &sFormate, nullptr);
    // The parts are joined as "= ", the formatted amount, a space and the currency name.
    CTString sTexte(L"= ");
    sTexte.Add(sFormate.pszGet());
    sTexte.Add(L' ');
    sTexte.Add(pszNom ? pszNom : L"");
    sSortie = sTexte.pszGet();
}

void CGestionEuro::UpdateDeviseMasque(CMasqueNumerique* pclMasque, unsigned) const {
    // Without a rate table the mask keeps the currency name it already has.
    if (!pclMasque || !m_pclTaux) return;
    const wchar_t* pszNom = m_pclTaux->pszGetNom(m_wDeviseAff, 1);
    pclMasque->SetNomDeviseEffectif(pszNom ? pszNom : L"");
}

// ---------------------------------------------------------------------------
// The record

void CGestionEuro::CopieReglages(const CGestionEuro& cl) {
    // Copying onto itself would hand SetChampLie a pointer into the very string it is about to
    // replace. The rate table and the aggregate are not settings and stay those of this object.
    if (&cl == this) return;
    m_wDeviseAff = cl.m_wDeviseAff;
    m_wDeviseMem = cl.m_wDeviseMem;
    m_wDeviseBulle = cl.m_wDeviseBulle;
    m_bModifParMenu = cl.m_bModifParMenu;
    m_bBulleAide = cl.m_bBulleAide;
    m_bBarreMessage = cl.m_bBarreMessage;
    SetChampLie(cl.pszGetChampLie());
    m_bTilde = cl.m_bTilde;
    m_nDecimales = cl.m_nDecimales;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CGestionEuro& clEuro) {
    // The order of the fields is the format, and operator>> must read them in the same order. The
    // tag comes first and the tooltip currency last, because a record without the tag does not
    // have that field.
    clBuffer << CGestionEuro::nTAG << clEuro.m_wDeviseAff << clEuro.m_wDeviseMem << clEuro.m_bModifParMenu
             << clEuro.m_bBulleAide << clEuro.m_bBarreMessage << clEuro.m_clNomChampLie << clEuro.m_bTilde
             << clEuro.m_nDecimales << clEuro.m_wDeviseBulle;
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CGestionEuro& clEuro) {
    kvgestioneuro::CLecteurEuro cl(clBuffer);
    const bool bAvecTag = cl.xLit<uint32_t>() == CGestionEuro::nTAG;
    // In a record without the tag, the four bytes just read are already the two currency codes.
    // The reader steps back over them so that they are read again as fields.
    if (!bAvecTag) clBuffer.SeekNoResize(-4, CKVBuffer::eBUFFER_SEEK_COURANT);
    // Read whole before anything is kept.
    const uint16_t wAff = cl.xLit<uint16_t>();
    const uint16_t wMem = cl.xLit<uint16_t>();
    const int32_t bMenu = cl.xLit<int32_t>();
    const int32_t bBulle = cl.xLit<int32_t>();
    const int32_t bBarre = cl.xLit<int32_t>();
    CTString sNom;
    cl.xNom(sNom);
    const int32_t bTilde = cl.xLit<int32_t>();
    int32_t nDecimales = cl.xLit<int32_t>();
    // Only the upper side is limited: 9 becomes 6. A negative count is kept, and ArrondiValeur
    // treats it like 6, leaving amounts unrounded.
    if (nDecimales > CGestionEuro::DECIMALES_SANS_ARRONDI) nDecimales = CGestionEuro::DECIMALES_SANS_ARRONDI;
    uint16_t wBulle = CGestionEuro::DEVISE_AUCUNE;
    if (bAvecTag) {
        wBulle = cl.xLit<uint16_t>();
        // A code above the limit counts as no choice, and wGetDeviseBulleEffective then picks a
        // currency.
        if (wBulle > CGestionEuro::DEVISE_BULLE_MAX) wBulle = CGestionEuro::DEVISE_AUCUNE;
    }
    clEuro.m_wDeviseAff = wAff;
    clEuro.m_wDeviseMem = wMem;
    clEuro.m_bModifParMenu = bMenu;
    clEuro.m_bBulleAide = bBulle;
    clEuro.m_bBarreMessage = bBarre;
    // Goes through the setter so that an empty stored name becomes no linked edit.
    clEuro.SetChampLie(sNom.pszGet());
    clEuro.m_bTilde = bTilde;
    clEuro.m_nDecimales = nDecimales;
    clEuro.m_wDeviseBulle = wBulle;
    return clBuffer;
}

// ---------------------------------------------------------------------------
// The aggregate

void CIGestionEuro::DestroyAgregat() { delete this; }
// The aggregate has no count of its own: references taken through it count on the object, whose
// destructor deletes it.
void CIGestionEuro::AddRef() { m_pclObjet->AddRef(); }
// This may give up the object's last reference, and the aggregate is then deleted during the call.
// No member may be used after it.
int CIGestionEuro::Release() { return m_pclObjet->nRelease(); }
CGestionEuro* CIGestionEuro::pclGetObjet() { return m_pclObjet; }
uint16_t CIGestionEuro::wGetDeviseAff() { return m_pclObjet->wGetDeviseAff(); }
void CIGestionEuro::SetDeviseAff(uint16_t w) { m_pclObjet->SetDeviseAff(w); }
uint16_t CIGestionEuro::wGetDeviseMem() { return m_pclObjet->wGetDeviseMem(); }
void CIGestionEuro::SetDeviseMem(uint16_t w) { m_pclObjet->SetDeviseMem(w); }
int CIGestionEuro::bGetModifParMenu() { return m_pclObjet->bGetModifParMenu(); }
// The interface passes flags as int; this setter and the other flag setters below reduce any
// nonzero value to true before handing it on.
void CIGestionEuro::SetModifParMenu(int b) { m_pclObjet->SetModifParMenu(b != 0); }
int CIGestionEuro::bGetBulleAide() { return m_pclObjet->bGetBulleAide(); }
void CIGestionEuro::SetBulleAide(int b) { m_pclObjet->SetBulleAide(b != 0); }
int CIGestionEuro::bGetBarreMess() { return m_pclObjet->bGetBarreMess(); }
void CIGestionEuro::SetBarreMess(int b) { m_pclObjet->SetBarreMess(b != 0); }
const wchar_t* CIGestionEuro::pszGetChampLie() { return m_pclObjet->pszGetChampLie(); }
void CIGestionEuro::SetChampLie(const wchar_t* pszNom) { m_pclObjet->SetChampLie(pszNom); }
int CIGestionEuro::bGetAfficheTilde() { return m_pclObjet->bGetAfficheTilde(); }
void CIGestionEuro::SetAfficheTilde(int b) { m_pclObjet->SetAfficheTilde(b != 0); }
int CIGestionEuro::nGetNbDecimale() { return m_pclObjet->nGetNbDecimale(); }
void CIGestionEuro::SetNbDecimale(int n) { m_pclObjet->SetNbDecimale(n); }
uint16_t CIGestionEuro::wGetDeviseBulle() { return m_pclObjet->wGetDeviseBulle(); }
void CIGestionEuro::SetDeviseBulle(uint16_t w) { m_pclObjet->SetDeviseBulle(w); }
const wchar_t* CIGestionEuro::pszGetNomDevise(uint16_t w) { return m_pclObjet->pszGetNomDevise(w); }
uint32_t CIGestionEuro::nGetTauxDevise(uint16_t w) { return m_pclObjet->nGetTauxDevise(w); }
