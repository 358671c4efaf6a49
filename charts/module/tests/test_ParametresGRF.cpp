// The chart parameter document and its persistence, through the real XML
// module in the library shop: the written text checked by xmllint (well
// formed, valid against a schema written here from the element table, its
// values read back by XPath), hand-written documents applied to the requested
// parameters, the failures without the XML manager, and the save and restore
// through the host's persistence stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "base/abi/IGraphe.h"
#include "base/abi/IPersistance.h"
#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/testing/PeerTool.h"
#include "charts/model/Graphe.h"
#include "charts/module/PersistanceGraphe.h"
#include "charts/module/tests/FixtureGRF.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace grfparametres {

// The element table of the document, as an XML schema: element names and
// order bind, numbers are 32-bit integers, flags 0 or 1, font bytes bytes.
const char* const kSCHEMA = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:simpleType name="drapeau">
    <xs:restriction base="xs:int"><xs:minInclusive value="0"/><xs:maxInclusive value="1"/></xs:restriction>
  </xs:simpleType>
  <xs:complexType name="police"><xs:sequence>
    <xs:element name="lfHeight" type="xs:int"/><xs:element name="lfWidth" type="xs:int"/>
    <xs:element name="lfEscapement" type="xs:int"/><xs:element name="lfWeight" type="xs:int"/>
    <xs:element name="lfItalic" type="xs:unsignedByte"/><xs:element name="lfUnderline" type="xs:unsignedByte"/>
    <xs:element name="lfStrikeOut" type="xs:unsignedByte"/><xs:element name="lfCharSet" type="xs:unsignedByte"/>
    <xs:element name="lfOutPrecision" type="xs:unsignedByte"/><xs:element name="lfClipPrecision" type="xs:unsignedByte"/>
    <xs:element name="lfQuality" type="xs:unsignedByte"/><xs:element name="lfPitchAndFamily" type="xs:unsignedByte"/>
    <xs:element name="lfFaceName" type="xs:string"/>
  </xs:sequence></xs:complexType>
  <xs:element name="Korvan_Graphe"><xs:complexType><xs:sequence>
    <xs:element name="Type" type="xs:int"/><xs:element name="Titre" type="xs:string"/>
    <xs:element name="PositionTitre" type="xs:int"/><xs:element name="PosLegende" type="xs:int"/>
    <xs:element name="Espacement" type="xs:int"/><xs:element name="Profondeur" type="xs:int"/>
    <xs:element name="Degrade" type="drapeau"/><xs:element name="AxeHDroite" type="drapeau"/>
    <xs:element name="AxeVHaut" type="drapeau"/><xs:element name="AxeXOrizontal" type="drapeau"/>
    <xs:element name="QuadrillageX" type="drapeau"/><xs:element name="QuadrillageY" type="drapeau"/>
    <xs:element name="PoliceLabel" type="police"/><xs:element name="PoliceValeur" type="police"/>
    <xs:element name="PoliceAxe" type="police"/><xs:element name="PoliceLegende" type="police"/>
    <xs:element name="PoliceTitre" type="police"/>
    <xs:element name="CouleurLabel" type="xs:int"/><xs:element name="CouleurValeur" type="xs:int"/>
    <xs:element name="CouleureAxe" type="xs:int"/><xs:element name="CouleurLegende" type="xs:int"/>
    <xs:element name="CouleurTitre" type="xs:int"/><xs:element name="Lissage" type="drapeau"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

// pszGet() may give null, which std::string must not be built from. Null and "" both come out
// empty, so a failed save can be compared with "".
std::string sTexte(const CXYString<char>& s) { return s.pszGet() ? std::string(s.pszGet()) : std::string(); }

// What xmllint printed, without its final line end.
std::string sSansFinLigne(std::string s) {
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// Gives each test a chart library whose shop holds the real XML module as number 4. The
// persistence store and the product code are process-wide state, so they are put back or emptied
// around each test.
class ParametresGRF : public CFixtureGRF {
protected:
    void SetUp() override {
        // The base fixture goes first, because the steps below already work on grf().
        CFixtureGRF::SetUp();
        std::string sErreur;
        // A fatal failure here makes gtest skip the test body but still run TearDown, so a module
        // that cannot be loaded shows up once with its message and not as a series of failed
        // document checks.
        ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
        grf().clGetGrfData().SetBoutique(kvhost::Boutique());
        grf().clGetGrfData().SetVM(&m_vm);
        kvhost::EffacePersistance();
        // ms_nCodeProduitExecution is static and outlives the test. One persistence test
        // overwrites it, so its value is kept here for TearDown.
        m_nCodeAvant = CInformationDLL::ms_nCodeProduitExecution;
        RecompteBuffers();
    }
    void TearDown() override {
        CInformationDLL::ms_nCodeProduitExecution = m_nCodeAvant;
        // The library object goes before module 4 is unloaded and before the store is emptied, so
        // nothing it still holds at that point outlives what it came from.
        m_pGRF.reset();
        kvhost::DechargeModuleBoutique(4);
        kvhost::EffacePersistance();
        CFixtureGRF::TearDown();
    }
    // Creates a chart by name and looks it up again. The result of grCree is not examined: a
    // failed creation shows as whatever pclGetGraphe gives for the name, which a caller that cares
    // must check.
    Graphe* Cree(const wchar_t* pszNom, int eType) {
        grf().grCree(pszNom, eType);
        return grf().pclGetGraphe(pszNom);
    }
    // The document of chart g, as text.
    std::string Sauve(const wchar_t* pszNom) { return sTexte(grf().grSauveParametres(pszNom)); }

    // The library data keeps this object's address from SetUp on. TearDown destroys m_pGRF while
    // the fixture, and so this member, still exists.
    kvhost::CHostVM m_vm;
    int m_nCodeAvant = 0;
};

// The document of a chart whose drawing parameters were zoomed: well formed,
// valid against the element table, and its values the drawing parameters'
// (spacing and depth after zoom); read into another chart, they are stored
// as they stand.
TEST_F(ParametresGRF, WrittenDocumentIsValidAndReadsBack) {
    // Kind 4 here and kind 2 for the chart that reads the document back, so that a Type element
    // left unapplied would be noticed.
    Graphe* g = Cree(L"g", 4);
    ASSERT_NE(g, nullptr);
    // The title holds the characters XML must escape (& < >) and letters outside ASCII, so both
    // escaping and encoding are exercised. The accented letters are expected back from xmllint as
    // the UTF-8 bytes C3 A9.
    g->SetTitre(L"Ventes & \u00e9t\u00e9 <2027>");
    g->SetPosTitre(4);
    g->SetPosLegende(2);
    // A reference to the chart's own requested parameters: the assignments below change the chart
    // directly, without going through its setters.
    CParamGraphe& d = g->clGetParamDemande();
    d.stDivers.nEspacement = 6;
    d.stDivers.nProfondeur3D = 10;
    d.stDivers.bDegrade = 0;
    d.stAxes.bQuadrillageVertical = 1;
    // Starts from the font the chart already has, so the fields not set below keep their values.
    // The same structure is the expected value of the byte comparison at the end of the test.
    tagLOGFONTW lf = d.astPolices[GRF_POLICE_TITRE].stLogFont;
    lf.lfHeight = -20;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    // The schema has no element for the orientation, so a document that carried it would fail
    // validation. The 90 set here must therefore be lost on the way to the second chart.
    lf.lfOrientation = 90;
    std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    g->SetPolice(&lf, GRF_POLICE_TITRE);
    d.astPolices[GRF_POLICE_TITRE].clCouleur = CCouleur(0x00112233u);
    d.astPolices[GRF_POLICE_LIBELLES].clCouleur = CCouleur(0xFF000001u);  // automatic: written as a negative
    // The writer takes its values from the drawing parameters, so the requested ones must be
    // copied there first. The zoom factors are then set on the drawing side alone: the requested
    // spacing and depth stay 6 and 10.
    g->CopieParamPourDessin();
    g->clGetParamDessin().dFacteurZoomX = 2;
    g->clGetParamDessin().dFacteurZoomY = 1.5;

    const std::string s = Sauve(L"g");
    EXPECT_EQ(nErreur(), 0u);
    ASSERT_FALSE(s.empty());
    const std::string sSchema = ::testing::TempDir() + "parametres_graphe.xsd";
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the schema file before xmllint opens it. A named stream would need an explicit close.
    std::ofstream(sSchema) << kSCHEMA;
    std::string sSortie;
    EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --noout --schema " + sSchema, s, sSortie)) << s;
    // Joins the values into one line, separated by bars, so that one comparison covers them all.
    // It is an ASSERT because the next check reads the output.
    ASSERT_TRUE(bPeerCommandeSurFichier(
        "xmllint --xpath 'concat(/Korvan_Graphe/Type,\"|\",/Korvan_Graphe/Titre,\"|\",/Korvan_Graphe/PositionTitre,"
        "\"|\",/Korvan_Graphe/PosLegende,\"|\",/Korvan_Graphe/Espacement,\"|\",/Korvan_Graphe/Profondeur,\"|\","
        "/Korvan_Graphe/Degrade,\"|\",/Korvan_Graphe/QuadrillageX,\"|\",/Korvan_Graphe/PoliceTitre/lfHeight,\"|\","
        "/Korvan_Graphe/PoliceTitre/lfWeight,\"|\",/Korvan_Graphe/PoliceTitre/lfFaceName,\"|\","
        "/Korvan_Graphe/CouleurTitre,\"|\",/Korvan_Graphe/CouleurLabel)'",
        s, sSortie))
        << s;
    // Spacing is 6 x 2 = 12. Depth 10 gives 18, which is neither factor alone (20 or 15). Colour
    // 0x112233 is 1122867, and 0xFF000001 read as a signed 32-bit number is -16777215.
    EXPECT_EQ(sSansFinLigne(sSortie), "4|Ventes & \xc3\xa9t\xc3\xa9 <2027>|4|2|12|18|0|1|-20|700|DejaVu Sans|1122867|-16777215");
    EXPECT_EQ(sSortie.find("lfOrientation"), std::string::npos);

    Graphe* h = Cree(L"h", 2);
    EXPECT_EQ(grf().grRestaureParametres(L"h", s.c_str()), 1);
    EXPECT_EQ(nErreur(), 0u);
    const CParamGraphe& r = h->clGetParamDemande();
    EXPECT_EQ(r.stDivers.eType, 4);
    EXPECT_STREQ(r.pszGetTexte(GRF_TEXTE_TITRE), L"Ventes & \u00e9t\u00e9 <2027>");
    EXPECT_EQ(r.stDivers.ePosTitre, 4);
    EXPECT_EQ(r.stDivers.ePosLegende, 2);
    // The zoomed values land in the requested parameters: 12 and not the 6 first asked for.
    // Reading a document does not divide the zoom out again.
    EXPECT_EQ(r.stDivers.nEspacement, 12);
    EXPECT_EQ(r.stDivers.nProfondeur3D, 18);
    EXPECT_EQ(r.stDivers.bDegrade, 0);
    lf.lfOrientation = 0;  // not stored
    // Compares the whole structure, including the characters of lfFaceName after its terminator,
    // so any stray write into the font is caught, not just a wrong field.
    EXPECT_EQ(std::memcmp(&r.astPolices[GRF_POLICE_TITRE].stLogFont, &lf, sizeof lf), 0);
    EXPECT_EQ(r.astPolices[GRF_POLICE_TITRE].clCouleur.nGetValeur(), 0x00112233u);
    // The negative number in the document must return to the same 32 bits, high byte FF included,
    // or the colour would stop being an automatic one.
    EXPECT_EQ(r.astPolices[GRF_POLICE_LIBELLES].clCouleur.nGetValeur(), 0xFF000001u);
}

// Hand-written documents: what each applies, and the pending code it leaves
// (60003 for a value refused, the others still applied).
TEST_F(ParametresGRF, HandWrittenDocuments) {
    const std::wstring sNomLong(40, L'N');
    // One document with what it must do. verifie is a plain function pointer, so the lambdas of
    // the table cannot capture anything: what they need has to come from the two parameter sets
    // they are given.
    struct Cas {
        const char* pszNom;
        std::string sDocument;
        // The code expected from the chart's own nGetErreur(). The module's error, read through
        // the fixture's nErreur(), must stay 0 in all the cases.
        int nErreur;
        void (*verifie)(const CParamGraphe& avant, const CParamGraphe& apres);
    } cas[] = {
        {"only the title", "<Korvan_Graphe><Titre>Seul</Titre></Korvan_Graphe>", GRF_CODE_AUCUN,
         [](const CParamGraphe& a, const CParamGraphe& p) {
             // The title is the one thing given, so the other blocks are compared byte for byte:
             // an element missing from a document must not reset its setting to a default.
             EXPECT_STREQ(p.pszGetTexte(GRF_TEXTE_TITRE), L"Seul");
             EXPECT_EQ(std::memcmp(&a.stDivers, &p.stDivers, sizeof a.stDivers), 0);
             EXPECT_EQ(std::memcmp(&a.stAxes, &p.stAxes, sizeof a.stAxes), 0);
             EXPECT_EQ(std::memcmp(a.astPolices, p.astPolices, sizeof a.astPolices), 0);
         }},
        {"negative depth", "<Korvan_Graphe><Profondeur>-8</Profondeur></Korvan_Graphe>", GRF_CODE_AUCUN,
         [](const CParamGraphe&, const CParamGraphe& p) { EXPECT_EQ(p.stDivers.nProfondeur3D, 8); }},
        {"font without face name",
         "<Korvan_Graphe><PoliceTitre><lfHeight>-40</lfHeight><lfWeight>700</lfWeight></PoliceTitre></Korvan_Graphe>",
         GRF_CODE_AUCUN,
         [](const CParamGraphe& a, const CParamGraphe& p) {
             // Without lfFaceName the whole font element is ignored, height and weight included,
             // and no code is left. Compare the long face name case, where the name is present and
             // the other fields given are applied.
             EXPECT_EQ(std::memcmp(&a.astPolices[0], &p.astPolices[0], sizeof a.astPolices[0]), 0);
         }},
        {"invalid kind and positions, the rest applied",
         "<Korvan_Graphe><Type>41</Type><PositionTitre>2</PositionTitre><PosLegende>9</PosLegende>"
         "<Degrade>0</Degrade><QuadrillageX>7</QuadrillageX></Korvan_Graphe>",
         GRF_CODE_PARAMETRE,
         [](const CParamGraphe& a, const CParamGraphe& p) {
             EXPECT_EQ(p.stDivers.eType, a.stDivers.eType);
             // 2 is refused as a title position, although the first test uses 2 as a legend
             // position: the two settings have different sets of valid values.
             EXPECT_EQ(p.stDivers.ePosTitre, a.stDivers.ePosTitre);
             EXPECT_EQ(p.stDivers.ePosLegende, a.stDivers.ePosLegende);
             // The valid elements are applied even though refused ones come before them in the
             // document.
             EXPECT_EQ(p.stDivers.bDegrade, 0);
             // The 7 is stored as 1, so a flag read from a document keeps to the values 0 and 1
             // the schema allows.
             EXPECT_EQ(p.stAxes.bQuadrillageVertical, 1);  // any non-zero number
         }},
        {"numbers beyond 32 bits or not numbers",
         "<Korvan_Graphe><Espacement>4294967296</Espacement><Profondeur>abc</Profondeur>"
         "<Degrade>1x</Degrade><CouleurTitre>99999999999</CouleurTitre><AxeVHaut> 0 </AxeVHaut></Korvan_Graphe>",
         GRF_CODE_PARAMETRE,
         [](const CParamGraphe& a, const CParamGraphe& p) {
             // 4294967296 is 2 to the power 32: cut to 32 bits it would become 0, so an unchanged
             // spacing shows that the number was refused and not wrapped.
             EXPECT_EQ(p.stDivers.nEspacement, a.stDivers.nEspacement);
             EXPECT_EQ(p.stDivers.nProfondeur3D, a.stDivers.nProfondeur3D);
             EXPECT_EQ(p.stDivers.bDegrade, a.stDivers.bDegrade);
             EXPECT_EQ(p.astPolices[0].clCouleur.nGetValeur(), a.astPolices[0].clCouleur.nGetValeur());
             // Spaces around a number are accepted: " 0 " is read as 0, while the other values of
             // this document are refused.
             EXPECT_EQ(p.stDivers.bVerticalVersHaut, 0);
         }},
        {"fonts out of the painter's range refused",
         "<Korvan_Graphe><PoliceTitre><lfHeight>5000</lfHeight><lfFaceName>A</lfFaceName></PoliceTitre>"
         "<PoliceAxe><lfWeight>2000</lfWeight><lfFaceName>B</lfFaceName></PoliceAxe>"
         "<PoliceLegende><lfItalic>256</lfItalic><lfFaceName>C</lfFaceName></PoliceLegende></Korvan_Graphe>",
         GRF_CODE_PARAMETRE,
         [](const CParamGraphe& a, const CParamGraphe& p) {
             // One field out of range drops its whole font: the face names A, B and C must not be
             // stored either. 256 is the first value that does not fit the byte of lfItalic and
             // would otherwise wrap to 0.
             EXPECT_EQ(std::memcmp(a.astPolices, p.astPolices, sizeof a.astPolices), 0);
         }},
        {"a long face name cut to 31 characters, other fields kept",
         "<Korvan_Graphe><PoliceValeur><lfFaceName>" + std::string(40, 'N') +
             "</lfFaceName><lfUnderline>1</lfUnderline></PoliceValeur></Korvan_Graphe>",
         GRF_CODE_AUCUN,
         [](const CParamGraphe& a, const CParamGraphe& p) {
             const tagLOGFONTW& lf = p.astPolices[GRF_POLICE_VALEURS].stLogFont;
             // The face name of 40 characters keeps 31, which leaves room for the terminator in
             // the 32 places of lfFaceName. Cutting a name is not an error, so the expected code
             // is GRF_CODE_AUCUN.
             EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(31, L'N'));
             // lfUnderline follows lfFaceName in this document, the reverse of the schema's order:
             // the reader finds the elements by name, not by position.
             EXPECT_EQ(lf.lfUnderline, 1);
             EXPECT_EQ(lf.lfHeight, a.astPolices[GRF_POLICE_VALEURS].stLogFont.lfHeight);
         }},
        {"repeated and unknown elements, colours of 32 bits",
         "<Korvan_Graphe><Inconnu>1</Inconnu><Espacement>3</Espacement><Espacement>9</Espacement>"
         "<CouleurTitre>-16777215</CouleurTitre><CouleurLegende>4294967295</CouleurLegende></Korvan_Graphe>",
         GRF_CODE_AUCUN,
         [](const CParamGraphe&, const CParamGraphe& p) {
             // The first of the repeated elements counts: 3, not 9. The unknown element is passed
             // over without leaving a code.
             EXPECT_EQ(p.stDivers.nEspacement, 3);
             // Colours are accepted in signed and unsigned form: -16777215 gives 0xFF000001, and
             // 4294967295 gives 0xFFFFFFFF.
             EXPECT_EQ(p.astPolices[GRF_POLICE_TITRE].clCouleur.nGetValeur(), 0xFF000001u);
             EXPECT_EQ(p.astPolices[GRF_POLICE_LEGENDE].clCouleur.nGetValeur(), 0xFFFFFFFFu);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        Graphe* g = Cree(L"g", 2);
        // Gives the title a position of its own before the snapshot, so that a refused position
        // can be seen to leave this one in place.
        g->SetPosTitre(4);
        CParamGraphe avant;
        // A copy, not a reference: the restore writes into the very object clGetParamDemande()
        // returns, and a reference would compare it with itself.
        avant = g->clGetParamDemande();
        // 1 means the document was read, even when some of its values were refused. Refused values
        // are reported by the chart's own code alone, so a caller has to look at both.
        EXPECT_EQ(grf().grRestaureParametres(L"g", c.sDocument.c_str()), 1);
        EXPECT_EQ(nErreur(), 0u);
        EXPECT_EQ(g->nGetErreur(), c.nErreur);
        c.verifie(avant, g->clGetParamDemande());
    }
}

// Texts that give no document: 0 and the module error raised, the chart as
// it was; an encoding declaration that lies is read or refused, never more.
TEST_F(ParametresGRF, TextsThatAreNoDocument) {
    Graphe* g = Cree(L"g", 2);
    g->SetTitre(L"Avant");
    // An empty text, a closing tag that does not match, text without any element, and a
    // declaration without a root element.
    for (const char* psz : {"", "<Korvan_Graphe><Titre>x</Korvan_Graphe>", "Titre", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(psz);
        EXPECT_EQ(grf().grRestaureParametres(L"g", psz), 0);
        EXPECT_TRUE(grf().pclGetError()->bEstErreur()) << "raised";
        // Clears the error before the next text: otherwise the check above would pass on an error
        // left by the previous round.
        grf().RAZError();
        EXPECT_STREQ(g->pszGetTitre(), L"Avant");
    }
    // The bytes are 8-bit text although the declaration says UTF-16. A parser may trust either
    // one, so both results are accepted below. The document has no title, so the title must stay
    // the same in both cases.
    const char* pszMenteur = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Korvan_Graphe><Degrade>0</Degrade></Korvan_Graphe>";
    const int n = grf().grRestaureParametres(L"g", pszMenteur);
    nErreur();
    EXPECT_TRUE(n == 0 || n == 1);
    EXPECT_STREQ(g->pszGetTitre(), L"Avant");
}

// Without the XML manager both functions fail with the module error (level
// 2) and change nothing; the chart of no name raises 60006.
TEST_F(ParametresGRF, WithoutTheXMLManager) {
    Graphe* g = Cree(L"g", 2);
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4);
    // TearDown unloads module 4 once more, so that call has to accept a module that is already
    // gone.
    kvhost::DechargeModuleBoutique(4);
    EXPECT_EQ(Sauve(L"g"), "");
    // The pointer is kept and read again after the second failure: RAZError() clears this error
    // object, and the next error is expected in the same one.
    CXError* e = grf().pclGetError();
    EXPECT_EQ(e->eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    grf().RAZError();
    EXPECT_EQ(grf().grRestaureParametres(L"g", "<Korvan_Graphe><Degrade>0</Degrade></Korvan_Graphe>"), 0);
    EXPECT_EQ(e->eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    grf().RAZError();
    // A new chart of kind 2 starts with 1 here and the document asked for 0, so a restore that
    // applied anything would show.
    EXPECT_EQ(g->clGetParamDemande().stDivers.bDegrade, 1);
    kvhost::RetireService(kvhost::EFormeService::Interface, 10, 4, false);
    EXPECT_EQ(Sauve(L"absent"), "");
    // An unknown chart must be reported as such and not as a problem with the XML manager.
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_GRAPHE_INCONNU));
}

// ---- Persistence ----

class PersistanceGRF : public ParametresGRF {
protected:
    void SetUp() override {
        ParametresGRF::SetUp();
        // The root of the path under which this support's charts are stored. kCHEMIN must begin
        // with the same text, or the tests would look in the wrong place.
        m_clSupport.pszRacine = L"Appli\\Fen\\Graphe";
    }
    Graphe* CreeAvecSupport(const wchar_t* pszNom, int eType) {
        Graphe* g = Cree(pszNom, eType);
        g->SetSupportDessin(&m_clSupport);
        return g;
    }
    // A drawing of the chart as its support asks for it: the restore of the
    // language's grDessine, then the copy the drawing makes.
    void Dessine(const wchar_t* pszNom) {
        // Both halves are needed: the restore changes the requested parameters, and the automatic
        // save reads the drawing ones. Without the copy a save would write the values of an
        // earlier drawing.
        grf().grDessine(pszNom);
        // The error code is read and dropped: this helper judges nothing, and its callers check
        // the parameters instead.
        nErreur();
        if (Graphe* g = grf().pclGetGraphe(pszNom)) g->CopieParamPourDessin();
    }
    // The support's root, then KVGRF, then the chart's name. It therefore fits just the chart
    // called g.
    static constexpr const wchar_t* kCHEMIN = L"Appli\\Fen\\Graphe\\KVGRF\\g";
    kvgrfessai::CSupportDessinEssai m_clSupport;
};

TEST_F(PersistanceGRF, SaveThenRestoreOnTheNextDrawing) {
    // The references are counted from the number at the start of the test, so the checks do not
    // depend on what else holds the service.
    const int nReferences = kvhost::nReferencesPersistance();
    Graphe* g = CreeAvecSupport(L"g", 4);
    ASSERT_NE(g->piGetPersistance(), nullptr);
    EXPECT_EQ(kvhost::nReferencesPersistance(), nReferences + 1);
    EXPECT_EQ(g->clGetParamDemande().stDivers.bPersistance, 1);
    grf().grTitre(L"g", L"Ventes", -1);
    g->clGetParamDemande().stDivers.bDegrade = 0;
    // The store is still empty, so this drawing restores nothing and just carries the 0 set above
    // into the drawing parameters for the save.
    Dessine(L"g");
    g->AutoSauveParametre();
    // Kind 4 x 100 + the codes of "Ventes" (86 101 110 116 101 115).
    kvhost::CValeurPersistante v;
    ASSERT_TRUE(kvhost::bLitPersistance(kCHEMIN, L"CheckSum", v));
    EXPECT_EQ(v.sTexte, L"1029");
    ASSERT_TRUE(kvhost::bLitPersistance(kCHEMIN, L"Parametres", v));
    EXPECT_TRUE(v.b8Bits);
    EXPECT_EQ(v.nCodePage, 65001u);
    std::string sSortie;
    EXPECT_TRUE(bPeerCommandeSurFichier("xmllint --xpath 'string(/Korvan_Graphe/Degrade)'", v.sTexteA, sSortie));
    EXPECT_EQ(sSansFinLigne(sSortie), "0");

    // Changed by the application, restored by the next drawing.
    g->clGetParamDemande().stDivers.bDegrade = 1;
    Dessine(L"g");
    // The stored 0 replaces the 1 the application set. A change made directly to the requested
    // parameters does not survive a drawing while the checksum matches.
    EXPECT_EQ(g->clGetParamDemande().stDivers.bDegrade, 0);

    // Another title: the stored parameters are another chart's.
    grf().grTitre(L"g", L"Achats", -1);
    g->clGetParamDemande().stDivers.bDegrade = 1;
    Dessine(L"g");
    // The codes of "Achats" add up to 596, so the chart now has 400 + 596 = 996 against the stored
    // 1029. The stored document is left alone and the 1 stays.
    EXPECT_EQ(g->clGetParamDemande().stDivers.bDegrade, 1);
    grf().bDeleteGraphe(L"g");
    // Deleting the chart gives its reference back.
    EXPECT_EQ(kvhost::nReferencesPersistance(), nReferences);
}

// The stored text a user edited is applied as the reader applies any text.
TEST_F(PersistanceGRF, RestoreReadsThroughTheChecksumGivenAnyCase) {
    Graphe* g = CreeAvecSupport(L"g", 2);
    kvhost::CValeurPersistante v;
    // Kind 2 x 100 plus nothing for the title. With any other number the stored document would be
    // taken for another chart's and ignored.
    v.sTexte = std::to_wstring(2 * 100);  // no title
    kvhost::EcritPersistance(kCHEMIN, L"CheckSum", v);
    kvhost::CValeurPersistante p;
    p.b8Bits = true;
    p.nCodePage = 65001;
    p.sTexteA = "<Korvan_Graphe><PosLegende>9</PosLegende><Espacement>21</Espacement></Korvan_Graphe>";
    kvhost::EcritPersistance(kCHEMIN, L"Parametres", p);
    Dessine(L"g");
    // The refused legend position beside it does not stop the spacing from being restored.
    EXPECT_EQ(g->clGetParamDemande().stDivers.nEspacement, 21);
    EXPECT_NE(g->clGetParamDemande().stDivers.ePosLegende, 9);
}

TEST_F(PersistanceGRF, ProductCode30NoServiceAndEditTimeTurnItOff) {
    CInformationDLL::ms_nCodeProduitExecution = GRF_CODE_PRODUIT_SANS_PERSISTANCE;
    Graphe* g = CreeAvecSupport(L"g", 2);
    // With this product code the chart still obtains the service: what is turned off is the
    // writing, as the empty list of writes below shows.
    ASSERT_NE(g->piGetPersistance(), nullptr);
    Dessine(L"g");
    g->AutoSauveParametre();
    EXPECT_TRUE(kvhost::EcrituresPersistance().empty());
    // Put back at once, so that the cases below are decided by their own cause and not by the
    // product code.
    CInformationDLL::ms_nCodeProduitExecution = m_nCodeAvant;

    // No service: the flag goes off again.
    kvhost::SetPersistanceDisponible(false);
    Graphe* k = Cree(L"k", 2);
    EXPECT_EQ(k->piGetPersistance(), nullptr);
    EXPECT_EQ(k->clGetParamDemande().stDivers.bPersistance, 0);
    kvhost::SetPersistanceDisponible(true);
    // Off by the application: the service is given back.
    const int nReferences = kvhost::nReferencesPersistance();
    // Turning the flag off releases the chart's reference immediately, without waiting for the
    // chart to be deleted.
    g->SetPersistance(0);
    EXPECT_EQ(g->piGetPersistance(), nullptr);
    EXPECT_EQ(kvhost::nReferencesPersistance(), nReferences - 1);
    // At edit time the service is not asked for.
    g->SetModeEdition(true);
    g->SetPersistance(1);
    EXPECT_EQ(g->piGetPersistance(), nullptr);
    // Without a drawing support there is no path: nothing is written.
    grf().grCree(L"s", 2);
    Graphe* s = grf().pclGetGraphe(L"s");
    // The drawing parameters are filled as for a real save, which leaves the missing support as
    // the reason nothing is written.
    s->CopieParamPourDessin();
    s->AutoSauveParametre();
    EXPECT_TRUE(kvhost::EcrituresPersistance().empty());
}

// The chart interface's drawing restores first too (the chart control's
// redraw), for a chart whose persistence is on.
TEST_F(PersistanceGRF, TheChartInterfaceRestoresBeforeItDraws) {
    m_pGRF->bFinInit();
    grf().clGetGrfData().SetBoutique(kvhost::Boutique());
    IGrfGate* piGate = static_cast<IGrfGate*>(KLL_pQueryOtherProxy(42));
    ASSERT_NE(piGate, nullptr);
    IGrf* piGrf = piGate->piGetGrfLibrary(m_pGRF.get());
    ASSERT_NE(piGrf, nullptr);
    IGraphe* pi = piGrf->piCreeGraphe(L"g", 2);
    ASSERT_NE(pi, nullptr);
    // A chart made through the interface is switched on explicitly here, unlike those made by
    // grCree, which already have the flag at 1.
    pi->pclCastToGrapheImpl()->SetPersistance(1);
    pi->SetSupportDessin(&m_clSupport);
    kvhost::CValeurPersistante v;
    // The checksum of kind 2 with no title: 2 x 100.
    v.sTexte = L"200";
    kvhost::EcritPersistance(kCHEMIN, L"CheckSum", v);
    v.b8Bits = true;
    v.nCodePage = 65001;
    // The same variable now carries the document: with b8Bits set the text is in sTexteA, and the
    // wide text still holds the old checksum.
    v.sTexteA = "<Korvan_Graphe><Espacement>21</Espacement></Korvan_Graphe>";
    kvhost::EcritPersistance(kCHEMIN, L"Parametres", v);
    // No separate copy or restore is called first, so the spacing of 21 checked below can come
    // only from this drawing call.
    pi->Dessine(&m_vm, nullptr);
    ASSERT_NE(pi->pclCastToGrapheImpl(), nullptr);
    EXPECT_EQ(pi->pclCastToGrapheImpl()->clGetParamDemande().stDivers.nEspacement, 21);
    // Released from the inside out: the chart, then the library that made it, then the gate that
    // gave the library.
    piGrf->LibereGraphe(pi);
    piGrf->dwReleaseGrf();
    piGate->Release();
}

// A copy of the chart shares the service with one more reference.
TEST_F(PersistanceGRF, CopiesShareTheService) {
    Graphe* g = CreeAvecSupport(L"g", 2);
    const int nReferences = kvhost::nReferencesPersistance();
    {
        // The copy belongs to this block. Its end destroys it, which must give back exactly the
        // one reference the copy took and leave the first chart's in place.
        std::unique_ptr<Graphe> pCopie(Graphe::s_pclNewGraphe(2));
        pCopie->CopieGraphe(*g, false);
        EXPECT_EQ(pCopie->piGetPersistance(), g->piGetPersistance());
        EXPECT_EQ(kvhost::nReferencesPersistance(), nReferences + 1);
    }
    EXPECT_EQ(kvhost::nReferencesPersistance(), nReferences);
}

}  // namespace grfparametres
