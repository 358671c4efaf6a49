#include "charts/entree/ChaineErreur6.h"

#include <cstring>

#include "base/masks/MasqueNumerique.h"
#include "base/values/Any.h"

namespace {
// Made and destroyed from the virtual machine's thread only.
CAny* pclOverflow = nullptr;
}  // namespace

const CAny& rclGetChaineErreur6(int) {
    if (!pclOverflow) {
        pclOverflow = new CAny();
        pclOverflow->SetPSTRX(L"+++++");
    }
    return *pclOverflow;
}

const wchar_t* pszGetChaineErreur6(eCHAINEERREUR eChaine) {
    // A value of type 110 holds the address of its own copy of the text.
    const wchar_t* psz = nullptr;
    std::memcpy(&psz, rclGetChaineErreur6(eChaine).pbyGetValeur(), sizeof psz);
    return psz ? psz : L"";
}

void VideChaineErreur() {
    delete pclOverflow;
    pclOverflow = nullptr;
}

bool bChaineErreurFaite6() { return pclOverflow != nullptr; }
