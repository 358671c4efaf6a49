// The component object's services as the module reaches them: the library
// shop (HTTP and data services), the global factory (the HTTP request type),
// and the counts that keep libxml2 configured.
#include <libxml/encoding.h>

#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostErreur.h"
#include "host/services/HostServices.h"
#include "xml/composante/ComposanteXML.h"
#include "xml/classique/TableDocumentXML.h"
#include "xml/client/ClientWS.h"
#include "xml/composante/DLLExecutionXML.h"
#include "xml/wsdl/ChargeurWSDL.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/testing/HTTPFactice.h"

namespace {

using kvhost::EFormeService;


// The module's services pointed at the host's, as Execution(3985) does.
class ComposanteXML : public ::testing::Test {
protected:
    void SetUp() override {
        m_piShop = CInformationDLL::ms_piLibShop;
        m_piFactory = CInformationDLL::ms_piGlobalFactory;
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        kvhost::EffaceRequetesBoutique();
    }
    void TearDown() override {
        kvhost::SupprimeService(EFormeService::Interface, 105, 10);
        kvhost::SupprimeService(EFormeService::Proxy, 1, 0);
        CInformationDLL::ms_piLibShop = m_piShop;
        CInformationDLL::ms_piGlobalFactory = m_piFactory;
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
    }
    ILibShop* m_piShop = nullptr;
    IGlobalFactory* m_piFactory = nullptr;
    IStrMemAlloc* m_piAlloc = nullptr;
};

kvhost::CRequeteBoutique DerniereRequete() {
    auto v = kvhost::RequetesBoutique();
    return v.empty() ? kvhost::CRequeteBoutique{} : v.back();
}

}  // namespace

TEST_F(ComposanteXML, HttpServiceAskedByVersionedQuery) {
    CHTTPFactice http;
    kvhost::AjouteService(EFormeService::Interface, 105, 10, L"HTTP", 5, [&] { return static_cast<IHTTP*>(&http); });
    CXErrorModule clErreur;
    IHTTP* pi = CComposanteXML::s_piGetIHTTP(&clErreur);
    EXPECT_EQ(pi, &http);
    EXPECT_FALSE(clErreur.bEstErreur());
    const kvhost::CRequeteBoutique r = DerniereRequete();
    EXPECT_TRUE(r.bVersionnee);
    EXPECT_EQ(std::vector<int>({r.nProxy, r.nComposante, r.nVersion, r.nCompatSince, r.nModuleAppelant}),
              std::vector<int>({105, 10, 5, 1, 4}));
    EXPECT_EQ(r.sNom, L"HTTP");
    // Given back through its slot 6.
    CComposanteXML::s_LibereIHTTP(pi);
    CComposanteXML::s_LibereIHTTP(nullptr);
    EXPECT_EQ(http.nNbRelease, 1);
    using PFN = void (*)(IHTTP*);
    reinterpret_cast<PFN*>(*reinterpret_cast<void***>(pi))[6](pi);
    EXPECT_EQ(http.nNbRelease, 2);
}

TEST_F(ComposanteXML, MissingHttpServiceSets40023UnlessTheShopReported) {
    CHTTPFactice http;
    kvhost::AjouteService(EFormeService::Interface, 105, 10, L"HTTP", 5, [&] { return static_cast<IHTTP*>(&http); });
    kvhost::RetireService(EFormeService::Interface, 105, 10);
    {
        CXErrorModule clErreur;
        EXPECT_EQ(CComposanteXML::s_piGetIHTTP(&clErreur), nullptr);
        EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_FATALE);
        EXPECT_EQ(kvhost::nErreurU32(&clErreur, kvhost::ERR_OFS_CODE), 40023u);
        EXPECT_EQ(kvhost::ErreurIds(&clErreur), std::vector<uint32_t>({6009}));
    }
    // A service older than the compatible-since version: the shop's error stays.
    kvhost::AjouteService(EFormeService::Interface, 105, 10, L"HTTP", 0, [&] { return static_cast<IHTTP*>(&http); });
    {
        CXErrorModule clErreur;
        EXPECT_EQ(CComposanteXML::s_piGetIHTTP(&clErreur), nullptr);
        EXPECT_EQ(kvhost::nErreurU32(&clErreur, kvhost::ERR_OFS_CODE), uint32_t(kvhost::ERR_VM_VERSION_SERVICE));
    }
    EXPECT_EQ(http.nNbRelease, 0);
}

TEST_F(ComposanteXML, DataServiceByPlainQueryWithoutError) {
    int nDonnees = 0;
    kvhost::AjouteService(EFormeService::Proxy, 1, 0, L"VMData", 1, [&] { return static_cast<void*>(&nDonnees); });
    EXPECT_EQ(static_cast<void*>(CComposanteXML::s_piGetIVMDataGlobal()), &nDonnees);
    const kvhost::CRequeteBoutique r = DerniereRequete();
    EXPECT_FALSE(r.bVersionnee);
    EXPECT_EQ(r.nProxy, 1);
    EXPECT_EQ(r.nComposante, 0);
    EXPECT_EQ(r.sNom, L"VMData");
    kvhost::RetireService(EFormeService::Proxy, 1, 0);
    EXPECT_EQ(CComposanteXML::s_piGetIVMDataGlobal(), nullptr);
    CInformationDLL::ms_piLibShop = nullptr;
    EXPECT_EQ(CComposanteXML::s_piGetIVMDataGlobal(), nullptr);
}

TEST_F(ComposanteXML, HttpRequestTypeFromTheGlobalFactory) {
    CDLLExecutionXML clExecution;
    CXErrorModule clErreur;
    EXPECT_TRUE(clExecution.vbInitialiseTypeMOSA(&clErreur));
    EXPECT_EQ(IHTTPRequete::ms_piType, kvhost::TypeHTTPRequete());
    kvhost::RetireTypeGlobal(L"+:010:30:COM:httpRequête");
    EXPECT_FALSE(clExecution.vbInitialiseTypeMOSA(&clErreur));
    EXPECT_EQ(IHTTPRequete::ms_piType, nullptr);
    kvhost::AjouteTypeGlobal(L"+:010:30:COM:httpRequête", kvhost::TypeHTTPRequete());
}

// Only the last component object ends their state, and libxml2 stays
// configured until the library's last termination.
TEST_F(ComposanteXML, ComponentCountsAndLibxmlLifetime) {
    ASSERT_EQ(CComposanteXML::ms_dwComRefCount, 0u);
    CComposanteXML::bInit();
    auto* a = new CComposanteXML();
    auto* b = new CComposanteXML();
    EXPECT_EQ(a->nGetVersion(), 8);
    EXPECT_EQ(a->nGetCompatSince(), 2);
    EXPECT_EQ(a->nGetDllNum_OBSOLETE(), 4);
    EXPECT_EQ(a->bFinInitKLL(), 1);
    EXPECT_EQ(b->bFinInitKLL(), 1);
    EXPECT_EQ(CComposanteXML::ms_dwComRefCount, 2u);
    // A termination of the library while objects are counted cleans nothing.
    CComposanteXML::Term();
    EXPECT_TRUE(CReglagesLibXML::s_bEnPlace());
    a->TermKLL();
    EXPECT_EQ(CComposanteXML::ms_dwComRefCount, 1u);
    b->TermKLL();
    EXPECT_EQ(CComposanteXML::ms_dwComRefCount, 0u);
    b->TermKLL();  // an extra termination does not wrap the count
    EXPECT_EQ(CComposanteXML::ms_dwComRefCount, 0u);
    EXPECT_TRUE(CReglagesLibXML::s_bEnPlace());
    EXPECT_NE(xmlGetEncodingAlias("ISO8859-1"), nullptr);
    a->Release();
    b->Release();

    CComposanteXML::Term();
    EXPECT_FALSE(CReglagesLibXML::s_bEnPlace());
    EXPECT_EQ(xmlGetEncodingAlias("ISO8859-1"), nullptr);
    // An object starting after the clean-up configures libxml2 again.
    auto* c = new CComposanteXML();
    c->bFinInitKLL();
    EXPECT_TRUE(CReglagesLibXML::s_bEnPlace());
    EXPECT_NE(xmlGetEncodingAlias("ISO8859-1"), nullptr);
    c->TermKLL();
    c->Release();
    CComposanteXML::Term();
}

// The last component object's termination releases, in order, the named
// documents and the web-service clients the cached descriptions keep
// globally (each holding its description, which then leaves the cache); a
// termination that is not the last releases nothing.
TEST_F(ComposanteXML, TheLastTerminationReleasesDocumentsAndGlobalClients) {
    CComposanteXML::bInit();
    auto* a = new CComposanteXML();
    auto* b = new CComposanteXML();
    a->bFinInitKLL();
    b->bFinInitKLL();
    CTableDocumentXML::s_Table().pclAjouteDocument(L"gard\u00e9");
    CXErrorModule clErreur;
    CClientWS* pclClient =
        CClientWS::s_pclAlloueClient(L"" KV_WSDL_FIXTURES "/doclit.wsdl", L"", 1, nullptr, &clErreur);
    ASSERT_TRUE(pclClient) << clErreur.nGetUserErrorCode();
    pclClient->vRelease();  // the description's list keeps it
    EXPECT_EQ(CChargeurWSDL::s_nGetNbEnCache(), 1u);

    a->TermKLL();
    EXPECT_EQ(CTableDocumentXML::s_Table().nNbDocument(), 1u);
    EXPECT_EQ(CChargeurWSDL::s_nGetNbEnCache(), 1u);
    b->TermKLL();
    EXPECT_EQ(CTableDocumentXML::s_Table().nNbDocument(), 0u);
    EXPECT_EQ(CChargeurWSDL::s_nGetNbEnCache(), 0u);
    a->Release();
    b->Release();
    CComposanteXML::Term();
}
