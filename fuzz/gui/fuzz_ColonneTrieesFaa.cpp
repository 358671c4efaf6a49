// Fuzzes the table's sort as a list of column names ("ColonneTrieesFaa",
// saved with the user's values and applied again at the window's opening)
// on a table of four columns (C0, C1, NOM, VILLE) and nine rows. Input: a
// first byte (bit 0: the text as 16-bit little-endian characters, else one
// byte a character), then the text. A refused list leaves the rows and the
// reported sort as they were; an accepted one reports at most 16 columns,
// only permutes the rows, leaves them in the reported order, and the
// reported list applied again is accepted and reported the same.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/Tstring.h"
#include "gui/table/ChampTable.h"

namespace {

const wchar_t* const gtabColonnes[] = {L"C0", L"C1", L"NOM", L"VILLE"};
const wchar_t* const gtabLignes[] = {
    L"b\t2\tDupont\tLyon", L"a\t10\tdupont\tLille", L"B\t2\t\tLyon",  L"a\t1\tMartin\t",      L"\t\t\t",
    L"b\t2\tDupont\tLyon", L"\x1bTRa\t3\tZo\tNice",    L"\u00e9\t-1\tMartin\tParis", L"A\t02\tmartin\tlyon"};

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

std::wstring sListe(CChampTable& cl) {
    CTString s;
    cl.GetListeColonneTriee(&s);
    return s.pszGet() ? s.pszGet() : L"";
}

std::vector<std::wstring> tabLignes(CChampTable& cl) {
    std::vector<std::wstring> tab;
    for (long i = 0; i < cl.nListeOccurrence(); ++i) {
        std::wstring s;
        for (int c = 0; c < 4; ++c) {
            const CAny* p = cl.pclGetCellValueConst(c, i, true);
            const wchar_t* psz = nullptr;
            if (p) p->nGetPCWSTR(&psz);
            if (c) s += L'\t';
            s += psz ? psz : L"";
        }
        tab.push_back(s);
    }
    return tab;
}

// The reported list's (column, ascending) pairs, by the columns' names.
std::vector<std::pair<int, bool>> tabCriteres(CChampTable& cl, const std::wstring& sListe) {
    std::vector<std::pair<int, bool>> tab;
    size_t nDebut = 0;
    while (nDebut <= sListe.size() && !sListe.empty()) {
        size_t nFin = sListe.find(L'\t', nDebut);
        if (nFin == std::wstring::npos) nFin = sListe.size();
        std::wstring sNom = sListe.substr(nDebut, nFin - nDebut);
        const bool bCroissant = sNom.empty() || sNom[0] != L'-';
        if (!bCroissant) sNom.erase(0, 1);
        int nCol = -1;
        for (int c = 0; c < 4; ++c)
            if (sNom == gtabColonnes[c]) nCol = c;
        VerifieFuzz(nCol >= 0);
        tab.emplace_back(nCol, bCroissant);
        nDebut = nFin + 1;
    }
    return tab;
}

void VerifieOrdre(CChampTable& cl, const std::vector<std::pair<int, bool>>& tabCrit) {
    for (long i = 0; i + 1 < cl.nListeOccurrence(); ++i) {
        for (const auto& [nCol, bCroissant] : tabCrit) {
            int n = cl.vnCompareLigne(i, i + 1, nCol);
            if (!bCroissant) n = -n;
            VerifieFuzz(n <= 0);
            if (n < 0) break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    auto* pcl = new CChampTable();
    VerifieFuzz(pcl->hResInit() >= 0);
    pcl->SetSaisieAuto(false);
    pcl->SetModeCompat55((pbyDonnees[0] & 2) != 0);
    for (const wchar_t* psz : gtabColonnes) VerifieFuzz(pcl->ColonneAjoute(psz, 2) != nullptr);
    for (const wchar_t* psz : gtabLignes) pcl->xnTableAjoute_55(psz, 0x80);
    const std::vector<std::wstring> tabAvant = tabLignes(*pcl);
    const std::wstring sListeAvant = sListe(*pcl);

    if (!pcl->bTableTrieSelonListeCol(sTexte.c_str())) {
        VerifieFuzz(tabLignes(*pcl) == tabAvant);
        VerifieFuzz(sListe(*pcl) == sListeAvant);
        Lache(pcl);
        return 0;
    }
    const std::wstring sRapport = sListe(*pcl);
    const auto tabCrit = tabCriteres(*pcl, sRapport);
    VerifieFuzz(tabCrit.size() <= 16);
    VerifieFuzz(sTexte.empty() == tabCrit.empty());
    std::vector<std::wstring> tabApres = tabLignes(*pcl);
    std::vector<std::wstring> tabTriesAvant = tabAvant;
    std::sort(tabApres.begin(), tabApres.end());
    std::sort(tabTriesAvant.begin(), tabTriesAvant.end());
    VerifieFuzz(tabApres == tabTriesAvant);
    VerifieOrdre(*pcl, tabCrit);
    // The reported list, applied again, is the same sort.
    VerifieFuzz(pcl->bTableTrieSelonListeCol(sRapport.c_str()));
    VerifieFuzz(sListe(*pcl) == sRapport);
    VerifieOrdre(*pcl, tabCrit);
    Lache(pcl);
    return 0;
}
