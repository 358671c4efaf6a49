// The declaration attribute list of the virtual machine's stand-in, reached
// the way a module reaches it: through its raw slots.
#include <gtest/gtest.h>

#include <cwchar>

#include "base/abi/tests/AppelSlot.h"
#include "host/services/HostListeAttribut.h"

using kvabitest::AppelSlot;
using kvhost::CHostListeAttribut;

namespace {

// Slots of IListeAttribut: 0 exists, 1 kind, 2 text value.
bool bExiste(void* pi, int n) { return AppelSlot<bool>(pi, 0, n); }
int nGenre(void* pi, int n) { return AppelSlot<int>(pi, 1, n); }
const wchar_t* pszTexte(void* pi, int n) { return AppelSlot<const wchar_t*>(pi, 2, n); }

TEST(HostListeAttribut, AttributesByNumberThroughRawSlots) {
    CHostListeAttribut l;
    l.SetTexte(8, L"meteo.wsdl");
    l.SetTexte(9, L"");
    l.SetAttribut(20, 1, L"17");
    IListeAttribut* pi = &l;
    struct {
        int n;
        bool bExiste;
        int nGenre;
        const wchar_t* psz;  // null: no text
    } const cas[] = {
        {8, true, 3, L"meteo.wsdl"},
        {9, true, 3, L""},        // an empty text is still a text
        {20, true, 1, nullptr},   // another kind gives no text
        {10, false, -1, nullptr}, // absent
        {-1, false, -1, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(bExiste(pi, c.n), c.bExiste);
        EXPECT_EQ(nGenre(pi, c.n), c.nGenre);
        const wchar_t* psz = pszTexte(pi, c.n);
        if (!c.psz) {
            EXPECT_EQ(psz, nullptr);
        } else {
            ASSERT_NE(psz, nullptr);
            EXPECT_STREQ(psz, c.psz);
        }
    }
    // Replacing and removing.
    l.SetAttribut(8, 2, L"x");
    EXPECT_EQ(nGenre(pi, 8), 2);
    EXPECT_EQ(pszTexte(pi, 8), nullptr);
    l.Supprime(9);
    EXPECT_FALSE(bExiste(pi, 9));
}

}  // namespace
