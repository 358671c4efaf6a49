// What the series tests share: the slot bound lowered for one test (put back
// when the object goes), and a language whose only setting is a date mask,
// so that categories keep dates.
#pragma once

#include <cstdint>

#include "base/abi/IInfoLangue.h"
#include "charts/model/BornesGraphe.h"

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

}  // namespace kvgrf_essai
