// Record images, data-file descriptions, journal files and synchronisation
// files: written by our writers, read back by our readers, and damaged files
// refused with their message before anything is used.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "replication/baselib/tests/DossierRPL.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/tests/MoteurEssaiRPL.h"

namespace {

// An image: date, kind, body bytes.
std::vector<uint8_t> Image(int32_t nDate, uint8_t byType, const std::vector<uint8_t>& tabCorps) {
    std::vector<uint8_t> tab(9 + tabCorps.size());
    const uint32_t n = static_cast<uint32_t>(tab.size());
    std::memcpy(tab.data(), &nDate, 4);
    tab[4] = byType;
    std::memcpy(tab.data() + 5, &n, 4);
    if (!tabCorps.empty()) std::memcpy(tab.data() + 9, tabCorps.data(), tabCorps.size());
    return tab;
}
const stENREG_INTERNE* Enr(const std::vector<uint8_t>& tab) { return reinterpret_cast<const stENREG_INTERNE*>(tab.data()); }

class FichiersRPLTest : public CDossierRPLTest {
protected:
    void SetUp() override {
        CDossierRPLTest::SetUp();
        RemplitMoteurEssai(m_clMoteur);
    }
    CAvecComposanteEtContexteNQ Avec() { return CAvecComposanteEtContexteNQ(&m_clComposante, &m_clMoteur); }
    unsigned nCode() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }
    std::wstring sTag() {
        const wchar_t* psz = m_clComposante.pclGetError()->pszGetDebugMessage();
        return psz ? std::wstring(psz).substr(0, std::wstring(psz).find_first_of(L" \r\n")) : L"";
    }
    void Efface() { m_clComposante.pclGetError()->RAZ(); }

    CFichierJournal* Journal(const wchar_t* pszNom, int nIndice) {
        auto* p = new CFichierJournal(Avec(), CFichierSynchroBase::REF_UNE);
        EXPECT_TRUE(p->bCree(false, pszNom, L"", nIndice, false, false, false));
        return p;
    }
    // A journal of two data files: CLIENT with two full images, one failed
    // and one deleted record; LIGNE with nothing.
    void EcritJournal(const std::string& sNom, int32_t nNumero = 5) {
        CFichierJournalAbonneEcriture cl(Avec());
        ASSERT_TRUE(cl.bCreeEntete(7, true, false, {nNumero, 1000}, {nNumero - 1, 900},
                                   {Journal(L"CLIENT", 0), Journal(L"LIGNE", 1)}));
        CTString s;
        s.Set(Large(sNom).c_str());
        ASSERT_TRUE(cl.bEcritEntete(Large(m_sDir).c_str(), s));
        CFichierJournal* p = cl.pclPrepareJournal(0);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->bAjoutImage(ENREG_AJOUT, Enr(m_tabA)));
        ASSERT_TRUE(p->bAjoutImage(ENREG_MODIF, Enr(m_tabB)));
        ASSERT_TRUE(p->bAjoutImage(ENREG_ECHEC, Enr(m_tabC)));
        ASSERT_TRUE(p->bAjoutImage(ENREG_SUPPRIME, Enr(m_tabD)));
        ASSERT_NE(cl.pclPrepareJournal(1), nullptr);
        ASSERT_TRUE(cl.bValideJournal());
        ASSERT_TRUE(cl.bValideJournal());  // a second call succeeds at once
    }

    CComposanteRPL m_clComposante;
    CMoteurEssaiRPL m_clMoteur;
    std::vector<uint8_t> m_tabA = Image(10, 0x13, {1, 'a', 'b'}), m_tabB = Image(11, 0x14, {1, 'c', 'd', 'e'}),
                         m_tabC = Image(12, 0x12, {1, 'f'}), m_tabD = Image(13, 0x16, {1, 'g', 'h'});
};

TEST_F(FichiersRPLTest, ImagesIdentityIgnoresDateAndKind) {
    const auto a = Image(1, 0x13, {1, 2, 3, 0xFF}), b = Image(99, 0x21, {1, 2, 3, 0xFF}), c = Image(1, 0x13, {1, 2, 4, 0xFF}),
               d = Image(1, 0x13, {1, 2, 3});
    // python3: h = (h * 65599 + b) & 0xffffffff over 1, 2, 3, 0xFF
    EXPECT_EQ(RPL_dwHashEnreg(Enr(a)), 797307261u);
    EXPECT_EQ(RPL_dwHashEnreg(Enr(a)), RPL_dwHashEnreg(Enr(b)));
    EXPECT_TRUE(RPL_bMemeEnreg(Enr(a), Enr(b)));
    EXPECT_FALSE(RPL_bMemeEnreg(Enr(a), Enr(c)));
    EXPECT_FALSE(RPL_bMemeEnreg(Enr(a), Enr(d)));
    // Short form and back.
    std::vector<uint8_t> tabCourt, tabLong;
    RPL_EnregVersCourt(Enr(a), tabCourt);
    ASSERT_EQ(tabCourt.size(), a.size() - 5);
    RPL_CourtVersEnreg(reinterpret_cast<const stENREGMINI_INTERNE*>(tabCourt.data()), 1, 0x13, tabLong);
    EXPECT_EQ(tabLong, a);
}

TEST_F(FichiersRPLTest, PersistentBufferRefusesASecondImage) {
    CEnregPersistant cl(&m_clComposante);
    stENREG_INTERNE* p = cl.pstPrend(20);
    ASSERT_NE(p, nullptr);
    p->nDate = 42;
    EXPECT_EQ(cl.pstPrend(30), nullptr);
    EXPECT_EQ(nCode(), 180023u);
    EXPECT_EQ(sTag(), L"EP40");
    EXPECT_EQ(cl.pstGet()->nDate, 42);
    EXPECT_EQ(cl.pstGet()->dwTaille, 20u);
    cl.Libere();
    Efface();
    EXPECT_EQ(cl.pstGet(), nullptr);
    EXPECT_EQ(sTag(), L"EP64");
}

TEST_F(FichiersRPLTest, SplitterChecksEveryLength) {
    std::vector<uint8_t> tabBloc = m_tabA;
    tabBloc.insert(tabBloc.end(), m_tabB.begin(), m_tabB.end());
    struct {
        size_t nTronque;   // bytes removed at the end
        uint32_t nNombre;
        uint32_t nLongueurPremier;  // 0: as is
        bool bOk;
        size_t nImages;
    } const cas[] = {
        {0, 2, 0, true, 2},
        {1, 2, 0, false, 1},            // the second runs beyond the block
        {0, 3, 0, false, 2},            // more images announced than held
        {0, 2, 8, false, 0},            // shorter than its header
        {0, 2, 0xFFFFFFF0u, false, 0},  // longer than the block
        {0, 0, 0, true, 0},
    };
    for (const auto& c : cas) {
        std::vector<uint8_t> tab(tabBloc.begin(), tabBloc.end() - static_cast<long>(c.nTronque));
        if (c.nLongueurPremier) std::memcpy(tab.data() + 5, &c.nLongueurPremier, 4);
        CTableauLibre cl;
        size_t nLu = 0;
        EXPECT_EQ(RPL_bDecoupeEnregs(tab.data(), tab.size(), c.nNombre, false, cl, &nLu), c.bOk);
        EXPECT_EQ(cl.nGetNombre(), c.nImages);
        EXPECT_LE(nLu, tab.size());
    }
}

TEST_F(FichiersRPLTest, DescriptionRoundTripAndLocalChecks) {
    CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(cl.bCree(false, L"CLIENT", L"", 3, false, false, true));
    ASSERT_EQ(cl.m_tabChamps.size(), 4u);
    EXPECT_EQ(cl.__nGetNbClesUniques(), 1);
    EXPECT_EQ(cl.m_tabChamps[2]->m_dwFlags, CChampInfo::TABLEAU);
    cl.m_stParametres = {2, 1};
    cl.m_nIDMin = -5;
    cl.m_nIDMax = 1LL << 40;
    CKVBufferMark clBuffer(0, 4096);
    cl.bSerialise(false, clBuffer);

    struct {
        const char* pszCas;
        int nTailleNom;  // new size of NOM locally (-1: unchanged)
        bool bTolerant;
        bool bSansCle;    // IDCLIENT is no longer a key locally
        bool bInconnu;    // CLIENT unknown locally
        unsigned nErreur;
    } const cas[] = {
        {"same", -1, false, false, false, 0},
        {"size strict", 60, false, false, false, 180037},
        {"size lenient", 60, true, false, false, 0},
        {"key lost lenient", -1, true, true, false, 180037},
        {"unknown file", -1, false, false, true, 180044},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        RemplitMoteurEssai(m_clMoteur);
        if (c.nTailleNom >= 0) m_clMoteur.m_tabFichiers[0].tabRubriques[1].nTaille = c.nTailleNom;
        if (c.bSansCle) m_clMoteur.m_tabFichiers[0].tabRubriques[0].dwCle = 0;
        if (c.bInconnu) m_clMoteur.m_tabFichiers[0].sNom = L"AUTRE";
        Efface();
        clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CFichierDescription clLu(Avec(), CFichierSynchroBase::REF_UNE);
        EXPECT_EQ(clLu.bDeserialise(c.bTolerant, clBuffer), c.nErreur == 0);
        EXPECT_EQ(nCode(), c.nErreur);
        if (c.nErreur) continue;
        EXPECT_EQ(clBuffer.nGetOffset(), clBuffer.nGetSize());
        EXPECT_STREQ(clLu.m_sNom.pszGet(), L"CLIENT");
        EXPECT_EQ(clLu.m_nIndice, 3);
        EXPECT_EQ(clLu.m_nIDMin, -5);
        EXPECT_EQ(clLu.m_nIDMax, 1LL << 40);
        EXPECT_EQ(clLu.m_stParametres.nGestionConflit, 2);
        EXPECT_EQ(clLu.m_stParametres.nSens, 1);
        EXPECT_EQ(std::memcmp(clLu.m_abyGUID, "0123456789ABCDEF", 16), 0);
        ASSERT_EQ(clLu.m_tabChamps.size(), 4u);
        EXPECT_STREQ(clLu.m_tabChamps[3]->m_sNom.pszGet(), L"PHOTO");
    }
    // A data file without a unique key, when one is required.
    RemplitMoteurEssai(m_clMoteur);
    m_clMoteur.m_tabFichiers[0].tabRubriques[0].dwCle = 0;
    Efface();
    CFichierDescription clSans(Avec(), CFichierSynchroBase::REF_UNE);
    EXPECT_FALSE(clSans.bCree(false, L"CLIENT", L"", 0, true, false, true));
    EXPECT_EQ(nCode(), 180067u);
    EXPECT_EQ(sTag(), L"FD411");
}

TEST_F(FichiersRPLTest, DescriptionTruncatedAnywhereIsRefused) {
    CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(cl.bCree(false, L"CLIENT", L"", 0, false, false, false));
    CKVBufferMark clBuffer(0, 4096);
    cl.bSerialise(false, clBuffer);
    const std::vector<uint8_t> tab(clBuffer.pbyGetData(), clBuffer.pbyGetData() + clBuffer.nGetSize());
    for (size_t n = 0; n < tab.size(); ++n) {
        CKVBufferMark clCourt;
        clCourt.SetAll(tab.data(), n);
        CFichierDescription clLu(Avec(), CFichierSynchroBase::REF_UNE);
        EXPECT_FALSE(clLu.bDeserialise(false, clCourt)) << n;
        EXPECT_LE(clCourt.nGetOffset(), n);
    }
}

TEST_F(FichiersRPLTest, JournalWrittenAndReadBack) {
    for (const wchar_t* pszMotDePasse : {L"", L"secret"}) {
        SCOPED_TRACE(pszMotDePasse[0] ? "with password" : "without password");
        m_clComposante.HRplPasse(pszMotDePasse);
        EcritJournal("j.rpa");
        const std::string sFichier = Lit("j.rpa");
        // The blocks are plain exactly when no password is set.
        EXPECT_EQ(sFichier.find("cde") == std::string::npos, pszMotDePasse[0] != 0);
        CFichierJournalAbonneLecture cl(Avec());
        ASSERT_TRUE(cl.bChargeEntete(Large(m_sDir).c_str(), L"j.rpa"));
        EXPECT_EQ(cl.m_nNumeroAbonne, 7u);
        EXPECT_TRUE(cl.m_bAbonne);
        EXPECT_EQ(cl.m_stSynchro.nNumero, 5);
        EXPECT_EQ(cl.m_stDerniereSynchro.nTemps, 900);
        ASSERT_EQ(cl.m_tabJournaux.size(), 2u);
        EXPECT_EQ(cl.m_tabJournaux[0]->m_bChiffre, pszMotDePasse[0] != 0);
        EXPECT_EQ(cl.nGetNbOperations(), 4u);
        // The data file without changes: counts 0, total 0, its place at
        // the end of the previous data file's blocks (the end of the file).
        EXPECT_EQ(cl.m_tabJournaux[1]->m_nTailleTotale, 0u);
        EXPECT_EQ(cl.m_tabJournaux[1]->m_nOffset, static_cast<int64_t>(sFichier.size()));
        CFichierJournal* p = cl.pclChargeJournal(0, false);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->m_tabComplets.nGetNombre(), 2u);
        EXPECT_TRUE(RPL_bMemeEnreg(p->m_tabComplets.pstGet(0), Enr(m_tabA)));
        EXPECT_EQ(p->m_tabComplets.pstGet(1)->byOperation(), ENREG_MODIF);
        ASSERT_EQ(p->m_tabEchecs.nGetNombre(), 1u);
        ASSERT_EQ(p->m_tabSupprimes.nGetNombre(), 1u);
        std::vector<uint8_t> tabLong;
        RPL_CourtVersEnreg(p->m_tabSupprimes.pstGet(0), 13, 0x16, tabLong);
        EXPECT_EQ(tabLong, m_tabD);
        EXPECT_NE(cl.pclChargeJournal(1, false), nullptr);
    }
}

TEST_F(FichiersRPLTest, JournalOfAnotherPasswordIsRefused) {
    m_clComposante.HRplPasse(L"secret");
    EcritJournal("j.rpa");
    for (const wchar_t* psz : {L"autre", L""}) {
        m_clComposante.HRplPasse(psz);
        Efface();
        CFichierJournalAbonneLecture cl(Avec());
        EXPECT_FALSE(cl.bChargeEntete(Large(m_sDir).c_str(), L"j.rpa"));
        EXPECT_EQ(nCode(), 180033u);
        EXPECT_EQ(sTag(), L"FJ82");
    }
    // A journal written without password carries no proof of one: a reader
    // that has a password refuses it (anyone could have dropped it into
    // the exchange folder); a reader without one reads it.
    m_clComposante.HRplPasse(L"");
    EcritJournal("p.rpa");
    m_clComposante.HRplPasse(L"autre");
    Efface();
    {
        CFichierJournalAbonneLecture cl(Avec());
        EXPECT_FALSE(cl.bChargeEntete(Large(m_sDir).c_str(), L"p.rpa"));
        EXPECT_EQ(nCode(), 180033u);
        EXPECT_EQ(sTag(), L"FJ83");
    }
    m_clComposante.HRplPasse(L"");
    CFichierJournalAbonneLecture cl(Avec());
    ASSERT_TRUE(cl.bChargeEntete(Large(m_sDir).c_str(), L"p.rpa"));
    EXPECT_NE(cl.pclChargeJournal(0, false), nullptr);
}

// The check is the password cut at 32 bytes ciphered under the whole
// password: two passwords sharing their first 32 bytes still differ, as
// the key is built from all of it.
TEST_F(FichiersRPLTest, PasswordCheckCutsAt32Bytes) {
    uint8_t a[32], b[32], c[32], d[32];
    const std::wstring s32(32, L'p');
    RPL_CalculeControleMotDePasse((s32 + L"un").c_str(), a);
    RPL_CalculeControleMotDePasse((s32 + L"deux").c_str(), b);
    RPL_CalculeControleMotDePasse(L"secret", c);
    RPL_CalculeControleMotDePasse(L"secreT", d);
    EXPECT_NE(std::memcmp(a, b, 32), 0);
    EXPECT_NE(std::memcmp(c, d, 32), 0);
    EXPECT_NE(std::memcmp(c, "secret", 6), 0);  // ciphered, not the plain text
}

TEST_F(FichiersRPLTest, JournalDefaultNames) {
    EXPECT_STREQ(CFichierJournalAbonne::s_sNomDefaut(true, L"ABO", 5).pszGet(), L"From_ABO_004.rpa");
    EXPECT_STREQ(CFichierJournalAbonne::s_sNomDefaut(false, L"ABO", 5).pszGet(), L"To_ABO_004.rpa");
    EXPECT_STREQ(CFichierJournalAbonne::s_sNomDefaut(false, L"ABO", 4097).pszGet(), L"To_ABO_1000.rpa");
    EXPECT_STREQ(CFichierSynchroAbonne::s_sNomDefaut(L"ABO", false, 0).pszGet(), L"ABO_M_000.syn");
}

// Damaged journals: each refused with its message, nothing loaded.
TEST_F(FichiersRPLTest, DamagedJournalsAreRefused) {
    EcritJournal("j.rpa");
    const std::string sBon = Lit("j.rpa");
    uint32_t nEntete = 0;
    std::memcpy(&nEntete, sBon.data(), 4);
    // Offsets inside the header: the journal's number at 4 + 12 + 4 + 8.
    const size_t nNumero = 4 + 12 + 4 + 8;
    struct {
        const char* pszCas;
        size_t nOffset;
        std::string sOctets;  // written there
        size_t nTaille;       // file cut to this size (0: whole)
        unsigned nErreur;
        const wchar_t* pszTag;
    } const cas[] = {
        {"negative journal number", nNumero, std::string("\xFF\xFF\xFF\xFF", 4), 0, 180034, L"FJA298"},
        {"negative last synchronisation", nNumero + 8, std::string("\xFE\xFF\xFF\xFF", 4), 0, 180034, L"FJA306"},
        {"version above those known", 4 + 8, std::string("\x09\x00\x00\x00", 4), 0, 180033, L"FJA285"},
        {"header announcing more bytes", 0, std::string("\xFF\xFF\x00\x00", 4), 0, 180034, L"FLE179"},
        {"blocks cut off", 0, "", sBon.size() - 3, 180069, L"FLE41"},
        {"truncated header", 0, "", 10, 180034, L"FLE179"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        std::string s = sBon;
        if (!c.sOctets.empty()) s.replace(c.nOffset, c.sOctets.size(), c.sOctets);
        if (c.nTaille) s.resize(c.nTaille);
        Ecrit("d.rpa", s);
        Efface();
        CFichierJournalAbonneLecture cl(Avec());
        EXPECT_FALSE(cl.bChargeEntete(Large(m_sDir).c_str(), L"d.rpa"));
        EXPECT_EQ(nCode(), c.nErreur);
        EXPECT_EQ(sTag(), c.pszTag);
        EXPECT_EQ(cl.pclChargeJournal(0, false), nullptr);
    }
}

TEST_F(FichiersRPLTest, WriterStatesAreChecked) {
    CFichierJournalAbonneEcriture cl(Avec());
    CTString s;
    EXPECT_FALSE(cl.bEcritEntete(Large(m_sDir).c_str(), s));
    EXPECT_EQ(sTag(), L"FJA124");
    EXPECT_FALSE(cl.bValideJournal());
    EXPECT_EQ(sTag(), L"FJA175");
    ASSERT_TRUE(cl.bCreeEntete(1, false, false, {1, 0}, {0, 0}, {}));
    EXPECT_FALSE(cl.bCreeEntete(1, false, false, {1, 0}, {0, 0}, {}));
    EXPECT_EQ(sTag(), L"FJA100");
}

TEST_F(FichiersRPLTest, SynchronisationFileWrittenAndReadBack) {
    const std::wstring sChemin = WChemin("ABO_M_000.syn");
    {
        CFichierSynchroAbonneEcriture cl(Avec());
        cl.m_nNumeroAbonne = 7;
        cl.m_bAbonne = false;
        for (const wchar_t* psz : {L"CLIENT", L"LIGNE"}) {
            auto* p = new CFichierDescription(Avec(), CFichierSynchroBase::REF_UNE);
            ASSERT_TRUE(p->bCree(false, psz, L"", static_cast<int>(cl.m_tabDescriptions.size()), true, false, true));
            cl.m_tabDescriptions.push_back(p);
        }
        cl.m_stDerniereSynchro = {0, 123};
        ASSERT_TRUE(cl.bCreeFichierSynchro());
        CFichierSynchroFichier* pF = cl.m_tabSynchros[0]->m_tabFichiers[0];
        ASSERT_TRUE(pF->bAjout(Enr(m_tabA), false));
        ASSERT_TRUE(pF->bAjout(Enr(m_tabC), false));
        ASSERT_TRUE(cl.bEcrireFichier(sChemin.c_str()));
    }
    EXPECT_FALSE(std::filesystem::exists(Chemin("ABO_M_000.syn.tmp")));
    // Another subscriber's file is refused.
    {
        CFichierSynchroAbonneLecture cl(Avec());
        EXPECT_FALSE(cl.bChargeEntete(sChemin.c_str(), 8));
        EXPECT_EQ(nCode(), 180034u);
        EXPECT_EQ(sTag(), L"FSA239");
    }
    CFichierSynchroAbonneLecture cl(Avec());
    ASSERT_TRUE(cl.bChargeEntete(sChemin.c_str(), 7));
    CSynchroInfo st;
    ASSERT_TRUE(cl.bGetDerniereSynchro(st));
    EXPECT_EQ(st.nTemps, 123);
    EXPECT_FALSE(cl.m_bAbonne);
    ASSERT_EQ(cl.m_tabDescriptions.size(), 2u);
    EXPECT_EQ(cl.m_tabDescriptions[1]->m_tabChamps.size(), 1u);  // keys only
    ASSERT_EQ(cl.m_tabSynchros.size(), 1u);
    EXPECT_EQ(cl.m_tabSynchros[0]->m_stSynchro.nNumero, 1);
    CFichierSynchroFichier* pF = cl.m_tabSynchros[0]->m_tabFichiers[0];
    EXPECT_EQ(pF->m_nNombreLu, 2u);
    EXPECT_EQ(pF->m_nNombreEchecLu, 1u);
    ASSERT_TRUE(pF->bChargeEnregs(&cl));
    EXPECT_EQ(pF->nGetNombre(), 2u);
    // Lookups: same date 1 (and removed, so 3 next), other date 4, a
    // stored failure 2, the engine's state 5.
    const auto a2 = Image(99, 0x11, {1, 'a', 'b'});
    EXPECT_EQ(pF->__eRechercherEnreg(Enr(Image(10, 0x11, {1, 'a', 'b'}))), 1);
    EXPECT_EQ(pF->__eRechercherEnreg(Enr(a2)), 3);
    EXPECT_EQ(pF->__eRechercherEnreg(Enr(Image(0, 0x11, {1, 'f'}))), 2);
    ASSERT_TRUE(pF->bAjout(Enr(m_tabA), false));
    EXPECT_EQ(pF->__eRechercherEnreg(Enr(a2)), 4);
    ASSERT_TRUE(pF->bAjout(Enr(m_tabA), false));
    EXPECT_EQ(pF->__eRechercherEnreg(Enr(Image(10, 0x15, {1, 'a', 'b'}))), 5);
    // Equal images: replaced, or both kept on request.
    ASSERT_TRUE(pF->bAjout(Enr(m_tabA), false));
    ASSERT_TRUE(pF->bAjout(Enr(a2), false));
    EXPECT_EQ(pF->nGetNombre(), 1u);
    ASSERT_TRUE(pF->bAjout(Enr(m_tabA), true));
    EXPECT_EQ(pF->nGetNombre(), 2u);
    // A part without images loads as empty without reading.
    CFichierSynchroFichier* pVide = cl.m_tabSynchros[0]->m_tabFichiers[1];
    EXPECT_EQ(pVide->m_nOffsetLu, 0);
    EXPECT_TRUE(pVide->bChargeEnregs(&cl));
    EXPECT_EQ(pVide->nGetNombre(), 0u);
}

// The file is replaced only once the new one is complete: a write that
// fails leaves the old file as it was.
TEST_F(FichiersRPLTest, SynchronisationFileReplacedOnlyWhenComplete) {
    Ecrit("s.syn", "ancien");
    CFichierSynchroAbonneEcriture cl(Avec());
    cl.m_nNumeroAbonne = 1;
    cl.m_stDerniereSynchro = {0, 0};
    auto* p = new CFichierDescription(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(p->bCree(false, L"CLIENT", L"", 0, true, false, true));
    cl.m_tabDescriptions.push_back(p);
    ASSERT_TRUE(cl.bCreeFichierSynchro());
    // The temporary file cannot be created: a directory holds its name.
    std::filesystem::create_directory(Chemin("s.syn.tmp"));
    EXPECT_FALSE(cl.bEcrireFichier(WChemin("s.syn").c_str()));
    EXPECT_EQ(Lit("s.syn"), "ancien");
    std::filesystem::remove(Chemin("s.syn.tmp"));
    ASSERT_TRUE(cl.bEcrireFichier(WChemin("s.syn").c_str()));
    EXPECT_NE(Lit("s.syn"), "ancien");
    CFichierSynchroAbonneLecture clLu(Avec());
    Efface();
    EXPECT_TRUE(clLu.bChargeEntete(WChemin("s.syn").c_str(), 1)) << nCode();
}

TEST_F(FichiersRPLTest, DamagedSynchronisationFilesAreRefused) {
    CFichierSynchroAbonneEcriture clE(Avec());
    clE.m_nNumeroAbonne = 1;
    clE.m_stDerniereSynchro = {0, 0};
    auto* p = new CFichierDescription(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(p->bCree(false, L"CLIENT", L"", 0, true, false, true));
    clE.m_tabDescriptions.push_back(p);
    ASSERT_TRUE(clE.bCreeFichierSynchro());
    ASSERT_TRUE(clE.m_tabSynchros[0]->m_tabFichiers[0]->bAjout(Enr(m_tabA), false));
    ASSERT_TRUE(clE.bEcrireFichier(WChemin("s.syn").c_str()));
    const std::string sBon = Lit("s.syn");
    // Every shorter file and every byte of the header changed to 0xFF: no
    // crash, no read beyond the data; a refused file sets an error.
    uint32_t nEntete = 0;
    std::memcpy(&nEntete, sBon.data(), 4);
    for (size_t i = 0; i < 4 + nEntete; ++i) {
        std::string s = sBon;
        s[i] = '\xFF';
        Ecrit("d.syn", s);
        Efface();
        CFichierSynchroAbonneLecture cl(Avec());
        if (!cl.bChargeEntete(WChemin("d.syn").c_str(), 1)) {
            EXPECT_NE(nCode(), 0u) << i;
            continue;
        }
        for (CFichierSynchro* pS : cl.m_tabSynchros)
            for (CFichierSynchroFichier* pF : pS->m_tabFichiers) (void)pF->bChargeEnregs(&cl);
    }
    for (size_t n = 0; n < sBon.size(); ++n) {
        Ecrit("d.syn", sBon.substr(0, n));
        Efface();
        CFichierSynchroAbonneLecture cl(Avec());
        EXPECT_FALSE(cl.bChargeEntete(WChemin("d.syn").c_str(), 1)) << n;
        EXPECT_NE(nCode(), 0u) << n;
    }
}

}  // namespace

namespace {

// The fuzz seeds are journals and synchronisation files laid out by python3
// (fuzz/replication/seeds/fuzz_LecteursRPL.py), independently of our
// writers: our readers accept the sound ones and refuse the damaged ones.
class FichiersPythonTest : public FichiersRPLTest {
protected:
    std::string Graine(const char* pszNom) {
        std::filesystem::path p = std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/replication/corpus/fuzz_LecteursRPL";
        std::ifstream f(p / pszNom, std::ios::binary);
        std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        return s.empty() ? s : s.substr(1);  // the selector byte
    }
};

TEST_F(FichiersPythonTest, JournalsLaidOutByPython) {
    struct {
        const char* pszGraine;
        const wchar_t* pszMotDePasse;
        bool bEntete;
        bool bImages;
        unsigned nErreur;
    } const cas[] = {
        {"journal_simple", L"", true, true, 0},
        // A version-1 journal carries no password proof: refused under one.
        {"journal_v1", L"secret", false, false, 180033},
        {"journal_v1", L"", true, true, 0},
        {"journal_entete_v1", L"", true, true, 0},
        {"journal_modif_auto", L"", true, true, 0},
        {"journal_image_trop_longue", L"", true, false, 180034},
        {"journal_numero_negatif", L"", false, false, 180034},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszGraine);
        const std::string s = Graine(c.pszGraine);
        ASSERT_FALSE(s.empty());
        Ecrit("g.rpa", s);
        m_clComposante.HRplPasse(c.pszMotDePasse);
        Efface();
        CFichierJournalAbonneLecture cl(Avec());
        ASSERT_EQ(cl.bChargeEntete(Large(m_sDir).c_str(), L"g.rpa"), c.bEntete);
        if (c.bEntete) {
            CFichierJournal* p = cl.pclChargeJournal(cl.m_tabJournaux[0]->m_nIndice, false);
            EXPECT_EQ(p != nullptr, c.bImages);
            if (p && std::string(c.pszGraine) == "journal_simple") {
                EXPECT_EQ(p->m_tabComplets.nGetNombre(), 2u);
                EXPECT_EQ(p->m_tabEchecs.nGetNombre(), 1u);
                EXPECT_EQ(p->m_tabSupprimes.nGetNombre(), 1u);
            }
        }
        EXPECT_EQ(nCode(), c.nErreur);
    }
}

TEST_F(FichiersPythonTest, SynchronisationFilesLaidOutByPython) {
    for (const char* psz : {"synchro_simple", "synchro_vide"}) {
        SCOPED_TRACE(psz);
        Ecrit("g.syn", Graine(psz));
        CFichierSynchroAbonneLecture cl(Avec());
        ASSERT_TRUE(cl.bChargeEntete(WChemin("g.syn").c_str(), 7));
        ASSERT_EQ(cl.m_tabSynchros.size(), 1u);
        CFichierSynchroFichier* pF = cl.m_tabSynchros[0]->m_tabFichiers[0];
        ASSERT_TRUE(pF->bChargeEnregs(&cl));
        EXPECT_EQ(pF->nGetNombre(), std::string(psz) == "synchro_simple" ? 2u : 0u);
    }
    Ecrit("g.syn", Graine("synchro_coupee"));
    Efface();
    CFichierSynchroAbonneLecture cl(Avec());
    EXPECT_FALSE(cl.bChargeEntete(WChemin("g.syn").c_str(), 7));
    EXPECT_EQ(nCode(), 180069u);
}

}  // namespace

namespace {

// A synchronisation's files from the last one: its successor carries the
// sections kept, and the images never met become the deleted records of the
// journal written from it.
TEST_F(FichiersRPLTest, SuccessorAndJournalFromASynchronisationFile) {
    {
        CFichierSynchroAbonneEcriture cl(Avec());
        cl.m_nNumeroAbonne = 7;
        auto* p = new CFichierDescription(Avec(), CFichierSynchroBase::REF_UNE);
        ASSERT_TRUE(p->bCree(false, L"CLIENT", L"", 0, true, false, true));
        cl.m_tabDescriptions.push_back(p);
        cl.m_stDerniereSynchro = {0, 5};
        ASSERT_TRUE(cl.bCreeFichierSynchro());  // section 1
        ASSERT_TRUE(cl.m_tabSynchros[0]->m_tabFichiers[0]->bAjout(Enr(m_tabA), false));
        ASSERT_TRUE(cl.m_tabSynchros[0]->m_tabFichiers[0]->bAjout(Enr(m_tabB), false));
        ++cl.m_nProchaineSynchro;
        ASSERT_TRUE(cl.bCreeFichierSynchro());  // section 2
        ASSERT_TRUE(cl.bEcrireFichier(WChemin("ABO_A_000.syn").c_str()));
    }
    CFichierSynchroAbonneLecture clLu(Avec());
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("ABO_A_000.syn").c_str(), 7));
    ASSERT_EQ(clLu.m_tabSynchros.size(), 2u);
    CFichierSynchroAbonneEcriture clSuivant(Avec());
    ASSERT_TRUE(clSuivant.bCopieEntete(clLu, 2, {3, 6}, -1));
    ASSERT_EQ(clSuivant.m_tabSynchros.size(), 1u);
    EXPECT_EQ(clSuivant.m_nProchaineSynchro, clLu.m_nProchaineSynchro + 1);
    EXPECT_EQ(clSuivant.m_tabSynchros[0]->m_tabFichiers[0]->nGetNombre(), 2u);
    ASSERT_TRUE(clSuivant.bEcrireFichier(WChemin("ABO_A_003.syn").c_str()));
    {
        CFichierSynchroAbonneLecture cl(Avec());
        ASSERT_TRUE(cl.bChargeEntete(WChemin("ABO_A_003.syn").c_str(), 7));
        CSynchroInfo st;
        ASSERT_TRUE(cl.bGetDerniereSynchro(st));
        EXPECT_EQ(st.nNumero, 3);
        ASSERT_TRUE(cl.m_tabSynchros[0]->m_tabFichiers[0]->bChargeEnregs(&cl));
        EXPECT_EQ(cl.m_tabSynchros[0]->m_tabFichiers[0]->nGetNombre(), 2u);
    }

    CFichierJournalAbonneEcriture clJ(Avec());
    ASSERT_TRUE(clJ.bCreeEntete(clLu));
    EXPECT_EQ(clJ.m_stSynchro.nNumero, clLu.m_nProchaineSynchro + 1);
    CTString sNom;
    m_clComposante.SetAbonneCourant(L"ABO");
    ASSERT_TRUE(clJ.bEcritEntete(Large(m_sDir).c_str(), sNom));
    EXPECT_STREQ(sNom.pszGet(), CFichierJournalAbonne::s_sNomDefaut(true, L"ABO", clJ.m_stSynchro.nNumero).pszGet());
    CFichierJournal* pJ = clJ.pclPrepareJournal(0);
    ASSERT_NE(pJ, nullptr);
    CFichierSynchroFichier* pF = clLu.m_tabSynchros[0]->m_tabFichiers[0];
    ASSERT_TRUE(pF->bChargeEnregs(&clLu));
    EXPECT_EQ(pF->__eRechercherEnreg(Enr(m_tabA)), 1);  // met during the walk
    ASSERT_TRUE(pF->bAjouteEnregsSupprimes(*pJ));
    EXPECT_EQ(pF->nGetNombre(), 0u);
    ASSERT_TRUE(clJ.bValideJournal());
    CFichierJournalAbonneLecture clR(Avec());
    ASSERT_TRUE(clR.bChargeEntete(Large(m_sDir).c_str(), sNom.pszGet()));
    CFichierJournal* pR = clR.pclChargeJournal(0, false);
    ASSERT_NE(pR, nullptr);
    ASSERT_EQ(pR->m_tabSupprimes.nGetNombre(), 1u);
    std::vector<uint8_t> tab;
    RPL_CourtVersEnreg(pR->m_tabSupprimes.pstGet(0), 11, 0x14, tab);
    EXPECT_EQ(tab, m_tabB);
}

}  // namespace

#include "base/testing/PeerTool.h"

namespace {

std::string Octets(CKVBuffer& cl) { return std::string(reinterpret_cast<const char*>(cl.pbyGetData()), cl.nGetSize()); }

// The information of a binary memo: the date-time is the local time that
// python3's time.mktime gives for the same fields.
TEST_F(FichiersRPLTest, MemoInformationBlock) {
    std::string sTemps;
    ASSERT_TRUE(bPeerPython("import time; print(int(time.mktime((2024, 1, 5, 9, 30, 7, 0, 0, -1))))", "", sTemps));
    const int32_t nTemps = std::stoi(sTemps);
    auto Attendu = [](const std::string& sNom, int32_t nGenre, int32_t nNombre, int32_t nDate, const std::string& sNote) {
        std::string s = sNom + '\0';
        for (int32_t n : {nGenre, 0, nNombre, nDate}) s.append(reinterpret_cast<const char*>(&n), 4);
        return s + sNote + '\0';
    };
    struct {
        const wchar_t* pszDescription;
        std::string sAttendu;
    } const cas[] = {
        {L"IMG\tphoto.jpg\t512\t20240105\t093007\tcomment", Attendu("photo.jpg", 20, 512, nTemps, "comment")},
        {L"IMG\tphoto.jpg\t512\t20240105\t\tcomment", Attendu("photo.jpg", 20, 512, 0, "comment")},
        {L"WAV\t\t1\t\t\t", Attendu("", 21, 1, 0, "")},
        {L"OLE", Attendu("", 22, 0, 0, "")},
        {L"BMP\tx\t7\t20240105\t093007\t", Attendu("x", 23, 7, nTemps, "")},
    };
    for (const auto& c : cas) {
        CKVBuffer cl(0, 256);
        RPL_AjouteInfoMemo(c.pszDescription, cl);
        EXPECT_EQ(sHex(Octets(cl)), sHex(c.sAttendu));
    }
}

// A stored value: a 4-byte integer n (type 8) in the current stored form.
std::vector<uint8_t> Valeur(uint32_t n) {
    std::vector<uint8_t> t = {0x01, 0x80, 8, 0, 0, 0, 4, 0, 8, 0};
    for (int i = 0; i < 4; ++i) t.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return t;
}

TEST_F(FichiersRPLTest, KeyImageFromAFullImage) {
    CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(cl.bCree(false, L"CLIENT", L"", 0, false, false, true));
    // IDCLIENT (key), NOM, NOTES (3 elements), PHOTO taken as a binary memo.
    cl.m_tabChamps[3]->m_dwFlags |= CChampInfo::MEMO_BINAIRE;
    std::vector<uint8_t> tabCorps = {ENTREE_CLE_UNIQUE};
    auto Ajoute = [&](const std::vector<uint8_t>& t) { tabCorps.insert(tabCorps.end(), t.begin(), t.end()); };
    Ajoute(Valeur(42));
    tabCorps.push_back(0);
    Ajoute(Valeur(1));
    tabCorps.push_back(0);
    Ajoute(Valeur(2));
    Ajoute(Valeur(3));
    Ajoute(Valeur(4));
    tabCorps.push_back(ENTREE_MEMO_BINAIRE);
    Ajoute({3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0});
    const auto tabComplet = Image(77, 0x14, tabCorps);
    CEnregPersistant clP(&m_clComposante);
    stENREG_INTERNE* p = cl.__pstEnregCourt(Enr(tabComplet), clP);
    ASSERT_NE(p, nullptr);
    std::vector<uint8_t> tabCle = {ENTREE_CLE_UNIQUE};
    const auto v = Valeur(42);
    tabCle.insert(tabCle.end(), v.begin(), v.end());
    EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(p), reinterpret_cast<uint8_t*>(p) + p->dwTaille),
              Image(77, 0x14, tabCle));
    // Busy buffer; then bodies that do not follow the description.
    EXPECT_EQ(cl.__pstEnregCourt(Enr(tabComplet), clP), nullptr);
    EXPECT_EQ(sTag(), L"EP40");
    clP.Libere();
    for (size_t nCoupe : {1, 5, 12, 30}) {
        auto t = tabCorps;
        t.resize(t.size() - nCoupe);
        Efface();
        EXPECT_EQ(cl.__pstEnregCourt(Enr(Image(1, 1, t)), clP), nullptr) << nCoupe;
        EXPECT_EQ(nCode(), 180034u);
        clP.Libere();
    }
}

}  // namespace

namespace {

// A subscriber's first synchronisation file, from the master's first journal.
TEST_F(FichiersRPLTest, SynchronisationFileFromTheFirstJournal) {
    EcritJournal("j.rpa", 1);
    uint32_t nAbonne = 0;
    ASSERT_TRUE(CFichierJournalAbonne::s_eVerifieJournalAvantLecture(Avec(), WChemin("j.rpa").c_str(), true, &nAbonne));
    EXPECT_EQ(nAbonne, 7u);
    EXPECT_FALSE(CFichierJournalAbonne::s_eVerifieJournalAvantLecture(Avec(), WChemin("absent.rpa").c_str(), false,
                                                                      &nAbonne));
    CFichierJournalAbonneLecture clJ(Avec());
    ASSERT_TRUE(clJ.bChargeEntete(Large(m_sDir).c_str(), L"j.rpa"));
    CFichierSynchroAbonneEcriture cl(Avec());
    ASSERT_TRUE(cl.bCreeEnteteDepuisJournal(clJ));
    EXPECT_EQ(cl.m_nNumeroAbonne, 7u);
    EXPECT_FALSE(cl.m_bAbonne);  // the journal was written at the subscriber
    EXPECT_EQ(cl.m_nProchaineSynchro, 1);
    EXPECT_EQ(cl.m_stDerniereSynchro.nNumero, 1);
    ASSERT_EQ(cl.m_tabDescriptions.size(), 2u);
    EXPECT_EQ(cl.m_tabDescriptions[0]->m_tabChamps.size(), 1u);  // keys only
    EXPECT_TRUE(clJ.m_tabJournaux[0]->m_bFixeIDAuto);
    // The automatic identifier's range the journal carries went to the engine.
    const auto it = m_clMoteur.m_mapPlages.find(L"LIGNE.IDLIGNE");
    ASSERT_NE(it, m_clMoteur.m_mapPlages.end());
    EXPECT_EQ(it->second, std::make_pair(clJ.m_tabJournaux[1]->m_nIDMin, clJ.m_tabJournaux[1]->m_nIDMax));
    ASSERT_TRUE(cl.bCreeFichierSynchro());
    ASSERT_TRUE(cl.bEcrireFichier(WChemin("ABO_A_000.syn").c_str()));
    CFichierSynchroAbonneLecture clLu(Avec());
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("ABO_A_000.syn").c_str(), 7));
    EXPECT_EQ(std::memcmp(clLu.m_tabDescriptions[1]->m_abyGUID, "0123456789ABCDEF", 16), 0);
}

}  // namespace

namespace {

TEST_F(FichiersRPLTest, FirstSynchronisationFileOfANewSubscriber) {
    m_clComposante.SetAbonneCourant(L"ABO");
    CFichierSynchroAbonneEcriture cl(Avec());
    CTString sNom;
    CTString sClient, sLigne;
    sClient.Set(L"CLIENT");
    sLigne.Set(L"LIGNE");
    ASSERT_TRUE(cl.bCreeEntete(3, false, false, {sClient, sLigne}, sNom));
    EXPECT_STREQ(sNom.pszGet(), L"ABO_M_000.syn");
    ASSERT_TRUE(cl.bCreeFichierSynchro());
    ASSERT_TRUE(cl.bEcrireFichier(WChemin("ABO_M_000.syn").c_str()));
    CFichierSynchroAbonneLecture clLu(Avec());
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("ABO_M_000.syn").c_str(), 3));
    EXPECT_EQ(clLu.m_nProchaineSynchro, 1);
    EXPECT_EQ(clLu.m_stDerniereSynchro.nNumero, 0);
    ASSERT_EQ(clLu.m_tabSynchros.size(), 1u);
    ASSERT_EQ(clLu.m_tabSynchros[0]->m_tabFichiers.size(), 2u);
    for (CFichierSynchroFichier* pF : clLu.m_tabSynchros[0]->m_tabFichiers) {
        EXPECT_EQ(pF->m_nNombreLu, 0u);
        EXPECT_EQ(pF->m_nOffsetLu, 0);
    }
    // A data file without a unique key cannot join a pair.
    m_clMoteur.m_tabFichiers[1].tabRubriques[0].dwCle = 0;
    CFichierSynchroAbonneEcriture clSans(Avec());
    CTString sAutre;
    EXPECT_FALSE(clSans.bCreeEntete(3, false, false, {sLigne}, sAutre));
    EXPECT_EQ(nCode(), 180067u);
}

}  // namespace

namespace {

// Version 1 parts hold the older body form: per entry a flags byte and a
// value as type word, 32-bit length and data; read in the current form.
TEST_F(FichiersRPLTest, OlderBodyFormIsConverted) {
    CFichierSynchroFichier cl(Avec(), CFichierSynchroBase::REF_UNE);
    const auto tabAncien = Image(5, 0x11, {1, 8, 0, 4, 0, 0, 0, 42, 0, 0, 0, 0, 0, 0});
    std::vector<uint8_t> tabCorps = {1};
    const auto v = Valeur(42);
    tabCorps.insert(tabCorps.end(), v.begin(), v.end());
    tabCorps.push_back(0);
    // An empty value (type 0) is only its type word, in both forms.
    const std::vector<uint8_t> tabVide = {0x01, 0x80, 4, 0, 0, 0, 4, 0, 0, 0};
    tabCorps.insert(tabCorps.end(), tabVide.begin(), tabVide.end());
    std::vector<uint8_t> tab;
    ASSERT_TRUE(cl.__pstChargementDepuis16(Enr(tabAncien), tab));
    const auto tabAttendu = Image(5, 0x11, tabCorps);
    EXPECT_EQ(sHex(std::string(tab.begin(), tab.end())), sHex(std::string(tabAttendu.begin(), tabAttendu.end())));
    for (size_t nCoupe : {1, 3, 6}) {
        auto t = std::vector<uint8_t>{1, 8, 0, 4, 0, 0, 0, 42, 0, 0, 0};
        t.resize(t.size() - nCoupe);
        Efface();
        EXPECT_FALSE(cl.__pstChargementDepuis16(Enr(Image(5, 0x11, t)), tab)) << nCoupe;
        EXPECT_EQ(nCode(), 180034u);
    }
}

}  // namespace

namespace {

// A writer destroyed before validation validates its journal.
TEST_F(FichiersRPLTest, DestroyedWriterValidatesItsJournal) {
    {
        CFichierJournalAbonneEcriture cl(Avec());
        ASSERT_TRUE(cl.bCreeEntete(7, false, false, {3, 0}, {2, 0}, {Journal(L"CLIENT", 0)}));
        CTString s;
        ASSERT_TRUE(cl.bEcritEntete(Large(m_sDir).c_str(), s));
        EXPECT_STREQ(s.pszGet(), L"To__002.rpa");  // no current subscriber identifier
        CFichierJournal* p = cl.pclPrepareJournal(0);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->bAjoutImage(ENREG_AJOUT, Enr(m_tabA)));
    }
    CFichierJournalAbonneLecture cl(Avec());
    ASSERT_TRUE(cl.bChargeEntete(Large(m_sDir).c_str(), L"To__002.rpa"));
    CFichierJournal* p = cl.pclChargeJournal(0, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_tabComplets.nGetNombre(), 1u);
    // A second loading of the same reader is refused.
    EXPECT_FALSE(cl.bChargeEntete(Large(m_sDir).c_str(), L"To__002.rpa"));
    EXPECT_EQ(sTag(), L"FJA57");
}

// Sections read then written: a part's images carried into another file.
TEST_F(FichiersRPLTest, SectionImagesReadThenWritten) {
    {
        CFichierSynchroAbonneEcriture cl(Avec());
        cl.m_nNumeroAbonne = 2;
        cl.m_stDerniereSynchro = {0, 0};
        auto* p = new CFichierDescription(Avec(), CFichierSynchroBase::REF_UNE);
        ASSERT_TRUE(p->bCree(false, L"CLIENT", L"", 0, true, false, true));
        cl.m_tabDescriptions.push_back(p);
        ASSERT_TRUE(cl.bCreeFichierSynchro());
        ASSERT_TRUE(cl.m_tabSynchros[0]->m_tabFichiers[0]->bAjout(Enr(m_tabA), false));
        ASSERT_TRUE(cl.bEcrireFichier(WChemin("a.syn").c_str()));
    }
    CFichierSynchroAbonneLecture clLu(Avec());
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("a.syn").c_str(), 2));
    CFichierEcriture clE(Avec());
    ASSERT_TRUE(clE._bSetCheminFichier(L"", WChemin("blocs.bin").c_str()));
    ASSERT_TRUE(clE._bCree());
    ASSERT_TRUE(clLu.m_tabSynchros[0]->bLireEcrire(&clLu, &clE));
    ASSERT_TRUE(clE.bFerme());
    CFichierSynchroFichier* pF = clLu.m_tabSynchros[0]->m_tabFichiers[0];
    EXPECT_EQ(pF->m_nNombreEcrit, 1u);
    EXPECT_EQ(pF->m_nOffsetEcrit, 0);  // the first bytes of the new file
    EXPECT_EQ(Lit("blocs.bin"), std::string(m_tabA.begin(), m_tabA.end()));
    EXPECT_EQ(pF->nGetNombre(), 0u);  // written, then freed
}

}  // namespace

namespace {

CAny Entier(uint16_t nType, int64_t ll) {
    CAny cl;
    cl.__SetType(nType);
    if (nType == 9) {
        cl.SetValue(&ll);
    } else {
        const int32_t n = static_cast<int32_t>(ll);
        cl.SetValue(&n);
    }
    return cl;
}

// Images of the engine's current record, and written back: the identifier
// range decides the add's option word.
TEST_F(FichiersRPLTest, ImagesOfTheCurrentRecordAndWrittenBack) {
    m_clMoteur.m_mapValeurs[L"LIGNE.IDLIGNE"] = {Entier(9, 100)};
    m_clMoteur.m_mapValeurs[L"LIGNE.CLIENT"] = {Entier(8, 7)};
    m_clMoteur.m_nDateReplication = 1234567;
    CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(cl.bCree(false, L"LIGNE", L"", 0, false, false, true));
    CEnregPersistant clComplet(&m_clComposante), clCle(&m_clComposante), clCourt(&m_clComposante);
    stENREG_INTERNE* pC = cl.pstConstruitEnreg(clComplet, ENREG_AJOUT, false);
    ASSERT_NE(pC, nullptr);
    EXPECT_EQ(pC->byOperation(), ENREG_AJOUT);
    // A file of the product's own engine: dated by the engine's replication
    // date of the record.
    EXPECT_EQ(pC->byOrigineDate(), ENREG_DATE_MOTEUR);
    EXPECT_EQ(pC->nDate, 1234567);
    stENREG_INTERNE* pK = cl.pstConstruitEnreg(clCle, ENREG_INCHANGE, true);
    ASSERT_NE(pK, nullptr);
    EXPECT_LT(pK->dwTaille, pC->dwTaille);
    // The key image derived from the full one has the same identity.
    stENREG_INTERNE* pD = cl.__pstEnregCourt(pC, clCourt);
    ASSERT_NE(pD, nullptr);
    EXPECT_TRUE(RPL_bMemeEnreg(pD, pK));
    EXPECT_EQ(RPL_dwHashEnreg(pD), RPL_dwHashEnreg(pK));
    // A second image while the first holds the buffer.
    EXPECT_EQ(cl.pstConstruitEnreg(clComplet, ENREG_AJOUT, false), nullptr);
    EXPECT_EQ(sTag(), L"EP40");

    struct {
        bool bFixe;
        int64_t nMin, nMax;
        int nReponse;
    } const cas[] = {
        {false, 0, 1000, 1024},
        {true, 0, 100, 256},   // the highest identifier of the range
        {true, 0, 99, 1024},   // one above the range
        {true, 100, 100, 256},
    };
    for (const auto& c : cas) {
        m_clMoteur.m_mapValeurs.clear();
        cl.m_bFixeIDAuto = c.bFixe;
        cl.m_nIDMin = c.nMin;
        cl.m_nIDMax = c.nMax;
        EXPECT_EQ(cl.nDeduitEnreg(pC, nullptr), c.nReponse);
        int64_t ll = 0;
        ASSERT_EQ(m_clMoteur.m_mapValeurs[L"LIGNE.IDLIGNE"].size(), 1u);
        EXPECT_EQ(m_clMoteur.m_mapValeurs[L"LIGNE.IDLIGNE"][0].nGetINT_64(&ll), 0);
        EXPECT_EQ(ll, 100);
        ASSERT_EQ(m_clMoteur.m_mapValeurs[L"LIGNE.CLIENT"].size(), 1u);
        EXPECT_EQ(m_clMoteur.m_mapValeurs[L"LIGNE.CLIENT"][0].nGetINT_64(&ll), 0);
        EXPECT_EQ(ll, 7);
    }
    // A value the engine refuses fails the record with the file's name (the
    // item in the debug message): never written as NULL.
    m_clMoteur.m_setRefuses.insert(L"LIGNE.CLIENT");
    Efface();
    EXPECT_EQ(cl.nDeduitEnreg(pC, nullptr), -1);
    EXPECT_EQ(nCode(), 180045u);
    EXPECT_NE(std::wstring(m_clComposante.pclGetError()->pszGetDebugMessage()).find(L"CLIENT"), std::wstring::npos);
    m_clMoteur.m_setRefuses.clear();
    // A body cut inside a value is refused.
    std::vector<uint8_t> t(reinterpret_cast<uint8_t*>(pC), reinterpret_cast<uint8_t*>(pC) + pC->dwTaille - 2);
    const uint32_t n = static_cast<uint32_t>(t.size());
    std::memcpy(t.data() + 5, &n, 4);
    Efface();
    EXPECT_EQ(cl.nDeduitEnreg(Enr(t), nullptr), -1);
    EXPECT_EQ(nCode(), 180034u);
}

}  // namespace

namespace {

// With automatic structure modification on, each part of a new section
// carries its own description, rebuilt from the engine and stored with it.
TEST_F(FichiersRPLTest, AutomaticModificationPartsCarryTheirDescription) {
    CFichierSynchroAbonneEcriture cl(Avec());
    CTString sNom, sClient;
    sClient.Set(L"CLIENT");
    ASSERT_TRUE(cl.bCreeEntete(4, true, true, {sClient}, sNom));
    ASSERT_TRUE(cl.bCreeFichierSynchro());
    CFichierSynchroFichier* pF = cl.m_tabSynchros[0]->m_tabFichiers[0];
    EXPECT_TRUE(pF->m_bModifAuto);
    EXPECT_NE(pF->m_pclDescription, cl.m_tabDescriptions[0]);
    ASSERT_TRUE(cl.bEcrireFichier(WChemin("m.syn").c_str()));
    CFichierSynchroAbonneLecture clLu(Avec());
    ASSERT_TRUE(clLu.bChargeEntete(WChemin("m.syn").c_str(), 4));
    EXPECT_TRUE(clLu.m_bModifAuto);
    CFichierSynchroFichier* pLu = clLu.m_tabSynchros[0]->m_tabFichiers[0];
    EXPECT_TRUE(pLu->m_bModifAuto);
    ASSERT_NE(pLu->m_pclDescription, nullptr);
    EXPECT_STREQ(pLu->m_pclDescription->m_sNom.pszGet(), L"CLIENT");
    EXPECT_EQ(clLu.stGetProchaineSynchro().nNumero, 1);
    // The data file lost its key: no new section can be made.
    m_clMoteur.m_tabFichiers[0].tabRubriques[0].dwCle = 0;
    Efface();
    EXPECT_FALSE(cl.bCreeFichierSynchro());
    EXPECT_EQ(nCode(), 180067u);
    EXPECT_EQ(cl.m_tabSynchros.size(), 1u);
}

}  // namespace

namespace {

// The replica's range asked of the engine: 4294967296 identifiers for an
// automatic identifier of type 1, 2097152 for type 28; a file without one
// keeps its range fields.
TEST_F(FichiersRPLTest, IdentifierRangeSizeFollowsTheIdentifierType) {
    m_clMoteur.m_tabFichiers.push_back({L"COMPTEUR", {{L"IDC", 28, 4, 1, INQInfoRubrique::CLE_UNIQUE}}});
    const struct {
        const wchar_t* pszFichier;
        int64_t nTaille;
    } cas[] = {{L"LIGNE", 4294967296LL}, {L"COMPTEUR", 2097152LL}, {L"CLIENT", 0}};
    for (const auto& c : cas) {
        m_clMoteur.m_nTaillePlage = 0;
        CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
        cl.m_nIDMin = 7, cl.m_nIDMax = 8;
        ASSERT_TRUE(cl.bCree(false, c.pszFichier, L"", 0, true, true, true)) << nCode();
        EXPECT_EQ(m_clMoteur.m_nTaillePlage, c.nTaille) << c.pszFichier;
        EXPECT_EQ(cl.m_nIDMin, c.nTaille ? 1000 : 7);
        EXPECT_EQ(cl.m_nIDMax, c.nTaille ? 1000 + c.nTaille - 1 : 8);
    }
    // Another kind of file reserves nothing, and needs a date item.
    m_clMoteur.m_nTypeFichier = 61;
    m_clMoteur.m_nTaillePlage = 0;
    CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
    EXPECT_FALSE(cl.bCree(false, L"LIGNE", L"", 0, true, true, true));
    EXPECT_EQ(nCode(), 180039u);
    EXPECT_TRUE(cl.bCree(false, L"LIGNE", L"CLIENT", 0, true, true, true));
    EXPECT_EQ(m_clMoteur.m_nTaillePlage, 0);
    EXPECT_FALSE(cl.bCree(false, L"LIGNE", L"ABSENT", 0, true, true, true));
    EXPECT_EQ(nCode(), 180040u);
}

}  // namespace

namespace {

// The journal directory of a data file, asked of the context: its text
// (freed through the context), or null and the result left.
TEST_F(FichiersRPLTest, JournalDirectoryOfADataFile) {
    CTString s(L"avant");
    EXPECT_STREQ(GetRepBaseHJournal(&m_clMoteur, L"client", s), L"/journaux/client");
    EXPECT_STREQ(s.pszGet(), L"/journaux/client");
    EXPECT_EQ(m_clMoteur.m_nTextesLiberes, 1);
    CTString t(L"avant");
    EXPECT_EQ(GetRepBaseHJournal(&m_clMoteur, L"LIGNE", t), nullptr);
    EXPECT_STREQ(t.pszGet(), L"avant");
    EXPECT_EQ(GetRepBaseHJournal(nullptr, L"CLIENT", t), nullptr);
}

}  // namespace

namespace {

// A copy shares the description's facts and its items, all of them or the
// unique keys only.
TEST_F(FichiersRPLTest, CopiesOfADescription) {
    auto* p = new CFichierDescription(Avec(), CFichierSynchroBase::REF_UNE);
    ASSERT_TRUE(p->bCree(false, L"CLIENT", L"", 3, false, false, false));
    p->m_nIDMin = 10, p->m_nIDMax = 20;
    auto* pTout = new CFichierDescription(*p, CFichierDescription::COPIE_TOUT);
    auto* pCles = new CFichierDescription(*p, CFichierDescription::COPIE_CLES);
    p->Release();  // the copies hold what they share
    EXPECT_EQ(pTout->m_tabChamps.size(), 4u);
    ASSERT_EQ(pCles->m_tabChamps.size(), 1u);
    EXPECT_STREQ(pCles->m_tabChamps[0]->m_sNom.pszGet(), L"IDCLIENT");
    for (const CFichierDescription* q : {pTout, pCles}) {
        EXPECT_STREQ(q->m_sNom.pszGet(), L"CLIENT");
        EXPECT_EQ(q->m_nIndice, 3);
        EXPECT_EQ(q->m_nIDMin, 10);
        EXPECT_EQ(q->m_nIDMax, 20);
        EXPECT_TRUE(q->m_bComplet);
        EXPECT_TRUE(q->m_bFichierNQ);
    }
    EXPECT_EQ(pTout->m_tabChamps[0], pCles->m_tabChamps[0]);
    pTout->Release();
    pCles->Release();
}

}  // namespace

namespace {

// An empty binary memo: its flags, a zero content length, then for a file of
// the product's own engine the information block (of an empty description:
// two zero bytes and four words), for another file an information length 0.
TEST_F(FichiersRPLTest, EmptyBinaryMemoInAnImage) {
    for (bool bNatif : {true, false}) {
        CFichierDescription cl(Avec(), CFichierSynchroBase::REF_UNE);
        ASSERT_TRUE(cl.bCree(false, L"CLIENT", L"", 0, false, false, false));
        ASSERT_EQ(cl.m_tabChamps.size(), 4u);
        CChampInfo* pPhoto = cl.m_tabChamps[3];
        pPhoto->m_dwFlags |= CChampInfo::MEMO | CChampInfo::MEMO_BINAIRE;
        cl.m_bFichierNQ = bNatif;
        CEnregPersistant clP(&m_clComposante);
        const stENREG_INTERNE* p = cl.pstConstruitEnreg(clP, ENREG_AJOUT, false);
        ASSERT_NE(p, nullptr);
        // The memo's entry ends the body.
        const uint32_t nInfo = bNatif ? 18 : 0;
        const size_t nEntree = 1 + 4 + 4 + nInfo;
        ASSERT_GE(p->dwTailleCorps(), nEntree);
        const uint8_t* pby = p->pbyCorps() + p->dwTailleCorps() - nEntree;
        EXPECT_EQ(pby[0], ENTREE_MEMO_BINAIRE);
        uint32_t n = 99;
        std::memcpy(&n, pby + 1, 4);
        EXPECT_EQ(n, 0u);
        std::memcpy(&n, pby + 5, 4);
        EXPECT_EQ(n, nInfo) << bNatif;
        if (bNatif) {
            int32_t nGenre = 0;
            std::memcpy(&nGenre, pby + 10, 4);
            EXPECT_EQ(pby[9], 0);  // the empty file name
            EXPECT_EQ(nGenre, 23);
        }
    }
}

}  // namespace

namespace {

// A persistent buffer's key image joins a part with the kind given, whole
// or widened back from its short form.
TEST_F(FichiersRPLTest, PartTakesTheImageOfAPersistentBuffer) {
    CFichierSynchroFichier clPart(Avec(), CFichierSynchroBase::REF_UNE);
    CEnregPersistant cl(&m_clComposante);
    EXPECT_FALSE(clPart.bAjout(cl, ENREG_INCHANGE));  // holds no image
    EXPECT_EQ(sTag(), L"EP64");
    const std::vector<uint8_t> tabCle = Image(77, ENREG_DATE_MOTEUR | ENREG_MODIF, {1, 0xAA, 0xBB});
    stENREG_INTERNE* p = cl.pstPrend(static_cast<uint32_t>(tabCle.size()));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, tabCle.data(), tabCle.size());
    ASSERT_TRUE(clPart.bAjout(cl, ENREG_INCHANGE));
    ASSERT_EQ(clPart.nGetNombre(), 1u);
    EXPECT_EQ(clPart.tabGetEnregs()[0]->byOperation(), ENREG_INCHANGE);
    EXPECT_EQ(clPart.tabGetEnregs()[0]->byOrigineDate(), ENREG_DATE_MOTEUR);
    EXPECT_TRUE(RPL_bMemeEnreg(clPart.tabGetEnregs()[0], Enr(tabCle)));
    // The short form in place: the length at offset 5 is the key image's - 5.
    const uint32_t nCourt = static_cast<uint32_t>(tabCle.size()) - 5;
    std::memcpy(reinterpret_cast<uint8_t*>(p) + 5, &nCourt, 4);
    cl.SetEtat(CEnregPersistant::OCCUPE_COURT);
    ASSERT_TRUE(clPart.bAjout(cl, ENREG_ECHEC));  // replaces the equal image
    ASSERT_EQ(clPart.nGetNombre(), 1u);
    EXPECT_EQ(clPart.tabGetEnregs()[0]->byOperation(), ENREG_ECHEC);
    EXPECT_EQ(clPart.tabGetEnregs()[0]->nDate, 77);
    EXPECT_TRUE(RPL_bMemeEnreg(clPart.tabGetEnregs()[0], Enr(tabCle)));
    // A short length beyond the buffer is refused.
    const uint32_t nTrop = 1000;
    std::memcpy(reinterpret_cast<uint8_t*>(p) + 5, &nTrop, 4);
    EXPECT_FALSE(clPart.bAjout(cl, ENREG_ECHEC));
    EXPECT_EQ(sTag(), L"EP64");
}

}  // namespace
