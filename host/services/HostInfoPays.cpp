/*
 * Looks a country text up in a fixed table, trying both codes and then the names of each row, and
 * keeps the two-letter code of the matching row in the service object, whose buffer the caller
 * reads. Release frees nothing: it adds to a process-wide count, as Compte does to another.
 */
#include "host/services/HostInfoPays.h"

#include <atomic>
#include <cwchar>

namespace kvhost {
namespace info_pays {

struct SPays {
    const wchar_t* pszIso;
    const wchar_t* pszIso3;
    const wchar_t* apszNoms[3];
};

const SPays kPays[] = {
    {L"FR", L"FRA", {L"France", nullptr, nullptr}},
    {L"BE", L"BEL", {L"Belgique", L"Belgium", nullptr}},
    {L"DE", L"DEU", {L"Allemagne", L"Germany", nullptr}},
    {L"ES", L"ESP", {L"Espagne", L"Spain", nullptr}},
    {L"IT", L"ITA", {L"Italie", L"Italy", nullptr}},
    {L"CH", L"CHE", {L"Suisse", L"Switzerland", nullptr}},
    {L"GB", L"GBR", {L"Royaume-Uni", L"United Kingdom", nullptr}},
    {L"US", L"USA", {L"\u00c9tats-Unis", L"Etats-Unis", L"United States"}},
    {L"CA", L"CAN", {L"Canada", nullptr, nullptr}},
};

// Only A to Z are folded, so "états-unis" finds no row while "etats-unis" does, by the unaccented
// name.
wchar_t cMinuscule(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool bEgaux(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (cMinuscule(*a) != cMinuscule(*b)) return false;
    // The loop stops at the end of the shorter text, so this holds only when both ended: "FR"
    // against "FRA" leaves a terminator against 'A' and fails.
    return *a == *b;
}

std::atomic<int> g_nReleases{0};
std::atomic<int> g_nDonnes{0};

}  // namespace info_pays

const wchar_t* CHostInfoPays::pszPaysVersCodeIso(const wchar_t* pszPays) {
    if (!pszPays || !*pszPays) return nullptr;
    for (const info_pays::SPays& p : info_pays::kPays) {
        bool b = info_pays::bEgaux(pszPays, p.pszIso) || info_pays::bEgaux(pszPays, p.pszIso3);
        for (const wchar_t* psz : p.apszNoms) b = b || (psz && info_pays::bEgaux(pszPays, psz));
        if (b) {
            // The next match overwrites this text, so a caller that needs the code longer must
            // copy it.
            m_sDernier = p.pszIso;
            return m_sDernier.c_str();
        }
    }
    return nullptr;
}

// The stand-in has no country type: no object is a country.
const wchar_t* CHostInfoPays::pszObjetPaysVersCodeIso(IObjetComposante*) { return nullptr; }

void CHostInfoPays::Release() { ++info_pays::g_nReleases; }
int CHostInfoPays::nGetReleases() const { return info_pays::g_nReleases.load(); }
int CHostInfoPays::nGetDonnes() const { return info_pays::g_nDonnes.load(); }
void CHostInfoPays::Compte() { ++info_pays::g_nDonnes; }

CHostInfoPays& InfoPaysHote() {
    static CHostInfoPays s;
    return s;
}

}  // namespace kvhost
