// The animated-event table of a style record, stepped over: the version
// bounds, a size of 0, a table skipped whole, and sizes that do not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/animation/TableEveAnimChampOBJ.h"

namespace essai_table_eve {

// The size word counts its own 4 bytes but not the version, so a table of size 12 has 8 content
// bytes and ends at 4 + 12 = 16. nTaille is written as given, never checked against nCorps, which
// lets a row declare a size that doesn't fit.
std::vector<uint8_t> Table(uint32_t nVersion, uint32_t nTaille, size_t nCorps, size_t nSuite) {
    std::vector<uint8_t> v;
    // Both words go in low byte first: 2401 (0x961) becomes 61 09 00 00.
    for (uint32_t w : {nVersion, nTaille})
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(w >> (8 * i)));
    v.insert(v.end(), nCorps + nSuite, 0xCD);
    return v;
}

TEST(TableEveAnimChampOBJ, StepsOverTheTable) {
    struct {
        const char* pszCas;
        std::vector<uint8_t> octets;
        // A refused version leaves the offset at 4, with the size word unread; a refused size
        // leaves it at the end of the data, as in 8 + 7 = 15.
        size_t nPosition;  // after the call
        unsigned nErreur;
    } cas[] = {
        {"2401, size 0: 8 bytes and nothing more", Table(2401, 0, 0, 6), 8, 0},
        {"2501, size 12: the content is skipped", Table(2501, 12, 8, 4), 16, 0},
        {"size 4: the size word alone", Table(2450, 4, 0, 4), 8, 0},
        {"2400: older than supported", Table(2400, 0, 0, 0), 4, 10014},
        {"2502: newer than supported", Table(2502, 0, 0, 0), 4, 10084},
        {"size below its own word", Table(2401, 2, 0, 7), 15, 10011},
        {"size past the end", Table(2401, 40, 6, 0), 14, 10011},
        {"size that would wrap", Table(2401, 0xFFFFFFFCu, 4, 0), 12, 10011},
    };
    for (auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CKVBuffer b;
        b.SetAll(c.octets.data(), c.octets.size());
        // Stays 0 when nothing is thrown, so accepted and refused rows share the same checks.
        unsigned nErreur = 0;
        std::wstring sMessage;
        try {
            CTableEveAnimChampOBJ::sDeserialiseDansLeVide(b);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
            // A std::wstring can't be built from a null pointer, hence the empty fallback.
            sMessage = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(b.nGetOffset(), c.nPosition);
        EXPECT_EQ(b.nGetSize(), c.octets.size());  // nothing added to the data
        if (nErreur == 10014 || nErreur == 10084) EXPECT_NE(sMessage.find(L"KVOBJ"), std::wstring::npos);
    }
}

TEST(TableEveAnimChampOBJ, CutShortBeforeTheSizeThrows) {
    const std::vector<uint8_t> v = Table(2401, 0, 0, 0);
    // Cuts before the version, inside it, and inside the size word; 2401 is an accepted version,
    // so at 6 bytes only the size can fail.
    for (size_t n : {size_t(0), size_t(2), size_t(6)}) {
        CKVBuffer b;
        b.SetAll(v.data(), n);
        EXPECT_THROW(CTableEveAnimChampOBJ::sDeserialiseDansLeVide(b), CXError) << n;
    }
}

}  // namespace essai_table_eve
