// MTOM/XOP attachments: the multipart body byte for byte and as python3's
// email package reads it, the analyser on bodies that email builds and on
// malformed ones, and whole calls whose binary values go inline or become
// parts around the 200-byte line.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/abi/IAppelProcedure.h"
#include "base/codecs/TransferEncoding.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/client/AppelPortWSDL.h"
#include "xml/client/MTOMGenerator.h"
#include "xml/client/tests/OutilsClientWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/mtom/MTOMAnalyser.h"
#include "xml/mtom/MTOMPatcher.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ReponseWS.h"
#include "xml/wsdl/RechercheModeleWSDL.h"
#include "xml/xop/XOPData.h"

// Each CXError in these tests is built with this module record, which another translation unit
// defines.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace mtomessai {

// KV_SOAP_FIXTURES has to come from the build as a string. The command below is built from this
// global, so the two must keep their order: globals of one file are initialised from top to
// bottom.
const std::string gsFixturesMTOM = KV_SOAP_FIXTURES;
const std::string gsPeerMime = "/usr/bin/python3 " + gsFixturesMTOM + "/peer_mime.py";

// The size is passed with the pointer, so zero bytes inside s count like any others. CKLBIN takes
// an int size, which limits s to what an int can hold.
CKLBIN Bin(const std::string& s) {
    return CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}
std::string Str(const CKLBIN& cl) {
    return std::string(reinterpret_cast<const char*>(cl.pGetData()), static_cast<size_t>(cl.nGetSize()));
}
// n bytes of every value but CR and LF (the email package rewrites line
// ends inside parts).
std::string sOctets(size_t n, unsigned char nGraine) {
    // The step of 7 shares no factor with 256, so the sequence runs through all byte values before
    // it repeats. The loop counts kept bytes, not rounds: with seed 3 the second value is 3 + 7 =
    // 10, a LF, so it is skipped and the string begins 3, 17, 24. A length of 0 gives an empty
    // string.
    std::string s;
    for (size_t i = 0; s.size() < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(nGraine + i * 7);
        if (c != '\r' && c != '\n') s += static_cast<char>(c);
    }
    return s;
}
// The caller owns the file and must unlink it by the returned name; mkstemp writes that name over
// the X characters, so sz has to be a writable array. The checks are EXPECT and not ASSERT because
// an ASSERT needs a function that returns void.
std::string sFichierTemp(const std::string& s) {
    char sz[] = "/tmp/kvmtomXXXXXX";
    const int fd = mkstemp(sz);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    close(fd);
    return sz;
}
std::string sSha1(const std::string& s) {
    const std::string f = sFichierTemp(s);
    std::string r = soapessai::sSortieCommande("sha1sum " + f);
    unlink(f.c_str());
    // sha1sum prints the 40 hexadecimal digits first and then the file name, which changes with
    // each call and must not reach the comparison.
    return r.substr(0, 40);
}
// What python3's email package reads from a multipart body.
std::string sLuParEmail(const std::string& sType, const std::string& sCorps) {
    // The result is one line "start=" with the root identifier, then for each part a line with its
    // identifier in angle brackets, its type, its size and the SHA-1 of its bytes. The type is
    // passed in single quotes because it contains semicolons and double quotes, so it must not
    // contain a single quote itself. Errors of the script join the result and show up in a failed
    // comparison.
    const std::string f = sFichierTemp(sCorps);
    std::string r = soapessai::sSortieCommande(gsPeerMime + " lit '" + sType + "' " + f + " 2>&1");
    unlink(f.c_str());
    return r;
}

}  // namespace mtomessai
using mtomessai::Bin;
using mtomessai::Str;

class MTOM : public clientessai::CFixtureClient {
protected:
    // CXOPData is one instance for the whole process and is asked by XML node. It is ended after
    // each test, before the base fixture takes down its own objects, so that nothing about one
    // test's nodes is carried into the next test.
    void TearDown() override {
        CXOPData::rclGetInstance().Term();
        clientessai::CFixtureClient::TearDown();
    }
};

TEST_F(MTOM, MultipartBodyByteForByte) {
    // The length is given because the text starts with a zero byte, where a constructor without a
    // length would stop: 2 control bytes, CR LF and 3 letters make 7. The CR LF inside the value
    // also shows that a line end alone does not close a part.
    const std::string sBin("\x00\x01\r\nfin", 7);
    const std::vector<CMTOMPatcher::STPart> parts = {{"P1", Bin(sBin)}, {"P2", Bin("")}};
    // The SOAP version shows only in start-info of the HTTP type. The expected body is the same in
    // both rounds, with application/soap+xml in the root part's header even when b12 is false.
    for (bool b12 : {false, true}) {
        CKLBIN clCorps;
        std::string sType;
        CMTOMGenerator::s_GenereMultipart(b12, "Part_B", "R", {{L"SOAPAction", L"\"urn:a\""}}, Bin("<m/>"), parts,
                                          clCorps, sType);
        EXPECT_EQ(sType, std::string("multipart/related; type=\"application/xop+xml\"; start=\"R\"; start-info=\"") +
                             (b12 ? "application/soap+xml" : "text/xml") + "\"; boundary=\"Part_B\"");
        // The CR LF before a delimiter belongs to the delimiter and not to the content. That is
        // why <m/> counts 4 bytes, and why the empty P2 has its blank line followed directly by
        // the CR LF of the closing delimiter.
        EXPECT_EQ(Str(clCorps), std::string("--Part_B\r\n"
                                            "Content-Type: application/xop+xml; charset=UTF-8; type=\"application/soap+xml\"\r\n"
                                            "Content-Transfer-Encoding: 8bit\r\n"
                                            "Content-ID: <R>\r\n"
                                            "SOAPAction: \"urn:a\"\r\n"
                                            "\r\n"
                                            "<m/>"
                                            "\r\n--Part_B\r\n"
                                            "Content-Type: application/octet-stream\r\n"
                                            "Content-Transfer-Encoding: binary\r\n"
                                            "Content-ID: <P1>\r\n\r\n") +
                                sBin +
                                "\r\n--Part_B\r\n"
                                "Content-Type: application/octet-stream\r\n"
                                "Content-Transfer-Encoding: binary\r\n"
                                "Content-ID: <P2>\r\n\r\n"
                                "\r\n--Part_B--\r\n");
        // python3's email package finds the same parts, and our analyser
        // reads our own body back.
        EXPECT_EQ(mtomessai::sLuParEmail(sType, Str(clCorps)),
                  "start=R\n<R> application/xop+xml 4 " + mtomessai::sSha1("<m/>") + "\n<P1> application/octet-stream 7 " +
                      mtomessai::sSha1(sBin) + "\n<P2> application/octet-stream 0 " + mtomessai::sSha1("") + "\n");
        CMTOMAnalyser cl;
        ASSERT_TRUE(cl.bInitialise("HTTP/1.1 200 OK\r\nContent-Type: " + sType + "\r\n\r\n", clCorps));
        EXPECT_EQ(Str(cl.clGetRacine()), "<m/>");
        // The part was written as P1 and is asked for as p1: identifiers are matched without
        // regard to letter case.
        ASSERT_TRUE(cl.pclGetPartie("p1"));
        EXPECT_EQ(Str(*cl.pclGetPartie("p1")), sBin);
        // The count covers the attachments P1 and P2; the root part is not among them.
        EXPECT_EQ(cl.nGetNbParties(), 2u);
    }
}

TEST_F(MTOM, AnalyserReadsBodiesBuiltByPython) {
    const std::string sRacine = "<e:Envelope xmlns:e=\"urn:e\"><e:Body/></e:Envelope>";
    const std::string sA = mtomessai::sOctets(300, 3), sB = mtomessai::sOctets(5, 90);
    // Both ways of writing start, with and without angle brackets, must lead to the same root
    // part. The identifiers differ in letter case between the body and the lookup, once on each
    // side.
    struct {
        const char* pszStart;  // as python writes it
        const char* pszIdA;
        const char* pszCherche;  // looked up as
    } cas[] = {
        {"<racine@x>", "<Att@X>", "att@x"},
        {"racine@x", "<att@x>", "ATT@X"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszStart);
        const std::string fR = mtomessai::sFichierTemp(sRacine), fA = mtomessai::sFichierTemp(sA),
                          fB = mtomessai::sFichierTemp(sB), fC = mtomessai::sFichierTemp("");
        // The script writes the body to standard output and the content type header to standard
        // error. The two are kept apart by sending the second to fC, which was created empty for
        // this.
        const std::string sCorps = soapessai::sSortieCommande(mtomessai::gsPeerMime + " ecrit '" + c.pszStart + "' " + fR +
                                                              " '" + c.pszIdA + "=" + fA + "' '<b@x>=" + fB + "' 2>" + fC);
        const std::string sType = soapessai::sLitFichier(fC);
        // The files are removed before the first ASSERT, which would leave the test at once and
        // the files behind.
        for (const std::string& f : {fR, fA, fB, fC}) unlink(f.c_str());
        ASSERT_NE(sType.find("multipart/related"), std::string::npos) << sType;
        CMTOMAnalyser cl;
        // The text read from fC is a whole header line with its name, so it is put among the
        // headers as it stands. The Server line before it makes the analyser search for the header
        // instead of taking the first one.
        ASSERT_TRUE(cl.bInitialise("HTTP/1.1 200 OK\r\nServer: x\r\n" + sType + "\r\n\r\n", Bin(sCorps)));
        EXPECT_EQ(Str(cl.clGetRacine()), sRacine);
        ASSERT_TRUE(cl.pclGetPartie(c.pszCherche));
        EXPECT_EQ(Str(*cl.pclGetPartie(c.pszCherche)), sA);
        ASSERT_TRUE(cl.pclGetPartie("b@x"));
        EXPECT_EQ(Str(*cl.pclGetPartie("b@x")), sB);
    }
}

TEST_F(MTOM, AnalyserRefusalsAndOddParts) {
    // The full header from which the refusals start: each of the first cases lacks the content
    // type or has one of type, boundary and start missing or different. The later cases keep this
    // header and vary the body.
    const std::string kType = "Content-Type: multipart/related; type=\"application/xop+xml\"; boundary=\"B\"; start=\"<r>\"";
    const std::string kCorps = "--B\r\nContent-ID: <r>\r\n\r\n<x/>\r\n--B--\r\n";
    struct {
        std::string sEntetes;
        std::string sCorps;
        bool bOk;
        std::string sRacine;
    } cas[] = {
        {"Server: x\r\n", kCorps, false, ""},  // no content type
        {"Content-Type: multipart/related; boundary=\"B\"; start=\"<r>\"", kCorps, false, ""},
        {"Content-Type: multipart/related; type=\"text/xml\"; boundary=\"B\"; start=\"<r>\"", kCorps, false, ""},
        {"Content-Type: multipart/related; type=\"application/xop+xml\"; start=\"<r>\"", kCorps, false, ""},
        {"Content-Type: multipart/related; type=\"application/xop+xml\"; boundary=\"B\"", kCorps, false, ""},
        {kType, "--B\r\nContent-ID: <autre>\r\n\r\n<x/>\r\n--B--\r\n", false, ""},  // no root part
        {kType, "", false, ""},
        {kType, "no delimiter at all", false, ""},
        // Letter case of the header names and parameters does not count;
        // the start may come without angle brackets.
        {"CONTENT-TYPE: Multipart/Related; TYPE=\"Application/XOP+XML\"; BOUNDARY=\"B\"; START=\"R\"", kCorps, true, "<x/>"},
        // A part without a blank line after its headers: empty content.
        {kType, "--B\r\nContent-ID: <r>\r\n--B--\r\n", true, ""},
        // Without a closing delimiter the last part runs to the end.
        {kType, "preamble\r\n--B\r\ncontent-id:<r>\r\n\r\n<x/>", true, "<x/>"},
        // Parts without an identifier are dropped.
        {kType, "--B\r\nContent-Type: text/plain\r\n\r\nsans\r\n--B\r\nContent-ID: <r>\r\n\r\n<x/>\r\n--B--", true, "<x/>"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sEntetes + " | " + c.sCorps);
        CMTOMAnalyser cl;
        // The root is compared after a refusal too, and must then be empty. An empty root alone
        // does not mean refusal, since a root part without content is accepted; only the return
        // value tells the two apart.
        EXPECT_EQ(cl.bInitialise(c.sEntetes, Bin(c.sCorps)), c.bOk);
        EXPECT_EQ(Str(cl.clGetRacine()), c.sRacine);
    }
}

TEST_F(MTOM, IncludeGivesTheAttachmentToItsNode) {
    const std::string kType = "Content-Type: multipart/related; type=\"application/xop+xml\"; boundary=\"B\"; start=\"r\"";
    CMTOMAnalyser cl;
    // The root <x/> plays no role here, because the nodes under test come from documents parsed
    // below. The analyser only supplies the two attachments.
    ASSERT_TRUE(cl.bInitialise(kType, Bin("--B\r\nContent-ID: <r>\r\n\r\n<x/>\r\n--B\r\nContent-ID: <Id1>\r\n\r\nABC"
                                          "\r\n--B\r\nContent-ID: <sans-cid>\r\n\r\nDEF\r\n--B--")));
    // The cid: prefix is taken off when present, and a bare identifier works as well. An unknown
    // identifier still registers data for the node: bGetData answers true and gives zero bytes.
    struct {
        const char* pszHref;
        const char* pszAttendu;
    } cas[] = {{"cid:id1", "ABC"}, {"sans-cid", "DEF"}, {"cid:inconnu", ""}};
    for (const auto& c : cas) {
        // An unrelated element stands before the first Include, so the search has to go past other
        // children. The second Include always names a part that exists, so taking the wrong one
        // would show as ABC in the last two cases.
        const std::string s = std::string("<d xmlns:xop=\"") + CMTOMPatcher::kNS_XOP + "\"><autre/><xop:Include href=\"" +
                              c.pszHref + "\"/><xop:Include href=\"cid:id1\"/></d>";
        xmlDocPtr pDoc = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
        ASSERT_TRUE(pDoc);
        xmlNodePtr pNoeud = xmlDocGetRootElement(pDoc);
        // The parent element is passed, not the Include. The bytes are then found under this
        // parent, which is the node asked for below.
        cl.AssocieNoeud(pNoeud);
        CKLBIN clLu;
        ASSERT_TRUE(CXOPData::rclGetInstance().bGetData(pNoeud, clLu)) << c.pszHref;
        EXPECT_EQ(Str(clLu), c.pszAttendu);
        // The first Include is gone, the later one is not looked at.
        int nInclude = 0;
        // Two Include elements were parsed, so a count of 1 means that exactly one was removed.
        for (xmlNodePtr p = pNoeud->children; p; p = p->next) nInclude += p->name && xmlStrEqual(p->name, BAD_CAST "Include");
        EXPECT_EQ(nInclude, 1);
        xmlFreeDoc(pDoc);
    }
}

namespace mtomessai {
// Stands in for the virtual machine's side of a call: the arguments are given back in the order of
// valeurs, and there is no machine behind it. The index is used unchecked, so it must be at least
// 0 and below nGetNbParametre().
struct CAppelObjet final : IAppelProcedure {
    std::vector<CAny> valeurs;
    IVM* piGetVM() override { return nullptr; }
    int nGetNbParametre() override { return static_cast<int>(valeurs.size()); }
    bool bGetParametre(int i, CAny* pcl) override {
        *pcl = valeurs[static_cast<size_t>(i)];
        return true;
    }
};
void SetBinaire(IEntiteXSD* pi, const wchar_t* pszNom, const std::string& s) {
    CXError err(&gstMyModuleInfo4);
    // The sub-entity comes with a reference that is given back at the end. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    IEntiteXSD* piSous = pi->vpiGetSousEntite(pszNom, 0, 0, &err);
    ASSERT_TRUE(piSous);
    CAny a;
    a.__SetType(ANYTYPE_KLBIN);
    a.SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
    EXPECT_TRUE(piSous->vbSetValeurFormate(&a, &err));
    piSous->vRelease();
}
}  // namespace mtomessai

TEST_F(MTOM, CallsSendInlineValuesOrParts) {
    const std::string sChemin = mtomessai::gsFixturesMTOM + "/mtom.wsdl";
    m_pclWSDL = soapessai::pclOuvreWSDL(soapessai::sLitFichier(sChemin), sChemin);
    ASSERT_TRUE(m_pclWSDL);
    CServiceWSDL& clService = *m_pclWSDL->tabServices()[0];
    // The limit is strict: 200 bytes stay inline and 201 become a part. It is applied to each
    // value alone, so 300 with 20 gives one part and not two. On PortSansMTOM the size does not
    // matter, and even 5000 bytes stay inline.
    struct {
        const char* pszPort;
        size_t nDonnees, nAutre;  // 0: not set
        size_t nParts;
    } cas[] = {
        {"PortMTOM", 200, 0, 0},
        {"PortMTOM", 201, 0, 1},
        {"PortMTOM", 300, 250, 2},
        {"PortMTOM", 300, 20, 1},
        {"PortSansMTOM", 5000, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.pszPort) + " " + std::to_string(c.nDonnees) + " " + std::to_string(c.nAutre));
        CPortWSDL* pclPort = nullptr;
        for (size_t i = 0; i < clService.tabPorts().size(); ++i)
            if (std::string(clService.tabPorts()[i]->pszGetNomPort()) == c.pszPort) pclPort = clService.tabPorts()[i];
        ASSERT_TRUE(pclPort);
        // Requests of the earlier rounds are dropped, because the check after the call expects
        // exactly one.
        m_serveur.EffaceRequetes();
        // The answer is plain SOAP in every round, also when the request was multipart: the form
        // of the request does not bind the form of the answer.
        m_serveur.AjouteRoute("/mtom", clientessai::sEnveloppe(clientessai::kNS11, "<r:EnvoieResponse xmlns:r=\"urn:exemple:mtom\">"
                                                                               "<r:donnees>QQ==</r:donnees></r:EnvoieResponse>"));
        CXError err(&gstMyModuleInfo4);
        auto* pclVariable = new CEntiteXSD();
        ASSERT_TRUE(pclVariable->bInitialiseFromChaine(L"Envoie", L"urn:exemple:mtom", m_pclWSDL, 0, &err));
        const std::string sDonnees = mtomessai::sOctets(c.nDonnees, 1), sAutre = mtomessai::sOctets(c.nAutre, 50);
        mtomessai::SetBinaire(pclVariable->piGetEntite(), L"donnees", sDonnees);
        // A size of 0 leaves the element unset, which is not the same as setting it to an empty
        // value.
        if (c.nAutre) mtomessai::SetBinaire(pclVariable->piGetEntite(), L"autre", sAutre);
        mtomessai::CAppelObjet appel;
        CAny a;
        a.__SetType(ANYTYPE_KLMOSA);
        // The call's only argument is the variable's base object, handed over by address. The
        // variable is therefore released only after the call has returned.
        a.SetValue(static_cast<const void*>(pclVariable->pGetIObjetBase()));
        appel.valeurs.push_back(a);
        CParametreAppelWebService clAppel("Envoie");
        ASSERT_TRUE(clAppel.bInitialise(&appel, &err));
        clAppel.m_sAdresse = m_serveur.sAdresseW("/mtom");
        COperationWSDL* pclOperation = CAppelPortWSDL::s_pclTrouveOperation(*pclPort, clAppel, &err);
        ASSERT_TRUE(pclOperation);
        EXPECT_TRUE(CAppelPortWSDL::s_bAppelProcedureWSDL(*pclPort, *pclOperation, clAppel, nullptr, &err))
            << err.nGetUserErrorCode();
        // The operation found by s_pclTrouveOperation is a counted reference, given back once the
        // call is done.
        pclOperation->ReleaseRef();
        pclVariable->vRelease();
        ASSERT_EQ(m_serveur.Requetes().size(), 1u);
        const kvtest::CRequeteHTTPTest req = m_serveur.Requetes()[0];
        const std::string sType = req.sEntete("Content-Type");
        if (c.nParts == 0) {
            // A plain SOAP request with the values as base64 text.
            EXPECT_EQ(sType.rfind("text/xml", 0), 0u) << sType;
            EXPECT_EQ(req.sEntete("SOAPAction"), "\"urn:exemple:mtom/Envoie\"");
            EXPECT_EQ(req.sCorps.find("Include"), std::string::npos);
            // TransferEncode allocates the expected text and stores its address here; it is freed
            // with std::free after the comparison.
            char* psz = nullptr;
            int n = 0;
            ASSERT_TRUE(TransferEncode(sDonnees.data(), static_cast<int>(sDonnees.size()), &psz, &n, false));
            // The element's text, its line breaks left out.
            xmlDocPtr pDoc = xmlReadMemory(req.sCorps.data(), static_cast<int>(req.sCorps.size()), nullptr, nullptr, 0);
            ASSERT_TRUE(pDoc);
            // The path goes from the envelope to its last child, so that a header before the body
            // would not matter, then to the operation element and to its first child, which is
            // donnees.
            xmlNodePtr pDonnees = xmlFirstElementChild(
                xmlFirstElementChild(xmlLastElementChild(xmlDocGetRootElement(pDoc))));
            xmlChar* pv = xmlNodeGetContent(pDonnees);
            std::string sTexte;
            for (const char* p = reinterpret_cast<const char*>(pv); p && *p; ++p)
                if (*p != '\r' && *p != '\n') sTexte += *p;
            xmlFree(pv);
            xmlFreeDoc(pDoc);
            EXPECT_EQ(sTexte, std::string(psz, static_cast<size_t>(n)));
            std::free(psz);
            continue;
        }
        // rfind with position 0 can match only at the very start, so this is a prefix test. It
        // stops after the opening quote of start because the identifier that follows is not known
        // in advance.
        ASSERT_EQ(sType.rfind("multipart/related; type=\"application/xop+xml\"; start=\"", 0), 0u) << sType;
        // SOAPAction travels in the root part, not among the HTTP headers.
        EXPECT_EQ(req.sEntete("SOAPAction"), "");
        const std::string sLu = mtomessai::sLuParEmail(sType, req.sCorps);
        std::vector<std::string> lignes;
        // Each line is cut off at its line feed, and text after the last line feed would be
        // dropped. A request with two parts gives four lines: the start line, the root part and
        // one for each value.
        for (size_t i = 0, j; (j = sLu.find('\n', i)) != std::string::npos; i = j + 1) lignes.push_back(sLu.substr(i, j - i));
        ASSERT_EQ(lignes.size(), 2 + c.nParts) << sLu;
        // Skips the 6 characters of "start=", so "start=R" would give R. The root part's line must
        // then carry the same identifier.
        const std::string sStart = lignes[0].substr(6);
        EXPECT_EQ(lignes[1].rfind("<" + sStart + "> application/xop+xml ", 0), 0u) << sLu;
        // Each part: a Content-ID that an Include of the root part names,
        // in the order the values were patched, with the value's bytes.
        CMTOMAnalyser clAnalyseur;
        ASSERT_TRUE(clAnalyseur.bInitialise("Content-Type: " + sType, Bin(req.sCorps)));
        const std::string sRacine = Str(clAnalyseur.clGetRacine());
        // Part i is compared with value i, so this order must follow the order of the elements in
        // the message. With one part, only the first entry is used.
        const std::vector<std::string> valeurs = {sDonnees, sAutre};
        size_t nPosPrec = 0;
        for (size_t i = 0; i < c.nParts; ++i) {
            const std::string& l = lignes[2 + i];
            // Takes the text between the angle brackets: for "<P1> application/octet-stream 7" the
            // bracket closes at 3, and 2 characters from position 1 give P1.
            const std::string sId = l.substr(1, l.find('>') - 1);
            EXPECT_EQ(sId.size(), 32u);
            EXPECT_EQ(l.substr(l.find('>') + 1), " application/octet-stream " + std::to_string(valeurs[i].size()) + " " +
                                                      mtomessai::sSha1(valeurs[i]));
            const size_t nPos = sRacine.find("href=\"cid:" + sId + "\"");
            EXPECT_NE(nPos, std::string::npos) << sRacine;
            // Each reference must stand further on in the root than the one before it. Starting
            // from 0 is enough for the first, since no href can open the document.
            EXPECT_GT(nPos, nPosPrec);
            nPosPrec = nPos;
        }
        EXPECT_NE(sRacine.find(std::string("xmlns:xop=\"") + CMTOMPatcher::kNS_XOP + "\""), std::string::npos);
    }
}

TEST_F(MTOM, MultipartAnswerGivesBinaryValuesTheirBytes) {
    const std::string sChemin = mtomessai::gsFixturesMTOM + "/mtom.wsdl";
    m_pclWSDL = soapessai::pclOuvreWSDL(soapessai::sLitFichier(sChemin), sChemin);
    ASSERT_TRUE(m_pclWSDL);
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0]);
    const CBindingWSDL& clBinding = *pclPort->pclGetBinding();
    COperationWSDL* pclOperation = clBinding.pclGetPortType()->pclTrouveOperation("Envoie");
    const std::string sBinaire = mtomessai::sOctets(1000, 7);
    // The Include uses the prefix x, so it has to be recognised by its namespace. Its identifier
    // is written Jointe@1 while the part below is named jointe@1, so the match must ignore letter
    // case here too.
    const std::string sRacine = std::string("<e:Envelope xmlns:e=\"") + clientessai::kNS11 +
                                "\"><e:Body><r:EnvoieResponse xmlns:r=\"urn:exemple:mtom\"><r:donnees><x:Include xmlns:x=\"" +
                                CMTOMPatcher::kNS_XOP + "\" href=\"cid:Jointe@1\"/></r:donnees></r:EnvoieResponse></e:Body></e:Envelope>";
    // The content type is present twice, as the value the service reports and inside the raw
    // header block. The cases at the end of this test change only the header block to show which
    // of the two counts.
    CReponseHTTPWS st;
    st.nStatut = 200;
    st.sTypeContenu = L"multipart/related; type=\"application/xop+xml\"; boundary=\"b\"; start=\"<root>\"";
    st.sEntetes = "HTTP/1.1 200 OK\r\nContent-Type: multipart/related; type=\"application/xop+xml\"; boundary=\"b\"; "
                  "start=\"<root>\"\r\n\r\n";
    st.clCorps = Bin("--b\r\nContent-ID: <root>\r\n\r\n" + sRacine + "\r\n--b\r\nContent-ID: <jointe@1>\r\n\r\n" + sBinaire +
                     "\r\n--b--\r\n");
    CParametreAppelWebService clAppel("Envoie");
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(CAppelPortWSDL::s_bConvertiReponseHTTP(clBinding, *pclOperation, st, clAppel, &err))
        << err.nGetUserErrorCode();
    // The analyser does not stay attached to the call after the conversion. The bytes read further
    // down must therefore already be held by CXOPData under their node.
    EXPECT_EQ(clAppel.m_pclAnalyseurMTOM, nullptr);
    CReponseWS* pclReponse = clAppel.pclGetOrCreateWSReponse(&err);
    ASSERT_TRUE(pclReponse);
    CEntiteXSD* pclPartie = pclReponse->pclGetPartieReponse(0);
    ASSERT_TRUE(pclPartie);
    IEntiteXSD* piDonnees = pclPartie->piGetEntite()->vpiGetSousEntite(L"donnees", 1, 1, &err);
    ASSERT_TRUE(piDonnees);
    CKLBIN clLu;
    ASSERT_TRUE(CXOPData::rclGetInstance().bGetData(piDonnees->vpclGetNoeudXML()->pstGetNoeud(), clLu));
    EXPECT_EQ(Str(clLu), sBinaire);
    // The Include is gone from the tree, so the element has no child left and its value can be had
    // only through CXOPData.
    EXPECT_EQ(piDonnees->vpclGetNoeudXML()->pstGetNoeud()->children, nullptr);
    piDonnees->vRelease();
    pclPartie->vRelease();
    pclReponse->vRelease();

    // A header block without the content type: the type the service
    // reported is used.
    {
        // Works on a copy, so that st keeps its headers for what follows.
        CReponseHTTPWS st2 = st;
        st2.sEntetes = "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n";
        CParametreAppelWebService clAppel3("Envoie");
        err.RAZ();
        EXPECT_TRUE(CAppelPortWSDL::s_bConvertiReponseHTTP(clBinding, *pclOperation, st2, clAppel3, &err))
            << err.nGetUserErrorCode();
    }
    // Without the XOP type the answer is refused: 40086.
    st.sEntetes = "HTTP/1.1 200 OK\r\nContent-Type: multipart/related; boundary=\"b\"; start=\"<root>\"\r\n\r\n";
    // The type reported by the service still names XOP at this point, and the answer is refused
    // all the same. A content type in the header block thus takes precedence, and the reported one
    // serves only when the block has none.
    CParametreAppelWebService clAppel2("Envoie");
    err.RAZ();
    EXPECT_FALSE(CAppelPortWSDL::s_bConvertiReponseHTTP(clBinding, *pclOperation, st, clAppel2, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), 40086u);
}
