// The stand-in virtual machine's enumerations and combinations, called the
// way the SQL module calls them: by raw slot index (the host's own tests do
// not link the base library these values come from).
#include <gtest/gtest.h>

#include <cstring>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/vm/HostEnumerations.h"

namespace {

template <typename R, typename... A>
R SlotVM(void* pObjet, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pObjet);
    return reinterpret_cast<R (*)(void*, A...)>(vt[nSlot])(pObjet, a...);
}

TEST(HostEnumerations, ValeursDUneEnumeration) {
    CHostEnumerationVM cl({L"Rouge", L"Vert", L"Bleu"});
    CAny v;
    CXError clErreur(nullptr);
    ASSERT_TRUE((SlotVM<bool>(&cl, 0, L"vert", &v, &clErreur)));
    EXPECT_EQ((SlotVM<int>(&cl, 1, static_cast<const CAny*>(&v))), 2);
    EXPECT_FALSE((SlotVM<bool>(&cl, 0, L"Noir", &v, &clErreur)));
    EXPECT_FALSE((SlotVM<bool>(&cl, 0, L"", &v, &clErreur)));
}

TEST(HostEnumerations, CombinaisonsEtFormeStockee) {
    struct Cas {
        uint32_t nTaille;
        uint32_t nAttendue;
    } tab[] = {{4, 4}, {12, 12}, {0, 2}};  // 10 options need 2 bytes at least
    for (const Cas& c : tab) {
        CHostCombinaisonVM cl({L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J"}, c.nTaille);
        EXPECT_EQ((SlotVM<uint32_t>(&cl, 1)), c.nAttendue);
        CAny v;
        CXError clErreur(nullptr);
        ASSERT_TRUE((SlotVM<bool>(&cl, 0, L"b+J", &v, &clErreur)));
        std::vector<unsigned char> aby(c.nAttendue, 0xEE);
        SlotVM<void>(&cl, 2, static_cast<const CAny*>(&v), static_cast<void*>(aby.data()));
        std::vector<unsigned char> abyAttendu(c.nAttendue, 0);
        abyAttendu[0] = 0x02;  // B: bit 1
        abyAttendu[1] = 0x02;  // J: bit 9
        EXPECT_EQ(aby, abyAttendu);
        EXPECT_FALSE((SlotVM<bool>(&cl, 0, L"A+Z", &v, &clErreur)));
        EXPECT_FALSE((SlotVM<bool>(&cl, 0, L"A+", &v, &clErreur)));
    }
}

}  // namespace
