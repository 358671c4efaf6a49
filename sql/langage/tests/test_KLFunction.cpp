// Language procedure calls and constants from SQL, through the engine
// stand-in's utility object: its resolver (procedures declared with their
// types and numbers) and the stand-in virtual machine, where each procedure's
// code is a C++ function of the test that sees the arguments the node hands
// over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "host/services/HostVM.h"
#include "host/vm/HostResolveurKL.h"
#include "sql/langage/ConstanteKL.h"
#include "sql/langage/KLFunction.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/types/GetType.h"

using kvhost::CHostArgumentSQL;
using kvhost::CHostProcedureKL;

namespace {

// A column's item whose handle for the virtual machine is the item itself:
// a procedure reads the current record's value through it.
class CItemLu final : public IItemData {
public:
    IItem* piGetItem() override { return nullptr; }
    IDataAccess* piGetDataAccess() override { return nullptr; }
    void vxConvertitCle(CAny*, const CAny*, unsigned) override {}
    int nGetTypeCle() override { return 0; }
    bool bSetValeur(int, const CAny*) override { return false; }
    void vxCopieDe(IItemData*) override {}
    void vGetValeurDefaut(CAny*) override {}
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return L"QTE"; }
    // Element nIndice (0-based) of the current record's array.
    bool bGetValeur(CAny* pcl, int nIndice, unsigned) override {
        const int32_t n = m_nValeur * 10 + nIndice;
        pcl->__SetType(ANYTYPE_KLI4);
        pcl->SetValue(&n);
        return true;
    }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return this; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bParcourable() override { return false; }
    ILocale* piGetCollateur() override { return nullptr; }
    int m_nValeur = 0;
};

class CSinkWarnings final : public ISQLInfoWarning {
public:
    void vAjouteWarning(const wchar_t* psz, tagRECT) override { m_tabMessages.emplace_back(psz ? psz : L""); }
    void vAjouteErrorNormeProgrammation(ECodingConventionsError, tagRECT, va_list) override {}
    std::vector<std::wstring> m_tabMessages;
};

int32_t nEntier(const CAny* pcl) {
    int n = 0;
    if (pcl) pcl->nGetI4(&n);
    return n;
}

}  // namespace

class AppelKL : public CFixtureNoeuds {
protected:
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        m_util.SetResolveurKL(&m_resolveur);
        m_util.SetVM(&m_vm);
    }
    void TearDown() override {
        CFixtureNoeuds::TearDown();
        EXPECT_EQ(m_resolveur.nGetMessagesDehors(), 0) << "every refusal's message is given back";
    }

    // Declares a procedure to the resolver and its code to the virtual machine.
    void Declare(const std::wstring& sNom, CHostProcedureKL st, kvhost::PFNHostProcedureSQL pfn) {
        m_vm.EnregistreProcedureSQL(st.nComposante, st.nFonction, st.nSyntaxe, std::move(pfn));
        m_resolveur.EnregistreProcedure(sNom, std::move(st));
    }
    CKLFunction* Appel(const wchar_t* pszNom, const std::vector<COpExpression*>& tabArguments) {
        auto* pclListe = new CParameterList;
        for (COpExpression* pcl : tabArguments) pclListe->AddParameter(pcl);
        return Garde(new CKLFunction(pszNom, pclListe, &m_requete));
    }
    // The check: true, or false with the diagnostic's index and message.
    bool bVerifie(COpExpression* pcl, ISQLInfoWarning* piSink = nullptr) {
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, piSink, nullptr);
        CCorrecteurNoeuds clCorrecteur(&clErreurs);
        const bool b = pcl->bVerifie(&clCorrecteur, 0);
        m_nDiagnostic = b ? -1 : clErreurs.nGetDerniereErreur();
        m_sMessage = clErreurs.pszGetMessage();
        // A built error (the resolver's own) is kept whole.
        if (const CXError* pclErreur = clErreurs.pclGetErreur()) {
            if (pclErreur->pszGetSystemErrorMessage()) m_sMessage += pclErreur->pszGetSystemErrorMessage();
            if (pclErreur->pszGetUserMessage()) m_sMessage += pclErreur->pszGetUserMessage();
        }
        return b;
    }
    // The value as text, or "E<code>" for a module error (its message kept).
    std::wstring sEvalue(COpExpression* pcl) {
        try {
            CAny cl;
            pcl->Evalue(&cl);
            return sTexte(cl);
        } catch (_CXErrorModule28& e) {
            m_sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
            return L"E" + std::to_wstring(e.nGetUserErrorCode());
        }
    }

    kvhost::CHostResolveurKL m_resolveur;
    kvhost::CHostVM m_vm;
    int m_nDiagnostic = -1;
    std::wstring m_sMessage;
};

// A procedure is resolved once with the argument types of the descriptor
// and called again for every row with the argument's value of that row.
TEST_F(AppelKL, ResolvedOnceCalledPerRow) {
    int nAppels = 0;
    Declare(L"Double", {{ANYTYPE_KLI4}, ANYTYPE_KLI4, 1, 12, 2, 0},
            [&](const std::vector<CHostArgumentSQL>& a, CAny* pclResultat, CXError*) {
                ++nAppels;
                if (a.size() != 1 || a[0].bColonne || !pclResultat) return 0;
                const int32_t n = 2 * nEntier(a[0].pValeur);
                pclResultat->__SetType(ANYTYPE_KLI4);
                pclResultat->SetValue(&n);
                return 1;
            });
    auto* pclLigne = new CFeuille(Entier(0), NQTYPE_I4, &m_requete);
    CKLFunction* pcl = Appel(L"double", {pclLigne});
    ASSERT_TRUE(bVerifie(pcl)) << m_sMessage;
    ASSERT_TRUE(bVerifie(pcl));
    EXPECT_EQ(m_resolveur.nGetNbResolution(), 1) << "a later check finds the call resolved";

    // The descriptor of the call: a leaf whose language type is unknown
    // goes as the any-type.
    STAppelProcedureKL st = m_resolveur.stGetDernierAppel();
    EXPECT_EQ(st.nTaille, 104u);
    EXPECT_EQ(st.nNbArgument, 1u);
    EXPECT_EQ(st.tabTypeArgument[0], 50);
    EXPECT_EQ(st.tabTypeArgument[1], 0);
    EXPECT_EQ(st.bCompatibiliteAnsi, 0u);
    ASSERT_TRUE(bVerifie(Appel(L"Double", {Lit(Entier(4))})));
    st = m_resolveur.stGetDernierAppel();
    EXPECT_EQ(st.tabTypeArgument[0], ANYTYPE_KLI4) << "a literal's own type";
    EXPECT_EQ(pcl->nGetComposante(), 1);
    EXPECT_EQ(pcl->nGetFonction(), 12);
    EXPECT_EQ(pcl->nGetSyntaxe(), 2);
    EXPECT_FALSE(pcl->vbOpDeterministic());
    EXPECT_FALSE(pcl->vbTypeDynamique());

    for (int n : {3, -7, 21}) {
        pclLigne->m_clValeur = Entier(n);
        EXPECT_EQ(sEvalue(pcl), std::to_wstring(2 * n));
    }
    EXPECT_EQ(nAppels, 3);
    // The call as the virtual machine saw it: a new call, the value, the
    // receiver, the numbers the resolver gave.
    m_vm.EffaceJournal();
    sEvalue(pcl);
    EXPECT_EQ(m_vm.Journal(), (std::vector<std::string>{"vm:12 PrepareNouvelAppel()", "vm:16 bEmpileValeur(ptr, 0, 0)",
                                                         "vm:328 bRecoitResultat(ptr)",
                                                         "vm:67 bAppelleFonction(1, 12, 2, 1)"}));

    CXYString<wchar_t> s;
    CGetSqlFlags clFlags(0);
    ASSERT_TRUE(pcl->vbGetSQL(&s, nullptr, clFlags));
    EXPECT_EQ(std::wstring(s.pszGet()).substr(0, 12), L" KL.double (");
}

// A column argument is handed over as the item's handle and the index as
// written; the procedure reads the current record through it.
TEST_F(AppelKL, ColumnArgumentSeenByTheProcedure) {
    std::vector<std::pair<void*, int>> vus;
    Declare(L"Lit", {{0}, ANYTYPE_KLI4, 1, 13, 0, 1},
            [&](const std::vector<CHostArgumentSQL>& a, CAny* pclResultat, CXError*) {
                if (a.size() != 1 || !a[0].bColonne) return 0;
                vus.emplace_back(a[0].hRubrique, a[0].nIndice);
                CAny cl;
                const int nIndice = a[0].nIndice < 0 ? -1 : a[0].nIndice - 1;
                static_cast<IItemData*>(a[0].hRubrique)->bGetValeur(&cl, nIndice, 0);
                *pclResultat = cl;
                return 1;
            });
    CItemLu clItem;
    struct SCas {
        int nIndiceEcrit;
        int nAttendu;  // for the current record 4
    };
    for (const SCas& c : {SCas{2, 41}, SCas{-1, 39}}) {
        auto* pclColonne = new COpColonne(CColonne(L"", L"QTE", c.nIndiceEcrit, CInfoToken(), CInfoToken()), &m_requete);
        pclColonne->LieItemData(&clItem);
        CKLFunction* pcl = Appel(L"Lit", {pclColonne});
        ASSERT_TRUE(bVerifie(pcl)) << m_sMessage;
        EXPECT_TRUE(pcl->vbOpDeterministic());
        clItem.m_nValeur = 4;
        EXPECT_EQ(sEvalue(pcl), std::to_wstring(c.nAttendu)) << c.nIndiceEcrit;
        ASSERT_FALSE(vus.empty());
        EXPECT_EQ(vus.back().first, static_cast<void*>(&clItem));
        EXPECT_EQ(vus.back().second, c.nIndiceEcrit) << "the index as written, not the read index";
    }
}

// Refusals at the check: no such procedure (33 with the resolver's
// message), no result (31), more arguments than the descriptor holds (33
// before the resolver is asked), no resolver at all (its error).
TEST_F(AppelKL, RefusedChecks) {
    Declare(L"Rien", {{}, 0, 1, 14, 0, 0}, [](const std::vector<CHostArgumentSQL>&, CAny*, CXError*) { return 1; });
    Declare(L"Onze", {std::vector<uint16_t>(11, 0), ANYTYPE_KLI4, 1, 15, 0, 0},
            [](const std::vector<CHostArgumentSQL>& a, CAny* pcl, CXError*) {
                const int32_t n = static_cast<int32_t>(a.size());
                pcl->__SetType(ANYTYPE_KLI4);
                pcl->SetValue(&n);
                return 1;
            });
    auto tabArguments = [&](int n) {
        std::vector<COpExpression*> tab;
        for (int i = 0; i < n; ++i) tab.push_back(Lit(Entier(i)));
        return tab;
    };

    EXPECT_FALSE(bVerifie(Appel(L"Absente", {})));
    EXPECT_EQ(m_nDiagnostic, 33);
    EXPECT_NE(m_sMessage.find(L"Absente"), std::wstring::npos) << m_sMessage;
    EXPECT_NE(m_sMessage.find(L"unknown procedure Absente"), std::wstring::npos) << m_sMessage;

    EXPECT_FALSE(bVerifie(Appel(L"Rien", {})));
    EXPECT_EQ(m_nDiagnostic, 31);
    EXPECT_NE(m_sMessage.find(L"Rien"), std::wstring::npos) << m_sMessage;

    const int nResolutions = m_resolveur.nGetNbResolution();
    EXPECT_FALSE(bVerifie(Appel(L"Onze", tabArguments(12))));
    EXPECT_EQ(m_nDiagnostic, 33);
    EXPECT_NE(m_sMessage.find(L"11"), std::wstring::npos) << m_sMessage;
    EXPECT_EQ(m_resolveur.nGetNbResolution(), nResolutions) << "refused before the descriptor is filled";

    CKLFunction* pclOnze = Appel(L"Onze", tabArguments(11));
    ASSERT_TRUE(bVerifie(pclOnze)) << m_sMessage;
    EXPECT_EQ(sEvalue(pclOnze), L"11");

    m_util.SetResolveurKL(nullptr);
    EXPECT_FALSE(bVerifie(Appel(L"Onze", tabArguments(11))));
    EXPECT_NE(m_sMessage.find(L"no language resolver"), std::wstring::npos) << m_sMessage;
}

// Failures while the statement runs: the procedure's own error with message
// 8703 and the call's SQL first; an argument the virtual machine refuses
// (its index told to it); a call that re-enters the same node (28000011),
// after which the node can be called again.
TEST_F(AppelKL, FailuresWhileRunning) {
    CKLFunction* pclSoi = nullptr;
    std::wstring sInterne;
    bool bReentre = false;
    Declare(L"Proc", {{0}, ANYTYPE_KLI4, 2, 1, 0, 0},
            [&](const std::vector<CHostArgumentSQL>& a, CAny* pclResultat, CXError* pclErreur) {
                const int32_t n = nEntier(a[0].pValeur);
                if (n < 0) {
                    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
                    pclErreur->SetUserErrorCode(4242);
                    pclErreur->AddUserMessage(L"negative value");
                    return 0;
                }
                if (bReentre) {
                    // The procedure runs a query that evaluates the same node.
                    bReentre = false;
                    try {
                        CAny cl;
                        pclSoi->Evalue(&cl);
                    } catch (_CXErrorModule28& e) {
                        sInterne = std::to_wstring(e.nGetUserErrorCode());
                    }
                }
                pclResultat->__SetType(ANYTYPE_KLI4);
                pclResultat->SetValue(&n);
                return 1;
            });
    auto* pclLigne = new CFeuille(Entier(5), NQTYPE_I4, &m_requete);
    pclSoi = Appel(L"Proc", {pclLigne});
    ASSERT_TRUE(bVerifie(pclSoi)) << m_sMessage;

    pclLigne->m_clValeur = Entier(-1);
    EXPECT_EQ(sEvalue(pclSoi), L"E4242");
    EXPECT_EQ(m_sMessage.find(L"KL.Proc"), m_sMessage.find(L"KL.Proc (")) << m_sMessage;
    EXPECT_LT(m_sMessage.find(L"KL.Proc"), m_sMessage.find(L"negative value")) << "8703 comes first: " << m_sMessage;

    pclLigne->m_clValeur = Entier(6);
    bReentre = true;
    EXPECT_EQ(sEvalue(pclSoi), L"6");
    EXPECT_EQ(sInterne, std::to_wstring(SQLERR_APPEL_RECURSIF));
    EXPECT_EQ(sEvalue(pclSoi), L"6") << "the busy mark is cleared after the call";

    m_vm.SetRefuseArgumentSQL(0);
    EXPECT_EQ(sEvalue(pclSoi), L"E" + std::to_wstring(kvhost::VMERR_REFUS));
    EXPECT_EQ(m_vm.nGetArgumentEnErreur(), 0);
    // Refused without an error: the call goes on.
    m_vm.SetRefuseArgumentSQL(0, false);
    EXPECT_NE(sEvalue(pclSoi).substr(0, 1), L"E");
    m_vm.SetRefuseArgumentSQL(-1);
}

// Result types from the resolution: a text whose kind follows the arguments
// (75), the any-type (50) left dynamic, and a parameter passed as the
// any-type in the descriptor.
TEST_F(AppelKL, ResultTypes) {
    auto pfnTexte = [](const std::vector<CHostArgumentSQL>&, CAny* pcl, CXError*) {
        pcl->__SetType(ANYTYPE_KLDSTRW);
        pcl->SetValueFromUNICODE(L"abc");
        return 1;
    };
    Declare(L"Texte", {{0}, 75, 1, 20, 0, 0}, pfnTexte);
    Declare(L"Quoi", {{0}, 50, 1, 21, 0, 0}, pfnTexte);
    struct SCas {
        const wchar_t* pszProcedure;
        eNQTYPES eTypeArgument;
        uint16_t wTypeResultat;
        bool bDynamique;
        uint8_t wTypeValeur;  // of the root's value
    };
    for (const SCas& c : {SCas{L"Texte", NQTYPE_TEXTE_UNICODE, ANYTYPE_KLDSTRW, false, ANYTYPE_KLDSTRW},
                          SCas{L"Texte", NQTYPE_I4, ANYTYPE_KLDSTRA, false, ANYTYPE_KLDSTRA},
                          SCas{L"Quoi", NQTYPE_I4, 50, true, ANYTYPE_KLDSTRW}}) {
        CKLFunction* pcl = Appel(c.pszProcedure, {new CFeuille(Entier(1), c.eTypeArgument, &m_requete)});
        ASSERT_TRUE(bVerifie(pcl)) << m_sMessage;
        EXPECT_EQ(pcl->vwGetKLType(nullptr), c.wTypeResultat) << c.pszProcedure << " " << c.eTypeArgument;
        EXPECT_EQ(pcl->vbTypeDynamique(), c.bDynamique);
        CAny cl;
        pcl->Evalue(&cl);
        // The root's result is cast to the declared type unless it is dynamic.
        EXPECT_EQ(cl.nGetTypeCode(), c.wTypeValeur);
        EXPECT_EQ(sTexte(cl), L"abc");
    }
    auto* pclParametre = new COpParametre(1, L"{p}", static_cast<ePARAMTYPE>(0), nullptr);
    CKLFunction* pcl = Appel(L"Texte", {pclParametre});
    ASSERT_TRUE(bVerifie(pcl)) << m_sMessage;
    EXPECT_EQ(m_resolveur.stGetDernierAppel().tabTypeArgument[0], 50);
}

// A language function that SQL has one of its own for gives warning
// 84000001 naming the SQL function when warnings are taken, none otherwise.
TEST_F(AppelKL, WarningForLanguageFunctionsSQLHas) {
    auto pfn = [](const std::vector<CHostArgumentSQL>&, CAny* pcl, CXError*) {
        pcl->__SetType(ANYTYPE_KLDSTRW);
        pcl->SetValueFromUNICODE(L"X");
        return 1;
    };
    Declare(L"Majuscule", {{0}, ANYTYPE_KLDSTRW, 0, 32, 0, 1}, pfn);
    Declare(L"MaFonction", {{0}, ANYTYPE_KLDSTRW, 0, 31, 0, 1}, pfn);
    struct SCas {
        const wchar_t* pszProcedure;
        bool bSink;
        size_t nWarnings;
    };
    for (const SCas& c : {SCas{L"Majuscule", true, 1}, SCas{L"Majuscule", false, 0}, SCas{L"MaFonction", true, 0}}) {
        CSinkWarnings clSink;
        CKLFunction* pcl = Appel(c.pszProcedure, {Lit(Texte(L"x"))});
        ASSERT_TRUE(bVerifie(pcl, c.bSink ? &clSink : nullptr)) << m_sMessage;
        ASSERT_EQ(clSink.m_tabMessages.size(), c.nWarnings) << c.pszProcedure;
        if (c.nWarnings) {
            EXPECT_NE(clSink.m_tabMessages[0].find(L"Majuscule"), std::wstring::npos) << clSink.m_tabMessages[0];
            EXPECT_NE(clSink.m_tabMessages[0].find(L"UPPER"), std::wstring::npos) << clSink.m_tabMessages[0];
        }
    }
    // The table of replacements, at its ends.
    EXPECT_STREQ(pszGetFonctionSQLRemplacante(0, 27), L"RIGHT");
    EXPECT_STREQ(pszGetFonctionSQLRemplacante(8, 220), L"LEAST");
    EXPECT_EQ(pszGetFonctionSQLRemplacante(3, 3), nullptr);
}

// Duplicates and context copies of a call keep its resolution and call the
// same procedure; the duplicate is not deterministic.
TEST_F(AppelKL, CopiesCallTheSameProcedure) {
    Declare(L"Triple", {{0}, ANYTYPE_KLI4, 1, 30, 0, 1},
            [](const std::vector<CHostArgumentSQL>& a, CAny* pcl, CXError*) {
                const int32_t n = 3 * nEntier(a[0].pValeur);
                pcl->__SetType(ANYTYPE_KLI4);
                pcl->SetValue(&n);
                return 1;
            });
    CKLFunction* pcl = Appel(L"Triple", {Lit(Entier(4))});
    ASSERT_TRUE(bVerifie(pcl)) << m_sMessage;
    auto* pclDuplique = Garde(static_cast<CKLFunction*>(pcl->Duplique(0, 0)));
    EXPECT_FALSE(pclDuplique->vbOpDeterministic());
    EXPECT_EQ(pclDuplique->piGetVMRef(), pcl->piGetVMRef());
    EXPECT_EQ(sEvalue(pclDuplique), L"12");

    CHashTableBounce clTable;
    InitTableCopieContexte(&clTable);
    COpExpression* pclCopie = Garde(pcl->vxpclCopyContext(nullptr, &clTable, nullptr, 0));
    ASSERT_NE(dynamic_cast<CKLFunction*>(pclCopie), nullptr) << "a copy of the class, that can still call";
    EXPECT_EQ(static_cast<CKLFunction*>(pclCopie)->nGetFonction(), 30);
    EXPECT_EQ(sEvalue(pclCopie), L"12");
}

// A constant is fetched once at the check: a later change of the language's
// constant leaves the statement's value; an unknown name is error 83.
TEST_F(AppelKL, ConstantsFetchedOnce) {
    int32_t nValeur = 7;
    m_resolveur.EnregistreConstante(L"MAX_LIGNES", [&](CAny* pcl) {
        pcl->__SetType(ANYTYPE_KLI4);
        pcl->SetValue(&nValeur);
    });
    auto* pcl = Garde(new CConstanteKL(L"max_lignes", &m_requete));
    ASSERT_TRUE(bVerifie(pcl)) << m_sMessage;
    nValeur = 9;
    EXPECT_EQ(sEvalue(pcl), L"7");
    EXPECT_EQ(pcl->eGetTypeNQ(), CGetType::klGetNQTypeFromKLType(ANYTYPE_KLI4));
    EXPECT_TRUE(pcl->vbConstant(0));
    CXYString<wchar_t> s;
    CGetSqlFlags clFlags(0);
    ASSERT_TRUE(pcl->vbGetSQL(&s, nullptr, clFlags));
    EXPECT_STREQ(s.pszGet(), L" KL.max_lignes");

    auto* pclAutre = Garde(new CConstanteKL(L"MAX_LIGNES", &m_requete));
    EXPECT_TRUE(pcl->operator==(*pclAutre)) << "names compared loosely";
    auto* pclDuplique = Garde(pcl->Duplique(0, 0));
    EXPECT_EQ(sEvalue(pclDuplique), L"7");

    auto* pclInconnue = Garde(new CConstanteKL(L"ABSENTE", &m_requete));
    EXPECT_FALSE(bVerifie(pclInconnue));
    EXPECT_EQ(m_nDiagnostic, 83);
    EXPECT_NE(m_sMessage.find(L"ABSENTE"), std::wstring::npos) << m_sMessage;
}
