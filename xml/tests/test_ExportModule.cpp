// The page exporter (proxy 0) and the XSL sheet generator (proxy 2) of the
// loaded XML module, driven through raw slot indexes as the report engine
// and other modules call them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/abi/IPageHTML.h"
#include "base/abi/IXSLTable.h"
#include "host/driver/ModuleHost.h"

namespace {

using PFN_QueryExport = void* (*)(int);

// Reads the first word of the object as the address of a table of function pointers and casts
// entry n to F. Nothing checks n or F: the caller must give the slot's exact signature, with the
// object itself as first parameter.
template <typename F>
F SlotExport(void* pi, int n) {
    return reinterpret_cast<F>((*reinterpret_cast<void***>(pi))[n]);
}

// Binary mode keeps line ends as written, which the comparisons with \r\n and \n rely on. A file
// that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison.
std::string LitExport(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Each test gets its own loaded module and its own temporary folder. TearDown removes only the
// folder; the module stays held until the fixture is destroyed, so the objects a test obtained
// must be released in its body.
class ExportModule : public ::testing::Test {
protected:
    void SetUp() override {
        std::string sErreur;
        m_module = kvhost::CModule::Charge(KV_XMLMOD_PATH, sErreur);
        ASSERT_TRUE(m_module) << sErreur;
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char szModele[] = "/tmp/kvexportXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDossier = szModele;
    }
    void TearDown() override {
        // With an error code, a failed removal neither throws nor fails the test. TearDown also
        // runs when SetUp stopped early; the folder name is then empty and nothing is removed.
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
    }
    void* Query(int n) { return m_module->Symbole<PFN_QueryExport>("pQueryProxy")(n); }
    // Widens byte by byte, which is right only for ASCII names. The tests narrow the path back the
    // same way before reading the file.
    std::wstring Chemin(const std::string& sNom) const {
        const std::string s = m_sDossier + "/" + sNom;
        return std::wstring(s.begin(), s.end());
    }

    std::unique_ptr<kvhost::CModule> m_module;
    std::string m_sDossier;
};

// Follows a page through its life: the page's parameters, the creation of the file, two objects
// added, then the end of the page. The file is compared only after that last step, since the
// expected text includes the closing tag.
TEST_F(ExportModule, PageExporterThroughItsSlots) {
    void* pi = Query(0);
    ASSERT_NE(pi, nullptr);
    using namespace PageHTMLSlot;
    // A new exporter on each request.
    void* pi2 = Query(0);
    // Both are still held here, so different addresses prove two distinct objects.
    EXPECT_NE(pi2, pi);
    SlotExport<void (*)(void*)>(pi2, Release)(pi2);
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, nGetVersion)(pi), 11);
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, nGetCompatSince)(pi), 1);
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, nGetDllNum_OBSOLETE)(pi), 4);

    void* piPage = SlotExport<void* (*)(void*)>(pi, vpclCreeParamPage)(pi);
    ASSERT_NE(piPage, nullptr);
    EXPECT_EQ(SlotExport<int (*)(void*)>(piPage, ParamPageSlot::vnVersion)(piPage), 2);
    auto* pstPage = SlotExport<stPARAMPAGE* (*)(void*)>(piPage, ParamPageSlot::vpstParam)(piPage);
    // Literal numbers instead of sizeof: a change in the shared header alone cannot make both
    // sides agree unnoticed.
    EXPECT_EQ(pstPage->nTaille, 784);
    EXPECT_EQ(pstPage->nVersion, 56);
    SlotExport<void (*)(void*, const wchar_t*)>(piPage, ParamPageSlot::SetAlias)(piPage, L"Etat");
    EXPECT_STREQ(SlotExport<const wchar_t* (*)(void*)>(piPage, ParamPageSlot::pszGetAlias)(piPage), L"Etat");
    const std::wstring sFichier = Chemin("page.xml");
    ASSERT_TRUE(SlotExport<bool (*)(void*, const wchar_t*, void*)>(pi, bCreationPage)(pi, sFichier.c_str(), piPage));

    void* piObjet = SlotExport<void* (*)(void*)>(pi, vpclCreeParamObjet)(pi);
    ASSERT_NE(piObjet, nullptr);
    EXPECT_EQ(SlotExport<int (*)(void*)>(piObjet, ParamObjetSlot::vnVersion)(piObjet), 4);
    auto* pst = SlotExport<stPARAMEXPORT* (*)(void*)>(piObjet, ParamObjetSlot::vpstParam)(piObjet);
    EXPECT_EQ(pst->nTaille, 384);
    EXPECT_EQ(pst->nVersion, 110);
    // Every numeric field: its setter's slot writes the record's field, its
    // getter's slot reads it back.
    struct {
        // The two slot indexes of one field and its byte offset in stPARAMEXPORT. A wrong pairing
        // in this table fails like a wrong slot in the module.
        int nSet, nGet;
        size_t nOffset;
    } const champs[] = {
        {ParamObjetSlot::SetPosX, ParamObjetSlot::nGetPosX, offsetof(stPARAMEXPORT, nPosX)},
        {ParamObjetSlot::SetPosY, ParamObjetSlot::nGetPosY, offsetof(stPARAMEXPORT, nPosY)},
        {ParamObjetSlot::SetPosX2, ParamObjetSlot::nGetPosX2, offsetof(stPARAMEXPORT, nPosX2)},
        {ParamObjetSlot::SetPosY2, ParamObjetSlot::nGetPosY2, offsetof(stPARAMEXPORT, nPosY2)},
        {ParamObjetSlot::SetEpaisseur, ParamObjetSlot::nGetEpaisseur, offsetof(stPARAMEXPORT, nEpaisseur)},
        {ParamObjetSlot::SetZOrder, ParamObjetSlot::nGetZOrder, offsetof(stPARAMEXPORT, nZOrder)},
        {ParamObjetSlot::SetNbLigne, ParamObjetSlot::nGetNbLigne, offsetof(stPARAMEXPORT, nNbLigne)},
        {ParamObjetSlot::SetXArroundi, ParamObjetSlot::nGetXArroundi, offsetof(stPARAMEXPORT, nXArroundi)},
        {ParamObjetSlot::SetYArroundi, ParamObjetSlot::nGetYArroundi, offsetof(stPARAMEXPORT, nYArroundi)},
        {ParamObjetSlot::SetDPI, ParamObjetSlot::nGetDPI, offsetof(stPARAMEXPORT, nDPI)},
        {ParamObjetSlot::SetLibPosX, ParamObjetSlot::nGetLibPosX, offsetof(stPARAMEXPORT, nLibPosX)},
        {ParamObjetSlot::SetLibPosY, ParamObjetSlot::nGetLibPosY, offsetof(stPARAMEXPORT, nLibPosY)},
        {ParamObjetSlot::SetLibLargeur, ParamObjetSlot::nGetLibLargeur, offsetof(stPARAMEXPORT, nLibLargeur)},
        {ParamObjetSlot::SetLibHauteur, ParamObjetSlot::nGetLibHauteur, offsetof(stPARAMEXPORT, nLibHauteur)},
        {ParamObjetSlot::SetLargeurBord, ParamObjetSlot::nGetLargeurBord, offsetof(stPARAMEXPORT, nLargeurBord)},
        {ParamObjetSlot::SetCouleurBord, ParamObjetSlot::coGetCouleurBord, offsetof(stPARAMEXPORT, coCouleurBord)},
        {ParamObjetSlot::SetTypeBouton, ParamObjetSlot::nGetTypeBouton, offsetof(stPARAMEXPORT, nTypeBouton)},
        {ParamObjetSlot::SetLargeur, ParamObjetSlot::nGetLargeur, offsetof(stPARAMEXPORT, nLargeur)},
        {ParamObjetSlot::SetHauteur, ParamObjetSlot::nGetHauteur, offsetof(stPARAMEXPORT, nHauteur)},
        {ParamObjetSlot::SetHauteurLigne, ParamObjetSlot::nGetHauteurLigne, offsetof(stPARAMEXPORT, nHauteurLigne)},
        {ParamObjetSlot::SetSensEcriture, ParamObjetSlot::nGetSensEcriture, offsetof(stPARAMEXPORT, nSensEcriture)},
        {ParamObjetSlot::SetTypeSaisie, ParamObjetSlot::nGetTypeSaisie, offsetof(stPARAMEXPORT, nTypeSaisie)},
        {ParamObjetSlot::SetLigne, ParamObjetSlot::dwGetLigne, offsetof(stPARAMEXPORT, dwLigne)},
        {ParamObjetSlot::SetColonne, ParamObjetSlot::dwGetColonne, offsetof(stPARAMEXPORT, dwColonne)},
        {ParamObjetSlot::SetIntLargeur, ParamObjetSlot::nGetIntLargeur, offsetof(stPARAMEXPORT, nIntLargeur)},
        {ParamObjetSlot::SetIntHauteur, ParamObjetSlot::nGetIntHauteur, offsetof(stPARAMEXPORT, nIntHauteur)},
        {ParamObjetSlot::SetIntPosX, ParamObjetSlot::nGetIntPosX, offsetof(stPARAMEXPORT, nIntPosX)},
        {ParamObjetSlot::SetIntPosY, ParamObjetSlot::nGetCalculIntPosY, offsetof(stPARAMEXPORT, nIntPosY)},
        {ParamObjetSlot::SetDebutContenu, ParamObjetSlot::dwGetDebutContenu, offsetof(stPARAMEXPORT, dwDebutContenu)},
        {ParamObjetSlot::SetLargeurRef, ParamObjetSlot::nGetLargeurRef, offsetof(stPARAMEXPORT, nLargeurRef)},
        {ParamObjetSlot::SetHauteurRef, ParamObjetSlot::nGetHauteurRef, offsetof(stPARAMEXPORT, nHauteurRef)},
        {ParamObjetSlot::SetNbCarContenu, ParamObjetSlot::dwGetNbCarContenu, offsetof(stPARAMEXPORT, dwNbCarContenu)},
    };
    // Each field gets its own value, 1001 for nPosX, 1002 for nPosY and so on up to 1032. A setter
    // that wrote into a neighbouring field would leave its own without the expected number.
    int nValeur = 1000;
    for (const auto& c : champs) {
        ++nValeur;
        // One int signature serves all these setters, so only fields passed as 32-bit integers
        // belong in the table.
        SlotExport<void (*)(void*, int)>(piObjet, c.nSet)(piObjet, nValeur);
        int32_t nRecord;
        // Copies the four bytes because the fields are reached by offset and do not all have to be
        // declared with the same type. pst is the live record, not a snapshot: it shows what the
        // setter has just written.
        memcpy(&nRecord, reinterpret_cast<const char*>(pst) + c.nOffset, 4);
        EXPECT_EQ(nRecord, nValeur) << c.nSet;
        EXPECT_EQ(SlotExport<int (*)(void*)>(piObjet, c.nGet)(piObjet), nValeur) << c.nGet;
    }
    // A label, then an image, through their slots.
    SlotExport<void (*)(void*, int)>(piObjet, ParamObjetSlot::SetTypeObjet)(piObjet, 0);
    SlotExport<void (*)(void*, const wchar_t*)>(piObjet, ParamObjetSlot::SetLibelle)(piObjet, L"Bonjour");
    EXPECT_STREQ(pst->pszLibelle, L"Bonjour");
    // The same object is changed and added again below, yet the file must hold both entries. The
    // exporter therefore has to take what it needs from the object before this call returns.
    EXPECT_TRUE(SlotExport<bool (*)(void*, void*)>(pi, bAjoutObjet)(pi, piObjet));
    // The label set earlier is not cleared, but the second entry is expected to hold only a.png:
    // the type decides which text is exported.
    SlotExport<void (*)(void*, int)>(piObjet, ParamObjetSlot::SetTypeObjet)(piObjet, 21);
    SlotExport<void (*)(void*, const wchar_t*)>(piObjet, ParamObjetSlot::SetFichierImage)(piObjet, L"a.png");
    EXPECT_EQ(SlotExport<int (*)(void*)>(piObjet, ParamObjetSlot::eGetTypeObjet)(piObjet), 21);
    EXPECT_TRUE(SlotExport<bool (*)(void*, void*)>(pi, bAjoutObjet)(pi, piObjet));
    // From here piObjet serves only as an address to compare with; it must not be called through
    // until it is handed out again.
    SlotExport<int (*)(void*)>(piObjet, ParamObjetSlot::vRelease)(piObjet);
    ASSERT_TRUE(SlotExport<bool (*)(void*)>(pi, bFinPage)(pi));
    EXPECT_EQ(LitExport(std::string(sFichier.begin(), sFichier.end())),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<DOCUMENT>\n"
              "  <TEXT>Bonjour</TEXT>\n  <IMAGE>a.png</IMAGE>\n</DOCUMENT>\n");
    EXPECT_TRUE(SlotExport<bool (*)(void*)>(pi, bSautPage)(pi));
    EXPECT_EQ(SlotExport<void* (*)(void*)>(pi, pclGetXError)(pi), nullptr);
    EXPECT_FALSE(SlotExport<bool (*)(void*, void*)>(pi, bFinPageZone)(pi, nullptr));
    // Depends on the release above: the exporter is expected to offer the freed object again
    // rather than a new one.
    void* piObjet2 = SlotExport<void* (*)(void*)>(pi, vpclGetOuCreeParam)(pi);
    EXPECT_EQ(piObjet2, piObjet);  // nobody holds it any more: handed out again
    // The reference just handed out is given back too, and the exporter that supplied both
    // parameter objects is released last.
    SlotExport<int (*)(void*)>(piObjet2, ParamObjetSlot::vRelease)(piObjet2);
    SlotExport<int (*)(void*)>(piPage, ParamPageSlot::vRelease)(piPage);
    SlotExport<void (*)(void*)>(pi, Release)(pi);
}

// Names, column and encoding are set first because the sheet is generated from them in a single
// call. A second generation then provokes the error case.
TEST_F(ExportModule, XSLSheetThroughItsSlots) {
    void* pi = Query(2);
    ASSERT_NE(pi, nullptr);
    using namespace XSLTableSlot;
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, nGetVersion)(pi), 1);
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, nGetCompatSince)(pi), 1);
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, nGetDllNum_OBSOLETE)(pi), 4);
    // The second name is the parent in the generated path: T and R come out as select="R/T".
    EXPECT_TRUE(SlotExport<bool (*)(void*, const wchar_t*, const wchar_t*)>(pi, bSetNomTable)(pi, L"T", L"R"));
    EXPECT_TRUE(SlotExport<bool (*)(void*, const wchar_t*)>(pi, bAjouteColonne)(pi, L"C"));
    // Given in lower case, but expected as UTF-8 in the sheet's header.
    EXPECT_TRUE(SlotExport<bool (*)(void*, const wchar_t*)>(pi, bSetEncodage)(pi, L"utf-8"));
    const std::wstring sFichier = Chemin("t.xsl");
    ASSERT_TRUE(SlotExport<bool (*)(void*, const wchar_t*)>(pi, bGenereFeuilleXSL)(pi, sFichier.c_str()));
    // Read while the generator is still alive, so the sheet must be completely written by the time
    // the generating call returns.
    const std::string s = LitExport(std::string(sFichier.begin(), sFichier.end()));
    // rfind from position 0 can match only at the very start, which makes this a test of the
    // prefix.
    EXPECT_EQ(s.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n", 0), 0u);
    EXPECT_NE(s.find("<xsl:for-each select=\"R/T\">\r\n  <tr>\r\n<td bgcolor=\"C9E3ED\"><font face=\"Tahoma\" "
                     "size=\"-1\"><xsl:value-of select=\"C\" /></font></td>\r\n"),
              std::string::npos);
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(SlotExport<bool (*)(void*, const wchar_t*)>(pi, bGenereFeuilleXSL)(pi, L"/nonexistent-folder/t.xsl"));
    // Must follow the failed generation, which is what leaves an error object to fetch.
    EXPECT_NE(SlotExport<void* (*)(void*)>(pi, pclGetError)(pi), nullptr);
    // This Release returns a count, and 0 shows that the test held the last reference.
    EXPECT_EQ(SlotExport<int (*)(void*)>(pi, Release)(pi), 0);
}

}  // namespace
