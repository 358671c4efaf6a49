// Fuzzes the source element an internal window control loads, through the
// product's own path: the host window FEN_Hote of the application's
// compiled elements (its destination control FI_Dest showing "FI_Source")
// is opened as the language opens a window, which reads
// the element FI_Source through the virtual machine's compiled-element
// request, checks it for self-inclusion and takes its source control's
// controls into the destination; the window is then closed.
//
// The elements are the internal window tests' fixture, copied once to a
// folder of this process. Byte 0 of the input: bit 0 clear, the rest is
// FI_Source's whole element; set, the rest is patches over the fixture's
// element (each a 16-bit little-endian offset, taken modulo its size, and
// one byte written there). The fixture's plain controls (type 2) are the
// small control of FuzzChamp.h, whose record they have, with a line edit;
// types 31 and 32 are internal window controls.
//
// Whatever the element, the host opens and closes, or fails to open with an
// error and nothing left open, every code context the window asked of the
// machine given back; a source taken over
// leaves the destination out of source mode, holding exactly the source
// control's controls, each of them belonging to the host window.
#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/gui/FuzzChamp.h"
#include "fuzz/gui/FuzzPeintre.h"
#include "gui/application/Exe.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The fixture's plain control with a line edit for its widget, as an edit
// control has.
class CChampFuzzLigne : public CChampFuzz {
public:
    CChampFuzzLigne() : CChampFuzz(2) {}
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidgetLieQT<QLineEdit>(this, clInfo.m_pclParent);
    }
};

CChamp* pclCreeChampFI(int nId) {
    if (nId == 31 || nId == 32) {
        auto* pcl = new CChampFenetreInterne();
        if (nId == 32) pcl->SetModeSource(true);
        return pcl;
    }
    return nId == 2 ? new CChampFuzzLigne() : nullptr;
}

std::vector<uint8_t> Lit(const std::string& sChemin) {
    std::ifstream f(sChemin, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

struct CMonde {
    kvhost::CHostVM vm;
    CComposanteOBJ clModule;
    std::string sFichierSource;          // FI_Source's element file in the copy
    std::vector<uint8_t> vSourceFixture;  // its bytes as the fixture has them
};

// Made once for the process and kept to the end: the fixture copied where
// FI_Source's element may be rewritten, the application object with the
// machine.
CMonde& Monde() {
    static CMonde* s_p = [] {
        namespace fs = std::filesystem;
        const fs::path dossier = fs::temp_directory_path() / ("kvfuzz_fi_" + std::to_string(getpid()));
        fs::remove_all(dossier);
        fs::copy(KV_FENETRES_INTERNES_CHARGEMENT_PATH, dossier, fs::copy_options::recursive);
        // The copy goes when the run ends.
        static const fs::path s_dossier = dossier;
        std::atexit([] {
            std::error_code e;
            fs::remove_all(s_dossier, e);
        });
        auto* p = new CMonde;
        std::ifstream f(dossier / "elements.tsv");
        for (std::string sLigne; std::getline(f, sLigne);) {
            std::istringstream is(sLigne);
            std::string sGenre, sNom, sType, sFichier;
            std::getline(is, sGenre, '\t');
            std::getline(is, sNom, '\t');
            std::getline(is, sType, '\t');
            std::getline(is, sFichier, '\t');
            if (sGenre == "element" && sNom == "FI_Source") p->sFichierSource = (dossier / sFichier).string();
        }
        if (p->sFichierSource.empty()) std::abort();
        p->vSourceFixture = Lit(p->sFichierSource);
        if (p->vSourceFixture.empty()) std::abort();
        std::string sErreur;
        if (!kvhost::bChargeElementsCompiles(dossier.string(), sErreur)) std::abort();
        CComposanteOBJ::s_pclGetApplicationQT();
        CFenQT::InitializeAll(nullptr);
        // The painter the controls' creation checks for, in the shop.
        if (!kvfuzzpeintre::bPeintreDisponible()) std::abort();
        if (!OBJ_bCreeExe()) std::abort();
        gpclExe->LoadVM(&p->vm);
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampFI);
        return p;
    }();
    return *s_p;
}

// The machine's records of what the input did, forgotten, so that a long
// run's memory stays flat: the code contexts of the windows (each given
// back, or the window kept one: a leak the leak check cannot see, as the
// machine holds it) and their persistence blocks, and the compiled-element
// requests.
void Oublie(CMonde& m) {
    Verifie(m.vm.bOublieContextesRendus());
    kvhost::EffaceRequetesElementsCompiles();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > 65536) return 0;
    CMonde& m = Monde();
    // The stand-ins log every query, call and element request: emptied at
    // each input, so that a long run does not grow without bound.
    kvhost::EffaceRequetesBoutique();
    m.vm.EffaceJournal();
    std::vector<uint8_t> v;
    if (pbyDonnees[0] & 1) {
        v = m.vSourceFixture;
        for (size_t i = 1; i + 2 < nTaille; i += 3)
            v[(pbyDonnees[i] | pbyDonnees[i + 1] << 8) % v.size()] = pbyDonnees[i + 2];
    } else {
        v.assign(pbyDonnees + 1, pbyDonnees + nTaille);
    }
    {
        std::ofstream f(m.sFichierSource, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
    }

    // The language's opening: a window that fails to open is destroyed and
    // released before the error goes on.
    CFenPrincipale* pclFen = nullptr;
    try {
        pclFen = CComposanteOBJ::_xpclsOuvreInternal(&m.clModule, 0, nullptr, &m.vm, L"FEN_Hote", nullptr,
                                                      CFenPrincipale::eOuvreDefaut, nullptr, 0);
    } catch (const CXError&) {
    }
    m.clModule.RAZError();
    m.clModule.SetOuvertureFenetreEnCours(false);
    if (!pclFen) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Oublie(m);
        return 0;
    }

    CTTableauPtr<CChamp> tab(32);
    pclFen->ChampGetListeTousLesChampsFils(tab);
    CChampFenetreInterne* pclDest = nullptr;
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] && tab[i]->pszGetName() && std::wcscmp(tab[i]->pszGetName(), L"FI_Dest") == 0)
            pclDest = tab[i]->vpclCastToFenetreInterne();
    Verifie(pclDest != nullptr);
    if (CFenPrincipale* pclBase = pclDest->pclGetFenBase()) {
        Verifie(!pclDest->bGetModeSource());
        CChampFenetreInterne* pclSource = CChampFenetreInterne::spclGetChampSource(pclBase);
        Verifie(pclSource != nullptr);
        Verifie(pclDest->nGetNbChamp() == pclSource->nGetNbChamp());
        for (int i = 0; i < pclDest->nGetNbChamp(); ++i) Verifie(pclDest->pclGetChamp(i)->pclGetFenPrincipale() == pclFen);
    }

    if (pclFen->bVivant()) pclFen->Ferme(&m.clModule);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pclFen->nRelease();
    m.clModule.RAZError();
    Oublie(m);
    return 0;
}
