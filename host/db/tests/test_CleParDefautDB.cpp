// The file property the data-file series walk by (slot 291, property 98):
// the file's default browse key, its first key; called by slot.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "base/abi/tests/AppelSlot.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

// A std::wstring stands where the CAny would, read by the converter as text.
const CContexteDB::SConvertisseur gstConvertisseurCle = {
    [](CAny* p, const wchar_t* psz) { *reinterpret_cast<std::wstring*>(p) = psz; },
    [](const CAny* p, std::wstring* ps) {
        *ps = *reinterpret_cast<const std::wstring*>(p);
        return true;
    },
};

}  // namespace

TEST(CleParDefautDB, Property98IsTheFirstKey) {
    CContexteDB::SetConvertisseur(&gstConvertisseurCle);
    CDossierDB clDossier;
    std::shared_ptr<CBase> pBase;
    std::unique_ptr<CContexteDB> pc;
    sqlite3* pdb = nullptr;
    ASSERT_EQ(kvdbtest::sChargeFichierDB(clDossier, sSchemaArticles(), L"ARTICLE", sCSVArticles(), "article.fic",
                                         &pBase, &pc, &pdb),
              "");
    INQContext* pi = pc.get();
    std::wstring sCle;
    ASSERT_TRUE((AppelSlot<bool>(pi, 291, reinterpret_cast<CAny*>(&sCle), L"ARTICLE", -1, 98)));
    EXPECT_EQ(sCle, L"IDArticle");
    // A name the context has not declared has no property.
    EXPECT_FALSE((AppelSlot<bool>(pi, 291, reinterpret_cast<CAny*>(&sCle), L"AILLEURS", -1, 98)));
    if (pdb) sqlite3_close(pdb);
    CContexteDB::SetConvertisseur(nullptr);
}
