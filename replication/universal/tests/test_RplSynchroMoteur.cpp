// The synchronisation engine on its own: its paths, the connected openings
// from description files written by the independent python3 writer
// (ecrit_description.py), the parameters file's versions, "RPL_1", the
// description images of a replication server, the journals that never
// reached their subscriber, the error serialised, and the operations this
// build refuses cleanly; then the component's universal-replication
// functions over its table of engines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IRPLExportFunction.h"
#include "base/errors/XError.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/KLBIN.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "host/services/HostParametreExecution.h"
#include "host/services/HostVM.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/entry/ExportsRPL.h"
#include "replication/entry/ReplicaRPL.h"
#include "replication/universal/RplSynchro.h"
#include "replication/universal/RplTableauSynchro.h"
#include "replication/universal/tests/FixtureUniverselle.h"

namespace essai_moteur {

namespace fs = std::filesystem;

// Built from the path the compiler recorded for this source, so the script is looked for beside
// the sources and not beside the test binary; the source tree must still be there when the tests
// run.
const std::string kECRIVAIN = (fs::path(__FILE__).parent_path() / "ecrit_description.py").string();
// The code expected when an operation stops because a service of the database engine cannot be
// had. The name of the service is not in the code but in the error's debug message.
constexpr unsigned kGENERIQUE = 180003;

// A file that cannot be opened reads as an empty string, with no failure raised: a test that
// compares two files must first check that one of them is not empty.
std::string Lit(const std::string& sChemin) {
    std::ifstream is(sChemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(is), {});
}
// Creates the parent folders too, so a test can put a file in R/ before any engine has made that
// folder. A file already there is replaced whole.
void Ecrit(const std::string& sChemin, const std::string& s) {
    fs::create_directories(fs::path(sChemin).parent_path());
    // The stream is a temporary, closed at the end of this statement: the bytes are on disk before
    // the python writer or an engine opens the file.
    std::ofstream(sChemin, std::ios::binary | std::ios::trunc) << s;
}
// Widens byte by byte without decoding, which is right for ASCII only. The names and folders used
// here must stay ASCII.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A description of two files and two filter parameters.
const char* const kDESCRIPTION = R"({"version": 2399, "texte": "Ventes", "rep": "/srv/maitre",
  "params": [["Region", "code"], ["An", ""]],
  "files": [{"nom": "Client", "phys": "client.fic", "filtre": "Region = '<REGION>'"}, {"nom": "Ligne"}]})";

// Everything a test writes lives under m_sDir: descriptions as <name>.ker at its root, replica
// files in a folder <name>. Engines built on m_clComposante share its error object, which nErreur
// reads.
class RplSynchroMoteur : public CFixtureUniverselle {
protected:
    std::string Chemin(const std::string& sNom) const { return m_sDir + "/" + sNom; }
    // The python writer's output for a mode and a source text, at sSortie.
    std::string Python(const char* pszMode, const std::string& sSource, const std::string& sSortie) {
        // The text goes through a file and not through the command line, where the quotes, spaces
        // and angle brackets of the JSON would be taken by the shell. Each call overwrites the
        // same file.
        const std::string sSource2 = Chemin("source");
        Ecrit(sSource2, sSource);
        fs::create_directories(fs::path(sSortie).parent_path());
        std::string out;
        // A function that returns a value cannot use ASSERT_TRUE, which returns nothing. After a
        // failed run the function therefore goes on and returns whatever sSortie holds, an empty
        // string if there is no such file.
        EXPECT_TRUE(bPeerCommande("/usr/bin/python3 " + kECRIVAIN + " " + pszMode + " " + sSource2 + " " + sSortie, out));
        return Lit(sSortie);
    }
    // The description file <dir>/<name>.ker.
    std::string Ker(const std::string& sNom, const char* pszJson = kDESCRIPTION) {
        // Two passes: the JSON becomes the binary description desc.bin, whose bytes are then the
        // source of the .ker file. desc.bin is left on disk because the image test compares the
        // decoded description with it.
        Python("desc", pszJson, Chemin("desc.bin"));
        Python("ker", Lit(Chemin("desc.bin")), Chemin(sNom + ".ker"));
        return Chemin(sNom + ".ker");
    }
    // Reads the component's error only. An operation given an error object of its own is checked
    // through that object instead.
    unsigned nErreur() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }

    CComposanteRPL m_clComposante;
};

// ---- Paths ----

TEST_F(RplSynchroMoteur, PathsUnderTheWorkingDirectory) {
    // With a component the replica gets a folder of its own, and without one the files sit
    // directly in the working directory. The second row has no final slash: "/w" is kept as "/w/",
    // then gives "/w/R/" and "/w/R/R.rpp" exactly as the first.
    const struct {
        bool bAutonome;
        const wchar_t* pszRep;
        const wchar_t *pszReplica, *pszRPP, *pszRPM, *pszRPL;
    } cas[] = {
        {false, L"/w/", L"/w/R/", L"/w/R/R.rpp", L"/w/R/R.rpm", L"/w/R/R.rpl"},
        {false, L"/w", L"/w/R/", L"/w/R/R.rpp", L"/w/R/R.rpm", L"/w/R/R.rpl"},
        {true, L"/w/", L"/w/", L"/w/R.rpp", L"/w/R.rpm", L"/w/R.rpl"},
    };
    for (const auto& c : cas) {
        CRplSynchro s(c.bAutonome ? nullptr : &m_clComposante, L"R");
        // Called before the directory is set, so that the paths read below are those of the
        // autonomous form.
        if (c.bAutonome) s.InitAutonome();
        s.SetRepertoireTravail(c.pszRep);
        EXPECT_STREQ(s.sGetRepertoireTravail().pszGet(), L"/w/");
        EXPECT_STREQ(s.sGetRepertoireReplica().pszGet(), c.pszReplica);
        EXPECT_STREQ(s.sGetCheminParametres().pszGet(), c.pszRPP);
        EXPECT_STREQ(s.sGetCheminMaitre().pszGet(), c.pszRPM);
        EXPECT_STREQ(s.sGetCheminAbonne().pszGet(), c.pszRPL);
    }
}

// ---- Connected openings ----

TEST_F(RplSynchroMoteur, ConnectedOpeningWritesTheMissingParametersFile) {
    const std::string sKer = Ker("R");
    // No name is given to the engine: it takes "R" from the file name R.ker, and from it the
    // folder R and the names of the files inside.
    CRplSynchro s(&m_clComposante, nullptr);
    _CXErrorModule18 e;
    ASSERT_TRUE(s.vbInitConnecte(W(sKer).c_str(), W(m_sDir).c_str(), &e));
    EXPECT_STREQ(s.vpszGetNomLogique(), L"R");
    EXPECT_STREQ(s.vpszGetDescription(), L"Ventes");
    EXPECT_EQ(s.vnGetMode(), CRplSynchro::eMODE_CONNECTE_CHEMIN);
    // Open and initialised are two different states: the opening succeeded, yet R/R.rpm and
    // R/R.rpl do not exist.
    EXPECT_FALSE(s.vbEstInitialisee()) << "no replica files";
    // The parameters file holds the description's values: python's bytes.
    const std::string sNotre = Lit(Chemin("R/R.rpp"));
    // Lit gives an empty string for a missing file, so without this check two absent files would
    // compare equal.
    ASSERT_FALSE(sNotre.empty());
    // The second item of a pair in "params" is not the parameter's value: "Region" has "code"
    // there and is still written with an empty value.
    EXPECT_EQ(sNotre, Python("rpp", R"({"valeurs": [["Region", ""], ["An", ""]]})", Chemin("p.rpp")));
    // An opening on an open engine changes nothing.
    EXPECT_TRUE(s.vbInitConnecte(W(Chemin("absent.ker")).c_str(), W(m_sDir).c_str(), &e) == false);
    // The code for a description file that cannot be found, left in the error object given by the
    // caller.
    EXPECT_EQ(e.nGetUserErrorCode(), 180323u);
}

// Opening by name needs only the engine's name and the working directory: R.ker is read from that
// directory, the three other files from its folder R.
TEST_F(RplSynchroMoteur, ConnectedOpeningByNameReadsTheReplicaDates) {
    Ker("R");
    // Gives a value for "Region" only, although the description also has "An": a parameter missing
    // from the file does not stop the opening.
    Python("rpp", R"({"valeurs": [["Region", "Nord"]]})", Chemin("R/R.rpp"));
    // An empty master file is enough for the engine to count as initialised here; its contents are
    // not needed for the opening.
    Ecrit(Chemin("R/R.rpm"), "");
    Ecrit(Chemin("R/R.rpl"), "[RAData]\r\nIDUser=R\r\nLastSyncTimeRA2RM_Time=123456789\r\n"
                             "LastSyncTimeRM2RA_Time=987654321\r\n");
    CRplSynchro s(&m_clComposante, L"R");
    s.SetRepertoireTravail(W(m_sDir).c_str());
    ASSERT_TRUE(s.bOuvreConnecte(m_clComposante.pclGetError()));
    EXPECT_EQ(s.vnGetMode(), CRplSynchro::eMODE_CONNECTE_NOM);
    EXPECT_TRUE(s.vbEstInitialisee());
    EXPECT_STREQ(s.m_tabParametres.pclGet(0)->m_sValeur.pszGet(), L"Nord");
    int64_t llDemande = 0, llSynchro = 0;
    // The request date comes from the RA2RM line and the synchronisation date from the RM2RA line.
    // The two numbers differ so that swapping them would be seen.
    const CDateTimeBase d1 = s.vclGetDateDemande(), d2 = s.vclGetDateSynchro();
    // Compares the eight raw bytes of the date with the number in the file, without any conversion
    // to a calendar date. This relies on the 64-bit value being at the start of the object.
    std::memcpy(&llDemande, &d1, 8);
    std::memcpy(&llSynchro, &d2, 8);
    EXPECT_EQ(llDemande, 123456789);
    EXPECT_EQ(llSynchro, 987654321);
}

TEST_F(RplSynchroMoteur, ParametersFileVersions) {
    // Version 10 is read; version 9 is refused and rewritten at version 11
    // from the description's values.
    const struct {
        // Both numbers are written into the file and move together. 10 and 11 keep the value
        // "Nord"; 9 and 12 lose it, so a newer file is refused just as an older one is.
        int nVersion, nLecteur;
        const wchar_t* pszValeur;
        bool bReecrit;
    } cas[] = {{10, 10, L"Nord", false}, {11, 11, L"Nord", false}, {9, 9, L"", true}, {12, 12, L"", true}};
    for (const auto& c : cas) {
        // The previous case leaves its R/R.rpp behind, perhaps rewritten; each case must start
        // from its own file.
        fs::remove_all(Chemin("R"));
        Ker("R");
        const std::string sFichier = Python("rpp",
                                            R"({"version": )" + std::to_string(c.nVersion) + R"(, "lowest": )" +
                                                std::to_string(c.nLecteur) + R"(, "valeurs": [["Region", "Nord"]]})",
                                            Chemin("R/R.rpp"));
        // A component for each case, so that an error left by one cannot be read in the next.
        CComposanteRPL comp;
        CRplSynchro s(&comp, L"R");
        s.SetRepertoireTravail(W(m_sDir).c_str());
        // A refused version does not fail the opening: the engine goes on with the description's
        // values. Only a damaged file makes it fail, as the next test shows.
        ASSERT_TRUE(s.bOuvreConnecte(comp.pclGetError())) << c.nVersion;
        EXPECT_STREQ(s.m_tabParametres.pclGet(0)->m_sValeur.pszGet(), c.pszValeur) << c.nVersion;
        const std::string sApres = Lit(Chemin("R/R.rpp"));
        EXPECT_EQ(sApres != sFichier, c.bReecrit) << c.nVersion;
        if (c.bReecrit) EXPECT_EQ(sApres, Python("rpp", R"({"valeurs": [["Region", ""], ["An", ""]]})", Chemin("p.rpp")));
    }
}

TEST_F(RplSynchroMoteur, DamagedDescriptionOrParametersFileRefused) {
    Ecrit(Chemin("R.ker"), "ZTA\0 pas une description");
    CRplSynchro s(&m_clComposante, L"R");
    s.SetRepertoireTravail(W(m_sDir).c_str());
    EXPECT_FALSE(s.bOuvreConnecte(m_clComposante.pclGetError()));
    // Mode 0 is that of an engine which is not open; a failed opening must leave it so.
    EXPECT_EQ(s.vnGetMode(), 0);
    // A parameters file whose section is cut.
    Ker("R");
    std::string sRPP = Python("rpp", R"({"valeurs": [["Region", "Nord"]]})", Chemin("R/R.rpp"));
    // The file loses its last six bytes. Unlike a file of another version, it is not replaced by
    // default values: the opening fails.
    Ecrit(Chemin("R/R.rpp"), sRPP.substr(0, sRPP.size() - 6));
    // A second engine, so that the result owes nothing to the failed opening of the first.
    CRplSynchro s2(&m_clComposante, L"R");
    s2.SetRepertoireTravail(W(m_sDir).c_str());
    EXPECT_FALSE(s2.bOuvreConnecte(m_clComposante.pclGetError()));
    EXPECT_EQ(s2.vnGetMode(), 0);
}

// ---- "RPL_1" ----

TEST_F(RplSynchroMoteur, OpeningFromRPL1) {
    const std::string sKer = Ker("Ventes");
    kvhost::CHostParametreExecution p;
    // Without "ACCESS" (connected) and without "REP": the directory of "KER".
    p.SetValeur(L"RPL_1", L"KER", W(sKer));
    CRplSynchro s(&m_clComposante, nullptr);
    _CXErrorModule18 e;
    ASSERT_TRUE(s.vbOuvre(&p, &e));
    EXPECT_EQ(s.vnGetMode(), CRplSynchro::eMODE_CONNECTE_CHEMIN);
    EXPECT_STREQ(s.vpszGetNomLogique(), L"Ventes");
    EXPECT_EQ(std::wstring(s.sGetCheminParametres().pszGet()), W(m_sDir + "/Ventes/Ventes.rpp"));
    // "REP" given; a "KER" that is no file.
    p.SetValeur(L"RPL_1", L"REP", W(Chemin("ailleurs")));
    p.SetValeur(L"RPL_1", L"KER", W(Chemin("absent.ker")));
    CRplSynchro s2(&m_clComposante, nullptr);
    EXPECT_FALSE(s2.vbOuvre(&p, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 180323u);
    // The working directory is set before the description is looked for, so it can be read even
    // though the opening failed. The final slash has been added.
    EXPECT_EQ(std::wstring(s2.sGetRepertoireTravail().pszGet()), W(Chemin("ailleurs/")));
    // Nomadic: "NAME", "REP" from the application's physical name; no server
    // answers at that address.
    kvhost::CHostParametreExecution n;
    // Only the folder of the program's path counts: appli/Appli.exe gives appli/ as the working
    // directory, hence appli/Nomade/Nomade.rpl for the subscriber file.
    n.m_sNomPhysique = W(Chemin("appli/Appli.exe"));
    // The value 2 selects the nomadic opening; in the first part, where "ACCESS" is absent, the
    // opening is a connected one.
    n.SetValeur(L"RPL_1", L"ACCESS", L"2");
    n.SetValeur(L"RPL_1", L"NAME", L"Nomade");
    n.SetValeur(L"RPL_1", L"URL", L"http://127.0.0.1:1/");
    CRplSynchro s3(&m_clComposante, nullptr);
    EXPECT_FALSE(s3.vbOuvre(&n, &e));
    // The failed connection leaves the engine closed, but its name and paths, settled before the
    // server is called, remain.
    EXPECT_EQ(s3.vnGetMode(), 0);
    EXPECT_STREQ(s3.vpszGetNomLogique(), L"Nomade");
    EXPECT_EQ(std::wstring(s3.sGetCheminAbonne().pszGet()), W(Chemin("appli/Nomade/Nomade.rpl")));
}

// ---- Parameters ----

TEST_F(RplSynchroMoteur, ParameterValuesByIndexAndMode) {
    Ker("R");
    CRplSynchro s(&m_clComposante, L"R");
    s.SetRepertoireTravail(W(m_sDir).c_str());
    CAny v;
    // The type is set first, so that the text is stored as a wide string.
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(L"Sud");
    // The parameters come from the description, so before the opening there is none to set, even
    // at index 0.
    EXPECT_FALSE(s.bSetValeurParametre(0, v)) << "closed";
    ASSERT_TRUE(s.bOuvreConnecte(nullptr));
    // The two indexes just outside the valid range 0 to 1. vSetValeurParametre returns nothing, so
    // its refusal is seen only in the two values, still empty after the loop.
    for (int i : {-1, 2}) {
        s.vSetValeurParametre(i, L"x");
        EXPECT_FALSE(s.bSetValeurParametre(i, v)) << i;
    }
    EXPECT_STREQ(s.m_tabParametres.pclGet(0)->m_sValeur.pszGet(), L"");
    EXPECT_STREQ(s.m_tabParametres.pclGet(1)->m_sValeur.pszGet(), L"");
    s.vSetValeurParametre(1, L"2024");
    EXPECT_TRUE(s.bSetValeurParametre(0, v));
    EXPECT_STREQ(s.m_tabParametres.pclGet(0)->m_sValeur.pszGet(), L"Sud");
    EXPECT_STREQ(s.m_tabParametres.pclGet(1)->m_sValeur.pszGet(), L"2024");
    s.RAZ();
    // RAZ empties the list of a nomadic engine, which is filled by the calls that set values. Here
    // the list comes from the description, and both entries must remain.
    EXPECT_EQ(s.m_tabParametres.nGetNb(), 2) << "connected parameters stay";
}

// ---- Description images ----

TEST_F(RplSynchroMoteur, DescriptionImageAndDownloadableDescription) {
    // The image a server hands over has the same bytes as a .ker file, so the file's contents are
    // passed as they are.
    const std::string sImage = Lit(Ker("R"));
    const std::string sPartie = Lit(Chemin("desc.bin"));
    CRplSynchro s(&m_clComposante, nullptr);
    ASSERT_TRUE(s.vbDeserialiseServeur(L"Srv", sImage.data(), uint32_t(sImage.size())));
    EXPECT_STREQ(s.vpszGetNomLogique(), L"Srv");
    EXPECT_EQ(s.m_tabFichiers.nGetNb(), 2);
    // The downloadable description: the size alone, too small a
    // destination untouched, then the bytes, which decode to part 1.
    const uint32_t n = s.nExtraitKIR(L"Srv", sImage.data(), uint32_t(sImage.size()), nullptr, 0);
    ASSERT_GT(n, 0u);
    // Four bytes more than needed, all filled with 0xAB: tab[0] shows that the call with n - 1
    // bytes wrote nothing, and tab[n] that the full copy stopped at its end.
    std::vector<uint8_t> tab(n + 4, 0xAB);
    EXPECT_EQ(s.nExtraitKIR(L"Srv", sImage.data(), uint32_t(sImage.size()), tab.data(), n - 1), n);
    EXPECT_EQ(tab[0], 0xAB);
    EXPECT_EQ(s.nExtraitKIR(L"Srv", sImage.data(), uint32_t(sImage.size()), tab.data(), n), n);
    CKVBufferMark b;
    ASSERT_TRUE(CRplDescSynchro::_s_bDecodeKIR(tab.data(), n, b));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize()), sPartie);
    EXPECT_EQ(tab[n], 0xAB);
    // Damaged or cut images.
    for (size_t nCoupe : {size_t(0), size_t(10), sImage.size() / 2}) {
        CRplSynchro d(&m_clComposante, L"Avant");
        EXPECT_FALSE(d.vbDeserialiseServeur(L"Srv", sImage.data(), uint32_t(nCoupe))) << nCoupe;
        // The new name is taken only once the image has been decoded; after a failure the engine
        // keeps the one it was built with.
        EXPECT_STREQ(d.vpszGetNomLogique(), L"Avant") << nCoupe;
        EXPECT_EQ(d.nExtraitKIR(L"Srv", sImage.data(), uint32_t(nCoupe), tab.data(), uint32_t(tab.size())), 0u);
    }
}

// ---- The master's side ----

TEST_F(RplSynchroMoteur, JournalNeverSentRecordsItsNumber) {
    const struct {
        const wchar_t* pszJournal;
        // The number is read in hexadecimal between the underscore and the extension, in either
        // case: 01F is 1 * 16 + 15 = 31, and 1a2B is 6699. With ".rpa" but no digits it is 0.
        // Without that extension nothing is recorded and the earlier -1 stays.
        int nAttendu;
    } cas[] = {
        {L"/x/R_01F.rpa", 31}, {L"/x/R_1a2B.rpa", 0x1A2B}, {L"R_.rpa", 0}, {L".rpa", 0}, {L"/x/R_01F.txt", -1},
        {L"rpa", -1},
    };
    for (const auto& c : cas) {
        fs::remove_all(Chemin("R"));
        CRplSynchro s(&m_clComposante, L"R");
        s.SetRepertoireTravail(W(m_sDir).c_str());
        _CXErrorModule18 e;
        CReplicaMaitre m;
        // No opening has run, so the folder that will hold the master file is made by hand.
        fs::create_directories(Chemin("R"));
        ASSERT_TRUE(m.bCreateRPLFile(s.sGetCheminMaitre().pszGet(), e));
        CReplicaAbonne a;
        ASSERT_NE(a.nCreateRPLFile(m, s.sGetRepertoireReplica().pszGet(), L"Nomade", false, 0, e, 0), 0);
        ASSERT_TRUE(m.bAjouteAbonne(a, e));
        // Starts from -1 so that "nothing recorded" can be told from a recorded 0.
        ASSERT_TRUE(m.SetSynchroIgnoree(L"Nomade", -1));
        // The engine is not opened: its name and working directory are enough for it to find the
        // master file.
        s.RPAJamaisTransmis(c.pszJournal, L"Nomade");
        // Read again into a second object, because m still holds its own state in memory: only the
        // file shows that the number was saved.
        CReplicaMaitre m2;
        ASSERT_TRUE(m2.bInitFromPhysicalName(s.sGetCheminMaitre().pszGet(), e));
        EXPECT_EQ(m2.nGetSynchroIgnoree(L"Nomade"), c.nAttendu) << c.pszJournal;
    }
}

// ---- Errors, and what this build refuses ----

TEST_F(RplSynchroMoteur, ErrorSerialisedAndMessage) {
    CRplSynchro s(&m_clComposante, L"R");
    CKLBIN bin;
    // The error is put in the component, not in the engine: SerialiseErreur and vpszGetErreur both
    // take it from there.
    m_clComposante.SetErreurPourReplication(nullptr, 180323, L"/x.ker");
    s.SerialiseErreur(bin);
    ASSERT_GT(bin.nGetSize(), 0);
    CKVBufferMark b;
    b.SetAll(bin.pGetData(), size_t(bin.nGetSize()));
    _CXErrorModule18 e;
    ASSERT_TRUE(e.bDeserialise(b));
    EXPECT_EQ(e.nGetUserErrorCode(), 180323u);
    EXPECT_NE(std::wstring(s.vpszGetErreur()).find(L"/x.ker"), std::wstring::npos);
    CRplSynchro sans(L"R");
    // bin still holds the bytes of the first error, so a size of 0 shows that an engine without a
    // component empties the buffer and does not merely leave it alone.
    sans.SerialiseErreur(bin);
    EXPECT_EQ(bin.nGetSize(), 0);
    EXPECT_STREQ(sans.vpszGetErreur(), L"");
}

// Without the database engine's services in the library shop, every
// operation that needs a context fails with the module's error naming the
// service, and nothing is written.
TEST_F(RplSynchroMoteur, OperationsWithoutTheEngineServicesFailCleanly) {
    Ker("R");
    // The library shop is a static pointer shared by the whole process, so it is kept here and put
    // back below for the tests that follow.
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = nullptr;
    CRplSynchro s(&m_clComposante, L"R");
    s.SetRepertoireTravail(W(m_sDir).c_str());
    // A connected opening reads files only and so succeeds without the shop; the failures below
    // are those of the operations themselves.
    ASSERT_TRUE(s.bOuvreConnecte(nullptr));
    kvhost::CHostParametreExecution p;
    _CXErrorModule18 e;
    EXPECT_FALSE(s.vbInitialise(&p, nullptr, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), kGENERIQUE);
    // Cleared between calls, so that each code checked was set by the call just before it.
    e.RAZ();
    EXPECT_FALSE(s.vbSynchronise(&p, nullptr, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), kGENERIQUE);
    e.RAZ();
    EXPECT_FALSE(s.vbCreeBaseLocalYQ(&p, L"a", L"b", &e));
    EXPECT_EQ(e.nGetUserErrorCode(), kGENERIQUE);
    // The debug message may be null, and a std::wstring must not be built from a null pointer.
    EXPECT_NE(std::wstring(e.pszGetDebugMessage() ? e.pszGetDebugMessage() : L"").find(L"NQManager"), std::wstring::npos);
    // Starts as a valid pointer to show that a failure sets it to null, so the caller cannot
    // mistake an old name for a new journal.
    const wchar_t* pszNom = L"avant";
    EXPECT_FALSE(s.bCreeRPAServeur(&pszNom, L"Nomade"));
    EXPECT_EQ(pszNom, nullptr);
    EXPECT_FALSE(s.bJoueRPAClient(L"/x.rpa", L"Nomade"));
    EXPECT_FALSE(s.vbAbonne(L"Nomade"));
    EXPECT_EQ(nErreur(), kGENERIQUE);
    EXPECT_FALSE(s.vbEstInitialisee());
    EXPECT_FALSE(fs::exists(Chemin("R/R.rpm")));
    CInformationDLL::ms_piLibShop = piAvant;
    // Neither closed engines nor the fixed answers touch anything.
    CRplSynchro f(&m_clComposante, L"F");
    EXPECT_FALSE(f.bInitialise(nullptr, nullptr));
    EXPECT_FALSE(f.vbChargeBaseLocalYQ_OBSOLETE(&p, &e));
    EXPECT_EQ(f.vnLancementApplication(&p, nullptr, nullptr, &e), 2);
    EXPECT_EQ(f.vnArretApplication(&p, &e), 1);
    EXPECT_TRUE(f.vbSauve(L"/x", &e));
    EXPECT_TRUE(f.bSupprimeAbonnement(&e)) << "not nomadic";
    // The answer depends on the engine's state: 2 for f, which was never opened, and 1 for s,
    // which is open.
    EXPECT_EQ(f.nOuvreYQ(&p, &e), 2);
    EXPECT_EQ(s.nOuvreYQ(&p, &e), 1);
}

// ---- The universal-replication functions ----

TEST_F(RplSynchroMoteur, UniversalFunctionsKeepOneEnginePerName) {
    Ker("R");
    ASSERT_TRUE(m_clComposante.ReplicOuvre(L"R", W(m_sDir).c_str()));
    // The search ignores case: "r" finds the engine opened as "R".
    CRplSynchro* p1 = m_clComposante.clGetSynchros().pclCherche(L"r");
    ASSERT_NE(p1, nullptr);
    // Held in memory only. The second opening reads the empty value from R/R.rpp again, which
    // shows that the engine was really replaced.
    p1->vSetValeurParametre(0, L"change");
    // Opened again: a new engine, read from the files again.
    ASSERT_TRUE(m_clComposante.ReplicOuvre(L"R", W(m_sDir).c_str()));
    EXPECT_EQ(m_clComposante.clGetSynchros().nGetNb(), 1);
    // Looked up again because the second opening replaced the engine: p1 must not be used from
    // here on.
    CRplSynchro* p2 = m_clComposante.clGetSynchros().pclCherche(L"R");
    ASSERT_NE(p2, nullptr);
    EXPECT_STREQ(p2->m_tabParametres.pclGet(0)->m_sValeur.pszGet(), L"");
    // Information.
    auto Booleen = [&](const wchar_t* pszNom, int nGenre) {
        CAny v = m_clComposante.ReplicInfo(pszNom, nGenre);
        EXPECT_EQ(v.wGetType(), ANYTYPE_KLBOOL);
        // Neither 0 nor 1, so a conversion that stores nothing is not taken for "false".
        int n = -1;
        v.nGetINT(&n);
        return n;
    };
    // Kind 1 answers 1 for an open engine; kind 2 answers 0 because there are no replica files
    // yet.
    EXPECT_EQ(Booleen(L"R", 1), 1);
    EXPECT_EQ(Booleen(L"R", 2), 0);
    // Kinds 3 and 4 are dates and keep that type even when no synchronisation has taken place.
    EXPECT_EQ(m_clComposante.ReplicInfo(L"R", 3).wGetType(), ANYTYPE_KLDATETIME);
    EXPECT_EQ(m_clComposante.ReplicInfo(L"R", 4).wGetType(), ANYTYPE_KLDATETIME);
    for (int nGenre : {5, 0, -1}) {
        CAny v = m_clComposante.ReplicInfo(L"R", nGenre);
        EXPECT_EQ(v.wGetType(), ANYTYPE_KLDSTRW) << nGenre;
        const wchar_t* psz = nullptr;
        v.__nCastToString(&psz, nullptr);
        EXPECT_STREQ(psz, L"") << nGenre;
    }
    // A connected engine's subscription is not the server's.
    EXPECT_TRUE(m_clComposante.ReplicSupprimeAbonnement(L"R"));
    // Not initialised: ReplicSynchronise initialises, which needs the
    // subscriber's context the application has not got here.
    EXPECT_FALSE(m_clComposante.ReplicSynchronise(L"R", 1 | 8));
    EXPECT_FALSE(fs::exists(Chemin("R/R.rpm")));
}

// The export object (proxy 183) runs the same functions on a component of
// its own: opening, information, the subscription's removal, and the
// initialisation and synchronisation, which fail here without a database
// context.
TEST_F(RplSynchroMoteur, ExportObjectRunsTheUniversalFunctions) {
    Ker("R");
    IRPLExportFunction* pi = RPL_piCreeExportFunction();
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(pi->vbReplicOuvre(L"R", W(m_sDir).c_str()));
    CAny v = pi->vclReplicInfo(L"R", 1);
    int n = -1;
    v.nGetINT(&n);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(pi->vbReplicSupprimeAbonnement(L"R"));
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValueFromUNICODE(L"valeur");
    // The values are passed as a count and the address of the first, so one variable serves as an
    // array of one.
    EXPECT_FALSE(pi->vbReplicInitialise(L"R", 1, &clValeur));
    EXPECT_FALSE(pi->vbReplicSynchronise(L"R", 1, nullptr));
    EXPECT_FALSE(fs::exists(Chemin("R/R.rpm")));
    // The language's component has no engine of that name.
    EXPECT_EQ(m_clComposante.clGetSynchros().nGetNb(), 0);
    // The object was obtained from its creating function, and the test gives back that reference
    // once the last call is done.
    pi->Release();
}

TEST_F(RplSynchroMoteur, UniversalFunctionsWithoutEngine) {
    // Outside a call there is no machine to give the default directory.
    EXPECT_EQ(m_clComposante.ReplicInfo(L"Jamais", 1).wGetType(), ANYTYPE_KLBOOL);
    EXPECT_EQ(nErreur(), 180009u);
    EXPECT_EQ(m_clComposante.ReplicInfo(L"Jamais", 3).wGetType(), ANYTYPE_KLDSTRW);
    EXPECT_FALSE(m_clComposante.ReplicSynchronise(L"Jamais", 1));
    EXPECT_FALSE(m_clComposante.ReplicSupprimeAbonnement(L"Jamais"));
    EXPECT_FALSE(m_clComposante.ReplicOuvre(L"Jamais", nullptr));
    EXPECT_EQ(nErreur(), 180009u);
    // Without a directory no engine enters the table. This differs from a missing description,
    // further down, which leaves a closed engine there.
    EXPECT_EQ(m_clComposante.clGetSynchros().nGetNb(), 0);
    // Within a call, the machine's directory of kind 6 holds the
    // description: a name never opened opens from there.
    Ker("Jamais");
    kvhost::CHostVM vm;
    vm.SetRepertoire(6, W(m_sDir));
    STKLAppel appel{&vm, 18, 0, 0, 0, nullptr};
    // The component outlives vm and appel, which are local to this test, so the former context is
    // kept and put back before they go.
    STKLAppel* pstAvant = m_clComposante.ChangeContexteAppel(&appel);
    CAny v = m_clComposante.ReplicInfo(L"Jamais", 1);
    int n = -1;
    v.nGetINT(&n);
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(m_clComposante.clGetSynchros().pclCherche(L"Jamais")->sGetRepertoireReplica().pszGet(),
                 W(m_sDir + "/Jamais/").c_str());
    // An empty directory stands for the default one, here again the machine's.
    EXPECT_TRUE(m_clComposante.ReplicOuvre(L"Jamais", L""));
    m_clComposante.ChangeContexteAppel(pstAvant);
    // A description that cannot be found is named; the engine stays, not open.
    m_clComposante.pclGetError()->RAZ();
    EXPECT_FALSE(m_clComposante.ReplicOuvre(L"Absente", W(m_sDir).c_str()));
    EXPECT_EQ(nErreur(), 180323u);
    EXPECT_NE(std::wstring(m_clComposante.pclGetError()->pszGetUserMessage()).find(W(m_sDir + "/Absente.ker")),
              std::wstring::npos);
    // "Jamais", opened above, and "Absente", whose opening failed.
    ASSERT_EQ(m_clComposante.clGetSynchros().nGetNb(), 2);
    EXPECT_EQ(m_clComposante.clGetSynchros().pclCherche(L"absente")->vnGetMode(), 0);
    // Nomadic with no server answering.
    EXPECT_FALSE(m_clComposante.ReplicOuvre(L"Nomade", W(m_sDir).c_str(), L"http://127.0.0.1:1/", L"u", L"p"));
    EXPECT_EQ(m_clComposante.clGetSynchros().pclCherche(L"Nomade")->vnGetMode(), 0);
}

}  // namespace essai_moteur
