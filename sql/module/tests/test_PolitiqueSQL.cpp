// The SQL module's policy of the base library: the streams' throwing forms
// (each x-form throws the module's error carrying what its b-form reports),
// the product files' information through them, the shared LZW compressor
// (serialised between threads) and the internal-error report's module name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/compress/Compresseur.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/files/KVFile.h"
#include "base/files/KVFileBinary.h"
#include "base/files/XFile.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBuffer.h"
#include "base/resources/accesdllres.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/PolitiqueSQL.h"
#include "sql/module/tests/PolitiqueSQLTest.h"

namespace {

// What a failure reports: its first message and its system error.
struct SRapport {
    unsigned nMessage;
    int nSysteme;
    bool operator==(const SRapport&) const = default;
};
std::ostream& operator<<(std::ostream& o, const SRapport& r) { return o << r.nMessage << "/" << r.nSysteme; }
SRapport Rapport(const CXError& e) { return SRapport{e.nGetErrorId(0), e.dwGetSystemErrorCode()}; }

// Each failing file: its b-form answers false, its x-form throws the
// module's own error with the same report.
TEST_F(PolitiqueSQL, FormesQuiLevent) {
    Ecrit("court", "abcde");
    std::filesystem::create_directory(m_sDossier + "/dossier");
    using IX = IXStream;
    const auto Ouvre = [](CDiskFile& f, const std::wstring& s, IX::eACCESS e) {
        return f.bOpen(s.c_str(), e, IX::eSHARE_NOLOCK, IX::eCREATE_OPEN, IX::eFLAG_NONE, nullptr);
    };
    char buf[64];
    struct Cas {
        const char* pszQuoi;
        std::function<void(CDiskFile&)> prepare;
        std::function<bool(CDiskFile&)> b;
        std::function<void(CDiskFile&)> x;
        unsigned nMessage;  // 0: not fixed here, only the same on both sides
    } tab[] = {
        {"missing file", [](CDiskFile&) {},
         [&](CDiskFile& f) { return Ouvre(f, Chemin("absent"), IX::eACCESS_READ); },
         [&](CDiskFile& f) {
             f.xOpen(Chemin("absent").c_str(), IX::eACCESS_READ, IX::eSHARE_NOLOCK, IX::eCREATE_OPEN, IX::eFLAG_NONE,
                     nullptr);
         },
         0},
        {"directory opened as a file", [](CDiskFile&) {},
         [&](CDiskFile& f) { return Ouvre(f, Chemin("dossier"), IX::eACCESS_READ) && f.bRead(buf, 4, nullptr); },
         [&](CDiskFile& f) {
             f.xOpen(Chemin("dossier").c_str(), IX::eACCESS_READ, IX::eSHARE_NOLOCK, IX::eCREATE_OPEN,
                     IX::eFLAG_NONE, nullptr);
             f.xRead(buf, 4, nullptr);
         },
         0},
        {"short read of an exact size", [&](CDiskFile& f) { ASSERT_TRUE(Ouvre(f, Chemin("court"), IX::eACCESS_READ)); },
         [&](CDiskFile& f) { return f.bRead(buf, 10, nullptr); }, [&](CDiskFile& f) { f.xRead(buf, 10, nullptr); },
         28003},
        {"read at an offset past the end", [&](CDiskFile& f) { ASSERT_TRUE(Ouvre(f, Chemin("court"), IX::eACCESS_READ)); },
         [&](CDiskFile& f) { return f.bRead(int64_t(3), buf, 4, nullptr); },
         [&](CDiskFile& f) { f.xRead(int64_t(3), buf, 4, nullptr); }, 28003},
        {"seek before the start", [&](CDiskFile& f) { ASSERT_TRUE(Ouvre(f, Chemin("court"), IX::eACCESS_READ)); },
         [&](CDiskFile& f) { return f.bSeek(-1, IX::eSEEK_BEGIN); }, [&](CDiskFile& f) { f.xSeek(-1, IX::eSEEK_BEGIN); },
         28005},
        {"write to a file opened for reading",
         [&](CDiskFile& f) { ASSERT_TRUE(Ouvre(f, Chemin("court"), IX::eACCESS_READ)); },
         [&](CDiskFile& f) { return f.bWrite("x", 1, nullptr); }, [&](CDiskFile& f) { f.xWrite("x", 1, nullptr); },
         28008},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszQuoi);
        SRapport rB{};
        {
            CDiskFile f;
            c.prepare(f);
            ASSERT_FALSE(c.b(f));
            rB = Rapport(*f.pclGetXError());
        }
        CDiskFile f;
        c.prepare(f);
        try {
            c.x(f);
            ADD_FAILURE() << "no exception";
        } catch (_CXErrorModule28& e) {
            EXPECT_EQ(Rapport(e), rB);
            if (c.nMessage) EXPECT_EQ(e.nGetErrorId(0), c.nMessage);
        }
    }

    // With a count the short read is no failure.
    CDiskFile f;
    f.xOpen(Chemin("court").c_str(), IX::eACCESS_READ, IX::eSHARE_NOLOCK, IX::eCREATE_OPEN, IX::eFLAG_NONE, nullptr);
    uint32_t nLu = 0;
    f.xRead(buf, 10, &nLu);
    EXPECT_EQ(nLu, 5u);
    EXPECT_EQ(f.xoGetSize(), 5);
}

// Lines, whole files and copies through the throwing forms.
TEST_F(PolitiqueSQL, FichiersEntiers) {
    Ecrit("lignes", "un\r\ndeux\nfin");
    CXFile cl;
    cl.xOpen(Chemin("lignes").c_str(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
             IXStream::eFLAG_NONE, nullptr);
    char sz[16];
    int nTronque = 0;
    std::vector<std::string> v;
    while (cl.xbReadLine(sz, sizeof sz, &nTronque, 0)) v.emplace_back(sz);
    EXPECT_EQ(v, (std::vector<std::string>{"un", "deux", "fin"}));

    // 100000 bytes extracted: a chunk of 65536, then the rest.
    std::string s(100000, '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = char(i * 7);
    Ecrit("source", s);
    CXFile clSource, clCible;
    clSource.xOpen(Chemin("source").c_str(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                   IXStream::eFLAG_NONE, nullptr);
    clCible.xOpen(Chemin("cible").c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK,
                  IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr);
    clSource.xExtract(&clCible, -1);
    clCible.Close();
    std::ifstream f(m_sDossier + "/cible", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), s);

    // Appending a missing source throws, the destination left as it was.
    EXPECT_THROW(CDiskFile::xConcat(Chemin("cible").c_str(), Chemin("absent").c_str()), _CXErrorModule28);
    EXPECT_EQ(std::filesystem::file_size(m_sDossier + "/cible"), s.size());
    EXPECT_THROW(CDiskFile::_xsCopyUnix(Chemin("copie").c_str(), Chemin("absent").c_str()), _CXErrorModule28);

    // A path of 200 characters survives whole.
    std::wstring sLong = Chemin(std::string(200 - m_sDossier.size() - 1, 'a'));
    ASSERT_EQ(sLong.size(), 200u);
    wchar_t szChemin[261];
    std::wcscpy(szChemin, sLong.c_str());
    CDiskFile::xGetFullPath(szChemin);
    EXPECT_EQ(std::wstring(szChemin), sLong);
}

// The product files' information reads through the throwing forms: a file
// that cannot be opened throws, the product code answers 0.
TEST_F(PolitiqueSQL, InformationDesFichiersProduit) {
    CKVFile::STInfoFichier st{};
    EXPECT_THROW(CKVFile::bGetInfoFichierKV(&st, Chemin("absent").c_str()), _CXErrorModule28);
    EXPECT_THROW(CKVFile::xdwIdFichierInconnu(Chemin("absent").c_str()), _CXErrorModule28);
    EXPECT_EQ(CKVFileBinary::byGetCodeProduit(Chemin("absent").c_str()), 0);
    // Read, but of no known kind: no exception.
    Ecrit("texte", "rien");
    EXPECT_EQ(CKVFile::xdwIdFichierInconnu(Chemin("texte").c_str()), 0u);
    EXPECT_EQ(CKVFileBinary::s_xeGetEnteteFichierInconnu(Chemin("texte").c_str(), nullptr), 1);
    // The library's own behaviour is kept for modules that do not choose it.
    KV_InstallePolitiqueModule(m_stAvant);
    EXPECT_FALSE(CKVFile::bGetInfoFichierKV(&st, Chemin("absent").c_str()));
}

TEST_F(PolitiqueSQL, CompresseurPartage) {
    auto* p1 = new CCompresseur(4);
    CCompresseur c2(0);
    EXPECT_EQ(p1->m_pclMethode, &CCompresseur::ms_clCompresseurZLW());
    EXPECT_EQ(c2.m_pclMethode, p1->m_pclMethode);
    EXPECT_EQ(c2.ChangeMethodeCompression(7), 4);
    EXPECT_EQ(c2.m_byMethode, 4);
    EXPECT_EQ(c2.ChangeMethodeCompression(0), 0);  // a compressor is attached: unchanged
    EXPECT_EQ(c2.m_byMethode, 4);
    delete p1;
    // The other container still packs and unpacks.
    const std::string s(5000, 'q');
    std::vector<uint8_t> paquet(s.size() + 7), sortie(s.size());
    c2.m_pbyEntree = reinterpret_cast<const uint8_t*>(s.data());
    c2.m_dwTailleEntree = uint32_t(s.size());
    c2.m_pbySortie = paquet.data();
    c2.m_dwTailleSortie = uint32_t(paquet.size());
    const uint32_t n = c2.dwCompression();
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, s.size());
    c2.m_pbyEntree = paquet.data();
    c2.m_dwTailleEntree = n;
    c2.m_pbySortie = sortie.data();
    c2.m_dwTailleSortie = uint32_t(sortie.size());
    EXPECT_EQ(c2.dwDecompression(eCOMPRESSEURTYPE_ZLW), s.size());
    EXPECT_EQ(std::string(sortie.begin(), sortie.end()), s);
}

TEST_F(PolitiqueSQL, RapportErreurInterne) {
    CXErrorModule e;
    e.SetUserErrorIE(1, 2, &gstMyModuleInfo28, SQLERR_REQUETE, L"q", L"m");
    const std::wstring s(e.pszGetDebugMessage() ? e.pszGetDebugMessage() : L"");
    EXPECT_NE(s.find(L"IEKV250SQL=1.2\r\nModule=<KV250SQL>\r\nVersion=<25.0.480.1>"), std::wstring::npos);
    EXPECT_EQ(KV_stGetPolitiqueModule().nModule, 28);
}

}  // namespace
