/*
 * Fills a document from the named values of a JSON answer, copies one document into another, and
 * converts its update date between the stored zoned form and the virtual machine's local time.
 * Values arrive one at a time under dotted names, and a name that is not recognised leaves the
 * stored values alone. Reading the date goes from the stored value to UTC and then to local time.
 * The forced setter goes the other way and keeps the local time with an offset. Both directions
 * share one helper that exchanges text with the virtual machine.
 */
#include "connectors/google/GoogleDocument.h"

#include <cwchar>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IVM.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "connectors/google/Author.h"

namespace {

// The virtual machine's built-in conversions between local time and UTC
// (component 8), on the value's text form.
constexpr int kCOMPOSANTE_VM = 8;
constexpr int kFONCTION_UTC_VERS_LOCALE = 334;
constexpr int kFONCTION_LOCALE_VERS_UTC = 335;
constexpr int64_t kMS_HEURE = 3600000;
constexpr int64_t kMS_JOUR = 86400000;

// The value travels as text both ways, and the place for the result is given before the call that
// fills it. dt is rewritten at the very end, so a false return leaves the caller with the value it
// passed in.
bool bConvertitParVM(IVM* piVM, CXError* pclErreur, CDateTime& dt, int nFonction) {
    if (!piVM) return false;
    CXYString<wchar_t> sTexte;
    dt.nVersChaine(&sTexte);
    piVM->bEmpileArgumentW(sTexte.pszGet());
    CAny clResultat;
    piVM->bRecoitResultat(&clResultat);
    if (!piVM->bAppelleFonction(kCOMPOSANTE_VM, nFonction, 0, 1, pclErreur)) return false;
    CXYString<wchar_t> s;
    if (clResultat.nGetTypeCode() == 0 || clResultat.__nFillString(s, nullptr) >= 100 || s.bEstVide()) return false;
    std::string sChiffres;
    for (const wchar_t* p = s.pszGet(); *p; ++p) sChiffres += static_cast<char>(*p);  // digits only
    dt.FromString(sChiffres.c_str());
    return true;
}

bool bEstVide(const CDateTimeBase& dt) {
    CDateTimeBase dtVide;
    dtVide.InitDate();
    return CDateTimeBase::nCompare(dt, dtVide) == 0;
}

// The result is the date's own eight bytes, not a count of milliseconds; the assertion stops the
// build if the size ever differs.
int64_t n64(const CDateTimeBase& dt) {
    int64_t n = 0;
    static_assert(sizeof(CDateTimeBase) == sizeof n);
    __builtin_memcpy(&n, &dt, sizeof n);
    return n;
}

// A value of the JSON reader that is a 4-byte integer or a boolean, not null.
bool bEntierOuBooleen(const CAny& cl, int& n) {
    const int nType = cl.nGetTypeCode();
    if (cl.bIsNull() || (nType != 1 && nType != 4 && nType != 8)) return false;
    return cl.nGetI4(&n) == 0;
}

}  // namespace

void CGoogleDocument::_vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) {
    SetEtatSynchro(eSYNCHRO_A_JOUR);
    const wchar_t* pszNom = sNom.pszGet();
    auto fnTexte = [&clValeur](CXYString<wchar_t>& sMembre) {
        if (s_bEstTexte(clValeur)) sMembre = s_sTexte(clValeur);
    };
    const auto bEst = [pszNom](const wchar_t* psz) { return std::wcscmp(pszNom, psz) == 0; };
    if (bEst(L"title")) {
        fnTexte(m_sTitre);
    } else if (bEst(L"id")) {
        fnTexte(m_sIdentifiant);
    } else if (bEst(L"modifiedDate")) {
        // Unlike the texts, which keep their old value when the JSON value is not a text, the date
        // is parsed in every case, from an empty string if need be.
        const wchar_t* psz = nullptr;
        if (!s_bEstTexte(clValeur) || clValeur.nGetPCWSTR(&psz) != 0 || !psz) psz = L"";
        m_clDateMiseAJour.nVersDate_RFC3339(psz, false);
    } else if (bEst(L"labels.starred")) {
        int n = 0;
        if (bEntierOuBooleen(clValeur, n)) m_bSuivi = n;
    } else if (bEst(L"mimeType")) {
        fnTexte(m_sTypeMIME);
    } else if (bEst(L"downloadUrl")) {
        fnTexte(m_sURLTelechargement);
    }
}

void CGoogleDocument::_vRAZ() {
    m_sTitre = CXYString<wchar_t>();
    m_sIdentifiant = CXYString<wchar_t>();
    m_bSuivi = 0;
}

void CGoogleDocument::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (!piSource || !ms_piType) return;
    // The typed pointer may be null for an object of another type; CopieObjet tests it before
    // assigning.
    CopieObjet(pclCtx, pclErreur, static_cast<const CGoogleDocument*>(piSource->vpGetSafeObjetC(ms_piType)));
}

void CGoogleDocument::CopieObjet(CCtxInfo*, CXError*, const CGoogleDocument* pclSource) {
    if (pclSource) *this = *pclSource;
}

// From the base, this takes over the synchronisation state alone; the rest of the target's base
// part stays its own.
CGoogleDocument& CGoogleDocument::operator=(const CGoogleDocument& cl) {
    if (&cl == this) return *this;
    SetEtatSynchro(cl.eGetEtatSynchro());
    m_sTitre = cl.m_sTitre;
    m_sIdentifiant = cl.m_sIdentifiant;
    m_bSuivi = cl.m_bSuivi;
    m_clDateMiseAJour = cl.m_clDateMiseAJour;
    m_sTypeMIME = cl.m_sTypeMIME;
    m_sURLTelechargement = cl.m_sURLTelechargement;
    return *this;
}

int64_t CGoogleDocument::GetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur) const {
    CDateTime dt;
    m_clDateMiseAJour.nVersDate_UTC(&dt);
    if (bEstVide(dt)) return 0;
    // If the conversion fails, dt still holds the UTC value, and that is what is returned.
    bConvertitParVM(pclCtx ? pclCtx->piGetVM() : nullptr, pclErreur, dt, kFONCTION_UTC_VERS_LOCALE);
    return n64(dt);
}

void CGoogleDocument::ForceSetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur, const CDateTime& dtLocale) {
    CDateTime dtUTC = dtLocale;
    if (!bEstVide(dtUTC)) bConvertitParVM(pclCtx ? pclCtx->piGetVM() : nullptr, pclErreur, dtUTC, kFONCTION_LOCALE_VERS_UTC);
    m_clDateMiseAJour.m_clDateTime = dtLocale;
    m_clDateMiseAJour.m_bDateSeule = 0;
    CDureeBase clDuree;
    int64_t nDifference = 0;  // UTC minus local, in milliseconds
    // A failed conversion leaves dtUTC equal to dtLocale, so the difference and the stored offset
    // are 0.
    if (CDateTimeBase::nCalculeDuree(dtUTC, dtLocale, &clDuree) == 0) nDifference = clDuree.m_llDuree;
    // Division and remainder truncate toward zero, so hours and minutes carry the same sign. Local
    // 14:00 for 08:30 UTC gives -19800000 ms, stored as -5 hours and -30 minutes.
    m_clDateMiseAJour.m_nZoneHeures = static_cast<int32_t>((nDifference % kMS_JOUR) / kMS_HEURE);
    m_clDateMiseAJour.m_nZoneMinutes = static_cast<int32_t>((nDifference % kMS_HEURE) / 60000);
}

CAuthor* CGoogleDocument::GetObjetAuteur(CCtxInfo* pclCtx, CXError* pclErreur) {
    return CAuthor::s_pclCreeObjet(pclCtx, pclErreur);
}
