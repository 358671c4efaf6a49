// The library shop's country service as the stand-in shop offers it
// ("InfoPays", interface 8 of component 8, version 1; base/abi/IInfoPays.h):
// a small table of countries known by their French or English name or by
// their ISO 3166 two- or three-letter code, compared without regard to the
// case of ASCII letters, each turned into its two-letter code. The stand-in
// has no country type: a country object is never recognised. Every query
// answers the same service; the queries answered and the releases are
// counted.
#pragma once
#include <string>

#include "base/abi/IInfoPays.h"

namespace kvhost {

// The names of the mask library's procedures as a test registers them on
// the stand-in machine (IVM 400 finds "<collection>.<procedure>").
constexpr const wchar_t* kPROC_MASQUE_TELEPHONE = L"KVOBJ_Masque.getMosaMasqueTelephone";
constexpr const wchar_t* kPROC_MASQUE_CODE_POSTAL = L"KVOBJ_Masque.getMosaCodePostal";

class CHostInfoPays final : public IInfoPays {
public:
    const wchar_t* pszPaysVersCodeIso(const wchar_t* pszPays) override;
    const wchar_t* pszObjetPaysVersCodeIso(IObjetComposante* piPays) override;
    void Release() override;

    int nGetReleases() const;
    // Queries answered (each one is given back by one Release).
    int nGetDonnes() const;
    void Compte();

private:
    std::wstring m_sDernier;
};

// The service the shop hands out.
CHostInfoPays& InfoPaysHote();

}  // namespace kvhost
