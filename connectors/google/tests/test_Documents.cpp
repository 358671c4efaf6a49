// The Drive document object read from file answers (through the XML
// module's JSON reader), its dates in the machine's local time (checked
// against python3's zoneinfo), and the connection's document requests and
// free request against the loopback Drive service: the search texts (read
// back by the mock as the service reads them, folder titles holding quotes
// and backslashes included), uploads, downloads (a cut one leaves the old
// file), deletes, and the free request with each method.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IJSON.h"
#include "base/abi/IKLTableau.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Author.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/google/GoogleDocument.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/FormulaireEssai.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "connectors/testing/TableauEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

using kvggl_essai::CServicesGoogleEssai;
namespace fs = std::filesystem;

constexpr const char* kDOSSIER_DRIVE = "application/vnd.google-apps.folder";
// A file of this type comes back from the mock without a download address, which the download test
// relies on.
constexpr const char* kDOC_GOOGLE_DRIVE = "application/vnd.google-apps.document";
constexpr const char* kPDF_DRIVE = "application/pdf";

// Keeps the low byte of each character, so text up to U+00FF comes out as one byte per character
// and not as UTF-8: é gives E9. The string's pointer must not be null, as the loop reads it at
// once.
std::string EtroitDoc(const CXYString<wchar_t>& s) {
    std::string r;
    for (const wchar_t* p = s.pszGet(); *p; ++p) r += static_cast<char>(*p);
    return r;
}

// The tests do not release these pointers and use them only while the array is still held.
std::vector<CGoogleDocument*> DocumentsDe(IKLTableau* pi) { return kvggl_essai::ObjetsTableau<CGoogleDocument>(pi); }
// A null element shows up as "?", so the list keeps its length and a wrong element is seen in its
// place.
std::vector<std::string> TitresDoc(IKLTableau* pi) {
    std::vector<std::string> v;
    for (CGoogleDocument* p : DocumentsDe(pi)) v.push_back(p ? EtroitDoc(p->m_sTitre) : "?");
    return v;
}
// A file that cannot be opened reads as the empty string, so this alone does not tell a missing
// file from an empty one.
std::string LitFichier(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class DocumentsDrive : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        // The token is put in place directly, so the requests need no log-in. With an empty token
        // the log-in is tried and fails, as the end of the delete test shows.
        m_pclCnx->stGetToken(eSERVICE_DOCUMENTLIST).m_sAccessToken = L"AT-drive";
        // The process number in the name keeps test programs running at the same time out of each
        // other's folder.
        m_dossier = fs::temp_directory_path() / ("kvggl_drive_" + std::to_string(getpid()));
        fs::create_directories(m_dossier);
    }
    void TearDown() override {
        m_pclCnx->vRelease();
        std::error_code ec;
        // The error code form does not throw when the folder cannot be removed, so the base class
        // still gets its own clean-up.
        fs::remove_all(m_dossier, ec);
        CBoutiqueXMLEssai::TearDown();
    }
    // A document filled from a JSON text by its visitor.
    static CGoogleDocument* Depuis(const std::string& sJSON, CGoogleDocument* p = nullptr) {
        // Without a document a new one is made, which the caller must release. With one, the
        // answer is read over its present values, which shows what an answer leaves untouched.
        if (!p) p = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
        _CXErrorModule60 e;
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(sJSON.c_str(), &e);
        EXPECT_NE(pi, nullptr) << sJSON;
        if (pi) {
            // The JSON element leads the visit and the document receives the values. The element
            // is released right after, so the document must hold its own values by then.
            pi->veParcourt(*p);
            pi->vRelease();
        }
        return p;
    }
    // The array returned carries a reference for the caller. It is null when the service refuses
    // the search, so it must be checked before release wherever that can happen.
    IKLTableau* Liste(int nTypes, const wchar_t* pszDossier, const wchar_t* pszRequete, CXError& e) {
        return m_pclCnx->GglListeDocument(&m_vm, &e, nTypes, pszDossier, pszRequete);
    }
    fs::path Fichier(const std::string& sNom, const std::string& sOctets) {
        const fs::path p = m_dossier / sNom;
        // The unnamed stream is closed at the end of the statement, so the bytes are on file
        // before the path is handed out.
        std::ofstream(p, std::ios::binary) << sOctets;
        return p;
    }
    // Widens byte by byte without decoding, so the paths must be plain ASCII.
    static std::wstring Large(const fs::path& p) {
        const std::string s = p.string();
        return std::wstring(s.begin(), s.end());
    }

    kvtest::CServeurHTTPTest m_serveur;
    // Built on the server, so it must be declared after it: members are created in this order and
    // destroyed in reverse.
    CServicesGoogleEssai m_drive{m_serveur};
    kvhost::CHostVM m_vm;
    CGoogleConnexion* m_pclCnx = nullptr;
    fs::path m_dossier;
};

TEST_F(DocumentsDrive, ValuesFromAFileAnswer) {
    // Key names are compared with their case, so "Title" does not replace "title". The star is
    // read from inside "labels", and the owners leave the title alone.
    CGoogleDocument* p = Depuis(R"({"id":"abc","title":"Plan","mimeType":"text/plain","downloadUrl":"http://x/d",
                                    "modifiedDate":"2024-05-01T08:00:00.000Z","labels":{"starred":true},
                                    "Title":"ignored","owners":[{"displayName":"A"}]})");
    EXPECT_EQ(p->eGetEtatSynchro(), CCMosaGglBase::eSYNCHRO_A_JOUR);
    EXPECT_EQ(EtroitDoc(p->m_sIdentifiant), "abc");
    EXPECT_EQ(EtroitDoc(p->m_sTitre), "Plan");
    EXPECT_EQ(EtroitDoc(p->m_sTypeMIME), "text/plain");
    EXPECT_EQ(EtroitDoc(p->m_sURLTelechargement), "http://x/d");
    EXPECT_EQ(p->m_bSuivi, 1);
    // Values of another type leave the members as they were.
    struct {
        // The rows run in order on one document, each starting from the values the row before
        // left. False takes the star to 0 and the number 1 brings it back to 1; the text "true"
        // and null find it at 1 and leave it there.
        const char* pszJSON;
        int nSuivi;
        const char* pszTitre;
    } const cas[] = {
        {R"({"labels":{"starred":"true"}})", 1, "Plan"},
        {R"({"labels":{"starred":false}})", 0, "Plan"},
        {R"({"labels":{"starred":1}})", 1, "Plan"},
        {R"({"labels":{"starred":null}})", 1, "Plan"},
        {R"({"title":null})", 1, "Plan"},
        {R"({"title":12})", 1, "Plan"},
        {R"({"title":"Été \"2\""})", 1, "\xC9t\xE9 \"2\""},
    };
    for (const auto& c : cas) {
        Depuis(c.pszJSON, p);
        EXPECT_EQ(p->m_bSuivi, c.nSuivi) << c.pszJSON;
        // The last row's accents arrive as UTF-8 and are stored as single characters, so the
        // narrowed text holds the bytes C9 and E9.
        EXPECT_EQ(EtroitDoc(p->m_sTitre), c.pszTitre) << c.pszJSON;
    }
    // An unreadable date leaves the date empty.
    Depuis(R"({"modifiedDate":"2024-13-01T00:00:00Z"})", p);
    CCtxInfo ctx;
    ctx.m_piVM = &m_vm;
    // The document held a valid date from the first answer. Zero shows that an unreadable one
    // clears it and does not keep the old value.
    EXPECT_EQ(p->GetDateMiseAJour(&ctx, nullptr), 0);
    // A reset keeps the MIME type; title and identifier go, the star too.
    p->_vRAZ();
    EXPECT_TRUE(p->m_sTitre.bEstVide());
    EXPECT_TRUE(p->m_sIdentifiant.bEstVide());
    EXPECT_EQ(p->m_bSuivi, 0);
    EXPECT_EQ(EtroitDoc(p->m_sTypeMIME), "text/plain");
    // Each author read is a new empty one.
    CAuthor* a1 = p->GetObjetAuteur(nullptr, nullptr);
    CAuthor* a2 = p->GetObjetAuteur(nullptr, nullptr);
    EXPECT_NE(a1, a2);
    a1->vRelease();
    a2->vRelease();
    p->vRelease();
}

TEST_F(DocumentsDrive, DatesInLocalTime) {
    const char* pszTZ = std::getenv("TZ");
    // The value is copied before setenv, which may make the pointer from getenv invalid.
    // Afterwards the pointer serves only to tell whether the variable was set at all.
    const std::string sAncien = pszTZ ? pszTZ : "";
    setenv("TZ", "Europe/Paris", 1);
    // Makes the C library read the changed variable; without it local times could still follow the
    // former zone.
    tzset();
    CCtxInfo ctx;
    ctx.m_piVM = &m_vm;
    // Around the spring change of 2024 (01:00 UTC on 31 March) and in winter.
    for (const char* psz : {"2024-03-31T00:59:00Z", "2024-03-31T01:30:00.000Z", "2024-01-15T12:00:00+02:00",
                            "2024-10-27T00:30:00Z", "2024-10-27T01:30:00Z"}) {
        // In Paris 00:59 UTC on 31 March is 01:59, but 01:30 UTC is already 03:30. The January
        // date, 10:00 UTC, gives 11:00. The two October times both give 02:30, once in summer time
        // and once in winter time.
        CGoogleDocument* p = Depuis(std::string(R"({"modifiedDate":")") + psz + "\"}");
        const int64_t n = p->GetDateMiseAJour(&ctx, nullptr);
        CDateTime dt;
        // The getter returns the date and time packed in eight bytes. Copying them avoids reading
        // the integer through a pointer of another type.
        std::memcpy(&dt, &n, sizeof n);
        CXYString<wchar_t> s;
        dt.nVersChaine(&s);
        std::string sAttendu;
        ASSERT_TRUE(bPeerPython("import sys,datetime,zoneinfo\n"
                                "d=datetime.datetime.fromisoformat(sys.argv[1].replace('Z','+00:00'))\n"
                                "print(d.astimezone(zoneinfo.ZoneInfo('Europe/Paris')).strftime('%Y%m%d%H%M%S000'))",
                                psz, sAttendu));
        // The Python text has 14 digits for date and time and three zeros for milliseconds, 17
        // characters in all; the cut removes the line end that print adds.
        EXPECT_EQ(EtroitDoc(s), sAttendu.substr(0, 17)) << psz;
        // The forced setter stores it back so that it reads the same.
        CGoogleDocument* q = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
        q->ForceSetDateMiseAJour(&ctx, nullptr, dt);
        // The setter takes local time and the getter gives local time, so the same eight bytes
        // must return even for 02:30 in October, which exists twice.
        EXPECT_EQ(q->GetDateMiseAJour(&ctx, nullptr), n) << psz;
        q->vRelease();
        p->vRelease();
    }
    CGoogleDocument* p = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
    CDateTime dtVide;
    dtVide.InitDate();
    // An empty date goes in without a zone shift: it reads back as 0 and its zone hours stay 0.
    p->ForceSetDateMiseAJour(&ctx, nullptr, dtVide);
    EXPECT_EQ(p->GetDateMiseAJour(&ctx, nullptr), 0);
    EXPECT_EQ(p->m_clDateMiseAJour.m_nZoneHeures, 0);
    p->vRelease();
    // A variable that was not set must be removed again, since an empty TZ does not mean the same
    // as none.
    if (pszTZ) setenv("TZ", sAncien.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(DocumentsDrive, SearchTexts) {
    const std::wstring kTEXTES =
        L"mimeType='application/vnd.google-apps.document' or mimeType='application/vnd.oasis.opendocument.text' or "
        L"mimeType='application/vnd.openxmlformats-officedocument.wordprocessingml.document' or "
        L"mimeType='application/msword'";
    const std::wstring kTABLEURS =
        L"mimeType='application/vnd.google-apps.spreadsheet' or "
        L"mimeType='application/vnd.oasis.opendocument.spreadsheet' or mimeType='application/vnd.ms-excel' or "
        L"mimeType='application/vnd.openxmlformats-officedocument.spreadsheetml.sheet'";
    // The type numbers are flags: 1 for text documents, 2 for spreadsheets, 8 for starred files.
    // The kinds are joined by "or" inside their own brackets, so that the star, the caller's text
    // and the trash condition apply to the whole list and not just to its last term.
    struct {
        int nTypes;
        const wchar_t* pszRequete;
        std::wstring sQ;
    } const cas[] = {
        {0, L"", L"trashed=false"},
        {1 | 2, L"", L"((" + kTEXTES + L" or " + kTABLEURS + L")) and trashed=false"},
        {8, L"", L"(starred=true) and trashed=false"},
        {8, L"title='x'", L"((starred=true) and (title='x')) and trashed=false"},
        {0, L"title='x'", L"(title='x') and trashed=false"},
    };
    for (const auto& c : cas) {
        m_drive.recherchesDrive.clear();
        _CXErrorModule60 e;
        IKLTableau* pi = Liste(c.nTypes, L"", c.pszRequete, e);
        EXPECT_FALSE(e.bEstErreur());
        ASSERT_NE(pi, nullptr);
        pi->dwRelease();
        // A search without a folder title takes exactly one request.
        ASSERT_EQ(m_drive.recherchesDrive.size(), 1u);
        EXPECT_EQ(m_drive.recherchesDrive[0], EtroitDoc(CXYString<wchar_t>(c.sQ.c_str())));
    }
    // What the searches select.
    m_drive.AjouteFichierDrive("Lettre", kDOC_GOOGLE_DRIVE, {}, true);
    m_drive.AjouteFichierDrive("Budget", "application/vnd.ms-excel");
    // The last argument puts this file in the trash. It is also a starred text document, so
    // nothing but the trash condition keeps it out of the lists below.
    m_drive.AjouteFichierDrive("Vieux", "application/msword", {}, true, "", true);
    m_drive.AjouteFichierDrive("Notice", kPDF_DRIVE, {}, false, "%PDF");
    _CXErrorModule60 e;
    IKLTableau* pi = Liste(0, L"", L"", e);
    EXPECT_EQ(TitresDoc(pi), (std::vector<std::string>{"Lettre", "Budget", "Notice"}));
    ASSERT_EQ(DocumentsDe(pi).size(), 3u);
    // The file in the provider's own format has no download address, the PDF has one.
    EXPECT_TRUE(DocumentsDe(pi)[0]->m_sURLTelechargement.bEstVide());
    EXPECT_FALSE(DocumentsDe(pi)[2]->m_sURLTelechargement.bEstVide());
    pi->dwRelease();
    pi = Liste(1 | 8, L"", L"", e);
    EXPECT_EQ(TitresDoc(pi), (std::vector<std::string>{"Lettre"}));
    pi->dwRelease();
    pi = Liste(2, L"", L"", e);
    EXPECT_EQ(TitresDoc(pi), (std::vector<std::string>{"Budget"}));
    pi->dwRelease();
    EXPECT_FALSE(e.bEstErreur());
    // A search the service cannot read: null with the status error.
    pi = Liste(0, L"", L"title=", e);
    EXPECT_EQ(pi, nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), 600005u);
}

TEST_F(DocumentsDrive, FolderTitlesAreEscapedInTheSearch) {
    // Titles that, pasted as they are, would end the quoted value early.
    for (const std::string& sTitre : {std::string("Rapports d'été"), std::string("a\\' or title!='"),
                                     std::string("fin\\")}) {
        // Two folders with one file each: if the title were misread, the wrong file or none would
        // come back. In the second title, escaping the quote alone would give two backslashes and
        // a quote, which ends the value; in the third, the final backslash would swallow the
        // closing quote.
        const std::string sDossier = m_drive.AjouteFichierDrive(sTitre, kDOSSIER_DRIVE);
        const std::string sAutre = m_drive.AjouteFichierDrive("Autre", kDOSSIER_DRIVE);
        m_drive.AjouteFichierDrive("Dedans " + sTitre, kPDF_DRIVE, {sDossier});
        m_drive.AjouteFichierDrive("Ailleurs", kPDF_DRIVE, {sAutre});
        _CXErrorModule60 e;
        const std::wstring w = COAuthTexte::s_sDepuisUTF8(sTitre.data(), sTitre.size());
        IKLTableau* pi = Liste(0, w.c_str(), L"", e);
        EXPECT_FALSE(e.bEstErreur()) << sTitre;
        // "Dedans " is 7 bytes long, hence the 7 added to the title's size, which counts UTF-8
        // bytes and not characters.
        EXPECT_EQ(TitresDoc(pi), (std::vector<std::string>{EtroitDoc(CXYString<wchar_t>(
                                  COAuthTexte::s_sDepuisUTF8(("Dedans " + sTitre).data(), sTitre.size() + 7).c_str()))}))
            << sTitre;
        if (pi) pi->dwRelease();
        // Removes the files of this title, so that the next pass finds its own alone.
        m_drive.fichiersDrive.clear();
    }
    // No folder of that title: two searches, and an empty array.
    m_drive.requetesDrive.clear();
    _CXErrorModule60 e;
    // One file exists, so the empty array shows that an unknown folder does not turn into a search
    // without a folder.
    m_drive.AjouteFichierDrive("Seul", kPDF_DRIVE);
    IKLTableau* pi = Liste(0, L"Inconnu", L"", e);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_EQ(m_drive.requetesDrive.size(), 2u);
    pi->dwRelease();
}

TEST_F(DocumentsDrive, Uploads) {
    // The rows cover an empty file, a file of 1 MiB whose extension is in capitals, and a name
    // with quotes, which must be escaped in the JSON sent.
    struct {
        std::string sNom;
        size_t nTaille;
        const char* pszMIME;
    } const cas[] = {{"vide.txt", 0, "text/plain"}, {"grand.PDF", 1 << 20, "application/pdf"},
                     {"note \"x\".csv", 10, "text/csv"}};
    for (const auto& c : cas) {
        std::string sOctets(c.nTaille, '\0');
        // Steps of 7 run through all 256 byte values, zero included, so an upload that treated the
        // bytes as text would show.
        for (size_t i = 0; i < sOctets.size(); ++i) sOctets[i] = static_cast<char>(i * 7);
        const fs::path p = Fichier(c.sNom, sOctets);
        m_drive.requetesDrive.clear();
        _CXErrorModule60 e;
        EXPECT_TRUE(m_pclCnx->GglEnvoieDocument(&m_vm, &e, Large(p).c_str())) << c.sNom;
        EXPECT_FALSE(e.bEstErreur());
        // An upload is two requests: a POST that announces name, size and type and opens a
        // session, then a PUT that sends the bytes to the session's address. An empty file goes
        // through both as well.
        ASSERT_EQ(m_drive.requetesDrive.size(), 2u);
        const kvtest::CRequeteHTTPTest& r0 = m_drive.requetesDrive[0];
        EXPECT_EQ(r0.sMethode, "POST");
        EXPECT_EQ(r0.sCible, "/upload/drive/v2/files?uploadType=resumable");
        EXPECT_EQ(r0.sEntete("X-Upload-Content-Length"), std::to_string(c.nTaille));
        // Tests only that the header begins with the type, so something may follow it.
        EXPECT_EQ(r0.sEntete("X-Upload-Content-Type").rfind(c.pszMIME, 0), 0u) << r0.sEntete("X-Upload-Content-Type");
        std::string sTitre;
        ASSERT_TRUE(bPeerPythonEntree("import sys,json\nprint(json.load(sys.stdin)['title'],end='')", r0.sCorps, sTitre));
        EXPECT_EQ(sTitre, c.sNom);
        const kvtest::CRequeteHTTPTest& r1 = m_drive.requetesDrive[1];
        EXPECT_EQ(r1.sMethode, "PUT");
        // The mock numbers its sessions from 1, so the row with index 0 uses session 1. This holds
        // as long as each row opens exactly one.
        EXPECT_EQ(r1.sChemin, "/upload/session/" + std::to_string(&c - cas + 1));
        EXPECT_EQ(r1.sCorps, sOctets);
        EXPECT_EQ(r1.sEntete("Authorization"), "Bearer AT-drive");
    }
}

TEST_F(DocumentsDrive, UploadFailures) {
    const fs::path pOk = Fichier("a.txt", "abc");
    // These failures are found before anything is sent, hence no requests. A missing file and a
    // folder give 600008; an unknown extension and a missing one give 600009.
    struct {
        std::wstring sChemin;
        unsigned nErreur;
        size_t nRequetes;
    } const cas[] = {
        {Large(m_dossier / "absent.txt"), 600008, 0},
        {Large(Fichier("archive.xyz", "x")), 600009, 0},
        {Large(Fichier("sans_extension", "x")), 600009, 0},
        {Large(m_dossier), 600008, 0},
    };
    for (const auto& c : cas) {
        m_drive.requetesDrive.clear();
        _CXErrorModule60 e;
        EXPECT_FALSE(m_pclCnx->GglEnvoieDocument(&m_vm, &e, c.sChemin.c_str()));
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur);
        EXPECT_EQ(m_drive.requetesDrive.size(), c.nRequetes);
    }
    // A session without its address; the bytes refused; the session refused.
    m_drive.bSessionSansLocation = true;
    _CXErrorModule60 e1;
    EXPECT_FALSE(m_pclCnx->GglEnvoieDocument(&m_vm, &e1, Large(pOk).c_str()));
    EXPECT_EQ(e1.nGetUserErrorCode(), 600003u);
    // Each switch is put back before the next is set, so that each failure has a single cause.
    m_drive.bSessionSansLocation = false;
    m_drive.nStatutEnvoiForce = 500;
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglEnvoieDocument(&m_vm, &e2, Large(pOk).c_str()));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600005u);
    m_drive.nStatutEnvoiForce = 0;
    m_drive.nStatutDriveForce = 403;
    _CXErrorModule60 e3;
    EXPECT_FALSE(m_pclCnx->GglEnvoieDocument(&m_vm, &e3, Large(pOk).c_str()));
    // A refused session and refused bytes give the same code, so the code does not tell at which
    // step an upload stopped.
    EXPECT_EQ(e3.nGetUserErrorCode(), 600005u);
}

TEST_F(DocumentsDrive, Downloads) {
    std::string sContenu(300000, 'x');
    // The pattern repeats every 251 bytes, which is no divisor of the usual block sizes, so a
    // block lost, doubled or out of place changes the content.
    for (size_t i = 0; i < sContenu.size(); ++i) sContenu[i] = static_cast<char>(i % 251);
    m_drive.AjouteFichierDrive("Notice", kPDF_DRIVE, {}, false, sContenu);
    m_drive.AjouteFichierDrive("Lettre", kDOC_GOOGLE_DRIVE);
    _CXErrorModule60 e;
    IKLTableau* pi = Liste(0, L"", L"", e);
    std::vector<CGoogleDocument*> docs = DocumentsDe(pi);
    ASSERT_EQ(docs.size(), 2u);
    // The folder "sous" does not exist yet: the download has to create it.
    const fs::path cible = m_dossier / "sous" / "notice.pdf";
    EXPECT_TRUE(m_pclCnx->GglRecupereDocument(&m_vm, &e, docs[0], Large(cible).c_str()));
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(LitFichier(cible), sContenu);
    // Cut short: an error, the old file as it was and no file left beside it.
    std::ofstream(cible, std::ios::binary) << "ancien";
    // The transfer stops after 100000 of the 300000 bytes. Such an answer must count as failed,
    // though it began well.
    m_drive.nCoupeTelechargement = 100000;
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglRecupereDocument(&m_vm, &e2, docs[0], Large(cible).c_str()));
    EXPECT_TRUE(e2.bEstErreur());
    EXPECT_EQ(LitFichier(cible), "ancien");
    // The one entry is the old file itself; a partial file left in the folder would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(cible.parent_path()), fs::directory_iterator()), 1);
    m_drive.nCoupeTelechargement = 0;
    // A document in the provider's own format has no download address.
    _CXErrorModule60 e3;
    EXPECT_FALSE(m_pclCnx->GglRecupereDocument(&m_vm, &e3, docs[1], Large(cible).c_str()));
    EXPECT_EQ(e3.nGetUserErrorCode(), 600051u);
    // Another answer: 600052, nothing written.
    m_drive.nStatutDriveForce = 404;
    _CXErrorModule60 e4;
    EXPECT_FALSE(m_pclCnx->GglRecupereDocument(&m_vm, &e4, docs[0], Large(cible).c_str()));
    EXPECT_EQ(e4.nGetUserErrorCode(), 600052u);
    EXPECT_EQ(LitFichier(cible), "ancien");
    m_drive.nStatutDriveForce = 0;
    // A target that cannot be written: its folder is a file.
    _CXErrorModule60 e5;
    // The target of the earlier downloads is an ordinary file, so no path below it can be created.
    // This gives 600053, apart from the codes for a missing address and a refused answer.
    EXPECT_FALSE(m_pclCnx->GglRecupereDocument(&m_vm, &e5, docs[0], Large(cible / "x.pdf").c_str()));
    EXPECT_EQ(e5.nGetUserErrorCode(), 600053u);
    pi->dwRelease();
}

TEST_F(DocumentsDrive, Deletes) {
    m_drive.AjouteFichierDrive("Notice", kPDF_DRIVE);
    m_drive.AjouteFichierDrive("Autre", kPDF_DRIVE);
    _CXErrorModule60 e;
    IKLTableau* pi = Liste(0, L"", L"", e);
    std::vector<CGoogleDocument*> docs = DocumentsDe(pi);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_TRUE(m_pclCnx->GglSupprime(&m_vm, &e, docs[0]));
    EXPECT_FALSE(e.bEstErreur());
    ASSERT_EQ(m_drive.fichiersDrive.size(), 1u);
    EXPECT_EQ(m_drive.fichiersDrive[0].sTitre, "Autre");
    m_drive.nStatutDriveForce = 403;
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglSupprime(&m_vm, &e2, docs[1]));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600005u);
    m_drive.nStatutDriveForce = 0;
    // An identifier that would reach another address stays one path segment.
    m_drive.requetesDrive.clear();
    CGoogleDocument* pAutre = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
    // If it were pasted as it is, the dots and the slash would leave the file's address, "?" would
    // begin a query and "#" a fragment. Encoded, they stay inside the identifier, and no file
    // answers to it.
    pAutre->m_sIdentifiant = L"../files?x=1#f2";
    _CXErrorModule60 e5;
    // The request is counted on the server itself, so it is seen whichever address it reached.
    m_serveur.EffaceRequetes();
    EXPECT_FALSE(m_pclCnx->GglSupprime(&m_vm, &e5, pAutre));
    EXPECT_EQ(e5.nGetUserErrorCode(), 600005u);
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    EXPECT_EQ(m_serveur.Requetes()[0].sCible, "/drive/v2/files/%2E%2E%2Ffiles%3Fx%3D1%23f2");
    pAutre->vRelease();
    EXPECT_EQ(m_drive.fichiersDrive.size(), 1u);
    CGoogleDocument* pNouveau = CGoogleDocument::s_pclCreeObjet(nullptr, nullptr);
    _CXErrorModule60 e3;
    // A document never read from the service has no identifier. That is reported as 600044, not as
    // the status error.
    EXPECT_FALSE(m_pclCnx->GglSupprime(&m_vm, &e3, pNouveau));
    EXPECT_EQ(e3.nGetUserErrorCode(), 600044u);
    pNouveau->vRelease();
    pi->dwRelease();
    // Without a token the log-in fails: false, nothing listed.
    m_pclCnx->stGetToken(eSERVICE_DOCUMENTLIST).m_sAccessToken = L"";
    _CXErrorModule60 e4;
    pi = Liste(0, L"", L"", e4);
    // Unlike a refused search, which gives null, a failed log-in gives an empty array. It must
    // still be released, and only the error tells it from a search that found nothing.
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    EXPECT_TRUE(e4.bEstErreur());
    pi->dwRelease();
}

TEST_F(DocumentsDrive, FreeRequest) {
    // The route sends back the method, the token, the content type and the body, so one comparison
    // checks the whole request.
    m_serveur.AjouteRouteCalculee("/libre", [](const kvtest::CRequeteHTTPTest& r) {
        kvtest::CReponseHTTPTest rep;
        rep.tabEntetes = {{"Content-Type", "application/octet-stream"}};
        // POST is answered with 201, so the test also shows that 200 is not the only status taken
        // as success.
        rep.nStatut = r.sMethode == "POST" ? 201 : 200;
        rep.sCorps = r.sMethode + ":" + r.sEntete("Authorization") + ":" + r.sEntete("Content-Type") + ":" + r.sCorps;
        return rep;
    });
    const std::wstring sAdresse = m_serveur.sAdresseW("/libre");
    // The methods are 1 for GET, 2 for POST, 4 for PUT and 8 for DELETE. GET and DELETE drop the
    // body they are given but still send the content type. The é of the POST body goes out as
    // UTF-8, the two bytes C3 A9.
    struct {
        int nMethode;
        const wchar_t* pszCorps;
        std::string sReponse;
    } const cas[] = {
        {1, nullptr, "GET:Bearer AT-drive:application/json:"},
        {2, L"{\"é\":1}", "POST:Bearer AT-drive:application/json:{\"\xC3\xA9\":1}"},
        {4, L"x", "PUT:Bearer AT-drive:application/json:x"},
        {8, L"ignored", "DELETE:Bearer AT-drive:application/json:"},
        {1, L"ignored", "GET:Bearer AT-drive:application/json:"},
    };
    for (const auto& c : cas) {
        _CXErrorModule60 e;
        const CKLBIN cl = m_pclCnx->GglRequete(&m_vm, &e, 8, sAdresse.c_str(), c.pszCorps, c.nMethode);
        EXPECT_FALSE(e.bEstErreur()) << c.nMethode;
        // The data pointer may be null when the result is empty, so an empty literal takes its
        // place before the string is built.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(cl.pGetData() ? cl.pGetData() : reinterpret_cast<const unsigned char*>("")),
                              static_cast<size_t>(cl.nGetSize())),
                  c.sReponse);
    }
    // Method 3 sends nothing and reports nothing; service 3 is no service.
    m_serveur.EffaceRequetes();
    _CXErrorModule60 e;
    // 3 is none of the four method values; the caller gets an empty result and no error to tell it
    // from an empty answer.
    EXPECT_EQ(m_pclCnx->GglRequete(&m_vm, &e, 8, sAdresse.c_str(), nullptr, 3).nGetSize(), 0);
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_TRUE(m_serveur.Requetes().empty());
    EXPECT_EQ(m_pclCnx->GglRequete(&m_vm, &e, 3, sAdresse.c_str(), nullptr, 1).nGetSize(), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 600013u);
    // Another status: the status error.
    m_drive.nStatutDriveForce = 500;
    _CXErrorModule60 e2;
    // The forced status is a setting of the Drive mock, so this request goes to the Drive file
    // address and not to the free route.
    const std::wstring sFichiers = m_serveur.sAdresseW("/drive/v2/files");
    EXPECT_EQ(m_pclCnx->GglRequete(&m_vm, &e2, 8, sFichiers.c_str(), nullptr, 1).nGetSize(), 0);
    EXPECT_EQ(e2.nGetUserErrorCode(), 600005u);
}

}  // namespace
