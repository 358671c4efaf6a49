#include <gtest/gtest.h>

#include "barcodes/qrlecture/tests/QREssai.h"
#include "base/strings/kldstrConversion.h"

using namespace qressai;

std::string qressai::sUTF8(const CXYString<wchar_t>& s) {
    const CXYString<char> u = CWString_To_UTF8(s);
    return std::string(u.pszGet(), static_cast<size_t>(u.nGetLength()));
}

// Our own symbols, drawn at several sizes and levels, decode to their text
// and level on the first attempt.
class QRPipeline : public CFixtureQR {};

TEST_F(QRPipeline, SymbolesDeLEncodeur) {
    struct Cas {
        const char* psz;
        int level;
        int pixels;
    } cas[] = {
        {"HELLO WORLD", 0, 4},
        {"0123456789012345", 1, 3},
        {"https://example.com/a?b=c&d=e", 2, 2},
        {"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore", 3, 3},
    };
    for (const Cas& c : cas) {
        const SImageGrise img = imgEncode(c.psz, c.level, c.pixels);
        ASSERT_GT(img.w, 0);
        CQRDecoderResult r;
        EXPECT_EQ(eDecodeGris(img, &r), QRERR_OK) << c.psz;
        EXPECT_EQ(sUTF8(r.clText), c.psz);
        EXPECT_EQ(r.eLevel, c.level) << c.psz;
    }
}
