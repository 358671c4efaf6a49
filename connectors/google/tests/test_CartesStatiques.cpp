// The static map objects: the text forms of points, markers, paths and map
// parameters, the checks of sizes, colours and formats, the path's limit of
// 100 points, the collections of points and markers, the visible zone, and
// the copy rules (points and markers shared, not copied).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GoogleChemin.h"
#include "connectors/google/GoogleMarqueur.h"
#include "connectors/google/GoogleParametre.h"
#include "connectors/google/GooglePoint.h"
#include "connectors/testing/ServicesEssaiGGL.h"

namespace {

// Only the addresses of these bytes count: four distinct, non-null pointers. No real type
// description stands behind them, so nothing may be called through them.
char gcPoint, gcMarqueur, gcChemin, gcParametre;

// The type pointers are statics shared by the whole process. Each test sets them before creating
// its objects and clears them at the end, so no test inherits the pointers of the one before.
class CartesStatiques : public ::testing::Test {
protected:
    void SetUp() override {
        CGooglePoint::ms_piType = reinterpret_cast<ITypeDescription*>(&gcPoint);
        CGoogleMarqueur::ms_piType = reinterpret_cast<ITypeDescription*>(&gcMarqueur);
        CGoogleChemin::ms_piType = reinterpret_cast<ITypeDescription*>(&gcChemin);
        CGoogleParametre::ms_piType = reinterpret_cast<ITypeDescription*>(&gcParametre);
    }
    void TearDown() override {
        CGooglePoint::ms_piType = nullptr;
        CGoogleMarqueur::ms_piType = nullptr;
        CGoogleChemin::ms_piType = nullptr;
        CGoogleParametre::ms_piType = nullptr;
    }
    // The marker comes with one reference, which the caller must release. Size and colour go
    // through the checking setters, so a wrong test value fails here; the letter is written
    // straight into the member, which lets a case use '#' or 0.
    static CGoogleMarqueur* Marqueur(double dLat, double dLong, const wchar_t* pszTaille, int nCouleur, char cLettre) {
        CGoogleMarqueur* p = CGoogleMarqueur::s_pclCreeObjet(nullptr, nullptr);
        p->m_dLatitude = dLat;
        p->m_dLongitude = dLong;
        _CXErrorModule60 e;
        p->SetTaille(pszTaille, &e);
        p->SetCouleur(nullptr, &e, nCouleur);
        EXPECT_FALSE(e.bEstErreur());
        p->m_cLettre = cLettre;
        return p;
    }
    // Adds a point through the path's collection; the collection's answer.
    static int AjoutePoint(CGoogleChemin& cl, double dLat, double dLong, CXError* pclErreur) {
        // The new point starts with the local reference. After the release the path is its only
        // holder if the add was accepted; if it was refused, the point is destroyed here.
        CGooglePoint* p = new CGooglePoint(dLat, dLong);
        int n = -1;
        const int e = cl.veAjouteElementCollection(p->pGetIObjetBase(), n, nullptr, pclErreur);
        p->vRelease();
        return e;
    }
};

TEST_F(CartesStatiques, PathTexts) {
    CGoogleChemin* p = CGoogleChemin::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_STREQ(p->pszTexte(), L"color:0xFF00007F|weight:5");
    // The text writes red, green, blue and then opacity, the reverse of the number's byte order:
    // 0xFF0000 becomes 0000FF, followed by FF for an opacity of 100.
    p->m_nCouleur = 16711680;  // blue as 0x00BBGGRR
    p->m_nOpacite = 100;
    p->m_nEpaisseur = 3;
    _CXErrorModule60 e;
    EXPECT_EQ(AjoutePoint(*p, 1, 2, &e), 0);
    EXPECT_EQ(AjoutePoint(*p, 3, 4, &e), 0);
    EXPECT_STREQ(p->pszTexte(), L"color:0x0000FFFF|weight:3|1.000000,2.000000|3.000000,4.000000");
    // Opacities: above 100 renders FF and is brought back to 100; 0 renders 00.
    struct {
        int nOpacite;
        const wchar_t* pszAlpha;
        int nApres;
    } const cas[] = {{150, L"FF", 100}, {0, L"00", 0}, {50, L"7F", 50}, {99, L"FC", 99}};
    p->veSupprimeToutElementCollection(nullptr, nullptr);
    for (const auto& c : cas) {
        p->m_nOpacite = c.nOpacite;
        const std::wstring s = p->pszTexte();
        // "color:0x" takes 8 characters and the colour 6, so the opacity starts at index 14. It is
        // the percentage of 255 with the fraction cut: 50 gives 127.5, so 7F, and 99 gives 252.45,
        // so FC.
        EXPECT_EQ(s.substr(14, 2), c.pszAlpha) << c.nOpacite;
        // Making the text can change the object: after 150 has been rendered, the member itself
        // holds 100.
        EXPECT_EQ(p->m_nOpacite, c.nApres);
    }
    p->vRelease();
}

TEST_F(CartesStatiques, PathHoldsAtMostOneHundredPoints) {
    CGoogleChemin* p = CGoogleChemin::s_pclCreeObjet(nullptr, nullptr);
    _CXErrorModule60 e;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(AjoutePoint(*p, i, i, &e), 0);
    EXPECT_FALSE(e.bEstErreur());
    EXPECT_EQ(AjoutePoint(*p, 1, 1, &e), KV_E_ECHEC);
    EXPECT_EQ(e.nGetUserErrorCode(), 600014u);
    CGooglePoint* pclPoint = new CGooglePoint(5, 5);
    // A second error object is needed because the first already holds 600014 from the refused add.
    // Position 0 is valid, so only the limit can refuse this insertion.
    _CXErrorModule60 e2;
    EXPECT_EQ(p->veInsereElementCollection(0, pclPoint->pGetIObjetBase(), nullptr, &e2), KV_E_ECHEC);
    EXPECT_EQ(e2.nGetUserErrorCode(), 600014u);
    // A refused insertion keeps no reference: the count is still the one from new, and the release
    // below destroys the point.
    EXPECT_EQ(pclPoint->nGetRefCount(), 1);
    pclPoint->vRelease();
    EXPECT_EQ(p->nGetNbPoints(), 100);
    p->vRelease();
}

TEST_F(CartesStatiques, PathCollectionOperations) {
    CGoogleChemin* p = CGoogleChemin::s_pclCreeObjet(nullptr, nullptr);
    _CXErrorModule60 e;
    for (int i = 1; i <= 4; ++i) AjoutePoint(*p, i, 0, &e);
    // Writes the order of the points as one digit per latitude, so it works only for whole
    // latitudes from 0 to 9.
    auto ordre = [p] {
        std::string s;
        for (int i = 0; i < p->nGetNbPoints(); ++i) s += static_cast<char>('0' + static_cast<int>(p->pclGetPoint(i)->m_dLatitude));
        return s;
    };
    // Exchanging a position with itself succeeds and changes nothing.
    EXPECT_EQ(p->veEchangeElementCollection(1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(ordre(), "1234");
    EXPECT_EQ(p->veEchangeElementCollection(0, 3, nullptr, nullptr), 0);
    EXPECT_EQ(ordre(), "4231");
    // The target is the position the point has after the move: 4 leaves 4231, giving 231, and goes
    // back in at index 2, giving 2341.
    EXPECT_EQ(p->veDeplaceElementCollection(0, 2, nullptr, nullptr), 0);
    EXPECT_EQ(ordre(), "2341");
    EXPECT_EQ(p->veSupprimeElementCollection(1, nullptr, nullptr), 0);
    EXPECT_EQ(ordre(), "241");
    // Positions outside and objects of another type are refused.
    EXPECT_EQ(p->veSupprimeElementCollection(3, nullptr, nullptr), KV_E_ECHEC);
    // Three points are left, so the valid positions are 0 to 2. A negative position fails even
    // when the other one is valid.
    EXPECT_EQ(p->veEchangeElementCollection(-1, 0, nullptr, nullptr), KV_E_ECHEC);
    // One past the end is no valid target for a move either.
    EXPECT_EQ(p->veDeplaceElementCollection(0, 3, nullptr, nullptr), KV_E_ECHEC);
    EXPECT_EQ(p->vpiGetElementCollection(3, nullptr, nullptr), nullptr);
    CGoogleMarqueur* pclAutre = CGoogleMarqueur::s_pclCreeObjet(nullptr, nullptr);
    int n = 0;
    // The two refusals differ: an object of another type gives KV_E_ECHEC, a null pointer
    // KV_E_NON_OFFERT.
    EXPECT_EQ(p->veAjouteElementCollection(pclAutre->pGetIObjetBase(), n, nullptr, &e), KV_E_ECHEC);
    EXPECT_EQ(p->veAjouteElementCollection(nullptr, n, nullptr, &e), KV_E_NON_OFFERT);
    pclAutre->vRelease();
    EXPECT_EQ(ordre(), "241");
    // An element handed out carries a reference for the caller.
    IObjetBase* pi = p->vpiGetElementCollection(0, nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    // One reference belongs to the path and one to the caller. pclGetPoint adds none, so its
    // result must not be released.
    EXPECT_EQ(p->pclGetPoint(0)->nGetRefCount(), 2);
    pi->vRelease();
    p->vRelease();
}

TEST_F(CartesStatiques, MarkerStyles) {
    // The label is put in capitals and a digit is accepted, while '#' and 0 give no label. The
    // size "small" drops the label even with a valid letter. Colour numbers become names: 4243711
    // is 0x40C0FF, so red FF, green C0, blue 40, written as orange.
    struct {
        const wchar_t* pszTaille;
        int nCouleur;
        char cLettre;
        const wchar_t* pszStyle;
    } const cas[] = {
        {L"mid", 255, 'b', L"size:mid|color:red|label:B"},
        {L"small", 255, 'b', L"size:small|color:red"},
        {L"", 16711680, '7', L"size:|color:blue|label:7"},
        {L"mid", 0, '#', L"size:mid|color:black"},
        {L"tiny", 4243711, 0, L"size:tiny|color:orange"},
    };
    for (const auto& c : cas) {
        CGoogleMarqueur* p = Marqueur(1, 2, c.pszTaille, c.nCouleur, c.cLettre);
        EXPECT_STREQ(p->pszGetStyle(), c.pszStyle);
        EXPECT_STREQ(p->pszGetCoordonnees(), L"1.000000,2.000000");
        p->vRelease();
    }
    // A colour never written: the number 255 and no name.
    CGoogleMarqueur* p = CGoogleMarqueur::s_pclCreeObjet(nullptr, nullptr);
    // The name is filled in by SetCouleur, not by creation, so the default number 255 does not
    // make the text say red.
    EXPECT_EQ(p->m_nCouleur, 255);
    EXPECT_STREQ(p->pszGetStyle(), L"size:|color:");
    p->vRelease();
}

TEST_F(CartesStatiques, MarkerChecksKeepThePreviousValue) {
    CGoogleMarqueur* p = Marqueur(0, 0, L"mid", 65280, 'A');
    _CXErrorModule60 e;
    // 123 matches no known colour. Number and name must both stay as they were, or the text would
    // name another colour than the number.
    p->SetCouleur(nullptr, &e, 123);
    EXPECT_EQ(e.nGetUserErrorCode(), 600015u);
    EXPECT_EQ(p->m_nCouleur, 65280);
    EXPECT_EQ(p->m_sNomCouleur, L"green");
    // The comparison is exact, so capitals and a leading space are refused. Each pass has its own
    // error object, so the code read comes from that call.
    for (const wchar_t* psz : {L"huge", L"Small", L"MID", L" mid"}) {
        _CXErrorModule60 e2;
        p->SetTaille(psz, &e2);
        EXPECT_EQ(e2.nGetUserErrorCode(), 600016u);
        EXPECT_EQ(p->m_sTaille, L"mid");
    }
    _CXErrorModule60 e3;
    // The empty size is accepted, which makes it the way back to the state of a new marker.
    p->SetTaille(L"", &e3);
    EXPECT_FALSE(e3.bEstErreur());
    EXPECT_EQ(p->m_sTaille, L"");
    p->vRelease();
}

TEST_F(CartesStatiques, MarkersOfEqualStyleShareAGroup) {
    CGoogleParametre* p = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    CGestionMarqueurs* m = p->pclGetMarqueurs();
    CGoogleMarqueur* a = Marqueur(1, 2, L"mid", 255, 'A');
    CGoogleMarqueur* b = Marqueur(5, 6, L"tiny", 16711680, 0);
    CGoogleMarqueur* c = Marqueur(3, 4, L"mid", 255, 'a');  // the label is written in capitals
    int n = -1;
    for (CGoogleMarqueur* x : {a, b, c}) EXPECT_EQ(m->veAjouteElementCollection(x->pGetIObjetBase(), n, nullptr, nullptr), 0);
    // The add writes the position taken into n, so after the third marker it is 2.
    EXPECT_EQ(n, 2);
    // Groups follow the first marker of each style, and markers keep their order inside a group.
    // The third marker therefore joins the first one's group, ahead of the second marker's.
    EXPECT_STREQ(m->pszTexte(), L"markers=size:mid|color:red|label:A|1.000000,2.000000|3.000000,4.000000"
                                L"&markers=size:tiny|color:blue|5.000000,6.000000");
    EXPECT_STREQ(p->pszTexte(), m->pszTexte());
    EXPECT_EQ(a->nGetRefCount(), 2);
    EXPECT_EQ(m->veSupprimeElementCollection(0, nullptr, nullptr), 0);
    EXPECT_EQ(a->nGetRefCount(), 1);
    // The groups are worked out from the markers that remain: with the first one gone, the tiny
    // marker now comes first and its group leads.
    EXPECT_STREQ(m->pszTexte(), L"markers=size:tiny|color:blue|5.000000,6.000000"
                                L"&markers=size:mid|color:red|label:A|3.000000,4.000000");
    // These are the test's own references. The first marker is destroyed here, as the collection
    // has already let it go; the other two live until the parameter object is released.
    for (CGoogleMarqueur* x : {a, b, c}) x->vRelease();
    p->vRelease();
}

TEST_F(CartesStatiques, ParameterTexts) {
    CGoogleParametre* p = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_STREQ(p->pszTexte(), L"");
    _CXErrorModule60 e;
    p->SetFormat(L"png8", &e);
    p->m_bMobile = 1;
    p->m_nEchelle = 2;
    EXPECT_STREQ(p->pszTexte(), L"format=png8&mobile=true&scale=2");
    // The order in the text is fixed and does not follow the order of the calls: the language is
    // set last, yet it is written between format and mobile.
    p->m_sLangue = L"fr";
    p->m_bCadre = 1;  // the frame takes no part in the text
    // A path without points adds nothing to the parameters, although its own text already holds a
    // colour and a weight. The first point makes the whole path part appear.
    AjoutePoint(*p->pclGetChemin(), 1.5, -2.25, &e);
    EXPECT_STREQ(p->pszTexte(), L"format=png8&language=fr&mobile=true&scale=2&path=color:0xFF00007F|weight:5|1.500000,-2.250000");
    CGoogleMarqueur* m = Marqueur(7, 8, L"small", 16777215, 0);
    int n = 0;
    p->pclGetMarqueurs()->veAjouteElementCollection(m->pGetIObjetBase(), n, nullptr, nullptr);
    EXPECT_STREQ(p->pszTexte(), L"format=png8&language=fr&mobile=true&scale=2&path=color:0xFF00007F|weight:5|"
                                L"1.500000,-2.250000&markers=size:small|color:white|7.000000,8.000000");
    m->vRelease();
    EXPECT_FALSE(e.bEstErreur());
    // Formats: the five texts exactly; anything else refused, the format kept.
    for (const wchar_t* psz : {L"gif", L"jpg", L"jpg-baseline", L"png8", L"png32"}) {
        _CXErrorModule60 e2;
        p->SetFormat(psz, &e2);
        EXPECT_FALSE(e2.bEstErreur()) << psz;
        // The last format accepted is png32, the value the refusals below expect to find kept.
        EXPECT_EQ(p->m_sFormat, psz);
    }
    // Unlike a marker's size, an empty format is refused.
    for (const wchar_t* psz : {L"PNG32", L"jpeg", L"", L"png"}) {
        _CXErrorModule60 e2;
        p->SetFormat(psz, &e2);
        EXPECT_EQ(e2.nGetUserErrorCode(), 600018u) << psz;
        EXPECT_EQ(p->m_sFormat, L"png32");
    }
    // A reset empties the path and the markers.
    p->RAZObjet(nullptr, nullptr);
    EXPECT_STREQ(p->pszTexte(), L"");
    // Scale 1 is the value after a reset and is left out of the text, which is why the text above
    // is empty.
    EXPECT_EQ(p->m_nEchelle, 1);
    p->vRelease();
}

TEST_F(CartesStatiques, VisibleZone) {
    CGoogleParametre* p = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    std::wstring s;
    CGooglePoint* z = p->pclGetZone();
    z->m_dLatitude = 0.5;
    z->m_dLongitude = 1;
    EXPECT_FALSE(p->bGetZoneVisible(10, 20, s));  // never set through the language
    z->m_nDefini = 1;
    ASSERT_TRUE(p->bGetZoneVisible(10, 20, s));
    // The zone holds the distance from the centre to each side: 10 less and plus 0.5, 20 less and
    // plus 1. The corner with the lower values is written first.
    EXPECT_EQ(s, L"9.500000,19.000000|10.500000,21.000000");
    z->m_dLongitude = 0;
    // One zero extent is enough for there to be no visible zone, even with the point marked as
    // defined.
    EXPECT_FALSE(p->bGetZoneVisible(10, 20, s));
    // Values of any size fit the texts.
    z->m_dLongitude = 1e300;
    ASSERT_TRUE(p->bGetZoneVisible(-1e300, 1e300, s));
    // Both latitudes take 309 characters each, since 0.5 is lost beside 1e300. The longitudes are
    // 0 and 2e300, the latter 308 characters, which brings the text to 937.
    EXPECT_GT(s.size(), 900u);
    CGooglePoint pt(1e308, -1e308);
    EXPECT_GT(std::wstring(pt.pszTexte()).size(), 600u);
    p->vRelease();
}

TEST_F(CartesStatiques, CopiesShareThePointsAndMarkers) {
    CGoogleParametre* a = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    CGoogleParametre* b = CGoogleParametre::s_pclCreeObjet(nullptr, nullptr);
    _CXErrorModule60 e;
    AjoutePoint(*a->pclGetChemin(), 1, 2, &e);
    CGoogleMarqueur* m = Marqueur(3, 4, L"mid", 65535, 'Z');
    int n = 0;
    a->pclGetMarqueurs()->veAjouteElementCollection(m->pGetIObjetBase(), n, nullptr, nullptr);
    a->m_bMobile = 1;
    a->pclGetZone()->m_dLatitude = 2;
    // The target starts with a point of its own. The count of 1 after the copy shows that the
    // lists are replaced, not joined.
    AjoutePoint(*b->pclGetChemin(), 9, 9, &e);
    b->vCopie(nullptr, &e, a->pGetIObjetComposante());
    EXPECT_EQ(b->m_bMobile, 1);
    EXPECT_EQ(b->pclGetZone()->m_dLatitude, 2);
    // The zone is the exception to the sharing: its values are copied into the target's own point.
    EXPECT_NE(b->pclGetZone(), a->pclGetZone());
    ASSERT_EQ(b->pclGetChemin()->nGetNbPoints(), 1);
    EXPECT_EQ(b->pclGetChemin()->pclGetPoint(0), a->pclGetChemin()->pclGetPoint(0));
    EXPECT_EQ(b->pclGetMarqueurs()->pclGetMarqueur(0), m);
    // The references are those of the test and of the two marker collections.
    EXPECT_EQ(m->nGetRefCount(), 3);
    // Changing the shared point changes both texts.
    a->pclGetChemin()->pclGetPoint(0)->m_dLatitude = 7;
    EXPECT_STREQ(a->pszTexte(), b->pszTexte());
    // Self-assignment and an object of another type change nothing.
    b->vCopie(nullptr, &e, b->pGetIObjetComposante());
    b->vCopie(nullptr, &e, m->pGetIObjetComposante());
    // A copy that emptied the target before reading the source would lose the point when both are
    // the same object.
    EXPECT_EQ(b->pclGetChemin()->nGetNbPoints(), 1);
    a->vRelease();
    EXPECT_EQ(m->nGetRefCount(), 2);
    b->vRelease();
    EXPECT_EQ(m->nGetRefCount(), 1);
    m->vRelease();
}

}  // namespace
