// The host's HTTP and data services through their raw slot indexes, as a
// module compiled elsewhere reaches them: the request by address, its
// results by kind, the last error, the errors-to-ignore setting; the data
// service's 156-byte file request with its bounded path.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostErreur.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostVMData.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/testing/FixtureServicesXML.h"

namespace {

template <typename R, typename... A>
R Slot(void* pi, int nSlot, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN*>(*static_cast<void***>(pi))[nSlot](pi, a...);
}

class ServicesHote : public CFixtureServicesXML {
protected:
    void SetUp() override {
        CFixtureServicesXML::SetUp();
        kvhost::AjouteService(kvhost::EFormeService::Interface, 105, 10, L"HTTP", 5,
                              [] { return static_cast<void*>(kvhost::piCreeServiceHTTP()); });
        CXErrorModule clErreur;
        m_pi = kvhost::LibShop()->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, &clErreur);
        ASSERT_NE(m_pi, nullptr);
        kvhost::EffaceJournalHTTP();
    }
    void TearDown() override {
        if (m_pi) Slot<void>(m_pi, 6);
        EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0);
        CFixtureServicesXML::TearDown();
    }
    int Requete(const std::wstring& sAdresse, const std::string& sDonnees = "", const wchar_t* pszType = nullptr,
                const wchar_t* pszEntetes = nullptr, int eMethode = 0, int eAuth = 0, const wchar_t* pszUser = nullptr,
                const wchar_t* pszPass = nullptr) {
        return Slot<int, const wchar_t*, const unsigned char*, unsigned, const wchar_t*, const wchar_t*, int, int,
                    const wchar_t*, const wchar_t*>(
            m_pi, 8, sAdresse.c_str(), sDonnees.empty() ? nullptr : reinterpret_cast<const unsigned char*>(sDonnees.data()),
            static_cast<unsigned>(sDonnees.size()), pszType, pszEntetes, eMethode, eAuth, pszUser, pszPass);
    }
    bool Resultat(CAny& a, int eKind) { return Slot<int, CAny*, int>(m_pi, 9, &a, eKind) != 0; }
    CXError* Erreur() { return Slot<CXError*>(m_pi, 7); }

    void* m_pi = nullptr;
    kvtest::CServeurHTTPTest m_serveur;
};

TEST_F(ServicesHote, RequestByAddressAndItsResults) {
    kvtest::CReponseHTTPTest r;
    r.nStatut = 201;
    r.sCorps = std::string("<ok>\x00</ok>", 10);
    r.tabEntetes = {{"Content-Type", "text/xml; charset=UTF-8"}, {"X-Essai", "1"}};
    m_serveur.AjouteRoute("/depot", r);

    EXPECT_EQ(Slot<int>(m_pi, 0), 5);
    Slot<void, int>(m_pi, 16, 39);
    Slot<void, int>(m_pi, 22, 5000);
    ASSERT_TRUE(Requete(m_serveur.sAdresseW("/depot"), "a=1", L"application/x-www-form-urlencoded",
                        L"X-Un: 1\r\nX-Deux: 2", 0, 16, L"moi", L"s\u00e9same"));
    EXPECT_EQ(kvhost::JournalHTTP().tabIgnoreErreur, std::vector<int>({39}));
    const auto req = m_serveur.Requetes().at(0);
    EXPECT_EQ(req.sMethode, "POST") << "data without a method code";
    EXPECT_EQ(req.sCorps, "a=1");
    EXPECT_EQ(req.sEntete("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(req.sEntete("X-Deux"), "2");
    // Basic authentication of the UTF-8 user and password.
    EXPECT_EQ(req.sEntete("Authorization"), "Basic bW9pOnPDqXNhbWU=");

    CAny a;
    ASSERT_TRUE(Resultat(a, 2));
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLBIN);
    STManipAUB st{};
    ASSERT_EQ(a.nGetManipAUB(&st), 0);
    unsigned long n = 0;
    const unsigned char* p = st.pbyGetContenuUtile(n);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), r.sCorps);
    ASSERT_TRUE(Resultat(a, 3));
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLI4);
    int nStatut = 0;
    EXPECT_EQ(a.nGetINT(&nStatut), 0);
    EXPECT_EQ(nStatut, 201);
    ASSERT_TRUE(Resultat(a, 7));
    ASSERT_EQ(a.nGetManipAUB(&st), 0);
    EXPECT_EQ(std::wstring(st.pszGetStringW()), L"text/xml; charset=UTF-8");
    ASSERT_TRUE(Resultat(a, 6));
    ASSERT_EQ(a.nGetManipAUB(&st), 0);
    const std::string sEntetes = st.pszGetStringA();
    EXPECT_EQ(sEntetes.rfind("HTTP/1.1 201", 0), 0u) << sEntetes;
    EXPECT_NE(sEntetes.find("X-Essai: 1\r\n"), std::string::npos);
    EXPECT_FALSE(Resultat(a, 4));

    // Method code 3 forces a GET.
    ASSERT_TRUE(Requete(m_serveur.sAdresseW("/depot"), "ignored", nullptr, nullptr, 3));
    EXPECT_EQ(m_serveur.Requetes().at(1).sMethode, "GET");
}

TEST_F(ServicesHote, RefusalsAndTheLastError) {
    CAny a;
    EXPECT_FALSE(Resultat(a, 2)) << "no request yet";
    EXPECT_EQ(kvhost::nErreurU32(Erreur(), kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_HTTP_SANS_REPONSE));
    for (const wchar_t* psz : {L"http://192.0.2.1/", L"ftp://127.0.0.1/x", L"http://localhost.example/",
                               L"http://127.0.0.1.example/", L"file:///etc/passwd"}) {
        EXPECT_FALSE(Requete(psz)) << std::wstring(psz).size();
        EXPECT_EQ(kvhost::nErreurU32(Erreur(), kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_HTTP_ADRESSE_REFUSEE));
        EXPECT_FALSE(Resultat(a, 2));
    }
    // A redirect is answered, not followed.
    kvtest::CReponseHTTPTest r;
    r.nStatut = 302;
    r.tabEntetes = {{"Location", "http://192.0.2.1/"}};
    m_serveur.AjouteRoute("/redirige", r);
    ASSERT_TRUE(Requete(m_serveur.sAdresseW("/redirige")));
    ASSERT_TRUE(Resultat(a, 3));
    int n = 0;
    a.nGetINT(&n);
    EXPECT_EQ(n, 302);
    // A SOAP call without an envelope fails with its error.
    CAny b;
    EXPECT_EQ((Slot<int, const wchar_t*, const CAny*, const wchar_t*>(m_pi, 10, L"http://127.0.0.1/", &b, L"")), 0);
    EXPECT_EQ(kvhost::nErreurU32(Erreur(), kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_HTTP_SOAP_ENVELOPPE));
}

TEST_F(ServicesHote, DataServiceFileRequest) {
    char szModele[] = "/tmp/kvvmdataXXXXXX";
    ASSERT_NE(::mkdtemp(szModele), nullptr);
    const std::string sDossier = szModele;
    // A folder name long enough that the path found exceeds 260 characters.
    std::string sSous = sDossier + "/" + std::string(200, 'd');
    ASSERT_EQ(::mkdir(sSous.c_str(), 0700), 0);
    std::ofstream(sSous + "/" + std::string(80, 'f') + ".xsd") << "<schema/>";
    kvhost::EffaceVMData();
    kvhost::SetDossierProjetVMData(std::wstring(sDossier.begin(), sDossier.end()));
    const std::string sRel = std::string(200, 'd') + "/" + std::string(80, 'f') + ".xsd";
    kvhost::AjouteElementVMData(L"Long", 24, std::wstring(sRel.begin(), sRel.end()));

    IVMData* pi = static_cast<IVMData*>(kvhost::LibShop()->pQueryProxy(1, 0, L"VMData", nullptr));
    ASSERT_EQ(pi, kvhost::piVMData());
    CKVBuffer clSortie;
    wchar_t szChemin[kVMDATA_TAILLE_CHEMIN + 8];
    std::fill(std::begin(szChemin), std::end(szChemin), L'#');
    STVMDataRequeteFichier st;
    st.pszElement = L"Long";
    st.nTypeElement = 24;
    st.pclSortie = &clSortie;
    st.nTailleChemin = 2048;
    st.pszChemin = szChemin;
    // Through slot 7 of the raw table.
    EXPECT_EQ((Slot<CXError*, STVMDataRequeteFichier*>(pi, 7, &st)), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clSortie.pbyGetData()), clSortie.nGetSize()), "<schema/>");
    EXPECT_EQ(szChemin[kVMDATA_TAILLE_CHEMIN - 1], L'\0') << "the path is cut at 260 characters";
    EXPECT_EQ(szChemin[kVMDATA_TAILLE_CHEMIN], L'#') << "nothing written past the buffer";
    EXPECT_EQ(std::wstring(szChemin, 10), std::wstring(sDossier.begin(), sDossier.begin() + 10));
    // The raw record as the service reads it.
    const auto* pby = reinterpret_cast<const unsigned char*>(&st);
    uint64_t nTaille;
    std::memcpy(&nTaille, pby, 8);
    EXPECT_EQ(nTaille, 156u);
    int32_t nMoinsUn;
    std::memcpy(&nMoinsUn, pby + 132, 4);
    EXPECT_EQ(nMoinsUn, -1);

    st.pszElement = L"Absent";
    CXError* pclErreur = pi->pclChargeFichier(&st);
    ASSERT_NE(pclErreur, nullptr);
    EXPECT_EQ(kvhost::nErreurU32(pclErreur, kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_VMDATA_INTROUVABLE));
    kvhost::EffaceVMData();
    std::system(("rm -rf " + sDossier).c_str());
}

}  // namespace
