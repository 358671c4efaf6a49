// The Canal and Entree collections: counting, adding, inserting, deleting,
// exchanging and moving; elements of another type and positions out of
// range are refused with the collection unchanged.
#include <gtest/gtest.h>

#include <string>

#include "xml/rss/tests/FixtureRSS.h"

namespace {

class RSSCollections : public FixtureRSS {
protected:
    void SetUp() override {
        FixtureRSS::SetUp();
        // The entry collection refuses elements while CRSSEntree has no registered type, so the
        // two classes get distinct non-null addresses as made-up descriptions.
        CRSSCanal::ms_piType = reinterpret_cast<ITypeDescription*>(0x10);
        CRSSEntree::ms_piType = reinterpret_cast<ITypeDescription*>(0x20);
        m_pclCanal = CRSSCanal::s_pclCreeObjet(nullptr, nullptr);
        m_piItems = m_pclCanal->GetEntree();
        m_piModif = m_piItems->vpiGetIObjetCollectionModifiable();
    }
    void TearDown() override {
        // Releases run in the reverse order of acquisition. The type statics outlive the fixture,
        // so they go back to null for the next test.
        m_piModif->vRelease();
        m_piItems->vRelease();
        m_pclCanal->vRelease();
        CRSSCanal::ms_piType = nullptr;
        CRSSEntree::ms_piType = nullptr;
        FixtureRSS::TearDown();
    }
    // Appends items titled by the letters.
    void Ajoute(const std::wstring& sLettres) {
        for (wchar_t c : sLettres) {
            // Both references taken in this loop are dropped after the addition, so the list must
            // hold its own for the entry to survive.
            CRSSEntree* p = CRSSEntree::s_pclCreeObjet(nullptr, nullptr);
            p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(std::wstring(1, c).c_str()));
            int n = -1;
            IObjetBase* pi = p->vpiGetObjetBase();
            EXPECT_EQ(m_piModif->veAjouteElementCollection(pi, n, nullptr, nullptr), 0);
            pi->vRelease();
            p->vRelease();
        }
    }
    // The titles of the items, in order.
    std::wstring sOrdre() {
        std::wstring s;
        const int n = m_piItems->vnGetNbElementCollection(nullptr, nullptr);
        for (int i = 0; i < n; ++i) {
            // Each turn acquires two references, the base object and its composite interface, and
            // releases both. The static_cast relies on the collection admitting CRSSEntree objects
            // and no others.
            IObjetBase* pi = m_piItems->vpiGetElementCollection(i, nullptr, nullptr);
            IObjetComposante* pc = pi->vpiGetIObjetComposante();
            s += S(static_cast<CRSSEntree*>(pc->vpGetObjetC())->GetTitre());
            pc->vRelease();
            pi->vRelease();
        }
        return s;
    }

    CRSSCanal* m_pclCanal = nullptr;
    IObjetCollection* m_piItems = nullptr;
    IObjetCollectionModifiable* m_piModif = nullptr;
};

}  // namespace

TEST_F(RSSCollections, AddingCreatesTheListThatLaterCollectionsSee) {
    EXPECT_EQ(m_piItems->vnGetNbElementCollection(nullptr, nullptr), 0);
    // Deleting at 0 and moving 0 to 1 succeed without effect here, whereas PositionsAndOrder
    // expects an insertion at 0 into an empty collection to be refused.
    EXPECT_EQ(m_piModif->veSupprimeElementCollection(0, nullptr, nullptr), 0) << "no list: nothing to do";
    EXPECT_EQ(m_piModif->veDeplaceElementCollection(0, 1, nullptr, nullptr), 0);
    Ajoute(L"A");
    IObjetCollection* piAutre = m_pclCanal->GetEntree();
    EXPECT_EQ(piAutre->vnGetNbElementCollection(nullptr, nullptr), 1);
    piAutre->vRelease();
    // Added through the first collection after the second is gone: both must have worked on the
    // same list for the order to be AB.
    Ajoute(L"B");
    EXPECT_EQ(sOrdre(), L"AB");
}

TEST_F(RSSCollections, PositionsAndOrder) {
    CRSSEntree* pclX = CRSSEntree::s_pclCreeObjet(nullptr, nullptr);
    pclX->SetTitre(nullptr, nullptr, W(L"X"));
    IObjetBase* piX = pclX->vpiGetObjetBase();
    EXPECT_EQ(m_piModif->veInsereElementCollection(0, piX, nullptr, nullptr), KV_E_ECHEC) << "empty collection";
    EXPECT_EQ(m_piItems->vnGetNbElementCollection(nullptr, nullptr), 0);
    Ajoute(L"ABC");
    // Insert and delete use a alone; their rows leave b at 0.
    struct Cas {
        const char* pszOperation;
        int a, b, nResultat;
        const wchar_t* pszOrdre;
    };
    // The rows run on one collection, each starting from the order the previous one left, so they
    // cannot be reordered. Moving 0 to 2 takes A out of ABC and puts it back at index 2, giving
    // BCA; moving 2 to 0 restores ABC. With three entries, index 3 is refused for insertion too:
    // appending is the work of veAjouteElementCollection.
    const Cas cas[] = {
        {"move", 0, 2, 0, L"BCA"},        {"move", 2, 0, 0, L"ABC"},       {"move", 0, 3, KV_E_ECHEC, L"ABC"},
        {"move", -1, 0, KV_E_ECHEC, L"ABC"}, {"exchange", 0, 2, 0, L"CBA"}, {"exchange", 1, 1, 0, L"CBA"},
        {"exchange", 2, 0, 0, L"ABC"},    {"exchange", 0, 3, KV_E_ECHEC, L"ABC"}, {"insert", 3, 0, KV_E_ECHEC, L"ABC"},
        {"insert", 0, 0, 0, L"XABC"},     {"delete", 4, 0, KV_E_ECHEC, L"XABC"}, {"delete", -1, 0, KV_E_ECHEC, L"XABC"},
        {"delete", 0, 0, 0, L"ABC"},
    };
    for (const Cas& c : cas) {
        const std::string s = c.pszOperation;
        int n = 0;
        if (s == "move") n = m_piModif->veDeplaceElementCollection(c.a, c.b, nullptr, nullptr);
        if (s == "exchange") n = m_piModif->veEchangeElementCollection(c.a, c.b, nullptr, nullptr);
        if (s == "insert") n = m_piModif->veInsereElementCollection(c.a, piX, nullptr, nullptr);
        if (s == "delete") n = m_piModif->veSupprimeElementCollection(c.a, nullptr, nullptr);
        EXPECT_EQ(n, c.nResultat) << s << " " << c.a << " " << c.b;
        // The order is checked after refused operations as well, to show that they changed
        // nothing.
        EXPECT_EQ(sOrdre(), c.pszOrdre) << s << " " << c.a << " " << c.b;
    }
    EXPECT_EQ(m_piModif->veSupprimeToutElementCollection(nullptr, nullptr), 0);
    EXPECT_EQ(sOrdre(), L"");
    piX->vRelease();
    pclX->vRelease();
}

TEST_F(RSSCollections, ElementsOfAnotherTypeAreRefusedAndNothingChanges) {
    Ajoute(L"AB");
    CRSSCanal* pclAutreCanal = CRSSCanal::s_pclCreeObjet(nullptr, nullptr);
    CRSSImage* pclImage = CRSSImage::s_pclCreeObjet(nullptr, nullptr);
    // Each vpiGetObjetBase call in the list gives a reference, which the end of the loop body
    // releases.
    for (IObjetBase* pi : {pclAutreCanal->vpiGetObjetBase(), pclImage->vpiGetObjetBase()}) {
        // 7 is an arbitrary mark: finding it again after the refusal shows that the position
        // output was left alone.
        int n = 7;
        EXPECT_EQ(m_piModif->veAjouteElementCollection(pi, n, nullptr, nullptr), KV_E_ECHEC);
        EXPECT_EQ(n, 7);
        EXPECT_EQ(m_piModif->veInsereElementCollection(0, pi, nullptr, nullptr), KV_E_ECHEC);
        EXPECT_EQ(sOrdre(), L"AB");
        pi->vRelease();
    }
    int n = 0;
    EXPECT_EQ(m_piModif->veAjouteElementCollection(nullptr, n, nullptr, nullptr), KV_E_ECHEC);
    // A type not registered yet: no safe cast can tell it apart, so refused.
    CRSSEntree::ms_piType = nullptr;
    CRSSEntree* pclItem = CRSSEntree::s_pclCreeObjet(nullptr, nullptr);
    IObjetBase* pi = pclItem->vpiGetObjetBase();
    EXPECT_EQ(m_piModif->veAjouteElementCollection(pi, n, nullptr, nullptr), KV_E_ECHEC);
    EXPECT_EQ(sOrdre(), L"AB");
    pi->vRelease();
    pclItem->vRelease();
    pclImage->vRelease();
    pclAutreCanal->vRelease();
}

TEST_F(RSSCollections, AnItemInTwoChannelsIsOneObject) {
    CRSSCanal* pclAutre = CRSSCanal::s_pclCreeObjet(nullptr, nullptr);
    IObjetCollection* piAutres = pclAutre->GetEntree();
    IObjetCollectionModifiable* piModifAutres = piAutres->vpiGetIObjetCollectionModifiable();
    CRSSEntree* pclItem = CRSSEntree::s_pclCreeObjet(nullptr, nullptr);
    int n = 0;
    IObjetBase* pi = pclItem->vpiGetObjetBase();
    EXPECT_EQ(m_piModif->veAjouteElementCollection(pi, n, nullptr, nullptr), 0);
    EXPECT_EQ(piModifAutres->veAjouteElementCollection(pi, n, nullptr, nullptr), 0);
    // The title is set after both additions, so it can show up in the order only if the collection
    // holds the entry itself and not a copy made when it was added.
    pclItem->SetTitre(nullptr, nullptr, W(L"Z"));
    EXPECT_EQ(sOrdre(), L"Z");
    IObjetBase* piVu = piAutres->vpiGetElementCollection(0, nullptr, nullptr);
    // The second channel hands back the very interface address that was added, so both lists share
    // one object. The call also gives a new reference, released next, apart from the one held in
    // pi.
    EXPECT_EQ(piVu, pi);
    piVu->vRelease();
    pi->vRelease();
    pclItem->vRelease();
    piModifAutres->vRelease();
    piAutres->vRelease();
    pclAutre->vRelease();
}
