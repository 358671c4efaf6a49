// The language tables' stubs called as the virtual machine calls them: the
// two function stubs the module carries (results handed back with their
// codes, a frame slot without an address, a wrong-typed value), and the
// shared "not available" stubs reached through the tables by rows of every
// calling form that still wait for their operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyTestOutils.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/lang/StubsGGL.h"
#include "connectors/lang/TablesGGL.h"

namespace {

// Keeps the results the stubs hand back.
class CVMResultats final : public IVM {
public:
    int nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) override {
        nSlotVu = nSlot;
        nCodeVu = nCode;
        if (nCode == 0x13) sTexte = static_cast<const CXYString<char>*>(pValeur)->pszGet();
        if (nCode == 0x1F) nTypeAny = static_cast<const CAny*>(pValeur)->nGetTypeCode();
        ++nAppels;
        return 1;
    }
    uint32_t nSlotVu = 0;
    int nCodeVu = 0;
    std::string sTexte = "<none>";
    int nTypeAny = -1;
    int nAppels = 0;
};

// The entry of function number n.
const STKLFonction* pstFonction(uint32_t n) {
    for (int i = 0; i < gstTablesGGL60.nNbFonction; ++i)
        if (gstTablesGGL60.pstFonctions[i].nElement == n) return &gstTablesGGL60.pstFonctions[i];
    return nullptr;
}

const STKLOClasse* pstClasse(int i) { return gstTablesGGL60.ppstClasses[i]; }

// A stub kept in a class record or member entry as an untyped address.
template <typename F>
F pfnDe(const void* p) {
    return reinterpret_cast<F>(const_cast<void*>(p));
}

class StubsGGL : public AnyTest {
protected:
    int Appelle(uint32_t nFonction, int k, void** pp) {
        const STKLFonction* f = pstFonction(nFonction);
        EXPECT_NE(f, nullptr);
        if (!f || k >= f->nNbSyntaxe || !f->pstSyntaxes[k].pfnHandler) return -1;
        STKLAppel appel{};
        appel.piVM = &m_vm;
        appel.nSlotResultat = 9;
        return f->pstSyntaxes[k].pfnHandler(&appel, &m_cl, pp);
    }
    unsigned nErreur() { return m_cl.pclGetError()->nGetUserErrorCode(); }

    CVMResultats m_vm;
    CComposanteGGL m_cl;
};

constexpr uint32_t kGGL_VERS_XML = 94, kAPPEL_INTERFACE = 104;

}  // namespace

TEST_F(StubsGGL, GglVersXMLHandsBackTheBufferAndRefusesOtherValues) {
    // A value that is no mapped object: 600048 on argument 1 and "" handed
    // back as a buffer.
    CAny clEntier;
    clEntier.__SetType(ANYTYPE_KLI4);
    int n = 5;
    clEntier.SetValue(&n);
    void* pp[] = {&clEntier};
    EXPECT_EQ(Appelle(kGGL_VERS_XML, 0, pp), 0);
    EXPECT_EQ(nErreur(), unsigned(GGLERR_PARAMETRE));
    EXPECT_EQ(m_vm.nAppels, 1);
    EXPECT_EQ(m_vm.nCodeVu, 0x13);
    EXPECT_EQ(m_vm.nSlotVu, 9u);
    EXPECT_EQ(m_vm.sTexte, "");
    // A frame without slots: the same error, nothing called nor handed back.
    m_cl.pclGetError()->RAZ();
    EXPECT_EQ(Appelle(kGGL_VERS_XML, 0, nullptr), 0);
    EXPECT_EQ(nErreur(), unsigned(GGLERR_PARAMETRE));
    EXPECT_EQ(m_vm.nAppels, 1);
}

TEST_F(StubsGGL, AppelInterfaceRefusesAnAddressNeverHandedOut) {
    int64_t nAdresse = reinterpret_cast<int64_t>(&m_vm);  // not an identification in progress
    int nOperation = 1;
    CAny a, b;
    void* pp[] = {&nAdresse, &nOperation, &a, &b};
    EXPECT_EQ(Appelle(kAPPEL_INTERFACE, 0, pp), 0);
    EXPECT_EQ(m_vm.nCodeVu, 0x1F);
    EXPECT_EQ(m_vm.nTypeAny, 0);  // the empty value
    // The integer slot missing: argument 2 is named.
    void* ppTrou[] = {&nAdresse, nullptr, &a, &b};
    EXPECT_EQ(Appelle(kAPPEL_INTERFACE, 0, ppTrou), 0);
    EXPECT_EQ(nErreur(), unsigned(GGLERR_PARAMETRE));
    EXPECT_EQ(m_vm.nAppels, 1);
}

TEST_F(StubsGGL, RowsWaitingForTheirOperationRaiseNotAvailable) {
    // The function form (every function row of the tables is built now):
    // the module object's error.
    void* pp[] = {nullptr};
    STKLAppel appel{};
    appel.piVM = &m_vm;
    EXPECT_EQ(KLL_GGL_NonDisponible(&appel, &m_cl, pp), 0);
    EXPECT_EQ(nErreur(), GGL_ERREUR_NON_DISPONIBLE);
    EXPECT_EQ(m_vm.nAppels, 0);

    // Every row of the tables has its stub now; the shared stubs of each
    // kind (a method or setter, a getter or reset, a constructor, a copy,
    // an array) still report the error each receives.
    const STKLOClasse* c = pstClasse(30);  // sfObjet
    auto pfnGlobal = pfnDe<PFN_KLLGlobalStub>(c->pfnGOG);
    int nObjet = 0;
    unsigned char* apby[] = {nullptr};
    struct {
        const char* psz;
        std::function<void(CXError*)> f;
    } const cas[] = {
        {"method", [&](CXError* e) { KLL_GGL_NonDisponibleMethode(&nObjet, apby, nullptr, e); }},
        {"getter", [&](CXError* e) { KLL_GGL_NonDisponibleLecture(&nObjet, nullptr, e); }},
        {"constructor", [&](CXError* e) { EXPECT_EQ(KLL_GGL_NonDisponibleConstructeur(apby, nullptr, e), nullptr); }},
        {"copy", [&](CXError* e) { KLL_GGL_NonDisponibleCopie(&nObjet, &nObjet, nullptr, e); }},
        {"array", [&](CXError* e) { EXPECT_EQ(KLL_GGL_NonDisponibleTableau(&nObjet, nullptr, e), nullptr); }},
    };
    for (const auto& k : cas) {
        CXError clErreur(&gstMyModuleInfo60);
        k.f(&clErreur);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), GGL_ERREUR_NON_DISPONIBLE) << k.psz;
        k.f(nullptr);  // no error object: nothing to report, no crash
    }
    EXPECT_EQ(pfnGlobal(nullptr, nullptr), nullptr);
    // The type-description stub keeps what it is given.
    auto pfnType = pfnDe<PFN_KLLTypeStub>(c->pfnTypeDescr);
    ITypeDescription* piType = reinterpret_cast<ITypeDescription*>(&nObjet);
    ITypeDescription** ppi = pfnType(piType);
    ASSERT_NE(ppi, nullptr);
    EXPECT_EQ(*ppi, piType);
    *ppi = nullptr;
}
