// Project element headers as the replication module reads them: the table
// of sub-elements that the version header's second 64-bit field points at,
// with entries of 277 bytes below header version 12.1 and 1060 bytes from
// 12.1 on; a table beyond the file or announcing more than it holds fails
// the open as a short read does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/files/EltProjetFile.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBuffer.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/PolitiqueRPL.h"

namespace {

using S = IXStream;
constexpr uint32_t kGENRE = 7;
constexpr int64_t kVERSION = 24;  // the first version of a file made here

struct SEntree {
    int64_t o;
    uint32_t n, c;
    std::wstring sNom;
};

class EltProjetRPL : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_stAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(RPL_stGetPolitique());
        char sz[] = "/tmp/kvrpleltXXXXXX";
        ASSERT_NE(mkdtemp(sz), nullptr);
        m_sDir = sz;
        m_sChemin = m_sDir + "/desc.ker";
        m_wChemin.assign(m_sChemin.begin(), m_sChemin.end());
    }
    void TearDown() override {
        std::filesystem::remove_all(m_sDir);
        KV_InstallePolitiqueModule(m_stAvant);
        CFixtureServicesHote::TearDown();
    }
    // A file of one version holding one part, written by the base library.
    void Cree() {
        CEltProjetFile f(kGENRE);
        f.SetNbPartie(1);
        ASSERT_TRUE(f.bOpen(m_wChemin.c_str(), 0, S::eACCESS_READWRITE, S::eSHARE_NOLOCK, S::eCREATE_CREATE,
                            S::eFLAG_NONE));
        CKVBuffer b;
        b.SetAll("partie", 6);
        ASSERT_TRUE(f.bAddPartie(0, &b));
    }
    // Sets the version's header version and appends a sub-element table
    // (nNbAnnonce entries announced, nOctetsEnMoins bytes cut off its end);
    // the second field then points at it (or at qOffset when not 0).
    void Patche(uint32_t dwFormat, const std::vector<SEntree>& entrees, uint32_t nNbAnnonce, size_t nOctetsEnMoins,
                uint64_t qOffset = 0) {
        std::string d;
        {
            std::ifstream is(m_sChemin, std::ios::binary);
            d.assign(std::istreambuf_iterator<char>(is), {});
        }
        ASSERT_GT(d.size(), size_t(kVERSION + 32));
        const uint32_t dwEntree = CEltProjetFile::s_dwTailleSousElement(dwFormat);
        std::memcpy(&d[kVERSION + 12], &dwFormat, 4);
        const uint64_t qTable = qOffset ? qOffset : uint64_t(d.size() - kVERSION);
        std::memcpy(&d[kVERSION + 24], &qTable, 8);
        std::string t(8, '\0');
        std::memcpy(&t[0], &dwEntree, 4);
        std::memcpy(&t[4], &nNbAnnonce, 4);
        for (const SEntree& e : entrees) {
            std::string r(dwEntree, '\0');
            std::memcpy(&r[0], &e.o, 8);
            std::memcpy(&r[8], &e.n, 4);
            std::memcpy(&r[12], &e.c, 4);
            for (size_t k = 0; k < e.sNom.size(); ++k) {
                const uint32_t c = uint32_t(e.sNom[k]);
                if (dwEntree == 277)
                    r[16 + k] = char(c == 0x20AC ? 0x80 : c);  // the euro sign is 0x80 in code page 1252
                else
                    std::memcpy(&r[16 + 4 * k], &c, 4);
            }
            t += r;
        }
        t.resize(t.size() - nOctetsEnMoins);
        if (!qOffset) d += t;
        std::ofstream(m_sChemin, std::ios::binary | std::ios::trunc) << d;
    }
    bool Ouvre(CEltProjetFile& f) {
        return f.bOpen(m_wChemin.c_str(), 0, S::eACCESS_READ, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE);
    }
    static std::wstring Debug(CEltProjetFile& f) {
        const wchar_t* psz = f.pclGetXError() ? f.pclGetXError()->pszGetDebugMessage() : nullptr;
        return psz ? psz : L"";
    }

    STPolitiqueModule m_stAvant;
    std::string m_sDir, m_sChemin;
    std::wstring m_wChemin;
};

const std::vector<SEntree> kTrois = {
    {0, 10, 1, L"Fen\u00EAtre"}, {10, 20, 2, L"Prix \u20AC"}, {30, 0, 3, L""}};

TEST_F(EltProjetRPL, SubElementsReadInBothEntrySizes) {
    for (uint32_t dwFormat : {0x000C0000u, 0x000C0001u, 0x00140000u}) {
        SCOPED_TRACE(dwFormat);
        Cree();
        Patche(dwFormat, kTrois, 3, 0);
        CEltProjetFile f(kGENRE);
        ASSERT_TRUE(Ouvre(f)) << Debug(f);
        ASSERT_EQ(f.nGetNbSousElement(), 3);
        for (int i = 0; i < 3; ++i) {
            const auto* e = f.pstGetSousElement(i);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->oOffset, kTrois[size_t(i)].o);
            EXPECT_EQ(e->dwTaille, kTrois[size_t(i)].n);
            EXPECT_EQ(e->dwChamp, kTrois[size_t(i)].c);
            EXPECT_EQ(e->sNom, kTrois[size_t(i)].sNom);
        }
        EXPECT_EQ(f.pstGetSousElement(3), nullptr);
        EXPECT_EQ(f.pstGetSousElement(-1), nullptr);
        // The parts read as before.
        CKVBuffer b;
        ASSERT_TRUE(f.bGetPartie(0, &b));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize()), "partie");
        f.Close();
        EXPECT_EQ(f.nGetNbSousElement(), 0) << "kept until the file is closed";
    }
}

// One byte missing: the reader asked for the whole table in one read
// (3 x 277 = 831 bytes below 12.1, 3 x 1060 = 3180 from 12.1 on).
TEST_F(EltProjetRPL, ShortTableFailsTheOpenWithTheBytesExpected) {
    const std::pair<uint32_t, const wchar_t*> cas[] = {{0x000C0000u, L"Octet attendu=<831>"},
                                                       {0x000C0001u, L"Octet attendu=<3180>"}};
    for (auto [dwFormat, pszAttendu] : cas) {
        Cree();
        Patche(dwFormat, kTrois, 3, 1);
        CEltProjetFile f(kGENRE);
        EXPECT_FALSE(Ouvre(f));
        EXPECT_NE(Debug(f).find(pszAttendu), std::wstring::npos) << Debug(f);
        EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 25958u);
    }
}

TEST_F(EltProjetRPL, TablesBeyondTheFileOrAbsurdCountsFail) {
    struct {
        const char* pszNom;
        uint32_t nNbAnnonce;
        uint64_t qOffset;
    } const cas[] = {
        {"offset beyond the end", 0, 1u << 20},
        {"offset at the last byte", 0, 0},
        {"count of 2^32 - 1", 0xFFFFFFFFu, 0},
        {"offset that overflows", 0, ~uint64_t(0) - 4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        Cree();
        if (std::string(c.pszNom) == "offset at the last byte") {
            Patche(0x00140000u, {}, 0, 5);
        } else {
            Patche(0x00140000u, {}, c.nNbAnnonce, 0, c.qOffset);
        }
        CEltProjetFile f(kGENRE);
        EXPECT_FALSE(Ouvre(f));
        EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 25958u);
        EXPECT_EQ(f.nGetNbSousElement(), 0);
    }
}

// An offset of 0 reads exactly as the base library does; another module's
// policy ignores the field altogether.
TEST_F(EltProjetRPL, NoTableOrOtherPolicyReadsAsBefore) {
    Cree();
    {
        CEltProjetFile f(kGENRE);
        ASSERT_TRUE(Ouvre(f));
        EXPECT_EQ(f.nGetNbSousElement(), 0);
        EXPECT_EQ(f.oGetTableSousElements(), 0);
    }
    Patche(0x00140000u, kTrois, 3, 0);
    KV_InstallePolitiqueModule(STPolitiqueModule());
    CEltProjetFile f(kGENRE);
    ASSERT_TRUE(Ouvre(f));
    EXPECT_EQ(f.nGetNbSousElement(), 0);
}

}  // namespace
