// The benchmark module kv250bgui64 (module 96): the stub tests' table
// (gui/lang/tests/essai, generated without a descriptor) under a descriptor
// of this module's number, whose factory hands out the mock module object
// (gui/lang/tests/ComposanteEssai.h). Loaded through the host's driver, it
// lets a benchmark measure a language call as the driver makes it over the
// generated calling stubs. Built with KV_BENCH only.
#include "base/component/KLLComposante.h"
#include "gui/lang/AppelKLL.h"
#include "gui/lang/tests/ComposanteEssai.h"
#include "host/tests/rebond/ModuleEssai.h"

extern const STMessageTable gstMessageTable96;

namespace {

const wchar_t* const gapszTexteBancGUI[] = {L"", L"", L"", nullptr};

IKLLibrary* pclFabriqueBancGUI() { return new CComposanteEssai(); }

// The test table's addresses and counts (constant-initialised) under this
// module's number.
STKLComposante stDescripteurBancGUI() {
    const STTablesOBJ& t = gstTablesOBJ1;
    STKLComposante d{};
    d.nTaille = sizeof(STKLComposante);
    d.ppszDescription = gapszTexteBancGUI;
    d.ppszAide = gapszTexteBancGUI;
    d.pstFonctions = t.pstFonctions;
    d.pstConstantes = t.pstConstantes;
    d.pstVariables = t.pstVariables;
    d.pstProprietes = t.pstProprietes;
    d.pbyAccesPropriete = t.pbyAccesPropriete;
    d.ppstChamps = t.ppstChamps;
    d.ppszTypeRef = t.ppszTypeRef;
    d.ppstClasses = t.ppstClasses;
    d.pbyBlocNom = t.pbyBlocNom;
    d.pfnFactory = pclFabriqueBancGUI;
    d.nModule = KV_MODULE_NUMBER;
    d.nDeux = 2;
    d.nGenere1 = 4504;
    d.nGenere2 = 1;
    d.nNbFonction = t.nNbFonction;
    d.nNbConstante = t.nNbConstante;
    d.nNbVariable = t.nNbVariable;
    d.nNbPropriete = t.nNbPropriete;
    d.nNbLigneAcces = t.nNbChamp;
    d.nNbChamp = t.nNbChamp;
    d.nNbTypeRef = t.nNbTypeRef;
    d.nNbClasse = t.nNbClasse;
    d.nTailleBlocNom = t.nTailleBlocNom;
    d.nSeize = 16;
    d.pstCallbacks = t.pstCallbacks;
    d.nNbCallback = t.nNbCallback;
    return d;
}

STKLComposante gstComposanteBancGUI = stDescripteurBancGUI();

struct CEnregistreBancGUI {
    CEnregistreBancGUI() { KLL_EnregistreComposante(&gstComposanteBancGUI); }
} gclEnregistreBancGUI;

}  // namespace

KV_ESSAI_MODULE_SIMPLE(gstMyModuleInfoBancGUI, gstMessageTable96, L"kv250bgui64.so")

KLL_DEFINE_COMPONENT_EXPORTS()
