// HTTP header sets (letter case of names ignored, walk order, repeated
// names), the IEntetesHTTP slots, and the SOAP header table of a client.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostBoutique.h"
#include "base/values/Any.h"
#include "xml/client/EntetesHTTP.h"
#include "xml/client/HashEnteteSoap.h"
#include "xml/client/RequeteWS.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/tests/OutilsSOAP.h"
#include "xml/testing/FixtureServicesXML.h"

// Checks how HTTP and SOAP headers are stored, found, replaced and walked, first by direct calls
// and then through numbered interface slots, as a binary caller would reach them. The HTTP tests
// fill a header set or a request, read it back as an ordered list of name and value pairs, and
// compare that list as a whole, so order and repeats count as much as content. The SOAP test does
// the same with XSD entities sorted by kind. Objects are reference counted and released by hand,
// so the release calls and the counts compared are part of what is tested.
extern "C" IObjetCollection* KLL_CRequeteWS_A_EnteteHTTP(void*, CCtxInfo*, CXError*);

namespace {

using Liste = std::vector<std::pair<std::wstring, std::wstring>>;
using kvabitest::AppelSlot;
using kvabitest::V;

// Wraps a text in a CAny, the form in which the dictionary and enumerator slots take keys and
// values.
CAny Texte(const wchar_t* psz) {
    CAny a;
    ValeurTexteKL(psz, &a);
    return a;
}

// The position lives in the caller's n, which must start at 0 and is advanced by the call itself.
// The walk hands back the value before the name, while the pairs built here hold the name first.
Liste Parcours(const IEntetesHTTP& cl) {
    Liste r;
    unsigned n = 0;
    CXYString<wchar_t> sNom, sValeur;
    while (cl.vbParcoursEntetes(&n, &sValeur, &sNom)) r.emplace_back(sNom.pszGet(), sValeur.pszGet());
    return r;
}

class EntetesHTTP : public CFixtureServicesXML {};

TEST_F(EntetesHTTP, NamesIgnoreCaseAndWalkKeepsOrder) {
    auto* pcl = new CEntetesHTTP();
    pcl->vSetEntete(L"SOAPAction", L"\"a\"");
    pcl->vSetEntete(L"soapaction", L"\"b\"");  // replaces, keeps the first spelling
    pcl->vSetEntete(L"X-Vide", nullptr);
    EXPECT_EQ(Parcours(*pcl), (Liste{{L"SOAPAction", L"\"b\""}, {L"X-Vide", L""}}));
    // A header stored with a null value exists with an empty text, so the default "?" is not
    // returned.
    EXPECT_STREQ(pcl->vpszGetEntete(L"x-vide", L"?"), L"");
    const wchar_t* pszAbsent = L"absent";
    // Compares addresses, not texts: for a missing name the caller's own default pointer comes
    // back, null included.
    EXPECT_EQ(pcl->vpszGetEntete(L"Autre", pszAbsent), pszAbsent);
    EXPECT_EQ(pcl->vpszGetEntete(L"Autre", nullptr), nullptr);

    // A copy appends, replacing nothing: "A" and "a" both stay.
    auto* pclAutre = new CEntetesHTTP();
    pclAutre->vSetEntete(L"a", L"1");
    auto* pclSource = new CEntetesHTTP();
    pclSource->vSetEntete(L"A", L"2");
    pclAutre->vCopieEntetes(*pclSource);
    EXPECT_EQ(Parcours(*pclAutre), (Liste{{L"a", L"1"}, {L"A", L"2"}}));

    // A removed place is taken by the next addition.
    pcl->vSupprimeEntete(L"SOAPACTION");
    pcl->vSetEntete(L"Trois", L"3");
    // "Trois" was added last but comes first, because it took the place freed by SOAPAction. After
    // a removal, walk order is no longer order of insertion.
    EXPECT_EQ(Parcours(*pcl), (Liste{{L"Trois", L"3"}, {L"X-Vide", L""}}));
    // The walk without names still gives every value.
    unsigned n = 0;
    CXYString<wchar_t> sValeur;
    int nValeurs = 0;
    while (pcl->vbParcoursEntetes(&n, &sValeur, nullptr)) ++nValeurs;
    EXPECT_EQ(nValeurs, 2);
    pcl->vSupprimeTout();
    EXPECT_TRUE(Parcours(*pcl).empty());
    EXPECT_FALSE(pcl->vbEntetePresente(L"Trois"));
    // A remaining count of 0 for the three sets also shows that vCopieEntetes left no reference on
    // its source.
    for (CEntetesHTTP* p : {pcl, pclAutre, pclSource}) EXPECT_EQ(p->vRelease(), 0);
}

TEST_F(EntetesHTTP, Slots) {
    struct CFake final : IEntetesHTTP {
        kvabitest::CJournalSlots& j;
        explicit CFake(kvabitest::CJournalSlots& r) : j(r) {}
        int vAddRef() override { return j.Note(0), 1; }
        int vRelease() override { return j.Note(1), 1; }
        uint32_t dwGetVersionIEnteteHTTP() const override { return j.Note(2), 2; }
        void vSetEntete(const wchar_t*, const wchar_t*) override { j.Note(3); }
        const wchar_t* vpszGetEntete(const wchar_t*, const wchar_t*) const override { return j.Note(4), nullptr; }
        bool vbParcoursEntetes(unsigned*, CXYString<wchar_t>*, CXYString<wchar_t>*) const override {
            return j.Note(5), false;
        }
        bool vbEntetePresente(const wchar_t*) override { return j.Note(6), false; }
        void vSupprimeEntete(const wchar_t*) override { j.Note(7); }
        void vCopieEntetes(const IEntetesHTTP&) override { j.Note(8); }
        void vSupprimeTout() override { j.Note(9); }
    };
    kvabitest::CJournalSlots j;
    CFake f(j);
    using kvabitest::P;
    using kvabitest::V;
    // Slot 8 takes its argument by reference, which the raw call has to pass as an address, hence
    // the lambda in place of KV_SLOT.
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j,
                                       {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3, P, P), KV_SLOT(4, P, P),
                                        KV_SLOT(5, V, V, V), KV_SLOT(6, P), KV_SLOT(7, P),
                                        kvabitest::STAppelSlot{8, [&f](void* pi, int k) { kvabitest::AppelSlot<void>(pi, k, static_cast<const void*>(&f)); }},
                                        KV_SLOT(9)}),
              "");
    auto* pcl = new CEntetesHTTP();
    // The cast comes first because the slot number counts within the IEntetesHTTP table, and a
    // class pointer converted straight to void* need not point at that part.
    EXPECT_EQ(kvabitest::AppelSlot<uint32_t>(static_cast<IEntetesHTTP*>(pcl), 2), 2u);
    pcl->vRelease();
}

// The answer's headers from a raw block through the shop's "InterfaceCOM":
// a repeated name stays repeated; the read-only dictionary and the
// enumerator over it.
TEST_F(EntetesHTTP, AnswerHeadersDictionaryAndEnumerator) {
    auto* pcl = new CDictionnaireEnteteHTTPWebService();
    // Two status lines in one block: the expected list holds just the headers that follow the 200
    // line. The blanks around "b=2" are there to be trimmed.
    const std::string sBloc =
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nSet-Cookie: a=1\r\n"
        "Set-Cookie:  b=2 \r\n\r\n";
    // Without the shop's service: nothing, no error.
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    // This pointer is static and shared by the process, so the saved value must be put back before
    // the test can leave early; no ASSERT stands between here and the restore.
    CInformationDLL::ms_piLibShop = nullptr;
    pcl->AjouteEntetesReponse(sBloc.data(), static_cast<int>(sBloc.size()));
    EXPECT_EQ(pcl->nGetNbEntetes(), 0u);
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    pcl->AjouteEntetesReponse(sBloc.data(), static_cast<int>(sBloc.size()));
    CInformationDLL::ms_piLibShop = piAvant;
    EXPECT_EQ(Parcours(*pcl), (Liste{{L"Content-Type", L"text/xml"}, {L"Set-Cookie", L"a=1"}, {L"Set-Cookie", L"b=2"}}));
    std::wstring s = L"x";
    // A missing name is a success that empties the output ("x" becomes ""). bExisteElement is what
    // tells a missing header from an empty one.
    EXPECT_EQ(pcl->nGetValeurElement(L"absent", &s), kDICO_OK);
    EXPECT_EQ(s, L"");
    EXPECT_TRUE(pcl->bExisteElement(L"content-type"));
    EXPECT_EQ(pcl->nModifie(), kDICO_NON_SUPPORTE);

    CEnumerateurEnteteHTTP e(pcl);
    EXPECT_EQ(e.nSetValeur(L"v"), kDICO_ABSENT);  // not started
    EXPECT_EQ(e.nGetIndice(), kDICO_NON_DISPONIBLE);
    // From here the positions are Content-Type, Set-Cookie a=1, Set-Cookie b=2, then the end,
    // where the key reads as empty.
    ASSERT_EQ(e.nPremier(), 0);
    EXPECT_STREQ(e.sGetCle().pszGet(), L"Content-Type");
    // Writing through the enumerator does reach the set, although nModifie on the dictionary is
    // refused.
    EXPECT_EQ(e.nSetValeur(L"application/soap+xml"), kDICO_OK);
    EXPECT_STREQ(pcl->vpszGetEntete(L"Content-Type", nullptr), L"application/soap+xml");
    EXPECT_EQ(e.nSuivant(), 0);
    EXPECT_EQ(e.nSuivant(), 0);
    EXPECT_STREQ(e.sGetValeur().pszGet(), L"b=2");
    EXPECT_EQ(e.nSuivant(), kENUM_FIN);
    EXPECT_STREQ(e.sGetCle().pszGet(), L"");
    pcl->vRelease();
}

// wsRequête's header dictionary and its enumerator through their raw slots,
// keys and values as text, names without letter case.
TEST_F(EntetesHTTP, RequestHeaderDictionaryThroughSlots) {
    CRequeteWS* pcl = CRequeteWS::s_pclCreeObjet();
    void* pi = KLL_CRequeteWS_A_EnteteHTTP(pcl, nullptr, nullptr);
    // The slots below are counted from the IObjetDictionnaire part of the request, so the address
    // returned must be exactly that one.
    ASSERT_EQ(pi, static_cast<void*>(static_cast<IObjetDictionnaire*>(pcl)));
    EXPECT_EQ(AppelSlot<int>(pi, 6), 2);
    const CAny clType = Texte(L"Content-Type"), clTypeMin = Texte(L"content-type"), clTypeMaj = Texte(L"CONTENT-TYPE");
    const CAny clVide = Texte(L""), clX = Texte(L"X-A"), clV1 = Texte(L"text/xml"), clV2 = Texte(L"text/plain");
    // Slots used on the dictionary: 7 tests a name, 8 reads, 9 sets, 10 adds, 11 adds without a
    // key and is refused, 12 removes a name, 13 empties, 14 gives an enumerator.
    EXPECT_EQ(AppelSlot<int>(pi, 9, &clType, &clV1, V, V), 0);
    EXPECT_EQ(AppelSlot<int>(pi, 10, &clTypeMaj, &clV2, V, V), 0);  // add is set: it replaces
    EXPECT_EQ(AppelSlot<int>(pi, 9, &clVide, &clV1, V, V), 0);      // an empty name is ignored
    EXPECT_EQ(AppelSlot<int>(pi, 10, &clX, &clVide, V, V), 0);      // an empty value stays empty
    EXPECT_EQ(AppelSlot<int>(pi, 11, &clV1, V, V), static_cast<int>(0x80000003u));
    CAny v;
    EXPECT_EQ(AppelSlot<int>(pi, 8, &clTypeMin, &v, V, V), 0);
    EXPECT_EQ(sTexteKL(v), L"text/plain");
    EXPECT_EQ(AppelSlot<int>(pi, 8, &clX, &v, V, V), 0);
    EXPECT_EQ(sTexteKL(v), L"");
    // "text/xml" serves here as a name that was never set. Unlike the answer's dictionary in the
    // previous test, reading an unknown name gives an error code.
    EXPECT_EQ(AppelSlot<int>(pi, 8, &clV1, &v, V, V), static_cast<int>(0x80000001u));
    bool b = false;
    EXPECT_EQ(AppelSlot<int>(pi, 7, &clTypeMin, &b, V, V), 0);
    EXPECT_TRUE(b);
    // Two remain from four accepted calls: Content-Type, written twice, and X-A. The empty name
    // left no entry.
    EXPECT_EQ(pcl->rclGetEntetes().nGetNbEntetes(), 2u);

    // The enumerator: names and values in order, the value written back.
    void* piEnum = AppelSlot<void*>(pi, 14, V, V);
    ASSERT_TRUE(piEnum);
    EXPECT_EQ(AppelSlot<int>(piEnum, 11, &clV1, V, V), static_cast<int>(0x80000001u));  // not started
    Liste tab;
    // Slot 7 goes to the first entry and slot 8 to the next; 0 means the enumerator stands on an
    // entry.
    for (int n = AppelSlot<int>(piEnum, 7, V, V); n == 0; n = AppelSlot<int>(piEnum, 8, V, V)) {
        CAny k;
        EXPECT_EQ(AppelSlot<int>(piEnum, 10, &k, V, V), 0);
        EXPECT_EQ(AppelSlot<int>(piEnum, 9, &v, V, V), 0);
        tab.emplace_back(sTexteKL(k), sTexteKL(v));
        // Written after the value was read, so tab keeps "text/plain" while the request ends up
        // with "text/xml", checked after the walk.
        if (tab.size() == 1) {
            EXPECT_EQ(AppelSlot<int>(piEnum, 11, &clV1, V, V), 0);
        }
    }
    EXPECT_EQ(tab, (Liste{{L"Content-Type", L"text/plain"}, {L"X-A", L""}}));
    int nIndice = 0;
    EXPECT_EQ(AppelSlot<int>(piEnum, 12, &nIndice, V, V), static_cast<int>(0x80000002u));
    static_cast<IObjetEnumerateur*>(piEnum)->vRelease();
    std::wstring s;
    EXPECT_EQ(pcl->nGetEntete(L"content-type", &s), 0);
    EXPECT_EQ(s, L"text/xml");

    EXPECT_EQ(AppelSlot<int>(pi, 12, &clVide, V, V), 0);
    EXPECT_EQ(AppelSlot<int>(pi, 12, &clTypeMaj, V, V), 0);
    EXPECT_FALSE(pcl->bEntetePresente(L"Content-Type"));
    EXPECT_EQ(AppelSlot<int>(pi, 13, V, V), 0);
    EXPECT_EQ(pcl->rclGetEntetes().nGetNbEntetes(), 0u);
    // The pointer from the accessor carries its own reference, released apart from the one held
    // since creation.
    static_cast<IObjetDictionnaire*>(pi)->vRelease();
    pcl->vRelease();
}

// SOAP headers of a client: variables of the doclit description's elements.
class EntetesSoap : public soapessai::CFixtureWSDL {
protected:
    // Builds a variable for an element of the loaded description, so Charge must have run before.
    // The caller owns the reference returned. A failed initialisation fails the test but still
    // returns the object.
    CEntiteXSD* pclVariable(const wchar_t* pszNom) {
        auto* pcl = new CEntiteXSD();
        CXError err(&gstMyModuleInfo4);
        EXPECT_TRUE(pcl->bInitialiseFromChaine(pszNom, L"urn:exemple:commandes", m_pclWSDL, 0, &err));
        return pcl;
    }
};

TEST_F(EntetesSoap, ReplaceByExactNameAndListByKind) {
    Charge("doclit.wsdl");
    CHashEnteteSoap cl;
    cl.VideHashEnteteSoap();  // an empty table stays empty
    CEntiteXSD* pclA = pclVariable(L"Annule");
    CEntiteXSD* pclB = pclVariable(L"Annule");
    CEntiteXSD* pclC = pclVariable(L"AnnuleResponse");
    cl.bAjouteEntete(pclA, CHashEnteteSoap::eA_ENVOYER);
    cl.bAjouteEntete(pclC, CHashEnteteSoap::eA_ENVOYER);
    std::vector<CEntiteXSD*> tab;
    cl.GetListeEnteteSoap(&tab, CHashEnteteSoap::eA_ENVOYER);
    EXPECT_EQ(tab.size(), 2u);
    // The list gives a reference with each entity, which the reader must release or the final
    // counts would be too high.
    for (CEntiteXSD* p : tab) p->vRelease();
    // A received header of a name to send replaces it and its kind.
    cl.bAjouteEntete(pclB, CHashEnteteSoap::eRECU);
    // Still 2: pclB took the place of pclA, which has the same name, and pclA left the list to
    // send although the new entry is of the other kind.
    EXPECT_EQ(cl.nGetNbEntetes(), 2u);
    tab.clear();
    cl.GetListeEnteteSoap(&tab, CHashEnteteSoap::eA_ENVOYER);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0], pclC);
    tab[0]->vRelease();
    tab.clear();
    cl.GetListeEnteteSoap(&tab, CHashEnteteSoap::eRECU);
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0], pclB);
    tab[0]->vRelease();

    CAny a;
    // A type set beforehand shows that a failed lookup leaves the output value alone.
    a.__SetType(8);
    EXPECT_FALSE(cl.bGetEntite("annule", &a));  // names compare exactly
    EXPECT_EQ(a.nGetTypeCode(), 8);
    ASSERT_TRUE(cl.bGetEntite("Annule", &a));
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLMOSA);
    // The value filled by bGetEntite holds a reference to pclB; it is dropped here so that the
    // count below can come down to 1.
    a = CAny();
    // The table held the only other references: emptying it leaves the
    // creators' own.
    cl.VideHashEnteteSoap();
    EXPECT_EQ(pclA->nGetRefCount(), 1);
    EXPECT_EQ(pclB->nGetRefCount(), 1);
    for (CEntiteXSD* p : {pclA, pclB, pclC}) p->vRelease();
}

}  // namespace
