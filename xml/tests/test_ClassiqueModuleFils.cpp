// The functions on named documents called from two threads at once (the
// test the ThreadSanitizer build runs of these tests: compiled there without
// the others).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/abi/KLLDescriptor.h"
#include "base/abi/VMServices.h"
#include "base/strings/KLBIN.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostServices.h"
#include "xml/tests/ClassiqueModuleTest.h"

using namespace kvhost;
using kvxmltest::ClassiqueModule;

namespace {

using A = CArgumentPilote;

// Two threads on two documents, then on one document (calls serialised by
// its lock): every change lands. The threads call the stubs as the virtual
// machine's threads do, each call with its own result slot.
TEST_F(ClassiqueModule, ThreadsOnNamedDocuments) {
    using PFN = int (*)(STKLAppel*, IKLLibrary*, void**);
    auto Stub = [this](const std::string& sNom, size_t nSyntaxe) -> PFN {
        for (const CFonctionInfo& f : m_module->Fonctions())
            if (f.sNom == sNom) return m_module->Descripteur()->pstFonctions[f.nIndice].pstSyntaxes[nSyntaxe].pfnHandler;
        return nullptr;
    };
    const PFN pfnRacine = Stub("XMLRacine", 0);
    const PFN pfnAjoute = Stub("XMLAjouteFils", 1);  // name, element, value
    ASSERT_NE(pfnRacine, nullptr);
    ASSERT_NE(pfnAjoute, nullptr);
    std::atomic<uint32_t> nProchain{0x7F000000};
    auto Travail = [&](const wchar_t* pszNom, int nFils) {
        // Counted wide strings, as the virtual machine hands them.
        unsigned char* pElement = pCreeChaineW(L"f");
        unsigned char* pValeur = pCreeChaineW(L"v");
        STManipAUB stElement{pElement, STManipAUB::TYPE_CHAINE_UNICODE};
        STManipAUB stValeur{pValeur, STManipAUB::TYPE_CHAINE_UNICODE};
        void* args[] = {&pszNom, &stElement, &stValeur};
        for (int i = 0; i < nFils; ++i) {
            for (PFN pfn : {pfnRacine, pfnAjoute}) {
                STKLAppel appel{};
                appel.piVM = &VM();
                appel.nSlotResultat = nProchain++;
                pfn(&appel, nullptr, args);
                CHostResultat r;
                VM().bPrendResultat(appel.nSlotResultat, r);
                EXPECT_EQ(r.nEntier, 1);
            }
        }
        LibereChaine(pElement);
        LibereChaine(pValeur);
    };
    for (const wchar_t* psz : {L"t1", L"t2"})
        ASSERT_EQ(Appelle("XMLDocument", {A::Texte(psz), A::TexteA("<r/>")}).nEntier, 1);
    {
        std::thread a(Travail, L"t1", 50), b(Travail, L"t2", 50);
        a.join();
        b.join();
    }
    {
        std::thread a(Travail, L"t1", 50), b(Travail, L"T1", 50);
        a.join();
        b.join();
    }
    EXPECT_EQ(Appelle("XMLExecuteXPath", {A::Texte(L"t1"), A::Texte(L"count(/r/f)")}).nEntier, 1);
    EXPECT_EQ(Appelle("XMLResultat", {A::Texte(L"t1")}).dReel, 150);
    EXPECT_EQ(Appelle("XMLExecuteXPath", {A::Texte(L"t2"), A::Texte(L"count(/r/f)")}).nEntier, 1);
    EXPECT_EQ(Appelle("XMLResultat", {A::Texte(L"t2")}).dReel, 50);
    Appelle("XMLTermine", {A::Texte(L"t1")});
    Appelle("XMLTermine", {A::Texte(L"t2")});
}

}  // namespace
