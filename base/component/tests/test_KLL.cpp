// The library object: call records, variables, raised errors and the name
// lookups it asks of the virtual machine.
#include <gtest/gtest.h>

#include <vector>

#include "base/abi/KLLDescriptor.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "host/services/HostStrMemAlloc.h"

const _stMyModuleInfo* KLL_pstGetMyModuleInfo();

namespace {

class CBibliotheque final : public CKLLibrary {
public:
    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 1; }
    void* pGetVariableAdresse(int nIndex) override {
        nIndexVu = nIndex;
        pstAppelVu = pstGetAppel();
        return nIndex == 0 ? &nVariable : nullptr;
    }
    void EcritVariable(int nIndex, int nValeur) override {
        if (nValeur < 0) RaiseError(KLL_pstGetMyModuleInfo(), KVERR_ENREGISTREMENT_ENDOMMAGE);
        else nVariable = nValeur;
    }
    int nVariable = 0;
    int nIndexVu = -1;
    STKLAppel* pstAppelVu = nullptr;
};

// Counts the questions and answers names for the entries it was given.
class CInfoComposante final : public IInformationComposante {
public:
    const wchar_t* pszGetNomFonction(const void* p, int n) override { return pszNote(p, n); }
    const wchar_t* pszGetNomConstante(const void* p, int n) override { return pszNote(p, n); }
    const wchar_t* pszGetNomPropriete(const void* p, int n) override { return pszNote(p, n); }
    const wchar_t* pszGetNomProprieteClasse(int un, int classe, const void* p, int n) override {
        nUn = un;
        nClasse = classe;
        return pszNote(p, n);
    }
    const wchar_t* pszGetNomEnumerateurClasse(int un, int classe, const void* p, int n) override {
        nUn = un;
        nClasse = classe;
        return pszNote(p, n);
    }
    const wchar_t* pszNote(const void* p, int n) {
        ++nAppels;
        pDernier = p;
        nDernier = n;
        return pszReponse;
    }
    int nAppels = 0, nDernier = 0, nUn = 0, nClasse = -1;
    const void* pDernier = nullptr;
    const wchar_t* pszReponse = L"Nom";
};

class CVMInfo final : public IVM {
public:
    int nStockeResultat(uint32_t, const void*, int) override { return 0; }
    intptr_t nGetInfo(int nInfo, int nItem, IVM* piVM) override {
        demandes.push_back({nInfo, nItem});
        pVMArgument = piVM;
        if (nItem == 3) return 42;
        return reinterpret_cast<intptr_t>(nItem == 1 ? L"Clic sur BTN_OK" : L"BTN_OK");
    }
    std::vector<std::pair<int, int>> demandes;
    IVM* pVMArgument = nullptr;
};

class KLLTest : public ::testing::Test {
protected:
    void SetUp() override {
        allocAvant_ = CInformationModule::ms_piStrMemAlloc;
        infoAvant_ = CInformationDLL::ms_piInformationComposante;
        CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
        CInformationDLL::ms_piInformationComposante = &info_;
        vivants_ = CHostStrMemAlloc::s_Instance().nGetNbBufferVivant();
    }
    void TearDown() override {
        CInformationModule::ms_piStrMemAlloc = allocAvant_;
        CInformationDLL::ms_piInformationComposante = infoAvant_;
        EXPECT_EQ(CHostStrMemAlloc::s_Instance().nGetNbBufferVivant(), vivants_);
    }
    CInfoComposante info_;
    IStrMemAlloc* allocAvant_ = nullptr;
    IInformationComposante* infoAvant_ = nullptr;
    long vivants_ = 0;
};

TEST_F(KLLTest, CallRecordsAreInstalledAndRestored) {
    auto* lib = new CBibliotheque();
    STKLAppel a{}, b{};
    EXPECT_EQ(lib->ChangeContexteAppel(&a), nullptr);
    EXPECT_EQ(lib->ChangeContexteAppel(&b), &a);
    EXPECT_EQ(lib->ChangeContexteAppel(&a), &b);
    EXPECT_NE(lib->nGetThreadAppelant(), 0u);
    // Reading a variable installs its record only for the operation.
    STKLAppel v{};
    v.nIndice = 0;
    lib->nVariable = 17;
    EXPECT_EQ(lib->pRecupereAdresseVariable(&v), &lib->nVariable);
    EXPECT_EQ(lib->pstAppelVu, &v);
    EXPECT_EQ(lib->pstGetAppel(), &a);
    v.nIndice = 3;
    EXPECT_EQ(lib->pRecupereAdresseVariable(&v), nullptr);
    EXPECT_EQ(lib->dwActionGenerique(1, 1234), 1u);
    EXPECT_EQ(lib->nGetThreadProprietaire(), 1234u);
    EXPECT_EQ(lib->dwActionGenerique(2, 99), 0u);
    EXPECT_EQ(lib->Release(), 0);
}

TEST_F(KLLTest, WritingAVariableReportsARaisedError) {
    CBibliotheque lib;
    STKLAppel v{};
    v.nIndice = 0;
    v.nValeur = 5;
    EXPECT_EQ(lib.bSignaleEcritureVariable(&v), 1);
    EXPECT_EQ(lib.nVariable, 5);
    v.nValeur = static_cast<uint32_t>(-1);
    EXPECT_EQ(lib.bSignaleEcritureVariable(&v), 0);
    EXPECT_EQ(lib.pclGetError()->eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(lib.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(KVERR_ENREGISTREMENT_ENDOMMAGE));
    EXPECT_EQ(lib.pstGetAppel(), nullptr);
    // A null error clears the raised one; a copy takes another's.
    lib.RaiseError(static_cast<CXError*>(nullptr));
    EXPECT_EQ(lib.pclGetError()->eGetErrorLevel(), ERRORLEVEL_AUCUNE);
    CXErrorModule autre(KVERR_VERSION_PLUS_RECENTE);
    lib.RaiseErrorCopy(&autre);
    EXPECT_EQ(lib.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(KVERR_VERSION_PLUS_RECENTE));
    EXPECT_EQ(autre.nGetUserErrorCode(), static_cast<unsigned>(KVERR_VERSION_PLUS_RECENTE));
    lib.RaiseError(&autre);
    EXPECT_EQ(lib.pclGetError()->nGetUserErrorCode(), static_cast<unsigned>(KVERR_VERSION_PLUS_RECENTE));
    lib.RAZError();
    EXPECT_EQ(lib.pclGetError()->eGetErrorLevel(), ERRORLEVEL_AUCUNE);
}

TEST_F(KLLTest, NameLookupsAskOnlyForEntriesInRange) {
    STKLFonction fonctions[3] = {};
    CXYString<wchar_t> nom(L"ancien");
    CKLLibrary::_s_GetNomFonction(nom, 3, fonctions, 3);  // index equal to the count
    EXPECT_EQ(info_.nAppels, 0);
    EXPECT_EQ(nom.nGetLength(), 0);
    EXPECT_EQ(nom.pGetData(), nullptr);
    CKLLibrary::_s_GetNomFonction(nom, 2, fonctions, 3);
    EXPECT_EQ(info_.pDernier, &fonctions[2]);
    EXPECT_EQ(info_.nDernier, -1);
    EXPECT_STREQ(nom.pszGet(), L"Nom");
    info_.pszReponse = L"";
    CKLLibrary::_s_GetNomFonction(nom, 1, fonctions, 3);
    EXPECT_EQ(nom.pGetData(), nullptr);
    info_.pszReponse = nullptr;
    STKLConstante constantes[1] = {};
    CKLLibrary::_s_GetNomConstante(nom, 0, constantes, 1);
    EXPECT_EQ(nom.pGetData(), nullptr);

    // Class forms: 1 and the class index come first.
    info_.pszReponse = L"Propriete";
    STKLProprieteClasse proprietes[2] = {};
    STKLOClasse classe{};
    classe.nNbPropriete = 2;
    classe.pstProprietes = proprietes;
    const STKLOClasse* classes[] = {&classe};
    CKLLibrary::_s_GetNomProprieteObjet(nom, 0, 1, classes, 1);
    EXPECT_EQ(info_.pDernier, &proprietes[1]);
    EXPECT_EQ(info_.nUn, 1);
    EXPECT_EQ(info_.nClasse, 0);
    EXPECT_STREQ(nom.pszGet(), L"Propriete");
    int avant = info_.nAppels;
    CKLLibrary::_s_GetNomProprieteObjet(nom, 0, 2, classes, 1);
    CKLLibrary::_s_GetNomProprieteObjet(nom, 1, 0, classes, 1);
    CKLLibrary::_s_GetNomAccesseurObjet(nom, 0, 0, classes, 1);  // no enumerators
    EXPECT_EQ(info_.nAppels, avant);
    EXPECT_EQ(nom.pGetData(), nullptr);
}

TEST_F(KLLTest, RunningCodeIsAskedOfTheCallsVirtualMachine) {
    CBibliotheque lib;
    CVMInfo vmAppel, vmArgument;
    EXPECT_EQ(lib.pszGetNomTraitementCourant(nullptr), nullptr);
    EXPECT_STREQ(lib.pszGetLibelleTraitementCourant(&vmArgument), L"Clic sur BTN_OK");
    EXPECT_EQ(vmArgument.pVMArgument, &vmArgument);
    STKLAppel appel{};
    appel.piVM = &vmAppel;
    lib.ChangeContexteAppel(&appel);
    EXPECT_STREQ(lib.pszGetNomTraitementCourant(&vmArgument), L"BTN_OK");
    EXPECT_EQ(lib.nGetLigneTraitementCourant(&vmArgument), 42);
    EXPECT_EQ(vmAppel.demandes, (std::vector<std::pair<int, int>>{{13, 2}, {13, 3}}));
    EXPECT_EQ(vmAppel.pVMArgument, &vmArgument);
}

}  // namespace
