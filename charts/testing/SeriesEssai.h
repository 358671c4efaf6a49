// What the series tests share: the slot bound lowered for one test (put back
// when the object goes), and a language whose only setting is a date mask,
// so that categories keep dates, and a series' values read back.
#pragma once

#include <cstdint>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "charts/model/BornesGraphe.h"
#include "charts/series/Serie.h"

namespace kvgrf_essai {

struct CBorneSlotsEssai {
    explicit CBorneSlotsEssai(int64_t n) { kvgrf::SetBorneSlotsPourTest(n); }
    ~CBorneSlotsEssai() { kvgrf::SetBorneSlotsPourTest(0); }
    CBorneSlotsEssai(const CBorneSlotsEssai&) = delete;
    CBorneSlotsEssai& operator=(const CBorneSlotsEssai&) = delete;
};

class CLangueDateEssai final : public IInfoLangue {
public:
    int AddRef() override { return 1; }
    int nRelease() override { return 1; }
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return &m_stDate; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }

private:
    STInfoLangueDate m_stDate{0, L"JJ/MM/AAAA", nullptr, nullptr};
};

// The values of categories 1 to the series' last, -999 for an empty one.
inline std::vector<double> ValeursSerie(CSerieValeurs* ps) {
    std::vector<double> v;
    for (int c = 1; c <= ps->nGetMaxCategorieSerie(); ++c) {
        double x = 0;
        int bVide = 0;
        v.push_back(ps->bGetValeur(c, &x, &bVide) && !bVide ? x : -999);
    }
    return v;
}

}  // namespace kvgrf_essai
