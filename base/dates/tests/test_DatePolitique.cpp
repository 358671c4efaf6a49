// Binary date values under a module policy that reads XML dates: which
// texts go to the module's reader, and what it is handed.
#include <gtest/gtest.h>

#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/platform/PolitiqueModule.h"
#include "base/strings/KLBIN.h"
#include "base/testing/TestSupport.h"

namespace {

std::string gsLu;
int LecteurEspion(CDateTimeBase& d, const char* psz) {
    gsLu = psz;
    d.Set(2024, 3, 1, 0, 0, 0, 0);
    return 0;
}

class CFixtureDatePolitique : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        m_stAvant = KV_stGetPolitiqueModule();
        STPolitiqueModule st;
        st.pfnDateBinaireXML = LecteurEspion;
        KV_InstallePolitiqueModule(st);
        gsLu = "(rien)";
    }
    void TearDown() override {
        KV_InstallePolitiqueModule(m_stAvant);
        CFixtureServices::TearDown();
    }

private:
    STPolitiqueModule m_stAvant;
};

TEST_F(CFixtureDatePolitique, XmlFormsGoToTheModuleReader) {
    struct Cas {
        std::string sBinaire;
        std::string sLu;  // what the reader got ("(rien)": not called)
    };
    const Cas acas[] = {
        {"2024-03-01", "2024-03-01"},
        {"2024-03-01T12:30:45.5Z", "2024-03-01T12:30:"},  // the first 17 characters only
        {"20240301", "(rien)"},
        {"2024-03-0", "(rien)"},  // not longer than 9
        {"2024/03/01", "(rien)"},
    };
    for (const Cas& c : acas) {
        SCOPED_TRACE(c.sBinaire);
        gsLu = "(rien)";
        CKLBIN b(reinterpret_cast<const unsigned char*>(c.sBinaire.data()), int(c.sBinaire.size()));
        CDateTimeBase d;
        d.nDepuisBinaireValide(&b, 0);
        EXPECT_EQ(gsLu, c.sLu);
    }
    // The compact form still reads as before.
    CKLBIN b(reinterpret_cast<const unsigned char*>("20240301"), 8);
    CDateTimeBase d;
    EXPECT_EQ(d.nDepuisBinaireValide(&b, 0), 0);
    EXPECT_TRUE(d.bIsPartieDateValide());
}

}  // namespace
