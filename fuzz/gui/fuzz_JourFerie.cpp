// Fuzzes the public holiday rules on arbitrary texts. The input is read as
// 8-bit characters: up to the first NUL byte, the rules, split at CR LF as
// the holiday functions split them; after it, date texts separated by
// NUL bytes, each asked of the table and of every rule; the first two
// bytes also give a year for Easter. Any text may be a rule or a date: a
// rule never holds more than 8 characters, the list gives back the rules
// added (each once, in order), an entry that is the date itself matches,
// a day-and-month rule matches exactly the dates of its month and day, and
// Easter is a March or April Sunday of the year or nothing.
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "base/strings/Tstring.h"
#include "gui/controles/DateCalendrier.h"
#include "gui/controles/JourFerie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille > 4096) return 0;
    size_t i = 0;
    std::wstring sRegles;
    for (; i < nTaille && pData[i] != 0; ++i) sRegles += static_cast<wchar_t>(pData[i]);
    std::vector<std::wstring> dates;
    std::wstring sCourant;
    for (++i; i < nTaille; ++i) {
        if (pData[i] == 0) {
            dates.push_back(sCourant);
            sCourant.clear();
        } else {
            sCourant += static_cast<wchar_t>(pData[i]);
        }
    }
    dates.push_back(sCourant);

    CTableauJourFeries t;
    std::vector<std::wstring> attendus;
    size_t nDebut = 0;
    while (true) {
        const size_t nFin = sRegles.find(L"\r\n", nDebut);
        const std::wstring sPiece = sRegles.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        t.AjouteJourFerie(sPiece.c_str());
        if (sPiece.size() <= CJourFerie::TAILLE_REGLE) {
            bool bDeja = false;
            for (const std::wstring& s : attendus) bDeja = bDeja || s == sPiece;
            if (!bDeja) attendus.push_back(sPiece);
        }
        if (nFin == std::wstring::npos) break;
        nDebut = nFin + 2;
    }
    VerifieFuzz(t.bEstDefini());
    VerifieFuzz(t.nGetNbElement() == static_cast<int>(attendus.size()));
    std::wstring sListe;
    for (size_t k = 0; k < attendus.size(); ++k) {
        if (k) sListe += L"\r\n";
        sListe += attendus[k];
    }
    CTString s;
    t.GetListeJourFerie(s);
    VerifieFuzz(sListe == s.pszGet());

    for (const std::wstring& sDate : dates) {
        const bool bFerie = t.bEstJourFerie(sDate.c_str());
        bool bUnMatch = false;
        for (int k = 0; k < t.nGetNbElement(); ++k) {
            const CJourFerie& r = *t.pGet(k);
            VerifieFuzz(std::wcslen(r.pszGet()) <= CJourFerie::TAILLE_REGLE);
            const bool b = r.bMatch(sDate.c_str());
            bUnMatch = bUnMatch || b;
            if (!sDate.empty() && sDate == r.pszGet()) VerifieFuzz(b);
            const bool bValide = CDateCalendrier::s_bDateValide(sDate.c_str());
            if (std::wcslen(r.pszGet()) == 4 && bValide) VerifieFuzz(b == (sDate.compare(4, 4, r.pszGet()) == 0));
            if (b && !bValide) VerifieFuzz(sDate == r.pszGet());
        }
        if (sDate.size() <= CJourFerie::TAILLE_REGLE) VerifieFuzz(bFerie == bUnMatch);
        else VerifieFuzz(!bFerie);
    }

    if (nTaille >= 2) {
        const int nAnnee = (pData[0] | pData[1] << 8) % 12000;
        wchar_t sz[CDateCalendrier::TAILLE_BUFFER];
        GetPaques(nAnnee, sz);
        if (nAnnee < 1583 || nAnnee > 9999) {
            VerifieFuzz(sz[0] == 0);
        } else {
            const CDateCalendrier d(sz);
            VerifieFuzz(d.bEstValide() && d.nGetAnnee() == nAnnee && d.nGetJourDeLaSemaine() == 0);
            VerifieFuzz(d.nGetMois() == 3 || d.nGetMois() == 4);
        }
    }
    return 0;
}
