// XML signatures over xmlsec1: documents signed here verify with the
// xmlsec1 command (enveloped signatures, "#id" references, every
// canonicalization, method and digest of the table, X509Data), keys from
// files of each format and from a certificate object; the settings' checks,
// the collections' checks, the failures of each step and the cryptography
// service obtained once. Keys and certificates are made by the openssl
// command for the run.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <unistd.h>

#include "base/abi/IInterfaceOpenSSL.h"
#include "base/abi/IKLTableau.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostCertificat.h"
#include "host/services/HostOpenSSL.h"
#include "host/services/HostTableauKL.h"
#include "host/services/HostVM.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/signature/WrapperOpenSSL.h"
#include "xml/signature/XMLSignatureManager.h"
#include "xml/signature/XMLSignatureMosa.h"

// Signs small documents with CXMLSignatureManager and has the separate xmlsec1 program judge the
// result, so that the signing code is not checked by itself. The fixture makes keys and
// certificates once in a temporary directory, then gives every test a host shop, emptied journals
// and a check that nothing stays alive. A test typically builds a signature with pclSignature,
// signs a fresh copy of kDocument with bSigne and calls sVerifie on the saved file. Signatures
// returned by the helpers belong to the test, which must release them before TearDown counts the
// live arrays.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Temporary directory of the run, set by SetUpTestSuite before any path is built and removed with
// all its content by TearDownTestSuite.
std::string gsDossier;

// Error output is merged into the result, so a failed assertion can show what the command
// complained about.
std::string sCommande(const std::string& s) {
    std::string r;
    FILE* p = popen((s + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.append(buf, n);
    // pclose gives the wait status, not the bare exit code: on Linux a command that exits with 1
    // appears as "ECHEC(256): ". Callers recognise a failure by this prefix.
    const int rc = pclose(p);
    return rc == 0 ? r : "ECHEC(" + std::to_string(rc) + "): " + r;
}
std::string sFichier(const char* psz) { return gsDossier + "/" + psz; }
// Widens byte by byte, which is right only for ASCII text; the paths and texts passed here are
// ASCII.
std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Reads in binary and appends by length, so the zero bytes of a PKCS#12 file survive. A file that
// cannot be opened gives an empty string.
std::string sLit(const std::string& sChemin) {
    std::string s;
    FILE* f = std::fopen(sChemin.c_str(), "rb");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

// Four ints whose addresses serve as distinct type descriptions. They can be compared but hold no
// object, so calling a method through one of these pointers would crash.
int gnTypes[4];
ITypeDescription* piType(int i) { return reinterpret_cast<ITypeDescription*>(&gnTypes[i]); }

}  // namespace

// Fixture shared by all the tests: key files live for the whole suite, while the shop, the
// journals and the type descriptions are set again for each test.
class XMLSignature : public AnyVMTest {
protected:
    static void SetUpTestSuite() {
        // A writable array, because mkdtemp replaces the six X in place with the name it creates.
        char sz[] = "/tmp/kvsigXXXXXX";
        ASSERT_TRUE(mkdtemp(sz));
        gsDossier = sz;
        const std::string d = gsDossier;
        // The order matters, as later commands read the files of earlier ones: rsa.pem comes
        // first, cert.pem is made from it, and both go into the two PKCS#12 files. Since all RSA
        // files hold the same key, rsa_pub.pem or cert.pem verifies whatever any of them signed.
        for (const std::string& c : {
                 "openssl genrsa -out " + d + "/rsa.pem 2048",
                 "openssl pkey -in " + d + "/rsa.pem -pubout -out " + d + "/rsa_pub.pem",
                 "openssl pkey -in " + d + "/rsa.pem -aes256 -passout pass:secret -out " + d + "/rsa_chiffre.pem",
                 "openssl req -new -x509 -key " + d + "/rsa.pem -out " + d + "/cert.pem -days 2 -subj /CN=Essai/O=KV",
                 "openssl pkcs12 -export -inkey " + d + "/rsa.pem -in " + d + "/cert.pem -passout pass:motdepasse -out " +
                     d + "/cle.p12",
                 "openssl pkcs12 -export -inkey " + d + "/rsa.pem -in " + d + "/cert.pem -passout pass: -out " + d +
                     "/vide.p12",
                 "openssl pkey -in " + d + "/rsa.pem -outform DER -out " + d + "/rsa.der",
                 "openssl genpkey -genparam -algorithm DSA -pkeyopt dsa_paramgen_bits:1024 -out " + d + "/dsaparam.pem",
                 "openssl genpkey -paramfile " + d + "/dsaparam.pem -out " + d + "/dsa.pem",
                 "openssl pkey -in " + d + "/dsa.pem -pubout -out " + d + "/dsa_pub.pem",
             })
            ASSERT_EQ(sCommande(c).rfind("ECHEC", 0), std::string::npos) << c;
    }
    static void TearDownTestSuite() { sCommande("rm -rf " + gsDossier); }

    void SetUp() override {
        AnyVMTest::SetUp();
        CReglagesLibXML::s_bApplique();
        // The collections check an element by its class's type description, so each class needs a
        // different one before any element is added.
        CXMLSignatureMosa::ms_piType = piType(0);
        CXMLSignatureReferenceMosa::ms_piType = piType(1);
        CXMLSignatureTransformationMosa::ms_piType = piType(2);
        CXMLSignatureInformationCleX509Mosa::ms_piType = piType(3);
        // The shop pointer is global to the process; it is kept here so that TearDown can put it
        // back for the tests of other suites.
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        // The journals also outlast a test. Emptying them lets a test compare absolute counts,
        // such as one service created.
        kvhost::EffaceJournalOpenSSL();
        kvhost::EffaceRequetesBoutique();
    }
    void TearDown() override {
        // The wrapper keeps the cryptography service between signings, so it must be released
        // before the journal is read; otherwise one creation would have no matching release.
        CWrapperOpenSSL::s_TermWrapper();
        const kvhost::CJournalOpenSSL j = kvhost::JournalOpenSSL();
        EXPECT_EQ(j.nCrees, j.nLiberes);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        // Each signature owns a key-information array, so a forgotten vRelease on a signature
        // shows up here as a live array.
        EXPECT_EQ(kvhost::nGetNbTableauxVivants(), 0);
        EXPECT_EQ(kvhost::nGetNbCertificatsVivants(), 0);
        AnyVMTest::TearDown();
    }

    // A signature with canonicalization, method, the key and one reference
    // with the transformations given.
    CXMLSignatureMosa* pclSignature(int eC14N, int eMethode, const CAny& clCle, const std::string& sURI, int eHash,
                                    std::vector<int> transformations) {
        // The signature returned carries one reference, which the caller must release. The
        // key-information array starts empty.
        CXError err(&gstMyModuleInfo4);
        CXMLSignatureMosa* pcl = CXMLSignatureMosa::s_pclCreeObjet(&m_vm, &err);
        EXPECT_TRUE(pcl);
        if (!pcl) return nullptr;
        pcl->m_eNormalisation = eC14N;
        pcl->m_eMethode = eMethode;
        pcl->m_clCle = clCle;
        CXMLSignatureReferenceMosa* pclRef = CXMLSignatureReferenceMosa::s_pclCreeObjet(nullptr, nullptr);
        pclRef->m_sURI = sURI;
        pclRef->m_eHash = eHash;
        for (int t : transformations) {
            CXMLSignatureTransformationMosa* pclT = CXMLSignatureTransformationMosa::s_pclCreeObjet(nullptr, nullptr);
            pclT->m_eType = t;
            pclRef->m_clTransformations.Ajoute(pclT);
            // Ajoute took its own reference, so the one from the creation is dropped here and the
            // collection becomes the only holder. The reference object is treated the same way
            // below.
            pclT->vRelease();
        }
        pcl->m_clReferences.Ajoute(pclRef);
        pclRef->vRelease();
        return pcl;
    }
    // A text value as the language would pass it for the key, here the path of a key file.
    static CAny Texte(const std::string& s) {
        CAny a;
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetValueFromUNICODE(sLarge(s).c_str());
        return a;
    }
    // Adds an X.509 information object with the three flags to the array.
    static void AjouteX509(CXMLSignatureMosa* pcl, int bEmetteur, int bSujet, int bCertificat) {
        // Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here
        // ends this helper but not the test that called it.
        CXMLSignatureInformationCleX509Mosa* pclX = CXMLSignatureInformationCleX509Mosa::s_pclCreeObjet(nullptr, nullptr);
        pclX->m_bEmetteur = bEmetteur;
        pclX->m_bNomSujet = bSujet;
        pclX->m_bCertificat = bCertificat;
        CAny a;
        a.__SetType(ANYTYPE_KLMOSA);
        a.SetValue(static_cast<const void*>(pclX->pGetIObjetBase()));
        IKLTableau* pi = pcl->m_clInformationCle.rclGetTableau().piGetIKLTableauSansRef();
        // Writing at the index equal to the count makes the growable array one element longer:
        // index 0 when it is empty.
        ASSERT_TRUE(pi->bSetElement(pi->nGetNbElements(), &a, nullptr));
        pclX->vRelease();
    }

    kvhost::CHostVM m_vm;
    ILibShop* m_piShopAvant = nullptr;
};

namespace {
// Each part serves a case: the comment for the canonicalizations that keep comments, Ligne with
// "Id" and Obj with "id" for the two "#value" references, and Place as the node to replace. None
// of them may be renamed without changing sVerifie and the tables below.
const char* const kDocument =
    "<?xml version=\"1.0\"?>\n<Facture xmlns=\"urn:kv:facture\"><!-- note --><Ligne Id=\"L1\">Un</Ligne>"
    "<Obj id=\"o2\"><a>x</a></Obj><Place/></Facture>";

// The document with the signature in the place of its Place element (or of
// the element named), saved in a file; the signature node kept.
struct CSigne {
    xmlDocPtr pDoc = nullptr;
    // Belongs to the tree of pDoc and is freed with it, never on its own.
    xmlNodePtr pSignature = nullptr;
    std::string sFichier;
    // Frees the document whether or not the signing succeeded; the file name is empty when nothing
    // was saved.
    ~CSigne() {
        if (pDoc) xmlFreeDoc(pDoc);
        if (!sFichier.empty()) unlink(sFichier.c_str());
    }
};
// Looks only at the direct children of the root and compares local names without the namespace, so
// "Signature" is found whatever its prefix.
xmlNodePtr pElement(xmlDocPtr pDoc, const char* pszNom) {
    for (xmlNodePtr p = xmlDocGetRootElement(pDoc)->children; p; p = p->next)
        if (p->type == XML_ELEMENT_NODE && xmlStrEqual(p->name, BAD_CAST pszNom)) return p;
    return nullptr;
}
bool bSigne(CXMLSignatureMosa* pcl, CSigne& s, CXError& err, const char* pszPlace = "Place") {
    // Stored in s before the signing, so that after a failure the test can still inspect the
    // document and the destructor frees it.
    s.pDoc = xmlReadMemory(kDocument, static_cast<int>(std::strlen(kDocument)), nullptr, nullptr, 0);
    xmlNodePtr pPlace = pElement(s.pDoc, pszPlace);
    s.pSignature = CXMLSignatureManager::Sign(pcl, pPlace, &err);
    if (!s.pSignature) return false;
    // On success Place has been taken out of the tree and no longer belongs to the document, so
    // freeing the document would not free it. On failure it is still in the tree and must not be
    // freed here.
    xmlFreeNode(pPlace);
    // The address of s makes the name unique among the results alive at the same time, as when a
    // test keeps two signed documents.
    s.sFichier = gsDossier + "/signe" + std::to_string(reinterpret_cast<uintptr_t>(&s)) + ".xml";
    xmlSaveFile(s.sFichier.c_str(), s.pDoc);
    return true;
}
std::string sVerifie(const CSigne& s, const std::string& sCle) {
    // The document has no DTD to say which attributes are identifiers, so they are named on the
    // command line; without them xmlsec1 could not resolve "#L1" and "#o2".
    return sCommande("/usr/bin/xmlsec1 --verify " + sCle + " --id-attr:Id Ligne --id-attr:id Obj " + s.sFichier);
}
}  // namespace

TEST_F(XMLSignature, SignedDocumentsVerifyWithXmlsec1) {
    const std::string kPubRSA = "--pubkey-pem " + sFichier("rsa_pub.pem");
    struct {
        // The numbers are those of the enumerations. The row {1, 3, "rsa.pem", "#L1", 17, {1}}
        // means exclusive canonicalization, RSA with SHA-256, a reference to the element whose Id
        // is L1, a SHA-256 digest and one exclusive canonicalization as transformation.
        int eC14N, eMethode;
        const char* pszCle;
        const char* pszURI;
        int eHash;
        std::vector<int> transformations;
        // Public key file for the check; null stands for the RSA key that most rows use.
        const char* pszVerification;
    } cas[] = {
        // Enveloped: the whole document without the signature.
        {3, 3, "rsa.pem", "", 16, {7}, nullptr},
        {1, 3, "rsa.pem", "", 17, {7, 1}, nullptr},
        {2, 2, "rsa.pem", "", 18, {7, 2}, nullptr},
        {4, 3, "rsa.pem", "", 19, {7, 4}, nullptr},
        {5, 3, "rsa.pem", "", 0, {7, 5}, nullptr},
        {6, 3, "rsa.pem", "", 33, {7, 6}, nullptr},
        // "#value" references to an Id and an id attribute.
        {1, 3, "rsa.pem", "#L1", 17, {1}, nullptr},
        {3, 2, "rsa.pem", "#o2", 16, {}, nullptr},
        // The key file's formats: DER by its type, PKCS#12 by its name.
        {3, 3, "rsa.der", "", 17, {7}, nullptr},
        {3, 3, "cle.p12", "", 17, {7}, nullptr},
        // DSA with SHA-1.
        {3, 1, "dsa.pem", "", 16, {7}, "dsa_pub.pem"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.pszCle) + " " + std::to_string(c.eC14N) + "/" + std::to_string(c.eMethode) + "/" +
                     std::to_string(c.eHash) + " " + c.pszURI);
        CXMLSignatureMosa* pcl = pclSignature(c.eC14N, c.eMethode, Texte(sFichier(c.pszCle)), c.pszURI, c.eHash,
                                              c.transformations);
        // The extension .der is not one that eGetFormatFichierCle recognises, so the type must be
        // given. For cle.p12 the name is enough and only the password is set.
        if (std::string(c.pszCle) == "rsa.der") pcl->m_eTypeFichierCle = XMLSig::eCLE_DER;
        if (std::string(c.pszCle) == "cle.p12") pcl->m_sMotDePasseCle = "motdepasse";
        CXError err(&gstMyModuleInfo4);
        CSigne s;
        ASSERT_TRUE(bSigne(pcl, s, err)) << err.nGetUserErrorCode() << " " << err.pszGetSystemErrorMessage();
        // The signature stands where Place was, in the XML Signature
        // namespace with the prefix ds.
        EXPECT_TRUE(xmlStrEqual(s.pSignature->name, BAD_CAST "Signature"));
        EXPECT_TRUE(xmlStrEqual(s.pSignature->ns->prefix, BAD_CAST "ds"));
        EXPECT_EQ(s.pSignature->parent, xmlDocGetRootElement(s.pDoc));
        // Place was replaced, not merely given a neighbour.
        EXPECT_EQ(pElement(s.pDoc, "Place"), nullptr);
        const std::string sCle = c.pszVerification ? "--pubkey-pem " + sFichier(c.pszVerification) : kPubRSA;
        EXPECT_NE(sVerifie(s, sCle).find("OK"), std::string::npos) << sVerifie(s, sCle) << sLit(s.sFichier);
        // Changing the signed content breaks the signature.
        xmlNodeSetContent(pElement(s.pDoc, c.pszURI[0] == '#' && c.pszURI[1] == 'o' ? "Obj" : "Ligne"),
                          BAD_CAST "Deux");
        // Overwrites the same file, which the second verification reads.
        xmlSaveFile(s.sFichier.c_str(), s.pDoc);
        EXPECT_EQ(sVerifie(s, sCle).find("OK\n"), std::string::npos) << sVerifie(s, sCle);
        pcl->vRelease();
    }
}

TEST_F(XMLSignature, X509DataFromTheKeysCertificate) {
    struct {
        // The three flags of the information object, then the children expected in X509Data, in
        // document order.
        int bEmetteur, bSujet, bCertificat;
        std::vector<std::string> enfants;
    } cas[] = {
        {1, 1, 1, {"X509IssuerSerial", "X509SubjectName", "X509Certificate"}},
        {0, 0, 1, {"X509Certificate"}},
        {0, 1, 0, {"X509SubjectName"}},
    };
    for (const auto& c : cas) {
        // The key comes from the PKCS#12 file because it also carries the certificate that the
        // X.509 data is taken from; rsa.pem holds only the key.
        CXMLSignatureMosa* pcl = pclSignature(3, 3, Texte(sFichier("cle.p12")), "", 17, {7});
        pcl->m_sMotDePasseCle = "motdepasse";
        AjouteX509(pcl, c.bEmetteur, c.bSujet, c.bCertificat);
        CXError err(&gstMyModuleInfo4);
        CSigne s;
        ASSERT_TRUE(bSigne(pcl, s, err)) << err.pszGetSystemErrorMessage();
        // KeyInfo follows the signature value, so it is the last element of the signature when it
        // exists.
        xmlNodePtr pKeyInfo = xmlLastElementChild(s.pSignature);
        ASSERT_TRUE(pKeyInfo && xmlStrEqual(pKeyInfo->name, BAD_CAST "KeyInfo"));
        xmlNodePtr pX509 = xmlFirstElementChild(pKeyInfo);
        ASSERT_TRUE(pX509 && xmlStrEqual(pX509->name, BAD_CAST "X509Data"));
        std::vector<std::string> enfants;
        for (xmlNodePtr p = xmlFirstElementChild(pX509); p; p = xmlNextElementSibling(p))
            enfants.emplace_back(reinterpret_cast<const char*>(p->name));
        // Comparing the whole list checks the order and also that a flag left at 0 publishes
        // nothing: {0, 1, 0} must give X509SubjectName alone.
        EXPECT_EQ(enfants, c.enfants);
        // The key for the check comes from cert.pem, so the result does not depend on what KeyInfo
        // contains.
        EXPECT_NE(sVerifie(s, "--pubkey-cert-pem " + sFichier("cert.pem")).find("OK"), std::string::npos)
            << sLit(s.sFichier);
        pcl->vRelease();
    }
    // Without key information: no KeyInfo.
    CXMLSignatureMosa* pcl = pclSignature(3, 3, Texte(sFichier("rsa.pem")), "", 17, {7});
    CXError err(&gstMyModuleInfo4);
    CSigne s;
    ASSERT_TRUE(bSigne(pcl, s, err));
    // The last element exists but is another one, which is enough to show that no KeyInfo was
    // written.
    EXPECT_FALSE(xmlStrEqual(xmlLastElementChild(s.pSignature)->name, BAD_CAST "KeyInfo"));
    pcl->vRelease();
}

TEST_F(XMLSignature, KeyFromACertificateObject) {
    // Built from the PKCS#12 file with an empty password, and the signature's own password is left
    // unset.
    IObjetBase* piCertificat = kvhost::piCreeObjetCertificat(sLit(sFichier("vide.p12")));
    CAny a;
    a.__SetType(ANYTYPE_KLMOSA);
    a.SetValue(static_cast<const void*>(piCertificat));
    CXMLSignatureMosa* pcl = pclSignature(3, 3, a, "", 17, {7});
    // The certificate object supplies the certificate to publish as well as the key.
    AjouteX509(pcl, 0, 0, 1);
    CXError err(&gstMyModuleInfo4);
    CSigne s;
    ASSERT_TRUE(bSigne(pcl, s, err)) << err.pszGetSystemErrorMessage();
    EXPECT_NE(sVerifie(s, "--pubkey-cert-pem " + sFichier("cert.pem")).find("OK"), std::string::npos);
    pcl->vRelease();
    piCertificat->vRelease();
    // A certificate that cannot export: its own message, not 40116.
    IObjetBase* piVide = kvhost::piCreeObjetCertificat("");
    a.SetValue(static_cast<const void*>(piVide));
    pcl = pclSignature(3, 3, a, "", 17, {7});
    CSigne s2;
    // The same error object serves both signings, so it is cleared for the code read below to come
    // from the second one.
    err.RAZ();
    EXPECT_FALSE(bSigne(pcl, s2, err));
    // The certificate's message must reach the caller as it is, not be covered by the general
    // signature message.
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_CERTIFICAT_EXPORT));
    EXPECT_TRUE(pElement(s2.pDoc, "Place"));
    pcl->vRelease();
    piVide->vRelease();
}

TEST_F(XMLSignature, FailuresLeaveTheNodeInPlace) {
    struct {
        int eC14N, eMethode;
        const char* pszCle;
        const char* pszMotDePasse;
        std::vector<int> transformations;
        // Expected outcome: 0 for a success, 1 for any error other than 40116, otherwise the exact
        // message number.
        unsigned nCode;
        // Text expected as system message, naming the step that failed; null when it is not
        // compared.
        const wchar_t* pszEtape;
    } cas[] = {
        {3, 3, "rsa_chiffre.pem", "faux", {7}, 40116, L"Failed to load private pem key."},
        {3, 3, "rsa_chiffre.pem", "", {7}, 40116, L"Failed to load private pem key."},
        {3, 3, "cle.p12", "faux", {7}, 40116, L"Failed to load private pem key."},
        {3, 3, "rsa.pem", "", {7}, 0, nullptr},  // succeeds: the reference
        {0, 3, "rsa.pem", "", {7}, 40116, L"Failed to create signature template"},
        {3, 0, "rsa.pem", "", {7}, 40116, L"Failed to create signature template"},
        {3, 3, "rsa.pem", "", {7, 0}, 40116, L"Failed to add enveloped transform to reference."},
        // The file layer's own message for a missing file.
        {3, 3, "absent.pem", "", {7}, 1, nullptr},
        // Checked before anything is built.
        {7, 3, "rsa.pem", "", {7}, 40120, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.pszCle) + " " + std::to_string(c.eC14N) + "/" + std::to_string(c.eMethode));
        CXMLSignatureMosa* pcl = pclSignature(c.eC14N, c.eMethode, Texte(sFichier(c.pszCle)), "", 16, c.transformations);
        // An empty password is also a case: the encrypted PEM file must fail with it just as with
        // a wrong one.
        pcl->m_sMotDePasseCle = c.pszMotDePasse;
        CXError err(&gstMyModuleInfo4);
        CSigne s;
        const bool b = bSigne(pcl, s, err);
        EXPECT_EQ(b, c.nCode == 0);
        // The message for a missing file belongs to the file layer, so only its difference from
        // 40116 is required, not its number.
        if (c.nCode == 1) {
            EXPECT_TRUE(err.bEstErreur());
            EXPECT_NE(err.nGetUserErrorCode(), 40116u);
        } else if (c.nCode) {
            EXPECT_EQ(err.nGetUserErrorCode(), c.nCode);
            if (c.pszEtape) {
                EXPECT_STREQ(err.pszGetSystemErrorMessage(), c.pszEtape);
            }
        }
        if (!b) {
            // The document as it was: Place where it stood, no signature.
            ASSERT_TRUE(pElement(s.pDoc, "Place"));
            EXPECT_EQ(pElement(s.pDoc, "Signature"), nullptr);
        }
        pcl->vRelease();
    }
}

TEST_F(XMLSignature, SettingsChecks) {
    struct {
        // In each failing row one setting is wrong and the others are valid, so the code can come
        // only from that setting. The digests 20 and 2 lie in the gaps between accepted numbers
        // and show that the check is a list, not a range.
        int eC14N, eMethode, eTypeCle, eHash;
        const char* pszURI;
        int eTransformation;
        // Puts a text into the key-information array, where bCheck expects X.509 information
        // objects only.
        bool bTexteDansInfos;
        // The same empty URI appears with 0 and with 1 here: accepted in the first case, 40119 in
        // the second.
        int bURIRequise;
        unsigned nCode;
    } cas[] = {
        {3, 3, 0, 16, "", 7, false, 0, 0},     {7, 3, 0, 16, "", 7, false, 0, 40120},
        {3, 4, 0, 16, "", 7, false, 0, 40121}, {3, 3, 7, 16, "", 7, false, 0, 40122},
        {3, 3, 0, 20, "", 7, false, 0, 40118}, {3, 3, 0, 2, "", 7, false, 0, 40118},
        {3, 3, 0, 16, "", 7, false, 1, 40119}, {3, 3, 0, 16, "#a", 7, false, 1, 0},
        {3, 3, 0, 16, "", 8, false, 0, 40117}, {3, 3, 0, 16, "", 7, true, 0, 40122},
        // 0 passes the checks: the signing refuses it later.
        {0, 0, 0, 33, "", 0, false, 0, 0},
    };
    for (const auto& c : cas) {
        // The key is left empty in every row, including those that must pass: bCheck does not ask
        // for one.
        CXMLSignatureMosa* pcl = pclSignature(c.eC14N, c.eMethode, CAny(), c.pszURI, c.eHash, {c.eTransformation});
        pcl->m_eTypeFichierCle = c.eTypeCle;
        if (c.bTexteDansInfos) {
            CAny a = Texte("pas une information");
            IKLTableau* pi = pcl->m_clInformationCle.rclGetTableau().piGetIKLTableauSansRef();
            ASSERT_TRUE(pi->bSetElement(0, &a, nullptr));
        }
        CXError err(&gstMyModuleInfo4);
        EXPECT_EQ(pcl->bCheck(c.bURIRequise, &err), c.nCode == 0) << c.nCode;
        // A passing check must also leave the error without a code, so 0 is compared like the
        // others.
        EXPECT_EQ(err.nGetUserErrorCode(), c.nCode);
        pcl->vRelease();
    }
}

TEST_F(XMLSignature, KeyFileFormatFromItsName) {
    struct {
        // Only the name is examined, so none of these files needs to exist.
        const char* pszChemin;
        int eType;
        // The extension is compared without regard to case (.PFX, .Pem) and only in the last part
        // of the path: in "/a.pem/b" it belongs to the directory and gives no format. A type other
        // than 0 wins, so "/a/b.pfx" with 3 is DER.
        XMLSig::eKeyFormat eAttendu;
    } cas[] = {
        {"C:\\Cles\\Societe.PFX", 0, XMLSig::eCLE_PKCS12}, {"/a/b.p12", 0, XMLSig::eCLE_PKCS12},
        {"/a/b.Pem", 0, XMLSig::eCLE_PEM},                  {"/a/b.key", 0, XMLSig::eCLE_INCONNU},
        {"/a.pem/b", 0, XMLSig::eCLE_INCONNU},              {"/a/b.key", 2, XMLSig::eCLE_PEM},
        {"/a/b.pfx", 3, XMLSig::eCLE_DER},
    };
    CXError err(&gstMyModuleInfo4);
    // One signature serves all rows, which is why both the key and the type are set again each
    // time.
    CXMLSignatureMosa* pcl = CXMLSignatureMosa::s_pclCreeObjet(&m_vm, &err);
    for (const auto& c : cas) {
        pcl->m_clCle = Texte(c.pszChemin);
        pcl->m_eTypeFichierCle = c.eType;
        EXPECT_EQ(pcl->eGetFormatFichierCle(), c.eAttendu) << c.pszChemin;
    }
    pcl->vRelease();
}

TEST_F(XMLSignature, CollectionsCheckTypesAndPositions) {
    CXError err(&gstMyModuleInfo4);
    CXMLSignatureMosa* pcl = CXMLSignatureMosa::s_pclCreeObjet(&m_vm, &err);
    // A reference to a member of pcl: it must not be used once the signature is released at the
    // end.
    auto& col = pcl->m_clReferences;
    // A new reference: SHA-1, no URI.
    int n = -1;
    EXPECT_EQ(col.veAjouteElementCollectionVide(n, nullptr, &err), 0);
    // The output is the position of the new element, not the new count: 0 for the first and 1 for
    // the second below.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(col.tab()[0]->m_eHash, 16);
    EXPECT_TRUE(col.tab()[0]->m_sURI.empty());
    // Another class is refused.
    CXMLSignatureTransformationMosa* pclT = CXMLSignatureTransformationMosa::s_pclCreeObjet(nullptr, nullptr);
    // The type descriptions of the two classes differ, so both ways of adding are refused and the
    // count stays at 1.
    EXPECT_EQ(col.veAjouteElementCollection(pclT->pGetIObjetBase(), n, nullptr, &err), KV_E_ECHEC);
    EXPECT_EQ(col.veInsereElementCollection(0, pclT->pGetIObjetBase(), nullptr, &err), KV_E_ECHEC);
    pclT->vRelease();
    CXMLSignatureReferenceMosa* pclR = CXMLSignatureReferenceMosa::s_pclCreeObjet(nullptr, nullptr);
    pclR->m_sURI = "#b";
    // The collection adds a reference of its own; the test keeps the one from the creation, so
    // pclR stays valid after it is removed further down.
    EXPECT_EQ(col.veAjouteElementCollection(pclR->pGetIObjetBase(), n, nullptr, &err), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(col.veInsereElementCollectionVide(2, nullptr, &err), 0);  // at the count: appends
    ASSERT_EQ(col.vnGetNbElementCollection(nullptr, nullptr), 3);
    // Positions outside the collection change nothing.
    const std::vector<CXMLSignatureReferenceMosa*> avant = col.tab();
    struct {
        // The calls run while this table is initialised, in the order written, so all seven are
        // done before the loop and the comparison below. With three elements, an insertion accepts
        // 0 to 3 and the other operations 0 to 2.
        const char* pszOp;
        int nCode;
    } refus[] = {
        {"insert -1", col.veInsereElementCollectionVide(-1, nullptr, &err)},
        {"insert 4", col.veInsereElementCollection(4, pclR->pGetIObjetBase(), nullptr, &err)},
        {"delete 3", col.veSupprimeElementCollection(3, nullptr, &err)},
        {"delete -1", col.veSupprimeElementCollection(-1, nullptr, &err)},
        {"exchange 0 3", col.veEchangeElementCollection(0, 3, nullptr, &err)},
        {"move 3 0", col.veDeplaceElementCollection(3, 0, nullptr, &err)},
        {"move 0 -1", col.veDeplaceElementCollection(0, -1, nullptr, &err)},
    };
    for (const auto& r : refus) EXPECT_EQ(r.nCode, KV_E_ECHEC) << r.pszOp;
    EXPECT_EQ(col.tab(), avant);
    // Reading outside gives null and needs no error object.
    EXPECT_EQ(col.vpiGetElementCollection(3, nullptr, nullptr), nullptr);
    EXPECT_EQ(col.vpiGetElementCollection(-1, nullptr, nullptr), nullptr);
    // Moves and exchanges within.
    EXPECT_EQ(col.veDeplaceElementCollection(1, 2, nullptr, &err), 0);
    EXPECT_EQ(col.tab()[2], pclR);
    // The ends change places, giving [pclR, third, first]; the deletion below then leaves [third,
    // first].
    EXPECT_EQ(col.veEchangeElementCollection(0, 2, nullptr, &err), 0);
    EXPECT_EQ(col.tab()[0], pclR);
    EXPECT_EQ(col.veSupprimeElementCollection(0, nullptr, &err), 0);
    EXPECT_EQ(col.vnGetNbElementCollection(nullptr, nullptr), 2);

    // A copy has references of its own.
    col.tab()[0]->m_sURI = "#a";
    CXMLSignatureMosa* pclCopie = CXMLSignatureMosa::s_pclCreeObjet(&m_vm, &err);
    // The copy works without a context, as the target already has its own key-information array.
    pclCopie->CopieObjet(nullptr, &err, pcl);
    ASSERT_EQ(pclCopie->m_clReferences.tab().size(), 2u);
    // Different pointers show that the reference objects were duplicated, not shared; the URI
    // changed below must therefore not reach the original.
    EXPECT_NE(pclCopie->m_clReferences.tab()[0], col.tab()[0]);
    pclCopie->m_clReferences.tab()[0]->m_sURI = "#changé";
    EXPECT_EQ(col.tab()[0]->m_sURI, "#a");
    // Reset: every reference released.
    pcl->RAZObjet(nullptr, &err);
    EXPECT_EQ(col.vnGetNbElementCollection(nullptr, nullptr), 0);
    pclCopie->vRelease();
    // Gives back the test's own reference, the last one since the collection dropped its own at
    // the deletion.
    pclR->vRelease();
    pcl->vRelease();
}

TEST_F(XMLSignature, CryptographyServiceObtainedOnce) {
    // Two first signatures on two threads: one query, one release.
    CXMLSignatureMosa* pcl = pclSignature(3, 3, Texte(sFichier("rsa.pem")), "", 17, {7});
    // The counter is static and earlier tests have increased it, so only the difference is
    // compared.
    const int nInitAvant = CXMLSecInitialiser::ms_nInitialisations;
    std::vector<std::thread> fils;
    // Both threads increase it, hence atomic. The assertion is made once, after the threads have
    // ended.
    std::atomic<int> nReussis{0};
    for (int i = 0; i < 2; ++i)
        fils.emplace_back([&] {
            CXError err(&gstMyModuleInfo4);
            xmlDocPtr pDoc = xmlReadMemory(kDocument, static_cast<int>(std::strlen(kDocument)), nullptr, nullptr, 0);
            xmlNodePtr pPlace = pElement(pDoc, "Place");
            // Freed only on success, as in bSigne: after a failure Place is still in the tree and
            // goes with the document.
            if (CXMLSignatureManager::Sign(pcl, pPlace, &err)) {
                ++nReussis;
                xmlFreeNode(pPlace);
            }
            xmlFreeDoc(pDoc);
        });
    // Both threads must be over before the journals are read.
    for (auto& t : fils) t.join();
    EXPECT_EQ(nReussis.load(), 2);
    int nQuestions = 0;
    for (const auto& r : kvhost::RequetesBoutique())
        if (r.nProxy == 1010) {
            ++nQuestions;
            EXPECT_EQ(r.nComposante, 10);
            EXPECT_EQ(r.nVersion, 9);
            EXPECT_EQ(r.nCompatSince, 1);
            EXPECT_EQ(r.nModuleAppelant, 4);
            EXPECT_EQ(r.sNom, L"InterfaceOpenSSL");
        }
    EXPECT_EQ(nQuestions, 1);
    // The second thread used the service that the first obtained instead of creating another.
    EXPECT_EQ(kvhost::JournalOpenSSL().nCrees, 1);
    // Signings in sequence initialise xmlsec1 each time.
    CXError err(&gstMyModuleInfo4);
    CSigne s1, s2;
    ASSERT_TRUE(bSigne(pcl, s1, err));
    ASSERT_TRUE(bSigne(pcl, s2, err));
    // The two signings in sequence count for two. The threads add one or two, depending on whether
    // their signings overlap, so the total is at least 3 and not a fixed number.
    EXPECT_GE(CXMLSecInitialiser::ms_nInitialisations - nInitAvant, 3);
    // Every initialisation was matched by its end, including those made by the threads.
    EXPECT_EQ(CXMLSecInitialiser::ms_dwCount, 0);
    // Dropping the kept service makes the next signing ask the shop again; otherwise the
    // withdrawal below would go unnoticed.
    CWrapperOpenSSL::s_TermWrapper();
    EXPECT_EQ(kvhost::JournalOpenSSL().nLiberes, 1);

    // Without the service in the shop: the shop's error, nothing signed.
    kvhost::RetireService(kvhost::EFormeService::Interface, 1010, 10);
    CSigne s3;
    err.RAZ();
    EXPECT_FALSE(bSigne(pcl, s3, err));
    // Put back before the checks, because the shop is shared with the tests that follow.
    kvhost::RetireService(kvhost::EFormeService::Interface, 1010, 10, false);
    // The stand-in's shop says nothing about a withdrawn service: the
    // signature names the missing service itself.
    EXPECT_EQ(err.nGetUserErrorCode(), 40116u);
    EXPECT_STREQ(err.pszGetSystemErrorMessage(), L"InterfaceOpenSSL");
    EXPECT_TRUE(pElement(s3.pDoc, "Place"));
    // Still the one creation from the threads: the failed signing obtained nothing.
    EXPECT_EQ(kvhost::JournalOpenSSL().nCrees, 1);
    pcl->vRelease();
}

TEST_F(XMLSignature, ReleaseThroughSlotSix) {
    // The stand-in's table called by raw slot index, as the module's
    // release does.
    IInterfaceOpenSSL* pi = kvhost::piCreeInterfaceOpenSSL();
    using PFN = void (*)(IInterfaceOpenSSL*);
    // Reads the table address from the start of the object, picks the entry by its index and
    // passes the object as first argument, which is how the platform passes "this". If a method
    // were inserted before this slot, the call would reach the wrong one and the count below would
    // stay at 0.
    reinterpret_cast<PFN*>(*reinterpret_cast<void***>(pi))[IInterfaceOpenSSL::kSLOT_RELEASE](pi);
    EXPECT_EQ(kvhost::JournalOpenSSL().nLiberes, 1);
    // The table has its 360 slots.
    EXPECT_EQ(IInterfaceOpenSSL::kNB_SLOTS, 360);
}

TEST_F(XMLSignature, XMLSigneReplacesTheLanguageNode) {
    auto* pclDoc = new CXMLDocumentMosa();
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(kDocument),
                                      static_cast<unsigned>(std::strlen(kDocument)), nullptr, nullptr, &err, 0, nullptr));
    // Usable only until the signing, which takes this node out of the tree.
    xmlNodePtr pPlace = pElement(pclDoc->pstGetDoc(), "Place");
    // The language object around the Place node, with a reference that the test releases at the
    // end.
    CXMLNoeudMosa* pclNoeud = CXMLNoeudMosa::s_piGetInterface(pclDoc, pPlace);
    ASSERT_TRUE(pclNoeud);
    CXMLSignatureMosa* pcl = pclSignature(3, 3, Texte(sFichier("rsa.pem")), "", 17, {7});
    // A null node: false, the error untouched.
    EXPECT_FALSE(pcl->bXMLSigne(nullptr, &err));
    EXPECT_FALSE(err.bEstErreur());
    ASSERT_TRUE(pcl->bXMLSigne(pclNoeud, &err)) << err.pszGetSystemErrorMessage();
    // Read through pclNoeud and not pPlace: the language object must now designate the signature
    // that took the place of the old node, under the same parent.
    EXPECT_TRUE(xmlStrEqual(pclNoeud->pstGetNoeud()->name, BAD_CAST "Signature"));
    EXPECT_EQ(pclNoeud->pstGetNoeud()->parent, xmlDocGetRootElement(pclDoc->pstGetDoc()));
    pclNoeud->vRelease();
    pcl->vRelease();
    pclDoc->vRelease();
}
