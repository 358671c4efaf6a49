// The XML module loaded, used and stopped twice in one process (the test
// the ThreadSanitizer build runs of the module tests: compiled there
// without the others).
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IKLLibrary.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostListeAttribut.h"
#include "xml/tests/ModuleXMLTest.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KVXML_AVEC_LSAN 1
#endif
#endif

using kvxmltest::ChargeXML;

// The module as the virtual machine runs it, twice in one process: loaded,
// its component object started, used (a named document, a schema-typed
// variable over a description loaded by name into the module's cache), the
// object terminated, the module stopped and unloaded. Nothing it allocated
// may outlive it: what is left is a leak, since the module is gone.
TEST(ModuleXML, LoadedUsedAndStoppedTwiceLeavesNothingBehind) {
    const std::wstring sDoclit = L"" KV_WSDL_FIXTURES "/doclit.wsdl";
    for (int nTour = 0; nTour < 2; ++nTour) {
        SCOPED_TRACE(nTour);
        auto m = ChargeXML();
        ASSERT_TRUE(m);
        ASSERT_EQ(m->Objet()->bFinInitKLL(), 1);
        {
            kvhost::CPilote pilote(*m);
            kvhost::CResultatPilote r;
            std::string e;
            using A = kvhost::CArgumentPilote;
            ASSERT_TRUE(pilote.bAppelle("XMLDocument", {A::Texte(L"gardé"), A::TexteA("<r><a>1</a></r>")}, r, e)) << e;
            kvhost::CHostListeAttribut l;
            l.SetTexte(8, sDoclit);
            l.SetTexte(20, L"PasseCommande");
            ASSERT_TRUE(pilote.bCree("xsdEntité", r, e, &l)) << e;
        }
        m->Objet()->TermKLL();
        m.reset();
    }
#ifdef KVXML_AVEC_LSAN
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
