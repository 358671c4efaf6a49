// A contacts feed of 1,000 entries read into contacts (the XML module's
// manager parses it, the contacts feed object binds every entry to a
// contact with its parts, and each contact's name, e-mail address, phone
// number, identifier and membership are read), beside libxml2 alone
// (xmlReadMemory, then an XPath walk reading the same fields), in one run.
// The contacts row carries "ratio": its time over libxml2's; the libxml2
// row runs first. Before it is timed, the contacts' fields are compared
// with libxml2's, field by field.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/bench/BancGGL.h"
#include "connectors/bench/BancLibXML.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/Castor.h"
#include "connectors/google/Email.h"
#include "connectors/google/GoogleContact.h"
#include "connectors/google/ListeContacts.h"
#include "connectors/google/PhoneNumber.h"
#include "connectors/google/XmlObjectSimpleAttribut.h"
#include "connectors/identity/OutilsOAuth.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kNB_CONTACTS = 1000;
constexpr const char* kszGD = "http://schemas.google.com/g/2005";

std::string sFlux() {
    std::string s = "<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom' "
                    "xmlns:gd='http://schemas.google.com/g/2005' xmlns:gContact='http://schemas.google.com/contact/2008' "
                    "xmlns:openSearch='http://a9.com/-/spec/opensearch/1.1/'><id>a@example.com</id>"
                    "<updated>2024-05-03T10:00:00.000Z</updated><title>Contacts</title>"
                    "<openSearch:totalResults>1000</openSearch:totalResults>";
    for (int i = 0; i < kNB_CONTACTS; ++i) {
        const std::string n = std::to_string(i);
        s += "<entry><id>http://www.google.com/m8/feeds/contacts/a/base/" + n +
             "</id><updated>2024-05-01T08:00:00.000Z</updated><title>Contact " + n +
             "</title><link rel='edit' type='application/atom+xml' href='http://x/m8/edit/" + n +
             "'/><gd:name><gd:fullName>Andr\xC3\xA9 " + n + "</gd:fullName></gd:name><gd:email rel='" + kszGD +
             "#work' address='c" + n + "@example.com' primary='true'/><gd:phoneNumber rel='" + kszGD +
             "#mobile'>+33 6 00 00 " + n + "</gd:phoneNumber><gContact:groupMembershipInfo deleted='false' "
             "href='http://www.google.com/m8/feeds/groups/a/base/6'/></entry>";
    }
    return s + "</feed>";
}

// The first call builds the text and loads the XML module; both benchmarks make it before their
// clock starts.
kvggl_banc::CBancTexte& Banc() { return kvggl_banc::BancTexte<sFlux>(); }

// Mean seconds of a libxml2 pass, 0 until BM_LibXML2 has run.
double gdLibXML = 0;

using kvggl_banc::pFils;
using kvggl_banc::sAttribut;
using kvggl_banc::sChaine;

// libxml2's fields of each contact: full name, identifier, e-mail address,
// phone number and membership.
void RemplitLibXML(const std::string& sTexte, std::vector<std::string>& tab) {
    // Five texts per contact, 5,000 in all. A missing field still adds an empty text, so contact i
    // always fills places 5 * i to 5 * i + 4.
    tab.reserve(5 * kNB_CONTACTS);
    kvggl_banc::vParcourtEntreesAtom(sTexte, [&](xmlNodePtr e) {
        // libxml2 keeps a node's name without its prefix, so "name" finds gd:name here, whereas
        // the contacts below are asked for "gd:email" with the prefix.
        xmlNodePtr pNom = pFils(e, "name");
        tab.push_back(pNom ? sChaine(pFils(pNom, "fullName")) : "");
        tab.push_back(sChaine(pFils(e, "id")));
        tab.push_back(sAttribut(pFils(e, "email"), "address"));
        tab.push_back(sChaine(pFils(e, "phoneNumber")));
        tab.push_back(sAttribut(pFils(e, "groupMembershipInfo"), "href"));
    });
}

// The same fields read through the contacts the feed binds, the objects
// released after.
void RemplitContacts(kvggl_banc::CBancTexte& b, std::vector<CXYString<wchar_t>>& tab) {
    // The document and its root are held by this function until its end. If the parse gives no
    // document, the root stays null and the feed object is still made over it.
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(b.sCorps);
    INoeudXML* piRacine = piDoc ? piDoc->piGetRacine(0) : nullptr;
    auto* pclFlux = new CListeContacts(piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr);
    _CXErrorModule60 e;
    // The feed is initialised before its "entry" list is asked for. A null list leaves tab empty,
    // which the callers notice by its size.
    pclFlux->vInit(e);
    tab.reserve(5 * kNB_CONTACTS);
    CXmlObjectListe* pclListe = pclFlux->pclGetListe("entry");
    for (int i = 0; pclListe && i < pclListe->nGetNbElement(); ++i) {
        CGoogleContact* pcl = CCastor<CGoogleContact>::s_pclCast(pclListe->pclGetElement(i));
        // The order of the five additions must stay that of RemplitLibXML, because the two tables
        // are compared place by place: contact 7 fills 35 (name), 36 (identifier), 37 (e-mail), 38
        // (phone) and 39 (membership).
        tab.push_back(pcl->GetNom(nullptr, nullptr));
        tab.push_back(pcl->GetIdentifiant(nullptr, nullptr));
        CEmail* pclEmail = CCastor<CEmail>::s_pclCast(pcl->pclGetPropriete("gd:email", 0));
        CXmlObject* pclAdresse = pclEmail ? pclEmail->pclGetPropriete("address", 0) : nullptr;
        // Declared anew for each contact, so a contact without an address adds an empty text and
        // not the previous contact's.
        CXYString<wchar_t> s;
        if (pclAdresse) pclAdresse->vbGet(s, e);
        tab.push_back(s);
        CPhoneNumber* pclTel = CCastor<CPhoneNumber>::s_pclCast(pcl->pclGetPropriete("gd:phoneNumber", 0));
        tab.push_back(pclTel ? pclTel->m_Valeur : CXYString<wchar_t>());
        // The membership is read from the object's value, which is compared with the href
        // attribute on libxml2's side.
        auto* pclMembre = CCastor<Ggl::TexteOnHref>::s_pclCast(pcl->pclGetPropriete(CGoogleContact::kszMEMBRE, 0));
        tab.push_back(pclMembre ? pclMembre->m_Valeur : CXYString<wchar_t>());
    }
    benchmark::DoNotOptimize(tab.data());
    // Released in the reverse order of their making: the feed built over the root, then the root,
    // then the document. The table outlives all three, as bMemesChamps reads it after this
    // function returns.
    pclFlux->vRelease();
    if (piRacine) piRacine->ReleaseRef();
    if (piDoc) piDoc->ReleaseRef();
}

// Whether the contacts give every field libxml2 reads, field by field.
bool bMemesChamps(kvggl_banc::CBancTexte& b) {
    std::vector<std::string> ref;
    RemplitLibXML(b.sTexte, ref);
    std::vector<CXYString<wchar_t>> tab;
    RemplitContacts(b, tab);
    // The sizes are checked against 5,000 first: two empty tables would otherwise compare as
    // equal, and the loop below relies on equal lengths.
    if (ref.size() != 5u * kNB_CONTACTS || tab.size() != ref.size()) return false;
    // The reference is UTF-8 and the contacts' texts are wide, so each reference is converted
    // before the comparison. The first difference ends it.
    for (size_t i = 0; i < tab.size(); ++i)
        if (std::wstring(tab[i].pszGet(), static_cast<size_t>(tab[i].nGetLength())) != ggloauth::sDepuisUTF8(ref[i]))
            return false;
    return true;
}

void BM_LibXML2(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        // The table is made and destroyed inside the loop, as in the contacts row, so both times
        // include the same kind of storage work.
        std::vector<std::string> tab;
        RemplitLibXML(b.sTexte, tab);
        if (tab.size() != 5u * kNB_CONTACTS) st.SkipWithError("the feed was not read whole");
        benchmark::DoNotOptimize(tab.data());
    }
    // The library may call this function several times while it settles the iteration count; the
    // last call's mean is the one kept.
    gdLibXML = chrono.dParIteration(st);
}

void BM_ListeContacts(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    if (!b.bXML) {
        st.SkipWithError("the XML module cannot be loaded");
        return;
    }
    // Runs before the clock is made, so its two full reads do not count in the mean. On a
    // difference the row is reported as an error, without a time for a wrong reading.
    if (!bMemesChamps(b)) {
        st.SkipWithError("the contacts' fields differ from libxml2's");
        return;
    }
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        std::vector<CXYString<wchar_t>> tab;
        RemplitContacts(b, tab);
        // Catches a short read during the timed passes; the field values themselves were compared
        // once, above.
        if (tab.size() != 5u * kNB_CONTACTS) st.SkipWithError("the feed was not read whole");
    }
    const double d = chrono.dParIteration(st);
    // Above 1 means slower than libxml2: 30 ms against 10 ms gives 3. The counter is left out when
    // the reference row has not run.
    if (gdLibXML > 0) st.counters["ratio"] = d / gdLibXML;
}

// Registration order is run order, and the contacts row needs the time this one stores.
BENCHMARK(BM_LibXML2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListeContacts)->Unit(benchmark::kMicrosecond);

}  // namespace
