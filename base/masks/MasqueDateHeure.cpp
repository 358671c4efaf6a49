/*
 * Turns stored date and time strings into masked text for display or typing, and turns that text
 * back into the stored form. A mask is first cut into zones by eParseMasque; the formatting,
 * reading and typing code then walks that list, so table order and zone widths affect all three.
 * Values pass through a SYSTEMTIME in which 0xFFFF marks a field that has no value. Reading fills
 * it from text, the weekday is worked out from the date, and formatting writes it through another
 * mask. Typing edits the template of underscores in place, one zone at a time.
 */
#include "base/masks/MasqueDateHeure.h"

#include <cstring>
#include <cwchar>

#include "base/abi/IInfoLangue.h"
#include "base/dates/DatHeur.h"
#include "base/masks/detail/OutilsMasque.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"

// Century put in front of a two-digit year: with 20, a zone holding 24 reads as 20 * 100 + 24 =
// 2024. It is static, so a change reaches every mask object.
int CMasqueDateHeure::ms_nSiecle = 20;

// The second constructor argument is the type tested all through this class: 1 for a date, 0 for a
// time. The object comes from a plain new, so the caller owns it.
CMasqueDateHeure* CMasque::pclGetNewMasqueDate(const wchar_t* pszMasque, const wchar_t* pszFormatStockage) {
    return new CMasqueDateHeure(pszMasque, 1, pszFormatStockage);
}

CMasqueDateHeure* CMasque::pclGetNewMasqueHeure(const wchar_t* pszMasque, const wchar_t* pszFormatStockage) {
    return new CMasqueDateHeure(pszMasque, 0, pszFormatStockage);
}

using masque_detail::bEgalAsciiI;
using masque_detail::Remplace;

namespace {

// Marks a SYSTEMTIME field without a value. Zero could not serve, because hour 0, minute 0 and
// Sunday (0) are real values.
constexpr uint16_t NON_DEFINI = 0xFFFF;

// Messages of the weekday and month names.
constexpr unsigned MSG_JANVIER = 28192;  // to December 28203
constexpr unsigned MSG_LUNDI = 28204;    // to Saturday 28209
// Sunday has its number after Saturday, while SYSTEMTIME counts it as day 0, so s_JourEnLettre
// treats it apart.
constexpr unsigned MSG_DIMANCHE = 28210;

// One spelling a mask may use. The width is the number of characters the zone takes in the typing
// template, which can differ from the length of the spelling: "J" takes 2 and "MMMM" takes 2,
// since months are typed as digits. Width 0 means the zone has no place there.
struct STEntreeZone {
    const wchar_t* psz;
    int nLargeurSaisie;
    int eType;
};

// The zone texts, tried in this order (entries 1-35 belong to dates, 36-45
// to times).
const STEntreeZone s_tabEntree[45] = {
    {L"AAAA", 4, 24}, {L"AA", 2, 23},   {L"YYYY", 4, 24}, {L"YY", 2, 23},   {L"MMMM", 2, 19}, {L"Mmmm", 2, 20},
    {L"mmmm", 2, 21}, {L"MMMm", 2, 22}, {L"MMM", 2, 15},  {L"Mmm", 2, 16},  {L"mmm", 2, 17},  {L"MMm", 2, 18},
    {L"MM", 2, 14},   {L"M", 2, 13},    {L"JJJJ", 0, 9},  {L"Jjjj", 0, 10}, {L"jjjj", 0, 11}, {L"JJJj", 0, 12},
    {L"JJJ", 0, 5},   {L"Jjj", 0, 6},   {L"jjj", 0, 7},   {L"JJj", 0, 8},   {L"JJ", 2, 3},    {L"J", 2, 2},
    {L"DDDD", 0, 9},  {L"Dddd", 0, 10}, {L"dddd", 0, 11}, {L"DDDd", 0, 12}, {L"DDD", 0, 5},   {L"Ddd", 0, 6},
    {L"ddd", 0, 7},   {L"DDd", 0, 8},   {L"DD", 2, 3},    {L"D", 2, 2},     {L"L", 1, 4},     {L"HH", 2, 25},
    {L"H", 2, 26},    {L"MM", 2, 27},   {L"mm", 2, 27},   {L"SS", 2, 28},   {L"CCC", 3, 30},  {L"CC", 2, 29},
    {L"AM", 2, 31},   {L"AP", 2, 31},   {L"PM", 2, 31},
};

// Types 5-8 are abbreviated weekday names and 9-12 full ones. Inside each group of four the order
// is: as the language gives it, capital first letter, small first letter, all capitals.
bool bEstNomJour(int e) { return e >= 5 && e <= 12; }
// Same layout for months: 15-18 abbreviated, 19-22 full, with the same four letter cases in the
// same order.
bool bEstNomMois(int e) { return e >= 15 && e <= 22; }
bool bEstChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Zones that take part in input (weekday names but the capitalised
// abbreviation do not).
bool bZoneActive(int e) {
    return e != CMasqueDateHeure::eZONE_LITTERAL && e != 5 && e != 6 && e != 7 && !(e >= 9 && e <= 12) &&
           e != CMasqueDateHeure::eZONE_INVISIBLE;
}

std::wstring sMajuscule(std::wstring s) {
    if (!s.empty()) STR_ToUpperBuff(s.data(), static_cast<int>(s.size()));
    return s;
}

void PremiereMajuscule(std::wstring& s) {
    if (!s.empty()) STR_ToUpperBuff(s.data(), 1);
}

void PremiereMinuscule(std::wstring& s) {
    if (!s.empty()) STR_ToLowerBuff(s.data(), 1);
}

// Item n (0-based) of a ";" list; false when the list has fewer.
bool bItemListe(const wchar_t* pszListe, int n, std::wstring* ps) {
    std::wstring s(pszListe);
    size_t nDebut = 0;
    for (int i = 0; i < n; ++i) {
        // With "a;b;c" and n = 1, the search finds the separator at 1, the item starts at 2, and
        // the next separator at 3 ends it, giving "b". An empty item still counts as found.
        nDebut = s.find(L';', nDebut);
        if (nDebut == std::wstring::npos) return false;
        ++nDebut;
    }
    const size_t nFin = s.find(L';', nDebut);
    *ps = s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
    return true;
}

void ChargeMessage(unsigned nNumero, std::wstring* ps) {
    CTString s;
    // A message that cannot be loaded gives an empty name, so callers get no text rather than what
    // the string held before.
    if (DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), nNumero, &s, 0)) ps->assign(s.pszGet());
    else ps->clear();
}

// The ";" list of names the language gives, or null for the messages.
const wchar_t* pszListeLangue(IInfoLangue* pi, bool bJours) {
    if (pi == nullptr) return nullptr;
    const STInfoLangueDate* pst = pi->pstGetInfoDate();
    // A language set to the system format has its own lists ignored, and the names then come from
    // the messages.
    if (pst == nullptr || pst->bFormatSysteme) return nullptr;
    const wchar_t* psz = bJours ? pst->pszJours : pst->pszMois;
    return psz != nullptr && *psz != 0 ? psz : nullptr;
}

// Code points of Windows-1252 beyond Latin-1 (its bytes 0x80-0x9F).
bool bRepresentable1252(const std::wstring& s) {
    static const wchar_t s_szExtra[] = L"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152"
                                       L"\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A"
                                       L"\u0153\u017E\u0178";
    for (wchar_t c : s) {
        // Characters 0x80-0x9F are not let through here: in Unicode they are control codes, and
        // the printable characters that Windows-1252 keeps at those bytes have the code points
        // listed above.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) continue;
        if (std::wcschr(s_szExtra, c) == nullptr || c == 0) return false;
    }
    return true;
}

// The width is a minimum, not a limit: 5 on two digits gives "05", but 123 on two digits gives
// "123". Callers that need a fixed width cap the number first.
void AjouteNombre(std::wstring& s, unsigned n, int nChiffres) {
    wchar_t sz[16];
    std::swprintf(sz, 16, L"%0*u", nChiffres, n);
    s += sz;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and settings

CMasqueDateHeure::CMasqueDateHeure(const wchar_t* pszMasque, int nType, const wchar_t* pszFormatStockage)
    : m_nType(nType) {
    // The storage format is what stored values are read and written with. Without one, a date is
    // kept as AAAAMMJJ and a time as HHMMSS.
    if (pszFormatStockage != nullptr && *pszFormatStockage != 0) m_sFormatStockage.Set(pszFormatStockage);
    else m_sFormatStockage.Set(nType == 1 ? L"AAAAMMJJ" : L"HHMMSS");
    // The mask is kept twice. The unresolved copy still holds a keyword such as UseSystemMask,
    // which vSetInfoLangueMasque needs in order to work out the real mask again for another
    // language.
    m_sMasqueAffichageNonResolu.Set(pszMasque);
    m_sMasqueAffichage.Set(pszMasque);
    __CalculeMasquePredefini(&m_sMasqueAffichage);
}

// Resets to "no value", not to zero. Formatting the result writes underscores, and reading starts
// from it so that fields absent from the text can be told from zeros.
void CMasqueDateHeure::RazSYSTEMTIME(SYSTEMTIME* pst) {
    pst->wYear = pst->wMonth = pst->wDayOfWeek = pst->wDay = NON_DEFINI;
    pst->wHour = pst->wMinute = pst->wSecond = pst->wMilliseconds = NON_DEFINI;
}

// The comparison is exact and respects case. Minutes are in small letters in these formats because
// in a mask with both parts "MM" is the month.
bool CMasqueDateHeure::sbStrEstMasqueDateEtHeure(const wchar_t* psz) {
    if (psz == nullptr) return false;
    static const wchar_t* const s_tab[] = {L"YYYYMMDDHHmmSS",    L"YYYYMMDDHHmmSSCC",  L"AAAAMMJJHHmmSSCC",
                                           L"YYYYMMDDHHmmSSCCC", L"AAAAMMJJHHmmSSCCC", L"AAAAMMJJHHmmSS"};
    for (const wchar_t* p : s_tab) {
        if (std::wcscmp(psz, p) == 0) return true;
    }
    return false;
}

bool CMasqueDateHeure::s_bZoneAMPMPresente(const wchar_t* psz) {
    if (psz == nullptr) return false;
    // The search restarts one character further on, so an "AM" turned down here does not hide a
    // later one. p[2] is tested before p[3] to keep the read inside the string.
    for (const wchar_t* p = psz; (p = std::wcsstr(p, L"AM")) != nullptr; ++p) {
        if (p[2] == 0 || p[3] != L'M') return true;
    }
    return std::wcsstr(psz, L"AP") != nullptr || std::wcsstr(psz, L"PM") != nullptr;
}

bool CMasqueDateHeure::s_bZoneHeurePresente(const wchar_t* psz) { return psz != nullptr && std::wcschr(psz, L'H'); }

const wchar_t* CMasqueDateHeure::pszGetMasqueDateSelonSaisie(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    // Without an input mask of its own, typing uses the display mask.
    if (bSaisie && m_sMasqueSaisie.nTaille() > 0) return m_sMasqueSaisie.pszGet();
    return m_sMasqueAffichage.pszGet();
}

bool CMasqueDateHeure::bvGetValeurMasqueEffectif(CTString* psSortie) {
    psSortie->Set(m_sMasqueAffichage.pszGet());
    return true;
}

void CMasqueDateHeure::vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) {
    m_sMasqueSaisieNonResolu.Set(pszMasqueSaisie);
    m_sMasqueSaisie.Set(pszMasqueSaisie);
    __CalculeMasquePredefini(&m_sMasqueSaisie);
    m_sMasqueAffichageNonResolu.Set(pszMasqueAffichage);
    m_sMasqueAffichage.Set(pszMasqueAffichage);
    __CalculeMasquePredefini(&m_sMasqueAffichage);
}

void CMasqueDateHeure::vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) {
    // The masks below are resolved after the base call, because resolving them reads
    // m_piInfoLangue. Of the keywords, UseSystemMask alone is resolved again here; a DatePicker
    // mask keeps the text it received when it was set.
    CMasque::vSetInfoLangueMasque(piInfoLangue, nFlags, nCodePage);
    if (bEgalAsciiI(m_sMasqueAffichageNonResolu.pszGet(), L"UseSystemMask")) {
        m_sMasqueAffichage.Set(m_sMasqueAffichageNonResolu.pszGet());
        __CalculeMasquePredefini(&m_sMasqueAffichage);
    }
    if (bEgalAsciiI(m_sMasqueSaisieNonResolu.pszGet(), L"UseSystemMask")) {
        m_sMasqueSaisie.Set(m_sMasqueSaisieNonResolu.pszGet());
        __CalculeMasquePredefini(&m_sMasqueSaisie);
    }
}

void CMasqueDateHeure::vSetMinMax(const CAny& clMin, const CAny& clMax) {
    // Takes the year from the first four characters of a bound: "20231231" gives 2023. A null
    // value, or one without four leading digits, gives -1 and leaves the current bound as it was.
    // The end of a short string is not a digit, so the loop stops there.
    auto nAnnee = [](const CAny& cl) -> int {
        const wchar_t* psz = nullptr;
        if (cl.bIsNull() || cl.nGetPCWSTR(&psz) != 0 || psz == nullptr) return -1;
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            if (!bEstChiffre(psz[i])) return -1;
            n = n * 10 + (psz[i] - L'0');
        }
        return n;
    };
    const int nMin = nAnnee(clMin), nMax = nAnnee(clMax);
    if (nMin >= 0) m_nAnneeMin = nMin;
    if (nMax >= 0) m_nAnneeMax = nMax;
}

void CMasqueDateHeure::__CalculeMasquePredefini(CTString* psMasque) const {
    const wchar_t* psz = psMasque->pszGet();
    // The keywords are matched without regard to case, and any other mask stays untouched. The
    // date and date-time keywords share one path, since GetMasqueSysteme decides from the object
    // itself whether a time part is wanted.
    if (bEgalAsciiI(psz, L"UseSystemMask") || bEgalAsciiI(psz, L"UseDatePickerDateMask") ||
        bEgalAsciiI(psz, L"UseDatePickerDateTimeMask")) {
        GetMasqueSysteme(psMasque);
    } else if (bEgalAsciiI(psz, L"UseDatePickerTimeMask")) {
        _GetMasqueSystemeHeure(psMasque);
    }
}

void CMasqueDateHeure::sGetMasqueDateDefaut(IInfoLangue* piInfoLangue, CTString* psSortie) {
    if (piInfoLangue != nullptr) {
        const STInfoLangueDate* pst = piInfoLangue->pstGetInfoDate();
        // The mask given by the language comes first. The Windows setting is used when the
        // language asks for the system format or has no mask.
        if (pst != nullptr && !pst->bFormatSysteme && pst->pszMasqueDate != nullptr && *pst->pszMasqueDate != 0) {
            psSortie->Set(pst->pszMasqueDate);
            return;
        }
    }
    CTString sParam;
    _GetWinIntlParam(eLOCALE_FORMAT_DATE_COURT, &sParam);
    std::wstring s(sParam.pszGet());
    // Translates the Windows letters into those of the masks; the month already uses M.
    // "dd/MM/yyyy" becomes "JJ/MM/AAAA".
    Remplace(s, L"d", L"J");
    Remplace(s, L"yyyy", L"AAAA");
    Remplace(s, L"yy", L"AA");
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::_GetMasqueSystemeHeure(CTString* psSortie) const {
    if (m_piInfoLangue != nullptr) {
        const STInfoLangueHeure* pst = m_piInfoLangue->pstGetInfoHeure();
        if (pst != nullptr && !pst->bFormatSysteme && pst->pszMasqueHeure != nullptr && *pst->pszMasqueHeure != 0) {
            psSortie->Set(pst->pszMasqueHeure);
            return;
        }
    }
    CTString sParam;
    _GetWinIntlParam(eLOCALE_FORMAT_HEURE, &sParam);
    std::wstring s(sParam.pszGet());
    // "h:mm:ss tt" becomes "H:MM:SS AM". Capital MM can stand for minutes because a time mask is
    // parsed without the date entries of the table.
    Remplace(s, L"m", L"M");
    Remplace(s, L"s", L"S");
    Remplace(s, L"tt", L"AM");
    Remplace(s, L"h", L"H");
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::GetMasqueSysteme(CTString* psSortie) const {
    if (m_nType != 1) {
        _GetMasqueSystemeHeure(psSortie);
        return;
    }
    CTString sDate;
    sGetMasqueDateDefaut(m_piInfoLangue, &sDate);
    std::wstring s(sDate.pszGet());
    if (bEstMasqueDateEtHeure()) {
        CTString sHeure;
        _GetMasqueSystemeHeure(&sHeure);
        std::wstring sH(sHeure.pszGet());
        // Once joined to a date, "MM" would be parsed as the month, so the minutes must be in
        // small letters. That also turns "AM" into "Am", which the next replacement restores:
        // "HH:MM AM" gives "HH:mm Am", then "HH:mm AM".
        Remplace(sH, L"M", L"m");
        Remplace(sH, L"Am", L"AM");
        s += L' ';
        s += sH;
    }
    psSortie->Set(s.c_str());
}

// ---------------------------------------------------------------------------
// Zones

void CMasqueDateHeure::eParseMasque(const wchar_t* pszMasque, bool bSaisie, std::vector<STZone>* ptab) const {
    // Cuts the mask into zones from left to right. The display form keeps every zone; the input
    // form then changes types and widths so that the widths add up to the length of the typing
    // template.
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    ptab->clear();
    if (pszMasque == nullptr) return;
    const bool bComplet = bEstMasqueDateEtHeure();
    // Bounds of the table entries to try, counted from 0: 0-34 for a date, 35-44 for a time, all
    // of them for both. This decides what "MM" means: the month when date entries are tried, since
    // they come first, and the minutes in a mask for time alone.
    int nPremier = 0, nDernier = 44;
    if (!bComplet && m_nType == 0) nPremier = 35;
    else if (!bComplet && m_nType == 1) nDernier = 34;
    const size_t nTaille = std::wcslen(pszMasque);
    size_t nPos = 0;
    while (nPos < nTaille) {
        const wchar_t* p = pszMasque + nPos;
        // Each character starts out as a literal of width 1 and stays one if no table entry
        // matches.
        STZone st{eZONE_LITTERAL, static_cast<int>(nPos), 1, 1, *p};
        // A backslash and the character after it take two places in the mask but write one
        // character. A backslash at the very end stands for itself.
        if (*p == L'\\' && p[1] != 0) {
            // Escaped: the next character is a literal whatever it is.
            st.nLongueur = 2;
            st.cLitteral = p[1];
        } else {
            // The first match wins, so longer spellings have to stand before shorter ones that
            // begin the same way. Otherwise "JJJJ" would be read as two "JJ" zones.
            for (int i = nPremier; i <= nDernier; ++i) {
                const STEntreeZone& e = s_tabEntree[i];
                const size_t n = std::wcslen(e.psz);
                if (std::wcsncmp(p, e.psz, n) != 0) continue;
                // A letter L inside ordinary text must remain text. It is a zone when it ends the
                // mask or stands before a space or a "|".
                if (e.eType == eZONE_L && !(std::wcscmp(pszMasque, L"L") == 0 || p[1] == 0 || p[1] == L' ' ||
                                            p[1] == L'|')) {
                    continue;
                }
                st = STZone{e.eType, static_cast<int>(nPos), static_cast<int>(n), e.nLargeurSaisie, 0};
                break;
            }
        }
        nPos += static_cast<size_t>(st.nLongueur);
        ptab->push_back(st);
    }
    if (!bSaisie) return;
    // Input mode: leading and trailing literals leave the template; a month
    // name followed by a numeric month writes nothing.
    const size_t n = ptab->size();
    for (size_t i = 0; i < n; ++i) {
        STZone& z = (*ptab)[i];
        // "L" writes nothing in input mode: it takes no place in the template.
        if (z.eType == eZONE_L) z.nLargeurSaisie = 0;
        if (bEstNomMois(z.eType)) {
            for (size_t j = i + 1; j < n; ++j) {
                // The month can be typed once only: with both a name and a numeric month after it,
                // the digits go into the numeric zone.
                if ((*ptab)[j].eType == eZONE_M || (*ptab)[j].eType == eZONE_MM) z.nLargeurSaisie = 0;
            }
        }
        // The character U+65E5 is exempt and stays in the template even when nothing follows it.
        if (z.eType != eZONE_LITTERAL || z.cLitteral == L'\u65E5') continue;
        bool bAvant = false, bApres = false;
        for (size_t j = 0; j < i; ++j) bAvant = bAvant || bZoneActive((*ptab)[j].eType);
        for (size_t j = i + 1; j < n; ++j) bApres = bApres || bZoneActive((*ptab)[j].eType);
        // With "(JJ/MM)" both parentheses go and the slash stays, so the template is "__/__".
        // Turning a literal invisible does not affect the test for later ones, since neither type
        // counts as active.
        if (!bAvant || !bApres) {
            z.eType = eZONE_INVISIBLE;
            z.nLargeurSaisie = 0;
        }
    }
}

bool CMasqueDateHeure::bZonePresent(const wchar_t* pszMasque, int eTypeA, int eTypeB) const {
    std::vector<STZone> tab;
    eParseMasque(pszMasque, false, &tab);
    for (const STZone& z : tab) {
        // The two arguments are alternatives, not the ends of a range: a call with 8 and 10 does
        // not look for 9.
        if (z.eType == eTypeA || z.eType == eTypeB) return true;
    }
    return false;
}

bool CMasqueDateHeure::_bGetInfoZoneFromPos(const wchar_t* pszTexte, unsigned nPosition, STInfoZone* pst) const {
    std::vector<STZone> tab;
    // Finds the zone by adding up widths in the template, so the position must count from the
    // start of the typed text. With JJ/MM/AAAA, position 4 falls in the month: it starts at 3,
    // with an offset of 1. A position at or past the end of the template gives false.
    eParseMasque(pszGetMasqueDateSelonSaisie(true), true, &tab);
    const size_t nTexte = pszTexte != nullptr ? std::wcslen(pszTexte) : 0;
    unsigned nPos = 0;
    for (const STZone& z : tab) {
        const unsigned nLargeur = static_cast<unsigned>(z.nLargeurSaisie);
        if (nLargeur == 0) continue;
        if (nPosition >= nPos && nPosition < nPos + nLargeur) {
            pst->eType = z.eType;
            pst->nDebut = nPos;
            pst->nLongueur = static_cast<int>(nLargeur);
            pst->nDecalage = static_cast<int>(nPosition - nPos);
            unsigned i = 0;
            // Places missing from a text shorter than the template count as not typed. The limit
            // of 4 is the widest zone in the table, and the fifth place receives the terminator.
            for (; i < nLargeur && i < 4; ++i) pst->szZone[i] = nPos + i < nTexte ? pszTexte[nPos + i] : L'_';
            pst->szZone[i] = 0;
            return true;
        }
        nPos += nLargeur;
    }
    return false;
}

int CMasqueDateHeure::eGetZoneAtPos(const wchar_t* pszTexte, unsigned nPosition) const {
    STInfoZone st{};
    return _bGetInfoZoneFromPos(pszTexte, nPosition, &st) ? st.eType : eZONE_AUCUNE;
}

// ---------------------------------------------------------------------------
// Names

void CMasqueDateHeure::s_JourEnLettre(int nJour, IInfoLangue* piInfoLangue, CTString* psSortie) {
    psSortie->Vide();
    if (nJour < 0 || nJour > 6) return;
    std::wstring s;
    const wchar_t* pszListe = pszListeLangue(piInfoLangue, true);
    // Days are numbered as in SYSTEMTIME, with 0 for Sunday, but a language list starts on Monday.
    // Day 0 is therefore item 6 and day 1 is item 0. If the list is too short, that one name comes
    // from the messages.
    if (pszListe == nullptr || !bItemListe(pszListe, nJour == 0 ? 6 : nJour - 1, &s)) {
        ChargeMessage(nJour == 0 ? MSG_DIMANCHE : MSG_LUNDI + static_cast<unsigned>(nJour) - 1, &s);
    }
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::s_MoisEnLettre(int nMois, IInfoLangue* piInfoLangue, CTString* psSortie) {
    psSortie->Vide();
    // This also stops a month without a value (0xFFFF), for which the name is empty.
    if (nMois < 1 || nMois > 12) return;
    std::wstring s;
    const wchar_t* pszListe = pszListeLangue(piInfoLangue, false);
    if (pszListe == nullptr || !bItemListe(pszListe, nMois - 1, &s)) {
        // August, month 8, gives message 28192 + 8 - 1 = 28199.
        ChargeMessage(MSG_JANVIER + static_cast<unsigned>(nMois) - 1, &s);
    }
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::JourEnLettre(int nJour, int nFlags, CTString* psSortie) const {
    CTString sNom;
    s_JourEnLettre(nJour, m_piInfoLangue, &sNom);
    std::wstring s(sNom.pszGet());
    // Flags: 1 keeps three characters, 0x10 puts all in capitals, 4 makes the first letter a
    // capital, 8 a small letter. The cut is made first, so the later steps work on the
    // abbreviation.
    if (nFlags & 1) s = s.substr(0, 3);
    if (nFlags & 0x10) s = sMajuscule(s);
    if (nFlags & 4) {
        // For these code pages, a name with characters outside Windows-1252 loses its first two.
        // After the cut to three above, a single character is left, and Get1ereLettreJourSemaine
        // then picks that one instead of a beginning that several days may share.
        if ((m_nCodePage == 950 || m_nCodePage == 936 || m_nCodePage == 1256) && !bRepresentable1252(s) &&
            s.size() > 2) {
            s.erase(0, 2);
        }
        PremiereMajuscule(s);
    }
    if (nFlags & 8) PremiereMinuscule(s);
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::MoisEnLettre(int nMois, int nFlags, CTString* psSortie) const {
    CTString sNom;
    s_MoisEnLettre(nMois, m_piInfoLangue, &sNom);
    std::wstring s(sNom.pszGet());
    // Capitals are flag 0x20 for months but 0x10 for weekdays. For months, 0x10 is used by
    // _nGetNumMonthFromName to compare without regard to case, so the two must not be mixed up.
    if (nFlags & 0x20) s = sMajuscule(s);
    if (nFlags & 1) {
        const bool bJui = s.size() >= 3 && bEgalAsciiI(sMajuscule(s.substr(0, 3)).c_str(), L"JUI");
        // Three letters cannot tell "juin" from "juillet", so names starting with JUI keep four:
        // "juin" and "juil". Flag 2 leaves a four-letter name whole: "mars" stays "mars", where
        // flag 1 alone gives "mar".
        if (!((nFlags & 2) && s.size() == 4)) s = s.substr(0, bJui ? 4 : 3);
    }
    if (nFlags & 4) PremiereMajuscule(s);
    if (nFlags & 8) PremiereMinuscule(s);
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::Get1ereLettreJourSemaine(int nJour, CTString* psSortie) const {
    CTString sNom;
    JourEnLettre(nJour, 1 | 4, &sNom);
    // The letter is added to what the string already holds, so the caller passes an empty one to
    // get the letter alone.
    if (sNom.nTaille() > 0) psSortie->Add(sNom.cGetChar(0));
}

int CMasqueDateHeure::_nGetNumMonthFromName(const wchar_t* pszTexte, int nFlags) const {
    // Searches in reverse: builds the name of each month with the same flags and compares it with
    // the whole text. The form asked for must therefore match the form typed: "juillet" is not
    // found with flag 1, which produces "juil". The text must not be null.
    const std::wstring sTexte = (nFlags & 0x10) ? sMajuscule(pszTexte) : std::wstring(pszTexte);
    if (sTexte.empty()) return -1;
    for (int m = 1; m <= 12; ++m) {
        CTString sNom;
        // Flag 0x10 concerns the comparison here, so it is taken out before the name is built.
        MoisEnLettre(m, nFlags & ~0x10, &sNom);
        std::wstring s(sNom.pszGet());
        if (nFlags & 0x10) s = sMajuscule(s);
        if (!s.empty() && s == sTexte) return m;
    }
    return -1;
}

void CMasqueDateHeure::_GetTexteAMPM(CTString* psAM, CTString* psPM) const {
    psAM->Set(L"AM");
    psPM->Set(L"PM");
    if (m_piInfoLangue == nullptr) return;
    const STInfoLangueHeure* pst = m_piInfoLangue->pstGetInfoHeure();
    if (pst == nullptr) return;
    // Each text is replaced on its own: a language that gives one of them keeps the default for
    // the other.
    if (pst->pszAM != nullptr && *pst->pszAM != 0) psAM->Set(pst->pszAM);
    if (pst->pszPM != nullptr && *pst->pszPM != 0) psPM->Set(pst->pszPM);
}

// ---------------------------------------------------------------------------
// Formatting

void CMasqueDateHeure::_FormateDateForMaskEx(const wchar_t* pszMasque, const SYSTEMTIME& st, CTString* psSortie,
                                             int nFlags) const {
    std::wstring sMasque(pszMasque != nullptr ? pszMasque : L"");
    // The zone table respects case, so masks written in small letters are first brought to the
    // capital spellings it knows.
    if (nFlags & FMT_NORMALISE) {
        Remplace(sMasque, L"jjjj", L"JJJJ");
        // With a weekday name in a chosen letter case, replacing "jj" would spoil it: "jjj" would
        // become "JJj", which asks for capitals. The replacement is therefore made only when no
        // such zone exists.
        if (!bZonePresent(sMasque.c_str(), 6, 7) && !bZonePresent(sMasque.c_str(), 8, 10) &&
            !bZonePresent(sMasque.c_str(), 11, 12)) {
            Remplace(sMasque, L"jj", L"JJ");
            Remplace(sMasque, L"dd", L"DD");
        }
        Remplace(sMasque, L"mmmm", L"MMMM");
        if (!bZonePresent(sMasque.c_str(), 16, 17) && !bZonePresent(sMasque.c_str(), 18, 20) &&
            !bZonePresent(sMasque.c_str(), 21, 22)) {
            // In a mask with both date and time, "mm" means the minutes and must stay in small
            // letters.
            if (!bEstMasqueDateEtHeure()) Remplace(sMasque, L"mm", L"MM");
            Remplace(sMasque, L"mmm", L"MMM");
        }
        Remplace(sMasque, L"aaaa", L"AAAA");
        Remplace(sMasque, L"aa", L"AA");
        Remplace(sMasque, L"yyyy", L"YYYY");
        Remplace(sMasque, L"yy", L"YY");
    }
    const bool bSaisie = masque_detail::bSaisieEffective((nFlags & FMT_SAISIE) != 0);
    std::vector<STZone> tab;
    eParseMasque(sMasque.c_str(), bSaisie, &tab);
    bool bAMPM = false;
    for (const STZone& z : tab) bAMPM = bAMPM || z.eType == eZONE_AMPM;
    // An AM/PM zone anywhere in the mask switches the hours to twelve: 0 is written 12, 12 stays
    // 12, and 15 is written 3.
    auto nHeure12 = [&](unsigned h) -> unsigned { return !bAMPM ? h : (h == 0 ? 12 : (h > 12 ? h - 12 : h)); };
    // Keeps a two-digit zone at two characters; a longer number would shift everything after it in
    // the template.
    auto n99 = [](unsigned n) { return n > 99 ? 99u : n; };

    std::wstring s;
    for (size_t i = 0; i < tab.size(); ++i) {
        const STZone& z = tab[i];
        const int e = z.eType;
        if (e == eZONE_LITTERAL) {
            s += z.cLitteral;
            continue;
        }
        if (e == eZONE_INVISIBLE) continue;
        // Picks the field behind the zone first, so that a missing value is dealt with once,
        // whatever the type.
        uint16_t w = NON_DEFINI;
        switch (e) {
            case eZONE_J: case eZONE_JJ: w = st.wDay; break;
            case eZONE_L: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: w = st.wDayOfWeek; break;
            case eZONE_AA: case eZONE_AAAA: w = st.wYear; break;
            case eZONE_HH: case eZONE_H: case eZONE_AMPM: w = st.wHour; break;
            case eZONE_MINUTE: w = st.wMinute; break;
            case eZONE_SECONDE: w = st.wSecond; break;
            case eZONE_CC: case eZONE_CCC: w = st.wMilliseconds; break;
            default: w = st.wMonth; break;  // 13-22
        }
        if (w == NON_DEFINI) {
            // A weekday cannot be typed, so it leaves no underscores: without a full valid date it
            // disappears.
            if (e == eZONE_L || bEstNomJour(e)) continue;
            int n = z.nLargeurSaisie;
            // For display, a one-letter zone leaves a single underscore; in the template it keeps
            // its full width of 2.
            if (!bSaisie && (e == eZONE_J || e == eZONE_M || e == eZONE_H)) n = 1;
            if (bSaisie && bEstNomMois(e) && n == 0) continue;
            s.append(static_cast<size_t>(n), L'_');
            continue;
        }
        CTString sNom;
        switch (e) {
            case eZONE_J:
                // Day 5 is written "5" for display but "05" in input, where the positions of the
                // zones must not depend on the value.
                if (bSaisie) AjouteNombre(s, n99(w), 2);
                else AjouteNombre(s, w, 1);
                break;
            case eZONE_JJ: AjouteNombre(s, n99(w), 2); break;
            case eZONE_L:
                if (!bSaisie) Get1ereLettreJourSemaine(w, &sNom);
                s += sNom.pszGet();
                break;
            case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: {
                if (bSaisie) break;
                int nF = e <= 8 ? 1 : 0;
                if (e == 6 || e == 10) nF |= 4;
                if (e == 7 || e == 11) nF |= 8;
                if (e == 8 || e == 12) nF |= 0x10;
                JourEnLettre(w, nF, &sNom);
                s += sNom.pszGet();
                // Normalised text marks a shortened name with a full stop.
                if ((nFlags & FMT_NORMALISE) && e <= 8 && sNom.nTaille() > 0) s += L'.';
                break;
            }
            case eZONE_M:
                if (bSaisie) AjouteNombre(s, n99(w), 2);
                else AjouteNombre(s, w, 1);
                break;
            case eZONE_MM: AjouteNombre(s, n99(w), 2); break;
            // The century is dropped: 2005 gives "05".
            case eZONE_AA: AjouteNombre(s, w % 100u, 2); break;
            case eZONE_AAAA: AjouteNombre(s, w, 4); break;
            case eZONE_HH: AjouteNombre(s, n99(nHeure12(w)), 2); break;
            case eZONE_H:
                if (bSaisie) AjouteNombre(s, n99(nHeure12(w)), 2);
                else AjouteNombre(s, nHeure12(w), 1);
                break;
            case eZONE_MINUTE: case eZONE_SECONDE: AjouteNombre(s, n99(w), 2); break;
            // Milliseconds to hundredths, cut off and not rounded: 987 gives 98.
            case eZONE_CC: AjouteNombre(s, n99(w / 10u), 2); break;
            case eZONE_CCC: AjouteNombre(s, w, 3); break;
            case eZONE_AMPM: {
                CTString sAM, sPM;
                _GetTexteAMPM(&sAM, &sPM);
                // Noon belongs to PM and hour 0 to AM. The text comes from the language and may be
                // longer or shorter than the two places of the zone.
                s += (w >= 12 ? sPM : sAM).pszGet();
                break;
            }
            default:  // month names
                // Months are typed as numbers even when the mask shows a name. Width 0 means a
                // numeric month follows and will hold the digits.
                if (bSaisie) {
                    if (z.nLargeurSaisie > 0) AjouteNombre(s, n99(w), 2);
                    break;
                }
                int nF = e <= 18 ? 1 : 0;
                if (e <= 18 && (nFlags & FMT_MOIS_4_LETTRES)) nF |= 2;
                if (e == 16 || e == 20) nF |= 4;
                if (e == 17 || e == 21) nF |= 8;
                if (e == 18 || e == 22) nF |= 0x20;
                MoisEnLettre(w, nF, &sNom);
                s += sNom.pszGet();
                if ((nFlags & FMT_NORMALISE) && e >= 15 && e <= 17) {
                    CTString sComplet;
                    MoisEnLettre(w, 0, &sComplet);
                    // The full stop is added only if something was cut off: a name of three
                    // letters, such as "mai", is already complete.
                    if (sComplet.nTaille() > sNom.nTaille()) s += L'.';
                }
                break;
        }
    }
    psSortie->Set(s.c_str());
}

void CMasqueDateHeure::FormateDate(const SYSTEMTIME& st, CTString* psSortie, int nFlags) const {
    _FormateDateForMaskEx(pszGetMasqueDateSelonSaisie((nFlags & FMT_SAISIE) != 0), st, psSortie, nFlags);
}

void CMasqueDateHeure::_InitJourDelaSemaine(SYSTEMTIME* pst) const {
    // The weekday is cleared first, so an incomplete or invalid date leaves it without a value and
    // the weekday zones write nothing.
    pst->wDayOfWeek = NON_DEFINI;
    if (pst->wDay == NON_DEFINI || pst->wMonth == NON_DEFINI || pst->wYear == NON_DEFINI) return;
    int nNumero = 0;
    if (bJourGregorien(pst->wDay, pst->wMonth, pst->wYear, &nNumero)) {
        // Turns the day number into the SYSTEMTIME count, where 0 is Sunday: a number that leaves
        // 5 when divided by 7 gives (5 + 2) % 7 = 0.
        pst->wDayOfWeek = static_cast<uint16_t>((nNumero + 2) % 7);
    }
}

namespace {

// The fields that are set hold a real date and time: the date a valid
// Gregorian date, the hour 0 to 24, the minute and the second 0 to 60.
bool s_bChampsDateHeureValides(const SYSTEMTIME& st) {
    // A date that lacks a field is not checked at all, so callers that need a full date must test
    // for that themselves.
    if (st.wYear != NON_DEFINI && st.wMonth != NON_DEFINI && st.wDay != NON_DEFINI) {
        wchar_t sz[16];
        // Each field is 16 bits wide and so takes five digits at most: 15 characters and the
        // terminator just fill the buffer.
        std::swprintf(sz, 16, L"%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
        if (!bDateValide(sz)) return false;
    }
    if (st.wHour != NON_DEFINI && st.wHour > 24) return false;
    if (st.wMinute != NON_DEFINI && st.wMinute > 60) return false;
    if (st.wSecond != NON_DEFINI && st.wSecond > 60) return false;
    return true;
}

}  // namespace

bool CMasqueDateHeure::_bLitValeur(const wchar_t* pszValeur, bool bSaisie, SYSTEMTIME* pst) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    // Stored values are read with the storage format, whatever mask is shown. The input or display
    // mask is used only when that format is empty.
    const wchar_t* pszFormat = m_sFormatStockage.nTaille() > 0 ? m_sFormatStockage.pszGet()
                                                                : pszGetMasqueDateSelonSaisie(bSaisie);
    return _bTexteVersDateHeure(pszValeur, pszFormat, pst, 0);
}

bool CMasqueDateHeure::bFormateEx(const wchar_t* pszValeur, CTString* psSortie, int nFlags) const {
    if (pszValeur == nullptr || *pszValeur == 0) {
        // An empty value is not an error: it gives empty text and true, even with FMT_VALIDE.
        psSortie->Vide();
        return true;
    }
    SYSTEMTIME st;
    const bool bLu = _bLitValeur(pszValeur, false, &st);
    // Needed before formatting, because the weekday is computed here from the date. A time mask
    // leaves it without a value.
    if (m_nType == 1) _InitJourDelaSemaine(&st);
    if (nFlags & FMT_VALIDE) {
        // Without FMT_VALIDE, a value that was only partly read is still formatted, with
        // underscores for the missing fields, and the return value tells the caller about it.
        if (!bLu || !s_bChampsDateHeureValides(st)) {
            psSortie->Vide();
            return false;
        }
    }
    FormateDate(st, psSortie, nFlags & ~FMT_VALIDE);
    return bLu;
}

void CMasqueDateHeure::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode*) const {
    bFormateEx(pszValeur, psSortie, 0);
}

void CMasqueDateHeure::GetSaisieVide(CTString* psSortie) const {
    SYSTEMTIME st;
    RazSYSTEMTIME(&st);
    // Formatting a time with no field set leaves the underscores and the inner literals:
    // JJ/MM/AAAA gives "__/__/____". The length of this text is also the maximum length of the
    // input.
    FormateDate(st, psSortie, FMT_SAISIE);
}

int CMasqueDateHeure::nNbMaxCharEnSaisie() const {
    CTString s;
    GetSaisieVide(&s);
    return static_cast<int>(s.nTaille());
}

void CMasqueDateHeure::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    if (pszValeur == nullptr || *pszValeur == 0) {
        // Unlike formatting for display, an empty value gives the template, so that the user sees
        // the places to fill.
        GetSaisieVide(psSortie);
        return;
    }
    SYSTEMTIME st;
    // The result is not tested: fields that could not be read show as underscores to be typed
    // again.
    _bLitValeur(pszValeur, true, &st);
    if (m_nType == 1) _InitJourDelaSemaine(&st);
    FormateDate(st, psSortie, FMT_SAISIE);
}

void CMasqueDateHeure::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) { psSortie->Set(pszTexte); }

// ---------------------------------------------------------------------------
// Reading

bool CMasqueDateHeure::_bTexteVersDateHeure(const wchar_t* pszTexte, const wchar_t* pszMasque, SYSTEMTIME* pst,
                                            int nFlags) const {
    // Reset first because callers such as bFormateEx go on to use the fields even when this
    // returns false.
    RazSYSTEMTIME(pst);
    const std::wstring sTexte(pszTexte != nullptr ? pszTexte : L"");
    const bool bSaisie = masque_detail::bSaisieEffective((nFlags & LIT_SAISIE) != 0);
    std::vector<STZone> tab;
    eParseMasque(pszMasque, bSaisie, &tab);
    bool bAMPM = false;
    // Must be known before the loop, since the hour can stand on either side of the AM/PM zone in
    // the mask.
    for (const STZone& z : tab) bAMPM = bAMPM || z.eType == eZONE_AMPM;
    CTString sAM, sPM;
    _GetTexteAMPM(&sAM, &sPM);
    const std::wstring sAMt(sAM.pszGet()), sPMt(sPM.pszGet());
    const size_t nTexte = sTexte.size();
    size_t nPos = 0;
    bool bFinTexte = false;

    for (size_t i = 0; i < tab.size() && !bFinTexte; ++i) {
        const STZone& z = tab[i];
        const int e = z.eType;
        if (e == eZONE_INVISIBLE) continue;
        if (e == eZONE_LITTERAL) {
            if (nPos >= nTexte) {
                bFinTexte = true;
                break;
            }
            const bool bLettre = (z.cLitteral >= L'A' && z.cLitteral <= L'Z') ||
                                 (z.cLitteral >= L'a' && z.cLitteral <= L'z');
            // By default a literal skips one character of the text whatever it is, so "14-07"
            // reads under JJ/MM. LIT_LITTERAUX requires the same character, and LIT_STRICT does so
            // for letters alone.
            if (sTexte[nPos] != z.cLitteral && ((nFlags & LIT_LITTERAUX) || ((nFlags & LIT_STRICT) && bLettre))) {
                return false;
            }
            ++nPos;
            continue;
        }
        // Width of the zone in the text.
        size_t nLargeur = static_cast<size_t>(z.nLargeurSaisie);
        const bool bNom = bEstNomJour(e) || bEstNomMois(e) || e == eZONE_L;
        if (bSaisie && (bEstNomJour(e) || e == eZONE_L)) continue;
        // A name has no fixed width: it runs up to the next literal of the mask or the first
        // digit. Reading "14 juillet 2024" with JJ MMMM AAAA, the name starts at 3, stops at the
        // space at 10 and takes 7 characters.
        const bool bEtendu = (bNom && !bSaisie) || (bSaisie && e >= 15 && e <= 18);
        if (bEtendu) {
            const bool bLitteralSuit = i + 1 < tab.size() && tab[i + 1].eType == eZONE_LITTERAL;
            const wchar_t cSuivant = bLitteralSuit ? tab[i + 1].cLitteral : 0;
            size_t nFin = nPos + 1;
            while (nFin < nTexte && !(cSuivant != 0 && sTexte[nFin] == cSuivant) && !bEstChiffre(sTexte[nFin])) ++nFin;
            nLargeur = nFin > nTexte ? 0 : nFin - nPos;
            // At the end of the text the width must not be 0, or the zone would be skipped as
            // empty instead of being reported below as missing.
            if (nPos >= nTexte) nLargeur = 1;
        } else if (e == eZONE_AMPM && nPos < nTexte) {
            // The AM/PM text of the language may not be two characters long, so the text that
            // matches sets the width.
            if (!sAMt.empty() && sTexte.compare(nPos, sAMt.size(), sAMt) == 0) nLargeur = sAMt.size();
            else if (!sPMt.empty() && sTexte.compare(nPos, sPMt.size(), sPMt) == 0) nLargeur = sPMt.size();
        }
        if (nLargeur == 0) continue;
        if (nTexte - nPos < nLargeur || nPos >= nTexte) {
            // A one-digit zone may still read one character.
            if (!((e == eZONE_J || e == eZONE_M || e == eZONE_H) && nPos < nTexte && nTexte - nPos == 1 &&
                  nLargeur == 2)) {
                bFinTexte = true;
                break;
            }
        }
        // The one-letter zones accept a single digit: with J/M/AAAA, "5/12/2024" gives the day "5"
        // and leaves the slash to the literal. JJ, MM and HH do not shrink.
        if ((e == eZONE_J || e == eZONE_M || e == eZONE_H) && nLargeur == 2 &&
            (nPos + 1 >= nTexte || !bEstChiffre(sTexte[nPos + 1]))) {
            nLargeur = 1;
        }
        // J in front of a month name after a space reads all its digits.
        if (e == eZONE_J && i + 2 < tab.size() && tab[i + 1].eType == eZONE_LITTERAL &&
            tab[i + 1].cLitteral == L' ' && bEstNomMois(tab[i + 2].eType)) {
            size_t nFin = nPos;
            while (nFin < nTexte && bEstChiffre(sTexte[nFin]) && nFin - nPos < 5) ++nFin;
            if (nFin > nPos) nLargeur = nFin - nPos;
        }
        std::wstring sZone = sTexte.substr(nPos, nLargeur);
        nPos += nLargeur;
        // A year with only its first digit typed, "2___", becomes "20__" and reads as 20, as the
        // digits end at the underscore.
        if (e == eZONE_AAAA && sZone.size() >= 2 && bEstChiffre(sZone[0]) && sZone[1] == L'_') sZone[1] = L'0';
        // An underscore in first place means the zone was not filled in: its field keeps no value.
        if (sZone[0] == L'_') continue;
        // The weekday in the text is passed over and not compared with the date.
        if (bEstNomJour(e) || e == eZONE_L) continue;
        // The number the zone holds.
        unsigned nValeur = 0;
        bool bChiffres = false;
        // Stops at the first character that is not a digit, so a half-typed day "2_" reads as 2.
        for (wchar_t c : sZone) {
            if (!bEstChiffre(c)) break;
            nValeur = nValeur * 10 + static_cast<unsigned>(c - L'0');
            bChiffres = true;
        }
        if (bEstNomMois(e) && !bChiffres) {
            const int nF = e <= 18 ? 1 : 0;
            // From the strictest match to the loosest: the form of the mask, then four-letter
            // names kept whole, then any letter case, then the full name in any case. "JUILLET"
            // under MMM is found by the last try. Digits in a name zone do not come here and are
            // read as a month number.
            int m = _nGetNumMonthFromName(sZone.c_str(), nF);
            if (m < 0) m = _nGetNumMonthFromName(sZone.c_str(), nF | 2);
            if (m < 0) m = _nGetNumMonthFromName(sZone.c_str(), nF | 0x10);
            if (m < 0) m = _nGetNumMonthFromName(sZone.c_str(), 0x10);
            if (m < 0) return false;
            pst->wMonth = static_cast<uint16_t>(m);
            continue;
        }
        if (!bChiffres && e != eZONE_AMPM) {
            // A word where a number is expected: only the AM or PM text of a
            // mask with an AM/PM zone.
            if (!(bAMPM && (sZone == sAMt || sZone == sPMt))) return false;
            uint16_t& h = pst->wHour;
            // With HH:MM AM, "03 PM" has its PM where the minutes are expected, and the hour
            // becomes 3 + 12 = 15.
            if (sZone == sPMt) h = (h == NON_DEFINI || h == 12) ? 12 : static_cast<uint16_t>(h + 12);
            else if (h == 12) h = 0;
            continue;
        }
        switch (e) {
            case eZONE_J:
            case eZONE_JJ:
                pst->wDay = static_cast<uint16_t>(nValeur);
                break;
            case eZONE_M:
            case eZONE_MM:
            case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22:
                pst->wMonth = static_cast<uint16_t>(nValeur);
                break;
            case eZONE_AA:
                if (nFlags & LIT_PIVOT51) {
                    // Two-digit years split at 51: 50 gives 2050 and 51 gives 1951.
                    pst->wYear = static_cast<uint16_t>(nValeur < 51 ? 2000 + nValeur : 1900 + nValeur);
                } else {
                    pst->wYear = static_cast<uint16_t>(nValeur + static_cast<unsigned>(ms_nSiecle) * 100u);
                }
                // With JJ/MM/AA, the text "01/02/2024" would read as year 20 with "24" left over;
                // in strict mode such leftover text is refused.
                if ((nFlags & LIT_STRICT) && nPos != nTexte) return false;
                break;
            case eZONE_AAAA: pst->wYear = static_cast<uint16_t>(nValeur); break;
            case eZONE_HH:
            case eZONE_H:
                // With an AM/PM zone, hours 0 and 13 or more do not exist on a twelve-hour clock.
                if (bAMPM && (nFlags & LIT_HEURE_12) && (nValeur < 1 || nValeur > 12)) return false;
                // An hour already set here comes from a PM read before the digits, which stored
                // 12: "PM 03" gives 12 + 3 = 15.
                if (bAMPM && pst->wHour != NON_DEFINI) pst->wHour = static_cast<uint16_t>(pst->wHour + nValeur);
                else pst->wHour = static_cast<uint16_t>(nValeur);
                break;
            case eZONE_MINUTE: pst->wMinute = static_cast<uint16_t>(nValeur); break;
            case eZONE_SECONDE: pst->wSecond = static_cast<uint16_t>(nValeur); break;
            // Hundredths to milliseconds: 98 gives 980.
            case eZONE_CC: pst->wMilliseconds = static_cast<uint16_t>(nValeur * 10); break;
            case eZONE_CCC: pst->wMilliseconds = static_cast<uint16_t>(nValeur); break;
            case eZONE_AMPM: {
                if (sZone != sAMt && sZone != sPMt) return false;
                uint16_t& h = pst->wHour;
                // 3 PM gives 15, 12 PM stays 12 and 12 AM becomes 0. If PM comes before the hour,
                // 12 is stored for the hour zone to add to.
                if (sZone == sPMt) h = (h == NON_DEFINI || h == 12) ? 12 : static_cast<uint16_t>(h + 12);
                else if (h == 12) h = 0;
                break;
            }
            default: break;
        }
    }

    // The text ended before the mask. What was read is accepted if it holds a day or an hour:
    // "14/07" under JJ/MM/AAAA succeeds without a year. This path returns before the default
    // values below are filled in, except for the seconds.
    if (bFinTexte) {
        if (pst->wMinute != NON_DEFINI && pst->wSecond == NON_DEFINI) {
            if (pst->wHour != NON_DEFINI) {
                pst->wSecond = 0;
                return true;
            }
            return pst->wDay != NON_DEFINI;
        }
        return pst->wDay != NON_DEFINI || pst->wHour != NON_DEFINI;
    }

    if (bSaisie) {
        // A year typed as 24 becomes 2024, but only if the lowest allowed year is above 100;
        // otherwise a year below 100 may be meant as it stands.
        if (pst->wYear != NON_DEFINI && pst->wYear < 100 && m_nAnneeMin > 100) {
            pst->wYear = static_cast<uint16_t>(pst->wYear + ms_nSiecle * 100);
        }
    } else {
        // Zeros in a stored value mean that nothing was entered: "00000000" ends up with no day,
        // month or year. Year 0 is dropped only if the day and month are missing too.
        if (pst->wDay == 0) pst->wDay = NON_DEFINI;
        if (pst->wMonth == 0) pst->wMonth = NON_DEFINI;
        if (pst->wYear == 0 && pst->wDay == NON_DEFINI && pst->wMonth == NON_DEFINI) pst->wYear = NON_DEFINI;
    }
    if (pst->wDay != NON_DEFINI && pst->wYear == NON_DEFINI) {
        SYSTEMTIME stMaintenant{};
        // A date with a day but no year takes the current year, in UTC as GetSystemTime gives it.
        GetSystemTime(&stMaintenant);
        pst->wYear = stMaintenant.wYear;
    }
    // Once the hour is known, the smaller units default to zero. Without an hour, the milliseconds
    // alone are filled in, and only if minutes and seconds are both there.
    if (pst->wHour != NON_DEFINI) {
        if (pst->wMinute == NON_DEFINI) pst->wMinute = 0;
        if (pst->wSecond == NON_DEFINI) pst->wSecond = 0;
        if (pst->wMilliseconds == NON_DEFINI) pst->wMilliseconds = 0;
    } else if (pst->wMinute != NON_DEFINI && pst->wSecond != NON_DEFINI && pst->wMilliseconds == NON_DEFINI) {
        pst->wMilliseconds = 0;
    }
    return true;
}

// The way back from masked text to the stored value. The output is emptied at once and filled only
// at the end, so each early return leaves an empty result, which is how the caller learns of a
// failure. Bit 1 of the flags says that the text comes from the typing template.
void CMasqueDateHeure::DeformateDateHeure(const wchar_t* pszTexte, CTString* psSortie, int nFlags,
                                          const wchar_t* pszFormat) const {
    psSortie->Vide();
    const wchar_t* pszMasque = pszGetMasqueDateSelonSaisie((nFlags & 1) != 0);
    SYSTEMTIME st;
    // Text that cannot be read (a word for a number, a wrong AM/PM text)
    // stores nothing rather than the fields read before the fault.
    if (!_bTexteVersDateHeure(pszTexte, pszMasque, &st, ((nFlags & 1) ? LIT_SAISIE : 0) | LIT_HEURE_12)) return;
    std::vector<STZone> tab;
    eParseMasque(pszMasque, false, &tab);
    bool bJour = false;
    for (const STZone& z : tab) bJour = bJour || z.eType == eZONE_J || z.eType == eZONE_JJ || bEstNomJour(z.eType);
    // A mask without a day zone still has to give a full date: with MM/AAAA, "07/2024" is stored
    // as "20240701". If the mask has a day zone that was left blank, the day stays missing and
    // nothing is stored.
    if (!bJour && st.wDay == NON_DEFINI) st.wDay = 1;
    // A format passed in replaces the storage format for this call alone.
    const wchar_t* pszSortie = pszFormat != nullptr ? pszFormat : m_sFormatStockage.pszGet();
    const bool bDate = bEstMasqueDateEtHeure() || m_nType == 1;
    if (bDate) {
        // A date needs its three fields but can do without a time, which becomes midnight. A time
        // on its own needs both hour and minute.
        if (st.wYear == NON_DEFINI || st.wMonth == NON_DEFINI || st.wDay == NON_DEFINI) return;
        if (st.wHour == NON_DEFINI) st.wHour = 0;
        if (st.wMinute == NON_DEFINI) st.wMinute = 0;
    } else if (st.wHour == NON_DEFINI || st.wMinute == NON_DEFINI) {
        return;
    }
    if (st.wSecond == NON_DEFINI) st.wSecond = 0;
    if (st.wMilliseconds == NON_DEFINI) st.wMilliseconds = 0;
    // A value the mask would refuse is not stored ("20230899", "25:00").
    if (!s_bChampsDateHeureValides(st)) return;
    CTString s;
    // The storage format is written like any other mask, in display form.
    _FormateDateForMaskEx(pszSortie, st, &s, 0);
    std::wstring sRes(s.pszGet());
    const size_t nMax = bDate ? 32 : 9;
    if (sRes.size() > nMax) sRes.resize(nMax);
    psSortie->Set(sRes.c_str());
}

// ---------------------------------------------------------------------------
// Typing

bool CMasqueDateHeure::_bSelectionneZoneSuivante(const wchar_t* pszTexte, unsigned nPosition, unsigned* pnDebut,
                                                 unsigned* pnFin) const {
    std::vector<STZone> tab;
    eParseMasque(pszGetMasqueDateSelonSaisie(true), true, &tab);
    unsigned nPos = 0;
    for (const STZone& z : tab) {
        const unsigned n = static_cast<unsigned>(z.nLargeurSaisie);
        // Takes the first zone that can be typed in and starts at or after the position. In
        // "__/__/____", position 2 is the slash, so the month from 3 to 5 is selected. If no zone
        // is left, the caret goes to the end of the text and the result is false.
        if (n > 0 && z.eType != eZONE_LITTERAL && nPos >= nPosition) {
            // Within the holder's text, which may be shorter than the template.
            const unsigned nTexte = static_cast<unsigned>(std::wcslen(pszTexte));
            *pnDebut = nPos < nTexte ? nPos : nTexte;
            *pnFin = nPos + n < nTexte ? nPos + n : nTexte;
            return true;
        }
        nPos += n;
    }
    *pnDebut = *pnFin = static_cast<unsigned>(std::wcslen(pszTexte));
    return false;
}

// Puts one digit into a zone limited by two bounds. The bounds must be digit strings as long as
// the zone, because they are compared character by character. The result tells vbAccepteSaisie
// where to move the caret.
int CMasqueDateHeure::_eGereSaisieBorne(wchar_t c, int nDecalage, wchar_t* pszZone, int nLongueur,
                                        const wchar_t* pszMin, const wchar_t* pszMax) const {
    if (!bEstChiffre(c)) return eSAISIE_REFUSE;
    if (nDecalage == 0) {
        if (c >= pszMin[0] && c <= pszMax[0]) {
            pszZone[0] = c;
            for (int i = 1; i < nLongueur; ++i) pszZone[i] = L'_';
            return eSAISIE_AVANCE1;
        }
        if (nLongueur == 1) return eSAISIE_REFUSE;
        // The digit cannot come first, so the first digit of the lower bound is put before it: 7
        // typed in an hour up to 23 gives "07" and completes the zone. A longer zone goes on after
        // these two characters.
        pszZone[0] = pszMin[0];
        pszZone[1] = c;
        for (int i = 2; i < nLongueur; ++i) pszZone[i] = L'_';
        return nLongueur > 2 ? eSAISIE_AVANCE2 : eSAISIE_ZONE_COMPLETE;
    }
    wchar_t sz[5];
    // Places not typed yet count as 0, so a digit is refused only when no ending could fit: with a
    // maximum of 2050, "21" is compared as 2100 and refused, while "20" passes as 2000.
    for (int i = 0; i < nLongueur; ++i) sz[i] = i < nDecalage ? (bEstChiffre(pszZone[i]) ? pszZone[i] : L'0') : L'0';
    sz[nDecalage] = c;
    sz[nLongueur] = 0;
    if (std::wcscmp(sz, pszMax) > 0) return eSAISIE_REFUSE;
    for (int i = 0; i <= nDecalage; ++i) pszZone[i] = sz[i];
    // What followed the typed digit is cleared, so an old ending does not mix with the new
    // beginning.
    for (int i = nDecalage + 1; i < nLongueur; ++i) pszZone[i] = L'_';
    return nDecalage == nLongueur - 1 ? eSAISIE_ZONE_COMPLETE : eSAISIE_AVANCE1;
}

int CMasqueDateHeure::_eGereSaisieZone(const STInfoZone& st, wchar_t c, wchar_t* z) const {
    const int k = st.nDecalage;
    // A first place still blank counts as 0, so a 5 typed in second place gives 5.
    auto nDeux = [&](wchar_t c0, wchar_t c1) { return (bEstChiffre(c0) ? c0 - L'0' : 0) * 10 + (c1 - L'0'); };
    switch (st.eType) {
        case eZONE_J:
        case eZONE_JJ:
        case eZONE_M:
        case eZONE_MM:
        case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22: {
            if (!bEstChiffre(c)) return eSAISIE_REFUSE;
            const bool bJour = st.eType == eZONE_J || st.eType == eZONE_JJ;
            const int nMax = bJour ? 31 : 12;
            const wchar_t cMaxPremier = bJour ? L'3' : L'1';
            if (k >= 1) {
                const int n = nDeux(z[0], c);
                // Both digits are known here, so the number can be checked: "3" then "2" is
                // refused for a day, "1" then "3" for a month, and "00" for both.
                if (n < 1 || n > nMax) return eSAISIE_REFUSE;
                if (!bEstChiffre(z[0])) z[0] = L'0';
                z[1] = c;
                return eSAISIE_ZONE_COMPLETE;
            }
            // The digit may still begin a two-digit number (0-3 for a day, 0-1 for a month), so
            // the zone waits for the second one. A larger digit, such as 7, is complete at once as
            // "07".
            if (c <= cMaxPremier) {
                z[0] = c;
                z[1] = L'_';
                return eSAISIE_GARDE_DERNIER;
            }
            z[0] = L'0';
            z[1] = c;
            return eSAISIE_ZONE_COMPLETE;
        }
        case eZONE_AA:
        case eZONE_CC: return _eGereSaisieBorne(c, k, z, st.nLongueur, L"00", L"99");
        case eZONE_AAAA: {
            // Years outside 1000-2999 cannot use the shortcuts below, which supply a century of 19
            // or 20, so they go through the general bounds check. The bounds are padded to four
            // digits to match the zone.
            if (m_nAnneeMin < 1000 || m_nAnneeMax > 2999) {
                wchar_t szMin[8], szMax[8];
                std::swprintf(szMin, 8, L"%04d", m_nAnneeMin < 0 ? 0 : m_nAnneeMin % 10000);
                std::swprintf(szMax, 8, L"%04d", m_nAnneeMax < 0 ? 0 : (m_nAnneeMax > 9999 ? 9999 : m_nAnneeMax));
                return _eGereSaisieBorne(c, k, z, st.nLongueur, szMin, szMax);
            }
            if (!bEstChiffre(c)) return eSAISIE_REFUSE;
            if (k > 0) {
                z[k] = c;
                return k >= 3 ? eSAISIE_ZONE_COMPLETE : eSAISIE_AVANCE1;
            }
            const int d = c - L'0';
            if (d == 0) {
                // A leading 0 is taken as the start of 2000-2009: one more digit completes the
                // year.
                std::wmemcpy(z, L"200_", 4);
                return eSAISIE_GARDE_DERNIER;
            }
            if (d <= 2) {
                z[0] = c;
                z[1] = z[2] = z[3] = L'_';
                return eSAISIE_AVANCE1;
            }
            bool b20 = false;
            // A first digit of 3 or more is taken as a decade. 8 gives "198_". For 3 to 5 the
            // 2000s are chosen if the highest year lies beyond that decade: 3 gives "203_" when
            // the maximum is over 2039, otherwise "193_".
            if (d <= 5) b20 = m_nAnneeMax == 2999 || m_nAnneeMax > 2009 + d * 10;
            z[0] = b20 ? L'2' : L'1';
            z[1] = b20 ? L'0' : L'9';
            z[2] = c;
            z[3] = L'_';
            return eSAISIE_GARDE_DERNIER;
        }
        case eZONE_HH:
        case eZONE_H: {
            // The input mask decides the clock: 00 to 23 without an AM/PM zone, otherwise 1 to 12.
            if (!s_bZoneAMPMPresente(pszGetMasqueDateSelonSaisie(true))) {
                return _eGereSaisieBorne(c, k, z, st.nLongueur, L"00", L"23");
            }
            if (st.eType == eZONE_HH) return _eGereSaisieBorne(c, k, z, st.nLongueur, L"01", L"12");
            if (!bEstChiffre(c)) return eSAISIE_REFUSE;
            if (k >= 1) {
                const int n = nDeux(z[0], c);
                if (n < 1 || n > 12) return eSAISIE_REFUSE;
                if (!bEstChiffre(z[0])) z[0] = L'0';
                z[1] = c;
                return eSAISIE_ZONE_COMPLETE;
            }
            if (c <= L'1') {
                z[0] = c;
                z[1] = L'_';
                return eSAISIE_GARDE_DERNIER;
            }
            z[0] = L'0';
            z[1] = c;
            return eSAISIE_ZONE_COMPLETE;
        }
        case eZONE_MINUTE:
        case eZONE_SECONDE: return _eGereSaisieBorne(c, k, z, st.nLongueur, L"00", L"59");
        case eZONE_CCC: return _eGereSaisieBorne(c, k, z, st.nLongueur, L"000", L"999");
        default: return eSAISIE_REFUSE;
    }
}

bool CMasqueDateHeure::vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte,
                                       int* pbGere, CObjetAPCode*) {
    *pbGere = 1;
    std::wstring sTexte(psTexte->pszGet());
    const wchar_t c = static_cast<wchar_t>(*pnCaractere);
    // The new character goes in at the start of the selection. Its end matters only for telling
    // whether the whole text is selected.
    unsigned nDebut = *pnDebutSel, nFin = *pnFinSel;

    if (c == L':' || c == L'/' || c == L' ') {
        STInfoZone st{};
        // A separator leaves a partly typed zone for the next one. At the very start of a zone it
        // is refused: completing a zone already moves on, so typing "/" out of habit after "14"
        // does not skip the month.
        if (!_bGetInfoZoneFromPos(sTexte.c_str(), nDebut, &st) || st.eType == eZONE_LITTERAL || st.nDecalage == 0) {
            return false;
        }
        _bSelectionneZoneSuivante(sTexte.c_str(), st.nDebut + static_cast<unsigned>(st.nLongueur), pnDebutSel,
                                  pnFinSel);
        return true;
    }
    const bool bAP = (c == L'A' || c == L'a' || c == L'P' || c == L'p');
    if (!bEstChiffre(c) && !(bAP && s_bZoneAMPMPresente(m_sMasqueAffichage.pszGet()))) return false;

    if (nDebut == 0 && nFin >= sTexte.size() && !sTexte.empty()) {
        CTString sVide;
        GetSaisieVide(&sVide);
        // Typing over a full selection starts again from the blank template, provided it has the
        // length of the current text.
        if (static_cast<size_t>(sVide.nTaille()) == sTexte.size()) sTexte = sVide.pszGet();
    }
    STInfoZone st{};
    if (!_bGetInfoZoneFromPos(sTexte.c_str(), nDebut, &st)) return false;
    wchar_t szZone[8] = {};
    // A working copy of the zone, four characters and the terminator; _eGereSaisieZone changes it
    // while st keeps the position.
    std::wmemcpy(szZone, st.szZone, 5);
    int eRetour;
    if (st.eType == eZONE_AMPM) {
        CTString sAM, sPM;
        _GetTexteAMPM(&sAM, &sPM);
        std::wstring sC(1, c);
        sC = sMajuscule(sC);
        std::wstring sAMm = sMajuscule(sAM.pszGet()), sPMm = sMajuscule(sPM.pszGet());
        std::wstring sNouveau;
        // The typed letter is compared with the first letter of the language's own texts, whatever
        // its case. If both begin alike, AM is chosen.
        if (!sAMm.empty() && sAMm[0] == sC[0]) sNouveau = sAM.pszGet();
        else if (!sPMm.empty() && sPMm[0] == sC[0]) sNouveau = sPM.pszGet();
        else return false;
        sTexte = sTexte.substr(0, st.nDebut) + sNouveau +
                 (st.nDebut + st.nLongueur < sTexte.size() ? sTexte.substr(st.nDebut + st.nLongueur) : L"");
        psTexte->Set(sTexte.c_str());
        // Counts from the length of the text just inserted, which may differ from the width of the
        // zone it replaced.
        _bSelectionneZoneSuivante(sTexte.c_str(), st.nDebut + static_cast<unsigned>(sNouveau.size()), pnDebutSel,
                                  pnFinSel);
        return true;
    }
    eRetour = _eGereSaisieZone(st, c, szZone);
    if (eRetour == eSAISIE_REFUSE) return false;
    const size_t nFinZone = st.nDebut + static_cast<size_t>(st.nLongueur);
    sTexte = sTexte.substr(0, st.nDebut) + std::wstring(szZone, static_cast<size_t>(st.nLongueur)) +
             (nFinZone < sTexte.size() ? sTexte.substr(nFinZone) : L"");
    psTexte->Set(sTexte.c_str());
    switch (eRetour) {
        // The returned value itself is added to the caret position, so these two constants must
        // equal the number of characters to move.
        case eSAISIE_AVANCE1:
        case eSAISIE_AVANCE2:
            *pnDebutSel = *pnFinSel = nDebut + static_cast<unsigned>(eRetour);
            break;
        case eSAISIE_ZONE_COMPLETE:
            _bSelectionneZoneSuivante(sTexte.c_str(), static_cast<unsigned>(nFinZone), pnDebutSel, pnFinSel);
            break;
        // One digit is still missing: the last place of the zone is selected, so that the next key
        // fills it.
        default:
            *pnDebutSel = static_cast<unsigned>(nFinZone) - 1;
            *pnFinSel = static_cast<unsigned>(nFinZone);
            break;
    }
    // The text may be shorter than the template the positions come from, so the selection is
    // brought back inside it, start no later than end.
    const unsigned nTexte = static_cast<unsigned>(sTexte.size());
    if (*pnFinSel > nTexte) *pnFinSel = nTexte;
    if (*pnDebutSel > *pnFinSel) *pnDebutSel = *pnFinSel;
    return true;
}

// Deleting puts underscores in place of characters instead of removing them, so the text keeps its
// length and the zones keep their positions.
bool CMasqueDateHeure::bGestionSaisieDEL(int bRetourArriere, unsigned* pnDebutSel, unsigned* pnFinSel,
                                         CTString* psTexte) {
    std::wstring sTexte(psTexte->pszGet());
    unsigned nDebut = *pnDebutSel, nFin = *pnFinSel;
    if (nDebut > nFin) std::swap(nDebut, nFin);
    // True for a position inside the text that belongs to a zone; literals and places past the
    // template are left alone.
    auto bCaractereZone = [&](unsigned n) {
        const int e = eGetZoneAtPos(sTexte.c_str(), n);
        return e != eZONE_AUCUNE && e != eZONE_LITTERAL && n < sTexte.size();
    };
    if (nDebut == nFin) {
        if (bRetourArriere) {
            if (nDebut == 0) return false;
            // Backspace acts on the character before the caret, so from here on both keys work on
            // position nDebut.
            --nDebut;
        }
        if (bCaractereZone(nDebut)) {
            sTexte[nDebut] = L'_';
            psTexte->Set(sTexte.c_str());
            *pnDebutSel = *pnFinSel = nDebut;
            return true;
        }
        // On a separator, Delete is refused while Backspace steps over it without changing it: in
        // "14/07/2024", from caret 3 it moves to 2, and the next press blanks the 4.
        if (!bRetourArriere) return false;
        *pnDebutSel = *pnFinSel = nDebut;
        return true;
    }
    if (nDebut == 0 && nFin >= sTexte.size()) {
        // With everything selected, the blank template replaces the text and stays fully selected,
        // ready for typing.
        GetSaisieVide(psTexte);
        *pnDebutSel = 0;
        *pnFinSel = static_cast<unsigned>(psTexte->nTaille());
        return true;
    }
    for (unsigned n = nDebut; n < nFin && n < sTexte.size(); ++n) {
        // Separators inside the selection are kept.
        if (bCaractereZone(n)) sTexte[n] = L'_';
    }
    psTexte->Set(sTexte.c_str());
    *pnDebutSel = *pnFinSel = nDebut;
    return true;
}

void CMasqueDateHeure::GetSelZoneSurClic(const wchar_t* pszTexte, unsigned nPosition, unsigned* pnDebut,
                                         unsigned* pnFin) const {
    STInfoZone st{};
    // A click past the end of the template selects the whole text.
    if (!_bGetInfoZoneFromPos(pszTexte, nPosition, &st)) {
        *pnDebut = 0;
        *pnFin = static_cast<unsigned>(std::wcslen(pszTexte));
        return;
    }
    if (st.eType != eZONE_LITTERAL) {
        *pnDebut = st.nDebut;
        *pnFin = st.nDebut + static_cast<unsigned>(st.nLongueur);
        return;
    }
    // A click on a separator selects the zone that comes after it.
    _bSelectionneZoneSuivante(pszTexte, st.nDebut + 1, pnDebut, pnFin);
}
