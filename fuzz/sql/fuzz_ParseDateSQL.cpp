// Fuzzes TO_DATE's text parser: the format runs to the first zero byte, the
// text is the rest, each byte one character. A date read has a month of 1
// to 12, a day of 1 to 31 and a time of day within one day; a failed parse
// leaves the value as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "sql/fonctions/FonctionDate.h"
#include "fuzz/FuzzServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 512) return 0;
    const uint8_t* pZero = static_cast<const uint8_t*>(std::memchr(pbyDonnees, 0, nTaille));
    const size_t nFormat = pZero ? static_cast<size_t>(pZero - pbyDonnees) : nTaille;
    std::wstring sFormat, sTexte;
    for (size_t i = 0; i < nFormat; ++i) sFormat += static_cast<wchar_t>(pbyDonnees[i]);
    for (size_t i = nFormat + 1; i < nTaille; ++i)
        if (pbyDonnees[i]) sTexte += static_cast<wchar_t>(pbyDonnees[i]);
    CDateTime dt;
    dt.m_dwDate = 0x12345678;
    dt.m_dwHeure = 77;
    bool bDate = false, bHeure = false;
    if (CFonctionDate::bParseDate(sFormat.c_str(), sTexte.c_str(), dt, &bDate, &bHeure)) {
        if (dt.nGetMois() < 1 || dt.nGetMois() > 12 || dt.nGetJour() < 1 || dt.nGetJour() > 31) abort();
        if (dt.m_dwHeure >= CDateTimeBase::MS_PAR_JOUR) abort();
    } else if (dt.m_dwDate != 0x12345678 || dt.m_dwHeure != 77) {
        abort();
    }
    return 0;
}
