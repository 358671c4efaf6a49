// Import descriptions: the stored form read back byte for byte, older and
// refused records, truncated data, and the look-up of dependencies by URI.
#include <cstring>
#include <string>

#include "base/serial/KVBufferMark.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/testing/FixtureServicesXML.h"

namespace {

void Remplit(CFichierImport& f, const wchar_t* pszURI, const std::string& sContenu) {
    f.m_sURI = pszURI;
    f.m_clContenu.ClearAll();
    f.m_clContenu.Set(sContenu.data(), sContenu.size());
}

std::string Contenu(CFichierImport& f) {
    return std::string(reinterpret_cast<const char*>(f.m_clContenu.pbyGetData()), f.m_clContenu.nGetSize());
}

uint32_t U32(CKVBuffer& b, size_t nOffset) {
    uint32_t n;
    std::memcpy(&n, b.pbyGetData() + nOffset, 4);
    return n;
}

// A file record written by hand: section, header (12, version,
// compatibility), URI, content, then what the version adds.
void EcritFichierBrut(CKVBufferMark& b, uint32_t nVersion, uint32_t nCompat, const wchar_t* pszURI, int32_t nFlag) {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(b);
    CKVBufferMark::s_WriteEntete(b, nVersion, nCompat);
    b.SetString(pszURI);
    CKVBuffer contenu;
    contenu.Set("xy", 2);
    contenu.SerialiseBuffer(&b);
    if (nVersion >= 1) b.SetValeur<int32_t>(nFlag);
    if (nVersion >= 2) {
        b.SetString(L"");
        b.SetValeur<int32_t>(0);
    }
    CKVBufferMark::s_WriteEndMark(b, nDebut);
}

class DescriptionImportWS : public CFixtureServicesXML {};

TEST_F(DescriptionImportWS, RoundTripKeepsFilesNotOriginTexts) {
    CDescriptionImportSchema d;
    Remplit(d.m_clFichier, L"http://exemple/principal.wsdl", "<definitions/>");
    d.SetURIOrigine(L"http://exemple/principal.wsdl", L"C:\\projet\\principal.wsdl", L"second");
    EXPECT_EQ(d.m_clFichier.m_bURIOrigine, 1);
    EXPECT_STREQ(d.m_clFichier.m_sURIOrigine2.pszGet(), L"second");
    for (const auto& [uri, contenu] : {std::pair{L"types.xsd", std::string("<schema/>")},
                                       std::pair{L"http://exemple/commun \u00e9.xsd", std::string("\x00\xff", 2)}}) {
        auto* f = new CFichierImport;
        Remplit(*f, uri, contenu);
        d.m_tabDependance.push_back(f);
    }
    CKVBufferMark b;
    d.Serialize(b);
    // The outer section's length covers the whole record.
    EXPECT_EQ(U32(b, 0), b.nGetSize());
    EXPECT_EQ(std::vector<uint32_t>({U32(b, 4), U32(b, 8), U32(b, 12)}), std::vector<uint32_t>({12, 1, 0}));
    EXPECT_EQ(std::vector<uint32_t>({U32(b, 20), U32(b, 24), U32(b, 28)}), std::vector<uint32_t>({12, 2, 0}));

    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDescriptionImportSchema lu;
    ASSERT_TRUE(lu.bDeserialize(b));
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_STREQ(lu.m_clFichier.m_sURI.pszGet(), L"http://exemple/principal.wsdl");
    EXPECT_EQ(Contenu(lu.m_clFichier), "<definitions/>");
    EXPECT_EQ(lu.m_clFichier.m_bURIOrigine, 1);
    EXPECT_STREQ(lu.m_clFichier.m_sURIOrigine.pszGet(), L"") << "memory only";
    EXPECT_STREQ(lu.m_clFichier.m_sURIOrigine2.pszGet(), L"");
    ASSERT_EQ(lu.m_tabDependance.size(), 2u);
    EXPECT_STREQ(lu.m_tabDependance[1]->m_sURI.pszGet(), L"http://exemple/commun \u00e9.xsd");
    EXPECT_EQ(Contenu(*lu.m_tabDependance[1]), std::string("\x00\xff", 2));

    // Look-up by URI: case ignored, null gives null.
    EXPECT_EQ(lu.pclGetDependanceParURI(L"TYPES.XSD"), lu.m_tabDependance[0]);
    EXPECT_EQ(lu.pclGetDependanceParURI(L"autre.xsd"), nullptr);
    EXPECT_EQ(lu.pclGetDependanceParURI(nullptr), nullptr);

    // Reading again replaces the dependencies.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    ASSERT_TRUE(lu.bDeserialize(b));
    EXPECT_EQ(lu.m_tabDependance.size(), 2u);
}

TEST_F(DescriptionImportWS, NoDependencyAndOriginFlag) {
    CDescriptionImportSchema d;
    d.SetURIOrigine(L"a.xsd", L"", L"second");
    EXPECT_EQ(d.m_clFichier.m_bURIOrigine, 0);
    EXPECT_STREQ(d.m_clFichier.m_sURIOrigine2.pszGet(), L"");
    CKVBufferMark b;
    d.Serialize(b);
    // 4 + 12 + the file's section + count 0 + reserved 0.
    EXPECT_EQ(U32(b, b.nGetSize() - 8), 0u);
    EXPECT_EQ(U32(b, b.nGetSize() - 4), 0u);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDescriptionImportSchema lu;
    EXPECT_TRUE(lu.bDeserialize(b));
    EXPECT_TRUE(lu.m_tabDependance.empty());
    EXPECT_STREQ(lu.m_clFichier.m_sURI.pszGet(), L"a.xsd");
}

TEST_F(DescriptionImportWS, OlderRecordsReadNewerCompatibilityRefused) {
    // Version 0: no origin flag; the flag stays as it was.
    {
        CKVBufferMark b;
        EcritFichierBrut(b, 0, 0, L"v0.xsd", 0);
        b.SetValeur<uint32_t>(0xABCD);  // what follows the record
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CFichierImport f;
        f.m_bURIOrigine = 7;
        EXPECT_TRUE(f.bDeserialize(b));
        EXPECT_EQ(f.m_bURIOrigine, 7);
        EXPECT_EQ(Contenu(f), "xy");
        uint32_t n = 0;
        b.xGetValeur(n);
        EXPECT_EQ(n, 0xABCDu) << "the position goes to the section's end";
    }
    // Compatibility 1 is read, 2 refused; the position still goes past it.
    for (uint32_t nCompat : {1u, 2u}) {
        CKVBufferMark b;
        EcritFichierBrut(b, 5, nCompat, L"v5.xsd", 1);
        const size_t nFin = b.nGetSize();
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CFichierImport f;
        EXPECT_EQ(f.bDeserialize(b), nCompat == 1);
        EXPECT_EQ(b.nGetOffset(), nFin);
    }
    // A description of compatibility 1 is refused.
    CKVBufferMark b;
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(b);
    CKVBufferMark::s_WriteEntete(b, 1, 1);
    EcritFichierBrut(b, 2, 0, L"a", 0);
    b.SetValeur<uint32_t>(0);
    CKVBufferMark::s_WriteEndMark(b, nDebut);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDescriptionImportSchema d;
    EXPECT_FALSE(d.bDeserialize(b));
}

TEST_F(DescriptionImportWS, DamagedDataAnswersFalse) {
    CDescriptionImportSchema d;
    Remplit(d.m_clFichier, L"main.wsdl", "<definitions/>");
    for (int i = 0; i < 3; ++i) {
        auto* f = new CFichierImport;
        Remplit(*f, (L"dep" + std::to_wstring(i)).c_str(), "<schema/>");
        d.m_tabDependance.push_back(f);
    }
    CKVBufferMark b;
    d.Serialize(b);
    const std::string sComplet(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
    // Every cut gives false without reading outside the data; the records
    // read before the cut stay.
    for (size_t n = 0; n < sComplet.size(); ++n) {
        CKVBufferMark c;
        c.Set(sComplet.data(), n);
        c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CDescriptionImportSchema lu;
        EXPECT_FALSE(lu.bDeserialize(c)) << n;
        EXPECT_LE(lu.m_tabDependance.size(), 3u);
    }
    // A count far beyond the records present stops at the first missing one.
    CKVBufferMark c;
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(c);
    CKVBufferMark::s_WriteEntete(c, 1, 0);
    EcritFichierBrut(c, 2, 0, L"main", 0);
    c.SetValeur<uint32_t>(0xFFFFFFFF);
    EcritFichierBrut(c, 2, 0, L"dep", 0);
    CKVBufferMark::s_WriteEndMark(c, nDebut);
    c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CDescriptionImportSchema lu;
    EXPECT_FALSE(lu.bDeserialize(c));
    EXPECT_EQ(lu.m_tabDependance.size(), 2u);
    EXPECT_STREQ(lu.m_tabDependance[0]->m_sURI.pszGet(), L"dep");
    // A section shorter than its own header cannot hold a record.
    CKVBufferMark z;
    z.SetValeur<uint32_t>(0);
    CKVBufferMark::s_WriteEntete(z, 2, 0);
    z.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CFichierImport f;
    EXPECT_FALSE(f.bDeserialize(z));
}

}  // namespace
