// Replication descriptions read from files written by an independent python3
// writer (ecrit_description.py, from the stored layout): description files,
// coded description buffers, downloadable descriptions, parameters files;
// the lists' writers keep the stored bytes; run-time physical names and the
// connections' editing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/PeerTool.h"
#include "replication/universal/tests/FixtureUniverselle.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/universal/RplDescSynchro.h"

namespace {

namespace fs = std::filesystem;
using B = CKVBuffer;

// Found beside this source through __FILE__, so the script must still be at its compile-time place
// when the tests run.
const std::string kECRIVAIN = (fs::path(__FILE__).parent_path() / "ecrit_description.py").string();

// A file that cannot be opened reads as an empty string, without an error of its own.
std::string Lit(const std::string& sChemin) {
    std::ifstream is(sChemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(is), {});
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next call opens it. The folder must already exist.
void Ecrit(const std::string& sChemin, const std::string& s) {
    std::ofstream(sChemin, std::ios::binary | std::ios::trunc) << s;
}

// Widens byte by byte, which is right for ASCII only; the paths given to it here are ASCII.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A description with every list, the version given.
// bExact: every connection name of a file is a connection's exact name (the
// files' writer stores the connection's own name, empty for none).
std::string Json(int nVersion, int nLecteur = 7, bool bExact = false) {
    // The escapes inside the raw string reach python untouched and are decoded there as JSON. The
    // three files cover three ways to name a connection: "centrale" differs from "Centrale" by
    // case, "Inconnue" matches none, and Ligne gives no name.
    std::string s = R"({"version": )" + std::to_string(nVersion) + R"(, "lowest": )" + std::to_string(nLecteur) +
           R"(, "tables": "Client\tClient\r\nCommande\tCde", "texte": "Ventes \u00e9t\u00e9",
  "sens": 2, "conflit": 1, "rep": "/srv/maitre", "option": 5,
  "params": [["Region", "code"], ["An", ""]],
  "cnx": [{"nom": "Centrale", "adresse": "10.0.0.1", "port": "4900", "user": "u", "pwd": "p\u00e0ss",
           "base": "ventes", "cryptage": 3, "provider": "KorvanClientServeurNQ", "infoext": ";x",
           "curseur": 7, "serveur": "10.0.0.1:4900"},
          {"nom": "Locale", "provider": "KorvanNQ7"}],
  "files": [{"nom": "Client", "sens": 1, "conflit": 2, "phys": "./data/client.fic", "pwd": "fp",
             "filtre": "Region = '<REGION>'", "cnx": "centrale", "items": ["Photo", "Notes"]},
            {"nom": "Commande", "cnx": "Inconnue", "pwd": "cp"},
            {"nom": "Ligne"}],
  "links": [["Client", "IDClient", "Commande", "IDClient"]]})";
    // Reading turns a connection name into a pointer, and writing stores the name of the
    // connection pointed to. "centrale" would thus come back as "Centrale" and "Inconnue" as
    // empty, and a byte comparison would fail. Each replaced text is 10 characters long, quotes
    // included.
    if (bExact) {
        s.replace(s.find("\"centrale\""), 10, "\"Centrale\"");
        s.replace(s.find("\"Inconnue\""), 10, "\"\"");
    }
    return s;
}

class RplDescSynchro : public CFixtureUniverselle {
protected:
    std::string Chemin(const char* pszNom) const { return m_sDir + "/" + pszNom; }
    // The python writer's output for a mode and a source text.
    std::string Python(const char* pszMode, const std::string& sSource, const char* pszSortie) {
        // The same source file is rewritten by each call, so calls can be chained: the bytes
        // returned by "desc" serve as the source for "ker". A failed run is recorded without
        // stopping the test, which goes on with whatever the output file holds.
        const std::string sSource2 = Chemin("source");
        Ecrit(sSource2, sSource);
        std::string out;
        EXPECT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " " + pszMode + " " + sSource2 + " " +
                                      Chemin(pszSortie),
                                  out));
        return Lit(Chemin(pszSortie));
    }
    // The buffer's content after byte 12 packed and ciphered, as a writer of
    // versions from 2400 on stores it.
    static std::string CodeApresEntete(const std::string& s) {
        // The password must be the one the reader uses. The first 12 bytes stay plain.
        B b(B::eBUFFER_CRYPTMETHOD_HOMEMADE, B::eBUFFER_PACKMETHOD_ZLW, 0, 64,
            CRplDescSynchro::ms_pszMotDePasseDescription);
        b.DefineFirstCodedByte(12);
        b.Set(s.data(), s.size());
        void* p = nullptr;
        size_t n = 0;
        b.TakeCodedMemory(&p, &n);
        std::string r(static_cast<const char*>(p), n);
        // The coded memory now belongs to the caller and came from malloc, hence the copy into r
        // first and free rather than delete.
        std::free(p);
        return r;
    }
    static bool bLitBuffer(CRplDescSynchro& d, const std::string& s, CXError& e) {
        // Feeds the bytes straight to the parser, without the container of a description file, so
        // that cut or altered data is judged by the description reader itself.
        CKVBufferMark b;
        b.SetAll(s.data(), s.size());
        return d._bDeserialiseExecution(b, L"/d/desc", &e);
    }

};

TEST_F(RplDescSynchro, DescriptionFileReadWhole) {
    // 2399 is just below 2400, where coding starts, so the writer's plain bytes can go into the
    // file as they are.
    const std::string sBuffer = Python("desc", Json(2399), "desc.bin");
    Python("ker", sBuffer, "R.ker");
    CRplDescSynchro d(L"R");
    _CXErrorModule18 e;
    ASSERT_TRUE(d._bDeserialiseExecution(W(Chemin("R.ker")).c_str(), &e)) << e.pszGetDebugMessage();
    EXPECT_STREQ(d.m_sListeTables.pszGet(), L"Client\tClient\r\nCommande\tCde");
    EXPECT_STREQ(d.m_sDescription.pszGet(), L"Ventes \u00E9t\u00E9");
    EXPECT_EQ(d.m_nSens, 2);
    EXPECT_EQ(d.m_nGestionConflit, 1);
    EXPECT_STREQ(d.m_sRepertoire.pszGet(), L"/srv/maitre/") << "a separator is appended";
    EXPECT_FALSE(d.m_bOptionAbonne) << "no option below 2500";
    ASSERT_EQ(d.m_tabParametres.nGetNb(), 2);
    // The stored name "Region" comes back between angle brackets, the form in which filters
    // mention a parameter.
    EXPECT_STREQ(d.m_tabParametres.pclGet(0)->m_sMarqueur.pszGet(), L"<Region>");
    EXPECT_STREQ(d.m_tabParametres.pclGet(0)->m_sCommentaire.pszGet(), L"code");
    ASSERT_EQ(d.m_tabConnexions.nGetNb(), 2);
    const CRplConnexion* c = d.m_tabConnexions.pclGet(0);
    EXPECT_STREQ(c->m_sMotDePasse.pszGet(), L"p\u00E0ss");
    EXPECT_EQ(c->m_nCryptage, 3);
    EXPECT_EQ(c->m_nOptionsCurseur, 7);
    EXPECT_STREQ(c->m_sServeur.pszGet(), L"10.0.0.1:4900");
    ASSERT_EQ(d.m_tabFichiers.nGetNb(), 3);
    const CRplFichier* f = d.__pclGetFichier(L"Client");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(d.__pclGetFichier(L"client"), nullptr) << "exact name only";
    EXPECT_EQ(f->m_clAccesMaitre.m_pclConnexion, c) << "connection found ignoring case";
    // Reading fills in no parameter value: both the run-time filter and the original one still
    // hold the marker.
    EXPECT_STREQ(f->m_clAccesMaitre.m_sFiltreExecution.pszGet(), L"Region = '<REGION>'");
    EXPECT_STREQ(f->m_clAccesMaitre.m_sFiltre.pszGet(), L"Region = '<REGION>'");
    EXPECT_EQ(f->m_nSens, 1);
    ASSERT_EQ(f->m_tabRubriques.nGetNb(), 2);
    EXPECT_STREQ(f->m_tabRubriques.pclGet(1)->m_sNom.pszGet(), L"Notes");
    // An unknown connection name does not make the reading fail: the file stays in the list with a
    // null connection and keeps its own password.
    EXPECT_EQ(d.m_tabFichiers.pclGet(1)->m_clAccesMaitre.m_pclConnexion, nullptr) << "unknown connection name";
    EXPECT_STREQ(d.m_tabFichiers.pclGet(1)->m_clAccesMaitre.m_sMotDePasse.pszGet(), L"cp");
    ASSERT_EQ(d.m_tabLiaisons.nGetNb(), 1);
    EXPECT_STREQ(d.m_tabLiaisons.pclGet(0)->sCleFils.pszGet(), L"IDClient");

    // The lists' writers give back the stored bytes that follow the header section.
    const std::string sExact = Python("desc", Json(2399, 7, true), "exact.bin");
    CKVBufferMark be;
    be.SetAll(sExact.data(), sExact.size());
    CRplDescSynchro dExact(L"R");
    ASSERT_TRUE(dExact._bDeserialiseExecution(be, L"exact", &e));
    CKVBuffer w;
    // The four lists must be written in the stored order, parameters, connections, files, then
    // links, or the bytes would not line up with python's.
    dExact.m_tabParametres.Serialise(w);
    dExact.m_tabConnexions.SerialiseExecution(w);
    dExact.m_tabFichiers.SerialiseExecution(w);
    dExact.m_tabLiaisons.Serialise(w);
    // The header section's length is stored at offset 12 and counts from there, its own 4 bytes
    // included, so the lists start at 12 + nTete. The memcpy avoids an unaligned read and takes
    // the bytes in the machine's own order.
    uint32_t nTete = 0;
    std::memcpy(&nTete, sExact.data() + 12, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(w.pbyGetData()), w.nGetSize()), sExact.substr(12 + nTete));

    // Read again into the same object: every element twice.
    ASSERT_TRUE(d._bDeserialiseExecution(W(Chemin("R.ker")).c_str(), &e));
    // The reader adds to the lists without emptying them: 3 + 3 files, 2 + 2 parameters. A fresh
    // reading needs a new object.
    EXPECT_EQ(d.m_tabFichiers.nGetNb(), 6);
    EXPECT_EQ(d.m_tabParametres.nGetNb(), 4);
}

TEST_F(RplDescSynchro, VersionsAndRefusals) {
    // Cases stand on both sides of each limit: 2399 plain and 2400 coded, 2499 without the option
    // and 2500 with it, version 7 read and 6 refused, a lowest reader of 2500 accepted and 2501
    // refused.
    struct {
        int nVersion, nLecteur;
        bool bCode;
        int nCoupe;  // bytes kept, 0 for all
        unsigned nErreur;
        // The source text gives option 5 in every case, yet the flag is expected from version 2500
        // on only.
        bool bOption;
    } const cas[] = {
        {2399, 7, false, 0, 0, false},   {2400, 7, true, 0, 0, false},   {2499, 7, true, 0, 0, false},
        {2500, 2500, true, 0, 0, true},  {7, 7, false, 0, 0, false},     {2500, 2501, true, 0, 180048, false},
        {6, 6, false, 0, 180049, false}, {2399, 7, false, 8, 180050, false}, {2399, 7, false, 12, 180050, false},
        {2400, 7, false, 0, 180050, false},  // announced coded, stored plain
        {2400, 7, true, 40, 180050, false},  // coded part cut short
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.nVersion) + "/" + std::to_string(c.nLecteur) + " cut " + std::to_string(c.nCoupe));
        std::string s = Python("desc", Json(c.nVersion, c.nLecteur), "desc.bin");
        // Coding comes before cutting, so a cut at 40 leaves the 12 plain bytes and 28 coded ones.
        if (c.bCode) s = CodeApresEntete(s);
        if (c.nCoupe) s.resize(size_t(c.nCoupe));
        // A new object for each case, because lists left by an earlier reading would add to the
        // counts checked below.
        CRplDescSynchro d(L"R");
        _CXErrorModule18 e;
        const bool bLu = bLitBuffer(d, s, e);
        EXPECT_EQ(bLu, c.nErreur == 0);
        if (c.nErreur) {
            EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur);
            continue;
        }
        EXPECT_EQ(d.m_bOptionAbonne, c.bOption);
        EXPECT_EQ(d.m_tabFichiers.nGetNb(), 3);
        EXPECT_EQ(d.m_tabLiaisons.nGetNb(), 1);
    }
}

// Every cut of a description fails cleanly and keeps what was read.
TEST_F(RplDescSynchro, EveryCutFailsWithoutReadingPastTheData) {
    // A plain version is used so that each cut falls in the lists' own layout instead of being
    // caught earlier, when the coded part is undone.
    const std::string s = Python("desc", Json(2399), "desc.bin");
    // Starts with an empty buffer and goes on with 7, 14, 21 bytes and so on; the whole length is
    // never reached, so failure is the only right answer.
    for (size_t n = 0; n < s.size(); n += 7) {
        CRplDescSynchro d(L"R");
        _CXErrorModule18 e;
        EXPECT_FALSE(bLitBuffer(d, s.substr(0, n), e)) << n;
        // Files read before the cut may stay in the list, so a refused description can be partly
        // filled. More than the 3 stored would mean a count was misread.
        EXPECT_LE(d.m_tabFichiers.nGetNb(), 3);
    }
}

TEST_F(RplDescSynchro, DownloadableDescription) {
    // The description is coded once as a 2500 buffer, then _s_CodeKIR codes the result again;
    // loading has to undo both layers.
    const std::string s = CodeApresEntete(Python("desc", Json(2500, 2500), "desc.bin"));
    CKVBuffer k;
    CRplDescSynchro::_s_CodeKIR(s.data(), s.size(), k);
    const std::string sKIR(reinterpret_cast<const char*>(k.pbyGetData()), k.nGetSize());
    EXPECT_EQ(sKIR.find("Centrale"), std::string::npos) << "ciphered";
    Ecrit(Chemin("R.kir"), sKIR);
    CRplDescSynchro d(L"R");
    ASSERT_TRUE(d._bChargeKIR(W(Chemin("R.kir")).c_str()));
    EXPECT_TRUE(d.m_bOptionAbonne);
    EXPECT_EQ(d.m_tabConnexions.nGetNb(), 2);

    // Damaged, cut, empty, missing: refused without a crash.
    std::string sAbime = sKIR;
    // XOR with a non-zero value is certain to change the byte, whatever it was.
    sAbime[sAbime.size() / 2] ^= 0x5A;
    for (const std::string& x : {sAbime, sKIR.substr(0, sKIR.size() / 2), std::string()}) {
        Ecrit(Chemin("X.kir"), x);
        CRplDescSynchro dx(L"R");
        EXPECT_FALSE(dx._bChargeKIR(W(Chemin("X.kir")).c_str()));
    }
    CRplDescSynchro dm(L"R");
    EXPECT_FALSE(dm._bChargeKIR(W(Chemin("absent.kir")).c_str()));
}

TEST_F(RplDescSynchro, DescriptionFileErrors) {
    CRplDescSynchro d(L"R");
    _CXErrorModule18 e;
    EXPECT_FALSE(d._bDeserialiseExecution(W(Chemin("absent.ker")).c_str(), &e));
    // A missing file is reported as a non-fatal error.
    EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    // A product file of another kind.
    Ecrit(Chemin("autre.ker"), Lit(Chemin("absent.ker")));
    std::string sKer = Python("ker", Python("desc", Json(2399), "desc.bin"), "R.ker");
    // One changed byte at offset 8 of an otherwise whole file is enough for a refusal.
    sKer[8] = 0x07;
    Ecrit(Chemin("autre.ker"), sKer);
    _CXErrorModule18 e2;
    EXPECT_FALSE(d._bDeserialiseExecution(W(Chemin("autre.ker")).c_str(), &e2));
    // d has been through both refused readings, and since reading adds to the lists, zero shows
    // that neither left anything behind.
    EXPECT_EQ(d.m_tabFichiers.nGetNb(), 0);
}

TEST_F(RplDescSynchro, ParametersFile) {
    CRplDescSynchro d(L"R");
    // Only parameters already in the list can receive a value from a file, so they are declared
    // first, in the order python will write them.
    d.AjouteParametre(L"R\u00E9gion", L"Nord");
    d.AjouteParametre(L"An", L"2020");
    d.AjouteParametre(L"Vide", L"garde");
    // The folder "sous" does not exist yet, so success also means the writer created it. A null
    // error object is accepted.
    ASSERT_TRUE(d.__bSerialiseParametre(W(Chemin("sous/R.rpp")).c_str(), nullptr));
    // Our writer's bytes are python's for the same values.
    const std::string sNotre = Lit(Chemin("sous/R.rpp"));
    const std::string sPython = Python(
        "rpp", R"({"valeurs": [["R\u00e9gion", "Nord"], ["An", "2020"], ["Vide", "garde"]]})", "p.rpp");
    // Bytes 12 to 19 are left out of the comparison; everything before and after them must match.
    EXPECT_EQ(sNotre.substr(20), sPython.substr(20));
    EXPECT_EQ(sNotre.substr(0, 12), sPython.substr(0, 12));

    // Python's file: names ignoring case and accents, unknown skipped, absent kept.
    Python("rpp", R"({"valeurs": [["REGION", "Sud"], ["Autre", "x"], ["an", ""]]})", "v.rpp");
    _CXErrorModule18 e;
    EXPECT_EQ(d.__nDeserialiseParametre(W(Chemin("v.rpp")).c_str(), &e), 1);
    // "REGION" reaches the accented name. An empty stored value still counts as one: "an" replaces
    // 2020 with nothing, while "Vide", not in the file, keeps its text. "Autre" adds no parameter,
    // so the count stays 3.
    EXPECT_STREQ(d.__pclGetParametre(L"R\u00E9gion")->m_sValeur.pszGet(), L"Sud");
    EXPECT_STREQ(d.__pclGetParametre(L"An")->m_sValeur.pszGet(), L"");
    EXPECT_STREQ(d.__pclGetParametre(L"Vide")->m_sValeur.pszGet(), L"garde");
    EXPECT_EQ(d.m_tabParametres.nGetNb(), 3);

    // Version 9 is not read; no file: 2; a file cut in its list: 0.
    Python("rpp", R"({"version": 9, "lowest": 9, "valeurs": [["An", "9"]]})", "v9.rpp");
    EXPECT_EQ(d.__nDeserialiseParametre(W(Chemin("v9.rpp")).c_str(), &e), 2);
    EXPECT_EQ(d.__nDeserialiseParametre(W(Chemin("absent.rpp")).c_str(), &e), 2);
    // Still empty: had the version 9 file been applied, the value would be "9".
    EXPECT_STREQ(d.__pclGetParametre(L"An")->m_sValeur.pszGet(), L"");
    // A damaged list inside a whole section reads as nothing; a cut section fails.
    std::string sAbime = sPython;
    sAbime[40] = '\x7F';
    Ecrit(Chemin("abime.rpp"), sAbime);
    EXPECT_EQ(d.__nDeserialiseParametre(W(Chemin("abime.rpp")).c_str(), &e), 1) << "the section opened";
    // The undamaged file holds 2020 for this parameter, so an empty value shows that nothing was
    // taken from the damaged list, although the call returned 1.
    EXPECT_STREQ(d.__pclGetParametre(L"An")->m_sValeur.pszGet(), L"");
    Ecrit(Chemin("cut.rpp"), sPython.substr(0, sPython.size() - 1));
    EXPECT_EQ(d.__nDeserialiseParametre(W(Chemin("cut.rpp")).c_str(), &e), 0);
}

TEST_F(RplDescSynchro, RunTimePhysicalNames) {
    CRplConnexion cs, natif;
    cs.m_sProvider = RPL_PROVIDER_CS;
    natif.m_sProvider = L"Oracle";
    // A leading separator gets the directory put in front as it is, hence the double slash in
    // "/srv//data/a.fic". A leading "./" or ".\" is dropped first, and any other relative name is
    // left alone. An empty name is built from the logical one: "/srv/Client.fic" with no
    // connection or a client/server one, plain "Client" for a native provider.
    struct {
        const wchar_t* pszPhysique;
        CRplConnexion* pclConnexion;
        const wchar_t* pszAttendu;
    } const cas[] = {
        {L"/data/a.fic", nullptr, L"/srv//data/a.fic"}, {L"\\data\\a.fic", nullptr, L"/srv/\\data\\a.fic"},
        {L"./data/a.fic", nullptr, L"/srv/data/a.fic"}, {L".\\a.fic", nullptr, L"/srv/a.fic"},
        {L"data/a.fic", nullptr, L"data/a.fic"},        {L"", nullptr, L"/srv/Client.fic"},
        {L"", &cs, L"/srv/Client.fic"},                  {L"", &natif, L"Client"},
    };
    for (const auto& c : cas) {
        // A new object for each case, because the computed name is kept in it: a second call with
        // another logical name and directory still gives the first answer.
        CRplAccesFichier a;
        a.m_pclConnexion = c.pclConnexion;
        a.SetNomPhysique(c.pszPhysique);
        EXPECT_STREQ(a.pszGetNomPhysiqueExecution(L"Client", L"/srv/"), c.pszAttendu) << c.pszPhysique;
        // Kept until the physical name changes.
        EXPECT_STREQ(a.pszGetNomPhysiqueExecution(L"Autre", L"/x/"), c.pszAttendu);
        a.SetNomPhysique(L"b.fic");
        EXPECT_STREQ(a.pszGetNomPhysiqueExecution(L"Client", L"/srv/"), L"b.fic");
        EXPECT_STREQ(a.pszGetNomPhysiqueEdition(), L"b.fic");
    }
}

TEST_F(RplDescSynchro, ItemsLeftOutAndCommonValues) {
    CRplFichier f(L"Client");
    // The lowest bit of the flags leaves an item out: 1 and 3 have it, so A and C go; 0 and 2 do
    // not, so B and D stay.
    for (auto [psz, dw] : {std::pair{L"A", 1u}, {L"B", 0u}, {L"C", 3u}, {L"D", 2u}}) {
        auto r = std::make_unique<CRplRubrique>();
        r->m_sNom = psz;
        r->m_dwDrapeaux = dw;
        f.m_tabRubriques.pclAjoute(std::move(r));
    }
    CKVBufferMark b;
    f.m_tabRubriques.SerialiseExecution(b);
    // Writing leaves the position at the end, so it must go back to the start before reading.
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    CRplTableauRubrique lu;
    ASSERT_TRUE(lu.bDeserialiseExecution(b));
    ASSERT_EQ(lu.nGetNb(), 2) << "the count written equals the items written";
    EXPECT_STREQ(lu.pclGet(0)->m_sNom.pszGet(), L"B");
    EXPECT_STREQ(lu.pclGet(1)->m_sNom.pszGet(), L"D");

    // The replication's values stand in for the file's zeros.
    CRplTableauConnexion aucune;
    for (auto [nSens, nConflit, nSensAttendu, nConflitAttendu] :
         {std::tuple{0, 0, 2, 1}, {3, 0, 3, 1}, {0, 2, 2, 2}}) {
        CRplFichier g(L"G");
        g.m_nSens = nSens;
        g.m_nGestionConflit = nConflit;
        CKVBufferMark c;
        g.SerialiseCommun(c, 1, 2);
        c.Seek(0, B::eBUFFER_SEEK_DEBUT);
        CRplFichier h;
        ASSERT_TRUE(h.bDeserialiseCommun(c, aucune));
        EXPECT_EQ(h.m_nSens, nSensAttendu);
        EXPECT_EQ(h.m_nGestionConflit, nConflitAttendu);
    }
}

TEST_F(RplDescSynchro, ConnectionsEditing) {
    CRplConnexion c;
    c.m_sAdresse = L"h";
    c.m_sPort = L"4900";
    c.m_sInfoEtendue = L"old";
    // The same connection goes through all three turns, which shows that validation replaces the
    // extended information: "old" is gone after the first, and "rapide" does not linger in the
    // third.
    for (auto [n, pszInfo, pszOption] : {std::tuple{1, L"", L""}, {2, L";Cryptage=rapide", L"CRYPTAGE=RAPIDE"},
                                         {3, L";Cryptage=rc5_16", L"CRYPTAGE=RC5_16"}}) {
        c.m_nCryptage = n;
        c.ValideConnexionNQCS();
        EXPECT_STREQ(c.m_sServeur.pszGet(), L"h:4900");
        EXPECT_STREQ(c.m_sInfoEtendue.pszGet(), pszInfo);
        CTString s;
        c.__PrepareOptionCryptage(s, 0);
        EXPECT_STREQ(s.pszGet(), pszOption);
    }
    CTString s;
    // c still holds 3 from the loop's last turn, yet the argument 2 decides the result; with 0, as
    // in the loop, the connection's own value is used.
    c.__PrepareOptionCryptage(s, 2);
    EXPECT_STREQ(s.pszGet(), L"CRYPTAGE=RAPIDE");

    // Cancelling drops new connections and restores the others; validating
    // drops those marked for deletion.
    CRplTableauConnexion t;
    for (const wchar_t* psz : {L"A", L"B", L"C"}) {
        auto p = std::make_unique<CRplConnexion>();
        p->m_sNom = psz;
        p->m_sUtilisateur = L"u";
        t.pclAjoute(std::move(p));
    }
    // Must come before the change: it keeps the copy that cancelling restores.
    t.pclGet(0)->PrepareModification();
    t.pclGet(0)->m_sUtilisateur = L"changed";
    // Marks B as new, so cancelling removes it even though it was in the table, and C moves from
    // index 2 to 1.
    t.pclGet(1)->NouvelleConnexionNQCS();
    t.AnnuleModification();
    ASSERT_EQ(t.nGetNb(), 2);
    EXPECT_STREQ(t.pclGet(0)->m_sUtilisateur.pszGet(), L"u");
    EXPECT_STREQ(t.pclGet(1)->m_sNom.pszGet(), L"C");
    // State 1 marks the connection for deletion; it leaves the table only when the changes are
    // validated.
    t.pclGet(1)->m_nEtat = 1;
    t.pclGet(0)->PrepareModification();
    t.pclGet(0)->m_sUtilisateur = L"kept";
    t.ValideModification();
    ASSERT_EQ(t.nGetNb(), 1);
    EXPECT_STREQ(t.pclGet(0)->m_sUtilisateur.pszGet(), L"kept");
    // Validation also drops the saved copy, so the kept value can no longer be undone by
    // cancelling.
    EXPECT_EQ(t.pclGet(0)->m_pclCopie, nullptr);

    // The editing form: an empty section for none.
    CKVBufferMark b;
    CRplConnexion::s_SerialiseConnexionEdition(nullptr, b);
    CRplConnexion::s_SerialiseConnexionEdition(t.pclGet(0), b);
    b.Seek(0, B::eBUFFER_SEEK_DEBUT);
    std::unique_ptr<CRplConnexion> p;
    ASSERT_TRUE(CRplConnexion::s_bDeserialiseConnexionEdition(p, b));
    // Success with a null pointer means that no connection was stored, so callers must test both.
    // The next read then succeeds only if the empty section was consumed exactly.
    EXPECT_EQ(p, nullptr);
    ASSERT_TRUE(CRplConnexion::s_bDeserialiseConnexionEdition(p, b));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->m_sUtilisateur.pszGet(), L"kept");
}

}  // namespace
