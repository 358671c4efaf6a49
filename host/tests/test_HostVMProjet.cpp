// The project service "VMProjet" through raw slots, as the GUI module and the
// groupware call it: 1 the name, 4 and 6 release, 8 the name text, 10
// whether the user groupware is enabled.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IPasserellesExe.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/services/HostPasserellesExe.h"

using kvabitest::AppelSlot;

TEST(HostVMProjet, SlotsOfTheGroupware) {
    kvhost::CVMProjetHote& projet = kvhost::VMProjetHote();
    void* pi = static_cast<IVMProjet*>(&projet);
    const int nRelease = projet.nRelease;
    projet.sNomTexte = L"/projets/Compta.kvp";
    projet.bGroupware = 1;
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pi, 1)), projet.sNom);
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pi, 8)), L"/projets/Compta.kvp");
    EXPECT_EQ(AppelSlot<int>(pi, 10), 1);
    projet.bGroupware = 0;
    EXPECT_EQ(AppelSlot<int>(pi, 10), 0);
    AppelSlot<void>(pi, 6);
    AppelSlot<void>(pi, 4);
    EXPECT_EQ(projet.nRelease, nRelease + 2);
    projet.sNomTexte = L"/projets/Projet.kvp";
}
