// Fuzzes the readers of date, time and duration texts: the first byte picks
// the reader, the rest is the text (bytes for the 8-bit readers, UTF-16LE
// code units for the wide ones, so that fullwidth digits and letters are
// reached). Each reader must stay inside its text; the words reader must
// hand back an end inside the text, and a duration read from words must
// write back through the stored form and read again unchanged.
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dates/XTime.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/KLBIN.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const uint8_t nChoix = pbyDonnees[0];
    const uint8_t* p = pbyDonnees + 1;
    const size_t n = nTaille - 1;
    // An exact-size heap copy, so that a read past the end is seen.
    char* psz = new char[n + 1];
    std::memcpy(psz, p, n);
    psz[n] = 0;
    const std::wstring w = sFuzzLarge(p, n);
    CDateTimeBase dt{};
    CDureeBase d{0};
    CXTime x;
    switch (nChoix % 8) {
        case 0:
            dt.FromString(psz);
            break;
        case 1: {
            CKLBIN bin(p, static_cast<int>(n));
            dt.nDepuisBinaireValide(&bin, 0);
            dt.DepuisBinaire(&bin, 0);
            break;
        }
        case 2:
            dt.__bSetPartieHeureValide(psz);
            break;
        case 3:
            d.nDepuisChaine(w.c_str());
            d.nDepuisChaineCentieme(w.c_str());
            break;
        case 4: {
            const wchar_t* pszFin = nullptr;
            const int nCode = d.nDepuisChaineNaturelle(w.c_str(), &pszFin);
            if (pszFin < w.c_str() || pszFin > w.c_str() + w.size()) abort();
            if (nCode == 0) {
                wchar_t sz[48];
                if (d.__nVersChaine(sz, CDureeBase::ms_cpszFormatAffichage, 48) < 0) abort();
                CDureeBase relu{0};
                if (relu.nDepuisChaine(sz) != 0 || relu.m_llDuree != d.m_llDuree) abort();
            } else if (nCode != -1 && nCode != 112) {
                abort();
            }
            break;
        }
        case 5: {
            // Text, a 0 code unit, then the mask.
            const size_t nCoupe = w.size() + 1;
            const std::wstring sMasque = nCoupe * 2 < n ? sFuzzLarge(p + nCoupe * 2, n - nCoupe * 2) : std::wstring();
            nChaineVersDuree(&d, w.c_str(), sMasque.c_str());
            break;
        }
        case 6:
            x.bSetKLDateTime(psz);
            x.bSetKLDateTime(w.c_str());
            x.bSetKLDate(w.c_str());
            x.bSetKLTime(w.c_str());
            break;
        default:
            x.bSetKLTimeMin(w.c_str());
            x.bSetKLTimeMax(w.c_str());
            x.bSetKLDateTimeMin(w.c_str());
            x.bSetKLDateTimeMax(w.c_str());
            CXTime::nGetDayInMonth(w.c_str());
            break;
    }
    delete[] psz;
    return 0;
}
