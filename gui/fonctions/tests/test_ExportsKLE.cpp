// The native entry points over the fixture windows and the stand-in virtual
// machine: a non-modal opening leaves the window open and KLE_DoModal runs
// it later, numeric and text return values give result kinds 1 and 2, a
// failed opening and a closed name put their error in the caller's record.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/fonctions/ExportsKLE.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ChienDeGardeQt.h"

namespace test_exports_kle {

class ExportsKLE : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        m_stCtx = _stCTXKLE{};
    }
    void AvantSuppressions() override { InitCTX(nullptr); }  // the last error goes
    // Closes the window of that name with the value once its loop runs.
    static void FermeAvec(const wchar_t* pszFenetre, const CAny& clValeur) {
        QTimer::singleShot(0, [pszFenetre, clValeur] {
            CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(pszFenetre);
            ASSERT_NE(pcl, nullptr);
            pcl->xSet_PropValeurRenvoyee(clValeur, nullptr);
            pcl->Ferme(nullptr);
        });
    }
    _stCTXKLE m_stCtx{};
};

// Modal 0 returns 1 with the window open and no result; KLE_DoModal then
// runs it and hands back its integer value (kind 1). A text value through
// KLE_bOuvre gives kind 2 with the text in the module's string.
TEST_F(ExportsKLE, OpenRunAndReturnValues) {
    ASSERT_EQ(KLE_bOuvre2(&m_stCtx, L"FEN_Essai", nullptr, 0), 1);
    EXPECT_EQ(m_stCtx.pclErreur, nullptr);
    EXPECT_EQ(m_stCtx.nTypeResultat, 0);
    CFenPrincipale* pclFen = gpclExe->pclGetFenetreFromName(L"FEN_Essai");
    ASSERT_NE(pclFen, nullptr);
    EXPECT_TRUE(pclFen->bVivant());

    CAny clSept;
    clSept.__SetType(8);
    const int n7 = 7;
    clSept.SetValue(&n7);
    FermeAvec(L"FEN_Essai", clSept);
    {
        kvtest::CChienDeGardeQt clGarde(5000, "KLE_DoModal");
        KLE_DoModal(&m_stCtx, L"FEN_Essai");
    }
    EXPECT_EQ(m_stCtx.pclErreur, nullptr);
    EXPECT_EQ(m_stCtx.nTypeResultat, 1);
    EXPECT_EQ(m_stCtx.nResultat, 7);
    EXPECT_EQ(gpclExe->pclGetFenetreFromName(L"FEN_Essai"), nullptr);

    CAny clTexte;
    clTexte.SetPSTRX(L"Bonjour");
    FermeAvec(L"FEN_Autre", clTexte);
    {
        kvtest::CChienDeGardeQt clGarde(5000, "KLE_bOuvre");
        ASSERT_EQ(KLE_bOuvre(&m_stCtx, L"FEN_Autre", nullptr), 1);
    }
    EXPECT_EQ(m_stCtx.nTypeResultat, 2);
    ASSERT_NE(m_stCtx.pszResultat, nullptr);
    EXPECT_STREQ(m_stCtx.pszResultat, L"Bonjour");
    EXPECT_EQ(KLE_hHandle(), nullptr);
}

// The error travels in the record: a window that cannot be loaded (0 with
// error 10019), a closed name given to KLE_DoModal (10001); the next call
// starts clean.
TEST_F(ExportsKLE, ErrorsInTheRecord) {
    EXPECT_EQ(KLE_bOuvre(&m_stCtx, L"FEN_Absente", nullptr), 0);
    ASSERT_NE(m_stCtx.pclErreur, nullptr);
    EXPECT_EQ(m_stCtx.pclErreur->nGetUserErrorCode(), 10019u);

    InitCTX(&m_stCtx);
    EXPECT_EQ(m_stCtx.pclErreur, nullptr);
    KLE_DoModal(&m_stCtx, L"FEN_Essai");
    ASSERT_NE(m_stCtx.pclErreur, nullptr);
    EXPECT_EQ(m_stCtx.pclErreur->nGetUserErrorCode(), 10001u);
    EXPECT_EQ(m_stCtx.nTypeResultat, 0);
}

// Return values by type: numbers become integers (kind 1), texts strings
// (kind 2), anything else no result.
TEST_F(ExportsKLE, ReturnValueKinds) {
    struct Cas {
        const char* pszNom;
        void (*pfn)(CAny&);
        int nType;
        int nEntier;
        const wchar_t* pszTexte;
    } cas[] = {
        {"int", [](CAny& a) { a.__SetType(8); const int n = -3; a.SetValue(&n); }, 1, -3, nullptr},
        {"int64", [](CAny& a) { a.__SetType(9); const int64_t n = 123; a.SetValue(&n); }, 1, 123, nullptr},
        {"real", [](CAny& a) { a.__SetType(12); const double d = 2.0; a.SetValue(&d); }, 1, 2, nullptr},
        {"text", [](CAny& a) { a.SetPSTRX(L"abc"); }, 2, 0, L"abc"},
        {"empty", [](CAny&) {}, 0, 0, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        InitCTX(&m_stCtx);
        CAny cl;
        c.pfn(cl);
        _KLE_SetValRetourCtx(&m_stCtx, cl);
        EXPECT_EQ(m_stCtx.nTypeResultat, c.nType);
        if (c.nType == 1) {
            EXPECT_EQ(m_stCtx.nResultat, c.nEntier);
        }
        if (c.pszTexte) {
            EXPECT_STREQ(m_stCtx.pszResultat, c.pszTexte);
        }
    }
}

}  // namespace test_exports_kle
