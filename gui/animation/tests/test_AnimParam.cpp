// Animation parameters of both families: the fresh state, the next-image
// sequences, parameters by index and by name (French and English), values
// of the wrong type, the records (bytes by hand, a later addition skipped,
// a block that does not fit), the scrolling and multi-image transforms,
// assignment, the animated-GIF test on fake images, and slots by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/tests/ImagePNTNeutre.h"
#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/animation/AnimParam.h"
#include "gui/animation/AnimParamPNT.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace essai_animparam {

// The initialiser registers the environment while the program loads, before the tests run.
// GoogleTest owns the object, so nothing here deletes it.
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// The base of the generic family as such (its next-image slot is pure).
class CAnimParamBase final : public CAnimParam {
public:
    // The concrete kinds answer a row of the type table from 0, so -1 stands for no row.
    int nGetTypeAnimation() override { return -1; }
    // Defined so that the class can be instantiated; the stepping tests call bImageSuivante
    // instead.
    bool bGotoImageSuivante(HWND, IImage*) override { return false; }
};
class CAnimParamBasePNT final : public CAnimParamPNT {
public:
    int vnGetTypeAnimation() override { return -1; }
    bool vbGotoImageSuivante(QWidget*, IImagePNT*, IStyleImage*) override { return false; }
};

// Spells each word lowest byte first: 250 becomes FA 00 00 00. The expected records are thus built
// without the serializer under test.
std::vector<uint8_t> Mots(std::initializer_list<uint32_t> l) {
    std::vector<uint8_t> v;
    for (uint32_t n : l)
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(n >> (8 * i)));
    return v;
}
// Copies the full content by size, not from the current offset, so it works on a buffer that has
// just been written and not rewound.
std::vector<uint8_t> Octets(const CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
// A signed integer value, one of the three types that the integer parameters accept.
CAny Entier(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
// The start value -999 is expected nowhere, so a failed read also shows up in the caller's
// comparison.
int32_t nDe(const CAny& cl) {
    int n = -999;
    EXPECT_EQ(cl.nGetI4(&n), 0);
    return n;
}

// A fresh object loops, yet with one image it counts as finished and not animatable: the image
// count decides before the loop flag does.
TEST(AnimParam, FreshObjectsOfBothFamilies) {
    CAnimParamBase cl;
    EXPECT_EQ(cl.nNbImage(), 1);
    EXPECT_EQ(cl.dwGetDureeImage(), 300u);
    EXPECT_TRUE(cl.bGetBoucle());
    EXPECT_FALSE(cl.bAnimationPossible());
    EXPECT_TRUE(cl.bAnimationTermine());
    EXPECT_EQ(cl.nGetImageCourante(), 1);
    EXPECT_EQ(cl.nGetIDTimerAnim(), 0);
    // Made with new because the last Release deletes the object. The count starts at 1, so one
    // AddRef needs two releases.
    auto* pclCompte = new CAnimParamScrolling;
    EXPECT_EQ(pclCompte->AddRef(), 2u);
    EXPECT_EQ(pclCompte->Release(), 1u);
    EXPECT_EQ(pclCompte->Release(), 0u);  // deleted: the sanitizer sees a leak or a double free

    // The painter family follows the same count, with its own slot names, and also deletes itself
    // at 0.
    auto* pcl = new CAnimParamBasePNT;
    EXPECT_EQ(pcl->vnNbImage(), 1);
    EXPECT_EQ(pcl->dwGetDureeImage(), 300u);
    EXPECT_TRUE(pcl->vbGetBoucle());
    EXPECT_FALSE(pcl->vbAnimationPossible(nullptr));
    EXPECT_TRUE(pcl->vbAnimationTermine());
    EXPECT_EQ(pcl->vAddRef(), 2);
    EXPECT_EQ(pcl->vRelease(), 1);
    EXPECT_EQ(pcl->vRelease(), 0);
}

// The stepping is shared by both families; each row runs through both.
TEST(AnimParam, NextImageSequences) {
    struct {
        // The label is shown by SCOPED_TRACE when a row fails.
        const char* pszCas;
        int n;
        bool bAllerRetour, bBoucle, bInverse;
        std::vector<int> vImages;  // the current image after each step (false ends the list with 0)
    } cas[] = {
        {"two-way loop", 4, true, true, false, {2, 3, 4, 3, 2, 1, 2, 3, 4, 3}},
        {"two-way, once", 4, true, false, false, {2, 3, 4, 3, 2, 1, 0}},
        {"reverse loop", 4, false, true, true, {3, 2, 1, 4, 3, 2, 1, 4}},
        {"forward, once", 3, false, false, false, {2, 3, 0}},
        {"reverse two-way loop", 3, true, true, true, {2, 1, 2, 3, 2, 1}},
        {"one image loops in place", 1, true, true, false, {1, 1}},
        {"one image, once", 1, false, false, false, {0}},
    };
    // Take the reverse two-way loop with 3 images: it starts at 3, goes down through 2 and 1,
    // turns and comes up through 2 and 3. The loop then resets to 3 and moves on at once, so 2
    // follows and 3 is not repeated.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CAnimParamBase cl;
        CAnimParamBasePNT clPNT;
        cl.SetAllerRetour(c.bAllerRetour);
        cl.SetBoucle(c.bBoucle);
        // Parameter 1 is the reverse flag.
        cl.SetParam(1, CAny(Entier(c.bInverse)));
        clPNT.vSetAllerRetour(c.bAllerRetour);
        clPNT.vSetBoucle(c.bBoucle);
        clPNT.vSetParam(1, Entier(c.bInverse));
        // The flags come before the image count because InitNbImage resets the position with the
        // current reverse flag. Set afterwards, the flag would leave a reversed animation starting
        // at image 1.
        cl.InitNbImage(c.n);
        clPNT.vInitNbImage(c.n);
        // The start: the last image when reversed.
        EXPECT_EQ(cl.nGetImageCourante(), c.bInverse ? c.n : 1);
        std::vector<int> v, vPNT;
        // Makes as many steps as the row has expected entries, so a looping row ends too.
        for (size_t i = 0; i < c.vImages.size(); ++i) {
            // Image numbers start at 1 here, which leaves 0 free to mark a step that answered
            // false.
            v.push_back(cl.bImageSuivante() ? cl.nGetImageCourante() : 0);
            vPNT.push_back(clPNT.bImageSuivante() ? clPNT.vnGetImageCourante() : 0);
        }
        EXPECT_EQ(v, c.vImages);
        EXPECT_EQ(vPNT, c.vImages);
    }
}

// Two-way without loop over 3 images, so the end image is met once in the middle of the animation
// and the start image closes it.
TEST(AnimParam, FinishedOnlyAtTheEndOfTheLastTrip) {
    CAnimParamBase cl;
    cl.SetBoucle(0);
    cl.SetAllerRetour(1);
    cl.InitNbImage(3);
    std::vector<bool> v;
    for (int i = 0; i < 4; ++i) {
        // Asked before each step, so the first answer concerns the starting image. Four steps give
        // five answers together with the one after the loop.
        v.push_back(cl.bAnimationTermine());
        cl.bImageSuivante();
    }
    v.push_back(cl.bAnimationTermine());
    // 1, 2, 3 (end of the way out: not finished), 2, 1 returning: finished.
    EXPECT_EQ(v, (std::vector<bool>{false, false, false, false, true}));
    // The return flag stays set after the last image; a reset is what clears it.
    EXPECT_TRUE(cl.bGetRetourEnCours());
    // Turning the loop on changes the answer without any step, since there is now something left
    // to show from the same position.
    cl.SetBoucle(1);
    EXPECT_FALSE(cl.bAnimationTermine());
}

// The base has 4 parameters and each concrete kind adds 2 named ones, so the own parameters carry
// the numbers 4 and 5.
TEST(AnimParam, ParametersByIndexAndByName) {
    CAnimParamBase clBase;
    CAnimParamScrolling clDef;
    CAnimParamAnimationMultiImage clMulti;
    CAnimParamScrollingPNT clDefPNT;
    CAnimParamAnimationMultiImagePNT clMultiPNT;
    EXPECT_EQ(clBase.nGetNbParam(), 4);
    EXPECT_EQ(clDef.nGetNbParam(), 6);
    EXPECT_EQ(clMulti.nGetNbParam(), 6);
    EXPECT_EQ(clDefPNT.vnGetNbParam(), 6);
    EXPECT_EQ(clMultiPNT.vnGetNbParam(), 6);
    // The parent's count is the offset of the own parameters; the base has no parent and answers
    // 0.
    EXPECT_EQ(clDef.nNbParamParent(0), 4);
    EXPECT_EQ(clBase.nNbParamParent(0), 0);

    struct {
        // Names are tried in both languages and in mixed case. A trailing space or an empty name
        // must not match, and a name of one kind must give -1 on the others.
        const wchar_t* pszNom;
        int nBase, nDefilement, nMulti;
    } noms[] = {
        {L"loop", 0, 0, 0},          {L"BOUCLE", 0, 0, 0},       {L"reverse", 1, 1, 1},
        {L"Two-Ways", 2, 2, 2},      {L"allerretour", 2, 2, 2},  {L"DURÉE", 3, 3, 3},
        {L"duration", 3, 3, 3},      {L"direction", -1, 4, -1},  {L"Sens", -1, 4, -1},
        {L"numberofsteps", -1, 5, -1}, {L"NombreImageY", -1, -1, 5}, {L"numberofimagesx", -1, -1, 4},
        {L"Durée ", -1, -1, -1},     {L"", -1, -1, -1},
    };
    for (const auto& c : noms) {
        // A failure shows the length of the name, not its text.
        SCOPED_TRACE(testing::Message() << std::wstring(c.pszNom).size());
        EXPECT_EQ(clBase.nGetAssociatedParam(c.pszNom), c.nBase);
        EXPECT_EQ(clDef.nGetAssociatedParam(c.pszNom), c.nDefilement);
        EXPECT_EQ(clMulti.nGetAssociatedParam(c.pszNom), c.nMulti);
        EXPECT_EQ(clDefPNT.vnGetAssociatedParam(c.pszNom), c.nDefilement);
        EXPECT_EQ(clMultiPNT.vnGetAssociatedParam(c.pszNom), c.nMulti);
    }
    // A null name is answered like an unknown one.
    EXPECT_EQ(clBase.nGetAssociatedParam(nullptr), -1);

    // Display texts from the module's messages, in French or in English.
    auto bUnDe = [](const wchar_t* psz, const wchar_t* pszFR, const wchar_t* pszUK) {
        // The null test comes first because building a std::wstring from a null pointer is
        // undefined.
        return psz && (std::wstring(psz) == pszFR || std::wstring(psz) == pszUK);
    };
    // Either language is accepted, as the test does not choose one.
    EXPECT_TRUE(bUnDe(clBase.pszNomParam(0), L"Boucle", L"Loop"));
    EXPECT_TRUE(bUnDe(clDef.pszNomParam(4), L"Sens", L"Direction"));
    EXPECT_TRUE(bUnDe(clDefPNT.vpszNomParam(5), L"Nombre d'étapes", L"Number of steps"));
    EXPECT_TRUE(bUnDe(clMulti.pszNomParam(3), L"Durée", L"Duration"));
    EXPECT_TRUE(bUnDe(clMultiPNT.vpszNomTypeAnimation(2), L"Clignotement", L"Blinking"));
    // The two numbers just outside the valid range 0 to 5. The text is null and the value is an
    // empty CAny, whose type code is 0.
    for (int i : {-1, 6}) {
        EXPECT_EQ(clDef.pszNomParam(i), nullptr);
        EXPECT_EQ(clMultiPNT.vpszNomParam(i), nullptr);
        EXPECT_EQ(clDef.clGetParam(i).nGetTypeCode(), 0);
        EXPECT_EQ(clMultiPNT.vclGetParam(i).nGetTypeCode(), 0);
    }
    // Row 4 of the base map is its terminator, which must not pass for a parameter.
    EXPECT_EQ(clBase.pszNomParam(4), nullptr);
    // The type table has rows 0 to 2, so 3 is the first number past its end.
    EXPECT_EQ(clBase.pszNomTypeAnimation(3), nullptr);
    EXPECT_EQ(clBase.nGetNbTypeAnimation(), 3);

    // Types by name, and the concrete kinds' rows.
    EXPECT_EQ(CAnimParam::eGetTypeFromName(L"scrolling"), 2);
    EXPECT_EQ(CAnimParamPNT::eGetTypeFromName(L"image à animer"), 1);
    EXPECT_EQ(CAnimParam::eGetTypeFromName(L"Blinking"), 3);
    EXPECT_EQ(CAnimParam::eGetTypeFromName(L"Fondu"), 0);
    // These answer the row of the type table, one less than the code found by name: the
    // multi-image kind is row 0 and code 1, scrolling row 1 and code 2.
    EXPECT_EQ(clMulti.nGetTypeAnimation(), 0);
    EXPECT_EQ(clDefPNT.vnGetTypeAnimation(), 1);

    // Values read back with their types: booleans, unsigned direction, signed counts.
    clDef.SetParam(4, Entier(1 | 2));
    // The step count goes through InitNbImage, which is why the image count checked further down
    // is 5.
    clDef.SetParam(5, Entier(5));
    EXPECT_EQ(clDef.clGetParam(0).nGetTypeCode(), ANYTYPE_KLBOOL);
    // The duration is held unsigned but handed out as a signed integer, unlike the direction bits,
    // which stay unsigned.
    EXPECT_EQ(clDef.clGetParam(3).nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(nDe(clDef.clGetParam(3)), 300);
    EXPECT_EQ(clDef.clGetParam(4).nGetTypeCode(), ANYTYPE_KLUI4);
    EXPECT_EQ(nDe(clDef.clGetParam(4)), 3);
    EXPECT_EQ(nDe(clDef.clGetParam(5)), 5);
    EXPECT_EQ(clDef.nNbImage(), 5);  // the steps are the images
    // The image count goes to 3 x 1 = 3 and then, with the next call, to 3 x 2 = 6.
    clMultiPNT.vSetParam(4, Entier(3));
    clMultiPNT.vSetParam(5, Entier(2));
    EXPECT_EQ(clMultiPNT.vnNbImage(), 6);
    EXPECT_EQ(nDe(clMultiPNT.vclGetParam(5)), 2);
}

TEST(AnimParam, ValuesOfTheWrongType) {
    // "Boucle" takes no text in either family; "Durée" takes the text 500
    // only in the painter family, which converts it.
    CAnimParamScrolling cl;
    CAnimParamScrollingPNT clPNT;
    // The loop is switched on first, so a text 0 wrongly taken as a number would be noticed.
    cl.SetBoucle(1);
    clPNT.vSetBoucle(1);
    cl.SetParam(cl.nGetAssociatedParam(L"Boucle"), Texte(L"0"));
    clPNT.vSetParam(clPNT.vnGetAssociatedParam(L"Boucle"), Texte(L"0"));
    EXPECT_TRUE(cl.bGetBoucle());
    EXPECT_TRUE(clPNT.vbGetBoucle());
    // Same parameter and same text in both families; the difference lies in whether SetParamBase
    // is asked to convert the duration.
    cl.SetParam(3, Texte(L"500"));
    clPNT.vSetParam(3, Texte(L"500"));
    EXPECT_EQ(cl.dwGetDureeImage(), 300u);
    EXPECT_EQ(clPNT.dwGetDureeImage(), 500u);
    // A failed conversion keeps the 500 set before and does not fall back to the default of 300.
    clPNT.vSetParam(3, Texte(L"pas un nombre"));
    EXPECT_EQ(clPNT.dwGetDureeImage(), 500u);
    // Direction and steps take integers only.
    cl.SetParam(4, Texte(L"2"));
    // 1 is the default direction, so the refused text changed nothing.
    EXPECT_EQ(cl.dwGetSens(), 1u);
}

// Follows the two places a duration lives in: the general one and the copy in each table entry.
// Once a table exists, the current entry is the one that counts.
TEST(AnimParam, DurationsOfTheTable) {
    CAnimParamBase cl;
    // Three images make a table whose entries copy the default duration of 300.
    cl.InitNbImage(3);
    EXPECT_EQ(cl.clGetEtat().nNbEntrees(), 3);
    // The general duration alone: the entries keep theirs.
    cl.SetDureeImage(50);
    // The answer comes from the entry of image 1, which was built before the change to 50.
    EXPECT_EQ(cl.dwGetDureeImage(), 300u);
    // Through the parameter: the table is rebuilt with the new duration.
    cl.SetParam(3, Entier(120));
    EXPECT_EQ(cl.dwGetDureeImage(), 120u);
    _STAnimParamImage st;
    st.dwDuree = 900;
    cl.SetAnimParam(2, st);
    cl.SetAnimParam(4, st);  // outside the table: nothing
    // Moves from image 1, still at 120, to image 2, whose entry was given 900.
    cl.bImageSuivante();
    EXPECT_EQ(cl.dwGetDureeImage(), 900u);
    // Replaces the 900 of image 2 as well as the general duration, which the single-image case
    // below then reads.
    cl.ForceDureeAnim(70);
    EXPECT_EQ(cl.dwGetDureeImage(), 70u);
    // One image: no table, the general duration.
    cl.InitNbImage(1);
    EXPECT_EQ(cl.clGetEtat().nNbEntrees(), 0);
    EXPECT_EQ(cl.dwGetDureeImage(), 70u);
}

// The duration is set before the image count, so the source's entries are built with 40; entry 3
// is then replaced whole.
TEST(AnimParam, AssignmentCopiesTheTable) {
    CAnimParamBase clSource, clCible;
    clSource.SetAllerRetour(1);
    clSource.SetParam(3, Entier(40));
    clSource.InitNbImage(3);
    _STAnimParamImage st;
    st.nGenre = 7;
    st.dwDuree = 11;
    clSource.SetAnimParam(3, st);
    clCible = clSource;
    EXPECT_EQ(clCible.nNbImage(), 3);
    ASSERT_NE(clCible.clGetEtat().pstGetImage(3), nullptr);
    // The kind is checked along with the duration because each entry must be copied whole, not
    // merely rebuilt with a duration.
    EXPECT_EQ(clCible.clGetEtat().pstGetImage(3)->nGenre, 7);
    EXPECT_EQ(clCible.clGetEtat().pstGetImage(1)->dwDuree, 40u);
    EXPECT_TRUE(clCible.bGetAllerRetour());
    // A source without a table gives an image count of 0.
    CAnimParamBasePNT clVide, clCiblePNT;
    // The target gets four images first, so the 0 below can come only from the assignment.
    clCiblePNT.vInitNbImage(4);
    clCiblePNT = clVide;
    EXPECT_EQ(clCiblePNT.vnNbImage(), 0);
}

// ---- Records

TEST(AnimParam, RecordsByHand) {
    // The fields get values that differ from the defaults and mostly from each other, so two
    // swapped words would show.
    CAnimParamScrolling cl;
    cl.SetAllerRetour(1);
    cl.SetBoucle(0);
    cl.SetParam(1, Entier(1));
    cl.SetParam(3, Entier(250));
    cl.SetParam(4, Entier(8));
    cl.SetParam(5, Entier(6));
    CKVBuffer b;
    cl.Serialize(b);
    // The words are outer version 0 and size 36, base version 0 and size 20, two-way 1, loop 0,
    // reverse 1, duration 250, direction 8, steps 6. The outer size is 4 for its own word, 24 for
    // the base block and 8 for the last two fields.
    const std::vector<uint8_t> vAttendu = Mots({0, 36, 0, 20, 1, 0, 1, 250, 8, 6});
    EXPECT_EQ(Octets(b), vAttendu);
    // The painter family writes the same bytes; the multi-image kind its counts.
    CAnimParamScrollingPNT clPNT;
    clPNT.vSetAllerRetour(1);
    clPNT.vSetBoucle(0);
    clPNT.vSetParam(1, Entier(1));
    clPNT.vSetParam(3, Entier(250));
    clPNT.vSetParam(4, Entier(8));
    clPNT.vSetParam(5, Entier(6));
    CKVBuffer bPNT;
    clPNT.vSerialiseBuffer(bPNT);
    EXPECT_EQ(Octets(bPNT), vAttendu);
    CAnimParamAnimationMultiImage clMulti;
    clMulti.SetParam(4, Entier(3));
    clMulti.SetParam(5, Entier(2));
    CKVBuffer bMulti;
    clMulti.Serialize(bMulti);
    // The flags and the duration are the defaults here: loop 1 and 300. The last two words are the
    // images across and down.
    EXPECT_EQ(Octets(bMulti), Mots({0, 36, 0, 20, 0, 1, 0, 300, 3, 2}));
    CAnimParamBase clBase;
    CKVBuffer bBase;
    // Written through the base class, so the record is the base block alone, without an outer
    // block around it.
    bBase << static_cast<const CAnimParam&>(clBase);
    EXPECT_EQ(Octets(bBase), Mots({0, 20, 0, 1, 0, 300}));

    // Read back into fresh objects of either family.
    CAnimParamScrollingPNT clLu;
    // Writing left the offset at the end, so the buffer is rewound before reading. The record was
    // written by the generic family and is read by the painter one.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    clLu.vDeserialiseBuffer(b);
    // The reader must stop exactly at the end of the record, neither short of it nor past it.
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    EXPECT_TRUE(clLu.vbGetAllerRetour());
    EXPECT_FALSE(clLu.vbGetBoucle());
    EXPECT_EQ(nDe(clLu.vclGetParam(1)), 1);
    EXPECT_EQ(clLu.dwGetDureeImage(), 250u);
    EXPECT_EQ(nDe(clLu.vclGetParam(4)), 8);
    EXPECT_EQ(nDe(clLu.vclGetParam(5)), 6);
    // Reading neither rebuilds the table nor moves the position.
    EXPECT_EQ(clLu.vnNbImage(), 1);
}

TEST(AnimParam, LaterAdditionsAreSkippedAndBadSizesRefused) {
    // Each level a word longer than this reader knows, then a marker.
    std::vector<uint8_t> v = Mots({0, 44, 0, 24, 1, 1, 0, 90, 0xAAAA, 4, 7, 0xBBBB, 0x5151});
    // The base block has size 24, one word more than the usual 20. The outer one has 44: the usual
    // 36, plus that word, plus one of its own. The last word lies outside both blocks.
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    CAnimParamAnimationMultiImage cl;
    cl.DeSerialize(b);
    // Thirteen words make 52 bytes, and the outer block ends at 4 + 44 = 48, which leaves the
    // marker unread.
    EXPECT_EQ(b.nGetOffset(), v.size() - 4);
    EXPECT_EQ(cl.dwGetDureeImage(), 90u);
    // 4 and 7 follow the unknown word of the base block, so they come out right only if that word
    // was skipped first.
    EXPECT_EQ(nDe(cl.clGetParam(4)), 4);
    EXPECT_EQ(nDe(cl.clGetParam(5)), 7);

    // Through simple buffers: a round trip, then blocks that do not fit,
    // which leave the object as it was.
    CAnimParamScrolling clSource;
    // Both values differ from the defaults, so a read that did nothing would fail the round trip.
    clSource.SetParam(4, Entier(4));
    clSource.SetParam(3, Entier(77));
    CSimpleBuffer sb;
    clSource.Serialize(&sb);
    CAnimParamScrolling clLu;
    EXPECT_TRUE(clLu.DeSerialize(&sb));
    EXPECT_EQ(clLu.dwGetSens(), 4u);
    EXPECT_EQ(clLu.dwGetDureeImage(), 77u);
    for (const std::vector<uint8_t>& vMauvais : {
             // The size word lies at offset 4, so 60 would end at 64 in a record of 40 bytes. In
             // the next record 8 would end at 12, although its fields run on to 40. The last one
             // stops after the loop flag.
             Mots({0, 60, 0, 20, 1, 1, 1, 5, 2, 2}),  // past the end
             Mots({0, 8, 0, 20, 1, 1, 1, 5, 2, 2}),   // shorter than what it holds
             Mots({0, 36, 0, 20, 1, 1}),              // cut short
         }) {
        CSimpleBuffer sbMauvais(vMauvais.data(), vMauvais.size());
        CAnimParamScrolling clIntact;
        CAnimParamScrollingPNT clIntactPNT;
        EXPECT_FALSE(clIntact.DeSerialize(&sbMauvais));
        EXPECT_FALSE(clIntactPNT.vDeSerialize(&sbMauvais));
        // The first two records hold duration 5 and direction 2, so the defaults 300 and 1 show
        // that nothing was stored before the error.
        EXPECT_EQ(clIntact.dwGetDureeImage(), 300u);
        EXPECT_EQ(clIntact.dwGetSens(), 1u);
        EXPECT_EQ(clIntactPNT.dwGetDureeImage(), 300u);
    }
}

// ---- Transforms

TEST(AnimParam, ScrollingGrowsTheDestination) {
    // Every row starts from the rectangle 20, 10, 100, 50 with five images, so W = 80, H = 40 and
    // n = 4. Direction 2 at image 2 moves the left edge to 100 - 80 x 1 / 4 = 80; direction 8 at
    // image 4 puts the bottom at 10 + 40 x 3 / 4 = 40.
    struct {
        uint32_t nSens;
        int nEtape;  // current image
        tagRECT stAttendu;
    } cas[] = {
        {1 | 2, 1, {60, 10, 60, 50}},    // zero width, centred
        {1 | 2, 5, {20, 10, 100, 50}},   // the whole rectangle
        {1 | 2, 3, {40, 10, 80, 50}},
        {1, 3, {20, 10, 60, 50}},
        {2, 2, {80, 10, 100, 50}},
        {8, 4, {20, 10, 100, 40}},
        {4, 2, {20, 40, 100, 50}},
        {4 | 8, 1, {20, 30, 100, 30}},
        {1 | 8, 5, {20, 10, 100, 50}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.nSens << " step " << c.nEtape);
        CAnimParamScrolling cl;
        CAnimParamScrollingPNT clPNT;
        cl.SetParam(4, Entier(int32_t(c.nSens)));
        // The step count also sets the image count and puts the position back on image 1, the
        // start of the loop below.
        cl.SetParam(5, Entier(5));
        clPNT.vSetParam(4, Entier(int32_t(c.nSens)));
        clPNT.vSetParam(5, Entier(5));
        // Image 1 needs no step, so the loop runs one time fewer than the image number.
        for (int i = 1; i < c.nEtape; ++i) {
            cl.bImageSuivante();
            clPNT.bImageSuivante();
        }
        // Each family gets its own rectangle because the transform changes it in place.
        tagRECT st{20, 10, 100, 50}, stPNT{20, 10, 100, 50};
        cl.TransformeDestination(&st);
        clPNT.vTransformeDestination(&stPNT);
        for (const tagRECT& r : {st, stPNT}) {
            EXPECT_EQ(r.left, c.stAttendu.left);
            EXPECT_EQ(r.top, c.stAttendu.top);
            EXPECT_EQ(r.right, c.stAttendu.right);
            EXPECT_EQ(r.bottom, c.stAttendu.bottom);
        }
    }
    // One step, or the base: the rectangle is left alone.
    CAnimParamScrolling cl;
    CAnimParamBase clBase;
    // Four images here, so the untouched rectangle is due to the base kind and not to the count
    // being below two.
    clBase.InitNbImage(4);
    tagRECT st{1, 2, 3, 4};
    cl.TransformeDestination(&st);
    clBase.TransformeDestination(&st);
    EXPECT_EQ(st.right, 3);
    // A null rectangle is accepted and ignored.
    cl.TransformeDestination(nullptr);
}

// Three across and two down make 6 images; the two states of each image widen the style's grid but
// add no images.
TEST(AnimParam, MultiImageCutsTheStrip) {
    CAnimParamAnimationMultiImage cl;
    cl.SetParam(4, Entier(3));
    cl.SetParam(5, Entier(2));
    // States have no number among the named parameters, so they are set through the local numbers
    // 2 and 3.
    cl.SetLocalParam(2, Entier(2));  // states per image
    cl.SetLocalParam(3, Entier(1));  // first state
    EXPECT_EQ(nDe(cl.clGetLocalParam(2)), 2);
    // The position starts at 1, so two steps reach image 3.
    cl.bImageSuivante();
    cl.bImageSuivante();  // image 3
    CStyleImage clStyle;
    cl.TransformeDecoupage(&clStyle);
    // 3 images across x 2 states = 6 columns, while the rows stay at 2.
    EXPECT_EQ(clStyle.nGetNbEtatX(), 6);
    EXPECT_EQ(clStyle.nGetNbEtatY(), 2);
    // first state + (3 - 1) x 2 + 1 = 6, counted from 1 (5 from 0).
    EXPECT_EQ(clStyle.nGetCurrentImage(), 5);
    // The states are not in the map.
    EXPECT_EQ(cl.nGetNbParam(), 6);
}

// ---- The animated-GIF test on fake painter images

struct CInfoAnimFactice final : IInfoAnimationPNT {
    // The count starts at 1 for the test itself. Any other value after a call tells that a
    // reference was kept or released twice.
    int bAnime = 1, nImages = 12, nRef = 1;
    int bEstAnime() override { return bAnime; }
    int nGetNbImages() override { return nImages; }
    // Counts down without deleting, since the object is a local variable of the test.
    uint32_t Release() override { return uint32_t(--nRef); }
};
struct CImageNatFactice final : IImage {
    CInfoAnimFactice* pInfo = nullptr;
    uint32_t Release() override { return 0; }
    void GetTaille(int* pw, int* ph) override { *pw = *ph = 1; }
    IImage* piCopie() override { return nullptr; }
    IInfoAnimationPNT* piGetInfoAnimation() override {
        // Each request hands out a new reference that the caller has to release; a null pInfo
        // stands for an image without a description.
        if (pInfo) ++pInfo->nRef;
        return pInfo;
    }
};
// Starts without a native image, the first case that the test goes through.
struct CImagePNTFactice final : kvabitest::CImagePNTNeutre {
    IImage* piNatif = nullptr;
    IImage* piGetIImage() override { return piNatif; }
    const wchar_t* pszGetFormat() override { return L"GIF"; }
};

TEST(AnimParam, AnimatedGifMakesAnAnimationPossible) {
    CInfoAnimFactice info;
    CImageNatFactice natif;
    CImagePNTFactice image;
    CAnimParamBasePNT cl;
    // No frame count is negative here, so -1 shows whether the function wrote to the variable.
    int nImages = -1;
    // No native image, then no description: not animated.
    EXPECT_FALSE(_bEstGifAnimee(&image, &nImages));
    // The object has one image, so with no animated description there is nothing to animate.
    EXPECT_FALSE(cl.vbAnimationPossible(&image));
    image.piNatif = &natif;
    EXPECT_FALSE(_bEstGifAnimee(&image, &nImages));
    // Animated: the frame count, and the description given back.
    natif.pInfo = &info;
    EXPECT_TRUE(_bEstGifAnimee(&image, &nImages));
    EXPECT_EQ(nImages, 12);
    // An animated GIF is enough on its own, although the object's own image count is still 1.
    EXPECT_TRUE(cl.vbAnimationPossible(&image));
    // Two calls have asked for the description by now, and both have given it back.
    EXPECT_EQ(info.nRef, 1);
    // A still image: no frame count written; more than one image suffices.
    info.bAnime = 0;
    // Put back to -1 because the animated case left 12 in it.
    nImages = -1;
    EXPECT_FALSE(_bEstGifAnimee(&image, &nImages));
    EXPECT_EQ(nImages, -1);
    EXPECT_FALSE(cl.vbAnimationPossible(&image));
    // From here the object's own count makes the animation possible, and the image remains a still
    // one.
    cl.vInitNbImage(2);
    EXPECT_TRUE(cl.vbAnimationPossible(&image));
    EXPECT_EQ(info.nRef, 1);
}

// ---- Slots by raw index

TEST(AnimParam, SlotsByRawIndex) {
    // Calls functions by their position in the virtual table, so moving, adding or removing a slot
    // breaks this test even when every call by name still works.
    CAnimParamScrolling cl;
    cl.InitNbImage(3);
    IAnimParam* pi = &cl;
    // The first word of the object points to its table of function addresses. Each entry is called
    // with the object as explicit first argument, which relies on the platform's calling
    // convention.
    void** v = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<CAnimParam* (*)(IAnimParam*)>(v[3])(pi), &cl);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParam*)>(v[4])(pi), 6);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParam*, const wchar_t*)>(v[14])(pi, L"direction"), 4);
    EXPECT_TRUE(reinterpret_cast<bool (*)(IAnimParam*)>(v[15])(pi));
    // InitNbImage(3) above has put the position on image 1.
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParam*)>(v[12])(pi), 1);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParam*)>(v[25])(pi), 1);
    EXPECT_FALSE(reinterpret_cast<bool (*)(IAnimParam*)>(v[32])(pi));
    // Sets a flag through its slot and reads it back by name, which ties the slot to the right
    // field.
    reinterpret_cast<void (*)(IAnimParam*, int)>(v[36])(pi, 1);
    EXPECT_TRUE(cl.bGetRetourEnCours());
    // The object's own slots after the two destructors and the reserved ones.
    EXPECT_FALSE(reinterpret_cast<bool (*)(CAnimParam*, HWND, IImage*)>(v[46])(&cl, nullptr, nullptr));
    EXPECT_EQ(reinterpret_cast<int (*)(CAnimParam*)>(v[49])(&cl), 2);
    EXPECT_EQ(reinterpret_cast<int (*)(CAnimParam*)>(v[54])(&cl), 6);
    // 4 is the number of base parameters that come before the scrolling ones.
    EXPECT_EQ(reinterpret_cast<int (*)(CAnimParam*, int)>(v[55])(&cl, 0), 4);

    CAnimParamAnimationMultiImagePNT clPNT;
    // The painter interface has its own layout, so its indexes are not those used above.
    IAnimParamPNT* piPNT = &clPNT;
    void** u = *reinterpret_cast<void***>(piPNT);
    // The two calls balance: the count goes to 2 and back to 1. It must not reach 0, as that would
    // delete an object living on the stack.
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParamPNT*)>(u[0])(piPNT), 2);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParamPNT*)>(u[1])(piPNT), 1);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParamPNT*)>(u[4])(piPNT), 6);
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParamPNT*)>(u[12])(piPNT), 0);
    EXPECT_FALSE(reinterpret_cast<bool (*)(IAnimParamPNT*, IImagePNT*)>(u[15])(piPNT, nullptr));
    EXPECT_EQ(reinterpret_cast<int (*)(IAnimParamPNT*)>(u[20])(piPNT), 1);
    EXPECT_TRUE(reinterpret_cast<bool (*)(IAnimParamPNT*)>(u[28])(piPNT));
    EXPECT_TRUE(reinterpret_cast<bool (*)(IAnimParamPNT*, unsigned long, IImagePNT*, IStyleImage*, unsigned)>(u[35])(
        piPNT, 0, nullptr, nullptr, 0));
    // The cast names a 64-bit result, so the whole value is compared, not just its lower half.
    EXPECT_EQ(reinterpret_cast<int64_t (*)(IAnimParamPNT*)>(u[36])(piPNT), 0);
    EXPECT_FALSE(reinterpret_cast<bool (*)(IAnimParamPNT*, QWidget*, IImagePNT*, IStyleImage*)>(u[39])(
        piPNT, nullptr, nullptr, nullptr));
    // From here the slots are called through the class itself and not through its interface.
    EXPECT_EQ(reinterpret_cast<int (*)(CAnimParamPNT*)>(u[41])(&clPNT), 2);
    EXPECT_EQ(reinterpret_cast<int (*)(CAnimParamPNT*)>(u[47])(&clPNT), 6);
    EXPECT_EQ(reinterpret_cast<int (*)(CAnimParamPNT*, int)>(u[48])(&clPNT, 0), 4);
}

}  // namespace essai_animparam
