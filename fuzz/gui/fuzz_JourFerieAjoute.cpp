// Fuzzes the language's JourFerieAjoute on arbitrary description texts, as
// an application hands them in (often read from a file of holidays). Input:
// a first byte (bit 0: 16-bit little-endian characters, else one byte a
// character), then the text. The text is cut at each CR LF; the pieces of
// 2 characters or of 4 to 8 are added in order until the first other piece,
// which raises 10417 and stops the reading. The table then lists exactly the
// pieces before it (each once), and JourFerie answers, without an error, as
// the table does for each piece taken as a date.
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/JourFerie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    // A NUL character ends the text the language function reads.
    sTexte = sTexte.substr(0, sTexte.find(L'\0'));
    static const bool s_bExe = OBJ_bCreeExe();
    VerifieFuzz(s_bExe);
    CTableauJourFeries* pclTable = gpclExe->pclGetTableauJourFeries();
    VerifieFuzz(pclTable != nullptr);
    static CComposanteOBJ s_clModule;
    s_clModule.RAZError();
    pclTable->SupprimeTout();

    // What the text should leave: the pieces before the first refused one.
    std::vector<std::wstring> tabPieces;
    bool bRefus = false;
    for (size_t nDebut = 0;;) {
        const size_t nFin = sTexte.find(L"\r\n", nDebut);
        const std::wstring s = sTexte.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        if (s.size() != 2 && (s.size() < 4 || s.size() > 8)) {
            bRefus = true;
            break;
        }
        tabPieces.push_back(s);
        if (nFin == std::wstring::npos) break;
        nDebut = nFin + 2;
    }
    s_clModule.JourFerieAjoute(sTexte.c_str());
    CXError* pclErreur = s_clModule.pclGetError();
    const unsigned nErreur = pclErreur && pclErreur->bEstErreur() ? pclErreur->nGetUserErrorCode() : 0;
    VerifieFuzz(nErreur == 0 || nErreur == 10417);
    VerifieFuzz(pclTable->bEstDefini());
    s_clModule.RAZError();

    {
        VerifieFuzz((nErreur == 10417) == bRefus);
        std::vector<std::wstring> tabAttendus;
        for (const std::wstring& s : tabPieces) {
            bool bDeja = false;
            for (const std::wstring& t : tabAttendus) bDeja = bDeja || t == s;
            if (!bDeja) tabAttendus.push_back(s);
        }
        VerifieFuzz(pclTable->nGetNbElement() == static_cast<int>(tabAttendus.size()));
        std::wstring sListe;
        for (size_t k = 0; k < tabAttendus.size(); ++k) sListe += (k ? L"\r\n" : L"") + tabAttendus[k];
        const CXYString<wchar_t> sRendu = s_clModule.JourFerieListe();
        VerifieFuzz(sListe == (sRendu.pszGet() ? sRendu.pszGet() : L""));
    }
    for (int k = 0; k < pclTable->nGetNbElement(); ++k) {
        const wchar_t* psz = pclTable->pGet(k)->pszGet();
        const int n = s_clModule.JourFerie(psz);
        VerifieFuzz(s_clModule.pclGetError() == nullptr || !s_clModule.pclGetError()->bEstErreur());
        VerifieFuzz(n == (std::wstring(psz).size() == 8 && pclTable->bEstJourFerie(psz) ? 1 : 0));
    }
    return 0;
}
