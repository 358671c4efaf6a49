// Fuzzes the saved collapse state of a table's breaks ("EtatRupture", kept
// with the user's values and applied again at the window's opening) on a
// table of three columns and ten rows with two break levels (C0 outer, C1
// inner). Input: a first byte (bit 0: the text as 16-bit little-endian
// characters, else one byte a character; bit 1: one break level only),
// then the text. The text never raises; only rows at which a break starts
// become first rows of collapsed groups; every run of collapsed rows starts
// on a row marked first and ends on a row marked last; and the state written back, applied
// again on the expanded table, collapses the same rows and writes back the
// same text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "base/strings/Tstring.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"

namespace {

const wchar_t* const gtabLignes[] = {L"a\tp\t1", L"a\tp\t2", L"a\tq\t3", L"b\tq\t4", L"b\tq\t5",
                                     L"b\tr\t6", L"B\tr\t7", L"c\t\t8",   L"c\t\t9",   L"c;d\tx;y\t10"};

// A table of a running window (not the editor) with break levels.
class CTableFuzz : public CChampTable {
public:
    bool bModeEdition() override { return false; }
    void AjouteRupture(int nCol) {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        pcl->SetNumColOuAttRuptureEffectif(nCol);
        m_tabRupture.push_back(pcl);
    }
};

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

std::vector<uint32_t> tabFlags(CChampTable& cl) {
    std::vector<uint32_t> tab;
    for (long l = 0; l < cl.nListeOccurrence(); ++l) tab.push_back(cl._dwGetLigneFlags(l) & 0x3400u);
    return tab;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    auto* pcl = new CTableFuzz();
    VerifieFuzz(pcl->hResInit() >= 0);
    pcl->SetSaisieAuto(false);
    for (const wchar_t* psz : {L"C0", L"C1", L"C2"}) VerifieFuzz(pcl->ColonneAjoute(psz, 2) != nullptr);
    for (const wchar_t* psz : gtabLignes) pcl->xnTableAjoute_55(psz, 0x80);
    pcl->AjouteRupture(0);
    if (!(pbyDonnees[0] & 2)) pcl->AjouteRupture(1);

    pcl->_nRestaureEtatDepuisTexte(sTexte.c_str());
    const std::vector<uint32_t> tab = tabFlags(*pcl);
    const long nNb = pcl->nListeOccurrence();
    VerifieFuzz(static_cast<long>(tab.size()) == nNb);
    // A run of collapsed rows starts on a first row (where a break starts)
    // and ends on a last row; the marks only go with the collapsed flag.
    for (long l = 0; l < nNb; ++l) {
        const uint32_t dw = tab[static_cast<size_t>(l)];
        VerifieFuzz(((dw & 0x3000u) == 0) || (dw & 0x400u));
        if (dw & 0x1000u) VerifieFuzz(pcl->bHautDeRuptureDeclanche(l));
        if (!(dw & 0x400u)) continue;
        const bool bPrecedente = l > 0 && (tab[static_cast<size_t>(l - 1)] & 0x400u);
        const bool bSuivante = l + 1 < nNb && (tab[static_cast<size_t>(l + 1)] & 0x400u);
        if (!bPrecedente) VerifieFuzz((dw & 0x1000u) != 0);
        if (!bSuivante) VerifieFuzz((dw & 0x2000u) != 0);
    }
    // The state written back applies again to the same collapsed rows.
    CTString sEtat;
    pcl->_GetEtatEnrouleDerouleRupture(sEtat);
    const std::wstring s1 = sEtat.pszGet() ? sEtat.pszGet() : L"";
    pcl->vDerouleTout();
    for (uint32_t dw : tabFlags(*pcl)) VerifieFuzz(dw == 0);
    pcl->_nRestaureEtatDepuisTexte(s1.c_str());
    const std::vector<uint32_t> tabEncore = tabFlags(*pcl);
    for (size_t i = 0; i < tab.size(); ++i) VerifieFuzz((tab[i] & 0x400u) == (tabEncore[i] & 0x400u));
    pcl->_GetEtatEnrouleDerouleRupture(sEtat);
    VerifieFuzz(s1 == (sEtat.pszGet() ? sEtat.pszGet() : L""));
    Lache(pcl);
    return 0;
}
