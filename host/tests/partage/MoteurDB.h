// The engine stand-in set up as a program using the transactions module has
// it: the host's locale and string allocator as the module's, values
// converted through this program's base library (integers as digits, texts of
// up to 99 characters), and the stand-in's data source description, item
// description and transaction utilities offered as services. For the fuzz
// targets and benchmarks that drive the module on the stand-in.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/ContexteDB.h"
#include "host/db/Description.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/UtilitairesTransactionDB.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

namespace kvhosttest {

inline const kvdb::CContexteDB::SConvertisseur gstConvertisseurMoteur = {
    [](CAny* p, const wchar_t* psz) {
        p->__SetType(ANYTYPE_KLDSTRW);
        p->SetValueFromUNICODE(psz);
    },
    [](const CAny* p, std::wstring* ps) {
        if (p->nGetTypeCode() == 8) {
            int32_t n;
            std::memcpy(&n, p->pbyGetValeur(), sizeof n);
            *ps = std::to_wstring(n);
            return true;
        }
        CXYString<wchar_t> s;
        if (p->__nFillString(s, nullptr) > 99) return false;
        *ps = s.pszGet();
        return true;
    },
};

// The value converter and the three services alone (a test fixture that
// sets the locale and allocator itself removes them in its tear-down).
inline void InstalleServicesMoteurDB() {
    kvdb::CContexteDB::SetConvertisseur(&gstConvertisseurMoteur);
    kvhost::AjouteService(kvhost::EFormeService::Interface, 74, 7, L"NQDataSourceDescription", 0x130001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionFichierDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 75, 7, L"NQItemDescription", 0x1B0001,
                          [] { return static_cast<void*>(kvdb::pNouvelleDescriptionRubriqueDB()); });
    kvhost::AjouteService(kvhost::EFormeService::Interface, 79, 7, L"NQTransactionUtils", 1,
                          [] { return static_cast<void*>(kvdb::pNouveauxUtilitairesTransactionDB()); });
}

// Installs all of it for the rest of the process.
inline void InstalleMoteurDB() {
    static CHostInfoLocale locale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &locale;
    InstalleServicesMoteurDB();
}

// A data file of two items, Nom (text of 40) and Age (integer), as the
// transactions tests and benchmarks declare their client file.
inline kvdb::STable TableNomAge() {
    kvdb::STable t;
    for (auto [psz, nType, nTaille] : {std::tuple{L"Nom", 2, 40u}, {L"Age", 4, 0u}}) {
        kvdb::SRubrique r;
        r.sNom = psz;
        r.nType = nType;
        r.nTaille = nTaille;
        t.tabRubriques.push_back(r);
    }
    return t;
}

}  // namespace kvhosttest
