// The call stubs generated from the test table (tests/essai) over a mock
// module object: arguments taken from every slot form, the values passed for
// left-out parameters, results handed back with their codes, string
// reference counts, exceptions stopped at the stub, rebounds, the "not
// available" stub and the syntax arrays that point at them.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/TestSupport.h"
#include "gui/lang/AppelKLL.h"
#include "gui/lang/tests/ComposanteEssai.h"
#include "host/services/HostVM.h"

extern "C" {
int KLL_TableSupprime_0(STKLAppel*, IKLLibrary*, void**);
int KLL_TableSupprime_1(STKLAppel*, IKLLibrary*, void**);
int KLL_ListeSelect_0(STKLAppel*, IKLLibrary*, void**);
int KLL_Ferme_0(STKLAppel*, IKLLibrary*, void**);
int KLL_Ferme_2(STKLAppel*, IKLLibrary*, void**);
int KLL_Dialogue_0(STKLAppel*, IKLLibrary*, void**);
int KLL_Dialogue_1(STKLAppel*, IKLLibrary*, void**);
int KLL_InterrupteurAjoute_1(STKLAppel*, IKLLibrary*, void**);
int KLL_Handle_0(STKLAppel*, IKLLibrary*, void**);
int KLL_Handle_1(STKLAppel*, IKLLibrary*, void**);
int KLL_TableNumEnr_0(STKLAppel*, IKLLibrary*, void**);
int KLL_TableInfoXY_0(STKLAppel*, IKLLibrary*, void**);
int KLL_ChampCloneFenetre_0(STKLAppel*, IKLLibrary*, void**);
int KLL_MasqueCodePostal_0(STKLAppel*, IKLLibrary*, void**);
int KLL_MasqueCodePostal_1(STKLAppel*, IKLLibrary*, void**);
int KLL_MasqueFormate_0(STKLAppel*, IKLLibrary*, void**);
int KLL_FenEnCours_0(STKLAppel*, IKLLibrary*, void**);
int KLL_RuptureAjoute_0(STKLAppel*, IKLLibrary*, void**);
int KLL_ChampEnCours_0(STKLAppel*, IKLLibrary*, void**);
int KLL_ChampEnCours_1(STKLAppel*, IKLLibrary*, void**);
int KLL_Multitache_1(STKLAppel*, IKLLibrary*, void**);
int KLL_TableEnregistre_1(STKLAppel*, IKLLibrary*, void**);
int KLL_CarteAjouteMarqueur_0(STKLAppel*, IKLLibrary*, void**);
int KLL_ListeAjoute_1(STKLAppel*, IKLLibrary*, void**);
int KLL_FenDbg_0(STKLAppel*, IKLLibrary*, void**);
int KLL_TableCherche_0(STKLAppel*, IKLLibrary*, void**);
int KLL_Saisie_0(STKLAppel*, IKLLibrary*, void**);
int KLL_CarteRecupereImage_0(STKLAppel*, IKLLibrary*, void**);
int KLL_TableEnroule_0(STKLAppel*, IKLLibrary*, void**);
int KLL_TableAffiche_0(STKLAppel*, IKLLibrary*, void**);
int KLL_TableAffiche_1(STKLAppel*, IKLLibrary*, void**);
int KLL_dLigne_Rebond_1(STKLAppel*, IKLLibrary*, void**);
}
extern const STKLFonction __gstTabFonction1[];

namespace {

std::string sPtr(const void* p) { return sPtrEssai(p); }
template <typename T>
T* pFaux(uintptr_t n) {
    return reinterpret_cast<T*>(n);
}

// The virtual machine's store-result operation: keeps a copy of each result.
class CVMEssai : public IVM {
public:
    int nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) override {
        ++nAppels;
        this->nSlot = nSlot;
        this->nCode = nCode;
        switch (nCode) {
        case 1:
        case 8: n = *static_cast<const int*>(pValeur); break;
        case 9:
        case 14: ll = *static_cast<const int64_t*>(pValeur); break;
        case 31: clAny = *static_cast<const CAny*>(pValeur); break;
        case 121:
        case 130: s = *static_cast<const CXYString<wchar_t>*>(pValeur); break;
        default: p = *static_cast<void* const*>(pValeur); break;
        }
        return 1;
    }
    int nAppels = 0;
    uint32_t nSlot = 0;
    int nCode = -1;
    int n = -7;
    int64_t ll = -7;
    void* p = nullptr;
    CXYString<wchar_t> s;
    CAny clAny;
};

// The host's string allocator for the test: every buffer given back by its end.
class AppelKLL : public CFixtureServices {
protected:
    void TearDown() override {
        clVM.s = CXYString<wchar_t>();
        clVM.clAny = CAny();
        clObjet.RAZError();
        CFixtureServices::TearDown();
    }
    int nAppelle(PFN_KLLStub pfn, std::vector<void*> args = {}) {
        clObjet.m_sJournal.clear();
        return pfn(&stAppel, &clObjet, args.empty() ? nullptr : args.data());
    }
    CVMEssai clVM;
    CComposanteEssai clObjet;
    STKLAppel stAppel{&clVM, 0, 0, 0, 77, nullptr};
};

// Each form of frame slot reaches the method as its type code prescribes;
// left-out parameters take the syntax's values.
TEST_F(AppelKLL, ArgumentsEtValeursOmises) {
    CFenCommunQT* pclChamp = pFaux<CFenCommunQT>(0x1000);
    IObjetAPCode* piObjet = pFaux<IObjetAPCode>(0x2000);
    int nCinq = 5, nTrois = 3, nQuatre = 4, nDelai = 150, nEntier = 12;
    int64_t llGrand = int64_t(1) << 40;
    double dX = 1.5, dY = -2.25;
    CXYString<wchar_t> sFen(L"FEN"), sMsg(L"msg"), sTitre(L"Titre"), sVide, sB(L"b"), sTexteListe(L"t");
    IKLTableau* piTableau = pFaux<IKLTableau>(0x3000);
    CAny aclValeurs[2];
    STTabAny stListe{aclValeurs, 2};
    CKLMemoImage* pclMemo = pFaux<CKLMemoImage>(0x4000);
    IKLVariable* piVariable = pFaux<IKLVariable>(0x5000);
    IAppelMethode* piProc = pFaux<IAppelMethode>(0x6000);
    IObjetComposante* piMasque = pFaux<IObjetComposante>(0x7000);
    uint8_t abySlot[16] = {};
    CAny clCherche;

    struct Cas {
        const char* pszNom;
        PFN_KLLStub pfn;
        std::vector<void*> args;
        std::string sAttendu;
        int nCode = -1;   // the result code handed back; -1: nothing handed back
    };
    const std::vector<Cas> cas = {
        {"row left out", KLL_TableSupprime_0, {&pclChamp}, "TableSupprime(0x1000,-1,0)"},
        {"row given", KLL_TableSupprime_1, {&pclChamp, &nCinq}, "TableSupprime(0x1000,5,0)"},
        {"list default 1", KLL_ListeSelect_0, {&piObjet}, "ListeSelect(0x2000,1)", 8},
        {"no window, no value", KLL_Ferme_0, {}, "Ferme(\"\",null)"},
        {"window and value slot", KLL_Ferme_2, {&sFen, abySlot}, "Ferme(\"FEN\"," + sPtr(abySlot) + ")"},
        {"array, three values left out", KLL_Dialogue_0, {&sMsg, &piTableau},
         "Dialogue(\"msg\",0x3000,1,-1,\"@3\")", 8},
        {"list of values by value", KLL_Dialogue_1, {&sMsg, &stListe, &nTrois, &nQuatre, &sTitre},
         "Dialogue(\"msg\",list " + sPtr(aclValeurs) + "/2,3,4,\"Titre\")", 8},
        {"empty text never null", KLL_InterrupteurAjoute_1, {&pclChamp, &sVide, &sB},
         "InterrupteurAjoute(0x1000,\"\",\"b\",null)", 8},
        {"system integer", KLL_Handle_1, {&piObjet}, "Handle(0x2000)", 14},
        {"delay", KLL_Multitache_1, {&nDelai}, "Multitache(150)"},
        {"object slot by address", KLL_TableEnregistre_1, {&pclChamp, abySlot},
         "TableEnregistre(0x1000," + sPtr(abySlot) + ")"},
        {"reals", KLL_CarteAjouteMarqueur_0, {&pclChamp, &dX, &dY}, "CarteAjouteMarqueur(0x1000,1.5,-2.25)", 1},
        {"flagged text and memo", KLL_ListeAjoute_1, {&piObjet, &sTexteListe, pclMemo},
         "ListeAjoute(0x2000,\"t\",0x4000)", 1},
        {"64-bit integer", KLL_FenDbg_0, {&nEntier, &llGrand}, "FenDbg(12,1099511627776)"},
        {"value by address", KLL_TableCherche_0, {&piObjet, &clCherche},
         "TableCherche(0x2000," + sPtr(&clCherche) + ",1,1)", 8},
        {"string object and variable", KLL_Saisie_0, {&sFen, &piVariable}, "Saisie(\"FEN\",0x5000)", 8},
        {"procedure", KLL_CarteRecupereImage_0, {&pclChamp, &piProc}, "CarteRecupereImage(0x1000,0x6000)"},
        {"another method's name", KLL_TableEnroule_0, {&pclChamp}, "__TableEnrouleDeroule(0x1000,-1,null,1)"},
        {"constant text", KLL_TableAffiche_1, {&pclChamp}, "TableAffiche(0x1000,\"I\")"},
        {"integer overload", KLL_TableAffiche_0, {&pclChamp, &nCinq}, "TableAffiche(0x1000,5)"},
        {"input-mask object", KLL_MasqueCodePostal_1, {&piMasque, &nQuatre}, "MasqueCodePostal(0x7000,4)", 111},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        const int nAvant = clVM.nAppels;
        clVM.nCode = -1;
        EXPECT_EQ(nAppelle(c.pfn, c.args), 0);
        EXPECT_EQ(clObjet.m_sJournal, c.sAttendu + "\n");
        EXPECT_EQ(clVM.nAppels - nAvant, c.nCode < 0 ? 0 : 1);
        EXPECT_EQ(clVM.nCode, c.nCode);
    }
    EXPECT_EQ(clObjet.pclGetError()->eGetErrorLevel(), ERRORLEVEL_AUCUNE);
}

// Each declared result goes back with its code, into the call's result slot.
TEST_F(AppelKLL, CodesDeResultat) {
    IObjetAPCode* piObjet = pFaux<IObjetAPCode>(0x2000);
    CFenCommunQT* pclChamp = pFaux<CFenCommunQT>(0x1000);
    CXYString<wchar_t> sFen(L"FEN"), sCode(L"75001"), sMasque(L"##");
    IObjetComposante* piMasque = pFaux<IObjetComposante>(0x7000);
    double dUn = 1, dDeux = 2;

    EXPECT_EQ(nAppelle(KLL_ListeSelect_0, {&piObjet}), 0);
    EXPECT_EQ(clVM.nCode, 8);
    EXPECT_EQ(clVM.nSlot, 77u);
    EXPECT_EQ(clVM.n, 42);

    nAppelle(KLL_CarteAjouteMarqueur_0, {&pclChamp, &dUn, &dDeux});
    EXPECT_EQ(clVM.nCode, 1);
    EXPECT_EQ(clVM.n, 1);

    nAppelle(KLL_Handle_0);
    EXPECT_EQ(clVM.nCode, 14);
    EXPECT_EQ(clVM.ll, int64_t(0x123456789));
    nAppelle(KLL_TableNumEnr_0, {&pclChamp});
    EXPECT_EQ(clVM.nCode, 9);
    EXPECT_EQ(clVM.ll, -int64_t(1) << 35);

    int nX = 3, nY = 4, nZ = 5;
    nAppelle(KLL_TableInfoXY_0, {&pclChamp, &nX, &nY, &nZ});
    EXPECT_EQ(clVM.nCode, 31);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(clVM.clAny.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"3,4,5");

    struct CasPointeur {
        PFN_KLLStub pfn;
        std::vector<void*> args;
        int nCode;
        uintptr_t nValeur;
    };
    const CasPointeur cas[] = {
        {KLL_ChampCloneFenetre_0, {&piObjet, &sFen}, 57, 0x8100},
        {KLL_MasqueCodePostal_0, {&sCode}, 111, 0x8200},
        {KLL_RuptureAjoute_0, {&piObjet, &sFen}, 139, 0x8300},
        {KLL_ChampEnCours_0, {}, 140, 0x8400},
        {KLL_ChampEnCours_1, {&sFen}, 140, 0x8500},
    };
    for (const CasPointeur& c : cas) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(nAppelle(c.pfn, c.args), 0);
        EXPECT_EQ(clVM.nCode, c.nCode);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(clVM.p), c.nValeur);
    }

    nAppelle(KLL_FenEnCours_0);
    EXPECT_EQ(clVM.nCode, 121);
    EXPECT_STREQ(clVM.s.pszGet(), L"FENETRE");
    // The stub released its own copy: the virtual machine's is the only one.
    EXPECT_EQ(clVM.s.nGetRefCount(), 1);
    nAppelle(KLL_MasqueFormate_0, {&piMasque, &sMasque});
    EXPECT_EQ(clVM.nCode, 130);
    EXPECT_STREQ(clVM.s.pszGet(), L"0x7000:##");
    EXPECT_EQ(clObjet.pclGetError()->nGetUserErrorCode(), 0u);
}

// A control result (140) after the method made the call's name-and-object
// pair: the virtual machine stand-in keeps the pair as the call's result and
// the control with it; without a pair the control stands alone.
TEST_F(AppelKLL, ControlResultKeepsTheNameAndObjectPair) {
    kvhost::CHostVM clHote;
    STKLAppel stHote{&clHote, 0, 0, 0, 78, nullptr};
    STKLAppel* pstAvant = clObjet.ChangeContexteAppel(&stHote);
    EXPECT_EQ(KLL_ChampEnCours_0(&stHote, &clObjet, nullptr), 0);
    kvhost::CHostResultat r;
    ASSERT_TRUE(clHote.bPrendResultat(78, r));
    ASSERT_EQ(r.nCode, kvhost::CHostResultat::kCODE_MULTIPLE);
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(r.valeurs[0].nCode, 121);
    EXPECT_EQ(r.valeurs[0].sTexte, L"SAI_Nom");
    EXPECT_EQ(r.valeurs[1].nCode, 57);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r.valeurs[1].pObjet), 0x8401u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r.pObjet), 0x8400u);

    // The method failed before making the pair: the neutral control alone.
    clObjet.m_nLance = 1;
    EXPECT_EQ(KLL_ChampEnCours_0(&stHote, &clObjet, nullptr), 0);
    ASSERT_TRUE(clHote.bPrendResultat(78, r));
    EXPECT_EQ(r.nCode, 140);
    EXPECT_TRUE(r.valeurs.empty());
    EXPECT_EQ(r.pObjet, nullptr);
    // Another result on the slot of a pair replaces the pair whole.
    void* pMultiple = clHote.piNouveauMultiple(78, 2);
    ASSERT_NE(pMultiple, nullptr);
    const int n = 5;
    EXPECT_EQ(clHote.nStockeResultat(78, &n, 8), 0);
    ASSERT_TRUE(clHote.bPrendResultat(78, r));
    EXPECT_EQ(r.nCode, 8);
    EXPECT_EQ(r.nEntier, 5);
    EXPECT_EQ(clHote.bSetValeurMultiple(pMultiple, 0, &n, 8), 0);
    clObjet.ChangeContexteAppel(pstAvant);
    clObjet.RAZError();
}

// A string object taken by value is shared for the call and given back.
TEST_F(AppelKLL, ReferencesDesChaines) {
    CXYString<wchar_t> sFen(L"FEN");
    CXYString<wchar_t> sAutre = sFen;   // the same characters in another variable
    ASSERT_EQ(sFen.nGetRefCount(), 2);
    uint8_t abySlot[8] = {};
    nAppelle(KLL_Ferme_2, {&sFen, abySlot});
    EXPECT_EQ(clObjet.m_nReferencesVues, 3);
    EXPECT_EQ(sFen.nGetRefCount(), 2);
    // The same when the method throws.
    clObjet.m_nLance = 1;
    nAppelle(KLL_Ferme_2, {&sFen, abySlot});
    EXPECT_EQ(sFen.nGetRefCount(), 2);
    EXPECT_EQ(sFen.pGetData(), sAutre.pGetData());
}

// What the method throws stops at the stub: out of memory as error 10027, a
// language error as it is; the neutral result is handed back, the stub
// answers 0.
TEST_F(AppelKLL, ExceptionsArreteesAuStub) {
    IObjetAPCode* piObjet = pFaux<IObjetAPCode>(0x2000);
    clObjet.m_nLance = 1;
    EXPECT_EQ(nAppelle(KLL_ListeSelect_0, {&piObjet}), 0);
    EXPECT_EQ(clVM.nCode, 8);
    EXPECT_EQ(clVM.n, 0);
    EXPECT_EQ(clObjet.pclGetError()->nGetUserErrorCode(), kOBJ_ERR_MEMOIRE);

    clObjet.RAZError();
    clObjet.m_nLance = 2;
    clObjet.m_nErreur = 10042;
    clVM.s = L"avant";
    EXPECT_EQ(nAppelle(KLL_FenEnCours_0), 0);
    EXPECT_EQ(clVM.nCode, 121);
    EXPECT_TRUE(clVM.s.bEstVide());
    EXPECT_EQ(clObjet.pclGetError()->nGetUserErrorCode(), 10042u);

    clObjet.RAZError();
    clObjet.m_nLance = 1;
    EXPECT_EQ(nAppelle(KLL_ChampEnCours_0), 0);
    EXPECT_EQ(clVM.nCode, 140);
    EXPECT_EQ(clVM.p, nullptr);
    EXPECT_EQ(clObjet.pclGetError()->nGetUserErrorCode(), kOBJ_ERR_MEMOIRE);
}

// A rebound names the target and hands the call on; it calls no method and
// touches no argument.
TEST_F(AppelKLL, Rebond) {
    int nArg = 9;
    void* apArgs[] = {&nArg, &nArg};
    EXPECT_EQ(KLL_dLigne_Rebond_1(&stAppel, &clObjet, apArgs), 1);
    EXPECT_EQ(stAppel.nModuleCible, 61u);
    EXPECT_EQ(stAppel.nIndice, 9u);
    EXPECT_EQ(clObjet.pclGetError()->eGetErrorLevel(), ERRORLEVEL_AUTRE_MODULE);
    EXPECT_EQ(apArgs[0], &nArg);
    EXPECT_EQ(nArg, 9);
    EXPECT_TRUE(clObjet.m_sJournal.empty());
    EXPECT_EQ(clVM.nAppels, 0);
}

// The syntax arrays: built stubs, the "not available" stub, null handlers,
// shared arrays and signatures read byte-wise.
TEST_F(AppelKLL, TableauxDeSyntaxes) {
    const STKLFonction& stBip = __gstTabFonction1[25];
    ASSERT_EQ(stBip.nElement, 26u);
    EXPECT_EQ(stBip.pstSyntaxes[0].pfnHandler, &KLL_OBJ_NonDisponible);
    EXPECT_EQ(nAppelle(stBip.pstSyntaxes[0].pfnHandler), 0);
    EXPECT_EQ(clObjet.pclGetError()->nGetUserErrorCode(), kOBJ_ERR_NON_DISPONIBLE);

    EXPECT_EQ(__gstTabFonction1[23].pstSyntaxes[0].pfnHandler, nullptr);       // Message
    EXPECT_EQ(__gstTabFonction1[24].pstSyntaxes[0].pfnHandler, &KLL_TableEnroule_0);
    EXPECT_EQ(__gstTabFonction1[24].pstSyntaxes[1].pfnHandler, nullptr);

    // The alias row: the array, the name index and bit 23 of the earlier row.
    const STKLFonction& stAlias = __gstTabFonction1[26];
    EXPECT_EQ(stAlias.pstSyntaxes, __gstTabFonction1[13].pstSyntaxes);
    EXPECT_EQ(stAlias.nPosition, 13);
    EXPECT_EQ(stAlias.nNbSyntaxe, 2);
    EXPECT_NE(stAlias.nFlags & (uint64_t(1) << 23), 0u);
    EXPECT_EQ(__gstTabFonction1[13].nFlags & (uint64_t(1) << 23), 0u);

    // Dialogue syntax 0: result 8, then 0x82 and 0x70, bit 46 on the syntax.
    const STKLSyntaxe& stDialogue = __gstTabFonction1[3].pstSyntaxes[0];
    EXPECT_EQ(stDialogue.nSyntaxe, 2u);
    EXPECT_EQ(stDialogue.nZero1, uint64_t(1) << 46);
    const auto* pby = static_cast<const uint8_t*>(stDialogue.pSignature);
    const uint8_t abyAttendu[] = {8, 0, 0, 0, 0x82, 0, 0, 0, 0x70, 0, 0, 0};
    EXPECT_EQ(std::memcmp(pby, abyAttendu, sizeof abyAttendu), 0);
    // Ferme syntax 2: two fixed parameters and a variable list.
    EXPECT_EQ(__gstTabFonction1[2].pstSyntaxes[2].nSyntaxe, 0x82u);
    EXPECT_EQ(__gstTabFonction1[2].pstSyntaxes[2].pfnHandler, &KLL_Ferme_2);
}

}  // namespace

