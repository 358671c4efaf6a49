// The module object: its language variables, its versions, the Qt
// application it makes on first need, and the class factory's answers.
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <clocale>
#include <set>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "host/services/HostErreur.h"
#include "host/services/HostServices.h"

namespace {

// Puts back the locale the test started with: making the application sets
// the C locale for the whole process.
class LocaleSauveeOBJ {
public:
    LocaleSauveeOBJ() : m_s(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleSauveeOBJ() { std::setlocale(LC_ALL, m_s.c_str()); }

private:
    std::string m_s;
};

class ComposanteOBJ : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    }
    void TearDown() override {
        CComposanteOBJ::DetruitApplicationQT();
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
    }
    IStrMemAlloc* m_piAlloc = nullptr;
};

TEST_F(ComposanteOBJ, VersionsAndVariables) {
    CComposanteOBJ o;
    EXPECT_EQ(o.nGetVersion(), 8);
    EXPECT_EQ(o.nGetCompatSince(), 2);
    EXPECT_EQ(o.nGetDllNum_OBSOLETE(), 1);

    for (int n : {14, 15, -1, 28, 1000}) EXPECT_EQ(o.pGetVariableAdresse(n), nullptr) << n;
    std::set<void*> vus;
    for (int n = 0; n <= 27; ++n) {
        if (n == 14 || n == 15) continue;
        void* p = o.pGetVariableAdresse(n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_TRUE(vus.insert(p).second) << "variable " << n << " shares its member";
    }
    // The texts start as the empty wide string, the numbers at zero.
    for (int n : {1, 8, 9, 11}) {
        const wchar_t* psz = *static_cast<const wchar_t* const*>(o.pGetVariableAdresse(n));
        ASSERT_NE(psz, nullptr) << n;
        EXPECT_EQ(psz[0], L'\0') << n;
    }
    for (int n : {0, 7, 10, 12, 13, 16, 17, 18, 23, 24, 25, 26, 27})
        EXPECT_EQ(*static_cast<const int32_t*>(o.pGetVariableAdresse(n)), 0) << n;
    for (int n : {19, 20, 21, 22}) EXPECT_EQ(*static_cast<const double*>(o.pGetVariableAdresse(n)), 0.0) << n;
    // What the virtual machine writes through an address stays there.
    *static_cast<int32_t*>(o.pGetVariableAdresse(25)) = 'A';
    EXPECT_EQ(*static_cast<const int32_t*>(o.pGetVariableAdresse(25)), 'A');
    // Two module objects keep variables of their own.
    CComposanteOBJ autre;
    EXPECT_NE(autre.pGetVariableAdresse(25), o.pGetVariableAdresse(25));
    EXPECT_EQ(*static_cast<const int32_t*>(autre.pGetVariableAdresse(25)), 0);
}

TEST(ParamDndOBJ, FilledWithTheProcessAndNoDragAndDrop) {
    STParamDnd st;
    std::memset(&st, 0xAB, sizeof st);
    _InitParamDnd(&st);
    EXPECT_EQ(st.nPid, static_cast<uint32_t>(getpid()));
    EXPECT_EQ(st.nSource, 0u);
    EXPECT_EQ(st.nCible, 0u);
    EXPECT_EQ(st.nAction, 0);
    EXPECT_STREQ(st.pszTexte1, L"");
    EXPECT_STREQ(st.pszTexte2, L"");
    EXPECT_STREQ(st.pszTexte3, L"");
    EXPECT_EQ(st.nValeur, 0);
    EXPECT_EQ(st.nXAPI | st.nYAPI | st.nXKL | st.nYKL, 0);
}

// Made once, kept until destroyed, then made anew on demand; the C locale is
// in force after each making.
TEST_F(ComposanteOBJ, QtApplicationMadeOnFirstNeed) {
    LocaleSauveeOBJ locale;
    // The binary's environment made one before the first test.
    CComposanteOBJ::DetruitApplicationQT();
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QApplication* a = CComposanteOBJ::s_pclGetApplicationQT();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(QCoreApplication::instance(), a);
    EXPECT_EQ(CComposanteOBJ::s_pclGetApplicationQT(), a);
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{"App"});
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");

    CComposanteOBJ::DetruitApplicationQT();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    CComposanteOBJ::DetruitApplicationQT();  // nothing left to destroy

    std::setlocale(LC_NUMERIC, "C.UTF-8");
    QApplication* b = CComposanteOBJ::s_pclGetApplicationQT();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(QCoreApplication::instance(), b);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// An application the host made is used as it is and stays the host's; one
// that cannot show widgets gives the module error 10998.
TEST_F(ComposanteOBJ, ApplicationOfTheHost) {
    LocaleSauveeOBJ locale;
    static int argc = 1;
    static char nom[] = "hote";
    static char* argv[] = {nom, nullptr};
    {
        QApplication hote(argc, argv);
        EXPECT_EQ(CComposanteOBJ::s_pclGetApplicationQT(), &hote);
        CComposanteOBJ::DetruitApplicationQT();
        EXPECT_EQ(QCoreApplication::instance(), &hote);
    }
    {
        QGuiApplication hote(argc, argv);
        EXPECT_EQ(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        CComposanteOBJ o;
        EXPECT_EQ(o.pclApplicationQT(), nullptr);
        CXError* e = o.pclGetError();
        EXPECT_EQ(kvhost::nErreurU32(e, kvhost::ERR_OFS_CODE), OBJERR_APPLICATION_QT);
        EXPECT_NE(kvhost::sErreurTexte(e, kvhost::ERR_OFS_MSG_UTILISATEUR).find(L"Qt"),
                  std::wstring::npos);
        EXPECT_EQ(QCoreApplication::instance(), &hote);
    }
}

TEST(ObjFactoryOBJ, CountedQueriedNeverCreates) {
    IClassFactory* f = pclCreateFactory();
    ASSERT_NE(f, nullptr);
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(f->QueryInterface(IID_IClassFactory, &p), kOBJ_S_OK);
    EXPECT_EQ(p, f);
    EXPECT_EQ(f->QueryInterface(IID_IUnknown, &p), kOBJ_S_OK);
    EXPECT_EQ(f->Release(), 2u);
    EXPECT_EQ(f->Release(), 1u);
    const _GUID autre = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(f->QueryInterface(autre, &p), kOBJ_E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    void* q = reinterpret_cast<void*>(0x2);
    EXPECT_EQ(f->CreateInstance(nullptr, IID_IUnknown, &q), kOBJ_E_NOINTERFACE);
    EXPECT_EQ(q, reinterpret_cast<void*>(0x2));
    EXPECT_EQ(f->LockServer(1), kOBJ_S_OK);
    EXPECT_EQ(f->LockServer(0), kOBJ_S_OK);
    EXPECT_EQ(f->AddRef(), 2u);
    EXPECT_EQ(f->Release(), 1u);
    EXPECT_EQ(f->Release(), 0u);  // and the factory is gone (ASan checks)
}

}  // namespace
