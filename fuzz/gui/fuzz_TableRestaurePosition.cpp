// Fuzzes the language's TableRestaurePositionEtSelection on a table of three
// columns, three rows high: the saved text comes back from the application, often from the
// persisted user values. Input: a first byte (bit 0: the text as 16-bit
// little-endian characters, else one byte a character; bits 1 to 3: the
// table's row count, 0 to 7; bit 4: selection by cell; bit 5: one row
// selected at a time), then the text. A text the parser refuses raises
// 10420 and leaves the scroll position and the selection as they were; an
// accepted one selects only rows and cells the table has: the saved rows it
// has (the first alone with single selection) and the saved cells within
// its rows and columns.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/table/SauvePositionEtSelection.h"

namespace {

constexpr int kCOLONNES = 3;

// A table that selects several rows outside a window (it is not in the
// editor) and keeps the cells it is given.
class CTableFuzz : public CChampTable {
public:
    bool bModeEdition() override { return false; }
    void vCelluleSelectPlus(int64_t nLigne, int nCol) override { _CelluleAjouteSelection(nLigne, nCol); }
};

void Lache(CChampTable* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

struct CEtat {
    int64_t nPremierVisible;
    std::vector<int64_t> tabLignes;
    std::set<std::pair<int64_t, int32_t>> setCellules;
    bool operator==(const CEtat&) const = default;
};

CEtat Etat(CChampTable& cl) {
    CEtat e{cl.nGetPosPremierVisible(), cl.tabGetSelection(), {}};
    int64_t nLigne = 0;
    int32_t nCol = 0;
    for (size_t i = 0; cl.bGetCelluleSelectFromIndice(i, &nLigne, &nCol); ++i) e.setCellules.insert({nLigne, nCol});
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (!bTailleFuzz(nTaille)) return 0;
    const std::wstring sTexte = sFuzzTexteSelonPremierOctet(pbyDonnees, nTaille);
    const int nLignes = (pbyDonnees[0] >> 1) & 7;
    const bool bParCellule = (pbyDonnees[0] & 0x10) != 0;
    const bool bMulti = (pbyDonnees[0] & 0x20) == 0;
    CComposanteOBJ::s_pclGetApplicationQT();
    static CComposanteOBJ s_clModule;
    s_clModule.RAZError();

    auto* pcl = new CTableFuzz();
    VerifieFuzz(pcl->hResInit() >= 0);
    pcl->SetSaisieAuto(false);
    for (const wchar_t* psz : {L"C0", L"C1", L"C2"}) VerifieFuzz(pcl->ColonneAjoute(psz, 2) != nullptr);
    // A client three rows high: the saved first row and pixel position
    // scroll the table.
    pcl->SetDimention_NoWindowCall(200, 60);
    pcl->SetDimentionInt_NoWindowCall(200, 60);
    for (int i = 0; i < nLignes; ++i) pcl->xnTableAjoute_55(L"a\tb\tc", 0x80);
    pcl->_InitLayout();
    pcl->_InitScrollView();
    pcl->TraiteOnSize(pcl->nGetLargeur(), pcl->nGetHauteur());
    pcl->SetActionPossible(bMulti ? 2 : 0);
    pcl->SetSelectionParCellule(bParCellule);
    if (nLignes > 1) {
        pcl->ListeSelectNL(1);
        if (bParCellule) pcl->vCelluleSelectPlus(1, 2);
    }
    const CEtat stAvant = Etat(*pcl);

    s_clModule.TableRestaurePositionEtSelection(pcl, sTexte.c_str());
    CXError* pclErreur = s_clModule.pclGetError();
    const bool bErreur = pclErreur && pclErreur->bEstErreur();
    const CEtat stApres = Etat(*pcl);

    CSauvePositionEtSelection clLu;
    const bool bLisible = clLu.bDepuisChaine(sTexte.c_str());
    if (sTexte.empty() || nLignes == 0) {
        // Nothing to restore: nothing changes and nothing is refused.
        VerifieFuzz(!bErreur);
        VerifieFuzz(stApres == stAvant);
    } else if (!bLisible) {
        VerifieFuzz(bErreur && pclErreur->nGetUserErrorCode() == 10420);
        VerifieFuzz(stApres == stAvant);
    } else {
        VerifieFuzz(!bErreur);
        VerifieFuzz(stApres.nPremierVisible >= 0 && stApres.nPremierVisible < nLignes);
        // The saved rows the table has, in their order.
        std::vector<int64_t> tabAttendues;
        for (int64_t n : clLu.tabGetLignes())
            if (n < nLignes) tabAttendues.push_back(n);
        std::vector<int64_t> tabSelection = stApres.tabLignes;
        if (bMulti) {
            std::sort(tabAttendues.begin(), tabAttendues.end());
            tabAttendues.erase(std::unique(tabAttendues.begin(), tabAttendues.end()), tabAttendues.end());
            std::sort(tabSelection.begin(), tabSelection.end());
            VerifieFuzz(tabSelection == tabAttendues);
        } else {
            const bool bPremiere = !clLu.tabGetLignes().empty() && clLu.tabGetLignes().front() < nLignes;
            VerifieFuzz(tabSelection.size() == (bPremiere ? 1u : 0u));
            if (bPremiere) VerifieFuzz(tabSelection[0] == clLu.tabGetLignes().front());
        }
        for (const auto& [nLigne, nCol] : stApres.setCellules)
            VerifieFuzz(nLigne >= 0 && nLigne < nLignes && nCol >= 0 && nCol < kCOLONNES);
        if (bParCellule && !clLu.tabGetCellules().empty()) {
            std::set<std::pair<int64_t, int32_t>> setAttendues;
            for (const auto& st : clLu.tabGetCellules())
                if (st.nLigne < nLignes && st.nCol < kCOLONNES) setAttendues.insert({st.nLigne, st.nCol});
            VerifieFuzz(stApres.setCellules == setAttendues);
        }
    }
    s_clModule.RAZError();
    Lache(pcl);
    return 0;
}
