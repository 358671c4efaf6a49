/*
 * Shows a date or date-time value as a phrase relative to the current date, choosing among phrases
 * loaded from the module's messages or supplied by the language information. Formate passes to
 * FormateNonConst, which parses the value and measures its distance from now;
 * __FormateDureeRelative then counts units, picks a phrase index, fills in the counts and lets the
 * base date mask format the result. The measures, the counts and the chosen index are kept in
 * members, and the display mask is replaced during the call, so one mask object must not format
 * two values at the same time. The phrase must be chosen before its codes are filled in, because
 * the filling may overwrite the counts that the choice reads.
 */
#include "base/masks/MasqueDateHeureRelatif.h"

#include <cstdlib>
#include <cwchar>

#include "base/abi/IInfoLangue.h"
#include "base/dates/DatHeur.h"
#include "base/masks/detail/OutilsMasque.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STRLocale.h"

// The object is returned as a raw pointer from new, so releasing it falls to the caller.
CMasqueDateHeureRelatif* CMasque::pclGetNewMasqueDateHeureRelatif(const wchar_t* pszMasque,
                                                                   const wchar_t* pszFormatStockage) {
    return new CMasqueDateHeureRelatif(pszMasque, pszFormatStockage);
}

using masque_detail::MS_HEURE;
using masque_detail::MS_JOUR;
using masque_detail::MS_MINUTE;
using masque_detail::MS_SECONDE;
using masque_detail::Remplace;

namespace {

// Indexes into m_anCompte, from the largest unit to the smallest. The Raz loop clears seven
// entries, so a new unit must also be added there.
enum { eANNEES, eMOIS, eSEMAINES, eJOURS, eHEURES, eMINUTES, eSECONDES };

bool bContient(const std::wstring& s, const wchar_t* psz) { return s.find(psz) != std::wstring::npos; }

// A running day number, so that subtracting two of them gives a distance in days across months and
// years. The time of day plays no part.
int nNumeroJour(const CDateTimeBase& cl) {
    return CDateTimeBase::s_nDateVersEntierSansControle(cl.nGetJour(), cl.nGetMois(), cl.nGetAnnee());
}

// The Monday of the week that holds the date (a Sunday belongs to the week
// that began six days earlier).
int nLundi(const CDateTimeBase& cl) {
    const int nJourSemaine = cl.nGetJourDeLaSemaine();  // 0 Sunday
    // The shift is 0 for Monday, 2 for Wednesday (3 + 6 = 9, 9 % 7 = 2) and 6 for Sunday.
    return nNumeroJour(cl) - (nJourSemaine + 6) % 7;
}

// Whole months from a to b (a not after b): the most months that can be
// added to a (the day clamped to the month's length) without passing b,
// and the days left after them.
void MoisEtJours(const CDateTimeBase& a, const CDateTimeBase& b, int64_t* pnMois, int64_t* pnJours) {
    // Months are numbered from a zero-based month, so that / 12 and % 12 recover the year and
    // month without a special case for December.
    const int nA = a.nGetAnnee() * 12 + (a.nGetMois() - 1);
    const int nB = b.nGetAnnee() * 12 + (b.nGetMois() - 1);
    int nMois = nB - nA;
    auto nJourAjoute = [&](int n) {
        const int nTotal = nA + n;
        const int nAnnee = nTotal / 12, nMoisAjoute = nTotal % 12 + 1;
        const int nLongueur = CDateTimeBase::s_nGetNbJourMois(nMoisAjoute, nAnnee);
        const int nJour = a.nGetJour() < nLongueur ? a.nGetJour() : nLongueur;
        return CDateTimeBase::s_nDateVersEntierSansControle(nJour, nMoisAjoute, nAnnee);
    };
    // The difference in calendar months is one too many when the last month is not complete. From
    // 31 January to 1 March of a common year it is 2, but 31 March lies past the end, so it drops
    // to 1; the clamped date is 28 February and 1 day is left.
    if (nMois > 0 && nJourAjoute(nMois) > nNumeroJour(b)) --nMois;
    *pnMois = nMois;
    *pnJours = nNumeroJour(b) - nJourAjoute(nMois);
}

// The results point at the arguments themselves, which must outlive them. Equal dates count a as
// the earlier.
void Ordonne(const CDateTimeBase& a, const CDateTimeBase& b, const CDateTimeBase** ppAvant,
             const CDateTimeBase** ppApres) {
    const bool bAAvant = CDateTimeBase::s_nCompareDateSeule(a, b) <= 0;
    *ppAvant = bAAvant ? &a : &b;
    *ppApres = bAAvant ? &b : &a;
}

}  // namespace

// The base is built as type 1, a date. The message holds one phrase per line, and the line's
// position is the phrase index used by __eGetMasqueUtileDE, so the order of lines must not change.
CMasqueDateHeureRelatif::CMasqueDateHeureRelatif(const wchar_t* pszMasque, const wchar_t* pszFormatStockage)
    : CMasqueDateHeure(pszMasque, 1, pszFormatStockage) {
    CTString sMessage;
    // A failed load leaves an empty text, and the loop below then creates empty phrases instead of
    // null pointers.
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), MSG_PHRASES, &sMessage, 0)) sMessage.Vide();
    const std::wstring s(sMessage.pszGet());
    const bool bMajuscule = pszMasque != nullptr && std::wcscmp(pszMasque, L"UseDateRelativeDurationMask_1sUpper") == 0;
    size_t nDebut = 0;
    for (int i = 0; i < NB_PHRASE; ++i) {
        std::wstring sPhrase;
        if (nDebut <= s.size()) {
            const size_t nFin = s.find(L'\n', nDebut);
            sPhrase = s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
            // After the last line nDebut goes one past the size, which makes the remaining phrases
            // empty. A start equal to the size is still accepted: it is the empty line after a
            // final line break.
            nDebut = nFin == std::wstring::npos ? s.size() + 1 : nFin + 1;
        }
        if (bMajuscule && !sPhrase.empty()) {
            // The first letter shown: past the backslash that escapes it.
            const size_t n = sPhrase[0] == L'\\' && sPhrase.size() > 1 ? 1 : 0;
            STR_ToUpperBuff(&sPhrase[n], 1);
        }
        // Each slot gets its own CTString, even for an empty phrase, because later code
        // dereferences the slots without a test. The destructor deletes them.
        m_tabPhrase[i] = new CTString(sPhrase.c_str());
    }
}

CMasqueDateHeureRelatif::~CMasqueDateHeureRelatif() {
    for (CTString* p : m_tabPhrase) delete p;
}

void CMasqueDateHeureRelatif::vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) {
    if (piInfoLangue != nullptr && piInfoLangue->nGetVersion() > 6) {
        for (int i = 0; i < NB_PHRASE; ++i) {
            const wchar_t* psz = piInfoLangue->pszGetPhraseDateRelative(i);
            // A null phrase from the language keeps the one already loaded, so a language may
            // replace only some of them.
            if (psz != nullptr) m_tabPhrase[i]->Set(psz);
        }
    }
    CMasqueDateHeure::vSetInfoLangueMasque(piInfoLangue, nFlags, nCodePage);
}

void CMasqueDateHeureRelatif::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) {
    // The typed text is returned as it is: no zone is completed and no input template is applied.
    psSortie->Set(pszTexte);
}

void CMasqueDateHeureRelatif::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode*) const {
    // Formatting records the counts of the last value (the mask's own
    // state, not the holder's).
    const_cast<CMasqueDateHeureRelatif*>(this)->FormateNonConst(pszValeur, psSortie);
}

void CMasqueDateHeureRelatif::FormateNonConst(const wchar_t* pszValeur, CTString* psSortie) {
    // The raw value is written first, so each early return below shows it unchanged. The index -1
    // then tells that no phrase was used.
    psSortie->Set(pszValeur);
    m_nDernierePhrase = -1;
    SYSTEMTIME st;
    _bLitValeur(pszValeur, false, &st);
    constexpr uint16_t ND = 0xFFFF;
    if (st.wYear == ND || st.wMonth == ND || st.wDay == ND) return;
    // YYYYMMDDHHmmSS, unset time parts as 0 (a date-only stored format has
    // no time zone at all).
    const bool bComplet = bEstMasqueDateEtHeure();
    // Limiting each part to 99 keeps it to two digits, so the text has 14 characters and the cuts
    // at fixed positions below stay right.
    auto n = [&](uint16_t w, unsigned nMax) -> unsigned {
        const unsigned v = bComplet && w != ND ? w : 0;
        return v > nMax ? nMax : v;
    };
    wchar_t sz[32];
    std::swprintf(sz, 32, L"%04u%02u%02u%02u%02u%02u", st.wYear > 9999 ? 9999u : st.wYear,
                  st.wMonth > 99 ? 99u : st.wMonth, st.wDay > 99 ? 99u : st.wDay, n(st.wHour, 99), n(st.wMinute, 99),
                  n(st.wSecond, 99));
    std::wstring sTexte(sz);
    if (sTexte.size() < 8 || sTexte.size() > 16) return;
    const std::wstring sDate = sTexte.substr(0, 8);
    std::wstring sHeure = sTexte.substr(8);
    // HHmmSS is extended to eight digits with zero hundredths: 143005 becomes 14300500.
    sHeure.resize(8, L'0');
    int nAnnee = 0, nMois = 0, nJour = 0, nH = 0, nMi = 0, nS = 0, nC = 0;
    if (!bDateVerif(sDate.c_str(), &nAnnee, &nMois, &nJour) || !bHeureVerif(sHeure.c_str(), &nH, &nMi, &nS, &nC)) {
        return;
    }
    // The last argument is in milliseconds, hence the hundredths times 10.
    m_clValeur.Set(nAnnee, nMois, nJour, nH, nMi, nS, nC * 10);
    m_clMaintenant.InitDateCourante();
    // Calendar days, not periods of 24 hours: 23:50 and 00:10 the next morning are 1 day apart.
    m_nDiffJour = std::abs(nNumeroJour(m_clValeur) - nNumeroJour(m_clMaintenant));
    // A date without a time that falls today has no meaningful duration in hours or minutes, so it
    // takes phrase 23 directly. A date-time of today goes on to the duration below.
    if (m_nDiffJour == 0 && !bComplet) {
        m_nDernierePhrase = 23;
        __FormateDureeRelative(sTexte, psSortie);
        return;
    }
    // Value minus now: negative for the past, positive for the future.
    m_nDureeMs = m_clValeur.VersMsDepuis1Janvier1970() - m_clMaintenant.VersMsDepuis1Janvier1970();
    m_bPasse = m_nDureeMs < 0;
    psSortie->Vide();
    __FormateDureeRelative(sTexte, psSortie);
}

// Phrases 0 to 10 are for the past, from years down to seconds, 11 is for less than a second
// either way, and 12 to 22 mirror the past ones: the future index is 22 minus the past index, as 7
// and 15. The order of tests matters, since each relies on the earlier ones having failed.
int CMasqueDateHeureRelatif::__eGetMasqueUtileDE() const {
    const int64_t nAbs = m_nDureeMs < 0 ? -m_nDureeMs : m_nDureeMs;
    const bool p = m_bPasse != 0;
    const int64_t nSemaines = m_anCompte[eSEMAINES], nMois = m_anCompte[eMOIS], nAnnees = m_anCompte[eANNEES];
    // Tested before the durations, so a value of 23:00 yesterday seen at 01:00 gives phrase 7, not
    // the hours phrase 8.
    if (m_nDiffJour == 1) return p ? 7 : 15;
    if (nAbs < MS_SECONDE) return 11;
    if (nAbs < MS_MINUTE) return p ? 10 : 12;
    if (nAbs < MS_HEURE) return p ? 9 : 13;
    if (nAbs < MS_JOUR) return p ? 8 : 14;
    // No Monday lies between the two dates: they are in the same week, at least two days apart.
    if (nSemaines == 0 && m_nDiffJour > 1) return p ? 6 : 16;
    if (nSemaines == 1) return p ? 5 : 17;
    if (nSemaines > 1 && nMois == 0) return p ? 4 : 18;
    // Tested before the years, so December seen from January counts as one month and not as one
    // year.
    if (nMois == 1) return p ? 3 : 19;
    if (nMois > 1 && nAnnees == 0) return p ? 2 : 20;
    if (nAnnees == 1) return p ? 1 : 21;
    return p ? 0 : 22;
}

// Complete months first, then the remaining days split into weeks and days: 17 days left give 2
// weeks and 3 days. The dates are put in order first, so past and future values measure alike.
CMasqueDateHeureRelatif::STEchelle CMasqueDateHeureRelatif::s_EchelleMois(const CDateTimeBase& a,
                                                                         const CDateTimeBase& b) {
    const CDateTimeBase *pAvant, *pApres;
    Ordonne(a, b, &pAvant, &pApres);
    STEchelle st{0, 0, 0, 0};
    int64_t nJours = 0;
    MoisEtJours(*pAvant, *pApres, &st.nMois, &nJours);
    st.nSemaines = nJours / 7;
    st.nJours = nJours % 7;
    return st;
}

CMasqueDateHeureRelatif::STEchelle CMasqueDateHeureRelatif::s_EchelleAnnee(const CDateTimeBase& a,
                                                                          const CDateTimeBase& b) {
    STEchelle st = s_EchelleMois(a, b);
    st.nAnnees = st.nMois / 12;
    st.nMois %= 12;
    // Once a full year has passed, only years and months are kept: 14 months and some days become
    // 1 year and 2 months.
    if (st.nAnnees != 0) st.nSemaines = st.nJours = 0;
    return st;
}

// The largest unit whose code appears in the phrase selects the branch and decides the plural;
// smaller units become remainders of it. Case matters: RMM is months, Rmm minutes.
std::wstring CMasqueDateHeureRelatif::__ModifieMasqueEtSetDureeEcoulee(std::wstring s) {
    const int64_t nAbs = m_nDureeMs < 0 ? -m_nDureeMs : m_nDureeMs;
    const int64_t nHeuresTotal = nAbs / MS_HEURE;
    int64_t* c = m_anCompte;
    auto Raz = [&]() {
        for (int i = 0; i < 7; ++i) c[i] = 0;
    };
    bool bPluriel = false;
    const bool bAnnees = bContient(s, L"RAA") || bContient(s, L"RYY");
    const bool bMois = bContient(s, L"RMM");
    const bool bSemaines = bContient(s, L"RWW");
    const bool bJours = bContient(s, L"RJJ") || bContient(s, L"RDD");
    const bool bHeures = bContient(s, L"RHH");
    const bool bMinutes = bContient(s, L"Rmm");
    if (bAnnees) {
        // With years alone, the calendar difference set by the caller stays. Only a phrase that
        // also shows months needs elapsed years and months that add up. The month and week
        // branches follow the same rule.
        if (bMois) {
            const STEchelle st = s_EchelleAnnee(m_clValeur, m_clMaintenant);
            c[eANNEES] = st.nAnnees;
            c[eMOIS] = st.nMois;
            c[eSEMAINES] = st.nSemaines;
            c[eJOURS] = st.nJours;
        }
        bPluriel = c[eANNEES] > 1;
    } else if (bMois) {
        if (bSemaines) {
            const STEchelle st = s_EchelleMois(m_clValeur, m_clMaintenant);
            c[eMOIS] = st.nMois;
            c[eSEMAINES] = st.nSemaines;
            c[eJOURS] = st.nJours;
        }
        bPluriel = c[eMOIS] > 1;
    } else if (bSemaines) {
        if (bJours) {
            Raz();
            // Replaces the count of Mondays crossed by whole weeks, so that weeks and days add up:
            // 10 days give 1 week and 3 days.
            c[eSEMAINES] = m_nDiffJour / 7;
            c[eJOURS] = m_nDiffJour % 7;
        }
        bPluriel = c[eSEMAINES] > 1;
    } else if (bJours) {
        Raz();
        c[eJOURS] = m_nDiffJour;
        c[eHEURES] = nHeuresTotal % 24;
        bPluriel = c[eJOURS] > 1;
    } else if (bHeures) {
        Raz();
        c[eHEURES] = nHeuresTotal;
        c[eMINUTES] = nAbs / MS_MINUTE % 60;
        bPluriel = c[eHEURES] > 1;
    } else {
        Raz();
        // Minutes are not reduced modulo 60, as no hours are shown here: 150 seconds give 2
        // minutes and 30 seconds.
        c[eMINUTES] = nAbs / MS_MINUTE;
        c[eSECONDES] = nAbs / MS_SECONDE % 60;
        bPluriel = bMinutes ? c[eMINUTES] > 1 : c[eSECONDES] > 1;
    }
    // The codes are replaced by the counts as text: a phrase from outside
    // is never used as a printf format (a stray "%" stays as it is).
    auto sN = [](int64_t n) { return std::to_wstring(static_cast<long long>(n)); };
    Remplace(s, L"RAA", sN(c[eANNEES]));
    Remplace(s, L"RYY", sN(c[eANNEES]));
    Remplace(s, L"RMM", sN(c[eMOIS]));
    Remplace(s, L"RWW", sN(c[eSEMAINES]));
    Remplace(s, L"RJJ", sN(c[eJOURS]));
    Remplace(s, L"RDD", sN(c[eJOURS]));
    Remplace(s, L"RHH", sN(c[eHEURES]));
    Remplace(s, L"Rmm", sN(c[eMINUTES]));
    Remplace(s, L"RSS", sN(c[eSECONDES]));
    // Each optional plural mark becomes an s or disappears, so "jour(s)" gives "jours" for 3 and
    // "jour" for 1. The search starts at index 1, so a mark at the very start of the phrase is
    // left alone.
    for (size_t n = s.find(L"(s)", 1); n != std::wstring::npos; n = s.find(L"(s)", n)) {
        s.replace(n, 3, bPluriel ? L"s" : L"");
        if (bPluriel) ++n;
    }
    return s;
}

void CMasqueDateHeureRelatif::__FormateDureeRelative(std::wstring sDateHeure, CTString* psSortie) {
    if (sDateHeure.size() >= 8 && sDateHeure.size() < 16) sDateHeure.resize(16, L'0');
    std::wstring sPhrase;
    if (m_nDernierePhrase == 23) {
        sPhrase = m_tabPhrase[23]->pszGet();
    } else {
        // The counts that choose the phrase.
        const int64_t nAbs = m_nDureeMs < 0 ? -m_nDureeMs : m_nDureeMs;
        m_anCompte[eJOURS] = m_nDiffJour;
        // Weeks are counted by their Mondays: a Saturday and the Tuesday after it are 3 days but 1
        // week apart. Months and years below likewise compare calendar numbers, so 31 January and
        // 1 February are 1 month apart.
        m_anCompte[eSEMAINES] = std::abs(nLundi(m_clValeur) - nLundi(m_clMaintenant)) / 7;
        m_anCompte[eMOIS] = std::abs((m_clValeur.nGetAnnee() * 12 + m_clValeur.nGetMois()) -
                                     (m_clMaintenant.nGetAnnee() * 12 + m_clMaintenant.nGetMois()));
        m_anCompte[eANNEES] = std::abs(m_clValeur.nGetAnnee() - m_clMaintenant.nGetAnnee());
        m_anCompte[eHEURES] = nAbs / MS_HEURE;
        m_anCompte[eMINUTES] = nAbs / MS_MINUTE;
        m_anCompte[eSECONDES] = nAbs / MS_SECONDE;
        m_nDernierePhrase = __eGetMasqueUtileDE();
        sPhrase = __ModifieMasqueEtSetDureeEcoulee(m_tabPhrase[m_nDernierePhrase]->pszGet());
    }
    // The phrase is, for this call, the display mask of the date mask.
    CTString sAvant(m_sMasqueAffichage), sAvantNonResolu(m_sMasqueAffichageNonResolu);
    CTString sSaisie(m_sMasqueSaisie);
    m_sMasqueAffichage.Set(sPhrase.c_str());
    m_sMasqueAffichageNonResolu.Set(sPhrase.c_str());
    m_sMasqueSaisie.Vide();
    CTString sResultat;
    // The base formatter turns date or time zones left in the phrase into the value's own parts
    // and handles backslash literals. Flags 0 ask for display mode, without the validity check.
    bFormateEx(sDateHeure.c_str(), &sResultat, 0);
    // The saved masks must come back before returning, or this value's phrase would remain the
    // mask for later calls.
    m_sMasqueAffichage = sAvant;
    m_sMasqueAffichageNonResolu = sAvantNonResolu;
    m_sMasqueSaisie = sSaisie;
    psSortie->Set(sResultat.pszGet());
}
