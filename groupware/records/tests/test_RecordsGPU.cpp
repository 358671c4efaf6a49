// The web session record and the element-list buffer: their bytes, their
// round trips, older data, and data that is short, garbled or of another
// version (refused, never read beyond, the session left logged out).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/serial/SimpleBuffer.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/records/InfoGPU.h"
#include "groupware/records/SessionQSxGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class RecordsGPU : public CFixtureServicesHote {};

// A record as a logged-in request leaves it.
CSessionQSxGPU* pRempli() {
    auto* p = new CSessionQSxGPU();
    p->m_sAdresseDemandee = L"/compta/factures";
    p->m_sUtilisateur = L"Léa";
    p->m_sMotPasse = L"secret-typé";
    p->m_bConnecte = 1;
    p->m_bSuperviseur = 1;
    p->m_nDernierResultat = 5;
    p->m_nLangue = 12;
    p->m_bSansMotPasse = 0;
    p->m_bBaseInitialisee = 1;
    p->m_bConnexion = 1;
    p->m_sConnexion = L"_GPU_Connexion_1";
    p->m_sUtilisateurCnx = L"admin";
    p->m_sMotPasseCnx = L"cnx-pass";
    p->m_sServeur = L"db:4900";
    p->m_sBase = L"Compta";
    p->m_sFournisseur = L"KorvanClientServeurNQ";
    p->m_nAcces = 3;
    p->m_sInfosEtendues = L"CRYPTAGE = RAPIDE";
    p->m_nOptionsCnx = 0x80000001u;
    p->m_nOptionsCnxSupp = -7;
    return p;
}

std::vector<uint8_t> Octets(const CSessionQSxGPU& cl) {
    CSimpleBuffer out;
    EXPECT_TRUE(cl.vbGetDonnees(out));
    const auto* p = static_cast<const uint8_t*>(out.pGetBuffer());
    return std::vector<uint8_t>(p, p + out.nGetSize());
}

bool bRelit(CSessionQSxGPU& cl, const std::vector<uint8_t>& v, CXError* pErreur = nullptr) {
    CSimpleBuffer in(v.data(), v.size());
    CXError e(&gstMyModuleInfo2);
    const bool b = cl.vbSetDonnees(in, e);
    if (pErreur) pErreur->Copy(e);
    return b;
}

bool bContient(const std::vector<uint8_t>& v, const char* psz) {
    const std::string s(v.begin(), v.end());
    return s.find(psz) != std::string::npos;
}

TEST_F(RecordsGPU, SessionRoundTripKeepsEverythingButTheTypedPassword) {
    CSessionQSxGPU* p = pRempli();
    const std::vector<uint8_t> v = Octets(*p);
    // The typed password never reaches the bytes; the connection's does.
    EXPECT_FALSE(bContient(v, "secret"));
    EXPECT_TRUE(bContient(v, "cnx-pass"));

    auto* q = new CSessionQSxGPU();
    ASSERT_TRUE(bRelit(*q, v));
    EXPECT_STREQ(q->m_sAdresseDemandee.pszGet(), L"/compta/factures");
    EXPECT_STREQ(q->m_sUtilisateur.pszGet(), L"Léa");
    EXPECT_STREQ(q->m_sMotPasse.pszGet(), L"");
    EXPECT_EQ(q->m_bConnecte, 1);
    EXPECT_EQ(q->m_bSuperviseur, 1);
    EXPECT_EQ(q->m_nDernierResultat, 5);
    EXPECT_EQ(q->m_nLangue, 12);
    EXPECT_EQ(q->m_bBaseInitialisee, 1);
    EXPECT_EQ(q->m_bConnexion, 1);
    EXPECT_STREQ(q->m_sConnexion.pszGet(), L"_GPU_Connexion_1");
    EXPECT_STREQ(q->m_sUtilisateurCnx.pszGet(), L"admin");
    EXPECT_STREQ(q->m_sMotPasseCnx.pszGet(), L"cnx-pass");
    EXPECT_STREQ(q->m_sServeur.pszGet(), L"db:4900");
    EXPECT_STREQ(q->m_sBase.pszGet(), L"Compta");
    EXPECT_STREQ(q->m_sFournisseur.pszGet(), L"KorvanClientServeurNQ");
    EXPECT_EQ(q->m_nAcces, 3);
    EXPECT_STREQ(q->m_sInfosEtendues.pszGet(), L"CRYPTAGE = RAPIDE");
    EXPECT_EQ(q->m_nOptionsCnx, 0x80000001u);
    EXPECT_EQ(q->m_nOptionsCnxSupp, -7);
    // Written again, the restored record gives the same bytes.
    EXPECT_EQ(Octets(*q), v);

    int32_t nType = 0;
    CXYString<wchar_t> s;
    q->vGetContexte(s, nType);
    EXPECT_EQ(nType, 4097);
    EXPECT_STREQ(s.pszGet(), L"");
    q->vGetNomCompletSansContexte(s);
    EXPECT_STREQ(s.pszGet(), L"KVGPU");
    q->vGetNomPourErreur(s);
    EXPECT_GT(std::wcslen(s.pszGet()), 0u);
    EXPECT_EQ(q->vnGetVersionISessionQSxElement(), 1);
    p->vRelease();
    q->vRelease();
}

// Data of an older writer: version 1 carries a password, which is dropped,
// and no language, flags or connection section, which keep their values.
TEST_F(RecordsGPU, SessionVersionOneDropsItsPasswordAndLeavesTheRest) {
    CKVBufferMark cl(0, 256);
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(cl);
    cl << static_cast<int32_t>(1);
    cl << CTString(L"/accueil") << CTString(L"paul");
    cl << static_cast<int32_t>(0) << static_cast<int32_t>(1) << static_cast<int32_t>(0);
    cl << CTString(L"ancien-mot-de-passe");
    CKVBufferMark::s_WriteEndMark(cl, nDebut);
    const std::vector<uint8_t> v(cl.pbyGetData(), cl.pbyGetData() + cl.nGetSize());

    auto* q = new CSessionQSxGPU();
    q->m_nLangue = 9;
    q->m_sServeur = L"gardé";
    ASSERT_TRUE(bRelit(*q, v));
    EXPECT_STREQ(q->m_sUtilisateur.pszGet(), L"paul");
    EXPECT_EQ(q->m_bConnecte, 1);
    EXPECT_STREQ(q->m_sMotPasse.pszGet(), L"");
    EXPECT_EQ(q->m_nLangue, 9);
    EXPECT_STREQ(q->m_sServeur.pszGet(), L"gardé");
    q->vRelease();
}

// Every cut of a valid record, a version beyond the writer's, bytes after
// the record and sections whose lengths lie: refused, logged out.
TEST_F(RecordsGPU, SessionShortOrGarbledDataIsRefusedAndLogsOut) {
    CSessionQSxGPU* p = pRempli();
    const std::vector<uint8_t> v = Octets(*p);
    p->vRelease();

    auto bRefuse = [&](const std::vector<uint8_t>& w) {
        CSessionQSxGPU* q = pRempli();
        CXError e(&gstMyModuleInfo2);
        const bool b = bRelit(*q, w, &e);
        const bool bDeconnecte = q->m_bConnecte == 0 && q->m_bSuperviseur == 0 && q->m_sUtilisateur.nTaille() == 0;
        const bool bErreur = e.bEstErreur();
        q->vRelease();
        return !b && bDeconnecte && bErreur;
    };
    for (size_t n = 0; n < v.size(); ++n)
        EXPECT_TRUE(bRefuse(std::vector<uint8_t>(v.begin(), v.begin() + static_cast<long>(n)))) << "cut at " << n;

    std::vector<uint8_t> w = v;
    w[4] = 6;  // version 6
    EXPECT_TRUE(bRefuse(w));
    w = v;
    w[4] = 0xFF;
    w[7] = 0xFF;  // version -1
    EXPECT_TRUE(bRefuse(w));
    w = v;
    w.push_back(0);
    EXPECT_TRUE(bRefuse(w));
    w = v;
    w[0] = static_cast<uint8_t>(w[0] + 40);  // outer length past the data
    EXPECT_TRUE(bRefuse(w));
    w = v;
    w[0] = 3;  // outer length shorter than its own mark
    w[1] = w[2] = w[3] = 0;
    EXPECT_TRUE(bRefuse(w));
}

std::vector<uint8_t> OctetsListe(const CInfoGPU& cl) {
    CKVBufferMark b(0, 256);
    cl.Serialise(b);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

TEST_F(RecordsGPU, ElementListBytesAndRoundTrip) {
    CInfoGPU vide;
    // Begin mark (length 12), version 0, count 0; the end mark is the length.
    EXPECT_EQ(OctetsListe(vide), (std::vector<uint8_t>{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    CInfoGPU cl;
    cl.m_tabElement.Add(CXYString<wchar_t>(L"FEN_Client.SAI_Nom"));
    cl.m_tabElement.Add(CXYString<wchar_t>());  // a null text
    cl.m_tabElement.Add(CXYString<wchar_t>(L"PAGE_Fiche.Adresse"));
    const std::vector<uint8_t> v = OctetsListe(cl);

    CKVBufferMark b(0, 256);
    b.SetAll(v.data(), v.size());
    CInfoGPU lu;
    ASSERT_TRUE(lu.Deserialise(b));
    ASSERT_EQ(lu.m_tabElement.GetSize(), 3);
    EXPECT_STREQ(lu.m_tabElement[0].pszGet(), L"FEN_Client.SAI_Nom");
    EXPECT_STREQ(lu.m_tabElement[1].pszGet(), L"");
    EXPECT_STREQ(lu.m_tabElement[2].pszGet(), L"PAGE_Fiche.Adresse");
    EXPECT_EQ(OctetsListe(lu), v);
}

TEST_F(RecordsGPU, ElementListShortOrGarbledIsRefusedAndEmpty) {
    CInfoGPU cl;
    cl.m_tabElement.Add(CXYString<wchar_t>(L"un"));
    cl.m_tabElement.Add(CXYString<wchar_t>(L"deux"));
    const std::vector<uint8_t> v = OctetsListe(cl);
    auto bRefuse = [](const std::vector<uint8_t>& w) {
        CKVBufferMark b(0, 64);
        b.SetAll(w.data(), w.size());
        CInfoGPU lu;
        lu.m_tabElement.Add(CXYString<wchar_t>(L"avant"));
        return !lu.Deserialise(b) && lu.m_tabElement.GetSize() == 0;
    };
    for (size_t n = 0; n < v.size(); ++n)
        EXPECT_TRUE(bRefuse(std::vector<uint8_t>(v.begin(), v.begin() + static_cast<long>(n)))) << "cut at " << n;
    std::vector<uint8_t> w = v;
    w[8] = 0xFF;  // a count of about four billion, or negative
    w[11] = 0x7F;
    EXPECT_TRUE(bRefuse(w));
    w = v;
    w[8] = 3;  // one text more than written
    EXPECT_TRUE(bRefuse(w));
    w = v;
    w[12] = 200;  // an entry longer than the list
    EXPECT_TRUE(bRefuse(w));
}

}  // namespace
