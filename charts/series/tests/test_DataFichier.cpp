// Values read from data-file items, prepared for a series: dates and times
// become date-times with their kind, a date text that is too short or not
// digits gives no date (and is never read past its end).
#include <gtest/gtest.h>
#include <cstring>
#include "base/dates/DateTimeBase.h"
#include "base/values/Any.h"
#include "charts/series/Data.h"

namespace {

// A wide-string value, the form in which the tests below hand item text to the conversion.
CAny Texte(const wchar_t* psz) {
    CAny v;
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(psz);
    return v;
}

// Copies the date-time out of the value, so the result does not depend on its storage. With a
// wrong type or an unreadable address a failure or a zero date-time shows up in the caller's
// checks.
CDateTimeBase DateHeure(const CAny& v) {
    CDateTimeBase dt{};
    void* p = nullptr;
    EXPECT_EQ(v.wGetType() & ANY_MASQUE_SANS_FLAG, ANYTYPE_KLDATETIME);
    if (const_cast<CAny&>(v).nGetDataAdr(&p) == 0 && p) std::memcpy(&dt, p, sizeof dt);
    return dt;
}

}  // namespace

TEST(ConversionValeurFichier, DateItemGivesDateAtMidnight) {
    CAny v = Texte(L"20240131");
    unsigned short wType = 2;
    // The item type, 14 for a date, selects the conversion; wType is both input and output and
    // goes from 2 to 24.
    ASSERT_TRUE(CData::s_ConvertDateTimeDataIfNeeded(14, v, wType));
    EXPECT_EQ(wType, 24);
    CDateTimeBase attendu{};
    attendu.Set(2024, 1, 31, 0, 0, 0, 0);
    const CDateTimeBase dt = DateHeure(v);
    EXPECT_EQ(dt.m_dwDate, attendu.m_dwDate);
    EXPECT_EQ(dt.m_dwHeure, 0u);
}

TEST(ConversionValeurFichier, MalformedDateTextGivesNoDate) {
    // The last two have the required eight characters, so only the digit check can refuse them.
    for (const wchar_t* psz : {L"", L"2024", L"2024013", L"2024-01-31", L"2024013x", L"abcdefgh"}) {
        SCOPED_TRACE(testing::Message() << "text of " << std::wcslen(psz) << " characters");
        CAny v = Texte(psz);
        unsigned short wType = 2;
        EXPECT_FALSE(CData::s_ConvertDateTimeDataIfNeeded(14, v, wType));
    }
}

TEST(ConversionValeurFichier, TimeItemGivesTimeOnDateZero) {
    // Read as hours, minutes, seconds and milliseconds: 13:45:02.250, which makes 49502250 ms
    // since midnight.
    CAny v = Texte(L"134502250");
    unsigned short wType = 2;
    ASSERT_TRUE(CData::s_ConvertDateTimeDataIfNeeded(11, v, wType));
    EXPECT_EQ(wType, 25);
    const CDateTimeBase dt = DateHeure(v);
    EXPECT_EQ(dt.m_dwDate, 0u);
    EXPECT_EQ(dt.m_dwHeure, 13u * 3600000 + 45 * 60000 + 2 * 1000 + 250);
}

TEST(ConversionValeurFichier, OtherTypesKeepTheValueAndOnlyDateTimeKindsChange) {
    struct SCas {
        int eType;
        unsigned short wAttendu;
    };
    // Types 34 and 35 change only the kind; the others, even the unknown 999, leave 8 in place and
    // still answer true.
    for (const SCas& c : {SCas{34, 26}, SCas{35, 27}, SCas{5, 8}, SCas{29, 8}, SCas{999, 8}}) {
        SCOPED_TRACE(c.eType);
        CAny v = Texte(L"12");
        unsigned short wType = 8;
        EXPECT_TRUE(CData::s_ConvertDateTimeDataIfNeeded(c.eType, v, wType));
        EXPECT_EQ(wType, c.wAttendu);
        EXPECT_EQ(v.wGetType() & ANY_MASQUE_SANS_FLAG, ANYTYPE_KLDSTRW);
    }
}
