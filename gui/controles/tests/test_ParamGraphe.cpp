// The chart parameter blocks: byte layout, construction defaults read back
// at raw offsets, and blocks read from a shorter or longer stored copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gui/controles/ParamGraphe.h"

namespace {

// Reads a T at a raw byte offset. memcpy makes the read valid at any alignment and for any
// trivially copyable T, so the tests check the byte layout without going through field names.
// Nothing checks the range: nOffset + sizeof(T) must stay within the block.
template <class T>
T Lu(const void* p, size_t nOffset) {
    T v;
    std::memcpy(&v, static_cast<const uint8_t*>(p) + nOffset, sizeof(T));
    return v;
}

// The 64-bit expected value lets one table hold both negatives and patterns above INT32_MAX, such
// as -3 and 0xFBADC0DE, with no narrowing error in the braces.
struct CasEntier {
    size_t nOffset;
    int64_t nAttendu;  // compared as a 32-bit pattern
};
// Compared with exact equality, so an expected value has to be the same double as the default, not
// an approximation.
struct CasReel {
    size_t nOffset;
    double dAttendu;
};

// Both sides become uint32_t before the comparison, so an expected -1 matches the stored word
// 0xFFFFFFFF. The offset in the message is what identifies the failing row, since the rows share
// one EXPECT line.
void VerifieEntiers(const void* p, const std::vector<CasEntier>& tab) {
    for (const auto& c : tab)
        EXPECT_EQ(Lu<uint32_t>(p, c.nOffset), static_cast<uint32_t>(c.nAttendu)) << "offset " << c.nOffset;
}
void VerifieReels(const void* p, const std::vector<CasReel>& tab) {
    for (const auto& c : tab) EXPECT_EQ(Lu<double>(p, c.nOffset), c.dAttendu) << "offset " << c.nOffset;
}

}  // namespace

TEST(ParamGraphe, DefautsDuBlocPolice) {
    STGrapheInfoPolice st;
    EXPECT_EQ(Lu<int32_t>(&st, 0), 164);
    // Starts at 4 because word 0 holds the block's size, 164; the last word read is at offset 160.
    for (size_t i = 4; i < 164; i += 4) EXPECT_EQ(Lu<uint32_t>(&st, i), 0u) << i;
}

TEST(ParamGraphe, DefautsDuBlocAxes) {
    STGrapheInfoAxes st;
    // Offsets found in neither table, such as 20 or 124, are not checked. Each of these two lies
    // just before a double that starts on a multiple of 8.
    VerifieEntiers(&st, {{0, 176}, {4, 1}, {16, 1}, {32, 0}, {48, 0}, {64, 0}, {88, 0}, {92, 1}, {96, 1},
                         {100, 0}, {104, 0}, {108, 1}, {120, 0}, {144, 0}, {148, 0}, {152, 0}, {156, 1},
                         {160, 1}, {164, 0}, {168, 0}});
    VerifieReels(&st, {{8, 0}, {24, 0}, {40, 0}, {56, 0}, {72, 0}, {80, 0}, {112, 0}, {128, 0}, {136, 0}});
}

TEST(ParamGraphe, DefautsDuBlocDivers) {
    STGrapheInfoDivers st;
    VerifieEntiers(&st, {{0, 392},        {4, 2},          {8, 3},          {12, 0},         {16, 0},
                         {20, 0},         {24, 1},         {28, 1},         {32, 1},         {36, 2},
                         {40, 1},         {44, 0},         {48, 10},        {52, 4},         {56, 1},
                         {60, 0},         {72, 0},         {76, 0xFFF0F0},  {80, 0xC8C8C8},  {84, 0xFFFFFF},
                         {88, 0xC0C0C0},  {92, 0xFF000000}, {96, 0},        {100, 0xFFFFFF}, {104, 1},
                         {108, 1},        {116, 5},        {120, 5},        {124, 0},        {184, -1},
                         {188, 1},        {192, 0},        {196, 1},        {200, 1},        {204, 0},
                         {208, 0},        {212, 0},        {216, 0},        {220, 1},        {224, 0},
                         {228, 1},        {232, 1},        {236, 1},        {240, 100},      {244, 0},
                         {248, 0},        {252, 1},        {256, 10},       {260, 10},       {264, 0},
                         {268, 1},        {272, 0},        {276, 0},        {280, 0xC0C0C0}, {312, 1},
                         {316, 0},        {320, -3},       {324, 0xBD814F}, {328, -3},       {332, 0x59BB9B},
                         {336, 255},      {340, 0xFBADC0DE}, {344, 0},      {348, 0},        {352, 1},
                         {356, 1},        {360, 0},        {364, 3},        {368, 6},        {372, 0},
                         {376, 0},        {380, 0},        {384, 0}});
    // Covers the fourteen words from 128 to 180, the gap the table leaves between its rows 124 and
    // 184.
    for (size_t i = 128; i < 184; i += 4) EXPECT_EQ(Lu<int32_t>(&st, i), 0) << i;
    // Read as a single byte: a 32-bit read would also take in offsets 113 to 115, which this test
    // says nothing about.
    EXPECT_EQ(Lu<uint8_t>(&st, 112), 255);
    VerifieReels(&st, {{64, 0}, {288, 335.0}, {296, 0}, {304, 40.0}});
}

TEST(ParamGraphe, DefautsDuBloc3D) {
    STGrapheInfo3D st;
    VerifieEntiers(&st, {{0, 72}, {32, 1}, {40, 0x3FA3D70A}, {44, 0x3F4CCCCD}, {48, 15}, {52, 0},
                         {56, 0xD0D0D0}, {60, 0xD0D0D0}, {64, 0xD0D0D0}});
    VerifieReels(&st, {{8, 0}, {16, -0.349}, {24, 1.89}});
    EXPECT_EQ(Lu<uint8_t>(&st, 36), 70);
}

// A short stored copy overwrites only the bytes it has; the fields after it keep what the
// destination held before the call.
TEST(ParamGraphe, BlocStockePlusCourtGardeLesChampsSuivants) {
    STGrapheInfoDivers stStocke;
    // Differs from the 392 of a fresh block, so the nTaille check below would fail if the stored
    // size were kept.
    stStocke.nTaille = 100;
    stStocke.eTypeGraphe = 12;
    stStocke.nMenu = 0;
    STGrapheInfoDivers st;
    // 7 is not the default either (1 at offset 104), so finding it afterwards shows the field was
    // neither copied nor reset.
    st.bAntialias = 7;  // offset 104, beyond the stored 100 bytes
    st.by3DXAlpha = 9;
    EXPECT_EQ(nCopieBlocGraphe(st, &stStocke, 100), 100u);
    EXPECT_EQ(st.nTaille, 392);  // the size field names this block, not the stored length
    EXPECT_EQ(st.eTypeGraphe, 12);
    EXPECT_EQ(st.nMenu, 0);
    EXPECT_EQ(st.bAntialias, 7);
    EXPECT_EQ(st.by3DXAlpha, 9);
}

// The count returned is the smaller of the two lengths: 200 bytes offered to a 72-byte block give
// 72.
TEST(ParamGraphe, BlocStockePlusLongNePrendQueSaTaille) {
    std::vector<uint8_t> tab(200, 0xAB);
    STGrapheInfo3D st;
    EXPECT_EQ(nCopieBlocGraphe(st, tab.data(), tab.size()), 72u);
    EXPECT_EQ(st.nTaille, 72);
    // The default here is 70, so 0xAB proves the bytes were copied, while nTaille still reads 72
    // and not the 0xAB filler.
    EXPECT_EQ(Lu<uint8_t>(&st, 36), 0xAB);
    // A null source with length 0 copies nothing, returns 0 and leaves the size field intact.
    EXPECT_EQ(nCopieBlocGraphe(st, nullptr, 0), 0u);
    EXPECT_EQ(st.nTaille, 72);
}

// -2e9 is the value that means automatic, for the setters and getters alike.
TEST(ParamGraphe, PasEtOriginesAutomatiques) {
    STGrapheInfoAxes st;
    st.SetPasX(-2e9);
    EXPECT_EQ(st.dGetPasX(), -2e9);
    // The automatic value is not stored in the field: dPasX reads 0 while the getter answers -2e9,
    // so code that needs the step has to use the getter.
    EXPECT_EQ(st.dPasX, 0);
    st.SetPasX(2.5);
    EXPECT_EQ(st.bPasXAuto, 0);
    EXPECT_EQ(st.dGetPasX(), 2.5);
    // One flag for both Y bounds: the automatic maximum clears the minimum too.
    st.SetOrigineYMin(5);
    EXPECT_EQ(st.dGetOrigineYMin(), 5);
    st.SetOrigineYMax(-2e9);
    EXPECT_EQ(st.dGetOrigineYMin(), -2e9);
    // The X minimum was not set in this test, so a fresh block already answers automatic.
    EXPECT_EQ(st.dGetOrigineXMin(), -2e9);
}

// Valid indexes end at 7. Outside the range the setter refuses with false, and the getter answers
// 0 with no separate sign of failure.
TEST(ParamGraphe, CouleurElementHorsBornes) {
    STGrapheInfoDivers st;
    EXPECT_TRUE(st.bSetCouleurElement(7, 0x123456));
    EXPECT_EQ(st.clGetCouleurElement(7), 0x123456u);
    EXPECT_FALSE(st.bSetCouleurElement(8, 1));
    // Checked apart from 8 because a signed test against the upper bound alone would let -1
    // through.
    EXPECT_FALSE(st.bSetCouleurElement(-1, 1));
    EXPECT_EQ(st.clGetCouleurElement(8), 0u);
    EXPECT_EQ(st.clGetCouleurElement(-1), 0u);
}
